#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"

namespace engine {

// The ad-mediation SDK: it is started once with an app key and its ad units, then loads and shows
// interstitials and rewarded videos and reports what happens through its events.
class AdMediationSdk {
public:
    enum class AdUnit { Interstitial, RewardedVideo, Banner };

    struct Placement {
        std::string name;
        std::string rewardName;
        int rewardAmount = 0;
    };
    struct Error {
        int code = 0;
        std::string description;
    };

    virtual ~AdMediationSdk() = default;

    virtual void ValidateIntegration() = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Rewarded video events.
    Callback<> RewardedVideoOpened;
    Callback<> RewardedVideoClosed;
    Callback<bool> RewardedVideoAvailabilityChanged;
    Callback<> RewardedVideoStarted;
    Callback<> RewardedVideoEnded;
    Callback<const Placement&> RewardedVideoRewarded;
    Callback<const Error&> RewardedVideoShowFailed;
    Callback<const Placement&> RewardedVideoClicked;

    // Interstitial events.
    Callback<> InterstitialReady;
    Callback<const Error&> InterstitialLoadFailed;
    Callback<> InterstitialShowSucceeded;
    Callback<const Error&> InterstitialShowFailed;
    Callback<> InterstitialClicked;
    Callback<> InterstitialOpened;
    Callback<> InterstitialClosed;

    // The installed SDK; a stand-in until the host or a test installs another.
    static AdMediationSdk& Service();
    static std::shared_ptr<AdMediationSdk> Shared();
    static void Use(std::shared_ptr<AdMediationSdk> sdk);
};

}  // namespace engine
