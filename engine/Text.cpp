/*
 * Registers Text as a component and describes its fields by name, after those of its Graphic base.
 */
#include "engine/Text.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::Text)

void Text::Describe(Fields<Text>& f) {
    f.Base<Graphic>();
    f.Field("text", &Text::text);
    f.Field("font", &Text::font);
    f.Field("fontSize", &Text::fontSize);
    f.Field("supportRichText", &Text::supportRichText);
    // The name table lets a description spell this value: "MiddleCenter" stands for 4.
    f.Field("alignment", &Text::alignment, kTextAnchorNames);
    f.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    f.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    f.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace engine
