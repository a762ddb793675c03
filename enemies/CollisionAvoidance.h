#pragma once
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// A stand-alone steering behaviour: it walks forward, turns away from what its rays hit (harder the nearer the
// hit), and otherwise turns towards its target.
class CollisionAvoidance : public engine::Component {
public:
    float minRotationPS = 10;
    float maxRotationPS = 20;
    float minRotSpeed = 1;
    float maxRotSpeed = 4;
    float minDistanceToTarget = 3;
    float rotationSpeed = 1;
    float speedMultiplier = 5;
    float raycastDistance = 10;
    engine::Ref<engine::Transform> targetTransform;
    std::vector<Enemy::RaycastInfo> allRaycasts;

    virtual void ChasePlayer(float deltaTime);
    virtual void ChasePlayerRotation(float deltaTime);
    // Turns away from the nearest hit; false when no ray hits.
    bool TestRays(float deltaTime);
    const engine::Vector3& Position() const { return cachedPosition; }
    const engine::Quaternion& Rotation() const { return cachedRotation; }

    std::string TypeName() const override { return "CollisionAvoidance"; }
    static void Describe(engine::Fields<CollisionAvoidance>& f);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transform* cachedTransform = nullptr;
    engine::Vector3 cachedPosition;
    engine::Quaternion cachedRotation = engine::Quaternion::identity;
};

}  // namespace game
