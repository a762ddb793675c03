/*
 * Takes the game from start-up through runs and back to the menu, calling the other managers in a
 * set order. StartGame opens a run and ContinueGame resumes one from the Havlok; GameOver closes
 * it and, after a delay, GameOverFinished shows the results and cleans up through ReturnToMenu.
 * The flags gameOverThisRun and gameDataReset keep the closing steps from running twice, so both
 * ways into play must clear them. Two records are kept apart: the highscore counts levels, while
 * the previous death is a fraction of the zone's length. Managers reached through an instance
 * pointer are tested first and skipped when absent.
 */
#include "run/GameManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceClock.h"
#include "engine/DeviceInfo.h"
#include "engine/EngineAnalytics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/EnumInfo.h"
#include "foundation/Extensions.h"
#include "foundation/LowEndDevice.h"
#include "foundation/OrvUtils.h"
#include "foundation/PlayTimeTracker.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "foundation/UlmUtils.h"
#include "meta/CurrencyManager.h"
#include "meta/LootManager.h"
#include "meta/SideQuests.h"
#include "meta/Vault.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/CheckpointManager.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/FogProfile.h"
#include "run/Player.h"
#include "run/PowerupManager.h"
#include "screens/FTUEManager.h"
#include "screens/UI3DBackground.h"
#include "screens/UI_Currency.h"
#include "screens/UI_Distance.h"
#include "screens/UI_EOR.h"
#include "screens/UI_FPP.h"
#include "screens/UI_HUD.h"
#include "screens/UI_MainMenu.h"
#include "screens/UI_Store.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"
#include "ui/LocIDs.h"
#include "ui/PanelManager.h"
#include "ui/PopupMessageBase.h"
#include "ui/PopupWindowContainer.h"

namespace game {

HAVLOK_COMPONENT(GameManager)

namespace {
// Without a chapter manager the index is 0, which the checks below read as the first chapter; the
// helpers after it do the same for levels.
int ChapterIndex() { return ChapterManager::instance ? ChapterManager::instance->currentChapterIndex : 0; }
int LevelIndex() { return ChapterManager::instance ? ChapterManager::instance->currentSafeHouseIndex : 0; }
int HighestChapterIndex() { return ChapterManager::instance ? ChapterManager::instance->highestChapterIndex : 0; }
int GlobalLevel() {
    return ChapterManager::instance ? ChapterManager::instance->ChapterIndependentSafeHouseIndex() : 0;
}
// Without a tutorial manager there is no tutorial to wait for.
bool TutorialDisabled() { return !FTUEManager::instance || FTUEManager::instance->isFtueDisabled; }

PanelManager* Panels() { return PanelManager::Instance.get(); }

const char* BoolText(bool b) { return b ? "True" : "False"; }

// A saved time far in the future must not take the date past its range.
engine::DateTime AddSecondsClamped(const engine::DateTime& t, double seconds) {
    // The double is used for the range test alone, as it cannot hold every tick count of today's
    // dates exactly; the result comes from AddSeconds.
    const double ticks = static_cast<double>(t.Ticks()) + seconds * static_cast<double>(engine::TimeSpan::TicksPerSecond);
    // Written as a negation so that a NaN number of seconds also ends here, at MaxValue, instead
    // of reaching AddSeconds.
    if (!(ticks < static_cast<double>(engine::DateTime::MaxTicks))) return engine::DateTime::MaxValue;
    if (ticks <= 0) return engine::DateTime::MinValue;
    return t.AddSeconds(seconds);
}

// Touch or mouse, whichever the device has.
bool PrimaryPointerDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    // The count is tested first because touch 0 exists only while a finger is down. Only the frame
    // in which the touch begins counts, not a finger held on the screen.
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

// Several of these, such as fppTimer, adCooldown and adEnabled, are only starting values:
// UpdateRemoteVariables may replace them while the game runs.
void GameManager::Describe(engine::Fields<GameManager>& f) {
    f.Field("allGameModeData", &GameManager::allGameModeData);
    f.Field("highscorePrefab", &GameManager::highscorePrefab);
    f.Field("timeUntilEOR", &GameManager::timeUntilEOR);
    f.Field("tutorialGroupChances", &GameManager::tutorialGroupChances);
    f.Field("tutorialGroupOverride", &GameManager::tutorialGroupOverride);
    f.Field("shouldOverrideGroup", &GameManager::shouldOverrideGroup);
    f.Field("testLowEnd", &GameManager::testLowEnd);
    f.Field("fppTimer", &GameManager::fppTimer);
    f.Field("fppGamesUntilReady", &GameManager::fppGamesUntilReady);
    f.Field("vipGamesUntilReady", &GameManager::vipGamesUntilReady);
    f.Field("vipGamesUntilReadyP2", &GameManager::vipGamesUntilReadyP2);
    f.Field("gamesUntilInterstitial", &GameManager::gamesUntilInterstitial);
    f.Field("adCooldown", &GameManager::adCooldown);
    f.Field("rewardedAdCooldown", &GameManager::rewardedAdCooldown);
    f.Field("adEnabled", &GameManager::adEnabled);
    f.Field("timeUntillRateme", &GameManager::timeUntillRateme);
}

// ---- State ----

void GameManager::SetGameState(GameState state) {
    // Kept before the change, so that the test below can tell entering the Havlok from staying in
    // it: setting the same state twice saves the timer once.
    previousState = currentGameState;
    currentGameState = state;
    // A run that ends at the Havlok keeps its play time as a death does.
    if (state == GameState::Havlok && previousState != GameState::Havlok) SaveGamePlayTimer();
}

bool GameManager::IsCurrentGameState(GameState state) { return currentGameState == state; }

bool GameManager::IsCurrentGameState(const std::vector<GameState>& states) {
    return std::find(states.begin(), states.end(), currentGameState) != states.end();
}

void GameManager::SetGameMode(GameMode mode) { currentGameMode = mode; }

void GameManager::Update() {
    CheckForInteraction();
    // Only time in the InGame state counts, so the menu, the Havlok and the results screen add
    // nothing.
    if (IsCurrentGameState(GameState::InGame)) gamePlayTimer += engine::Time::deltaTime;
}

// ---- Life cycle ----

void GameManager::FreeMemory() { UlmUtils::ClearMemory(); }

void GameManager::StartGame() {
    SetTargetFrameRate(60);
    FreeMemory();
    // Begins at the saved total, so the timer adds up over runs instead of measuring one.
    gamePlayTimer = SaveData::GetGameplayTimer();
    newHighscoreThisRound = false;
    // Opens the guard in GameOver again; left set, a death in this run would be ignored with a
    // warning.
    gameOverThisRun = false;
    ResetRoundData();

    if (Player* player = Player::instance.get()) {
        player->LoadBody();
        player->ResetPlayer();
    }
    if (LootManager::instance) LootManager::instance->StartRun();
    if (EnvironmentManager* env = EnvironmentManager::instance.get()) {
        // Zero and false stand for a run from the beginning; ContinueGame passes the player's z
        // and true instead.
        env->SetPreviousHavlokTotal(0, false);
        env->SetLightingValues();
        env->SpawnInitialKits();
    }
    if (EnemyManager::instance) EnemyManager::instance->PrepareEnemiesForGame();
    if (EnemySpawnManager::instance) EnemySpawnManager::instance->SpawnInitialEnemies();

    // Changed only after the player, kits and enemies are set up, because from here on Update
    // counts play time and AddCoinsThisRound accepts coins.
    SetGameState(GameState::InGame);
    if (UI3DBackground::instance) UI3DBackground::instance->ToggleVisibility(false);
    if (CheckpointManager::instance)
        CheckpointManager::MetersUntilNextCheckpoint(static_cast<float>(CheckpointManager::instance->milestoneInterval));
    RemoveCurrentDeathMarker();
    SetScore(0);
    if (CameraRig::instance) CameraRig::instance->ResetCamera();
    highscoreVal = SaveData::GetFloat(SavedKeys::PreviousDeathVal.key, 0);
    if (UI_Distance* distance = UI_Distance::instance.get()) {
        distance->BeginGame();
        distance->SetHighScoreMarker();
    }
    if (FTUEManager* ftue = FTUEManager::instance.get()) {
        ftue->InitLevelFtue(ChapterIndex(), LevelIndex());
        ftue->HandleSpawningEliteEnemy();
    }
    if (SideQuests::Inst) SideQuests::Inst->RoundStarted();
    UAManager::SendAnalyticsEvent("Level_Start", {"Chapter_Index", "Level_Index"}, {ChapterIndex(), LevelIndex()});
    if (Player::instance) Player::instance->ExitHavlok();
    FreeMemory();
    // Lets the next ResetInGameData do its work, which it skips while the flag is true.
    gameDataReset = false;
}

// Resumes from the Havlok without loading the body, resetting the player, reading the saved timer
// or zeroing the score, so these carry over from the part already played. The round's counters do
// start again, so they cover only the stretch since the last Havlok.
void GameManager::ContinueGame() {
    gameOverThisRun = false;
    ResetRoundData();
    if (PanelManager* panels = Panels()) panels->SwitchToScreen(PanelID::Havlok, PanelID::HUD);
    // A track that is still playing only has its volume raised, so the music does not jump back to
    // its beginning.
    if (engine::AudioCues::IsSoundPlaying("Music_Game"))
        engine::AudioCues::SetCategoryVolume("Music", 1);
    else
        engine::AudioCues::PlaySound("Music_Game");
    if (LootManager::instance) LootManager::instance->StartRun();
    if (EnemyManager::instance) EnemyManager::instance->PrepareEnemiesForGame();
    if (EnvironmentManager* env = EnvironmentManager::instance.get()) {
        // The player's place along the lane becomes the new starting point; without a player or
        // node it falls back to 0.
        const float z = Player::instance && Player::instance->playerNode ? Player::instance->playerNode->position().z : 0;
        env->SetPreviousHavlokTotal(z, true);
        env->SetLightingValues();
        env->OpenHavlokBackGate();
    }
    if (EnemySpawnManager::instance) EnemySpawnManager::instance->SpawnInitialEnemies();
    SetGameState(GameState::InGame);
    if (UI3DBackground::instance) UI3DBackground::instance->ToggleVisibility(false);
    RemoveCurrentDeathMarker();
    if (UI_Distance::instance) UI_Distance::instance->BeginGame();
    gameDataReset = false;
    if (FTUEManager* ftue = FTUEManager::instance.get()) {
        // One further than StartGame passes: at level index 3 the tutorial is set up for 4.
        ftue->InitLevelFtue(ChapterIndex(), LevelIndex() + 1);
        ftue->HandleSpawningEliteEnemy();
    }
    if (Player::instance) Player::instance->ExitHavlok();
}

// Shared by both ways into play. It leaves the score, the play timer and newHighscoreThisRound
// alone, so a caller that wants those reset must do it itself, as StartGame does.
void GameManager::ResetRoundData() {
    zombiesKilledThisRound = 0;
    powerupsThisRound = 0;
    distanceThisRound = 0;
    cashEarnedThisRound = 0;
    charactersUnlockedThisRun.clear();
    if (CheckpointManager::instance) CheckpointManager::instance->bossesFoughtThisCheckpoint = 0;
}

// Ends the run in two stages. The player and enemies go and the death is recorded at once; the
// state change, the jackpot and the results screen follow in GameOverFinished after timeUntilEOR
// seconds.
void GameManager::GameOver() {
    if (IsCurrentGameState(GameState::GameOver)) return;
    // Until GameOverFinished the state is still Continue, so the state alone does not stop a second call.
    if (gameOverThisRun) {
        engine::Debug::LogWarning("[GameManager] GameOver ignored: this run is already over");
        return;
    }
    gameOverThisRun = true;

    SaveGamePlayTimer();
    if (Player::instance) Player::instance->RemoveBody();
    if (EnemyManager::instance) EnemyManager::instance->RemoveAllEnemies();
    CheckNewHighscore(true);
    SpawnDeathMarker();
    if (PanelManager* panels = Panels()) panels->DisableScreen(PanelID::HUD);
    if (CameraRig::instance) CameraRig::instance->GoToDeathPos();
    if (FTUEManager::instance) FTUEManager::instance->LevelEnd();
    // Cleared after CheckNewHighscore, which may just have set it. ContinueGame does not clear the
    // flag, so it must not be left standing here.
    newHighscoreThisRound = false;
    Invoke(&GameManager::GameOverFinished, timeUntilEOR);
}

void GameManager::GameOverFinished() {
    SetGameState(GameState::GameOver);
    const float cap = DesignManager::instance ? DesignManager::instance->timeUntilJackpot : 5.0f;
    // Each finished run adds one until the cap: with the fallback of 5, a saved 4 becomes 5 and
    // then stays at 5.
    SaveData::SetCurrentJackpot(std::min(SaveData::GetCurrentJackpot() + 1, cap));
    // The results are filled in before ReturnToMenu, which clears the run's enemies and resets the
    // design and the powerups.
    ShowEOR();
    // False keeps the results on screen and the state at GameOver; only the saving and cleaning
    // part of ReturnToMenu runs.
    ReturnToMenu(PanelID::EOR, false);
    engine::AudioCues::SetCategoryVolume("Music", 0);
    if (!GameOverEvent.Empty()) GameOverEvent.Invoke();
}

void GameManager::ShowEOR() {
    if (UI_EOR::instance) UI_EOR::instance->SetEORValues();
    if (PanelManager* panels = Panels()) panels->SwitchToScreen(PanelID::HUD, PanelID::EOR);
}

void GameManager::ReturnToMenu(PanelID fromScreen, bool switchState) {
    if (EnvironmentManager::instance) EnvironmentManager::instance->UnloadObjectPools();
    if (Vault::Inst) Vault::Inst->SaveCash();
    // Leaving from the pause screen does not pass through GameOver, so the highscore is settled
    // here.
    if (fromScreen == PanelID::Pause) CalculateHighscoreValue(true);
    if (switchState) {
        if (PanelManager* panels = Panels()) panels->SwitchToScreen(fromScreen, PanelID::MainMenu);
        if (CameraRig::instance && CameraRig::instance->followCam) CameraRig::instance->followCam->SetEnabled(false);
        // Early in the tutorial, in chapter 0 at level index 0 or 1, the navigation stays hidden.
        // ProceedToGame applies the same rule after the splash, and the two must agree.
        if (ChapterIndex() == 0 && LevelIndex() <= 1 && !TutorialDisabled())
            if (PanelManager* panels = Panels()) panels->DisableScreen(PanelID::Navigation);
        SetGameState(GameState::Menu);
    }
    ResetInGameData();
    MenuReturnData();
}

// Works once per run: the flag stays set until StartGame or ContinueGame clears it, so going from
// the results to the menu does not clear everything a second time.
void GameManager::ResetInGameData() {
    if (gameDataReset) return;
    gameDataReset = true;
    if (EnemyManager::instance) EnemyManager::instance->ClearAllEnemies();
    if (UI_HUD::instance) UI_HUD::instance->DeleteIndicatorUI();
    if (DesignManager::instance) DesignManager::instance->ResetDesign();
    if (PowerupManager::Instance) PowerupManager::Instance->EORReset();
}

void GameManager::MenuReturnData() {
    // A plain ++ would be undefined behaviour at the largest int, hence the helper.
    SaveData::SetGamesPlayed(Extensions::SaturatedIncrement(SaveData::GetGamesPlayed()));
    if (UI_Distance* distance = UI_Distance::instance.get()) {
        distance->SetHighScoreMarker();
        distance->SetCurrentZoneText();
    }
    OrvUtils::CollectGarbage();
}

// ---- Score and counters ----

float GameManager::ReachedFraction(bool eor) {
    const EnvironmentManager* env = EnvironmentManager::instance.get();
    const float length = EnvironmentManager::TotalZoneLength();
    // The negation also catches a NaN length, so the division below has a length above zero.
    if (!env || !(length > 0)) return 0;
    // With a zone of 200 and 50 still to go this gives 1 - 50 / 200 = 0.75. The result is not
    // clamped: a player farther from the safe house than the zone is long gets a negative value.
    return 1 - env->PlayerDistanceFromSafeHouse(eor) / length;
}

// The value is only stored. The alert depends on how far the player has come: with an earlier
// death saved at 0.4, the first call at 0.41 raises it, and the flag then ends the comparison for
// the rest of the round.
void GameManager::SetScore(int value) {
    currentScore = value;
    if (newHighscoreThisRound) return;
    const float reached = ReachedFraction(false);
    if (!(highscoreVal < reached)) return;
    // Passing the place of an earlier death on this level.
    if (highscoreVal > 0) {
        if (UI_HUD::instance) UI_HUD::instance->ShowHighscoreAlert();
        if (UI_Distance::instance) UI_Distance::instance->UpdateHighscoreMarker(false);
    }
    // Set even when no earlier death was saved, so a first attempt shows no alert and is not
    // compared again.
    newHighscoreThisRound = true;
}

void GameManager::CheckNewHighscore(bool fromDeath) {
    if (fromDeath) {
        const float reached = ReachedFraction(true);
        const std::string_view key = SavedKeys::PreviousDeathVal.key;
        // Keeps the farthest death: a saved 0.6 survives a run that ends at 0.5. As a missing
        // entry reads as 0, a fraction of 0 or less is not stored.
        if (SaveData::GetFloat(key, 0) < reached) SaveData::SetFloat(key, reached);
    }
    CalculateHighscoreValue(fromDeath);
}

void GameManager::CalculateHighscoreValue(bool fromDeath) {
    // The highscore counts levels completed, not distance.
    currentScore = GlobalLevel();
    // Replaying an earlier chapter cannot raise the record. The comparison is strict, so reaching
    // the same level again writes nothing. Note that the line above has already replaced any
    // points gathered through AddScore.
    if (highscore < currentScore && ChapterIndex() == HighestChapterIndex()) {
        SaveData::SetHighscore(currentScore);
        newHighscoreThisRound = true;
        highscore = currentScore;
    }
}

void GameManager::AddCoinsThisRound(double amount) {
    // Coins that arrive in another state, such as in the Havlok or after the run, are left out of
    // the round's total.
    if (IsCurrentGameState(GameState::InGame)) cashEarnedThisRound += amount;
}

void GameManager::AddZombieKilledThisRound() { ++zombiesKilledThisRound; }

void GameManager::AddPowerupsThisRound(int amount) { powerupsThisRound += amount; }

void GameManager::AddScore(int value) {
    // Without a design manager points count once.
    const int multiplier = DesignManager::instance ? DesignManager::instance->currentScoreMultiplier : 1;
    currentScore += value * multiplier;
}

void GameManager::SetDistanceThisRound(int amount) { distanceThisRound = amount; }

void GameManager::AddCharacterThisRun(const std::string& id) { charactersUnlockedThisRun.push_back(id); }

int GameManager::CalculateCoinsEarned() {
    SaveData::GetCurrentDifficultyIndex();
    return 0;
}

bool GameManager::CanTrialLegendaryWeaponThisLevel() {
    if (EnemyManager::instance && EnemyManager::instance->IsEliteLevelCurrently()) return false;
    if (currentGameMode == GameMode::Vehicle) return false;
    // In the first chapter, index 0, level index 7 is the first that qualifies; later chapters
    // qualify from their first level. The elite and vehicle tests above rule a level out wherever
    // it lies.
    return ChapterIndex() > 0 || LevelIndex() > 6;
}

// ---- Markers ----

void GameManager::SpawnDeathMarker() {
    // The old marker goes first, since the assignment below would drop the only reference held
    // here and leave it standing in the scene.
    RemoveCurrentDeathMarker();
    float z = Player::instance ? Player::instance->GetForwardNodePositon().z : 0;
    // In vehicle mode the marker stands 4 units further back: a forward node at z = 120 puts it at
    // 116.
    if (currentGameMode == GameMode::Vehicle) z -= 4;
    currentDeathMarker = engine::Instantiate(highscorePrefab, engine::Vector3(0, 0, z), engine::Quaternion::identity);
}

void GameManager::SpawnHighscoreMarker() {
    const int saved = SaveData::GetHighscore();
    if (saved <= 0) return;
    currentHighscoreMarker = engine::Instantiate(highscorePrefab, engine::Vector3(0, 0, static_cast<float>(saved)),
                                                 engine::Quaternion::identity);
}

void GameManager::RemoveHighscoreMarker() {
    engine::Destroy(currentHighscoreMarker);
    currentHighscoreMarker = nullptr;
}

void GameManager::RemoveCurrentDeathMarker() {
    engine::Destroy(currentDeathMarker);
    // Emptied at once, so that no later call reaches a marker already handed to Destroy.
    currentDeathMarker = nullptr;
}

engine::Routine GameManager::ClearGC() {
    // One collection per frame: the wait gives control back to the engine until the end of the
    // frame, so the eight do not add up to a single long stall.
    for (int i = 0; i < 8; ++i) {
        OrvUtils::CollectGarbage();
        co_await engine::WaitForEndOfFrame{};
    }
}

// ---- Start-up ----

void GameManager::Init() {
    // The first manager keeps the place; a later one does not take over while it lives.
    if (!instance) instance = this;
    PlayTimeTracker::sessionStart = engine::DeviceClock::Now();
    CheckForTutorialGroup();
    // Multi-touch and the iOS haptics package have no switch on this platform.
    isLowEnd = LowEndDevice::IsLowEnd() || testLowEnd;
    Enemy::useThreading = false;
    // Decided before any frame rate is set, because SetTargetFrameRate reads isLowEnd.
    if (isLowEnd) {
        LowEndDevice::SetResolution(0.6f);
        SetTargetFrameRate(30);
        engine::DeviceInfo::SetQualityLevel(0);
    } else {
        LowEndDevice::SetResolution(0.7f);
        SetTargetFrameRate(60);
        engine::DeviceInfo::SetQualityLevel(1);
    }
    SetGameState(GameState::Menu);
    AssignGameModeData();
    engine::AudioCues::SetGlobalVolume(SaveData::IsGameMuted() ? 0.0f : 1.0f);
    hapticsOff = SaveData::AreHapticsOff();

    // A destroyed manager must not be called; its connections go with it.
    engine::Ref<GameManager> self(this);
    currencyConnection = CurrencyManager::currencyChangedCallback.Add([self](bool isAdding) {
        if (self) self->UpdateCurrencyUI(isAdding);
    });
    // Read once into a flag, so that CheckForInteraction does not have to ask the prefs in every
    // frame.
    isFirstInteraction = PrefsWrapper::GetInt(SavedKeys::FirstTouch.key, 0) == 0;
    isFirstAd = PrefsWrapper::GetInt(SavedKeys::FirstAd.key, 0) == 0;
    highscore = SaveData::GetHighscore();
    Invoke(&GameManager::LateStart, 0.1f);
    remoteConnection = RemoteSettingsHandler::UpdateRemoteVariables.Add([self] {
        if (self) self->UpdateRemoteVariables();
    });
}

// Runs 0.1 seconds after Init, so the size is read after the resolution has been set and not
// within the same call.
void GameManager::LateStart() {
    SCREEN_WIDTH = static_cast<float>(engine::DeviceInfo::screenWidth);
    SCREEN_HEIGHT = static_cast<float>(engine::DeviceInfo::screenHeight);
}

// A low-end device gets 30 whatever is asked for, which also holds back the 60 that StartGame
// requests.
void GameManager::SetTargetFrameRate(int target) { engine::DeviceInfo::SetTargetFrameRate(isLowEnd ? 30 : target); }

// Takes the group from the override, else from the prefs, else from a roll. Only a rolled group is
// saved, so a player keeps it over later starts while an override leaves no trace in the prefs.
void GameManager::CheckForTutorialGroup() {
    const std::string_view key = SavedKeys::TutorialGroup.key;
    if (shouldOverrideGroup) {
        tutorialGroup = tutorialGroupOverride;
        return;
    }
    if (engine::PlayerPrefs::HasKey(key)) {
        tutorialGroup = PrefsWrapper::GetInt(key, 0);
        return;
    }
    // The chances are read as rising upper limits, not as separate shares: with {50, 100} a roll
    // of 30 gives group 0 and a roll of 70 gives group 1. A roll above the last limit leaves
    // tutorialGroup as it was, and that value is saved.
    const float roll = engine::Random::Range(0.0f, 100.0f);
    for (size_t i = 0; i < tutorialGroupChances.size(); ++i)
        if (roll <= tutorialGroupChances[i]) {
            tutorialGroup = static_cast<int>(i);
            break;
        }
    PrefsWrapper::SetInt(key, tutorialGroup);
}

void GameManager::AssignGameModeData() {
    gameModeData.clear();   // filled afresh by every start-up, also a second one in the same process
    // When a mode is listed twice, emplace keeps the first entry and the second is only logged.
    for (const GameModeData& data : allGameModeData)
        if (!gameModeData.emplace(data.currentMode, data).second)
            engine::Debug::LogError("[GameManager] Game mode listed twice: " + EnumName(data.currentMode));
    allGameModeData.clear();
}

void GameManager::UpdateRemoteVariables() {
    using R = RemoteSettingsHandler;
    // The two cooldowns and adEnabled pass fixed fallbacks (60, 30 and false), whereas the values
    // further down pass their own current ones and so keep what the scene set. The limits keep a
    // negative or huge remote number out of the later time calculations.
    adCooldown = static_cast<float>(
        R::GetIntInRange(R::Keys_Ints::InterstitialCooldown, 60, 0, MaxRemoteCooldownSeconds, "GameManager"));
    rewardedAdCooldown = static_cast<float>(
        R::GetIntInRange(R::Keys_Ints::RewardedAdCooldown, 30, 0, MaxRemoteCooldownSeconds, "GameManager"));
    adEnabled = R::GetBool(R::Keys_Bools::InterstitialEnabled, false);
    fppTimer = R::GetFloatInRange(R::Keys_Floats::FPPDuration, fppTimer, 0, MaxRemoteFppSeconds, "GameManager");
    fppGamesUntilReady = R::GetIntInRange(R::Keys_Ints::FPPLevel, fppGamesUntilReady, 0, MaxRemoteLevelIndex, "GameManager");
    gamesUntilInterstitial =
        R::GetIntInRange(R::Keys_Ints::InterstitialRounds, gamesUntilInterstitial, 0, MaxRemoteLevelIndex, "GameManager");
}

// Empties the mode table and the listeners, so that a second start-up in the same process does not
// meet entries of the first.
void GameManager::DeInit() {
    if (instance) instance->allGameModeData.clear();
    gameModeData = {};
    GameOverEvent.Clear();
}

void GameManager::CheckForInteraction() {
    // Called in every frame; the flag is tested first, so after the first press the input is no
    // longer read.
    if (!isFirstInteraction || !PrimaryPointerDown()) return;
    isFirstInteraction = false;
    UAManager::SendGameAnalyticEventWithSessionTime("First_Interaction");
    engine::EngineAnalytics::Service().CustomEvent("first_interaction");
    PrefsWrapper::SetInt(SavedKeys::FirstTouch.key, 1);
    // Written out at once: if the process ended before the prefs were stored, the next start would
    // report a first touch again.
    engine::PlayerPrefs::Save();
}

void GameManager::ProceedToGame() {
    const int chapter = ChapterIndex();
    const int level = LevelIndex();
    const bool ftueDisabled = TutorialDisabled();
    // Any one of these is enough to go to the menu: no tutorial, a later chapter or a later level.
    // Only a new player with the tutorial on takes the other branch.
    if (ftueDisabled || chapter != 0 || level != 0) {
        if (PanelManager* panels = Panels()) {
            panels->SwitchToScreen(PanelID::Splash, PanelID::MainMenu);
            if (chapter == 0 && level <= 1 && !ftueDisabled) panels->DisableScreen(PanelID::Navigation);
        }
    } else {
        // The tutorial's first level starts straight from the splash.
        if (PanelManager* panels = Panels()) panels->DisableScreen(PanelID::Splash);
        if (UI_MainMenu::instance) UI_MainMenu::instance->StartGame();
    }
    // Separate from the first touch in CheckForInteraction: this one is reported on leaving the
    // splash, without any press, and is remembered in SaveData under its own key.
    if (SaveData::GetInt(SavedKeys::FirstInteraction.key, 0) == 0) {
        UAManager::SendAnalyticsEvent("First_Interaction");
        SaveData::SetInt(SavedKeys::FirstInteraction.key, 1);
    }
}

// ---- Advertisements ----

engine::DateTime GameManager::LastInterstitialEndTime() {
    const std::string_view key = SavedKeys::LastInterstitialEndTime.key;
    const engine::DateTime t = OrvUtils::ToExactDateTime(PrefsWrapper::GetString(key, ""), engine::DeviceClock::Now());
    // Reading also writes. Without a saved time the fallback is now, and storing it fixes the
    // start of the cooldown; otherwise each read would move it forward again.
    PrefsWrapper::SetString(key, OrvUtils::ToExactString(t));
    return t;
}

void GameManager::LastInterstitialEndTime(const engine::DateTime& value) {
    PrefsWrapper::SetString(SavedKeys::LastInterstitialEndTime.key, OrvUtils::ToExactString(value));
}

void GameManager::ResetAdData() {
    // Read once, so that both times tested by CheckForAd start equal.
    const engine::DateTime now = engine::DeviceClock::Now();
    LastInterstitialEndTime(now);
    previousAdWatchTime = now;
}

// Logs what stands in the way of an interstitial and shows nothing itself. The conditions are
// tested independently, so one call can log several reasons.
void GameManager::CheckForAd() {
    const bool noAds = SaveData::GetNoAds();
    if (noAds)
        engine::Debug::Log(std::string("[GameManager] Can't show interstitial ad due to SaveData.GetNoAds()(") +
                           BoolText(noAds) + ")");
    if (!adEnabled)
        engine::Debug::Log(std::string("[GameManager] Can't show interstitialad due to adEnabled(") +
                           BoolText(adEnabled) + ")");
    if (ChapterIndex() == 0 && LevelIndex() < gamesUntilInterstitial)
        engine::Debug::Log(
            "[GameManager] Can't show interstitialad due to ChapterManager.instance.currentChapterIndex == 0 && "
            "ChapterManager.instance.currentSafeHouseIndex(" +
            std::to_string(LevelIndex()) + ") < gamesUntilInterstitial(" + std::to_string(gamesUntilInterstitial) +
            ")");
    const engine::DateTime now = engine::DeviceClock::Now();
    const engine::DateTime lastEnd = AddSecondsClamped(LastInterstitialEndTime(), adCooldown);
    const engine::DateTime lastWatch = AddSecondsClamped(previousAdWatchTime, adCooldown);
    // The cooldown holds only while both times are still ahead. With 60 seconds, an ad that ended
    // 20 seconds ago does not hold on its own if the last one was watched 90 seconds ago.
    if (lastEnd >= now && lastWatch >= now)
        engine::Debug::Log(
            "[GameManager] Can't show interstitial ad due LastInterstitialEndTime.AddSeconds(adCooldown)(" +
            lastEnd.ToString() + ") >= Now && previousAdWatchTime.AddSeconds(adCooldown)(" + lastWatch.ToString() +
            ") >= Now");
}

void GameManager::CheckForFirstAd() {
    if (!isFirstAd) return;
    // Cleared before the event is sent, so further ads in this session report nothing; the saved
    // entry does the same for later starts.
    isFirstAd = false;
    UAManager::SendGameAnalyticEventWithSessionTime("First_Ad_Watched");
    PrefsWrapper::SetInt(SavedKeys::FirstAd.key, 1);
    engine::PlayerPrefs::Save();
}

// ---- Offers ----

void GameManager::ShowFPP(bool onEnable) {
    // The offer starts once per install.
    if (SaveData::HasKey(SaveData::KEY_FPP_END_TIME)) return;
    // In the first chapter the offer waits for level index fppGamesUntilReady; with a higher
    // chapter reached the level no longer matters. A running tutorial holds it back in either
    // case.
    if ((HighestChapterIndex() <= 0 && LevelIndex() < fppGamesUntilReady) || FTUEManager::FtueActive()) return;
    // Saved before anything is shown, as the saved end time is what marks the offer as started. It
    // therefore runs even when there is no popup controller to announce it, and the store and
    // offer screens below are refreshed after it is known.
    SaveData::SetFPPEndTime(OrvUtils::ToExactString(AddSecondsClamped(engine::DeviceClock::Now(), fppTimer)));
    if (PanelManager* panels = Panels(); panels && panels->popupController)
        panels->popupController->PopupOrQueue(std::make_shared<PopupMessageBase::PopupInfo>(
            LocIDs::None, engine::Template(), LocIDs::None, std::vector<LocIDs>{LocIDs::Confirm_Ok},
            PopupWindowContainer::PopupIDs::FPP));
    if (UI_Store::instance) UI_Store::instance->UpdateFPP();
    if (UI_FPP::instance) UI_FPP::instance->UpdateFPP();
}

void GameManager::ShowVIP() {
    if (FTUEManager::FtueActive()) return;
    const int n = GlobalLevel();
    const std::string_view first = SavedKeys::VIPShown1.key;
    const std::string_view second = SavedKeys::VIPShown2.key;
    // The level must equal a threshold exactly, so a level that is passed without this call shows
    // nothing later. Each threshold has its own key and works once.
    if (!((n == vipGamesUntilReady && !SaveData::HasKey(first)) || (n == vipGamesUntilReadyP2 && !SaveData::HasKey(second))))
        return;
    // Two separate tests, so that with equal thresholds a single popup marks both as shown and
    // does not come twice.
    if (n == vipGamesUntilReadyP2) SaveData::SetInt(second, 1);
    if (n == vipGamesUntilReady) SaveData::SetInt(first, 1);
    if (PanelManager* panels = Panels(); panels && panels->popupController)
        panels->popupController->PopupOrQueue(std::make_shared<PopupMessageBase::PopupInfo>(
            LocIDs::None, engine::Template(), LocIDs::None, std::vector<LocIDs>{LocIDs::Confirm_Ok},
            PopupWindowContainer::PopupIDs::VIP));
}

// ---- Used by other subsystems ----

void GameManager::UpdateCurrencyUI(bool isAdding) {
    if (UI_Currency::instance)
        UI_Currency::instance->SetStandardCurrencyText(
            CurrencyManager::FormatCurrencyForUI(CurrencyManager::CurrentStandardCurrency), isAdding);
    // Also plays when currency is spent, as isAdding only goes to the display.
    engine::AudioCues::PlaySound("UI_CashTick");
}

// All the values are written even when the fog is off, so nothing of the previous profile is left
// to appear once fog is turned on.
void GameManager::SetFogSettings(const FogProfile& profile) {
    engine::RenderSettings::fog = profile.fogEnabled;
    engine::RenderSettings::fogColor = profile.fogColour;
    engine::RenderSettings::fogMode = profile.fogMode;
    engine::RenderSettings::fogStartDistance = profile.fogStart;
    engine::RenderSettings::fogEndDistance = profile.fogEnd;
}

// Has to run before the next StartGame or ContinueGame, which zero the round's counters. The
// killer may be null, and the event then names "None". The score sent is the global level if
// CalculateHighscoreValue has already run.
void GameManager::SendAnalytics(const Enemy* killer) {
    AnalyticsManager::PayloadCustomEvent("CoinsCollectedInRound", {{"Coins", Extensions::InvariantText(cashEarnedThisRound)}});
    AnalyticsManager::PayloadCustomEvent("PowerupsCollectedInRound", {{"Powerups", powerupsThisRound}});
    AnalyticsManager::PayloadCustomEvent(
        "Game Over", {{"Enemy", killer ? EnumName(killer->type) : std::string("None")}, {"Score on Death", currentScore}});
}

// ---- Application callbacks ----

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveData::UpdateLastPlayedTime();
}

void GameManager::OnApplicationPause(bool paused) {
    // Only the way into the background matters: the system may end a paused app without a further
    // callback, so the time is saved now and not on return.
    if (!paused) return;
    SaveData::UpdateLastPlayedTime();
    stateOnPause = currentGameState;
    UAManager::SendGameAnalyticEventWithSessionTime("af_alive_time");
}

void GameManager::OnApplicationQuit() { SaveData::UpdateLastPlayedTime(); }

// Writes a running total and not an increment, so saving twice in one run adds nothing.
void GameManager::SaveGamePlayTimer() { SaveData::SetGameplayTimer(gamePlayTimer); }

}  // namespace game
