/*
 * Checks the checkpoint counters, which are static and shared, the choice of one live manager, and
 * the placing of markers along the track. The counters are read and written through functions of
 * the same name, without and with an argument, and hold their values until DeInit clears them. The
 * death marker takes its text from the game manager's score when it is activated, so the score has
 * to be set first.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "RunSceneData.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "run/Checkpoint.h"
#include "run/CheckpointManager.h"
#include "run/GameManager.h"
#include "run/HighscoreMarker.h"

using game::Checkpoint;
using game::CheckpointManager;

namespace {

class CheckpointTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clean();
    }
    void TearDown() override {
        Clean();
        EngineTest::TearDown();
    }
    // DeInit clears the counters and the resets drop the instances. Both are static, so values
    // left by one test would show up in the next.
    void Clean() {
        CheckpointManager::DeInit();
        CheckpointManager::instance.reset();
        game::GameManager::instance.reset();
        engine::Resources::SetRoot({});
        engine::Templates::SetRoot({});
    }
};

TEST_F(CheckpointTest, TheCountersAreSharedAndClearedByDeInit) {
    auto* m = scene().CreateGameObject("Checkpoints")->AddComponent<CheckpointManager>();
    m->Init();
    EXPECT_EQ(m->milestoneInterval, 250);
    CheckpointManager::MetersUntilNextCheckpoint(static_cast<float>(m->milestoneInterval));
    // Each pass reads the shared count and writes it back one higher, so three deaths give 3.
    for (int death = 0; death < 3; ++death)
        CheckpointManager::TimesDiedThisRound(CheckpointManager::TimesDiedThisRound() + 1);
    EXPECT_EQ(CheckpointManager::TimesDiedThisRound(), 3);
    EXPECT_FLOAT_EQ(CheckpointManager::MetersUntilNextCheckpoint(), 250);
    CheckpointManager::DeInit();
    EXPECT_EQ(CheckpointManager::TimesDiedThisRound(), 0);
    EXPECT_FLOAT_EQ(CheckpointManager::MetersUntilNextCheckpoint(), 0);
}

TEST_F(CheckpointTest, TheFirstLiveManagerIsKeptUntilItIsDestroyed) {
    auto* first = scene().CreateGameObject("A")->AddComponent<CheckpointManager>();
    auto* second = scene().CreateGameObject("B")->AddComponent<CheckpointManager>();
    first->Init();
    second->Init();
    EXPECT_EQ(CheckpointManager::instance.get(), first);
    scene().Destroy(first->gameObject());
    Frames(1);
    // The destroyed manager is gone after the frame, and this repeated Init lets the second one
    // take the place it was refused before.
    second->Init();
    EXPECT_EQ(CheckpointManager::instance.get(), second);
}

TEST_F(CheckpointTest, AMarkerMovesAlongTheTrackOnly) {
    auto* marker = scene().CreateGameObject("Checkpoint")->AddComponent<Checkpoint>();
    // None of the three coordinates is zero, so a marker that cleared x or y would be noticed; z
    // goes from 7 to 250.
    marker->transform()->SetPosition({1.5f, 2, 7});
    marker->Init(250);
    engine::Vector3 p = marker->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 250);
}

TEST_F(CheckpointTest, ADeathMarkerShowsTheScoreOfWhenItWasPlaced) {
    auto* gm = scene().CreateGameObject("Game")->AddComponent<game::GameManager>();
    game::GameManager::instance = gm;
    gm->newHighscoreThisRound = true;   // the score alone, without the level's distance
    gm->SetScore(12);

    engine::GameObject* go = scene().CreateGameObject("Marker");
    // The object stays inactive until the label is assigned, because activation is what writes the
    // text. Activated earlier, the marker would have no label to write to.
    go->SetActive(false);
    auto* label = go->AddComponent<engine::TextMesh>();
    auto* marker = go->AddComponent<game::HighscoreMarker>();
    marker->textMesh = label;
    go->SetActive(true);
    EXPECT_EQ(label->text, "12m");

    gm->SetScore(13);   // a placed marker keeps its text
    EXPECT_EQ(label->text, "12m");
}

TEST_F(CheckpointTest, TheShippedManagerLoads) {
    engine::LogCapture log;
    ASSERT_EQ(LoadManagerFromShippedScene(scene(), "CheckpointManager"), 0);
    auto* m = scene().FindObjectOfType<CheckpointManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->milestoneInterval, 0);
}

}  // namespace
