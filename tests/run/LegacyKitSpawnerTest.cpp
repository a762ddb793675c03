/*
 * Checks how the kit spawner sorts its kit lists on waking, lays out the starting row, reuses
 * popped kits and steers the weather effects. SetUp gives each test clean preferences and statics,
 * two street templates, a player and a design manager. Tests then call MakeSpawner, which fills
 * the spawner's fields while its object is inactive and wakes it last. The spawner and the weather
 * manager are reached through static pointers, so TearDown clears them before the scene goes.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/PlayerPrefs.h"
#include "foundation/SaveData.h"
#include "run/DesignManager.h"
#include "run/EnvKitSpawner.h"
#include "run/EnvPFXManager.h"
#include "run/GameManager.h"
#include "run/Kit.h"
#include "run/Player.h"

using namespace engine;
using namespace game;
using testing_support::ResetGameStatics;

namespace {

class LegacyKitSpawnerTest : public EngineTest {
protected:
    Template street, crossing;
    Player* player = nullptr;
    DesignManager* design = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(HAVLOK_DATA_DIR);
        Templates::SetRoot(HAVLOK_DATA_DIR);
        // A fixed seed makes the random choices of kits the same on every run.
        Random::InitState(3);
        PlayerPrefs::DeleteAll();
        // The statics are reset before Player::instance is set below, so the reset cannot disturb
        // the new pointer.
        ResetGameStatics();
        street = Template::LoadResource("Kits/Urban_Street");
        crossing = Template::LoadResource("Kits/Urban_Crossing");
        player = scene().CreateGameObject("Player")->AddComponent<Player>();
        Player::instance = player;
        design = scene().CreateGameObject("Design")->AddComponent<DesignManager>();
        design->Init();
    }
    void TearDown() override {
        ResetGameStatics();
        PlayerPrefs::DeleteAll();
        // A spawner registers itself only when no other is registered, so a pointer left here
        // would keep the next test's spawner from becoming the instance.
        EnvKitSpawner::instance = nullptr;
        EnvPFXManager::Instance = nullptr;
        EngineTest::TearDown();
    }

    // Fields are set before the component wakes, as a scene's are.
    EnvKitSpawner* MakeSpawner(const std::vector<EnvKitData>& data = {}) {
        GameObject* go = scene().CreateGameObject("Spawner");
        // Adding a component to an inactive object does not wake it, which leaves time to fill the
        // lists that waking sorts. Activating the object has to stay the last step.
        go->SetActive(false);
        auto* s = go->AddComponent<EnvKitSpawner>();
        s->kitParent = scene().CreateGameObject("Kits")->transform();
        s->allKits = {street, crossing};
        s->allKitData = data;
        s->toGraveyard = {TransitionKit{EnvironmentType::Forest, street}};
        go->SetActive(true);
        return s;
    }
};

TEST_F(LegacyKitSpawnerTest, WakingSortsTheKitsByKindAndAKindGivenTwiceKeepsTheFirst) {
    LogCapture log;
    // Three entries hold two kinds. Bramble comes first with street and again with crossing, so
    // the map ends with two keys and Bramble still holds street alone, with the repeat logged as
    // an error.
    EnvKitSpawner* s = MakeSpawner({EnvKitData{EnvironmentType::Bramble, {street}},
                                    EnvKitData{EnvironmentType::Graveyard, {crossing, street}},
                                    EnvKitData{EnvironmentType::Bramble, {crossing}}});
    EXPECT_EQ(EnvKitSpawner::instance.get(), s);
    ASSERT_EQ(s->kitData.size(), 2u);
    EXPECT_EQ(s->kitData[EnvironmentType::Bramble].size(), 1u);
    EXPECT_EQ(s->kitData[EnvironmentType::Bramble][0], street);
    EXPECT_EQ(s->kitData[EnvironmentType::Graveyard].size(), 2u);
    // Waking moves the lists into the maps and leaves the lists empty, so later lookups go through
    // kitData and transitionToGraveyard.
    EXPECT_TRUE(s->allKitData.empty());
    EXPECT_TRUE(s->toGraveyard.empty());
    EXPECT_EQ(s->transitionToGraveyard.count(EnvironmentType::Forest), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "twice"));

    EnvKitSpawner* second = MakeSpawner();
    EXPECT_NE(EnvKitSpawner::instance.get(), second);   // the first one registered stays
}

TEST_F(LegacyKitSpawnerTest, TheInitialKitsRunEndToEndFromBehindThePlayer) {
    struct Case {
        const char* name;
        int savedKind;
        EnvironmentType kind;
        bool error;
    };
    // The saved number is read as a kind: 2 gives BlueForest without a complaint, while 40 matches
    // no kind, logs an error and falls back to Forest.
    const Case cases[] = {
        {"a saved kind", 2, EnvironmentType::BlueForest, false},
        {"a saved number that is no kind", 40, EnvironmentType::Forest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The spawner of the previous case is still registered, so the pointer is cleared to let
        // this case's spawner take its place. The saved number is written before the spawner
        // exists.
        EnvKitSpawner::instance = nullptr;
        SaveData::SetInt("DifficultyKit", c.savedKind);
        EnvKitSpawner* s = MakeSpawner();
        s->SpawnInitialKits();
        ASSERT_EQ(s->ActiveKits().size(), 5u);
        EXPECT_EQ(s->currentEnvironmentType, c.kind);
        EXPECT_EQ(log.Contains(LogLevel::Error, "is not a kind"), c.error);
        // The row begins 20 behind the player's node, and each later kit starts exactly at the end
        // node of the one before, so the road has no gap under the player.
        EXPECT_FLOAT_EQ(s->ActiveKits()[0]->transform()->localPosition().z, player->GetNodePositon().z - 20);
        for (size_t i = 1; i < 5; ++i) {
            const Kit* before = s->ActiveKits()[i - 1]->GetComponent<Kit>();
            EXPECT_EQ(s->ActiveKits()[i]->transform()->position(), before->endNode->position());
        }
        EXPECT_EQ(s->ActiveKits()[4]->GetComponent<Kit>()->type, c.kind);
        // The current kit is the second of the row, not the one that starts behind the player.
        EXPECT_EQ(s->currentKit.get(), s->ActiveKits()[1]->GetComponent<Kit>());
        EXPECT_TRUE(design->miniBossSpawned);
        EXPECT_TRUE(s->graveyardKitActive);
        s->EORReset();
        EXPECT_TRUE(s->ActiveKits().empty());
        Frames(1);
    }
}

TEST_F(LegacyKitSpawnerTest, APoppedKitGoesBackToThePoolOfItsNameAndComesOutAgain) {
    EnvKitSpawner* s = MakeSpawner();
    GameObject* first = s->SpawnKit(street, Vector3::zero);
    s->SpawnKit(crossing, Vector3::zero);
    EXPECT_EQ(first->name, street.name());
    // Popping switches the kit off and takes it from the active list, but does not destroy it. The
    // next request for street therefore returns the very same object.
    s->PopKit(0);
    EXPECT_FALSE(first->activeSelf());
    ASSERT_EQ(s->ActiveKits().size(), 1u);
    EXPECT_EQ(s->SpawnKit(street, Vector3::zero), first);
    LogCapture log;
    // Two kits are active, so index 7 is out of range: it is logged and the list stays as it was.
    s->PopKit(7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No active kit 7"));
    EXPECT_EQ(s->ActiveKits().size(), 2u);
}

TEST_F(LegacyKitSpawnerTest, TheWeatherFollowsTheSpawnersKind) {
    auto effect = [this](const char* name) {
        GameObject* go = scene().CreateGameObject(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->loop = true;
        // With playOnAwake off, activating the object does not start the effect, so a playing
        // effect was started either by the test or by the weather manager.
        ps->playOnAwake = false;
        go->SetActive(true);
        return ps;
    };
    ParticleSystem* forest = effect("ForestFx");
    ParticleSystem* graves = effect("GraveFx");
    GameObject* go = scene().CreateGameObject("Weather");
    go->SetActive(false);
    auto* weather = go->AddComponent<EnvPFXManager>();
    weather->allPFXData = {EnvPFX{EnvironmentType::Forest, forest}, EnvPFX{EnvironmentType::Graveyard, graves}};
    go->SetActive(true);
    Frames(2);   // no spawner: nothing to follow
    EXPECT_FALSE(forest->isPlaying());

    EnvKitSpawner* s = MakeSpawner();
    // Started by hand so that the change of kind has a running effect to stop.
    forest->Play();
    // The manager picks up the spawner's kind on the next frame, stops the old effect and starts
    // the one listed for the new kind.
    s->SetCurrentEnvironment(EnvironmentType::Graveyard);
    Frames(1);
    EXPECT_FALSE(forest->isPlaying());
    EXPECT_TRUE(graves->isPlaying());
    EXPECT_EQ(weather->currentType, EnvironmentType::Graveyard);
    s->SetCurrentEnvironment(EnvironmentType::Bramble);   // a kind without weather
    Frames(1);
    EXPECT_FALSE(graves->isPlaying());
    EXPECT_EQ(weather->currentType, EnvironmentType::Bramble);
}

}  // namespace
