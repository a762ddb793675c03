/*
 * Places a marker over its zombie once a frame and sizes it by the distance to the player. Update
 * sets the anchors from the camera's screen point, then takes the scale from ScaleAt; without a
 * zombie or a RectTransform it leaves the marker as it was.
 */
#include "enemies/EnemyIndicator.h"

#include "enemies/Enemy.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "run/CameraRig.h"
#include "run/GameManager.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(EnemyIndicator)

void EnemyIndicator::Describe(engine::Fields<EnemyIndicator>& f) {
    f.Field("currentEnemy", &EnemyIndicator::currentEnemy);
    f.Field("minScale", &EnemyIndicator::minScale);
    f.Field("maxScale", &EnemyIndicator::maxScale);
    f.Field("minDistance", &EnemyIndicator::minDistance);
    f.Field("distanceRangeMax", &EnemyIndicator::distanceRangeMax);
}

float EnemyIndicator::ScaleAt(float distance) const {
    // With the default fields a zombie 8.5 away gives c = 2.5 and k = 0.5, so a scale of 0.7; at 6
    // or nearer it is 1.15, at 11 or farther 0.25.
    const float c = engine::Mathf::Clamp(distance - minDistance, 0.0f, distanceRangeMax);
    // A range of zero would divide by zero, so it means full size.
    const float k = distanceRangeMax > 0 ? 1 - c / distanceRangeMax : 1;
    return engine::Mathf::Clamp(engine::Mathf::Lerp(minScale, maxScale, k), minScale, maxScale);
}

void EnemyIndicator::Update() {
    const Enemy* enemy = currentEnemy.get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!enemy || !rect) return;
    const CameraRig* rig = CameraRig::instance.get();
    const engine::Vector3 zombie = enemy->transform()->position();
    if (rig && rig->followCam && GameManager::SCREEN_WIDTH > 0 && GameManager::SCREEN_HEIGHT > 0) {
        const engine::Vector3 screen = rig->followCam->WorldToScreenPoint(zombie);
        const engine::Vector2 anchor{engine::Mathf::Clamp(screen.x / GameManager::SCREEN_WIDTH, 0.08f, 0.92f),
                                     engine::Mathf::Clamp(screen.y / GameManager::SCREEN_HEIGHT, 0.08f, 0.92f)};
        rect->anchorMin = rect->anchorMax = anchor;
    }
    // Without a player the distance counts as minDistance, which gives the largest scale.
    const float d = Player::instance ? (zombie - Player::instance->GetNodePositon()).magnitude() : minDistance;
    const float s = ScaleAt(d);
    engine::Transform* t = transform();
    t->SetLocalScale({s, s, t->localScale().z});
}

}  // namespace game
