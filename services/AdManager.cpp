/*
 * Runs rewarded and interstitial advertisements over two networks and turns their events into one
 * success or failure action for the caller. Consent is settled first, then the networks start and
 * ads are requested. A show stores its actions, asks for silence, arms a deadline and, a frame
 * later, tries the second network's loaded ads before the mediation SDK. Events mostly set flags,
 * which Update carries out on its next tick; Update also fails a show whose deadline has passed. A
 * deadline of 0 means that no answer is being waited for.
 */
#include "services/AdManager.h"

#include <cmath>
#include <utility>

#include "engine/AdMediationSdk.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/ConsentDialog.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "foundation/OrvUtils.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/GameManager.h"
#include "screens/UI_Continue.h"
#include "services/IAPPurchaseButton.h"
#include "services/UAManager.h"
#include "ui/PanelManager.h"
#include "ui/PopupMessageBase.h"

namespace game {

HAVLOK_COMPONENT(AdManager)

namespace {

using Sdk = engine::AdMediationSdk;

// Seconds allowed for an answer when the scene's setting is unusable or there is no manager to
// read it from.
constexpr float kDefaultShowAnswerTimeout = 60;
// After a close, the sound and the actions wait this long in real time.
constexpr float kPostCloseDelay = 0.2f;
// And the sound then waits this long in scaled game time.
constexpr float kUnmuteDelay = 0.2f;

// True for exactly eight characters out of 0-9 and a-f: "1a2b3c4d" passes, while "1A2B3C4D" and
// "1a2b3c" do not.
bool IsAppKey(const std::string& key) {
    if (key.size() != 8) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void LogIgnored(const char* what) {
    engine::Debug::Log(std::string("[AdManager] ") + what + " came after its show had ended; ignored");
}

// The rewarded events of either network.
void OnRewardedOpened() {
    // An event can arrive after the deadline has already failed its show. Without this check it
    // would mute the game with no show left to bring the sound back.
    if (!AdManager::RewardedShowWaiting()) return LogIgnored("A rewarded advertisement's opening");
    AdManager::muteGameWhenAble = true;
}

// The reward is only noted here. The caller's success action waits until the advertisement has
// closed and DelayClosedCR finds the note.
void OnRewardedEarned() {
    if (!AdManager::RewardedShowWaiting()) return LogIgnored("A rewarded advertisement's reward");
    AdManager::RewardedAdSuccessful();
}

}  // namespace

void AdManager::Describe(engine::Fields<AdManager>& f) {
    f.Field("adUnitID_InterstitialsAndroid", &AdManager::adUnitID_InterstitialsAndroid);
    f.Field("adUnitID_RewardedVidAndroid", &AdManager::adUnitID_RewardedVidAndroid);
    f.Field("adUnitID_InterstitialsIOS", &AdManager::adUnitID_InterstitialsIOS);
    f.Field("adUnitID_RewardedVidIOS", &AdManager::adUnitID_RewardedVidIOS);
    f.Field("_UseDemoKey", &AdManager::_UseDemoKey);
    f.Field("MediationAndroidDemoAppKey", &AdManager::MediationAndroidDemoAppKey);
    f.Field("MediationAndroidAppKey", &AdManager::MediationAndroidAppKey);
    f.Field("MediationIOSDemoAppKey", &AdManager::MediationIOSDemoAppKey);
    f.Field("MediationIOSAppKey", &AdManager::MediationIOSAppKey);
    f.Field("adRequestInterval", &AdManager::adRequestInterval);
    f.Field("showAnswerTimeout", &AdManager::showAnswerTimeout);
}

// Both consent answers are stored as 1 or 0. A missing key reads as 0, so a new player counts as
// not yet asked and as not having agreed.
bool AdManager::EuConsentPrompted() { return PrefsWrapper::GetInt(SavedKeys::EuConsentPrompted2.key, 0) == 1; }
void AdManager::EuConsentPrompted(bool value) { PrefsWrapper::SetInt(SavedKeys::EuConsentPrompted2.key, value ? 1 : 0); }
bool AdManager::EuConsentGiven() { return PrefsWrapper::GetInt(SavedKeys::EuConsentGiven.key, 0) == 1; }
void AdManager::EuConsentGiven(bool value) { PrefsWrapper::SetInt(SavedKeys::EuConsentGiven.key, value ? 1 : 0); }

void AdManager::Awake() {
    if (!Instance) Instance = this;
}

// ---- Start-up ----

void AdManager::Init() {
    if (!Instance) Instance = this;
    // Written as !(x > 0) so that NaN is caught as well; isfinite then rules out infinity. With 0
    // a show would fail at the next check, and with infinity it would wait without end.
    if (!(showAnswerTimeout > 0) || !std::isfinite(showAnswerTimeout)) {
        engine::Debug::LogError("[AdManager] showAnswerTimeout must be a positive number of seconds, not " +
                                std::to_string(showAnswerTimeout) + "; using " +
                                std::to_string(static_cast<int>(kDefaultShowAnswerTimeout)));
        showAnswerTimeout = kDefaultShowAnswerTimeout;
    }

    std::shared_ptr<engine::ConsentDialog> consent = engine::ConsentDialog::Shared();
    consent->Initialise();
    if (editorSeam) InitSecondAdNetwork(true);
    // A player who has been asked before is not asked again: the networks start with the dialog's
    // stored answer. Otherwise they wait for OnConsentAnswer, except under editorSeam, which has
    // started them already.
    if (EuConsentPrompted()) {
        InitSecondAdNetwork(consent->StoredAnswer());
        return;
    }
    // One subscription per process: a scene reload replaces the old one.
    consentConnection = consent->Answered.Add([](bool agreed) {
        // Goes through Instance rather than a captured this, because the subscription can outlive
        // the manager that made it.
        if (Instance) Instance->OnConsentAnswer(agreed);
    });
    // Shown only after the subscription is in place, so that the answer finds its handler.
    consent->ShowDialog(ConsentCallbackObject);
}

void AdManager::OnConsentAnswer(bool agreed) {
    // From now on a start takes the stored answer instead of asking again.
    EuConsentPrompted(true);
    InitSecondAdNetwork(agreed);
}

// Starts the networks once and on later calls only passes the consent on. In the first run the
// listeners and the consent come before sdk.Init, so that no event of the start is missed and the
// SDK knows the answer when it begins.
void AdManager::InitSecondAdNetwork(bool euConsent) {
    EuConsentGiven(euConsent);
    Sdk& sdk = Sdk::Service();
    if (networksStarted) {
        // A second answer, or the editor's start before the stored one: the consent still reaches the SDK.
        engine::Debug::Log("[AdManager] The ad networks are already started; the consent answer is passed on");
        sdk.SetConsent(euConsent);
    } else {
        networksStarted = true;
        ListenToMediationEvents();
        sdk.ValidateIntegration();
        sdk.SetConsent(euConsent);
        const std::string& key = _UseDemoKey ? MediationAndroidDemoAppKey : MediationAndroidAppKey;
        // A malformed key is only reported; the start goes on with it.
        if (!IsAppKey(key))
            engine::Debug::LogError(std::string("[AdManager] The mediation app key ") +
                                    (_UseDemoKey ? "MediationAndroidDemoAppKey" : "MediationAndroidAppKey") +
                                    " is not 8 lower-case hexadecimal digits: '" + key + "'");
        sdk.Init(key, {Sdk::AdUnit::Interstitial, Sdk::AdUnit::RewardedVideo, Sdk::AdUnit::Banner});
        engine::SecondAdNetwork::Service().Initialize([] {});
    }
    // The request runs on the registered manager, even when another one made this call, since the
    // shows look for loaded ads in Instance. adsRequested keeps a later consent answer from
    // starting a second request.
    AdManager* manager = Instance ? Instance.get() : this;
    if (!manager->adsRequested) {
        manager->adsRequested = true;
        manager->StartCoroutine(manager->AdRequestCr());
    }
}

void AdManager::ListenToMediationEvents() {
    // Drops the earlier subscriptions first, so that a repeated call does not make each event
    // arrive twice.
    StopListeningToMediationEvents();
    std::shared_ptr<Sdk> sdk = Sdk::Shared();
    listenedSdk = sdk;
    // Subscribes one handler and keeps its connection. The event's argument types are deduced from
    // the member pointer alone; the handler parameter is a nested type, which takes no part in
    // deduction, so plain lambdas and functions convert to it.
    auto listen = [&]<class... A>(engine::Callback<A...> Sdk::*event, typename engine::Callback<A...>::Handler h) {
        mediationConnections.push_back(((*sdk).*event).Add(std::move(h)));
    };
    auto nothing = [] {};
    listen(&Sdk::RewardedVideoOpened, OnRewardedOpened);
    listen(&Sdk::RewardedVideoClosed, [] {
        if (!RewardedShowWaiting()) return LogIgnored("A rewarded video's close");
        rewardedDeadline = 0;
        RewardedAdClosed();
    });
    listen(&Sdk::RewardedVideoAvailabilityChanged, [](bool) {});
    listen(&Sdk::RewardedVideoStarted, nothing);
    listen(&Sdk::RewardedVideoEnded, nothing);
    listen(&Sdk::RewardedVideoRewarded, [](const Sdk::Placement&) { OnRewardedEarned(); });
    // A failed show takes both paths. RewardedAdFailed tells the caller at once, while
    // RewardedAdClosed leads through DelayClosedCR to the sound and the next request. The failure
    // that DelayClosedCR then reports does nothing, as the action has been taken out by then.
    listen(&Sdk::RewardedVideoShowFailed, [](const Sdk::Error&) {
        if (!RewardedShowWaiting()) return LogIgnored("A rewarded video's show failure");
        rewardedDeadline = 0;
        RewardedAdClosed();
        RewardedAdFailed();
    });
    listen(&Sdk::RewardedVideoClicked, [](const Sdk::Placement&) {});
    listen(&Sdk::InterstitialReady, nothing);
    listen(&Sdk::InterstitialLoadFailed, [](const Sdk::Error&) {});
    listen(&Sdk::InterstitialShowSucceeded, nothing);
    // The deadline is left alone here: a retry arms it anew, and InterstitialAdFailed clears it
    // when the retries are used up.
    listen(&Sdk::InterstitialShowFailed, [](const Sdk::Error&) {
        if (!InterstitialShowWaiting()) return LogIgnored("An interstitial's show failure");
        InterstitialAdFailed();
    });
    listen(&Sdk::InterstitialClicked, nothing);
    listen(&Sdk::InterstitialOpened, nothing);
    listen(&Sdk::InterstitialClosed, [] {
        if (!InterstitialShowWaiting()) return LogIgnored("An interstitial's close");
        interstitialDeadline = 0;
        InterstitialAdSuccessful();
    });
}

void AdManager::StopListeningToMediationEvents() {
    mediationConnections.clear();
    listenedSdk.reset();
}

// Asks both networks for interstitials: the mediation SDK if it has none ready, the second network
// with one ad per unit ID. It runs at the start and again after each rewarded close that Update
// handles.
engine::Routine AdManager::AdRequestCr() {
    Sdk& sdk = Sdk::Service();
    if (!sdk.IsInterstitialReady()) sdk.LoadInterstitial();
    if (!adUnitID_InterstitialsAndroid.empty()) {
        engine::SecondAdNetwork& network = engine::SecondAdNetwork::Service();
        const engine::SecondAdNetwork::AdRequest request = network.BuildDefaultRequest();
        if (interstitials.size() != adUnitID_InterstitialsAndroid.size())
            interstitials.resize(adUnitID_InterstitialsAndroid.size());
        for (size_t i = 0; i < adUnitID_InterstitialsAndroid.size(); ++i) {
            std::shared_ptr<engine::SecondAdNetwork::InterstitialAd> ad =
                network.CreateInterstitial(adUnitID_InterstitialsAndroid[i]);
            // A slot whose ad could not be created keeps what it had, which may be nothing; the
            // shows therefore test each slot for null.
            if (!ad) continue;
            ad->LoadAd(request);
            // Every close is the end of a show, whichever network served it.
            ad->OnAdClosed += [] {
                if (!InterstitialShowWaiting()) return LogIgnored("An interstitial's close");
                interstitialDeadline = 0;
                InterstitialAdSuccessful();
            };
            interstitials[i] = std::move(ad);
        }
    }
    // The co_await is what makes this function a coroutine; it has nothing left to do after the
    // wait.
    co_await engine::NextFrame{};
}

// Puts a newly requested rewarded ad in each slot, replacing any ad still there. The handlers are
// attached before LoadAd, so they are in place for whatever the load brings.
void AdManager::RequestRewardBasedVideo() {
    if (adUnitID_RewardedVidAndroid.empty()) return;
    engine::SecondAdNetwork& network = engine::SecondAdNetwork::Service();
    const engine::SecondAdNetwork::AdRequest request = network.BuildDefaultRequest();
    if (rewardedAds.size() != adUnitID_RewardedVidAndroid.size()) rewardedAds.resize(adUnitID_RewardedVidAndroid.size());
    for (size_t i = 0; i < adUnitID_RewardedVidAndroid.size(); ++i) {
        std::shared_ptr<engine::SecondAdNetwork::RewardedAd> ad = network.CreateRewarded(adUnitID_RewardedVidAndroid[i]);
        if (!ad) continue;
        ad->OnAdOpening += OnRewardedOpened;
        ad->OnAdFailedToShow += [](const std::string&) {
            if (!RewardedShowWaiting()) return LogIgnored("A rewarded advertisement's show failure");
            rewardedDeadline = 0;
            RewardedAdFailed();
            // The show ends here: the sound comes back as after any other end.
            unmuteGameWhenAble = true;
        };
        ad->OnUserEarnedReward += [](const engine::SecondAdNetwork::Reward&) { OnRewardedEarned(); };
        ad->OnAdClosed += [] {
            if (!RewardedShowWaiting()) return LogIgnored("A rewarded advertisement's close");
            rewardedDeadline = 0;
            RewardedAdClosed();
        };
        ad->LoadAd(request);
        // Read before the move below, which leaves ad empty.
        const std::string mediator = ad->MediationAdapterClassName();
        rewardedAds[i] = std::move(ad);
        UAManager::SendAnalyticsEvent("LastAdRequested", "Mediator", mediator);
    }
}

void AdManager::OnApplicationPause(bool paused) { Sdk::Service().OnApplicationPause(paused); }

// ---- Shows ----

engine::Component* AdManager::RoutineHost() {
    // The game manager is preferred, with the ad manager as the fallback. The result is null when
    // neither exists, so callers check it before starting a routine.
    if (GameManager::instance) return GameManager::instance.get();
    return Instance.get();
}

void AdManager::ArmDeadline(double& deadline) {
    const float timeout = Instance ? Instance->showAnswerTimeout : kDefaultShowAnswerTimeout;
    // Counted in real time, so a time scale of 0 does not stop it. Armed at 100 s with a timeout
    // of 60, the show is given up at 160 s.
    deadline = engine::Time::realtimeSinceStartupAsDouble + timeout;
}

void AdManager::ShowRewardedAd(const std::string& placementID, const std::optional<std::string>& completionEvent,
                               Action onSuccess, Action onFailed) {
    engine::Component* host = RoutineHost();
    if (!host) {
        engine::Debug::LogError("[AdManager] No game manager to show a rewarded advertisement on; it counts as failed");
        if (onFailed) onFailed();
        return;
    }
    host->StartCoroutine(ShowRewardedAdCr(completionEvent, std::move(onSuccess), std::move(onFailed)));
}

// The parameters are taken by value because the routine outlives the call: a reference to the
// caller's event name could dangle after the first wait.
engine::Routine AdManager::ShowRewardedAdCr(std::optional<std::string> completionEvent, Action onSuccess,
                                            Action onFailed) {
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) {
        // Offline, the game stands still until the player confirms the message. An open popup is
        // cancelled first and the message follows a frame later. If there is no popup controller
        // by then, time is set running again at once, since no button would be there to do it.
        engine::Time::timeScale = 0;
        PanelManager* panels = PanelManager::Instance.get();
        if (panels && panels->IsScreenEnabled(PanelID::Popups) && panels->popupController)
            panels->popupController->PopupCancelled();
        if (engine::Component* host = RoutineHost())
            host->StartCoroutine(OrvUtils::NextFrame([] {
                PanelManager* p = PanelManager::Instance.get();
                if (!p || !p->popupController) {
                    engine::Debug::LogError("[AdManager] No popup to say that no advertisement is available");
                    engine::Time::timeScale = 1;
                    return;
                }
                p->popupController->PopupOrQueue(std::make_shared<PopupMessageBase::PopupInfo>(
                    LocIDs::None, engine::Template(), LocIDs::AdNotAvailable, std::vector<LocIDs>{LocIDs::Confirm_Ok},
                    PopupWindowContainer::PopupIDs::Default, std::vector<std::string>{},
                    std::vector<PopupMessageBase::Action>{[] { engine::Time::timeScale = 1; }}));
            }));
        if (UI_Continue::instance) UI_Continue::instance->inAd = false;
        co_return;
    }

    rewardedAdSuccessful = false;
    // With editorSeam set, a show succeeds on the spot: nothing is stored, muted or timed, and no
    // network is called.
    if (editorSeam) {
        IAPPurchaseButton::IncrementCommonAdsWatched();
        if (onSuccess) onSuccess();
        co_return;
    }
    onAdCompleteAnalyticsEvent = std::move(completionEvent);
    onRewardedAdSuccess = std::move(onSuccess);
    onRewardedAdFailed = std::move(onFailed);
    muteGameWhenAble = true;
    // Armed before anything is shown, so that a network which stays silent still ends in a failure
    // instead of leaving the caller waiting.
    ArmDeadline(rewardedDeadline);
    co_await engine::NextFrame{};

    if (AdManager* manager = Instance.get()) {
        for (auto& slot : manager->rewardedAds) {
            if (slot && slot->IsLoaded()) {
                // Moved out of the slot before Show, so the same ad is not picked twice; the slot
                // stays empty until the next request. The first loaded ad in list order wins, and
                // the mediation SDK serves only when none is loaded.
                std::shared_ptr<engine::SecondAdNetwork::RewardedAd> ad = std::move(slot);
                slot.reset();
                ad->Show();
                co_return;
            }
        }
    }
    Sdk::Service().ShowRewardedVideo();
}

void AdManager::ShowInterstitialAd(Action onSuccess, Action onFail) {
    engine::Component* host = RoutineHost();
    if (!host) {
        engine::Debug::LogError("[AdManager] No game manager to show an interstitial on; it counts as failed");
        if (onFail) onFail();
        return;
    }
    host->StartCoroutine(ShowInterstitialAdCr(std::move(onSuccess), std::move(onFail)));
}

engine::Routine AdManager::ShowInterstitialAdCr(Action onSuccess, Action onFail) {
    if (editorSeam) {
        if (onSuccess) onSuccess();
        co_return;
    }
    if (onSuccess) onInterstitialAdSuccess = std::move(onSuccess);
    if (onFail) onInterstitialAdFail = std::move(onFail);
    tryAgainCount = 0;
    muteGameWhenAble = true;
    ArmDeadline(interstitialDeadline);
    co_await engine::NextFrame{};
    ShowInterstitialAttempt();
}

// One try at showing, used for the first attempt and for each retry. The deadline is armed anew
// each time, so the timeout counts per attempt rather than for the whole show.
void AdManager::ShowInterstitialAttempt() {
    ArmDeadline(interstitialDeadline);
    if (AdManager* manager = Instance.get()) {
        for (auto& slot : manager->interstitials) {
            if (slot && slot->IsLoaded()) {
                std::shared_ptr<engine::SecondAdNetwork::InterstitialAd> ad = std::move(slot);
                slot.reset();
                ad->Show();
                UAManager::CheckForAndSendInterstitialEvent();
                return;
            }
        }
    }
    UAManager::CheckForAndSendInterstitialEvent();
    Sdk::Service().ShowInterstitial();
}

// ---- What the events come to ----

void AdManager::RewardedAdSuccessful() {
    rewardedAdSuccessful = true;
    UAManager::SendAnalyticsEvent("af_ad_view", "af_adrev_ad_type", std::string("2"));
}

// Only raises a flag: Update starts DelayClosedCR and a new ad request on its next tick.
void AdManager::RewardedAdClosed() { postRewardedAdWhenAble = true; }

void AdManager::RewardedAdFailed() {
    // An empty action means that the failure has been told already or that nobody asked for it, so
    // a second report of the same show ends here.
    if (!onRewardedAdFailed) return;
    // Taken out and cleared before the call, because the action may start another show, whose own
    // actions would otherwise be wiped.
    Action failed = std::move(onRewardedAdFailed);
    EndRewardedShow();
    failed();
}

void AdManager::EndRewardedShow() {
    onRewardedAdSuccess = nullptr;
    onRewardedAdFailed = nullptr;
}

// Finishes a rewarded show after its close: a short real-time wait, then the sound and the next
// request, and last the outcome. With no reward noted it ends as a failure; otherwise the counters
// and analytics come before the success action.
engine::Routine AdManager::DelayClosedCR() {
    co_await engine::WaitForSecondsRealtime{kPostCloseDelay};
    unmuteGameWhenAble = true;
    if (Instance) Instance->RequestRewardBasedVideo();
    if (!rewardedAdSuccessful) {
        RewardedAdFailed();
        co_return;
    }
    IAPPurchaseButton::IncrementCommonAdsWatched();
    UAManager::CheckForAndSendRewardedAdEvent();
    if (onAdCompleteAnalyticsEvent && !onAdCompleteAnalyticsEvent->empty()) {
        // Moved out and reset before sending, so that the event goes out once for its show.
        const std::string event = std::move(*onAdCompleteAnalyticsEvent);
        onAdCompleteAnalyticsEvent.reset();
        UAManager::SendAnalyticsEvent(event);
    }
    Action success = std::move(onRewardedAdSuccess);
    EndRewardedShow();
    if (success) success();
    if (GameManager::instance) GameManager::instance->ResetAdData();
}

void AdManager::InterstitialAdFailed() {
    // Allows four attempts in all: the first three failures raise tryAgainCount from 0 to 3 and
    // try again, and the fourth falls through and tells the caller.
    if (tryAgainCount < 3) {
        ++tryAgainCount;
        ShowInterstitialAttempt();
        return;
    }
    interstitialDeadline = 0;
    Action failed = std::move(onInterstitialAdFail);
    onInterstitialAdFail = nullptr;
    tryAgainCount = 0;
    // The last retry ends the show: the sound comes back as after a close.
    unmuteGameWhenAble = true;
    if (failed) failed();
}

void AdManager::InterstitialAdSuccessful() {
    tryAgainCount = 0;
    unmuteGameWhenAble = true;
    // Emptied before it is called, so that a show started from within the action keeps the action
    // it stores.
    Action success = std::move(onInterstitialAdSuccess);
    onInterstitialAdSuccess = nullptr;
    if (success) success();
    Sdk::Service().LoadInterstitial();
    UAManager::SendAnalyticsEvent("af_ad_view", "af_adrev_ad_type", std::string("1"));
}

// ---- Sound ----

void AdManager::MuteGame() {
    // Takes the player's own setting, not the current volume. Muting twice in one show, at its
    // start and at its opening, therefore does not mistake the show's silence for the player's
    // choice.
    wasMuted = SaveData::IsGameMuted();
    // The sound of the last show's end must not come back over this one.
    if (pendingUnmute && pendingUnmuteHost) pendingUnmuteHost->StopCoroutine(pendingUnmute);
    if (!wasMuted) engine::AudioCues::SetGlobalVolume(0);
}

void AdManager::UnmuteGame() {
    // A player who had the sound off before the show, or has turned it off since, keeps it off.
    if (wasMuted || SaveData::IsGameMuted()) return;
    engine::Component* host = RoutineHost();
    if (!host) {
        // With nothing to run the delay on, the sound comes back at once.
        engine::AudioCues::SetGlobalVolume(1);
        return;
    }
    pendingUnmuteHost = host;
    pendingUnmute = host->StartCoroutine(OrvUtils::Delay(kUnmuteDelay, [] { engine::AudioCues::SetGlobalVolume(1); }));
}

// ---- The frame tick ----

void AdManager::Update() {
    // The unmute is handled before the mute. If one show ends and another starts within the same
    // frame, MuteGame comes last and stops the unmute just scheduled, so the new show stays
    // silent.
    if (unmuteGameWhenAble) {
        unmuteGameWhenAble = false;
        UnmuteGame();
    }
    if (muteGameWhenAble) {
        muteGameWhenAble = false;
        MuteGame();
    }
    if (postRewardedAdWhenAble) {
        postRewardedAdWhenAble = false;
        StartCoroutine(DelayClosedCR());
        StartCoroutine(AdRequestCr());
    }
    CheckDeadlines();
}

// Fails a show that has had no answer in time. Each deadline is cleared before the caller's action
// runs, so a show started by that action keeps the deadline it arms.
void AdManager::CheckDeadlines() {
    const double now = engine::Time::realtimeSinceStartupAsDouble;
    if (rewardedDeadline > 0 && now >= rewardedDeadline) {
        rewardedDeadline = 0;
        engine::Debug::LogWarning("[AdManager] The rewarded advertisement got no answer within " +
                                  std::to_string(static_cast<int>(showAnswerTimeout)) + " s; it counts as failed");
        // No close is handled on this path, so the sound is asked for here. Update has already
        // passed its flag checks in this tick and takes it up in the next.
        unmuteGameWhenAble = true;
        RewardedAdFailed();
    }
    if (interstitialDeadline > 0 && now >= interstitialDeadline) {
        interstitialDeadline = 0;
        engine::Debug::LogWarning("[AdManager] The interstitial got no answer within " +
                                  std::to_string(static_cast<int>(showAnswerTimeout)) + " s; it counts as failed");
        // A timeout is not retried, unlike a reported failure: the count goes back to 0 and the
        // caller is told straight away.
        tryAgainCount = 0;
        unmuteGameWhenAble = true;
        Action failed = std::move(onInterstitialAdFail);
        onInterstitialAdFail = nullptr;
        if (failed) failed();
    }
}

// Puts the show state back to its starting values. Pending actions are dropped without being
// called, and the stored consent answers stay as they are. With networksStarted false, the next
// start sets up the networks and their listeners again.
void AdManager::ResetShowState() {
    onRewardedAdSuccess = onRewardedAdFailed = onRewardedAdClosed = nullptr;
    onInterstitialAdSuccess = onInterstitialAdFail = nullptr;
    rewardedAdSuccessful = false;
    tryAgainCount = 0;
    unmuteGameWhenAble = muteGameWhenAble = postRewardedAdWhenAble = false;
    interstitialsCount = 0;
    wasMuted = false;
    onAdCompleteAnalyticsEvent.reset();
    editorSeam = false;
    rewardedDeadline = interstitialDeadline = 0;
    networksStarted = false;
    StopListeningToMediationEvents();
    consentConnection.Disconnect();
    pendingUnmute = {};
    pendingUnmuteHost = nullptr;
}

}  // namespace game
