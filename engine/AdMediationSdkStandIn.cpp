#include "engine/AdMediationSdkStandIn.h"

#include <utility>

#include "engine/ServiceQueue.h"

namespace engine {

std::shared_ptr<AdMediationSdkStandIn> AdMediationSdkStandIn::Install() {
    auto s = std::make_shared<AdMediationSdkStandIn>();
    AdMediationSdk::Use(s);
    return s;
}

void AdMediationSdkStandIn::ValidateIntegration() { calls.Push({Call::Kind::ValidateIntegration, {}, false}); }

void AdMediationSdkStandIn::SetConsent(bool value) {
    calls.Push({Call::Kind::SetConsent, {}, value});
    consent = value;
}

void AdMediationSdkStandIn::Init(const std::string& key, const std::vector<AdUnit>& adUnits) {
    calls.Push({Call::Kind::Init, key, false});
    appKey = key;
    units = adUnits;
    started = true;
}

bool AdMediationSdkStandIn::IsInterstitialReady() {
    calls.Push({Call::Kind::IsInterstitialReady, {}, false});
    return interstitialReady;
}

void AdMediationSdkStandIn::LoadInterstitial() {
    calls.Push({Call::Kind::LoadInterstitial, {}, false});
    // The outcome is fixed at the time of the call: an Init that comes before the answer does not
    // rescue a load requested too early.
    const bool loads = started && interstitialLoads;
    const Error error = started ? Error{NoFillCode, "No ads to show"} : Error{NotStartedCode, "The SDK is not started"};
    auto answer = [weak = weak_from_this(), loads, error] {
        auto self = weak.lock();
        if (!self) return;
        if (loads) {
            // Set before the event, so a handler that shows the ad at once finds it ready.
            self->interstitialReady = true;
            self->InterstitialReady.Invoke();
        } else {
            self->InterstitialLoadFailed.Invoke(error);
        }
    };
    ServiceQueue::Post(loadFrames, std::move(answer));
}

void AdMediationSdkStandIn::ShowInterstitial() {
    calls.Push({Call::Kind::ShowInterstitial, {}, false});
    // Counts attempts, including those that fail below.
    ++interstitialShows;
    if (!started) return FailSoon(Kind::Interstitial, {NotStartedCode, "The SDK is not started"});
    if (!interstitialReady) return FailSoon(Kind::Interstitial, {NoFillCode, "No ads to show"});
    // One load pays for one show; another LoadInterstitial must succeed before the next.
    interstitialReady = false;
    AdShowScript script = interstitialShow;
    // A queued script is used up only by a show that gets this far; a show refused above leaves
    // the queue as it was.
    if (!nextInterstitialShows.empty()) {
        script = std::move(nextInterstitialShows.front());
        nextInterstitialShows.pop_front();
    }
    Play(Kind::Interstitial, script);
}

void AdMediationSdkStandIn::ShowRewardedVideo() {
    calls.Push({Call::Kind::ShowRewardedVideo, {}, false});
    ++rewardedShows;
    if (!started) return FailSoon(Kind::Rewarded, {NotStartedCode, "The SDK is not started"});
    // Rewarded videos have no load step here, so being started is the only condition.
    AdShowScript script = rewardedShow;
    if (!nextRewardedShows.empty()) {
        script = std::move(nextRewardedShows.front());
        nextRewardedShows.pop_front();
    }
    Play(Kind::Rewarded, script);
}

void AdMediationSdkStandIn::OnApplicationPause(bool value) {
    calls.Push({Call::Kind::Pause, {}, value});
    paused = value;
}

// Posts every step at once, each with its own delay counted from the show. The Watched script, for
// example, queues Opened for frame 1, Rewarded for frame 3 and Closed for frame 4.
void AdMediationSdkStandIn::Play(Kind kind, const AdShowScript& script) {
    for (const AdShowScript::Step& step : script.steps)
        ServiceQueue::Post(step.frame, [weak = weak_from_this(), kind, answer = step.answer] {
            if (auto self = weak.lock()) self->Deliver(kind, answer);
        });
}

// Turns a script's answer into the event of the matching ad kind. The SDK's other show events,
// such as RewardedVideoStarted, are not raised from here.
void AdMediationSdkStandIn::Deliver(Kind kind, AdShowScript::Answer answer) {
    using A = AdShowScript::Answer;
    const Error failed{ShowFailedCode, "Show failed"};
    if (kind == Kind::Rewarded) {
        switch (answer) {
            case A::Opened: RewardedVideoOpened.Invoke(); break;
            case A::Rewarded: RewardedVideoRewarded.Invoke(rewardPlacement); break;
            case A::Closed: RewardedVideoClosed.Invoke(); break;
            case A::Failed: RewardedVideoShowFailed.Invoke(failed); break;
        }
        return;
    }
    switch (answer) {
        case A::Opened: InterstitialOpened.Invoke(); break;
        case A::Rewarded: break;   // interstitials have no reward
        case A::Closed: InterstitialClosed.Invoke(); break;
        case A::Failed: InterstitialShowFailed.Invoke(failed); break;
    }
}

void AdMediationSdkStandIn::FailSoon(Kind kind, Error error) {
    // Posted one frame ahead rather than raised here, so the caller's show method returns before
    // its failure handler runs.
    ServiceQueue::Post(1, [weak = weak_from_this(), kind, error = std::move(error)] {
        auto self = weak.lock();
        if (!self) return;
        if (kind == Kind::Rewarded)
            self->RewardedVideoShowFailed.Invoke(error);
        else
            self->InterstitialShowFailed.Invoke(error);
    });
}

}  // namespace engine
