/*
 * Casts a ray from its own transform on each frame of play and draws a two-point line along it.
 * The ray and the line have separate reaches, maxDotDistance and maxDistance, so the heat spot can
 * lie beyond the line's end.
 */
#include "run/LaserSight.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(LaserSight)

void LaserSight::Describe(engine::Fields<LaserSight>& f) {
    f.Field("maxDistance", &LaserSight::maxDistance);
    f.Field("maxDotDistance", &LaserSight::maxDotDistance);
    f.Field("raycastLayerMask", &LaserSight::raycastLayerMask);
    f.Field("heatspotPFX", &LaserSight::heatspotPFX);
}

void LaserSight::Awake() {
    lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    if (lineRenderer) {
        // Update hands over world positions, and writes exactly points 0 and 1.
        lineRenderer->useWorldSpace = true;
        lineRenderer->SetPositionCount(2);
    }
    cachedTransform = transform();
}

// Touches the active flag only when it changes, as Update asks for this on every frame.
void LaserSight::ShowHeatspot(bool show) {
    if (heatspotPFX && heatspotPFX->gameObject()->activeSelf() != show) heatspotPFX->gameObject()->SetActive(show);
}

void LaserSight::Update() {
    engine::LineRenderer* line = lineRenderer.get();
    engine::Transform* t = cachedTransform.get();
    if (!line || !t) return;
    // Out of play (the menus behind a paused or ended run) the sight is off rather than frozen where it was.
    const bool inGame = GameManager::IsCurrentGameState(GameState::InGame);
    if (line->enabled() != inGame) line->SetEnabled(inGame);
    if (!inGame) {
        ShowHeatspot(false);
        return;
    }

    const engine::Vector3 start = t->position(), forward = t->forward();
    line->SetPosition(0, start);
    engine::RaycastHit hit;
    hitSomething = engine::Physics::Raycast(start, forward, hit, maxDotDistance, raycastLayerMask);
    engine::Vector3 end = start + forward * maxDistance;
    if (hitSomething) {
        // After a miss these two keep the values of an earlier hit, so hitSomething must be
        // checked before they are read.
        hitPoint = hit.point;
        hitDistance = hit.distance;
        if (heatspotPFX) heatspotPFX->SetPosition(hit.point);
        ShowHeatspot(true);
        // With the defaults of 10 and 30, a wall at 6 ends the line there; a wall at 20 gets the
        // heat spot while the line stops at 10.
        if (hit.distance <= maxDistance) end = hit.point;
    } else {
        ShowHeatspot(false);
    }
    line->SetPosition(1, end);
}

}  // namespace game
