#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Graphic.h"

namespace engine {

// The text element of the text-rendering toolkit: float sizes and its own font assets.
class TextMesh : public Graphic {
public:
    std::string text;
    std::string font;          // font asset name
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    bool richText = true;

    void SetText(const std::string& value) { text = value; }

    std::string TypeName() const override { return "TextMesh"; }
    static void Describe(Fields<TextMesh>& f);
};

}  // namespace engine
