#include "run/MainCamera.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(MainCamera)

void MainCamera::Describe(engine::Fields<MainCamera>& f) { f.Field("enemyShakeCap", &MainCamera::enemyShakeCap); }

void MainCamera::Awake() { instance = this; }

void MainCamera::AddShake(float trauma, bool breakCap) {
    const float cap = breakCap ? 1.0f : std::max(trauma, enemyShakeCap);
    // A small shake under a low cap adds up to that cap, but never calms a bigger shake already running
    // (a zombie killed by a blast would otherwise halve the blast's shake).
    shakeTrauma = std::max(shakeTrauma, std::min(shakeTrauma + trauma, cap));
}

}  // namespace game
