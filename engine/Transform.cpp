#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentT) return;
    if (newParent && newParent->gameObject() && newParent->gameObject()->IsDestroyed()) {
        Debug::LogError("[Scene] '" + (gameObject() ? gameObject()->name : std::string()) +
                        "' can't be put under a destroyed object");
        return;
    }
    for (Transform* p = newParent; p; p = p->parentT)
        if (p == this) return;   // a loop would make the hierarchy endless
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parentT) {
        auto& sib = parentT->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parentT = newParent;
    if (parentT) parentT->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parentT ? parentT->lossyScale() : Vector3::one;
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        localScl = Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
    }
    if (gameObject()) gameObject()->RefreshHierarchyActive();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentT) t = t->parentT;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[index];
}

int Transform::GetSiblingIndex() const {
    if (!parentT) return 0;
    auto& sib = parentT->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentT) return;
    auto& sib = parentT->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentT) SetSiblingIndex(static_cast<int>(parentT->children.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentT)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    auto kids = children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(const Vector3& p) { localPos = p; }
void Transform::SetLocalRotation(const Quaternion& q) { localRot = q; }
void Transform::SetLocalScale(const Vector3& s) { localScl = s; }

Vector3 Transform::position() const { return parentT ? parentT->TransformPoint(localPos) : localPos; }

void Transform::SetPosition(const Vector3& world) {
    localPos = parentT ? parentT->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parentT ? parentT->rotation() * localRot : localRot; }

void Transform::SetRotation(const Quaternion& world) {
    localRot = parentT ? Quaternion::Inverse(parentT->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return parentT ? Vector3::Scale(parentT->lossyScale(), localScl) : localScl;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRot * Vector3::Scale(localScl, local) + localPos;
    return parentT ? parentT->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parentT ? parentT->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(localRot) * (p - localPos);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return Vector3(safeDiv(p.x, localScl.x), safeDiv(p.y, localScl.y), safeDiv(p.z, localScl.z));
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = localRot * Vector3::Scale(localScl, local);
    return parentT ? parentT->TransformVector(v) : v;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        localRot = localRot * q;
}

void Transform::Rotate(const Vector3& axis, float angle, bool worldSpace) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        localRot = localRot * q;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
