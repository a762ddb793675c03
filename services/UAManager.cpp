/*
 * Starts the analytics SDK once the advertising identifier has arrived, failed or timed out, and
 * carries game events to it. Init loads the configuration and starts the InitialiseAnalytics
 * coroutine, which waits in SetupAdvertising, starts the SDK and then empties queuedEvents.
 * SendAnalyticsEvent is the one gate to RecordEvent: it reads the static Initialised flag to
 * choose between queueing and sending. The ad, havlok and screen senders filter first and then
 * pass through that gate, while DeathMilstones reports to the attribution SDK directly. The first
 * launch time and the counters are kept through PrefsWrapper, so DeInit leaves them alone.
 */
#include "services/UAManager.h"

#include <algorithm>

#include "engine/AdvertisingIdentifier.h"
#include "engine/AnalyticsConfiguration.h"
#include "engine/AnalyticsSdk.h"
#include "engine/AttributionSdk.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/EnumInfo.h"
#include "foundation/Extensions.h"
#include "foundation/OrvUtils.h"
#include "foundation/PlayTimeTracker.h"
#include "foundation/PrefsWrapper.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"
#include "ui/PanelID.h"

namespace game {

HAVLOK_COMPONENT(UAManager)

namespace {

// These texts are the keys the values are saved under. With a changed key an existing save reads
// as if nothing were stored, and its counts start again from 0.
constexpr const char* FirstLaunchTimeKey = "UA_FirstLaunchTime";
constexpr const char* InterstitialsWatchedKey = "UA_InterstitialsWatched";
constexpr const char* RewardedAdsWatchedKey = "UA_RewardedAdsWatched";
constexpr const char* DiesKey = "af_dies";

bool Contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

// The first day after the first launch; no first launch time means it never was.
bool WithinFirstDay() {
    auto first = UAManager::FirstLaunchTime();
    if (!first) return false;
    // The span must be strictly under 24 hours, so at exactly 24 the day is over. A saved time
    // that did not parse arrives as DateTime::MinValue, which lies so far back that its day is
    // over too.
    return engine::DeviceClock::Now() - *first < engine::TimeSpan::FromHours(24);
}

// Gives a configuration on every path: a missing resource and a malformed one both log a warning
// and fall back to a default-constructed value, so InitialiseAnalytics has no failure case to
// handle.
engine::AnalyticsConfiguration LoadConfiguration() {
    const std::string path = UAManager::ConfigurationResource;
    std::optional<engine::TextAsset> asset;
    if (engine::Resources::Exists(path)) asset = engine::Resources::Load(path);
    if (!asset) {
        engine::Debug::LogWarning("[UAManager] Analytics SDK configuration not found at '" + path +
                                  "'; using the default configuration");
        return {};
    }
    std::string error;
    auto configuration = engine::AnalyticsConfiguration::FromXml(asset->text, error);
    if (!configuration) {
        // Treated as missing: the SDK still starts, so the queue does not wait for ever.
        engine::Debug::LogWarning("[UAManager] Analytics SDK configuration '" + path + "' is malformed (" + error +
                                  "); using the default configuration");
        return {};
    }
    return *configuration;
}

}  // namespace

// --- saved values ---

std::optional<engine::DateTime> UAManager::FirstLaunchTime() {
    std::string text = PrefsWrapper::GetString(FirstLaunchTimeKey, "");
    if (text.empty()) return std::nullopt;
    engine::DateTime t = OrvUtils::ToExactDateTime(text, engine::DateTime::MinValue);
    if (t == engine::DateTime::MinValue)
        engine::Debug::LogWarning("[UAManager] the saved first launch time '" + text + "' does not parse");
    // An unparsable text comes back as MinValue, not as nullopt. Init therefore finds a time
    // present and does not write a new one, which would give an old save another first day.
    return t;
}

void UAManager::FirstLaunchTime(const std::optional<engine::DateTime>& value) {
    PrefsWrapper::SetString(FirstLaunchTimeKey, value ? OrvUtils::ToExactString(*value) : "");
}

int UAManager::InterstitialsWatched() { return PrefsWrapper::GetInt(InterstitialsWatchedKey, 0); }
void UAManager::InterstitialsWatched(int value) { PrefsWrapper::SetInt(InterstitialsWatchedKey, value); }
int UAManager::RewardedAdsWatched() { return PrefsWrapper::GetInt(RewardedAdsWatchedKey, 0); }
void UAManager::RewardedAdsWatched(int value) { PrefsWrapper::SetInt(RewardedAdsWatchedKey, value); }

// --- start-up ---

void UAManager::Init() {
    // A second copy leaves before it touches shared state; if it went on, it would add
    // DeathMilstones to the game-over event again and one death would count twice.
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;

    // Only a fresh save gets a first launch time: one that is already past the first level of the first
    // chapter was started before this version, and its first day is long over.
    const ChapterManager* chapters = ChapterManager::instance.get();
    // ChapterManager must have its instance and its saved position by now. Without an instance the
    // save is not taken as fresh and no time is written.
    const bool freshSave = chapters && chapters->currentChapterIndex == 0 && chapters->currentSafeHouseIndex == 0;
    if (freshSave && !FirstLaunchTime()) FirstLaunchTime(engine::DeviceClock::Now());

    // This has to be in place before the coroutine starts, since InitialiseAnalytics hands this
    // member to the SDK.
    configuration = LoadConfiguration();
    StartCoroutine(InitialiseAnalytics());

    gameOverConnection = GameManager::GameOverEvent.Add(DeathMilstones);

    AttemptAttributionConnection();
}

void UAManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // On return to the foreground an existing SDK object connects again; if none was obtained
    // earlier, this is another chance to get one.
    if (attributionInstance)
        attributionInstance->Connect();
    else
        AttemptAttributionConnection();
}

void UAManager::AttemptAttributionConnection() {
    attributionInstance = engine::AttributionSdk::GetInstance(attributionApiKey);
    if (attributionInstance) attributionInstance->Connect();
}

engine::Routine UAManager::SetupAdvertising() {
    engine::Ref<UAManager> self(this);
    // The answer may come after this component is destroyed, so the callback holds a Ref and tests
    // it before the call.
    bool asked = engine::AdvertisingIdentifier::Service().RequestAdvertisingIdentifierAsync(
        [self](const std::string& id, bool trackingEnabled, const std::string& error) {
            if (self) self->RecievedAdvertisingID(id, trackingEnabled, error);
        });
    if (!asked) {
        engine::Debug::LogWarning("[UAManager] The advertising identifier cannot be requested here; "
                                  "starting the analytics SDK without it");
        co_return;
    }
    // Real time is used so that a paused or slowed game clock cannot stretch the wait. With the
    // default of 5, an answer after 2 s ends the loop at its next check, and silence ends it at
    // the first check at or past 5 s. If the answer is already in, there is no wait at all.
    const double started = engine::Time::realtimeSinceStartupAsDouble;
    while (!receivedAdvertisingID) {
        if (engine::Time::realtimeSinceStartupAsDouble - started >= advertisingIDTimeout) {
            engine::Debug::LogWarning("[UAManager] No advertising identifier after " +
                                      std::to_string(static_cast<int>(advertisingIDTimeout)) +
                                      " s; starting the analytics SDK without it");
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

void UAManager::RecievedAdvertisingID(const std::string& id, bool trackingEnabled, const std::string& error) {
    // With tracking limited the identifier must not identify the player, so it is not kept.
    advertisingID = trackingEnabled ? id : "";
    // Set on an error too, because the loop in SetupAdvertising watches only this flag and would
    // otherwise run on to its timeout. An answer after the timeout still lands here, but too late
    // to become the SDK's user id.
    receivedAdvertisingID = true;
    if (error.empty()) {
        engine::Debug::Log("[UAManagaer] Recieved Advertising ID: " +
                           (trackingEnabled ? DescribeAdvertisingID(id) : std::string("not used, tracking limited")));
    } else {
        engine::Debug::LogError("[UAManager] The analytics SDK could not be started with the advertising identifier: "
                                "the identifier could not be had");
        engine::Debug::LogError(error);
    }
}

engine::Routine UAManager::InitialiseAnalytics() {
    co_await SetupAdvertising();

    auto& sdk = engine::AnalyticsSdk::Service();
    sdk.SetLogLevel(engine::AnalyticsSdk::LogLevel::Debug);
    sdk.SetSendNewPlayerEventOnFirstRun(true);
    sdk.SetSendGameStartedEventOnStart(true);
    sdk.SetSendClientDeviceEventOnStart(true);
    // Attached before Start so that a session opened by Start itself can be reported. The SDK
    // service may outlive this component, hence the Ref check.
    sessionConnection = sdk.NewSession.Add([self = engine::Ref<UAManager>(this)] {
        if (self)
            engine::Debug::Log("[UAManager] Successfully started new session : " +
                               DescribeAdvertisingID(self->advertisingID));
    });

    // Replaces whatever environment the loaded configuration carried.
    configuration.environment = engine::AnalyticsConfiguration::LiveEnvironment;

    const bool withUserId = !advertisingID.empty() && advertisingID != ZeroAdvertisingID;
    engine::Debug::Log(std::string("[UAManager] Starting the analytics SDK ") +
                       (withUserId ? "with the advertising identifier as user id" : "without a user id"));
    if (withUserId)
        sdk.Start(configuration, advertisingID);
    else
        sdk.Start(configuration);

    // The flag must go up before the queue is drained: otherwise SendAnalyticsEvent would push
    // each popped event back on the end and this loop would never finish. AnalyticsStartEvent goes
    // out after the events that waited.
    Initialised = true;
    while (!queuedEvents.empty()) {
        AnalyticsEvent e = std::move(queuedEvents.front());
        queuedEvents.pop_front();
        SendAnalyticsEvent(e.name, e.paramNames, e.params);
    }
    SendAnalyticsEvent(AnalyticsStartEvent);
}

// The first two answers are the cases in which InitialiseAnalytics starts the SDK without a user
// id, so the log shows the reason without showing the identifier.
std::string UAManager::DescribeAdvertisingID(const std::string& id) {
    if (id.empty()) return "none";
    if (id == ZeroAdvertisingID) return "all zeros";
    return "present (not logged)";
}

// --- events ---

void UAManager::SendAnalyticsEvent(const std::string& name, const std::vector<std::string>& paramNames,
                                   const std::vector<Value>& params) {
    // The event is stored as given, so lists of unequal length are reported when it is finally
    // sent, not when it is queued.
    if (!Initialised) {
        queuedEvents.push_back({name, paramNames, params});
        return;
    }
    engine::AnalyticsSdk::Event event(name);
    if (paramNames.size() != params.size())
        engine::Debug::LogError("[UAManager] Event '" + name + "' has " + std::to_string(paramNames.size()) +
                                " parameter names and " + std::to_string(params.size()) +
                                " values; the unpaired ones are left out");
    // Pairs are made up to the shorter list: with 3 names and 2 values, two parameters are sent
    // and the third name is dropped.
    size_t n = std::min(paramNames.size(), params.size());
    for (size_t i = 0; i < n; ++i) event.AddParameter(paramNames[i], params[i]);
    engine::AnalyticsSdk::Service().RecordEvent(event);
}

void UAManager::SendAnalyticsEvent(const std::string& name) { SendAnalyticsEvent(name, std::vector<std::string>{}, std::vector<Value>{}); }

void UAManager::SendAnalyticsEvent(const std::string& name, const std::string& paramName, const Value& param) {
    SendAnalyticsEvent(name, std::vector<std::string>{paramName}, std::vector<Value>{param});
}

void UAManager::SendGameAnalyticEventWithSessionTime(const std::string& name,
                                                     const std::vector<std::string>& paramNames,
                                                     const std::vector<Value>& params) {
    // The caller's lists are copied so the play time can be appended. They must be of equal
    // length, since the new name and value pair up only at the same index. The time is read now,
    // so an event that waits in the queue keeps the play time of this call.
    std::vector<std::string> names = paramNames;
    std::vector<Value> values = params;
    names.push_back("Total_Playtime");
    values.push_back(static_cast<float>(PlayTimeTracker::GlobalPlayTime().TotalMinutes()));
    SendAnalyticsEvent(name, names, values);
}

void UAManager::SendGameAnalyticEventWithSessionTime(const std::string& name) {
    SendGameAnalyticEventWithSessionTime(name, std::vector<std::string>{}, std::vector<Value>{});
}

void UAManager::SendGameAnalyticEventWithSessionTime(const std::string& name, const std::string& paramName,
                                                     const Value& param) {
    SendGameAnalyticEventWithSessionTime(name, std::vector<std::string>{paramName}, std::vector<Value>{param});
}

void UAManager::CheckForAndSendInterstitialEvent() {
    if (!WithinFirstDay()) return;
    // The count is saved whether or not it is a milestone. With 2 stored it becomes 3, which is in
    // the list, so gf_interstitialads3_count is sent; the next advertisement makes it 4 and sends
    // nothing.
    int count = Extensions::SaturatedIncrement(InterstitialsWatched());
    InterstitialsWatched(count);
    if (Contains(InterstitialEventIntervals, count))
        SendAnalyticsEvent("gf_interstitialads" + std::to_string(count) + "_count");
}

// Works as the interstitial check does, with its own saved counter and its own list.
// Advertisements watched after the first day do not move the count.
void UAManager::CheckForAndSendRewardedAdEvent() {
    if (!WithinFirstDay()) return;
    int count = Extensions::SaturatedIncrement(RewardedAdsWatched());
    RewardedAdsWatched(count);
    if (Contains(RewardedAdEventIntervals, count)) SendAnalyticsEvent("gf_rewardedad" + std::to_string(count) + "_count");
}

// Keeps no record of what was sent, so a repeated call with the same listed number sends the event
// again.
void UAManager::CheckForAndSendHavlokCompleteEvent(int havlokNum) {
    if (Contains(HavlokCompletionEventIntervals, havlokNum))
        SendAnalyticsEvent("af_havlok" + std::to_string(havlokNum) + "_count");
}

void UAManager::SendScreenVisitEvent(PanelID panel) {
    // The panels listed here are left unreported. A panel newly added to PanelID falls to the
    // default and is reported until it is listed.
    switch (panel) {
        case PanelID::HUD:
        case PanelID::MainMenu:
        case PanelID::Currency:
        case PanelID::Popups:
        case PanelID::Pause:
        case PanelID::AchUnlock:
        case PanelID::Distance:
        case PanelID::Loading:
        case PanelID::Splash:
        case PanelID::Continue:
        case PanelID::Navigation:
        case PanelID::ForceSelect: return;
        default: break;
    }
    SendAnalyticsEvent("Screen_Visit", "Panel_Name", EnumName(panel));
}

void UAManager::DeathMilstones() {
    // n is the number of deaths before this one, so n == 9 is the tenth death and n == 99 the
    // hundredth. The stored count stops at 102: a stored 101 is still raised, and from 102 on the
    // method returns at once.
    int n = PrefsWrapper::GetInt(DiesKey, 0);
    if (n > 101) return;
    PrefsWrapper::SetInt(DiesKey, n + 1);
    const char* milestone = n == 9 ? "Death_10" : n == 99 ? "Death_100" : nullptr;
    if (!milestone) return;
    // The count has already been saved, so a milestone reached without a connection is only logged
    // and does not come up again at the next death.
    if (attributionInstance)
        attributionInstance->SendEvent(milestone);
    else
        engine::Debug::LogWarning(std::string("[UAManager] No attribution connection to report ") + milestone);
}

// Clears the static state, which outlives any one component. With instance empty a new copy can
// pass the check in Init, and events queue again until its coroutine has started the SDK.
void UAManager::DeInit() {
    instance.reset();
    queuedEvents.clear();
    Initialised = false;
    attributionInstance.reset();
}

void UAManager::Describe(engine::Fields<UAManager>& f) {
    f.Field("attributionApiKey", &UAManager::attributionApiKey);
    f.Field("advertisingIDTimeout", &UAManager::advertisingIDTimeout);
}

}  // namespace game
