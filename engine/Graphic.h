#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/KeptComponent.h"

namespace engine {

class Canvas;
class RectTransform;

// What every visible interface element has: a colour, and whether it catches taps.
class Graphic : public Component {
public:
    Color color = Color::white;
    // Behind a setter so that the list of what catches taps follows it at once.
    bool raycastTarget() const { return catchesTaps; }
    void SetRaycastTarget(bool value);

    Canvas* canvas() const;                 // the nearest canvas on this object or above
    RectTransform* rectTransform() const;   // on this object; kept until the object's components change

    static void Describe(Fields<Graphic>& f);

    // The raycast targets enabled on active objects now, in no particular order (one leaving takes the last
    // one's place); what a tap can hit. Most graphics of a fight (damage labels) catch no tap and are not here.
    static const std::vector<Graphic*>& RaycastTargets();

    ~Graphic() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void List();
    void Unlist();
    bool catchesTaps = true;
    bool onEnabled = false;   // between its OnEnable and OnDisable
    bool listed = false;
    size_t listIndex = 0;   // its place in the list while listed
    KeptComponent<RectTransform> ownRect;
};

}  // namespace engine
