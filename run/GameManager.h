#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "run/GameMode.h"
#include "run/GameModeData.h"
#include "run/GameState.h"
#include "ui/PanelID.h"

namespace game {

class Enemy;
struct FogProfile;

// Owns the game state and the life cycle of a run: starting a level, the run's counters, the score and the
// saved highscore, the end of a run after a confirmed death and the way back to the menu. It also sets the
// application up at start, gates interstitials, starts the timed offers and answers the application's
// focus, pause and quit.
class GameManager final : public engine::Component {
public:
    // One per process; survives scene reloads unless reset.
    static inline engine::Ref<GameManager> instance;
    static inline GameState currentGameState = GameState::Menu;
    static inline GameState previousState = GameState::Menu;
    static inline GameState stateOnPause = GameState::Menu;
    static inline GameMode currentGameMode = GameMode::Standard;
    static inline std::map<GameMode, GameModeData> gameModeData;
    static inline std::vector<std::string> charactersUnlockedThisRun;
    static inline float gamePlayTimer = 0;   // seconds spent InGame
    static inline engine::Callback<> GameOverEvent;

    static inline bool isLowEnd = false;
    static inline bool hapticsOff = false;
    static inline float SCREEN_WIDTH = 0;
    static inline float SCREEN_HEIGHT = 0;
    static inline engine::DateTime previousAdWatchTime = engine::DateTime::MinValue;
    static inline bool adWaiting = false;
    static inline bool awaitingAdPlay = false;
    static inline bool justSawBoxFTUE = false;

    // Sane ranges for the remote values.
    static constexpr int MaxRemoteCooldownSeconds = 24 * 60 * 60;
    static constexpr float MaxRemoteFppSeconds = 30.0f * 24 * 60 * 60;
    static constexpr int MaxRemoteLevelIndex = 1000;

    // Scene values. The mode list is put into gameModeData at start-up.
    std::vector<GameModeData> allGameModeData;
    engine::Template highscorePrefab;
    engine::Ref<engine::GameObject> currentDeathMarker;
    engine::Ref<engine::GameObject> currentHighscoreMarker;
    float timeUntilEOR = 1;

    int highscore = 0;          // levels, saved as "HighScore"
    float highscoreVal = 0;     // best fraction of this level reached on an earlier death
    bool newHighscoreThisRound = false;
    bool gameDataReset = false;

    std::vector<float> tutorialGroupChances;   // ascending thresholds on a roll of 0..100
    int tutorialGroupOverride = 0;
    bool shouldOverrideGroup = false;
    bool testLowEnd = false;
    bool isFirstInteraction = false;
    bool isFirstAd = false;
    float fppTimer = 172800;
    int fppGamesUntilReady = 4;
    int vipGamesUntilReady = 2;
    int vipGamesUntilReadyP2 = 6;
    int gamesUntilInterstitial = 4;
    float adCooldown = 90;
    float rewardedAdCooldown = 30;
    bool adEnabled = false;
    int timeUntillRateme = 10;
    bool offlineCoinsShown = false;

    // The run's counters.
    int CurrentScore() const { return currentScore; }
    int ZombiesKilledThisRound() const { return zombiesKilledThisRound; }
    int PowerupsThisRound() const { return powerupsThisRound; }
    int DistanceThisRound() const { return distanceThisRound; }
    double CashEarnedThisRound() const { return cashEarnedThisRound; }

    static int TutorialGroup() { return tutorialGroup; }
    static void TutorialGroup(int value) { tutorialGroup = value; }
    static bool AutoPlaying() { return autoPlaying; }
    static void AutoPlaying(bool value) { autoPlaying = value; }

    // State.
    void SetGameState(GameState state);
    static bool IsCurrentGameState(GameState state);
    static bool IsCurrentGameState(const std::vector<GameState>& states);
    void SetGameMode(GameMode mode);

    // Life cycle.
    void StartGame();
    void ContinueGame();
    void GameOver();
    void GameOverFinished();
    void ShowEOR();
    void ReturnToMenu(PanelID fromScreen, bool switchState);
    void ResetInGameData();
    void MenuReturnData();
    void ResetRoundData();

    // Score and counters.
    void SetScore(int value);
    void CheckNewHighscore(bool fromDeath);
    void CalculateHighscoreValue(bool fromDeath);
    void AddCoinsThisRound(double amount);
    void AddZombieKilledThisRound();
    void AddPowerupsThisRound(int amount);
    void AddScore(int value);
    void SetDistanceThisRound(int amount);
    void AddCharacterThisRun(const std::string& id);
    int CalculateCoinsEarned();
    static bool CanTrialLegendaryWeaponThisLevel();

    // Markers.
    void SpawnDeathMarker();
    void SpawnHighscoreMarker();
    void RemoveHighscoreMarker();
    void RemoveCurrentDeathMarker();

    engine::Routine ClearGC();

    // Start-up and services.
    void Init();
    void LateStart();
    void CheckForTutorialGroup();
    static void SetTargetFrameRate(int target);
    void AssignGameModeData();
    void UpdateRemoteVariables();
    // The settings restart.
    static void DeInit();
    void CheckForInteraction();
    void ProceedToGame();
    void CheckForAd();
    void ResetAdData();
    static engine::DateTime LastInterstitialEndTime();
    static void LastInterstitialEndTime(const engine::DateTime& value);
    void CheckForFirstAd();
    void ShowFPP(bool onEnable);
    void ShowVIP();
    void UpdateCurrencyUI(bool isAdding);
    void SetFogSettings(const FogProfile& profile);
    void SendAnalytics(const Enemy* killer);
    void CheckForIOS11() {}
    void DebugKeys() {}
    void PlayFTUE() {}

    std::string TypeName() const override { return "GameManager"; }
    static void Describe(engine::Fields<GameManager>& f);

protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Subscriptions to other managers' callbacks; they go with this manager.
    engine::Connection currencyConnection, remoteConnection;
    static inline int tutorialGroup = 0;
    static inline bool autoPlaying = false;

    // "GameplayTimer" is written at a game over and when a level ends at the Havlok.
    static void SaveGamePlayTimer();
    // The reached fraction of the level: 1 - remaining / length; 0 without a level builder or length.
    static float ReachedFraction(bool eor);
    void FreeMemory();

    int currentScore = 0;
    int zombiesKilledThisRound = 0;
    int powerupsThisRound = 0;
    int distanceThisRound = 0;
    double cashEarnedThisRound = 0;
    // Set by the first GameOver of a run, so a second confirmed death cannot end the run twice.
    bool gameOverThisRun = false;
};

}  // namespace game
