#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnalyticsConfiguration.h"
#include "engine/AnalyticsValue.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class AttributionSdk;
}

namespace game {

enum class PanelID : int32_t;

// The analytics facade. Every subsystem reports through its static operations; events sent before the
// analytics SDK has started wait in a queue and go out in order once it has. It also counts the first day's
// advertisements, Havlok milestones, screen visits and deaths, and connects the second attribution SDK.
class UAManager final : public engine::Component {
public:
    using Value = engine::AnalyticsValue;

    // A queued event: the i-th name names the i-th value.
    struct AnalyticsEvent {
        std::string name;
        std::vector<std::string> paramNames;
        std::vector<Value> params;
    };

    static inline engine::Ref<UAManager> instance;
    static inline std::deque<AnalyticsEvent> queuedEvents;
    static inline bool Initialised = false;
    static inline std::vector<int> HavlokCompletionEventIntervals{3, 5, 7, 10, 11, 12, 13, 14, 15, 20, 25, 30, 35, 35};
    static inline std::vector<int> InterstitialEventIntervals{1, 3, 5, 7};
    static inline std::vector<int> RewardedAdEventIntervals{1, 3, 5, 7};
    static inline std::shared_ptr<engine::AttributionSdk> attributionInstance;

    std::string advertisingID;
    bool receivedAdvertisingID = false;

    // Settings (scene values).
    std::string attributionApiKey = "UJZDE8GXD6NCF10EPF91DHODZDOC9IS0";   // the second attribution SDK's key
    float advertisingIDTimeout = 5;   // real seconds to wait for the identifier before starting without it

    static constexpr const char* ConfigurationResource = "Analytics/AnalyticsConfiguration";
    static constexpr const char* AnalyticsStartEvent = "Analytics_Start";
    static constexpr const char* ZeroAdvertisingID = "00000000-0000-0000-0000-000000000000";

    // Saved values.
    static std::optional<engine::DateTime> FirstLaunchTime();
    static void FirstLaunchTime(const std::optional<engine::DateTime>& value);
    static int InterstitialsWatched();
    static void InterstitialsWatched(int value);
    static int RewardedAdsWatched();
    static void RewardedAdsWatched(int value);

    void Init();

    static void SendAnalyticsEvent(const std::string& name, const std::vector<std::string>& paramNames,
                                   const std::vector<Value>& params);
    static void SendAnalyticsEvent(const std::string& name);
    static void SendAnalyticsEvent(const std::string& name, const std::string& paramName, const Value& param);

    static void SendGameAnalyticEventWithSessionTime(const std::string& name, const std::vector<std::string>& paramNames,
                                                     const std::vector<Value>& params);
    static void SendGameAnalyticEventWithSessionTime(const std::string& name);
    static void SendGameAnalyticEventWithSessionTime(const std::string& name, const std::string& paramName,
                                                     const Value& param);

    static void CheckForAndSendInterstitialEvent();
    static void CheckForAndSendRewardedAdEvent();
    static void CheckForAndSendHavlokCompleteEvent(int havlokNum);
    static void SendScreenVisitEvent(PanelID panel);
    static void DeathMilstones();

    void AttemptAttributionConnection();
    engine::Routine SetupAdvertising();
    void RecievedAdvertisingID(const std::string& id, bool trackingEnabled, const std::string& error);
    engine::Routine InitialiseAnalytics();

    // The settings restart keeps all of this; tests start clean with it.
    static void DeInit();

    static void Describe(engine::Fields<UAManager>& f);
    std::string TypeName() const override { return "UAManager"; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    // What the logs may say of the identifier: never the identifier itself.
    static std::string DescribeAdvertisingID(const std::string& id);

    engine::Connection gameOverConnection, sessionConnection;
    // Read at start-up: the SDK starts with it once the identifier has come, in play.
    engine::AnalyticsConfiguration configuration;
};

}  // namespace game
