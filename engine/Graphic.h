#pragma once
#include <vector>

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

    // The graphics enabled on active objects now, in no particular order (one leaving takes the last one's
    // place); what a tap can hit.
    static const std::vector<Graphic*>& EnabledGraphics();

    ~Graphic() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    bool listed = false;
    size_t listIndex = 0;   // its place in the list while listed
};

}  // namespace engine
