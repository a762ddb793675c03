#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace game {

// A data asset shipped as one JSON object of its fields under data/Resources. A missing or malformed asset
// is logged (named by owner) and gives none; a bad value keeps its default (logged) and the rest still loads.
template <class T>
std::shared_ptr<T> LoadResourceRecord(std::string_view resourcePath, std::string_view owner) {
    std::optional<engine::TextAsset> asset = engine::Resources::Load(resourcePath);
    if (!asset) return nullptr;
    std::string error;
    std::optional<nlohmann::json> json = engine::JsonReader::Parse(asset->text, error);
    if (!json || !json->is_object()) {
        engine::Debug::LogError("[" + std::string(owner) + "] " + std::string(resourcePath) +
                                " is not a JSON object (" + (json ? std::string("wrong shape") : error) + "); skipped");
        return nullptr;
    }
    auto record = std::make_shared<T>();
    engine::ReadContext ctx;
    ctx.file = std::string(resourcePath);
    engine::detail::TableOf<T>().Apply(record.get(), *json, ctx, "");
    return record;
}

}  // namespace game
