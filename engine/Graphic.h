#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

class Canvas;
class RectTransform;

// What every visible interface element has: a colour, and whether it catches taps.
class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    Canvas* canvas() const;                 // the nearest canvas on this object or above
    RectTransform* rectTransform() const;   // on this object

    static void Describe(Fields<Graphic>& f);
};

}  // namespace engine
