/*
 * Moves a clock forward with the player's speed and hands the curve's value at that time to the
 * world's vertical bend.
 */
#include "run/LaneCurving.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/WorldBendController.h"
#include "run/GameManager.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(LaneCurving)

void LaneCurving::Describe(engine::Fields<LaneCurving>& f) {
    f.Field("laneCurve", &LaneCurving::laneCurve);
    f.Field("multiplier", &LaneCurving::multiplier);
    f.Field("timeMultiplier", &LaneCurving::timeMultiplier);
}

void LaneCurving::Awake() {
    controller = GetComponent<engine::WorldBendController>();
    if (controller) controller->SetEnabled(true);
    // Starts at a random time within 0 to 10, so the bend does not open at the same point each
    // time.
    currentTime = engine::Random::Range(0.0f, 10.0f);
}

void LaneCurving::Update() {
    // Outside a run the bend keeps its last value.
    if (!GameManager::IsCurrentGameState(GameState::InGame)) return;
    // Without a player the speed is 0 and the clock stands still.
    const float speed = Player::instance ? Player::instance->currentPlayerSpeed : 0.0f;
    float t = currentTime + speed * engine::Time::deltaTime * timeMultiplier;
    // Subtracting rather than resetting keeps the overshoot: 15.2 goes on from 0.2.
    if (t > kCurveLoop) t -= kCurveLoop;
    currentTime = t;
    currentCurve = laneCurve.Evaluate(t) * multiplier;
    if (controller) controller->SetVerticalBend(currentCurve);
}

}  // namespace game
