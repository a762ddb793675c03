#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SecondAdNetwork.h"

namespace engine {
class AdMediationSdk;
}

namespace game {

// The advertising manager: it asks for the player's consent, starts the ad-mediation SDK and the second ad
// network, loads their advertisements, and shows rewarded and interstitial advertisements for the rest of
// the game with a success and a failure action, silencing the game meanwhile. The second network serves a
// show whenever it holds a loaded advertisement; the mediation SDK serves every other.
class AdManager final : public engine::Component {
public:
    using Action = std::function<void()>;

    // Declared for the scene's data; nothing reads it.
    struct AdGroup {
        std::string interstitial;
        std::string RewardedAd;
    };

    static constexpr bool IsOskarnBuild = false;
    static constexpr bool ReplaceIapWithAds = false;

    static inline engine::Ref<AdManager> Instance;

    // The show state: one set for the whole process.
    static inline Action onRewardedAdSuccess;
    static inline Action onRewardedAdFailed;
    static inline Action onRewardedAdClosed;   // never set or read
    static inline Action onInterstitialAdSuccess;
    static inline Action onInterstitialAdFail;
    static inline bool rewardedAdSuccessful = false;
    static inline int tryAgainCount = 0;
    static inline bool unmuteGameWhenAble = false;
    static inline bool muteGameWhenAble = false;
    static inline bool postRewardedAdWhenAble = false;
    static inline int interstitialsCount = 0;
    static inline bool wasMuted = false;
    static inline std::optional<std::string> onAdCompleteAnalyticsEvent;

    // Tests only: behave as inside the engine's editor, where the networks start at once and a rewarded or
    // interstitial show grants its success without an advertisement. Nothing in a build or the host sets it.
    static inline bool editorSeam = false;

    // Settings (scene values).
    std::vector<std::string> adUnitID_InterstitialsAndroid;
    std::vector<std::string> adUnitID_RewardedVidAndroid;
    std::vector<std::string> adUnitID_InterstitialsIOS;   // not read in this build
    std::vector<std::string> adUnitID_RewardedVidIOS;     // not read in this build
    bool _UseDemoKey = false;
    std::string MediationAndroidDemoAppKey;
    std::string MediationAndroidAppKey;
    std::string MediationIOSDemoAppKey;   // not read in this build
    std::string MediationIOSAppKey;       // not read in this build
    float adRequestInterval = 3;          // not read
    // Real seconds a show may go without a word from its network before it counts as failed, so a silent
    // network cannot keep the game frozen and silenced.
    float showAnswerTimeout = 60;

    // The second network's advertisements: one slot per configured unit; a show empties its slot.
    std::vector<std::shared_ptr<engine::SecondAdNetwork::InterstitialAd>> interstitials;
    std::vector<std::shared_ptr<engine::SecondAdNetwork::RewardedAd>> rewardedAds;

    // The name of the scene object the consent dialog reports back to.
    static constexpr const char* ConsentCallbackObject = "AdManager";

    // Saved over "EuConsentPrompted2" and "EuConsentGiven"; never flushed here.
    static bool EuConsentPrompted();
    static void EuConsentPrompted(bool value);
    static bool EuConsentGiven();
    static void EuConsentGiven(bool value);

    // Start-up.
    void Init();
    // Starts both ad networks with the player's consent answer; once per process.
    void InitSecondAdNetwork(bool euConsent);
    static void ListenToMediationEvents();
    static void StopListeningToMediationEvents();
    engine::Routine AdRequestCr();
    void RequestRewardBasedVideo();

    // Shows. The placement is not used; completionEvent is an analytics event sent once the reward is earned.
    static void ShowRewardedAd(const std::string& placementID, const std::optional<std::string>& completionEvent,
                               Action onSuccess, Action onFailed);
    static void ShowInterstitialAd(Action onSuccess, Action onFail);
    // Always true, so an offer is always made.
    static bool IncentivizedAdAvaialable() { return true; }
    static bool RewardedAdAvailable() { return true; }

    static void MuteGame();
    static void UnmuteGame();

    // What the networks' events come to.
    static void RewardedAdSuccessful();
    static void RewardedAdClosed();
    static void RewardedAdFailed();
    static void InterstitialAdSuccessful();
    static void InterstitialAdFailed();

    // Whether a show waits for an answer from its network.
    static bool RewardedShowWaiting() { return rewardedDeadline > 0; }
    static bool InterstitialShowWaiting() { return interstitialDeadline > 0; }

    // Nothing in the game calls it: the show state lives for the whole process. Tests start clean with it.
    static void ResetShowState();

    std::string TypeName() const override { return "AdManager"; }
    static void Describe(engine::Fields<AdManager>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static engine::Routine ShowRewardedAdCr(std::optional<std::string> completionEvent, Action onSuccess,
                                            Action onFailed);
    static engine::Routine ShowInterstitialAdCr(Action onSuccess, Action onFail);
    static engine::Routine DelayClosedCR();
    static void ShowInterstitialAttempt();
    // Where the shows' routines run: the game manager's object, which outlives the screens that ask.
    static engine::Component* RoutineHost();
    static void ArmDeadline(double& deadline);
    void CheckDeadlines();
    void OnConsentAnswer(bool agreed);
    // Either action of a rewarded show ends it: the other can no longer run.
    static void EndRewardedShow();

    // Real-time deadlines of the show waiting for its network; 0: none waits.
    static inline double rewardedDeadline = 0;
    static inline double interstitialDeadline = 0;
    // Once per process, whatever the answers and scene reloads.
    static inline bool networksStarted = false;
    static inline std::shared_ptr<engine::AdMediationSdk> listenedSdk;
    static inline std::vector<engine::Connection> mediationConnections;
    static inline engine::Connection consentConnection;
    static inline engine::Coroutine pendingUnmute;
    static inline engine::Ref<engine::Component> pendingUnmuteHost;
    bool adsRequested = false;
};

}  // namespace game
