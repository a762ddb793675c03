/*
 * Moves a coin in two phases: a flight to a fixed point with its height taken from a curve, then a
 * chase of the player's forward point. Update picks the phase by isTracking, which arrival within
 * kArrived sets and nothing here clears. Progress is measured against initialDistance, which
 * SetTargetPos records.
 */
#include "run/CoinLogic.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(CoinLogic)

namespace {
constexpr float kFlySpeed = 5;
constexpr float kHomingSpeed = 8;
constexpr float kArrived = 0.1f;
}  // namespace

void CoinLogic::Describe(engine::Fields<CoinLogic>& f) {
    f.Field("isTracking", &CoinLogic::isTracking);
    f.Field("controller", &CoinLogic::controller);
    f.Field("curve", &CoinLogic::curve);
    f.Method("TrackToPlayer", &CoinLogic::TrackToPlayer);
}

void CoinLogic::Update() {
    if (isTracking)
        TrackToPlayer();
    else
        GoToTargetPos();
}

void CoinLogic::SetTargetPos(const engine::Vector3& target) {
    targetPos = target;
    initialDistance = engine::Vector3::Distance(transform()->position(), target);
}

void CoinLogic::GoToTargetPos() {
    engine::Transform* t = transform();
    engine::Vector3 at = engine::Vector3::MoveTowards(t->position(), targetPos, kFlySpeed * engine::Time::deltaTime);
    engine::Vector3 flat = at;
    flat.y = 0;
    // The curve's input is distance covered over distance left, not a 0 to 1 fraction: with
    // initialDistance 4 it is 1 at d = 2 and 3 at d = 1.
    const float d = engine::Vector3::Distance(flat, targetPos);
    // At the point itself the progress is no number: the coin sits on the ground.
    const float height = d > 0 ? curve.Evaluate((initialDistance - d) / d) : 0.0f;
    // A NaN height would stay in the position, from which the next frame's step starts.
    at.y = std::isnan(height) ? 0.0f : height;
    t->SetPosition(at);
    if (d < kArrived) {
        isTracking = true;
        Invoke(&CoinLogic::TrackToPlayer, 0.2f);
    }
}

void CoinLogic::TrackToPlayer() {
    const Player* player = Player::instance.get();
    if (!player) return;
    engine::Transform* t = transform();
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), player->GetForwardNodePositon(),
                                                kHomingSpeed * engine::Time::deltaTime));
}

}  // namespace game
