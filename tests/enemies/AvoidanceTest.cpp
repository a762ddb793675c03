/*
 * Checks how chasing enemies share one limited buffer of obstacle rays, and along with it two
 * small helpers, the steering prototype and the marker's scale curve. The fixture turns threading
 * on and sizes the buffer for two enemies; Chaser then brings in zombies with a chosen number of
 * rays, and stepping frames lets the avoidance manager take them up and cast. The threading
 * switch, the manager's instance and the ray limit are static, so TearDown puts them back for the
 * tests that follow.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/CollisionAvoidance.h"
#include "enemies/EnemyAvoidanceManager.h"
#include "enemies/EnemyIndicator.h"
#include "engine/BoxCollider.h"
#include "engine/Rigidbody.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class AvoidanceTest : public EnemyTest {
protected:
    EnemyAvoidanceManager* avoidance = nullptr;
    // Read when the fixture is constructed, before SetUp changes the switch, so TearDown can
    // restore the value it had.
    bool threading = Enemy::useThreading;
    void SetUp() override {
        EnemyTest::SetUp();
        Enemy::useThreading = true;
        // The limit is set before the manager is added, and the buffer is later found to hold 12
        // commands: two enemies at six rays each.
        EnemyAvoidanceManager::SetMaxOnScreenEnemies(2);   // 12 rays
        avoidance = Add<EnemyAvoidanceManager>("EnemyAvoidanceManager");
        Frames(1);
    }
    void TearDown() override {
        Enemy::useThreading = threading;
        EnemyAvoidanceManager::instance = nullptr;
        EnemyAvoidanceManager::maxRaycasts = 0;
        EnemyTest::TearDown();
    }
    // The ray list is replaced before the state changes, so the wanted number is in place when the
    // zombie registers.
    Enemy* Chaser(float x, int rays) {
        Enemy* z = Spawn(EnemyType::Standard, {x, 0, 40});
        z->allRaycasts.assign(static_cast<size_t>(rays), Enemy::RaycastInfo{});
        for (auto& r : z->allRaycasts) r.raycastDistance = 6, r.raycastMask = engine::Physics::AllLayers;
        // Registered when it starts chasing.
        z->ChangeState(EnemyState::Idle);
        z->ChangeState(EnemyState::Chasing);
        return z;
    }
    // The box is 1 deep and 20 wide: at z 37 its near face lies at 37.5, which is 2.5 from a
    // zombie spawned at 40 and well within the 6 its rays reach.
    void Wall(float z) {
        engine::GameObject* w = scene().CreateGameObject("Wall");
        w->transform()->SetPosition({0, 0, z});
        w->AddComponent<engine::BoxCollider>()->size = {20, 4, 1};
    }
};

TEST_F(AvoidanceTest, SwitchedOffAsTheGameSetsItNoBatchIsEverScheduled) {
    Enemy::useThreading = false;
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 40});
    z->ChangeState(EnemyState::Idle);
    z->ChangeState(EnemyState::Chasing);
    Frames(30);
    EXPECT_TRUE(avoidance->enemiesToUpdate.empty());
    EXPECT_EQ(avoidance->BatchesScheduled(), 0);
}

// The zombies want 6 + 8 = 14 rays and the buffer holds 12. The first fills slots 0 to 5 and the
// second slots 6 to 11, so its rays 6 and 7 would need slots 12 and 13. commandCapacity reports
// the 14 wanted, not the 12 cast.
TEST_F(AvoidanceTest, ChasersAreCastForInOneBatchAndHitsBeyondTheBufferAreNotCast) {
    ASSERT_EQ(avoidance->commands.size(), 12u);
    Enemy* a = Chaser(-1, 6);
    Enemy* b = Chaser(1, 8);   // two of its rays fall past the buffer
    Wall(37);
    Frames(2);
    ASSERT_EQ(avoidance->enemiesToUpdate.size(), 2u);
    EXPECT_EQ(avoidance->commandCapacity, 14);
    EXPECT_GT(avoidance->BatchesScheduled(), 0);
    int hitsOfB = 0;
    for (const auto& h : b->currentCollisionHits) hitsOfB += h.rayIndex >= 6;
    EXPECT_EQ(hitsOfB, 0) << "rays 6 and 7 of the second zombie were not cast";
    EXPECT_FALSE(a->currentCollisionHits.empty()) << "the wall ahead is seen";
    EXPECT_FALSE(b->currentCollisionHits.empty());
}

// The capacity of 3 shows that the second AddEnemy did not count the rays again, which would give
// 6. Dying has to give the rays back too, hence the 0 at the end.
TEST_F(AvoidanceTest, AZombieRemovedAndAddedInOneFrameEndsUpRegisteredOnce) {
    Enemy* z = Chaser(0, 3);
    Frames(1);
    ASSERT_EQ(avoidance->enemiesToUpdate.size(), 1u);
    EnemyAvoidanceManager::RemoveEnemy(z);
    EnemyAvoidanceManager::AddEnemy(z);
    EnemyAvoidanceManager::AddEnemy(z);
    Frames(1);
    EXPECT_EQ(avoidance->enemiesToUpdate.size(), 1u);
    EXPECT_EQ(avoidance->commandCapacity, 3);
    z->ChangeState(EnemyState::Dying);
    Frames(1);
    EXPECT_TRUE(avoidance->enemiesToUpdate.empty());
    EXPECT_EQ(avoidance->commandCapacity, 0);
}

TEST_F(AvoidanceTest, TheSteeringPrototypeTurnsAwayFromAWallAhead) {
    engine::GameObject* go = scene().CreateGameObject("Walker");
    go->transform()->SetPosition({0.5f, 0, 0});
    auto* walker = go->AddComponent<CollisionAvoidance>();
    Wall(6);
    Frames(1);
    ASSERT_EQ(walker->allRaycasts.size(), 4u);
    // Read after the frame has run, so only a turn made by the TestRays call below counts.
    const float before = walker->Rotation().eulerAngles().y;
    EXPECT_TRUE(walker->TestRays(0.1f));
    EXPECT_NE(walker->Rotation().eulerAngles().y, before);
}

// The scale holds at 1.15 up to distance 6 and at 0.25 from 11 on. Halfway, at 8.5, it is the
// mean: (1.15 + 0.25) / 2 = 0.7.
TEST_F(AvoidanceTest, TheMarkerIsLargestNearThePlayerAndSmallestFarAway) {
    engine::GameObject* go = scene().CreateGameObject("Marker");
    auto* marker = go->AddComponent<EnemyIndicator>();
    EXPECT_FLOAT_EQ(marker->ScaleAt(3), 1.15f);
    EXPECT_FLOAT_EQ(marker->ScaleAt(6), 1.15f);
    EXPECT_FLOAT_EQ(marker->ScaleAt(8.5f), 0.7f);
    EXPECT_FLOAT_EQ(marker->ScaleAt(11), 0.25f);
    EXPECT_FLOAT_EQ(marker->ScaleAt(40), 0.25f);
}

}  // namespace
