#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Fields.h"

namespace game {

// One language's fonts, shipped as a JSON record: the font for plain interface text and the toolkit's font
// asset, each with the factor applied to a label's own size. An empty font name means no override of that kind.
class FontOverrideScriptable {
public:
    std::string font;
    std::string toolkitFont;
    float fontSizePercentage = 1;
    float toolkitFontSizePercentage = 1;

    // Null, without a message, when there is no record at the path; a record that is not JSON is logged.
    static std::shared_ptr<const FontOverrideScriptable> Load(std::string_view resourcePath);

    static void Describe(engine::Fields<FontOverrideScriptable>& f);
};

}  // namespace game
