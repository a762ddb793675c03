/*
 * Keeps start calls and events in rings, counts opened sessions and passes each event on to the
 * log file. Both Start overloads push their call before opening the session, so IsStarted is
 * already true when the NewSession handlers run.
 */
#include "engine/AnalyticsSdkStandIn.h"

#include "engine/AnalyticsLogFile.h"
#include "engine/Log.h"
#include "engine/ServiceQueue.h"

namespace engine {

std::shared_ptr<AnalyticsSdkStandIn> AnalyticsSdkStandIn::Install() {
    auto sdk = std::make_shared<AnalyticsSdkStandIn>();
    AnalyticsSdk::Use(sdk);
    return sdk;
}

std::vector<std::string> AnalyticsSdkStandIn::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

void AnalyticsSdkStandIn::Start(const AnalyticsConfiguration& configuration) {
    starts.Push(StartCall{configuration, std::nullopt});
    OpenSession();
}

void AnalyticsSdkStandIn::Start(const AnalyticsConfiguration& configuration, const std::string& userId) {
    starts.Push(StartCall{configuration, userId});
    OpenSession();
}

void AnalyticsSdkStandIn::OpenSession() {
    if (sessionDelayFrames <= 0) {
        ++sessionsOpened;
        NewSession.Invoke();
        return;
    }
    ServiceQueue::Post(sessionDelayFrames, [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            ++self->sessionsOpened;
            self->NewSession.Invoke();
        }
    });
}

void AnalyticsSdkStandIn::RecordEvent(const Event& event) {
    // A real SDK would lose it; kept here, with a warning, so that the fault shows.
    if (!IsStarted()) Debug::LogWarning("[AnalyticsSdk] event '" + event.name + "' recorded before the SDK started");
    events.Push(event);
    AnalyticsLogFile::Append("analytics", event.name, event.parameters);
}

}  // namespace engine
