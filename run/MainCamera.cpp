#include "run/MainCamera.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(MainCamera)

void MainCamera::Describe(engine::Fields<MainCamera>& f) { f.Field("enemyShakeCap", &MainCamera::enemyShakeCap); }

void MainCamera::Awake() { instance = this; }

void MainCamera::AddShake(float trauma, bool breakCap) {
    const float cap = breakCap ? 1.0f : std::max(trauma, enemyShakeCap);
    shakeTrauma = std::min(shakeTrauma + trauma, cap);
}

}  // namespace game
