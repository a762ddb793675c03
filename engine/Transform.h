#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefetch.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class Transform;

// Something that moves a transform every frame by its own state and writes it into the transform only when
// the transform is read or written (a pass over hundreds of floating labels then touches none of them).
class TransformDriver {
public:
    // Write the local position and scale the transform would hold now, with its ordinary setters.
    virtual void Settle(Transform& t, int key) = 0;
    // The transform is no longer driven: it is going away, or took a parent, a child or a collider.
    virtual void Released(int key) = 0;

protected:
    ~TransformDriver() = default;
};

// Position, rotation and scale of an object, relative to its parent.
class Transform final : public Component {
public:
    // Every object's transform is made here: transforms come from slots of their own, lowest address first, so
    // the transforms of objects made one after another (a pool growing, a template copied) lie side by side in
    // the order they were made, and a loop over them in that order streams through memory.
    static std::shared_ptr<Transform> Make();

    Transform* parent() const { return parentT; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(childTotal); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Path of child names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    const Vector3& localPosition() const {
        if (drivenBy) Settle();
        return localPos;
    }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const {
        if (drivenBy) Settle();
        return localScl;
    }
    void SetLocalScale(const Vector3& s);

    // Hands the local position and scale to a driver, keyed by `key`: until the drive ends, every read or
    // write of this transform first asks the driver to settle them, so they are written when looked at rather
    // than each time they change. Only a transform without parent, children or colliders can be driven (their
    // caches and the physics world learn of moves by the writes): false otherwise, or when another driver
    // has it. A parent, a child or a collider taken on ends the drive, settled first.
    bool Drive(TransformDriver* driver, int key);
    // Settles and ends the drive; nothing when not driven.
    void Undrive();
    ~Transform() override;

    // World values come from a cached local-to-world matrix, rebuilt on the first read after this transform or
    // one of its parents changed.
    Vector3 position() const { return World().translation; }
    void SetPosition(const Vector3& world);
    // SetPosition then SetLocalScale in one write: one look at the flags and one move told to physics.
    void SetPositionAndLocalScale(const Vector3& world, const Vector3& scale);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return World().scale; }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const {
        const WorldCache& w = World();
        return w.x * local.x + w.y * local.y + w.z * local.z + w.translation;
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const {
        const WorldCache& w = World();
        return w.x * local.x + w.y * local.y + w.z * local.z;
    }

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void Rotate(const Vector3& axis, float angle, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up) { LookAt(target->position(), worldUp); }

    std::string TypeName() const override { return "Transform"; }

    // Starts fetching what a write of this transform's local or world values touches, for a loop that writes
    // many transforms to ask a few ahead. Costs no read itself.
    void Prefetch() const { PrefetchForWrite(&parentT); }

private:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsWorld;

    // Local to world: the images of the local axes (scale included) and of the origin, with the world rotation
    // and lossy scale kept beside them.
    struct WorldCache {
        Vector3 x = Vector3::right, y = Vector3::up, z = Vector3::forward, translation;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
    };
    struct InverseCache {
        Vector3 x = Vector3::right, y = Vector3::up, z = Vector3::forward, translation;
    };

    const WorldCache& World() const {
        if (drivenBy) Settle();
        if (worldStale) RebuildWorld();
        return world;
    }
    void RebuildWorld() const;
    void RebuildInverse() const;
    // The local values changed, or the parent: the caches of this subtree go stale. A stale transform's
    // children are all stale too, so the walk stops at one that already is.
    void Changed() {
        if (!(worldStale && inverseStale)) MarkStale();
    }
    void MarkStale();
    void RemoveChild(Transform* child);
    // Keeps the child count here and the copies on the object (GameObject::TakeChildren) current.
    void ChildrenChanged();
    void Settle() const;

    // Undoes this transform's step after the parent's; read by the children's world writes. It fills the room
    // before the aligned line below.
    mutable InverseCache inverse;
    // What a write touches (the parent, the local values, the flags) fills one cache line of its own: a frame
    // writes some 1,500 transforms (labels, bullets, zombies) that nothing touched since the last frame, and
    // each then costs one miss, which Prefetch can start ahead.
    alignas(64) Transform* parentT = nullptr;
    Vector3 localPos;
    Quaternion localRot = Quaternion::identity;
    Vector3 localScl = Vector3::one;
    mutable bool worldStale = true;
    mutable bool inverseStale = true;
    // Some child has read its world values since this transform's last change: a change must walk the
    // children. Otherwise every child is stale already and a moving object touches none of them.
    mutable bool childrenRead = false;
    mutable unsigned char drivenBy = 0;   // 1 + the driver's number, 0 when not driven
    int colliderHead = -1;   // the physics world's first collider entry on this object (it is told of moves)
    // children.size(), kept here so that switching an object learns it is a leaf from the line above.
    unsigned childTotal = 0;
    int driveKey = -1;
    // What a read of the world values touches: the next line.
    alignas(64) mutable WorldCache world;
    std::vector<Transform*> children;
};

}  // namespace engine
