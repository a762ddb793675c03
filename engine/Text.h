/*
 * Holds the settings of a plain text element, with their defaults, on top of what Graphic
 * provides.
 */
#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/Graphic.h"
#include "engine/TextAnchor.h"

namespace engine {

// The interface's plain text element.
class Text : public Graphic {
public:
    std::string text;
    std::string font;          // font asset name
    int fontSize = 14;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Assigned in the body because a base class's member can't be named in this class's
    // initializer list.
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string TypeName() const override { return "Text"; }
    static void Describe(Fields<Text>& f);
};

}  // namespace engine
