/*
 * Moves a target by absolute world values: Start records its position and angles, and Update
 * recomputes the height and adds to the spin each frame. Since the recorded x and z are written
 * back too, other movement of the target is overwritten.
 */
#include "run/BobAndSpin.h"

#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(BobAndSpin)

void BobAndSpin::Describe(engine::Fields<BobAndSpin>& f) {
    f.Field("targetTransform", &BobAndSpin::targetTransform);
    f.Field("spinRate", &BobAndSpin::spinRate);
    f.Field("randomSpinOffsetRange", &BobAndSpin::randomSpinOffsetRange);
    f.Field("bobRate", &BobAndSpin::bobRate);
    f.Field("bobHeight", &BobAndSpin::bobHeight);
    f.Field("heightOffset", &BobAndSpin::heightOffset);
}

void BobAndSpin::Start() {
    if (!targetTransform) targetTransform = transform();
    origPos = pos = targetTransform->position();
    rot = targetTransform->eulerAngles();
    rot.y += engine::Random::Range(0.0f, randomSpinOffsetRange);
}

void BobAndSpin::Update() {
    engine::Transform* target = targetTransform.get();
    if (!target) return;
    // With origPos.y 2, heightOffset 1 and bobHeight 0.5 the height runs between 2.5 and 3.5.
    pos.y = origPos.y + heightOffset + engine::Mathf::Sin(engine::Time::time * bobRate) * bobHeight;
    target->SetPosition(pos);
    rot.y += spinRate * engine::Time::deltaTime;
    target->SetEulerAngles(rot);
}

}  // namespace game
