/*
 * Builds a font record from a JSON text resource, using the field table set up by Describe to fill
 * the object.
 */
#include "ui/FontOverrideScriptable.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace game {

std::shared_ptr<const FontOverrideScriptable> FontOverrideScriptable::Load(std::string_view resourcePath) {
    // Most languages have no record; asking for it must not log a missing resource each start.
    if (!engine::Resources::Exists(resourcePath)) return nullptr;
    auto asset = engine::Resources::Load(resourcePath);
    if (!asset) return nullptr;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
    // value fails the object test below, as a valid array or number does, so both end in the same
    // error and a null result.
    nlohmann::json json = nlohmann::json::parse(asset->text, nullptr, false);
    if (!json.is_object()) {
        engine::Debug::LogError("[FontOverrideScriptable] " + std::string(resourcePath) +
                                " is not a JSON object; no font override");
        return nullptr;
    }
    auto record = std::make_shared<FontOverrideScriptable>();
    engine::ReadContext ctx;
    ctx.file = std::string(resourcePath);
    // The path in the context tells the reader which record it is working on.
    engine::detail::TableOf<FontOverrideScriptable>().Apply(record.get(), json, ctx, "");
    return record;
}

void FontOverrideScriptable::Describe(engine::Fields<FontOverrideScriptable>& f) {
    f.Field("font", &FontOverrideScriptable::font);
    f.Field("toolkitFont", &FontOverrideScriptable::toolkitFont);
    f.Field("fontSizePercentage", &FontOverrideScriptable::fontSizePercentage);
    f.Field("toolkitFontSizePercentage", &FontOverrideScriptable::toolkitFontSizePercentage);
}

}  // namespace game
