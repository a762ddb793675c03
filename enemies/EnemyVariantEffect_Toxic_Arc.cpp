/*
 * Throws a toxic ball along an arc and swaps it for a puddle where it lands. Init resets the
 * object, picks a landing point and starts the Launch coroutine, which moves the ball frame by
 * frame. The throw angle is kept between uses, so each landing direction builds on the one before.
 */
#include "enemies/EnemyVariantEffect_Toxic_Arc.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Toxic_Arc)

void EnemyVariantEffect_Toxic_Arc::Describe(engine::Fields<EnemyVariantEffect_Toxic_Arc>& f) {
    f.Base<EnemyVariantEffect>();
    f.Field("launchDuration", &EnemyVariantEffect_Toxic_Arc::launchDuration);
    f.Field("radius", &EnemyVariantEffect_Toxic_Arc::radius);
    f.Field("bounceCurve", &EnemyVariantEffect_Toxic_Arc::bounceCurve);
    f.Field("AcidPuddle", &EnemyVariantEffect_Toxic_Arc::AcidPuddle);
    f.Field("toxicSphere", &EnemyVariantEffect_Toxic_Arc::toxicSphere);
    f.Field("minRandomRange", &EnemyVariantEffect_Toxic_Arc::minRandomRange);
    f.Field("maxRandomRange", &EnemyVariantEffect_Toxic_Arc::maxRandomRange);
    f.Field("edgeArea", &EnemyVariantEffect_Toxic_Arc::edgeArea);
}

engine::Vector3 EnemyVariantEffect_Toxic_Arc::ChooseLandingPoint() {
    if (!hasSetRandomAngle) {
        randomAngle = engine::Random::Range(0.0f, 2 * engine::Mathf::PI);
        hasSetRandomAngle = true;
    } else {
        // Later throws turn on from the last angle by a random number of degrees, converted here
        // because the angle is in radians.
        randomAngle += engine::Random::Range(minRandomRange, maxRandomRange) * engine::Mathf::Deg2Rad;
    }
    engine::Vector3 end = transform()->position() + engine::Vector3(std::cos(randomAngle), 0, std::sin(randomAngle)) * radius;
    // Only x is limited, so a throw at the edge gets shorter instead of turning: with an edge of
    // 3, a landing at x 4 moves to 3 and keeps its z.
    end.x = engine::Mathf::Clamp(end.x, -edgeArea, edgeArea);
    return end;
}

void EnemyVariantEffect_Toxic_Arc::Init(const engine::Template& prefab, bool isChild) {
    EnemyVariantEffect::Init(prefab, isChild);
    // Comes before the landing point is chosen, because that point is measured from the current
    // position.
    transform()->SetLocalPosition(engine::Vector3::zero);
    if (toxicSphere) toxicSphere->SetActive(true);
    if (AcidPuddle) AcidPuddle->SetActive(false);
    // Two launches running at once would both set the position.
    if (launch) StopCoroutine(launch);
    launch = StartCoroutine(Launch(ChooseLandingPoint()));
}

engine::Routine EnemyVariantEffect_Toxic_Arc::Launch(engine::Vector3 end) {
    engine::Transform* t = transform();
    const engine::Vector3 start = t->position();
    float elapsed = 0;
    // A duration of 0 or less skips the loop, so nothing is divided by zero and the ball lands at
    // once.
    while (elapsed < launchDuration) {
        const float k = elapsed / launchDuration;
        const engine::Vector3 flat = engine::Vector3::Lerp(start, end, k);
        // The curve gives the world height itself, not an offset from the start, while x and z
        // move in a straight line.
        t->SetPosition({flat.x, bounceCurve.Evaluate(k), flat.z});
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime;
    }
    // The loop ends without drawing k = 1: with a duration of 1 and steps of 0.25, it places the
    // ball at 0, 0.25, 0.5 and 0.75. This line completes the path and restores the starting
    // height.
    t->SetPosition(end);
    if (toxicSphere) toxicSphere->SetActive(false);
    if (AcidPuddle) AcidPuddle->SetActive(true);
}

}  // namespace game
