/*
 * Throws real grenade templates and damages a barrel in a small scene, then reads the results off
 * zombies, a boss, the player, the camera and the sound and haptics records. Zombies are put in
 * the roster by hand at chosen distances, so reach and falloff show as who dies, freezes or loses
 * health. Time moves by whole frames of 1/60 s. Several values are static (time scale, the player
 * instance, the in-flight grenades), so the fixture sets them before a test, and a test that sets
 * the boss instance clears it again.
 */
#include <optional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "engine/BoxCollider.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "meta/ProgressionManager.h"
#include "run/ExplosiveProp.h"
#include "run/Grenade.h"
#include "run/Player.h"

using namespace engine;
using namespace game;

namespace {

using Zombie = testing_support::RosterZombie;

// A boss with 600 health whose state, 0, differs from its death state, 4, and which never reports
// itself dead, so it stays a valid target for both grenades in a test.
class TestBoss : public Boss {
public:
    double MaxHealth() const override { return 600; }
    int CurrentState() const override { return 0; }
    int DeathState() const override { return 4; }
    bool IsDead() const override { return false; }
};

class ExplosivesTest : public testing_support::CombatTest {
protected:
    Player* player = nullptr;

    // The base set-up comes first because the player is created in its scene. The in-flight state
    // is static and is reset here as well as in TearDown, so a grenade left over elsewhere cannot
    // keep this test's player protected.
    void SetUp() override {
        CombatTest::SetUp();
        player = scene().CreateGameObject("Player")->AddComponent<Player>();
        Player::instance = player;
        ProgressionManager::CurrentStandardEnemyHealth = 40;
        Grenade::ResetInFlight();
    }
    void TearDown() override {
        // Tests leave the time scale at 0 or 1 depending on their last case, and it is static, so
        // it goes back to 1 for whatever runs next.
        Time::timeScale = 1;
        Grenade::ResetInFlight();
        CombatTest::TearDown();
    }

    // Places a zombie at (x, 0, z) and enters it in the roster. The zombie has a position field
    // apart from its transform, so the field is filled by hand before Init.
    Zombie* MakeZombie(float z, float x = 0) {
        GameObject* go = scene().CreateGameObject("Zombie");
        go->transform()->SetPosition({x, 0, z});
        auto* zombie = go->AddComponent<Zombie>();
        zombie->position = go->transform()->position();
        zombie->Init(std::nullopt, false, false);
        roster->activeEnemies.emplace_back(zombie);
        return zombie;
    }
    // Throws from x = 0.5, slightly off the lane's middle, so a test can tell that the grenade
    // keeps its sideways position while z grows.
    Grenade* Throw(bool freeze, float z) {
        GameObject* go = Instantiate(Template::Load(freeze ? "Grenades/FreezeGrenade" : "Grenades/Grenade"));
        auto* g = go->GetComponent<Grenade>();
        g->ThrowGrenade({0.5f, 0, z});
        return g;
    }
    // Frames of 1/60 s of real time, whatever the time scale.
    void RealSeconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(ExplosivesTest, AGrenadeLandsOnTimeInRealTimeAndClearsTheLaneUpToItsReach) {
    // The flight must take the same real time at both scales: after 15 frames the grenade is 2.5 m
    // on, whether the game runs at 1 or at 0.2.
    for (float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        // Zombies of the first pass still exist in the scene; taking them off the roster keeps the
        // second pass to its own five.
        roster->activeEnemies.clear();
        Time::timeScale = scale;
        Zombie* behind = MakeZombie(90);
        Zombie* near = MakeZombie(104, -2);
        Zombie* edge = MakeZombie(110);
        Zombie* past = MakeZombie(110.5f);
        Zombie* far = MakeZombie(130);
        // A Ref turns false once the grenade is destroyed, which is how the landing is detected
        // below; a raw pointer would dangle.
        Ref<Grenade> grenade = Throw(false, 100);
        EXPECT_TRUE(player->godMode);
        RealSeconds(0.25f);
        ASSERT_TRUE(grenade);
        EXPECT_NEAR(grenade->transform()->position().z, 102.5f, 0.05f);
        EXPECT_FLOAT_EQ(grenade->transform()->position().x, 0.5f);
        EXPECT_TRUE(player->godMode);
        RealSeconds(0.2f);
        EXPECT_FALSE(edge->IsDying());   // still in the air
        // Four more frames make 31 in all, about 0.517 s, against 27 frames or 0.45 s at the check
        // before. The landing therefore falls between those two times.
        RealSeconds(0.05f + 1 / 60.0f);
        EXPECT_FALSE(grenade);
        for (Zombie* z : {behind, near, edge}) EXPECT_TRUE(z->IsDying());
        for (Zombie* z : {past, far}) {
            EXPECT_FALSE(z->IsDying());
            EXPECT_DOUBLE_EQ(z->health, z->startingHealth);
        }
        EXPECT_FALSE(player->godMode);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_GT(camera->shakeTrauma, 0.95f);   // a full shake, already dying away
        // Cleared so that the second pass measures its own shake and not what is left of this one.
        camera->shakeTrauma = 0;
    }
}

TEST_F(ExplosivesTest, AFreezeGrenadeFreezesFartherAndHurtsNone) {
    Zombie* near = MakeZombie(101);
    // Thrown from 100, the freeze reaches 115 but not 116, while the explosive grenade above
    // stopped between 110 and 110.5.
    Zombie* edge = MakeZombie(115);
    Zombie* past = MakeZombie(116);
    Throw(true, 100);
    RealSeconds(0.55f);
    EXPECT_TRUE(near->isFrozen);
    EXPECT_TRUE(edge->isFrozen);
    EXPECT_FALSE(past->isFrozen);
    for (Zombie* z : {near, edge, past}) {
        EXPECT_FALSE(z->IsDying());
        EXPECT_DOUBLE_EQ(z->health, z->startingHealth);
    }
    EXPECT_FALSE(player->godMode);
}

// A grenade lands even at time scale 0, since it flies in real time. In InGame the landing sets
// the scale to 1 from any slowed value; in Paused and Continue it must leave the 0 alone, or the
// game would start moving behind the screen.
TEST_F(ExplosivesTest, TheLandingGivesBackNormalTimeUnlessTheGameStandsStill) {
    struct Case {
        const char* name;
        GameState state;
        float scaleBefore, scaleAfter;
    };
    const Case cases[] = {
        {"slowed by the throw", GameState::InGame, 0.2f, 1},
        {"eased down by the lifted finger", GameState::InGame, 0.55f, 1},
        {"on the pause screen", GameState::Paused, 0, 0},
        {"during the continue offer's advertisement", GameState::Continue, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::currentGameState = c.state;
        Time::timeScale = c.scaleBefore;
        Throw(false, 0);
        RealSeconds(0.6f);
        EXPECT_EQ(Time::timeScale, c.scaleAfter);
        EXPECT_FALSE(player->godMode);
    }
}

TEST_F(ExplosivesTest, ThePlayerStaysProtectedUntilTheLastGrenadeInTheAirLands) {
    Throw(false, 0);
    // With a flight of about half a second, the first grenade lands near 0.5 s and the second,
    // thrown at 0.3 s, near 0.8 s. The checks at 0.6 s and 0.9 s fall on either side of the second
    // landing.
    RealSeconds(0.3f);
    Ref<Grenade> second = Throw(true, 0);
    RealSeconds(0.3f);   // the first has landed
    EXPECT_TRUE(second);
    EXPECT_TRUE(player->godMode);
    RealSeconds(0.3f);
    EXPECT_FALSE(player->godMode);

    // A grenade removed in the air (the run ended under it) does not leave the player protected.
    Ref<Grenade> lost = Throw(false, 0);
    RealSeconds(0.1f);
    Destroy(lost->gameObject());
    Frames(1);
    EXPECT_FALSE(player->godMode);
    // The count must drop on removal too, not just on landing, because protection lasts while a
    // grenade is counted as in flight.
    EXPECT_EQ(Grenade::InFlight(), 0);
}

TEST_F(ExplosivesTest, TheBossTakesASixthFromAGrenadeAndFreezesFromAFreezeGrenade) {
    GameObject* go = scene().CreateGameObject("Boss");
    // The boss stands 300 m from the throw, far beyond the reach seen on zombies, and is hit all
    // the same, so distance does not decide it here.
    go->transform()->SetPosition({0, 0, 300});
    auto* boss = go->AddComponent<TestBoss>();
    boss->Init(std::nullopt, false, false);
    Boss::instance = boss;
    Boss::CurrentIntroState(Boss::IntroState::Gameplay);   // a boss freezes only once its fight is under way
    Throw(false, 0);
    RealSeconds(0.55f);
    // A sixth of 600 is 100, which leaves 500. The freeze grenade afterwards must leave that
    // number unchanged.
    EXPECT_NEAR(boss->health, 500, 1e-3);
    EXPECT_FALSE(boss->isFrozen);
    Throw(true, 0);
    RealSeconds(0.55f);
    EXPECT_TRUE(boss->isFrozen);
    EXPECT_NEAR(boss->health, 500, 1e-3);
    // The boss belongs to this test's scene, so the static pointer must not outlast it.
    Boss::instance = nullptr;
}

// Builds a barrel at z = 50 whose visible art and hitbox are separate children, so an explosion
// can hide both while the barrel object itself lives on.
class BarrelTest : public ExplosivesTest {
protected:
    ExplosiveProp* barrel = nullptr;
    GameObject* art = nullptr;
    GameObject* hitbox = nullptr;
    // Two distinct material objects, so comparing pointers tells whether the barrel is flashing.
    std::shared_ptr<Material> normal = std::make_shared<Material>(), hit = std::make_shared<Material>();

    void SetUp() override {
        ExplosivesTest::SetUp();
        GameObject* go = scene().CreateGameObject("Barrel");
        go->transform()->SetPosition({0, 0, 50});
        art = scene().CreateGameObject("Art", go->transform());
        auto* r = art->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(normal);
        hitbox = scene().CreateGameObject("Hitbox", go->transform());
        hitbox->tag = "ExplosiveCrate";
        hitbox->layer = 15;
        hitbox->AddComponent<BoxCollider>();
        barrel = go->AddComponent<ExplosiveProp>();
        barrel->artParent = art;
        barrel->propCollider = hitbox;
        barrel->renderer = r;
        barrel->hitMaterial = hit;
        barrel->explosionPFX = Template::Load("PFX/Explosion");
        // Called last, once the art, collider, renderer and materials it works with are assigned.
        barrel->InitProp();
    }
};

TEST_F(BarrelTest, ItFlashesOnHitsAndBlowsUpOnceOnTheHitThatEmptiesIt) {
    EXPECT_DOUBLE_EQ(barrel->currentHealth, 40);
    barrel->TakeDamage(15);
    EXPECT_EQ(barrel->renderer->sharedMaterial(), hit);
    Frames(4);   // past the flash's 0.05 s
    EXPECT_EQ(barrel->renderer->sharedMaterial(), normal);
    // Health goes 40, 25, 10 over the first two hits, so the barrel still stands; the third hit
    // asks for 15 of the remaining 10 and sets it off.
    barrel->TakeDamage(15);
    EXPECT_FALSE(barrel->propDestroyed);
    EXPECT_TRUE(art->activeSelf());
    barrel->TakeDamage(15);
    EXPECT_TRUE(barrel->propDestroyed);
    EXPECT_FALSE(art->activeSelf());
    EXPECT_FALSE(hitbox->activeSelf());
    // Exactly 1 because no frame has run since the explosion to let the shake decay.
    EXPECT_FLOAT_EQ(camera->shakeTrauma, 1.0f);
    // Taken after the explosion, so the two extra hits below would show up as a difference if a
    // destroyed barrel could go off again.
    const int explosions = AudioCues::PlayCount("SFX_Grenade_Explo");
    const int buzzes = static_cast<int>(HapticsDevice::Played().Total());
    for (double more : {15.0, 1000.0}) barrel->TakeDamage(more);
    EXPECT_EQ(AudioCues::PlayCount("SFX_Grenade_Explo"), explosions);
    EXPECT_EQ(static_cast<int>(HapticsDevice::Played().Total()), buzzes);
    EXPECT_EQ(explosions, 1);
    EXPECT_FALSE(barrel->IsDestroyRequested());   // it stays, hidden, until its kit goes
}

// Between 1.5 and 5 the share is 1 - 0.6 * (distance - 1.5) / 3.5. At 3.25 that is 1 - 0.6 * 0.5 =
// 0.7, or 700 of 1000 health.
TEST_F(BarrelTest, TheBlastFallsOffFromTheCriticalDistanceToItsRadius) {
    struct Case {
        float distance;
        double share;   // of the starting health
    };
    // The design's defaults: all of it within 1.5, 40 % at the radius of 5, linear between.
    const Case cases[] = {{1, 1}, {1.5f, 1}, {3.25f, 0.7}, {5, 0.4}, {5.1f, 0}};
    std::vector<Zombie*> zombies;
    for (const Case& c : cases) {
        Zombie* z = MakeZombie(50 + c.distance);
        // Starting and current health are set together, so the loss is measured from a full 1000.
        z->startingHealth = z->health = 1000;
        zombies.push_back(z);
    }
    // Takes the whole 40 health in one hit, so a single blast reaches the zombies.
    barrel->TakeDamage(40);
    for (size_t i = 0; i < zombies.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_NEAR(zombies[i]->startingHealth - zombies[i]->health, 1000 * cases[i].share, 1e-3);
    }
    // The nearest zombie loses its full 1000 and dies; the one at the radius loses 400 and lives
    // on with 600.
    EXPECT_TRUE(zombies[0]->IsDying());
    EXPECT_FALSE(zombies[3]->IsDying());
}

}  // namespace
