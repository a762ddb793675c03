/*
 * Registers the component and binds its data names to its members, so table-driven code such as
 * LiveCopy can handle the fields without knowing the type.
 */
#include "engine/LayoutElement.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::LayoutElement)

void LayoutElement::Describe(Fields<LayoutElement>& f) {
    f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    f.Field("minWidth", &LayoutElement::minWidth);
    f.Field("minHeight", &LayoutElement::minHeight);
    f.Field("preferredWidth", &LayoutElement::preferredWidth);
    f.Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace engine
