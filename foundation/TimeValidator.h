#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"

namespace engine {
class Component;
}

namespace game {

// Checks the device clock against the "Date" headers of public web servers, for timed offers. It starts
// validated with no offset and nothing runs the check, so the real time is the device's local time.
class TimeValidator {
public:
    using Action = std::function<void()>;

    static constexpr const char* DateHeader = "Date";
    static constexpr double cheatingOffset = 5.0;   // seconds of tolerance
    static inline std::vector<std::string> Servers = {
        "https://www.debian.org",
        "https://www.kernel.org",
        "https://www.gnu.org",
        "https://www.apache.org",
    };

    double offsetSeconds = 0;
    bool validated = true;
    bool popupActivated = false;
    std::vector<Action> QueuedEvent;   // run once the clock is validated

    static TimeValidator& Instance();

    // Local now minus the offset.
    engine::DateTime GetRealTime() const;
    bool IsValidated() const { return validated; }
    double TimeOffset() const { return offsetSeconds; }

    void CheckTime(engine::Component* host, Action onSuccess, Action onFailure) {}
    // Runs the action now when validated, else once validation ends. showBlocker is not used.
    void TimeBasedAction(Action action, bool showBlocker);
    // Asks each server in turn; the first within the tolerance validates with no offset. Otherwise the mean
    // difference (device minus server) of those that answered becomes the offset and onFailure runs.
    engine::Routine ValidateTime(Action onSuccess, Action onFailure);

    // Reads the text of a "Date" header after its first ',' ("15 Nov 1994 08:12:31 GMT") as universal time.
    static std::optional<engine::DateTime> ParseServerDate(const std::string& header);

private:
    void RunQueuedEvents();
};

}  // namespace game
