/*
 * Plays the part of an ad network from settings and scripts kept on the network object. Calls are
 * recorded first, then answered by raising the ad's events, at once or through ServiceQueue. An
 * advertisement holds its network only weakly: once the network is gone, LoadAd and Show do
 * nothing. A load must have succeeded before a show runs its script, and the show uses that load
 * up.
 */
#include "engine/SecondAdNetworkStandIn.h"

#include <utility>

#include "engine/ServiceQueue.h"

namespace engine {
namespace {

using Kind = SecondAdNetworkStandIn::Call::Kind;

// What both kinds of advertisement share: the load and the scripted show.
template <class Ad>
class StandInAd : public Ad, public std::enable_shared_from_this<StandInAd<Ad>> {
public:
    StandInAd(std::weak_ptr<SecondAdNetworkStandIn> owner, std::string unit, bool rewarded)
        : network(std::move(owner)), unitId(std::move(unit)), isRewarded(rewarded) {}

    const std::string& UnitId() const override { return unitId; }
    bool IsLoaded() const override { return loaded; }

    void LoadAd(const SecondAdNetwork::AdRequest&) override {
        auto net = network.lock();
        if (!net) return;
        net->calls.Push({Kind::Load, unitId});
        loaded = false;
        // The outcome is settled at the request, so changing unitLoads afterwards doesn't affect
        // it. A waiting answer holds the ad weakly and does nothing once the ad is gone.
        auto answer = [weak = this->weak_from_this(), loads = net->UnitLoads(unitId)] {
            if (auto self = weak.lock()) self->FinishLoad(loads);
        };
        // With no delay the event is raised before LoadAd returns, so handlers have to be
        // connected by then.
        if (net->loadFrames <= 0)
            answer();
        else
            ServiceQueue::Post(net->loadFrames, std::move(answer));
    }

    void Show() override {
        auto net = network.lock();
        if (!net) return;
        net->calls.Push({Kind::Show, unitId});
        if (!loaded) return;   // nothing to show, and nothing is said
        loaded = false;
        // Reached only by shows that go ahead, so one without a loaded ad neither counts here nor
        // takes a queued script.
        ++net->shows;
        // The network holds the advertisement while it shows, whoever else lets go of it.
        for (const AdShowScript::Step& step : net->NextScript(isRewarded).steps)
            ServiceQueue::Post(step.frame, [self = this->shared_from_this(), answer = step.answer] { self->Answer(answer); });
    }

protected:
    virtual void Answer(AdShowScript::Answer answer) = 0;
    void FinishLoad(bool loads) {
        // Set before the event, so that a handler of OnAdLoaded can call Show at once.
        loaded = loads;
        if (loads)
            this->OnAdLoaded.Invoke();
        else
            this->OnAdFailedToLoad.Invoke("No fill");
    }

    std::weak_ptr<SecondAdNetworkStandIn> network;
    std::string unitId;
    bool isRewarded;
    bool loaded = false;
};

class StandInInterstitial final : public StandInAd<SecondAdNetwork::InterstitialAd> {
public:
    using StandInAd::StandInAd;

private:
    void Answer(AdShowScript::Answer answer) override {
        switch (answer) {
            case AdShowScript::Answer::Opened: OnAdOpening.Invoke(); break;
            case AdShowScript::Answer::Closed: OnAdClosed.Invoke(); break;
            case AdShowScript::Answer::Rewarded:
            case AdShowScript::Answer::Failed: break;   // no such events for an interstitial
        }
    }
};

class StandInRewarded final : public StandInAd<SecondAdNetwork::RewardedAd> {
public:
    using StandInAd::StandInAd;

    std::string MediationAdapterClassName() const override {
        auto net = network.lock();
        // Show clears loaded, so the name is empty again from then on and has to be read before
        // showing.
        return loaded && net ? net->adapterClassName : std::string();
    }

private:
    void Answer(AdShowScript::Answer answer) override {
        switch (answer) {
            case AdShowScript::Answer::Opened: OnAdOpening.Invoke(); break;
            case AdShowScript::Answer::Rewarded: {
                auto net = network.lock();
                // Read when this step comes up, not at Show; without a network the reward has
                // amount 0.
                OnUserEarnedReward.Invoke(net ? net->reward : SecondAdNetwork::Reward{});
                break;
            }
            case AdShowScript::Answer::Closed: OnAdClosed.Invoke(); break;
            case AdShowScript::Answer::Failed: OnAdFailedToShow.Invoke("Show failed"); break;
        }
    }
};

}  // namespace

std::shared_ptr<SecondAdNetworkStandIn> SecondAdNetworkStandIn::Install() {
    auto s = std::make_shared<SecondAdNetworkStandIn>();
    SecondAdNetwork::Use(s);
    return s;
}

void SecondAdNetworkStandIn::Initialize(std::function<void()> onComplete) {
    calls.Push({Kind::Initialize, {}});
    // If the network is destroyed before the answer is due, onComplete is never called.
    ServiceQueue::Post(initializeFrames, [weak = weak_from_this(), onComplete = std::move(onComplete)] {
        auto self = weak.lock();
        if (!self) return;
        self->initialized = true;
        if (onComplete) onComplete();
    });
}

std::shared_ptr<SecondAdNetwork::InterstitialAd> SecondAdNetworkStandIn::CreateInterstitial(const std::string& unitId) {
    calls.Push({Kind::CreateInterstitial, unitId});
    // The weak pointer works only if a shared_ptr owns the network; otherwise the ad could never
    // reach it. Each call makes a new ad, even for a unit that has one.
    return std::make_shared<StandInInterstitial>(weak_from_this(), unitId, false);
}

std::shared_ptr<SecondAdNetwork::RewardedAd> SecondAdNetworkStandIn::CreateRewarded(const std::string& unitId) {
    calls.Push({Kind::CreateRewarded, unitId});
    return std::make_shared<StandInRewarded>(weak_from_this(), unitId, true);
}

bool SecondAdNetworkStandIn::UnitLoads(const std::string& unitId) const {
    auto it = unitLoads.find(unitId);
    return it == unitLoads.end() ? loadsByDefault : it->second;
}

AdShowScript SecondAdNetworkStandIn::NextScript(bool rewarded) {
    std::deque<AdShowScript>& queued = rewarded ? nextRewardedShows : nextInterstitialShows;
    // Queued scripts serve one show each, in order: with two queued, the third show falls back to
    // the standing script.
    if (queued.empty()) return rewarded ? rewardedShow : interstitialShow;
    AdShowScript script = std::move(queued.front());
    queued.pop_front();
    return script;
}

}  // namespace engine
