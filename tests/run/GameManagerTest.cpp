/*
 * Runs the game manager with real managers, panels and player in a scene built by code, and checks
 * a run from its start through death, the continue offer and the end card back to the menu. A test
 * picks a chapter and level, starts it, moves the player by setting its position, and lets frames
 * pass for countdowns and delays. Results are read from saved data, queued analytics events, log
 * lines and screen texts. Much of that state is static or stored in PlayerPrefs, so it is cleared
 * both before and after a test. A second fixture opens every condition for an interstitial ad, so
 * that tests can close them one at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/Camera.h"
#include "engine/DeviceClock.h"
#include "engine/DeviceInfo.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/RenderSettings.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/EnumInfo.h"
#include "foundation/OrvUtils.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "meta/CurrencyManager.h"
#include "meta/LootManager.h"
#include "meta/Vault.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/CheckpointManager.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/ProgressionChunk.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "screens/UI_Continue.h"
#include "screens/UI_Distance.h"
#include "screens/UI_EOR.h"
#include "screens/UI_HUD.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"
#include "ui/Panel.h"
#include "ui/PanelManager.h"

using namespace engine;
using namespace game;

namespace {

// A round 100 m makes a position in metres read directly as a percentage of the level: dying at
// 37.5 is a fraction of 0.375.
constexpr float kLevelLength = 100;

// The events sent so far (the analytics service has not started, so they wait in the queue).
int EventCount(const std::string& name) {
    int n = 0;
    for (const auto& e : UAManager::queuedEvents) n += e.name == name;
    return n;
}
// Returns the first queued event of that name, or null if there is none. The pointer leads into
// the queue itself, so read it before the queue changes.
const UAManager::AnalyticsEvent* FindEvent(const std::string& name) {
    for (const auto& e : UAManager::queuedEvents)
        if (e.name == name) return &e;
    return nullptr;
}

// Holds pointers to the parts a test reads or drives. The scene owns the objects; the fixture just
// remembers them.
class GameManagerTest : public EngineTest {
protected:
    GameManager* gm = nullptr;
    Player* player = nullptr;
    ChapterManager* chapters = nullptr;
    EnvironmentManager* env = nullptr;
    LootManager* loot = nullptr;
    Vault* vault = nullptr;
    UI_EOR* eor = nullptr;
    UI_Continue* offer = nullptr;
    UI_Distance* distance = nullptr;
    PanelManager* panels = nullptr;
    Text* killsText = nullptr;
    Text* cashText = nullptr;
    int gameOverEvents = 0;

    // Statics are cleared before the scene is built, so the managers start from empty saves. The
    // template root must also be set first, because BuildScene loads the panel template.
    void SetUp() override {
        EngineTest::SetUp();
        ResetStatics();
        // A set starting time keeps the cooldown and last-played checks independent of the
        // machine's own clock.
        DeviceClock::SetUtcNow(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));
        Templates::SetRoot(HAVLOK_DATA_DIR);
        Resources::SetRoot(HAVLOK_DATA_DIR);
        BuildScene();
    }
    void TearDown() override {
        ResetStatics();
        DeviceClock::Reset();
        Templates::SetRoot({});
        Resources::SetRoot({});
        EngineTest::TearDown();
    }

    // Puts back the values that outlive a scene: saves, sound, rendering and device settings, the
    // managers' static state, the remote values and the time scale. Without this, one test's death
    // count or cooldown would carry over into the next.
    static void ResetStatics() {
        PlayerPrefs::DeleteAll();
        AudioCues::Reset();
        RenderSettings::Reset();
        DeviceInfo::Reset();
        UAManager::DeInit();
        GameManager::DeInit();
        GameManager::currentGameState = GameManager::previousState = GameState::Menu;
        GameManager::currentGameMode = GameMode::Standard;
        GameManager::gamePlayTimer = 0;
        GameManager::previousAdWatchTime = DateTime::MinValue;
        CheckpointManager::DeInit();
        CurrencyManager::DeInit();
        RemoteSettingsHandler::DeInit();
        RemoteSettingsHandler::intRemoteData.clear();
        RemoteSettingsHandler::floatRemoteData.clear();
        RemoteSettingsHandler::boolRemoteData.clear();
        Time::timeScale = 1;
        GameManager::TutorialGroup(0);
    }

    GameObject* Child(const char* name, GameObject* parent) {
        return scene().CreateGameObject(name, parent->transform());
    }

    void BuildScene() {
        // Screens are panels from the shipped panel template, as in the game's scene.
        GameObject* ui = scene().CreateGameObject("UI");
        // The panels are made and given their ids before the PanelManager is added to their
        // parent. A test that shows or checks a further panel needs its id in this list.
        for (PanelID id : {PanelID::HUD, PanelID::MainMenu, PanelID::EOR, PanelID::Pause, PanelID::Splash,
                           PanelID::Navigation, PanelID::Havlok, PanelID::Continue, PanelID::FTUE}) {
            GameObject* p = Instantiate(Template::Load("UI/Panel"), ui->transform());
            // A failed ASSERT leaves BuildScene at once. GoogleTest then skips the test body,
            // because the fatal failure happened during SetUp, so no test runs on a half-built
            // scene.
            ASSERT_NE(p, nullptr);
            p->name = EnumName(id);
            p->GetComponent<Panel>()->id = id;
        }
        panels = ui->AddComponent<PanelManager>();

        GameObject* m = scene().CreateGameObject("Managers");
        chapters = m->AddComponent<ChapterManager>();
        // Four chapters of ten levels each. The tests rely on the ten: the global level number is
        // chapter * 10 + level, so chapter 1 level 3 is 13.
        for (int c = 0; c < 4; ++c) {
            ChapterManager::Chapter chapter;
            // Every level is kLevelLength long: the first chapter's first level counts two kits fewer.
            chapter.progressionChunks.assign(10, c == 0 ? ProgressionChunkType::Urban_Day : ProgressionChunkType::Urban_Standard);
            chapter.eliteIndex = 9;
            chapter.bossIndex = 8;
            chapters->chapters.push_back(chapter);
        }
        auto* checkpoints = m->AddComponent<CheckpointManager>();
        auto* design = m->AddComponent<DesignManager>();
        gm = m->AddComponent<GameManager>();
        loot = m->AddComponent<LootManager>();
        vault = m->AddComponent<Vault>();
        auto* enemies = m->AddComponent<EnemyManager>();
        m->AddComponent<EnemySpawnManager>();
        env = m->AddComponent<EnvironmentManager>();
        using T = ProgressionTypes;
        env->allEnvironmentKitData = {{T::Urban, {"Urban_Street"}, {100}}, {T::UrbanSafeHouse, {"Urban_Havlok"}, {100}}};
        ProgressionChunk shortStage, longStage;
        shortStage.chunkName = ProgressionChunkType::Urban_Standard;
        shortStage.stageProgression = {T::Urban, T::Urban, T::UrbanSafeHouse};
        longStage.chunkName = ProgressionChunkType::Urban_Day;
        // Four Urban kits less the two that are not counted leave two, the same as in shortStage,
        // so StartLevel finds the same length in the first chapter as in the others.
        longStage.stageProgression = {T::Urban, T::Urban, T::Urban, T::Urban, T::UrbanSafeHouse};
        env->allProgressionChunks = {shortStage, longStage};
        env->kitParent = Child("Kits", m)->transform();

        GameObject* rigObject = scene().CreateGameObject("CameraRig");
        auto* rig = rigObject->AddComponent<CameraRig>();
        rig->cameraParent = rigObject->transform();
        rig->followCam = Child("FollowCam", rigObject)->AddComponent<Camera>();

        GameObject* p = scene().CreateGameObject("Player");
        GameObject* forward = Child("Forward", p);
        GameObject* node = Child("Node", forward);
        player = p->AddComponent<Player>();
        player->forwardMovement = forward->transform();
        player->playerNode = node->transform();
        player->artContainer = Child("Art", node)->transform();
        player->standardPlayerSpeed = 6;

        GameObject* eorObject = Child("EORCard", ui);
        eor = eorObject->AddComponent<UI_EOR>();
        // The same Text is given to the card and kept in the fixture, so tests can read what the
        // card shows.
        eor->zombiesKilledText = killsText = Child("Kills", eorObject)->AddComponent<Text>();
        eor->cashEarnedText = cashText = Child("Cash", eorObject)->AddComponent<Text>();
        eor->distanceSlider = Child("Bar", eorObject)->AddComponent<Slider>();
        GameObject* distanceObject = Child("DistanceBar", ui);
        distance = distanceObject->AddComponent<UI_Distance>();
        distance->currentScoreText = Child("Label", distanceObject)->AddComponent<TextMesh>();
        GameObject* marker = Child("Marker", distanceObject);
        distance->highscoreMarker = marker->AddComponent<RectTransform>();
        Child("HUDRoot", ui)->AddComponent<UI_HUD>()->Init();
        offer = Child("ContinueOffer", ui)->AddComponent<UI_Continue>();

        // The managers' start-up order.
        chapters->Init();
        checkpoints->Init();
        design->Init();
        gm->Init();
        loot->Init();
        player->Init();
        enemies->Init();
        env->Init();
        rig->Init();
        eor->Init();
        distance->Init();
        offer->Init();
        vault->Init();

        // Counts how often the event is raised, which is how the tests prove that one death ends
        // the run once.
        GameManager::GameOverEvent += [this] { ++gameOverEvents; };
    }

    // Leaving out highest makes the chosen chapter the highest one reached. Pass it to replay an
    // older chapter, where the highscore must not move.
    void AtLevel(int chapter, int level, int highest = -1) {
        chapters->currentChapterIndex = chapter;
        chapters->highestChapterIndex = highest < 0 ? chapter : highest;
        chapters->currentSafeHouseIndex = level;
    }
    // Starts the current level, a stage of kLevelLength metres.
    void StartLevel() {
        // The length check guards the arithmetic of the tests, which treat metres as hundredths of
        // the level. A failure here ends this helper but not the calling test.
        gm->StartGame();
        ASSERT_FLOAT_EQ(EnvironmentManager::TotalZoneLength(), kLevelLength);
    }
    // Moves the player at once, without running the distance, and no frame passes. Run frames
    // afterwards only if a test can bear the player moving on from there.
    void RunTo(float z) { player->forwardMovement->SetLocalPosition(Vector3(0, 0, z)); }
    // Rounds to the nearest whole frame: 3.05 s becomes 183 frames of 1/60 s.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Uses the panel id as an index, so it depends on panels() being ordered by the PanelID
    // values.
    bool PanelShown(PanelID id) const { return panels->panels()[static_cast<int>(id)]->gameObject()->activeSelf(); }
};

TEST_F(GameManagerTest, DeathConfirmedByTheCountdownEndsTheRunOneSecondLaterWithTheCardFilled) {
    AtLevel(1, 3);
    StartLevel();
    ASSERT_EQ(GameManager::currentGameState, GameState::InGame);
    const auto* start = FindEvent("Level_Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->paramNames, (std::vector<std::string>{"Chapter_Index", "Level_Index"}));
    EXPECT_EQ(std::get<int>(start->params[0]), 1);
    EXPECT_EQ(std::get<int>(start->params[1]), 3);

    // Gives the round something to count: two kills, 250 cash and one lootbox item, which the end
    // card and the lost loot must show later.
    gm->AddZombieKilledThisRound();
    gm->AddZombieKilledThisRound();
    gm->AddCoinsThisRound(250);
    loot->currentLootCollection.push_back(LootItem(Rarity::Epic, LootType::Weapon, ""));
    Frames(2);
    RunTo(37.5f);   // 62.5 m short of the Havlok: 62 left, halves to even

    player->Die(nullptr);
    EXPECT_EQ(GameManager::currentGameState, GameState::Continue);
    EXPECT_TRUE(PanelShown(PanelID::Continue));
    gm->AddCoinsThisRound(1000);   // cash no longer counts once the run has stopped

    // The 3-second offer runs out and confirms the death; the state stays Continue for one more second.
    Seconds(3.05f);
    // The death is counted when the offer ends, not at Die: until then the player could still be
    // revived.
    EXPECT_EQ(SaveData::GetTotalDeathCount(), 1);
    EXPECT_EQ(GameManager::currentGameState, GameState::Continue);
    // The exact fraction, 37.5 / 100, is saved here, without the rounding to whole metres that the
    // end card uses.
    EXPECT_FLOAT_EQ(SaveData::GetFloat(SavedKeys::PreviousDeathVal.key, 0), 0.375f);
    EXPECT_EQ(gm->CurrentScore(), 13);   // the global level number: chapter 1 level 3 after a chapter of 10
    // This brings the time since death to 3.95 s, just short of the 3 s offer plus the 1 s delay.
    // The next step reaches 4.15 s, so the change of state must fall in between.
    Seconds(0.9f);
    EXPECT_EQ(GameManager::currentGameState, GameState::Continue);
    Seconds(0.2f);
    ASSERT_EQ(GameManager::currentGameState, GameState::GameOver);

    EXPECT_EQ(killsText->text, "2");
    // Shows 250 and not 1250: the 1000 added after the death was refused.
    EXPECT_EQ(cashText->text, CurrencyManager::FormatCurrencyForUI(250));
    // The bar works with the rounded distance left, so its target is 1 - 62 / 100 = 0.38 rather
    // than the saved 0.375.
    EXPECT_FLOAT_EQ(eor->sliderTargetValue, 1 - 62.0f / kLevelLength);
    EXPECT_TRUE(PanelShown(PanelID::EOR));
    // The item collected during the run has moved to the lost loot, and the jackpot has risen from
    // 0 to 1.
    EXPECT_EQ(loot->lostLootCollection.size(), 1u);
    EXPECT_FLOAT_EQ(SaveData::GetCurrentJackpot(), 1);
    EXPECT_EQ(SaveData::GetGamesPlayed(), 1);
    EXPECT_EQ(gameOverEvents, 1);
    EXPECT_EQ(AudioCues::GetCategoryVolume("Music"), 0);

    // From the card back to the main menu.
    CameraRig::instance->followCam->SetEnabled(true);
    // The follow camera was switched on just before, so finding it off afterwards shows that the
    // return to the menu did it.
    gm->ReturnToMenu(PanelID::EOR, true);
    EXPECT_EQ(GameManager::currentGameState, GameState::Menu);
    EXPECT_TRUE(PanelShown(PanelID::MainMenu));
    // The counter went up once at game over and goes up again on this return, hence 2.
    EXPECT_EQ(SaveData::GetGamesPlayed(), 2);
    EXPECT_FALSE(CameraRig::instance->followCam->enabled());
}

// Adding one to the largest int is undefined in C++, so the counters have to stop there. Deaths
// start at the limit; games played start one below, reach it at game over and must stay on the
// later return to the menu.
TEST_F(GameManagerTest, SavedCountersAtTheIntLimitStayThere) {
    AtLevel(1, 3);
    SaveData::SetPlayerDeathCount(std::numeric_limits<int>::max());
    SaveData::SetGamesPlayed(std::numeric_limits<int>::max() - 1);
    StartLevel();
    player->Die(nullptr);
    // Declining confirms the death at once, so the wait below has to cover just the one-second
    // delay and not the countdown.
    offer->DidNotContinue();
    Seconds(1.2f);
    ASSERT_EQ(GameManager::currentGameState, GameState::GameOver);
    EXPECT_EQ(SaveData::GetTotalDeathCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(SaveData::GetGamesPlayed(), std::numeric_limits<int>::max());
    gm->ReturnToMenu(PanelID::EOR, true);
    EXPECT_EQ(SaveData::GetGamesPlayed(), std::numeric_limits<int>::max());
}

// One death can be confirmed from several sides. A repeat must not count the death twice, raise
// the jackpot again or transfer the loot a second time, since the collection is empty by then and
// would replace what was lost.
TEST_F(GameManagerTest, ASecondConfirmationOfTheSameDeathChangesNothing) {
    LogCapture log;
    AtLevel(1, 3);
    StartLevel();
    loot->currentLootCollection.push_back(LootItem(Rarity::Rare, LootType::Weapon, ""));
    player->Die(nullptr);

    // The decline button and the end of the countdown in the same frame, and a stray game over.
    offer->DidNotContinue();
    offer->DidNotContinue();
    gm->GameOver();
    // Long enough for a 3 s countdown and a 1 s delay, so anything still pending after the decline
    // would have fired before the checks.
    Seconds(4);

    EXPECT_EQ(GameManager::currentGameState, GameState::GameOver);
    EXPECT_EQ(SaveData::GetTotalDeathCount(), 1);
    EXPECT_EQ(loot->lostLootCollection.size(), 1u) << "the second transfer must not empty the lost loot";
    EXPECT_FLOAT_EQ(SaveData::GetCurrentJackpot(), 1);
    EXPECT_EQ(SaveData::GetGamesPlayed(), 1);
    EXPECT_EQ(gameOverEvents, 1);
    EXPECT_EQ(log.Count("[UI_Continue] The offer has already ended"), 1u);
    // The run is asked to end twice, by the stray call and by the confirmed death. One of the two
    // goes through and the other leaves this line in the log.
    EXPECT_EQ(log.Count("[GameManager] GameOver ignored"), 1u);

    // The next run has a latch of its own: a revive, then a second death, is confirmed once.
    StartLevel();
    // Dies and is revived, with the state set back to InGame by hand, so that the second death of
    // the same run starts from normal play.
    player->Die(nullptr);
    player->PlayerContinued();
    GameManager::instance->SetGameState(GameState::InGame);
    player->ConfirmDeath();   // nothing waits to be confirmed after a revive
    EXPECT_EQ(SaveData::GetTotalDeathCount(), 1);
    player->Die(nullptr);
    offer->DidNotContinue();
    Seconds(1.1f);
    EXPECT_EQ(SaveData::GetTotalDeathCount(), 2);
    // Two confirmed deaths over two runs give a jackpot of 2; the death that was revived adds
    // nothing.
    EXPECT_FLOAT_EQ(SaveData::GetCurrentJackpot(), 2);
    EXPECT_EQ(gameOverEvents, 2);
}

TEST_F(GameManagerTest, PlayTimeOfARunEndingAtTheHavlokIsKept) {
    // Saved before the level starts, so the run has an earlier total to build on: 10 s plus 2 s
    // played gives 12.
    SaveData::SetGameplayTimer(10);
    StartLevel();
    Seconds(2);
    gm->SetGameState(GameState::Havlok);
    Seconds(1);   // time in the Havlok is not play time
    // The extra second in the Havlok would make it 13. The tolerance of 0.05 s allows for three
    // frames at the edges.
    EXPECT_NEAR(SaveData::GetGameplayTimer(), 12, 0.05);
    // Starting again must pick the running timer up from the saved 12 s instead of from zero.
    StartLevel();
    EXPECT_NEAR(GameManager::gamePlayTimer, 12, 0.05);
}

TEST_F(GameManagerTest, JackpotCountsUpToTheDesignCap) {
    struct Case {
        float saved, expected;
    };
    // Adds one below the cap of 5 and nothing at it: 0 becomes 1, 4 becomes 5, and 5 stays 5.
    for (Case c : {Case{0, 1}, Case{4, 5}, Case{5, 5}}) {
        SaveData::SetCurrentJackpot(c.saved);
        gm->GameOverFinished();
        EXPECT_FLOAT_EQ(SaveData::GetCurrentJackpot(), c.expected) << "saved " << c.saved;
    }
}

TEST_F(GameManagerTest, DeathFractionKeepsTheBestOfTheLevel) {
    struct Case {
        float saved, diedAt, expected;
    };
    // Dying at 40 m gives 0.4 and leaves the saved 0.5; 60 m replaces it with 0.6; with nothing
    // saved, 25 m sets 0.25.
    for (Case c : {Case{0.5f, 0.4f, 0.5f}, Case{0.5f, 0.6f, 0.6f}, Case{0, 0.25f, 0.25f}}) {
        SaveData::SetFloat(SavedKeys::PreviousDeathVal.key, c.saved);
        StartLevel();
        RunTo(c.diedAt * kLevelLength);
        gm->CheckNewHighscore(true);
        EXPECT_FLOAT_EQ(SaveData::GetFloat(SavedKeys::PreviousDeathVal.key, 0), c.expected)
            << "saved " << c.saved << ", died at " << c.diedAt;
    }
}

TEST_F(GameManagerTest, HighscoreCountsLevelsAndOnlyInTheHighestChapter) {
    struct Case {
        int chapter, level, highest, savedBefore, expected;
    };
    // Chapter 2 level 4 is 24, which beats 10 but not 30. Chapter 1 level 9 is 19 and would beat
    // 10 as well, but chapter 2 is the highest, so the record stays.
    for (Case c : {Case{2, 4, 2, 10, 24}, Case{1, 9, 2, 10, 10}, Case{2, 4, 2, 30, 30}}) {
        SaveData::SetHighscore(c.savedBefore);
        // The record lives both in the save and in the manager. Both are set, or the 24 left by
        // the first case would decide the second.
        gm->highscore = c.savedBefore;
        AtLevel(c.chapter, c.level, c.highest);
        gm->CalculateHighscoreValue(false);
        EXPECT_EQ(SaveData::GetHighscore(), c.expected) << "chapter " << c.chapter << " level " << c.level;
        // The score follows the level in all three cases, including those that leave the record
        // alone.
        EXPECT_EQ(gm->CurrentScore(), c.chapter * 10 + c.level);
    }
}

TEST_F(GameManagerTest, PassingTheLastDeathHidesTheMarkerOncePerRun) {
    SaveData::SetFloat(SavedKeys::PreviousDeathVal.key, 0.5f);
    StartLevel();
    GameObject* marker = distance->highscoreMarker->gameObject();
    ASSERT_TRUE(marker->activeSelf());
    // The marker sits at the saved fraction of the bar: a last death at half the level puts its
    // anchor at 0.5.
    EXPECT_FLOAT_EQ(distance->highscoreMarker->anchorMin.x, 0.5f);

    // The position and the score are set together. 40 m is short of the last death at 50 m and
    // changes nothing; 55 m is past it.
    RunTo(40);
    gm->SetScore(40);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(gm->newHighscoreThisRound);
    RunTo(55);
    gm->SetScore(55);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(gm->newHighscoreThisRound);
    // Shown again by hand: if passing the old death acted more than once in a run, the step to 70
    // m would hide it.
    marker->SetActive(true);
    RunTo(70);
    gm->SetScore(70);
    EXPECT_TRUE(marker->activeSelf()) << "hidden once per run";
    EXPECT_EQ(gm->CurrentScore(), 70);

    // A level never died on shows nothing and hides nothing, but still counts as passed.
    SaveData::SetFloat(SavedKeys::PreviousDeathVal.key, 0);
    StartLevel();
    EXPECT_FALSE(marker->activeSelf());
    // Switched on by hand for the same reason as above, as a marker that is already hidden could
    // not show whether the score hid it.
    marker->SetActive(true);
    RunTo(5);
    gm->SetScore(5);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(gm->newHighscoreThisRound);
}

// Starts from a state in which nothing holds the ad back, so a line in the log can be traced to
// the one gate a test has closed.
class CheckForAdTest : public GameManagerTest {
protected:
    // Every gate open: chapter 1, the switch on, no purchase, both cooldowns long past.
    void OpenGates() {
        // Any chapter but the first avoids the rule that makes new players wait some levels for an
        // interstitial.
        AtLevel(1, 0);
        gm->adEnabled = true;
        gm->adCooldown = 60;
        // An hour ago against a cooldown of 60 s. This time is kept in PlayerPrefs, so clearing
        // the prefs after this call would undo it.
        GameManager::LastInterstitialEndTime(DeviceClock::Now().AddSeconds(-3600));
        GameManager::previousAdWatchTime = DeviceClock::Now().AddSeconds(-3600);
    }
    // Keeps just the lines that begin with the refusal text; rfind with position 0 matches at the
    // start of the string and nowhere else. Other log output therefore does not disturb the
    // counts.
    static std::vector<std::string> GateLines(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& m : log.Messages())
            if (m.rfind("[GameManager] Can't show", 0) == 0) out.push_back(m);
        return out;
    }
};

TEST_F(CheckForAdTest, LogsOneLinePerReasonThatHoldsTheInterstitialBack) {
    // The expected texts are compared character by character, spacing included, so a change to the
    // log wording has to be made here too.
    const std::string noAds = "[GameManager] Can't show interstitial ad due to SaveData.GetNoAds()(True)";
    const std::string off = "[GameManager] Can't show interstitialad due to adEnabled(False)";
    const std::string early =
        "[GameManager] Can't show interstitialad due to ChapterManager.instance.currentChapterIndex == 0 && "
        "ChapterManager.instance.currentSafeHouseIndex(2) < gamesUntilInterstitial(4)";
    // Just the beginning of the line, since the comparison below accepts whatever follows it.
    const std::string cooldown = "[GameManager] Can't show interstitial ad due LastInterstitialEndTime";
    // close shuts one or more gates after OpenGates has run; expected lists the lines in the order
    // in which the gates report.
    struct Case {
        const char* what;
        std::function<void()> close;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"all open", [] {}, {}},
        {"no-ads bought", [] { SaveData::SetNoAds(); }, {noAds}},
        {"switch off", [this] { gm->adEnabled = false; }, {off}},
        {"first chapter, level 2", [this] { AtLevel(0, 2); }, {early}},
        {"an ad just watched", [this] { gm->ResetAdData(); }, {cooldown}},
        {"everything closed",
         [this] {
             SaveData::SetNoAds();
             gm->adEnabled = false;
             AtLevel(0, 2);
             gm->ResetAdData();
         },
         {noAds, off, early, cooldown}},
    };
    for (const Case& c : cases) {
        // Clearing comes first because the no-ads purchase of an earlier case is saved in the
        // prefs, and because OpenGates then writes its own time there.
        PlayerPrefs::DeleteAll();
        OpenGates();
        c.close();
        // Created after the gates are set, so it collects what CheckForAd logs and not what the
        // preparation does.
        LogCapture log;
        gm->CheckForAd();
        const auto lines = GateLines(log);
        // An ASSERT, because the loop below indexes both lists and would run past the shorter one
        // if the sizes differed.
        ASSERT_EQ(lines.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.expected[i], 0), 0u) << c.what << ": " << lines[i];
    }
}

TEST_F(CheckForAdTest, WatchingAnAdOnlyOnOneClockDoesNotHoldItBack) {
    OpenGates();
    // Two times govern the cooldown. A fresh previousAdWatchTime by itself must not hold the ad
    // back while the saved interstitial time is an hour old.
    GameManager::previousAdWatchTime = DeviceClock::Now();   // the other clock is long past
    LogCapture log;
    gm->CheckForAd();
    EXPECT_TRUE(GateLines(log).empty());
}

TEST_F(CheckForAdTest, AFreshInstallStoresNowAndAFarFutureSaveDoesNotBreakTheGate) {
    OpenGates();
    PlayerPrefs::DeleteKey(SavedKeys::LastInterstitialEndTime.key);
    // Reading has a side effect: with no saved value the getter stores the current time, which the
    // next check finds in the prefs.
    const DateTime read = GameManager::LastInterstitialEndTime();
    EXPECT_EQ(PrefsWrapper::GetString(SavedKeys::LastInterstitialEndTime.key, ""), OrvUtils::ToExactString(read));
    EXPECT_LE((DeviceClock::Now() - read).TotalSeconds(), 1);

    // Both clocks stand at the end of what DateTime can hold, where adding even the 60 s cooldown
    // would leave the range. The gate must still answer, with one refusal.
    PrefsWrapper::SetString(SavedKeys::LastInterstitialEndTime.key, "12/31/9999 23:59:59");
    GameManager::previousAdWatchTime = DateTime::MaxValue;
    LogCapture log;
    gm->CheckForAd();
    EXPECT_EQ(GateLines(log).size(), 1u);
}

TEST_F(GameManagerTest, RemoteValuesAreClampedBeforeUse) {
    using R = RemoteSettingsHandler;
    // Two values below zero, two far above their limits and one that is not a number. The switch
    // is a plain bool and has nothing to clamp.
    R::intRemoteData[R::Keys_Ints::InterstitialCooldown] = -50;
    R::intRemoteData[R::Keys_Ints::RewardedAdCooldown] = 10'000'000;
    R::intRemoteData[R::Keys_Ints::InterstitialRounds] = 5000;
    R::intRemoteData[R::Keys_Ints::FPPLevel] = -3;
    R::floatRemoteData[R::Keys_Floats::FPPDuration] = std::numeric_limits<float>::quiet_NaN();
    R::boolRemoteData[R::Keys_Bools::InterstitialEnabled] = true;
    LogCapture log;
    R::UpdateRemoteVariables.Invoke();
    EXPECT_EQ(gm->adCooldown, 0);
    EXPECT_EQ(gm->rewardedAdCooldown, GameManager::MaxRemoteCooldownSeconds);
    EXPECT_EQ(gm->gamesUntilInterstitial, GameManager::MaxRemoteLevelIndex);
    EXPECT_EQ(gm->fppGamesUntilReady, 0);
    // NaN compares false with every bound, so it cannot be clamped to one; 172800 s, which is 48
    // hours, takes its place.
    EXPECT_EQ(gm->fppTimer, 172800);
    EXPECT_TRUE(gm->adEnabled);
    // One line for each of the five corrected values, and none for the switch.
    EXPECT_EQ(log.Count("[GameManager] Remote "), 5u);

    // A zero cooldown from the remote still lets the gate run on a never-watched clock.
    AtLevel(1, 0);
    EXPECT_NO_THROW(gm->CheckForAd());

    // In range, the remote value is taken as it is; absent keys give the documented defaults.
    R::intRemoteData.clear();
    R::floatRemoteData[R::Keys_Floats::FPPDuration] = 3600;
    R::UpdateRemoteVariables.Invoke();
    // With the integers cleared, the cooldowns go to 60 and 30 rather than keeping the 0 and the
    // maximum set above, while gamesUntilInterstitial does keep its last value.
    EXPECT_EQ(gm->adCooldown, 60);
    EXPECT_EQ(gm->rewardedAdCooldown, 30);
    EXPECT_EQ(gm->fppTimer, 3600);
    EXPECT_EQ(gm->gamesUntilInterstitial, GameManager::MaxRemoteLevelIndex) << "absent: keeps its value";
}

TEST_F(GameManagerTest, PauseStoresTheLastPlayedTimeAndReportsAliveTime) {
    StartLevel();
    // Moves the clock away from the start of the level, so a stored time equal to now must have
    // been written by the pause.
    DeviceClock::Advance(TimeSpan::FromMinutes(5));
    scene().SendApplicationPause(true);
    EXPECT_EQ(GameManager::stateOnPause, GameState::InGame);
    EXPECT_EQ(SaveData::GetLastPlayedTime().ToString(), DeviceClock::Now().ToString());
    const auto* alive = FindEvent("af_alive_time");
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->paramNames, std::vector<std::string>{"Total_Playtime"});

    // Resuming and regaining focus do nothing; losing focus and quitting store the time again.
    DeviceClock::Advance(TimeSpan::FromMinutes(5));
    // The state is changed before resuming; if resuming recorded it again, stateOnPause would read
    // Paused instead of InGame.
    gm->SetGameState(GameState::Paused);
    scene().SendApplicationPause(false);
    scene().SendApplicationFocus(true);
    EXPECT_EQ(GameManager::stateOnPause, GameState::InGame);
    EXPECT_EQ(EventCount("af_alive_time"), 1);
    // The clock has moved five minutes since the pause, so the two times differ as long as neither
    // resuming nor regaining focus stores anything.
    EXPECT_NE(SaveData::GetLastPlayedTime().ToString(), DeviceClock::Now().ToString());
    scene().SendApplicationFocus(false);
    EXPECT_EQ(SaveData::GetLastPlayedTime().ToString(), DeviceClock::Now().ToString());
    // Another step of the clock, so the time stored on quitting cannot be mistaken for the one
    // stored when focus was lost.
    DeviceClock::Advance(TimeSpan::FromMinutes(5));
    scene().SendApplicationQuit();
    EXPECT_EQ(SaveData::GetLastPlayedTime().ToString(), DeviceClock::Now().ToString());
}

}  // namespace
