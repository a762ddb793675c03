#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnalyticsSdk.h"
#include "engine/RecordRing.h"

namespace engine {

// Stand-in for the analytics SDK: sends nothing anywhere. It keeps what it was asked, opens a session a
// configurable number of frames after each start, and writes every recorded event as a JSON line to the
// save folder's analytics log.
class AnalyticsSdkStandIn final : public AnalyticsSdk, public std::enable_shared_from_this<AnalyticsSdkStandIn> {
public:
    struct StartCall {
        AnalyticsConfiguration configuration;
        std::optional<std::string> userId;
    };

    // A fresh stand-in, installed as the service.
    static std::shared_ptr<AnalyticsSdkStandIn> Install();

    int sessionDelayFrames = 1;   // 0 opens the session inside the start call

    LogLevel logLevel = LogLevel::Warning;
    bool sendNewPlayerEventOnFirstRun = false;
    bool sendGameStartedEventOnStart = false;
    bool sendClientDeviceEventOnStart = false;
    RecordRing<StartCall, 16> starts;
    RecordRing<Event, 1024> events;
    int sessionsOpened = 0;

    bool IsStarted() const { return !starts.Empty(); }
    // The recorded event names in order.
    std::vector<std::string> EventNames() const;

    void SetLogLevel(LogLevel level) override { logLevel = level; }
    void SetSendNewPlayerEventOnFirstRun(bool on) override { sendNewPlayerEventOnFirstRun = on; }
    void SetSendGameStartedEventOnStart(bool on) override { sendGameStartedEventOnStart = on; }
    void SetSendClientDeviceEventOnStart(bool on) override { sendClientDeviceEventOnStart = on; }
    void Start(const AnalyticsConfiguration& configuration) override;
    void Start(const AnalyticsConfiguration& configuration, const std::string& userId) override;
    void RecordEvent(const Event& event) override;

private:
    void OpenSession();
};

}  // namespace engine
