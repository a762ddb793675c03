/*
 * Static helpers for touch queries, for work on a transform and its relatives, and for turning a
 * text asset into rows of cells. The only state kept between calls is lastTouchPos, which
 * GetTouchPosition writes and falls back on. The transform helpers do nothing when the transform
 * they work on is null, and the name helpers then give an empty string.
 */
#include "foundation/TRUtils.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {
namespace {

// Sets the parent before its children, depth first. t must not be null; SetLayerRecursively checks
// that before the first call.
void SetLayerDown(engine::Transform* t, int layer) {
    t->gameObject()->layer = layer;
    for (int i = 0; i < t->childCount(); ++i) SetLayerDown(t->GetChild(i), layer);
}

}  // namespace

bool TRUtils::Input::JustTouchedDown() {
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool TRUtils::Input::IsTouching() { return engine::Input::touchCount() == 1; }

bool TRUtils::Input::JustTouchedUp() { return engine::Input::touchCount() == 0; }

int TRUtils::Input::GetTouchCount() { return engine::Input::touchCount(); }

// The last position survives a lifted finger or a second touch, so _outPosition is filled in even
// when the result is false.
bool TRUtils::Input::GetTouchPosition(engine::Vector3& _outPosition) {
    if (engine::Input::touchCount() == 1) {
        engine::Vector2 p = engine::Input::GetTouch(0).position;
        lastTouchPos = engine::Vector3(p.x, p.y, 0);
        _outPosition = lastTouchPos;
        return true;
    }
    _outPosition = lastTouchPos;
    return false;
}

std::string TRUtils::Transforms::GetFullName(const engine::Transform* _transform) {
    if (!_transform) return "";
    std::string name = _transform->gameObject()->name;
    // Each ancestor goes in front while climbing: Button, then Panel/Button, then
    // Root/Panel/Button.
    for (const engine::Transform* p = _transform->parent(); p; p = p->parent()) name = p->gameObject()->name + "/" + name;
    return name;
}

std::string TRUtils::Transforms::GetFullName(const engine::GameObject* _object) {
    return _object ? GetFullName(_object->transform()) : "";
}

std::string TRUtils::Transforms::GetFullName(const engine::Component* _component) {
    return _component ? GetFullName(_component->transform()) : "";
}

void TRUtils::Transforms::ParentAndResetTransform(engine::Transform* _child, engine::Transform* _parent) {
    if (!_child) return;
    _child->SetParent(_parent);
    // Local values are relative to the parent, so they are set once the new parent is in place.
    _child->SetLocalRotation(engine::Quaternion::identity);
    _child->SetLocalPosition(engine::Vector3::zero);
    _child->SetLocalScale(engine::Vector3::one);
}

void TRUtils::Transforms::RemoveAllChildren(engine::Transform* a_parent) {
    if (!a_parent) return;
    // Counting upwards works because the children stay attached until the end of the frame; if
    // they left at once, the index would skip every second one.
    for (int i = 0; i < a_parent->childCount(); ++i) engine::Destroy(a_parent->GetChild(i)->gameObject());
}

void TRUtils::Transforms::SetLayerRecursively(engine::Transform* _parent, int _layer) {
    if (_parent) SetLayerDown(_parent, _layer);
}

// A header followed by the lines "1,a", a blank one and "2," gives two rows: {"1", "a"} and {"2",
// ""}.
std::optional<TRUtils::CSV::Rows> TRUtils::CSV::PopulateFromCSV(const engine::TextAsset& csv, bool isTabs) {
    const char sep = isTabs ? '\t' : ',';
    const std::string_view text = csv.text;
    Rows rows;
    size_t lineStart = text.find('\n');  // the header line is skipped unread
    while (lineStart != std::string_view::npos) {
        ++lineStart;
        size_t lineEnd = text.find('\n', lineStart);
        std::string_view line =
            text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        // Moved on before the blank-line test, or the continue below would read the same line
        // forever. After the last line it is npos, which ends the loop.
        lineStart = lineEnd;
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;  // a blank line, or one holding only CRs
        std::vector<std::string>& cells = rows.emplace_back();
        size_t cellStart = 0;
        while (true) {
            size_t cellEnd = line.find(sep, cellStart);
            if (cellEnd == std::string_view::npos) {
                cells.emplace_back(line.substr(cellStart));
                break;
            }
            cells.emplace_back(line.substr(cellStart, cellEnd - cellStart));
            cellStart = cellEnd + 1;
        }
    }
    if (rows.empty()) {
        engine::Debug::LogError("There was no data in this CSV: " + csv.name);
        return std::nullopt;
    }
    return rows;
}

}  // namespace game
