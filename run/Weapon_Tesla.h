#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "foundation/RecycleStack.h"
#include "run/Weapon.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class Enemy;

// The vehicle's tesla gun: holding the finger charges it, and a discharge arcs to the nearest zombie ahead and
// chains on from zombie to zombie while they stand close. It fires from its own frame, not the firing loop.
class Weapon_Tesla final : public Weapon {
public:
    engine::Ref<engine::ParticleSystem> chargePfx;
    float chargePfxFireTime = 3;
    float maxAngle = 30;   // degrees either side of the muzzle's forward for the first target
    float arcDistance = 2;
    // How many zombies a release part-way and a full charge reach; with these the release reaches more.
    int midEnemyArcs = 7;
    int maxEnemyArcs = 5;
    float midChargeTime = 0.5f;
    float maxChargeTime = 1;
    engine::Template debugArc;
    bool isMidChargeEnabled = false;
    // Scratch of the chaining, kept so a discharge allocates nothing once warm. In the order they were reached.
    std::vector<engine::Ref<Enemy>> enemiesToKill;
    std::vector<engine::Ref<Enemy>> enemiesToCheckForArcs;
    float curCharge = 0;
    bool triggerPfx = true;
    engine::Ref<engine::Transform> firstArc;
    engine::Ref<Enemy> firstEnemy;

    // One discharge that reaches at most that many zombies; it costs the cooldown even when nothing is ahead.
    void ShootArc(int enemyArcsCount);

    std::string TypeName() const override { return "Weapon_Tesla"; }
    static void Describe(engine::Fields<Weapon_Tesla>& f);

protected:
    void Awake() override;
    void FireWeapon() override {}
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr float kArcHeight = 2.5f;
    static constexpr float kArcLife = 0.5f;

    Enemy* FindFirstTarget() const;
    void Chain(Enemy* first, int count);
    void ShowArc(Enemy& zombie, bool first);
    void KeepFirstArcAimed();
    void RetireArcs(bool all);

    // Arc segments are pooled: a discharge a second would otherwise build and tear down objects all run long.
    struct LiveArc {
        engine::Ref<engine::GameObject> segment;
        float until = 0;
    };
    RecycleStack arcPool;
    std::vector<LiveArc> liveArcs;
};

}  // namespace game
