#include "foundation/PlayTimeTracker.h"

#include <cmath>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "foundation/Extensions.h"
#include "foundation/PrefsWrapper.h"

namespace game {

HAVLOK_COMPONENT(game::PlayTimeTracker)

namespace {
constexpr const char* kStoredKey = "StoredGlobalPlayTime";
}  // namespace

engine::TimeSpan PlayTimeTracker::StoredPlayTime() {
    std::string text = PrefsWrapper::GetString(kStoredKey, "0");
    std::optional<double> seconds = Extensions::TryParseDouble(text);
    // A damaged total starts again from nothing rather than stopping the count.
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > 1e11) {
        engine::Debug::LogError("[PlayTimeTracker] stored play time '" + text +
                                "' is not a number of seconds; counting from 0");
        return engine::TimeSpan::Zero;
    }
    return engine::TimeSpan::FromSeconds(*seconds);
}

engine::TimeSpan PlayTimeTracker::GlobalPlayTime() {
    return StoredPlayTime() + (engine::DeviceClock::Now() - sessionStart);
}

void PlayTimeTracker::OnApplicationFocus(bool hasFocus) {
    // Storing the total also starts a new stretch, so a second loss of focus does not count this one twice.
    if (!hasFocus) PrefsWrapper::SetString(kStoredKey, Extensions::InvariantText(GlobalPlayTime().TotalSeconds()));
    sessionStart = engine::DeviceClock::Now();
}

}  // namespace game
