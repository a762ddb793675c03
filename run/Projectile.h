#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Player;
class RecycleStack;

// The pooled bullet every firing weapon launches: it flies straight at a fixed speed, finds what it crossed
// in each physics step by a ray back along its path (layer 15 only), hurts the first target or crate it meets,
// and loses damage and size over the last part of its range until it dies. The player owns the pools and
// steps every live projectile; the projectile only reports whether it is still alive. The art's scale is put
// back at ResetProjectile only when the fall-off changed it in that flight.
class Projectile : public engine::Component {
public:
    static inline const std::string EnemyTag = "Enemy";
    static inline const std::string LootTag = "Loot";
    static inline const std::string ExplosiveTag = "ExplosiveCrate";
    static inline const std::string PowerupTag = "Powerup";
    static constexpr int TargetLayer = 15;

    // What every step of a flight reads and writes, together on two cache lines of their own (the player's
    // step asks for them ahead); the rest is read at a hit, at the fall-off or between flights.
    alignas(64) engine::Vector3 position;
    engine::Vector3 forward;
    engine::Vector3 previousPosition;
    float speed = 1;
    float speedMultiplier = 1;
    float projectileTimer = -1;
    float dropOffTime = 0;
    float currentFalloffMult = 1;
    float currentRaycastLength = 0;
    engine::Vector3 currentRaycastDirection;
    bool isEffective = true;
    bool projectileDead = false;

private:
    bool artScaled = false;   // the fall-off changed the art's scale in this flight
    int fieryShown = -1;      // what this flight last set its fire trail to; -1 before its first step

public:
    engine::Ref<engine::Rigidbody> bulletRigidbody;

private:
    engine::Transform* ownTransform = nullptr;   // transform(), kept at InitProjectile: a step reads no object for it
    engine::GameObject* ownObject = nullptr;     // gameObject(), kept with it: the player's step asks for it ahead

public:
    int poolSize = 12;
    engine::Ref<engine::Transform> artParent;
    engine::Ref<engine::GameObject> fieryPFXPrefab;
    double maxDamage = 0;
    double actualDamage = 0;
    double maxCritAdd = 0;
    double actualCritAdd = 0;
    float effectiveTime = 0;
    engine::Vector3 targetFallOffArtScale{0.1f, 0.1f, 0.1f};
    engine::Vector3 startScale = engine::Vector3::one;
    engine::RaycastHit hit;
    int penetration = 0;
    int index = 0;

    void InitProjectile(int shotIndex, float effectiveRange, float maxRange, double damageToDeal, double addCritDamage,
                        float speedMultiplier, int penetration, bool isGolden);
    // False when the projectile had already finished before this step.
    bool UpdateProjectile(float deltaTime);
    void ResetProjectile();

    std::string TypeName() const override { return "Projectile"; }
    static void Describe(engine::Fields<Projectile>& f);

protected:
    void OnDestroy() override;
    virtual void ProjectileImpact(engine::Collider* collider);
    float Velocity() const { return speed * speedMultiplier; }

private:
    friend class Player;
    // Recomputes the phase times from two distances; the weapons arm through InitProjectile instead.
    void CalculateTimers(float effectiveDistance, float maxDistance);
    void SetTimers(float effectiveRange, float maxRange);

    // The pool this instance came from, kept by the player so recycling needs no lookup by name.
    RecycleStack* homePool = nullptr;
    // A handle on its own object, made at its first recycling, for the pool to copy.
    engine::Ref<engine::GameObject> ownHandle;
    // The player that handed it out last: its list of projectiles in flight may still hold it.
    engine::Ref<Player> flyingFor;
};

}  // namespace game
