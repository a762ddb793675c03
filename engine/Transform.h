#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent.
class Transform final : public Component {
public:
    Transform* parent() const { return parentT; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Path of child names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    const Vector3& localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScl; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void Rotate(const Vector3& axis, float angle, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up) { LookAt(target->position(), worldUp); }

    std::string TypeName() const override { return "Transform"; }

private:
    friend class GameObject;
    friend class Scene;
    Transform* parentT = nullptr;
    std::vector<Transform*> children;
    Vector3 localPos;
    Quaternion localRot = Quaternion::identity;
    Vector3 localScl = Vector3::one;
};

}  // namespace engine
