#include <cstring>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "enemies/Enemy.h"
#include "engine/BoxCollider.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "meta/ConsumablesManager.h"
#include "meta/ProgressionManager.h"
#include "run/ExplosiveProp.h"
#include "run/GameManager.h"
#include "run/Projectile.h"
#include "run/Projectile_Rocket.h"

using namespace engine;
using namespace game;
using testing_support::Target;

namespace {

constexpr float kStep = 0.02f;

class ProjectileTest : public testing_support::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        design->criticalHitFrequency = 1000000;   // no critical hits unless a test asks
    }
    Projectile* Fire(const char* templatePath, float speed, float range, float maxRange, double damage, int pierce = 0,
                     Vector3 from = {0, 0.9f, 0}) {
        GameObject* go = Instantiate(Template::Load(templatePath));
        auto* p = go->GetComponent<Projectile>();
        p->speed = speed;
        go->transform()->SetPosition(from);
        go->transform()->SetForward({0, 0, 1});
        p->InitProjectile(1, range, maxRange, damage, 0, 1, pierce, false);
        return p;
    }
    // Steps until the projectile reports it was finished; returns the number of steps that returned true.
    static int Fly(Projectile* p, int most = 1000) {
        int steps = 0;
        while (steps < most && p->UpdateProjectile(kStep)) ++steps;
        return steps;
    }
};

TEST_F(ProjectileTest, PhasesFollowRangeSpeedAndTheirEdges) {
    struct Case {
        const char* what;
        float speed, range, maxRange;
        int fullSteps;   // steps in the full-damage phase
        int liveSteps;   // steps that report alive
    };
    const Case cases[] = {
        {"no fall-off", 70, 35, 35, 25, 26},
        {"a second of each", 20, 20, 40, 50, 100},
        {"effective range past the maximum still ends", 20, 20, 10, 50, 51},
        {"unarmed, as the pools pre-fill", 70, 0, 0, 1, 2},
        {"a bullet that cannot move ends like an unarmed one", 0, 30, 40, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Projectile* p = Fire("Projectiles/Bullet_Standard", c.speed, c.range, c.maxRange, 10);
        int full = 0;
        while (p->isEffective && p->UpdateProjectile(kStep)) ++full;
        // Phase times are counted down in single precision: a boundary may fall one step later.
        EXPECT_GE(full, c.fullSteps);
        EXPECT_LE(full, c.fullSteps + 1);
        const int live = full + Fly(p);
        EXPECT_GE(live, c.liveSteps);
        EXPECT_LE(live, c.liveSteps + 2);
        EXPECT_FALSE(p->UpdateProjectile(kStep));   // finished: recycled at the next step
        p->ResetProjectile();
        EXPECT_FLOAT_EQ(p->projectileTimer, -1);
    }
}

TEST_F(ProjectileTest, TheFireTrailFollowsFieryBulletsInFlightAndAtTheNextFlight) {
    GameManager::currentGameState = GameState::InGame;
    Projectile* p = Fire("Projectiles/Bullet_Standard", 20, 20, 40, 10);
    ASSERT_TRUE(p->fieryPFXPrefab);
    p->UpdateProjectile(kStep);
    EXPECT_FALSE(p->fieryPFXPrefab->activeSelf());
    consumables->isFireBullets = true;
    p->UpdateProjectile(kStep);
    EXPECT_TRUE(p->fieryPFXPrefab->activeSelf());
    consumables->isFireBullets = false;
    p->UpdateProjectile(kStep);
    EXPECT_FALSE(p->fieryPFXPrefab->activeSelf());
    // Switched on behind its back between flights, the trail is set again at the next flight's first step.
    p->fieryPFXPrefab->SetActive(true);
    p->InitProjectile(2, 20, 40, 10, 0, 1, 0, false);
    p->UpdateProjectile(kStep);
    EXPECT_FALSE(p->fieryPFXPrefab->activeSelf());
}

TEST_F(ProjectileTest, FallOffCutsDamageAndShrinksTheArt) {
    Projectile* p = Fire("Projectiles/Bullet_Standard", 20, 20, 40, 100);
    for (int i = 0; i < 50; ++i) p->UpdateProjectile(kStep);
    EXPECT_DOUBLE_EQ(p->actualDamage, 100);   // the full phase and its last step
    for (int i = 0; i < 25; ++i) p->UpdateProjectile(kStep);
    // Half the fall-off left: 100 x 0.5 x Lerp(0.05, 0.8, 0.5).
    EXPECT_NEAR(p->actualDamage, 21.25, 2.5);
    EXPECT_NEAR(p->artParent->localScale().x, 0.55f, 0.05f);
    for (int i = 0; i < 24; ++i) p->UpdateProjectile(kStep);
    EXPECT_LT(p->actualDamage, 1);
}

TEST_F(ProjectileTest, RecycledBulletsStartEveryFlightAtTheirArtsOwnSize) {
    // One bullet, flight after flight, recycled at different points of its flight; between two of them the
    // art is resized from outside, which the next flight starts from.
    Projectile* p = Fire("Projectiles/Bullet_Standard", 20, 20, 40, 100);
    Transform* art = p->artParent.get();
    ASSERT_NE(art, nullptr);
    struct Case {
        const char* what;
        int steps;            // of the flight before recycling; the fall-off starts after 50
        Vector3 resizedTo;    // set on the art before the flight; zero: left as it is
        Vector3 afterwards;   // the art's scale once recycled
    };
    const Case cases[] = {
        {"spent", 1000, {}, {1, 1, 1}},
        {"recycled halfway through the fall-off", 75, {}, {1, 1, 1}},
        {"recycled in the full phase", 10, {}, {1, 1, 1}},
        {"resized, recycled in the full phase", 10, {2, 2, 2}, {2, 2, 2}},
        {"the next flight shrinks from that size and comes back to it", 75, {}, {2, 2, 2}},
        {"resized back, spent", 1000, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.resizedTo != Vector3::zero) art->SetLocalScale(c.resizedTo);
        const Vector3 start = art->localScale();
        p->InitProjectile(1, 20, 40, 100, 0, 1, 0, false);
        for (int i = 0; i < c.steps; ++i)
            if (!p->UpdateProjectile(kStep)) break;
        if (c.steps > 50) {
            EXPECT_LT(art->localScale().x, start.x);   // the fall-off shrank it
        }
        p->ResetProjectile();
        EXPECT_EQ(art->localScale(), c.afterwards);
    }
}

TEST_F(ProjectileTest, AFlightStartsFromTheBulletsWorldPoseAtTheRootOrUnderAParent) {
    GameObject* holder = scene().CreateGameObject("Holder");
    holder->transform()->SetPosition({2, 1, -3});
    holder->transform()->SetEulerAngles({0, 40, 0});
    holder->transform()->SetLocalScale({2, 2, 2});
    for (Transform* parent : {static_cast<Transform*>(nullptr), holder->transform()}) {
        SCOPED_TRACE(parent ? "under a parent" : "at the root");
        Projectile* p = Fire("Projectiles/Bullet_Standard", 20, 20, 40, 10);
        Transform* t = p->transform();
        t->SetParent(parent, false);
        // The world values were read before the last moves: the flight starts from the new ones.
        (void)t->position();
        t->SetLocalPosition({0.5f, 0.25f, 4});
        t->SetLocalRotation(Quaternion::Euler({5, -30, 10}));
        p->InitProjectile(1, 20, 40, 10, 0, 1, 0, false);
        const Vector3 at = t->position(), ahead = t->forward();
        EXPECT_EQ(std::memcmp(&p->position, &at, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&p->previousPosition, &at, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&p->forward, &ahead, sizeof(Vector3)), 0);
        p->UpdateProjectile(kStep);
        EXPECT_LT(Vector3::Distance(p->position, at + ahead * (20 * kStep)), 1e-5f);
    }
}

TEST_F(ProjectileTest, HitsArriveWithTheFloorAndTheFieryBonusPerTarget) {
    struct Case {
        const char* what;
        double armed;
        bool fiery;
        double arrives;
        bool stops;
    };
    const Case cases[] = {
        {"full damage", 8, false, 8, false},
        {"fiery bullets", 8, true, 10, false},
        {"a weak bullet is floored to 1", 0.5, false, 1, false},
        {"a spent bullet deals nothing and stops", 0.2, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        consumables->isFireBullets = c.fiery;
        Target* first = MakeTarget(3);
        Target* second = MakeTarget(6);
        Physics::SyncTransforms();
        Projectile* p = Fire("Projectiles/Bullet_Standard", 70, 35, 35, c.armed, 3);
        Fly(p, 10);
        EXPECT_DOUBLE_EQ(first->startingHealth - first->health, c.arrives);
        // Past the first target the bonus is not applied again on top of the first one's.
        EXPECT_DOUBLE_EQ(second->startingHealth - second->health, c.stops ? 0 : c.arrives);
        EXPECT_EQ(first->isBurning, c.fiery);
        first->gameObject()->SetActive(false);
        second->gameObject()->SetActive(false);
    }
}

TEST_F(ProjectileTest, PenetrationPassesThroughOneTargetPerStepUpToItsCount) {
    std::vector<Target*> line;
    for (int i = 0; i < 4; ++i) line.push_back(MakeTarget(3.0f + i * 2.0f));
    Physics::SyncTransforms();
    Projectile* p = Fire("Projectiles/Bullet_Standard", 70, 35, 35, 10, 3);
    Fly(p, 20);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(line[static_cast<size_t>(i)]->health, i < 3 ? 90 : 100);
    }

    // Penetration 0 and 1 both stop at the first target.
    for (int pierce : {0, 1}) {
        SCOPED_TRACE(pierce);
        Target* a = MakeTarget(20, 100, 5);
        Target* b = MakeTarget(22, 100, 5);
        Physics::SyncTransforms();
        Fly(Fire("Projectiles/Bullet_Standard", 70, 35, 35, 10, pierce, {5, 0.9f, 15}), 20);
        EXPECT_DOUBLE_EQ(a->health, 90);
        EXPECT_DOUBLE_EQ(b->health, 100);
        a->gameObject()->SetActive(false);
        b->gameObject()->SetActive(false);
    }
}

TEST_F(ProjectileTest, OnlyLayerFifteenIsHitAndUntaggedCollidersUseUpPenetration) {
    Target* hidden = MakeTarget(3);
    hidden->GetComponentInChildren<Collider>()->gameObject()->layer = 0;
    GameObject* wall = scene().CreateGameObject("Wall");
    wall->layer = 15;   // on the layer, not tagged
    wall->transform()->SetLocalPosition({0, 0.9f, 6});
    wall->AddComponent<BoxCollider>();
    Target* behind = MakeTarget(9);
    Physics::SyncTransforms();
    Projectile* p = Fire("Projectiles/Bullet_Standard", 70, 35, 35, 10, 1);
    Fly(p, 20);
    EXPECT_DOUBLE_EQ(hidden->health, 100);
    EXPECT_DOUBLE_EQ(behind->health, 100);
    EXPECT_TRUE(p->projectileDead);
}

TEST_F(ProjectileTest, ARocketBlowsUpOnACrateAndHurtsTheZombiesAroundByDistance) {
    ProgressionManager::CurrentStandardEnemyHealth = 100;
    roster->CurrentStandardEnemyHealth = 100;   // a zombie takes the roster's current health of its type
    auto zombieAt = [&](float x, float z) {
        GameObject* go = scene().CreateGameObject("Zombie");
        go->transform()->SetLocalPosition({x, 0, z});
        auto* e = go->AddComponent<Enemy>();
        e->position = {x, 0, z};
        e->Init(std::nullopt, false, false);
        roster->activeEnemies.emplace_back(e);
        return e;
    };
    Enemy* close = zombieAt(1, 10);
    Enemy* edge = zombieAt(0, 15);
    Enemy* far = zombieAt(0, 18);

    GameObject* crateObject = scene().CreateGameObject("Barrel");
    crateObject->transform()->SetLocalPosition({0, 0.9f, 10});
    auto* crate = crateObject->AddComponent<ExplosiveProp>();
    crate->currentHealth = 50;
    crate->explosionRadius = 0;   // its own blast reaches no one here: this is the rocket's
    GameObject* crateBody = scene().CreateGameObject("Collider", crateObject->transform());
    crateBody->layer = 15;
    crateBody->tag = "ExplosiveCrate";
    crateBody->AddComponent<BoxCollider>();
    // An untagged collider on the way: the rocket flies on through it.
    GameObject* post = scene().CreateGameObject("Post");
    post->layer = 15;
    post->transform()->SetLocalPosition({0, 0.9f, 5});
    post->AddComponent<BoxCollider>();
    Physics::SyncTransforms();

    Projectile* rocket = Fire("Projectiles/Rocket", 35, 40, 40, 1000, 1);
    ASSERT_TRUE(dynamic_cast<Projectile_Rocket*>(rocket));
    Fly(rocket, 40);
    EXPECT_TRUE(crate->propDestroyed);
    EXPECT_EQ(AudioCues::PlayCount("SFX_Grenade_Explo"), 2);   // the rocket's and the barrel's
    EXPECT_FLOAT_EQ(camera->shakeTrauma, 1);
    // The blast is centred where the rocket was when its ray found the crate.
    const Vector3 at = static_cast<Projectile_Rocket*>(rocket)->explodePosition;
    EXPECT_GT(at.z, 9.4f);
    auto left = [&](Enemy* e) {
        const float d = Vector3::Distance(e->position, at);
        const float fraction = d > 5 ? 0.0f : Mathf::Lerp(1, 0.4f, Mathf::Clamp01((d - 1.5f) / 3.5f));
        return e->startingHealth * (1 - fraction);
    };
    EXPECT_NEAR(close->health, left(close), 1e-3);
    EXPECT_NEAR(edge->health, left(edge), 1e-3);
    EXPECT_LT(edge->health, edge->startingHealth);
    EXPECT_DOUBLE_EQ(far->health, far->startingHealth);
}

}  // namespace
