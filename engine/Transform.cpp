/*
 * Keeps a tree of transforms whose world values are cached and rebuilt lazily. A setter writes the
 * local values and marks the caches of its subtree stale, telling physics when colliders are
 * attached; the next read rebuilds them from the parent's, through RebuildWorld or RebuildInverse.
 * World setters convert into the parent's space and write local values. A driver may hold back the
 * local position and scale, so drivenBy is checked and Settle called before those are used.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/SlotStore.h"

namespace engine {

std::shared_ptr<Transform> Transform::Make() { return std::allocate_shared<Transform>(SlotAllocator<Transform>()); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentT) return;
    if (newParent && newParent->gameObject() && newParent->gameObject()->IsDestroyed()) {
        Debug::LogError("[Scene] '" + (gameObject() ? gameObject()->name : std::string()) +
                        "' can't be put under a destroyed object");
        return;
    }
    for (Transform* p = newParent; p; p = p->parentT)
        if (p == this) return;   // a loop would make the hierarchy endless
    // Both ends leave their drivers first, since a driven transform may have neither parent nor
    // children.
    Undrive();
    if (newParent) newParent->Undrive();
    // Read before the parent changes: afterwards the caches would be rebuilt under the new one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parentT) parentT->RemoveChild(this);
    parentT = newParent;
    if (GameObject* g = gameObject()) g->parentObject = parentT ? parentT->gameObject() : nullptr;
    if (parentT) {
        parentT->children.push_back(this);
        parentT->ChildrenChanged();
    }
    // The next world read rebuilds under the new parent and sets its childrenRead, so that
    // parent's later changes reach this subtree.
    MarkStale();
    PhysicsWorld::Get().Reparented(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes a local
        // 3. A zero parent scale gives 0 instead of a division by zero.
        Vector3 ps = parentT ? parentT->lossyScale() : Vector3::one;
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        SetLocalScale(Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)));
    }
    if (gameObject()) gameObject()->RefreshHierarchyActive();
}

void Transform::RemoveChild(Transform* child) {
    // From the back: a pool hands out its newest object, the last of its children.
    auto at = std::find(children.rbegin(), children.rend(), child);
    // A reverse iterator's base() lies one past its element, so it is advanced once to erase the
    // child itself.
    if (at != children.rend()) children.erase(std::next(at).base());
    ChildrenChanged();
}

// Must follow a change to children: childCount(), GetChild and Drive go by childTotal, not by the
// vector.
void Transform::ChildrenChanged() {
    childTotal = static_cast<unsigned>(children.size());
    if (GameObject* g = gameObject()) g->TakeChildren(children);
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

// A transform without a parent reports 0, whatever its place among the scene's roots.
int Transform::GetSiblingIndex() const {
    if (!parentT) return 0;
    auto& sib = parentT->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentT) return;
    auto& sib = parentT->children;
    // Taken out first, so the index counts the remaining siblings. With A, B, C, moving A to 1
    // gives B, A, C; an index of 9 is clamped to 2 and gives B, C, A.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parentT->ChildrenChanged();
}

void Transform::SetAsLastSibling() {
    if (parentT) SetSiblingIndex(static_cast<int>(parentT->children.size()));
}

// Walks down one name at a time. An empty path returns this transform, and "a/" finds the same as
// "a". The first child with a matching name is taken for good: if it lacks the next name the
// result is null, even when a later sibling of the same name has it.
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

// Starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentT)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // A copy, because SetParent removes each child from the original list during the loop.
    auto kids = children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

namespace {
// Bit for bit: a value written again unchanged (every frame, by many scripts) leaves the caches and the colliders
// alone, and a changed zero's sign still counts.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

namespace {
// The drivers transforms were handed to, by number; few kinds of thing drive transforms.
std::array<TransformDriver*, 8> drivers{};
}  // namespace

bool Transform::Drive(TransformDriver* driver, int key) {
    if (!driver || parentT || childTotal > 0 || colliderHead >= 0) return false;
    // Finds the driver's own slot or the first free one. Slots are not given back, so numbers held
    // in drivenBy stay valid.
    size_t n = 0;
    while (n < drivers.size() && drivers[n] && drivers[n] != driver) ++n;
    if (n == drivers.size()) {
        Debug::LogError("[Scene] Too many kinds of transform drivers: a transform is written as it moves");
        return false;
    }
    drivers[n] = driver;
    // The same driver may call again to change its key. The number is stored plus one, so the
    // driver in slot 0 is kept as 1 and 0 means not driven.
    if (drivenBy && drivenBy != n + 1) return false;
    drivenBy = static_cast<unsigned char>(n + 1);
    driveKey = key;
    return true;
}

// Call only while drivenBy is nonzero, as it is used less one as the index. The drive goes on
// afterwards, since the number is put back.
void Transform::Settle() const {
    // The driver writes through the setters, which must not ask it again.
    auto* self = const_cast<Transform*>(this);
    const unsigned char by = drivenBy;
    drivenBy = 0;
    drivers[by - 1u]->Settle(*self, driveKey);
    drivenBy = by;
}

void Transform::Undrive() {
    if (!drivenBy) return;
    // Settled first so the transform keeps the driver's last values; drivenBy is cleared before
    // Released, which then sees an undriven transform.
    Settle();
    TransformDriver* driver = drivers[drivenBy - 1u];
    drivenBy = 0;
    driver->Released(driveKey);
}

Transform::~Transform() {
    // No Settle here: the values go away with the transform, and the driver only has to learn that
    // its key is finished.
    if (drivenBy) drivers[drivenBy - 1u]->Released(driveKey);
}

void Transform::SetLocalPosition(const Vector3& p) {
    // Settles before comparing: if 5 is stored but the driver is at 7, writing 5 is a real change.
    if (drivenBy) Settle();
    if (Same(p, localPos)) return;
    localPos = p;
    Changed();
}
// Needs no Settle, because drivers hold back only position and scale.
void Transform::SetLocalRotation(const Quaternion& q) {
    if (Same(q, localRot)) return;
    localRot = q;
    Changed();
}
void Transform::SetLocalScale(const Vector3& s) {
    if (drivenBy) Settle();
    if (Same(s, localScl)) return;
    localScl = s;
    Changed();
}

void Transform::MarkStale() {
    worldStale = inverseStale = true;
    // Told before the early return below, so physics hears of the move even when no child has read
    // its world values.
    if (colliderHead >= 0) PhysicsWorld::Get().Moved(this);
    if (!childrenRead) return;
    childrenRead = false;
    for (Transform* c : children)
        if (!(c->worldStale && c->inverseStale)) c->MarkStale();
}

void Transform::RebuildWorld() const {
    // The matrix of the rotation operator itself (v + 2w(u x v) + 2u x (u x v)), so a rotation that is not
    // quite unit turns points as it turns them one by one.
    const float x = localRot.x, y = localRot.y, z = localRot.z, w = localRot.w;
    // For a quarter turn about z, z and w are about 0.707, so s is 0, ax becomes (0, 1, 0) and ay
    // (-1, 0, 0): right turns to up, and up to left.
    const float s = 1 - 2 * (x * x + y * y + z * z);
    const Vector3 ax = Vector3(s + 2 * x * x, 2 * (x * y + w * z), 2 * (x * z - w * y)) * localScl.x;
    const Vector3 ay = Vector3(2 * (x * y - w * z), s + 2 * y * y, 2 * (y * z + w * x)) * localScl.y;
    const Vector3 az = Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), s + 2 * z * z) * localScl.z;
    if (parentT) {
        // World() brings the parent up to date first, and so on up to the root. Setting
        // childrenRead makes the parent's next change walk down to this transform.
        const WorldCache& p = parentT->World();
        parentT->childrenRead = true;
        auto apply = [&p](const Vector3& v) { return p.x * v.x + p.y * v.y + p.z * v.z; };
        world.x = apply(ax);
        world.y = apply(ay);
        world.z = apply(az);
        world.translation = apply(localPos) + p.translation;
        world.rotation = p.rotation * localRot;
        // Multiplied axis by axis, so unlike the matrix axes it leaves out the skew a rotation
        // adds under an unevenly scaled parent.
        world.scale = Vector3::Scale(p.scale, localScl);
    } else {
        world.x = ax;
        world.y = ay;
        world.z = az;
        world.translation = localPos;
        world.rotation = localRot;
        world.scale = localScl;
    }
    worldStale = false;
}

void Transform::RebuildInverse() const {
    // Undoes the local step (a zero scale undoes to zero on its axis), after the parent's.
    auto safeInverse = [](float a) { return a == 0 ? 0.f : 1 / a; };
    const Vector3 is{safeInverse(localScl.x), safeInverse(localScl.y), safeInverse(localScl.z)};
    const Quaternion ir = Quaternion::Inverse(localRot);
    const Vector3 bx = Vector3::Scale(is, ir * Vector3::right);
    const Vector3 by = Vector3::Scale(is, ir * Vector3::up);
    const Vector3 bz = Vector3::Scale(is, ir * Vector3::forward);
    auto local = [&](const Vector3& v) { return bx * v.x + by * v.y + bz * v.z; };
    // With position 10 and scale 2 on x and no rotation, bx.x is 0.5 and the shift is -5, so 14 in
    // the parent's space maps to 7 - 5 = 2.
    const Vector3 shift = local(localPos) * -1.0f;
    if (parentT) {
        // Drive refuses a transform with children, so the parent needs no Settle before its local
        // values are used.
        if (parentT->inverseStale) parentT->RebuildInverse();
        parentT->childrenRead = true;
        const InverseCache& p = parentT->inverse;
        inverse.x = local(p.x);
        inverse.y = local(p.y);
        inverse.z = local(p.z);
        inverse.translation = local(p.translation) + shift;
    } else {
        inverse.x = bx;
        inverse.y = by;
        inverse.z = bz;
        inverse.translation = shift;
    }
    inverseStale = false;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parentT ? parentT->InverseTransformPoint(world) : world);
}

void Transform::SetPositionAndLocalScale(const Vector3& world, const Vector3& scale) {
    // The parent's inverse does not depend on this transform's scale: the order of the two writes is free.
    if (drivenBy) Settle();
    const Vector3 p = parentT ? parentT->InverseTransformPoint(world) : world;
    if (Same(p, localPos) && Same(scale, localScl)) return;
    localPos = p;
    localScl = scale;
    Changed();
}

void Transform::SetRotation(const Quaternion& world) {
    // RebuildWorld makes the world rotation parent * local, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parentT ? Quaternion::Inverse(parentT->rotation()) * world : world);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    if (drivenBy) Settle();
    if (inverseStale) RebuildInverse();
    return inverse.x * world.x + inverse.y * world.y + inverse.z * world.z + inverse.translation;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled: its length is in world units.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    // Multiplied on the left it turns about the world's axes, on the right about the transform's
    // own.
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRot * q);
}

void Transform::Rotate(const Vector3& axis, float angle, bool worldSpace) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRot * q);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
