#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdMediationSdk.h"
#include "engine/AdShowScript.h"
#include "engine/RecordRing.h"

namespace engine {

// Stand-in for the ad-mediation SDK. It answers on later frames: a load after loadFrames, a show by its
// script. Before Init it is not started: loads and shows fail. An interstitial shows only once one is
// loaded; a show without one fails as "no ads to show".
class AdMediationSdkStandIn final : public AdMediationSdk, public std::enable_shared_from_this<AdMediationSdkStandIn> {
public:
    struct Call {
        enum class Kind {
            ValidateIntegration,
            SetConsent,
            Init,
            IsInterstitialReady,
            LoadInterstitial,
            ShowInterstitial,
            ShowRewardedVideo,
            Pause
        } kind = Kind::Init;
        std::string appKey;   // Init
        bool flag = false;    // SetConsent, Pause
    };

    static constexpr int NotStartedCode = 510;
    static constexpr int NoFillCode = 509;
    static constexpr int ShowFailedCode = 520;

    // A fresh stand-in, installed as the service.
    static std::shared_ptr<AdMediationSdkStandIn> Install();

    // How shows answer: a queued script is taken first, one per show; then the standing one.
    AdShowScript rewardedShow = AdShowScript::Watched();
    AdShowScript interstitialShow = AdShowScript::ClosedEarly();
    std::deque<AdShowScript> nextRewardedShows;
    std::deque<AdShowScript> nextInterstitialShows;
    bool interstitialLoads = true;
    int loadFrames = 1;
    Placement rewardPlacement{"DefaultRewardedVideo", "Reward", 1};

    // What it was told.
    bool started = false;
    bool consent = false;
    bool paused = false;
    std::string appKey;
    std::vector<AdUnit> units;
    bool interstitialReady = false;
    int rewardedShows = 0;
    int interstitialShows = 0;
    RecordRing<Call, 64> calls;

    void ValidateIntegration() override;
    void SetConsent(bool value) override;
    void Init(const std::string& key, const std::vector<AdUnit>& adUnits) override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool value) override;

private:
    enum class Kind { Rewarded, Interstitial };
    void Play(Kind kind, const AdShowScript& script);
    void Deliver(Kind kind, AdShowScript::Answer answer);
    void FailSoon(Kind kind, Error error);
};

}  // namespace engine
