/*
 * Exercises a level from its stage list to the arrival at the house, along with the props, gates
 * and fog of single kits. Build sets up chapters and stages, AtLevel picks a level, StartGame
 * places the first kits, and running frames moves the player so that kits are added ahead and
 * dropped behind. These calls have to come in that order, because placing reads the tables and the
 * chosen level. Tests of single kits skip the run and call SpawnKit directly. The active kits and
 * the zone lengths are static, so they are shared by whatever runs in the same test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "foundation/SaveData.h"
#include "screens/UI_MainMenu.h"

using namespace engine;
using namespace game;

namespace {

class LevelBuilderTest : public RunTest {
protected:
    // Runs the player forward (as the run does) until z, one frame at a time; false when the level ends first.
    void RunUntil(float z) {
        // The frame limit ends the loop if the player stops advancing. Leaving the InGame state,
        // as an arrival does, ends it too.
        for (int i = 0; i < 100000 && PlayerZ() < z && GameManager::IsCurrentGameState(GameState::InGame); ++i)
            Frames(1);
    }
    std::string HouseOrKit(const std::string& name) const { return name.find("Havlok") != std::string::npos ? "H" : "r"; }
};

TEST_F(LevelBuilderTest, AStageIsBuiltAndMeasuredFromItsListAndTheTutorialsCounts) {
    struct Case {
        const char* what;
        // The regular count goes to Stage, which adds the house as one more entry: 5 makes a
        // six-entry stage and 3 a four-entry one.
        int chapter, level, group, regular;
        // An ordinary stage measures 20 for the starting house plus 40 for each regular kit: 20 +
        // 5 x 40 = 220, and 20 + 3 x 40 = 140. The short tutorial stage with two kits before its
        // house gives 20 + 2 x 40 = 100.
        float length;
        std::vector<std::string> placed;   // H for a house, r for a regular kit
        // The index of the next list entry after the first placing. The starting house is not
        // taken from the list, so three entries are used up. Ordinary levels start at 0 and end at
        // 3. Tutorial levels start at entries - tutorial kits - 1: with four entries the first
        // level starts at 4 - 1 - 1 = 2 and ends at 5, the second at 4 - 2 - 1 = 1 and ends at 4.
        int progression;
    };
    const std::vector<Case> cases = {
        {"an ordinary six-entry stage", 1, 3, 0, 5, 220, {"H", "r", "r", "r"}, 3},
        // r3, the house and, past the list's end, r3 again.
        {"the first level's four-entry stage", 0, 0, 0, 3, 60, {"H", "r", "H", "r"}, 5},
        {"the first level of a six-entry stage", 0, 0, 0, 5, 140, {"H", "r", "H", "r"}, 7},
        {"the second level, short tutorial group", 0, 1, 1, 3, 100, {"H", "r", "r", "H"}, 4},
        {"the third level, short tutorial group", 0, 2, 1, 3, 100, {"H", "r", "r", "H"}, 4},
        {"the fourth level, short tutorial group", 0, 3, 1, 3, 140, {"H", "r", "r", "r"}, 3},
        {"the second level, other group", 0, 1, 0, 3, 140, {"H", "r", "r", "r"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Build creates a whole new run, so the objects and statics of the previous case have to
        // go first.
        Scene::ResetCurrent();
        ResetStatics();
        GameManager::TutorialGroup(c.group);
        Build({std::vector<C>(10, C::Urban_Standard), std::vector<C>(10, C::Urban_Standard)},
              {Stage(C::Urban_Standard, c.regular)});
        // Set again after Build, so that the level starts in the case's group whatever Build did
        // to it.
        GameManager::TutorialGroup(c.group);
        AtLevel(c.chapter, c.level);
        gm->StartGame();
        EXPECT_FLOAT_EQ(EnvironmentManager::TotalZoneLength(), c.length);
        std::vector<std::string> kinds;
        for (const std::string& n : Placed()) kinds.push_back(HouseOrKit(n));
        EXPECT_EQ(kinds, c.placed);
        EXPECT_EQ(env->currentSafeHouseProgression, c.progression);
        // The starting house is centred on the stage's start, and each kit begins where the last ends.
        auto& kits = EnvironmentManager::CurrentActiveKits();
        ASSERT_EQ(kits.size(), 4u);
        // Each kit is set 0.02 back into the one before it, and the centre of the starting house
        // likewise lies at -0.02 instead of 0.
        EXPECT_NEAR(kits[0]->middlePoint->position().z, -0.02f, 1e-4f);
        for (size_t i = 1; i < kits.size(); ++i)
            EXPECT_NEAR(kits[i]->transform()->position().z, kits[i - 1]->endNode->position().z - 0.02f, 1e-4f);
        // The player starts in the middle of the house, yet the current kit is already the one
        // after it.
        EXPECT_TRUE(env->currentKit == kits[1].get());
    }
}

TEST_F(LevelBuilderTest, TheRemainingDistanceCountsDownToZeroAndNoFurther) {
    Build({{C::Urban_Standard, C::Urban_Standard}, std::vector<C>(5, C::Urban_Standard)},
          {Stage(C::Urban_Standard, 5)});
    AtLevel(1, 3);
    gm->StartGame();
    struct Case {
        float z, left;
    };
    // The result is the stage length minus the player's z, held at zero: 220 - 219.5 leaves 0.5,
    // while z 300 gives 0 and not -80.
    for (const Case& c : {Case{0, 220}, Case{100, 120}, Case{219.5f, 0.5f}, Case{220, 0}, Case{300, 0}}) {
        SCOPED_TRACE(c.z);
        // Only z is changed and no frame runs in between, so the player stands exactly at the
        // probed distance when it is measured.
        Vector3 at = player->forwardMovement->localPosition();
        at.z = c.z;
        player->forwardMovement->SetLocalPosition(at);
        EXPECT_FLOAT_EQ(env->PlayerDistanceFromSafeHouse(false), c.left);
    }
}

TEST_F(LevelBuilderTest, ARunRollsOverFiftyBeforeTheEntryLineAndArrivesOnce) {
    Build({{C::Urban_Day, C::Urban_Standard, C::Urban_Day}, std::vector<C>(5, C::Urban_Standard)},
          {Stage(C::Urban_Standard, 5), Stage(C::Urban_Day, 3)});
    AtLevel(0, 1);   // an ordinary level of the first chapter: the next level's stage is shorter
    gm->StartGame();
    ASSERT_FLOAT_EQ(EnvironmentManager::TotalZoneLength(), 220);

    // Kits are placed ahead and removed behind: never more than four, the oldest one behind the player.
    float rolloverAt = -1;
    size_t most = 0;
    // The entry line lies at 220, so the limit of 400 only matters if the arrival fails to happen.
    // The state check after the loop then reports it.
    while (GameManager::IsCurrentGameState(GameState::InGame) && PlayerZ() < 400) {
        Frames(1);
        most = std::max(most, EnvironmentManager::CurrentActiveKits().size());
        // -1 stands for not yet seen, so only the first frame with all kits placed is recorded.
        if (rolloverAt < 0 && env->allKitsSpawned) rolloverAt = PlayerZ();
        if (!EnvironmentManager::CurrentActiveKits().empty() && GameManager::IsCurrentGameState(GameState::InGame)) {
            ASSERT_TRUE(EnvironmentManager::CurrentActiveKits()[0]);
            EXPECT_LT(EnvironmentManager::CurrentActiveKits()[0]->transform()->position().z, PlayerZ());
        }
    }
    EXPECT_EQ(most, 4u);
    ASSERT_EQ(GameManager::currentGameState, GameState::Havlok);
    const float entry = env->currentKit->entryPoint->position().z;
    EXPECT_NEAR(entry, 220, 0.2f) << "the template's entry line matches the counted length";
    // The rollover comes at about 220 - 50 = 170. It is noticed on a frame and not at an exact z,
    // hence the tolerance.
    EXPECT_NEAR(entry - rolloverAt, 50, 0.2f);
    // From the rollover on, the length is the next stage's; the end of round still measures this one.
    EXPECT_FLOAT_EQ(EnvironmentManager::TotalZoneLength(), 140);
    // The next stage has three regular kits and so measures 140. The old 220 is kept apart,
    // because the player still has 50 to go in the stage that it describes.
    EXPECT_FLOAT_EQ(EnvironmentManager::TotalZoneLengthPreviousZone(), 220);
    // With true the distance is measured against the previous zone's length. Against the new 140
    // the player would already be far past the end.
    EXPECT_NEAR(env->PlayerDistanceFromSafeHouse(true), 0, 0.2f);

    // Arrived once: the level counts as beaten, the events name it, the player walks on to the house.
    EXPECT_EQ(chapters->currentSafeHouseIndex, 2);
    EXPECT_EQ(EventCount("Havlok_Complete"), 1);
    // The event numbers houses from 1, so level index 1 is reported as 2. The index of the beaten
    // level itself goes into Level_Complete.
    EXPECT_EQ(std::get<int>(LastEvent("Havlok_Complete")->params[0]), 2);
    const auto* complete = LastEvent("Level_Complete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(std::get<int>(complete->params[0]), 0);
    EXPECT_EQ(std::get<int>(complete->params[1]), 1) << "the level just beaten, captured before the advance";
    EXPECT_TRUE(UI_MainMenu::NewHavlokUnlocked());
    const float walkedFrom = PlayerZ();
    // The player stays beyond the entry line for all these frames, so an arrival that could fire
    // again would raise the counts checked next.
    Frames(300);
    EXPECT_EQ(EventCount("Havlok_Complete"), 1);
    EXPECT_EQ(chapters->currentSafeHouseIndex, 2);
    EXPECT_GT(PlayerZ(), walkedFrom + 5) << "the player walks into the house";
    // The run speed is already zero while z still grows, so the walk into the house is not driven
    // by currentPlayerSpeed.
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 0);
    // A second entry in the same level changes nothing.
    player->EnterHavlok(env->currentKit->middlePoint.get(), 0, 1);
    EXPECT_EQ(EventCount("Level_Complete"), 1);
}

TEST_F(LevelBuilderTest, TheGamesFirstLevelIsSixtyLongAndItsHavlokIsNumberOne) {
    Build({{C::Urban_Standard, C::Urban_Standard}}, {Stage(C::Urban_Standard, 3)});
    gm->StartGame();
    // The target of 1000 is far beyond the stage, so the loop ends on the arrival. One regular kit
    // before the house gives 20 + 40 = 60.
    RunUntil(1000);
    ASSERT_EQ(GameManager::currentGameState, GameState::Havlok);
    EXPECT_NEAR(PlayerZ(), 60, 0.2f);
    EXPECT_EQ(gm->CurrentScore(), 60) << "the whole metres walked";
    EXPECT_EQ(std::get<int>(LastEvent("Havlok_Complete")->params[0]), 1);
    EXPECT_EQ(EventCount("Level_Complete"), 1);
}

TEST_F(LevelBuilderTest, AShortStageRepeatsItsLastKitPastItsEndAlsoBehindTheHouse) {
    // The list has two entries, a regular kit and the house. The first level starts at 2 - 1 - 1 =
    // 0, so both are placed after the starting house. Index 2 is past the end and gives the
    // regular kit again, not a second house.
    Build({{C::Urban_Standard}}, {Stage(C::Urban_Standard, 1)});
    gm->StartGame();
    std::vector<std::string> kinds;
    for (const std::string& n : Placed()) kinds.push_back(HouseOrKit(n));
    EXPECT_EQ(kinds, (std::vector<std::string>{"H", "r", "H", "r"}));
}

TEST_F(LevelBuilderTest, TheTablesAreCheckedAtStartUp) {
    LogCapture log;
    // The tables hold one mistake of each sort: Urban_Day has only its house, the first
    // Urban_Green names two types without kit data, Urban_Green has a second record, and the
    // chapter names Rural_Standard, for which there is no stage.
    Build({{C::Urban_Standard, C::Urban_Day, C::Urban_Green, C::Rural_Standard}},
          {Stage(C::Urban_Standard, 3), Stage(C::Urban_Day, 0), Stage(C::Urban_Green, 2, T::Forest, T::ForestSafeHouse),
           Stage(C::Urban_Green, 9)});
    for (const char* logged : {"Stage Urban_Day lists 1 kits", "Kit type Forest is listed by a stage but has no kit data",
                               "Kit type ForestSafeHouse is listed by a stage but has no kit data",
                               "names stage Rural_Standard, which has no record"}) {
        SCOPED_TRACE(logged);
        EXPECT_TRUE(log.Contains(LogLevel::Error, logged));
    }
    // The stage lists Forest for both of its regular kits, yet the message appears once.
    EXPECT_EQ(log.Count("Kit type Forest is listed"), 1u) << "each missing type once";
    // The first record of a name wins.
    EXPECT_EQ(EnvironmentManager::progressionChunkData.at(C::Urban_Green)->stageProgression.size(), 3u);

    // Placing a kit of a type without data reports the type by name; the rest of the stage is placed.
    log.Clear();
    // Level 2 of the chapter is Urban_Green, the stage with the missing types. The log was emptied
    // just before, so the message checked below has to come from placing and not from the start-up
    // check.
    AtLevel(0, 2);
    gm->StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "You're trying to spawn an Environment that doesn't have data yet! Check 'Environment Kit "
                             "Data'! Kit type Forest"));
    // A type with kit data gives a usable template. A type without any gives an empty one, which
    // tests as false.
    EXPECT_TRUE(env->GetKitToSpawn(T::Urban));
    EXPECT_FALSE(env->GetKitToSpawn(T::Boss));
}

TEST_F(LevelBuilderTest, TooFewKitsAheadAndTooShortATutorialStageAreMendedAndLogged) {
    LogCapture log;
    Build({{C::Urban_Standard}}, {Stage(C::Urban_Standard, 1)});
    // The bad values are set after Build, so Init has to run again to check and mend them before
    // the game starts.
    env->kitsToSpawnAhead = 0;
    ftue->level1NumKits = 3;   // the first level's start index would be 2 - 3 - 1
    env->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kitsToSpawnAhead is 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "too short for 3 tutorial kits"));
    gm->StartGame();
    // The count of 0 has been raised to 1, as a run with nothing ahead of the player could not go
    // on.
    EXPECT_EQ(EnvironmentManager::CurrentActiveKits().size(), 2u) << "a house and one kit ahead";
    // 2 - 3 - 1 = -2 would index before the list, so the start is raised to 0. Placing one kit
    // then moves it to 1.
    EXPECT_EQ(env->currentSafeHouseProgression, 1) << "the placing starts at 0";
}

TEST_F(LevelBuilderTest, SpecialPropsGoOnRegularKitsByChanceAndLevel) {
    Build({std::vector<C>(10, C::Urban_Standard), std::vector<C>(10, C::Urban_Standard)},
          {Stage(C::Urban_Standard, 5)});
    env->explosivePrefabs = {Template::Load("Props/ExplosiveBarrel")};
    env->powerupPrefabs = {Template::Load("Props/Powerup_Grenade")};
    env->cashPickupPrefab = Template::Load("Props/CashPickup");
    const Template street = Template::LoadResource("Kits/Urban_Street");
    const Template house = Template::LoadResource("Kits/Urban_Havlok");
    ASSERT_TRUE(street && house);
    Random::InitState(11);

    struct Case {
        const char* what;
        int chapter, level;
        bool vehicle;
        // The 0.16 for power-ups fits a second draw of 0.2 among the 0.8 of kits that got no
        // barrel: 0.8 x 0.2 = 0.16.
        float barrels, powerups, cash;   // shares of the kits
    };
    for (const Case& c : {Case{"on foot, early levels", 0, 3, false, 0.2f, 0, 0},
                          Case{"on foot, from the seventh level", 0, 6, false, 0.2f, 0.16f, 0},
                          Case{"on foot, a later chapter", 1, 0, false, 0.2f, 0.16f, 0},
                          Case{"in a vehicle", 1, 0, true, 0, 0, 1}}) {
        SCOPED_TRACE(c.what);
        AtLevel(c.chapter, c.level);
        GameManager::currentGameMode = c.vehicle ? GameMode::Vehicle : GameMode::Standard;
        player->ResetPlayer();
        const int n = 3000;
        int barrels = 0, powerups = 0, cash = 0;
        for (int i = 0; i < n; ++i) {
            // Kits of earlier rounds are being destroyed, so the list is emptied to keep a new kit
            // from being lined up behind one of them.
            EnvironmentManager::CurrentActiveKits().clear();
            Kit* kit = env->SpawnKit(street, false);
            ASSERT_NE(kit, nullptr);
            if (kit->activeSpecialItem) {
                const std::string name = kit->activeSpecialItem->name;
                barrels += name.find("ExplosiveBarrel") != std::string::npos;
                powerups += name.find("Powerup") != std::string::npos;
                cash += name.find("CashPickup") != std::string::npos;
                // On one of the kit's locators, so it moves with the kit.
                EXPECT_EQ(kit->activeSpecialItem->transform()->parent()->parent()->parent(), kit->transform());
                EXPECT_FALSE(kit->CanSpawnSpecial()) << "one prop a kit at most";
            }
            engine::Destroy(kit->gameObject());
            Kit* home = env->SpawnKit(house, false);
            EXPECT_FALSE(home->activeSpecialItem) << "a house never gets a prop";
            engine::Destroy(home->gameObject());
        }
        // With 3000 draws a share of 0.2 has a standard deviation of about 0.007, so 0.025 leaves
        // room for chance and still tells the cases apart. Cash is given to every kit and gets a
        // much tighter limit.
        EXPECT_NEAR(barrels / static_cast<float>(n), c.barrels, 0.025f);
        EXPECT_NEAR(powerups / static_cast<float>(n), c.powerups, 0.025f);
        EXPECT_NEAR(cash / static_cast<float>(n), c.cash, 0.001f);
        // Destroyed objects go at the end of a frame, so one frame clears this case's 6000 kits
        // before the next case begins.
        Frames(1);
    }
    // The game mode is static and would otherwise stay on Vehicle after the last case.
    GameManager::currentGameMode = GameMode::Standard;
}

TEST_F(LevelBuilderTest, AResetKitLosesItsPropInTheSameFrame) {
    Build({{C::Urban_Standard}}, {Stage(C::Urban_Standard, 3)});
    Kit* kit = env->SpawnKit(Template::LoadResource("Kits/Urban_Street"), false);
    ASSERT_NE(kit, nullptr);
    // The prop is attached by hand, which avoids depending on the chance that SpawnKit applies.
    kit->activeSpecialItem = Instantiate(Template::Load("Props/ExplosiveBarrel"), kit->SelectSpecialLocation());
    Ref<GameObject> prop = kit->activeSpecialItem;
    ASSERT_TRUE(prop);
    // Set so that the reset has a flag to clear. Otherwise the last check would hold for an
    // untouched kit too.
    kit->HavlokCleared(true);
    kit->ResetKit();
    // A Ref tests as false once its object is destroyed. No frame has run since the reset, so a
    // destruction put off to the frame's end would fail here.
    EXPECT_FALSE(prop) << "gone at once, not at the frame's end";
    EXPECT_FALSE(kit->activeSpecialItem);
    EXPECT_TRUE(kit->CanSpawnSpecial());
    EXPECT_FALSE(kit->HavlokCleared());
}

TEST_F(LevelBuilderTest, AHousesCentreAndGatesComeFromItsTemplate) {
    Build({{C::Urban_Standard}}, {Stage(C::Urban_Standard, 3)});
    Kit* house = env->SpawnKit(Template::LoadResource("Kits/Urban_Havlok"), false);
    Kit* street = env->SpawnKit(Template::LoadResource("Kits/Urban_Street"), false);
    ASSERT_TRUE(house && street);
    // The same 20 with which every ordinary stage length begins, the part of the starting house
    // ahead of its centre. A street has no centre to measure from and gives 0.
    EXPECT_FLOAT_EQ(house->HavlokCenterOffset(), 20);
    EXPECT_FLOAT_EQ(street->HavlokCenterOffset(), 0);
    house->OpenFrontGate();
    // The sound is counted by name, so a count that is still 1 after the street's call shows that
    // a kit without gates does nothing.
    EXPECT_EQ(AudioCues::PlayCount("Level_GateOpen"), 1);
    street->OpenBackGate();   // no gates, no sound
    EXPECT_EQ(AudioCues::PlayCount("Level_GateOpen"), 1);
}

}  // namespace

namespace {

TEST_F(LevelBuilderTest, AKitsGroundFogPlaysInAboutHalfItsPlacements) {
    Build({{C::Urban_Standard}}, {Stage(C::Urban_Standard, 3)});
    const Template alley = Template::LoadResource("Kits/Urban_Alley");
    ASSERT_TRUE(alley);
    Random::InitState(5);
    int playing = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        // Emptied for each placement, because the kit of the round before has been handed to
        // Destroy.
        EnvironmentManager::CurrentActiveKits().clear();
        Kit* kit = env->SpawnKit(alley, false);
        ASSERT_TRUE(kit && kit->fogPFX);
        playing += kit->fogPFX->isPlaying();
        engine::Destroy(kit->gameObject());
    }
    // The share is that of 50 out of 101 equally likely whole numbers, a little under one half:
    // about 0.495.
    EXPECT_NEAR(playing / static_cast<float>(n), 50.0f / 101, 0.03f);
    // A kit without fog draws nothing.
    Random::InitState(9);
    // The first draw after seed 9 is noted, then the seed is set again and a kit without fog is
    // spawned. If spawning used up a random number, the next draw would be a later one of the
    // sequence and the two would differ.
    const int first = Random::Range(0, 1000);
    Random::InitState(9);
    env->SpawnKit(Template::LoadResource("Kits/Urban_Havlok"), false);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

}  // namespace
