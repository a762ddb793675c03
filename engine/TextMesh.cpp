/*
 * Registers TextMesh as a component and describes its text, font and sizing fields by name, after
 * those of its Graphic base.
 */
#include "engine/TextMesh.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::TextMesh)

void TextMesh::Describe(Fields<TextMesh>& f) {
    f.Base<Graphic>();
    f.Field("text", &TextMesh::text);
    f.Field("font", &TextMesh::font);
    f.Field("fontSize", &TextMesh::fontSize);
    f.Field("enableAutoSizing", &TextMesh::enableAutoSizing);
    f.Field("fontSizeMin", &TextMesh::fontSizeMin);
    f.Field("fontSizeMax", &TextMesh::fontSizeMax);
    f.Field("richText", &TextMesh::richText);
}

}  // namespace engine
