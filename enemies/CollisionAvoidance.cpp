/*
 * Steers an object towards a target while turning it away from obstacles. Each Update moves the
 * cached pose forward, casts the rays from the new position, and turns towards the target only if
 * no ray hit anything. The pose is worked out in cachedPosition and cachedRotation, which Start
 * must fill first, and is written to the transform at the end.
 */
#include "enemies/CollisionAvoidance.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(CollisionAvoidance)

void CollisionAvoidance::Describe(engine::Fields<CollisionAvoidance>& f) {
    f.Field("minRotationPS", &CollisionAvoidance::minRotationPS);
    f.Field("maxRotationPS", &CollisionAvoidance::maxRotationPS);
    f.Field("minRotSpeed", &CollisionAvoidance::minRotSpeed);
    f.Field("maxRotSpeed", &CollisionAvoidance::maxRotSpeed);
    f.Field("minDistanceToTarget", &CollisionAvoidance::minDistanceToTarget);
    f.Field("rotationSpeed", &CollisionAvoidance::rotationSpeed);
    f.Field("speedMultiplier", &CollisionAvoidance::speedMultiplier);
    f.Field("raycastDistance", &CollisionAvoidance::raycastDistance);
    f.Field("targetTransform", &CollisionAvoidance::targetTransform);
    f.Field("allRaycasts", &CollisionAvoidance::allRaycasts);
}

void CollisionAvoidance::Start() {
    cachedTransform = transform();
    cachedPosition = cachedTransform->position();
    cachedRotation = cachedTransform->rotation();
    auto ray = [](float distance, float angle, float priority) {
        Enemy::RaycastInfo r;
        r.raycastDistance = distance;
        r.raycastAngle = angle;
        r.rotationPriorityMultiplier = priority;
        return r;
    };
    // Added after whatever entries allRaycasts already holds: a short, wide pair that turns harder
    // (1.5) and a long, narrow pair that looks ahead.
    allRaycasts.push_back(ray(3.5f, 35, 1.5f));
    allRaycasts.push_back(ray(3.5f, -35, 1.5f));
    allRaycasts.push_back(ray(10, 5, 1));
    allRaycasts.push_back(ray(10, -5, 1));
}

void CollisionAvoidance::Update() {
    const float dt = engine::Time::deltaTime;
    ChasePlayer(dt);
    // Overwrites the transform from the cache, so a move made by other code between frames is
    // lost.
    cachedTransform->SetPosition(cachedPosition);
    cachedTransform->SetRotation(cachedRotation);
}

void CollisionAvoidance::ChasePlayer(float deltaTime) {
    cachedPosition += (cachedRotation * engine::Vector3::forward) * (deltaTime * speedMultiplier);
    if (!TestRays(deltaTime)) ChasePlayerRotation(deltaTime);
}

void CollisionAvoidance::ChasePlayerRotation(float deltaTime) {
    if (!targetTransform) return;
    const engine::Vector3 forward = cachedRotation * engine::Vector3::forward;
    const engine::Vector3 wanted = targetTransform->position() - cachedPosition;
    // On top of the target there is no direction to turn to, so the rotation stays as it is.
    if (wanted.sqrMagnitude() <= 0) return;
    const engine::Vector3 turned = engine::Vector3::RotateTowards(forward, wanted.normalized(), rotationSpeed * deltaTime, 0);
    if (turned.sqrMagnitude() > 0) cachedRotation = engine::Quaternion::LookRotation(turned);
}

bool CollisionAvoidance::TestRays(float deltaTime) {
    const engine::Vector3 forward = cachedRotation * engine::Vector3::forward;
    const engine::Vector3 right = cachedRotation * engine::Vector3::right;
    const Enemy::RaycastInfo* nearestRay = nullptr;
    engine::RaycastHit nearest;
    engine::Vector3 nearestDir;
    float best = 0;
    for (const Enemy::RaycastInfo& ray : allRaycasts) {
        const engine::Vector3 dir = engine::Quaternion::AngleAxis(ray.raycastAngle, engine::Vector3::up) * forward;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(cachedPosition, dir, hit, ray.raycastDistance)) continue;
        const float d = (hit.point - cachedPosition).sqrMagnitude();
        // Keeps the closest hit; squared distances are enough for comparing, and on a tie the
        // earlier ray wins.
        if (!nearestRay || d < best) nearestRay = &ray, nearest = hit, nearestDir = dir, best = d;
    }
    if (!nearestRay) return false;
    // Urgency from 0 to 1, growing as the obstacle gets nearer. With minDistanceToTarget 1 and
    // raycastDistance 11, a hit at 6 gives 0.5 and one at 1 or less gives 1. raycastDistance here
    // is the component's own field, not the reach of the ray that hit.
    const float t = 1 - engine::Mathf::Clamp01((nearest.distance - minDistanceToTarget) /
                                               (raycastDistance - minDistanceToTarget));
    const float degrees = engine::Mathf::Lerp(minRotationPS, maxRotationPS, t) * nearestRay->rotationPriorityMultiplier *
                          engine::Mathf::Lerp(minRotSpeed, maxRotSpeed, t) * deltaTime;
    // Turns away from the side of the ray that hit: a ray to the right gives a negative yaw, to
    // the left, and a ray dead ahead turns right.
    const float sign = engine::Vector3::Dot(nearestDir, right) > 0 ? -1.0f : 1.0f;
    cachedRotation = engine::Quaternion::AngleAxis(sign * degrees, engine::Vector3::up) * cachedRotation;
    return true;
}

}  // namespace game
