#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Callback.h"

namespace engine {

// The second ad network: one advertisement object per unit identifier, each loaded with a request, asked
// whether it is loaded, shown once, and reporting through its own events.
class SecondAdNetwork {
public:
    // The default request: no targeting.
    struct AdRequest {};
    struct Reward {
        std::string type;
        double amount = 0;
    };

    class InterstitialAd {
    public:
        virtual ~InterstitialAd() = default;
        virtual const std::string& UnitId() const = 0;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;

        Callback<> OnAdLoaded;
        Callback<const std::string&> OnAdFailedToLoad;
        Callback<> OnAdOpening;
        Callback<> OnAdClosed;
        Callback<> OnAdLeavingApplication;
    };

    class RewardedAd {
    public:
        virtual ~RewardedAd() = default;
        virtual const std::string& UnitId() const = 0;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        // The class name of the adapter that serves it; empty until it has loaded.
        virtual std::string MediationAdapterClassName() const = 0;

        Callback<> OnAdLoaded;
        Callback<const std::string&> OnAdFailedToLoad;
        Callback<> OnAdOpening;
        Callback<const std::string&> OnAdFailedToShow;
        Callback<const Reward&> OnUserEarnedReward;
        Callback<> OnAdClosed;
    };

    virtual ~SecondAdNetwork() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual AdRequest BuildDefaultRequest() { return {}; }
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;

    // The installed network; a stand-in until the host or a test installs another.
    static SecondAdNetwork& Service();
    static void Use(std::shared_ptr<SecondAdNetwork> network);
};

}  // namespace engine
