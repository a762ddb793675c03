#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"

#include <vector>

namespace engine {

void Graphic::Describe(Fields<Graphic>& f) {
    f.Field("color", &Graphic::color);
    f.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

namespace {
// Never destroyed: graphics of a scene torn down at exit unlist themselves after other statics are gone.
std::vector<Graphic*>& Listed() {
    static std::vector<Graphic*>* list = new std::vector<Graphic*>();
    return *list;
}
}  // namespace

const std::vector<Graphic*>& Graphic::RaycastTargets() { return Listed(); }

void Graphic::SetRaycastTarget(bool value) {
    catchesTaps = value;
    if (catchesTaps && onEnabled)
        List();
    else
        Unlist();
}

void Graphic::OnEnable() {
    onEnabled = true;
    if (catchesTaps) List();
}

void Graphic::OnDisable() {
    onEnabled = false;
    Unlist();
}

Graphic::~Graphic() { Unlist(); }

void Graphic::List() {
    if (listed) return;
    listIndex = Listed().size();
    Listed().push_back(this);
    listed = true;
}

void Graphic::Unlist() {
    if (!listed) return;
    // A fight enables and disables hundreds of labels and bars: no search, and nothing shifts.
    auto& list = Listed();
    if (listIndex < list.size() && list[listIndex] == this) {
        list[listIndex] = list.back();
        list[listIndex]->listIndex = listIndex;
        list.pop_back();
    }
    listed = false;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// The pointer test asks every frame.
RectTransform* Graphic::rectTransform() const { return ownRect.Get(gameObject()); }

}  // namespace engine
