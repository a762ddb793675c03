#pragma once
#include <memory>
#include <string>

#include "engine/AnalyticsConfiguration.h"
#include "engine/AnalyticsValue.h"
#include "engine/Callback.h"

namespace engine {

// The analytics SDK the game reports its events to.
class AnalyticsSdk {
public:
    enum class LogLevel { Verbose, Debug, Info, Warning, Error, None };

    // An event being built: a name and its parameters in the order they were added.
    struct Event {
        std::string name;
        AnalyticsParameters parameters;

        explicit Event(std::string eventName) : name(std::move(eventName)) {}
        void AddParameter(std::string parameterName, AnalyticsValue value) {
            parameters.emplace_back(std::move(parameterName), std::move(value));
        }
    };

    virtual ~AnalyticsSdk() = default;

    virtual void SetLogLevel(LogLevel level) = 0;
    // The SDK's own events: a new-player event on the first run, game-started and client-device events at start.
    virtual void SetSendNewPlayerEventOnFirstRun(bool on) = 0;
    virtual void SetSendGameStartedEventOnStart(bool on) = 0;
    virtual void SetSendClientDeviceEventOnStart(bool on) = 0;

    virtual void Start(const AnalyticsConfiguration& configuration) = 0;
    virtual void Start(const AnalyticsConfiguration& configuration, const std::string& userId) = 0;

    virtual void RecordEvent(const Event& event) = 0;

    // Raised on a later frame once a start has opened a session.
    Callback<> NewSession;

    // The installed SDK; a stand-in until the host or a test installs another.
    static AnalyticsSdk& Service();
    static void Use(std::shared_ptr<AnalyticsSdk> sdk);
};

}  // namespace engine
