/*
 * Plays haptic feedback after a one-time device check made on first use. The first Play runs Init,
 * which stores the verdict of IsDeviceValid in the static flags; later calls read the flags and
 * the player's switch before they reach the engine. Vibrate goes straight to the engine and
 * consults neither.
 */
#include "foundation/Haptics.h"

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/DeviceInfo.h"
#include "engine/HapticsDevice.h"
#include "foundation/Extensions.h"

#include "run/GameManager.h"

namespace game {

namespace {
// The player's switch lives with the game manager.
bool SwitchedOff() { return GameManager::hapticsOff; }

engine::HapticFeedback Feedback(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return engine::HapticFeedback::Selection;
        case HapticTypes::Success: return engine::HapticFeedback::Success;
        case HapticTypes::Warning: return engine::HapticFeedback::Warning;
        case HapticTypes::Failure: return engine::HapticFeedback::Failure;
        case HapticTypes::LightImpact: return engine::HapticFeedback::LightImpact;
        case HapticTypes::MediumImpact: return engine::HapticFeedback::MediumImpact;
        case HapticTypes::HeavyImpact: return engine::HapticFeedback::HeavyImpact;
    }
    // Reached only by a value outside the enum, such as a cast integer; it plays as Selection.
    return engine::HapticFeedback::Selection;
}
}  // namespace

void Haptics::Play(HapticTypes type) {
    if (!initialized) Init();
    if (!deviceHapticValid || SwitchedOff()) return;
    engine::HapticsDevice::Play(Feedback(type));
}

void Haptics::Init() {
    deviceHapticValid = IsDeviceValid();
    initialized = true;
}

// The text between the first '-' and the next '-' or blank of the system description is the API level on
// Android ("Android OS 11 / API-30 (...)").
bool Haptics::IsDeviceValid() {
    if (engine::Application::isEditor) return false;
    const std::string& os = engine::DeviceInfo::operatingSystem;
    size_t dash = os.find('-');
    if (dash == std::string::npos) return false;
    size_t start = dash + 1;
    // With "API-30 (" the search stops at the blank and level is "30"; without a closing mark the
    // rest of the text is taken.
    size_t end = os.find_first_of("- ", start);
    std::string level = os.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::optional<int> api = Extensions::TryParseInt(level);
    // Text that is not a number leaves api empty, and the device then counts as unsuitable.
    return api && *api >= 25;
}

void Haptics::Vibrate() { engine::HapticsDevice::Vibrate(); }

}  // namespace game
