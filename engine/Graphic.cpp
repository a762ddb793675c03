#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {

void Graphic::Describe(Fields<Graphic>& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
