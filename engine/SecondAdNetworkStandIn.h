#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/AdShowScript.h"
#include "engine/RecordRing.h"
#include "engine/SecondAdNetwork.h"

namespace engine {

// Stand-in for the second ad network. Loads succeed or fail per unit and answer after loadFrames (0: inside
// the call); a loaded advertisement shows once, answering by its script, and the network keeps it alive
// until its script has run. An interstitial's script has no failure to report: its Failed answers nothing.
class SecondAdNetworkStandIn final : public SecondAdNetwork, public std::enable_shared_from_this<SecondAdNetworkStandIn> {
public:
    struct Call {
        enum class Kind { Initialize, CreateInterstitial, CreateRewarded, Load, Show } kind = Kind::Initialize;
        std::string unitId;
    };

    // A fresh stand-in, installed as the service.
    static std::shared_ptr<SecondAdNetworkStandIn> Install();

    bool loadsByDefault = true;
    std::map<std::string, bool, std::less<>> unitLoads;   // per unit; a unit not listed follows loadsByDefault
    int loadFrames = 1;
    int initializeFrames = 1;
    std::string adapterClassName = "StandInAdapter";
    Reward reward{"coins", 1};
    AdShowScript rewardedShow = AdShowScript::Watched();
    AdShowScript interstitialShow = AdShowScript::ClosedEarly();
    std::deque<AdShowScript> nextRewardedShows;
    std::deque<AdShowScript> nextInterstitialShows;

    bool initialized = false;
    int shows = 0;
    RecordRing<Call, 64> calls;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    // Used by the advertisements it made.
    bool UnitLoads(const std::string& unitId) const;
    AdShowScript NextScript(bool rewarded);
};

}  // namespace engine
