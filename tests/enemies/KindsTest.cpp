/*
 * Puts runners, shielders and stalkers into a live roster and checks what sets each kind apart:
 * blasts, shields and leaps. The fixture pins health to round figures, so a loss reads directly as
 * a share. Make lists a zombie in the roster by hand, after which Frames and Seconds step it,
 * while direct calls such as TakeDamage act at once, between frames. Because of that, several
 * tests check a result without running a frame, and others need a frame before the state they look
 * at exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "enemies/Enemy_Runner.h"
#include "enemies/Enemy_Shielder.h"
#include "enemies/Enemy_Stalker.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "run/MainCamera.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class KindsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Equal bounds leave a multiplier taken between them no room but 1, so the amounts the
        // tests expect stay exact.
        roster->minZoneMultilpier = roster->maxZoneMultilpier = 1;
        ProgressionManager::CurrentStandardEnemyHealth = 100;
        ProgressionManager::CurrentSpeedEnemyHealth = 50;
        ProgressionManager::CurrentShielderEnemyHealth = 80;
        ProgressionManager::CurrentShielderEnemyShieldHealth = 100;
        ProgressionManager::CurrentStalkerEnemyHealth = 100;
        player->godMode = true;
        PlayerAt(0);
        Frames(1);
    }

    // A zombie of the template, placed, initialised and listed as a spawner does.
    template <class E = Enemy>
    E* Make(const std::string& name, const engine::Vector3& at) {
        // A template that cannot be instantiated, or one without the component E, gives null;
        // tests that go on to use the result assert on it first.
        engine::GameObject* go = engine::Instantiate(T(name), roster->transform());
        auto* z = go ? go->GetComponent<E>() : nullptr;
        if (!z) return nullptr;
        // Place and facing come before Init, so the zombie begins its life where it stands,
        // looking down -z towards the player.
        z->transform()->SetPosition(at);
        z->transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
        z->Init(std::nullopt, false, false);
        z->ChangeState(EnemyState::Chasing);
        // This bypasses the roster's own spawning, so the zombie has to be listed here; an
        // unlisted one would get no step from the roster.
        roster->activeEnemies.push_back(z);
        return z;
    }
    // A share of the starting health: 30 lost of 100 gives 0.3.
    static double Lost(const Enemy* z) { return 1 - z->health / z->startingHealth; }

    // A trigger tagged Player with a body at the point: what the player's hitbox is.
    engine::GameObject* Hitbox(const engine::Vector3& at) {
        engine::GameObject* h = scene().CreateGameObject("Hitbox");
        h->tag = "Player";
        h->transform()->SetPosition(at);
        auto* c = h->AddComponent<engine::SphereCollider>();
        c->isTrigger = true;
        c->radius = 0.5f;
        // Kinematic, so physics does not carry the hitbox away from the point it was put at.
        h->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return h;
    }
};

TEST_F(KindsTest, TheRunnersBlastFallsOffWithDistanceAndSparesElites) {
    auto* runner = Make<Enemy_Runner>("Zombie_Speed", {0, 0, 50});
    ASSERT_NE(runner, nullptr);
    ASSERT_FLOAT_EQ(runner->explosionRadius, 3);
    struct Case {
        const char* what;
        float distance;
        bool eliteBoss;
        double lost;
    };
    // The inner distances fit a straight fall from everything at half the radius, 1.5, to 40 % at
    // the rim, 3. The point 2.25 is midway, hence 0.7. The elite stands where a plain zombie loses
    // everything and loses 0.3.
    const Case cases[] = {
        {"at 1: all of it", 1, false, 1.0}, {"at 2.25: 70 %", 2.25f, false, 0.7}, {"at 3: 40 %", 3, false, 0.4},
        {"at 3.1: nothing", 3.1f, false, 0.0}, {"an elite at 1: 30 %", 1, true, 0.3},
    };
    std::vector<Enemy*> zombies;
    for (const Case& c : cases) {
        Enemy* z = Make("Zombie_Standard", {0, 0, 50 + c.distance});
        z->isEliteBoss = c.eliteBoss;
        zombies.push_back(z);
    }
    runner->health = 1e9;   // it stands its own blast here
    runner->ExplodeZombie();
    for (size_t i = 0; i < zombies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(Lost(zombies[i]), cases[i].lost, 1e-6);
    }
    // No frame has run since the blast, so the zombie that lost everything went into dying within
    // the call itself.
    EXPECT_TRUE(zombies[0]->IsDying());
}

TEST_F(KindsTest, ARunnerExplodesOncePerDeathAndGoesBackToItsPool) {
    auto* shot = Make<Enemy_Runner>("Zombie_Speed", {0, 0, 40});
    Enemy* near = Make("Zombie_Standard", {0, 0, 42.5f});
    // The first argument is a share of health, so 2 is twice what the runner has. The blast comes
    // from 10 units away, and the neighbour's loss must therefore come from the runner's own
    // explosion.
    shot->TakeExplosiveDamage(2, {0, 0, 30});   // killed from afar
    EXPECT_EQ(shot->BlastsSetOff(), 1);
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_GT(Lost(near), 0.3);

    // Reaching the player: the contact blast kills it, and its death does not blast a second time.
    auto* runner = Make<Enemy_Runner>("Zombie_Speed", {0, 0, 20});
    Enemy* other = Make("Zombie_Standard", {0, 0, 22.25f});
    Frames(1);
    // The hitbox appears on the runner after it has been stepped once, and the frames that follow
    // give the contact time to be noticed.
    Hitbox({0, 0.5f, 20});
    Frames(3);
    EXPECT_TRUE(runner->IsDying());
    EXPECT_EQ(runner->BlastsSetOff(), 1);
    // At 2.25 a single blast takes 0.7, and two would take more than the zombie has. Health falls
    // by 0.4 for each unit of distance here, so the tolerance of 0.03 allows for a drift of 0.075.
    EXPECT_NEAR(Lost(other), 0.7, 0.03) << "one blast's worth (both have walked a little)";
}

TEST_F(KindsTest, TheShieldSoaksHitsUntilItBreaksAndTheSurplusIsLost) {
    auto* shielder = Make<Enemy_Shielder>("Zombie_Shielder", {0, 0, 30});
    ASSERT_NE(shielder, nullptr);
    ASSERT_DOUBLE_EQ(shielder->ShieldHealth(), 100);
    const double body = shielder->health;
    // The shield's 100 less 30 a hit. The fourth hit finds 10 left, and that is the one that
    // breaks it.
    const double after[] = {70, 40, 10};
    for (double left : after) {
        shielder->TakeDamage(1, 30, 30, 0, 1, false);
        EXPECT_DOUBLE_EQ(shielder->ShieldHealth(), left);
        EXPECT_FALSE(shielder->ShieldBroken());
    }
    shielder->TakeDamage(1, 30, 30, 0, 1, false);
    EXPECT_TRUE(shielder->ShieldBroken());
    EXPECT_FALSE(shielder->ShieldActive());
    EXPECT_DOUBLE_EQ(shielder->health, body) << "the fourth hit's 20 beyond the shield are lost";
    shielder->TakeDamage(1, 30, 30, 0, 1, false);
    EXPECT_DOUBLE_EQ(shielder->health, body - 30) << "a broken shield lets hits through";
}

TEST_F(KindsTest, TheRosterStepsAShielderItsOwnWayLoweringTheShieldNearThePlayer) {
    auto* shielder = Make<Enemy_Shielder>("Zombie_Shielder", {0, 0, 30});
    ASSERT_NE(shielder, nullptr);
    Frames(1);
    // The shield has to be up at 30 first, or finding it down later would prove nothing.
    ASSERT_TRUE(shielder->ShieldActive());
    // Between the distance that lowers the shield and the one it strikes from.
    shielder->transform()->SetPosition({0, 0, 2.5f});
    // The zombie keeps a position of its own beside the transform's. Both are written so that they
    // agree when the next step begins.
    shielder->position = {0, 0, 2.5f};
    Frames(1);
    EXPECT_FALSE(shielder->ShieldActive()) << "the shielder's own step ran";
}

TEST_F(KindsTest, ABlastFromBehindKillsAShielderButOneFromThePlayersSideHitsTheShield) {
    auto* front = Make<Enemy_Shielder>("Zombie_Shielder", {0, 0, 30});
    // The blast's origin at 28 lies between the player at 0 and the shielder at 30, on the side it
    // faces, so the shield takes it.
    front->TakeExplosiveDamage(0.5, {0, 0, 28});
    EXPECT_FALSE(front->IsDying());
    EXPECT_LT(front->ShieldHealth(), 100);
    auto* back = Make<Enemy_Shielder>("Zombie_Shielder", {1, 0, 30});
    // From 32 the blast comes from behind. A share of 0.1 would leave nine tenths of the health,
    // so the death follows from the direction and not from the amount.
    back->TakeExplosiveDamage(0.1, {1, 0, 32});
    EXPECT_TRUE(back->IsDying());
}

TEST_F(KindsTest, AnIcyShieldersFirstHitBeyondRangeKeepsItsReactionForLater) {
    auto* icy = Make<Enemy_Shielder>("Zombie_Shielder_Icy", {0, 0, 25});
    // The distances 25 and 15 bracket the range without pinning it: the first hit leaves firstHit
    // set, the second uses it up.
    icy->TakeDamage(1, 5, 5, 0, 1, false);
    EXPECT_TRUE(icy->firstHit);
    icy->transform()->SetPosition({0, 0, 15});
    icy->TakeDamage(1, 5, 5, 0, 1, false);
    EXPECT_FALSE(icy->firstHit);
}

TEST_F(KindsTest, AStalkerLeapsBelowEachFifthOfItsHealthButNotWhileInTheAir) {
    auto* stalker = Make<Enemy_Stalker>("Zombie_Stalker", {-2, 0, 15});
    ASSERT_NE(stalker, nullptr);
    // The thresholds below rest on a maximum of 100: the first leap is due under 80, the second
    // under 60.
    ASSERT_DOUBLE_EQ(stalker->MaxHealth(), 100);
    stalker->TakeDamage(1, 21, 21, 0, 1, false);   // 79
    EXPECT_EQ(stalker->state, Enemy_Stalker::State::Jumping);
    // 61 is still above the second threshold, so no further leap is due on landing. The count is
    // still 0 because a leap is counted when it ends, not when it starts.
    stalker->TakeDamage(1, 18, 18, 0, 1, false);   // 61, in the air
    EXPECT_EQ(stalker->timesJumped, 0);
    // The extra tenth of a second carries the clock past the landing frame.
    Seconds(stalker->jumpDuration + 0.1f);
    EXPECT_EQ(stalker->timesJumped, 1);
    EXPECT_EQ(stalker->state, Enemy_Stalker::State::Walking);
    EXPECT_LE(std::abs(stalker->position.x), stalker->attackMaxRangeX + 2);
    stalker->TakeDamage(1, 2, 2, 0, 1, false);     // 59
    EXPECT_EQ(stalker->state, Enemy_Stalker::State::Jumping);
}

TEST_F(KindsTest, AStalkersLeapLandsAcrossTheLaneWithinItsBand) {
    auto* stalker = Make<Enemy_Stalker>("Zombie_Stalker", {-2, 0, 15});
    stalker->jumpMinDistX = 1;
    // The target varies between calls, so many are drawn. From x = -2 with a minimum distance of
    // 1, the nearest landing is at -1; the far limit is 4.
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 target = stalker->JumpTarget();
        ASSERT_GE(target.x, -1 - 1e-5f);
        ASSERT_LE(target.x, 4 + 1e-5f);
    }
}

TEST_F(KindsTest, AStalkerChargesWhenThePlayerComesCloseAndItsLungeEndsEvenBehindTheCamera) {
    engine::GameObject* cam = scene().CreateGameObject("MainCamera");
    // The camera stands behind the player, so a stalker starting at 9 has 15 units to cover before
    // it is level with it.
    cam->transform()->SetPosition({0, 3, -6});
    MainCamera::instance = cam->AddComponent<MainCamera>();
    auto* stalker = Make<Enemy_Stalker>("Zombie_Stalker", {0, 0, 9});
    Frames(1);
    EXPECT_EQ(stalker->state, Enemy_Stalker::State::Charging) << "within 10 without a leap";
    // Straight down the lane's middle: it never leaves the band, so only passing the camera ends it.
    Seconds(stalker->attackChargeTime + 4);
    EXPECT_TRUE(stalker->IsDying());
    EXPECT_FALSE(stalker->gameObject()->activeSelf());
    // The instance is static and would outlive this test's scene. The checks above are EXPECTs,
    // which carry on after a failure, so the reset is reached either way.
    MainCamera::instance = nullptr;
}

}  // namespace
