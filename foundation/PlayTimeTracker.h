#pragma once
#include "engine/Component.h"
#include "engine/DateTime.h"

namespace game {

// The total play time over every session: a stored total plus the current stretch of play.
class PlayTimeTracker : public engine::Component {
public:
    static inline engine::DateTime sessionStart;   // local time at which the current stretch began

    static engine::TimeSpan GlobalPlayTime();

    void OnApplicationFocus(bool hasFocus) override;

private:
    static engine::TimeSpan StoredPlayTime();
};

}  // namespace game
