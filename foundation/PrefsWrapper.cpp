#include "foundation/PrefsWrapper.h"


#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "foundation/Extensions.h"

using engine::PlayerPrefs;

namespace game {
namespace {
// A key that holds another kind reads as the default; say so, since it means the save was damaged
// or two owners share a key.
void ReportWrongKind(std::string_view key, const char* kind, const std::string& defaultText) {
    engine::Debug::LogError("Saved value \"" + std::string(key) + "\" is not " + kind + "; using the default " +
                            defaultText);
}
}  // namespace

void PrefsWrapper::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }

int PrefsWrapper::GetInt(std::string_view key, int defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    // Two different defaults tell a stored value from a key of another kind.
    int value = PlayerPrefs::GetInt(key, 0);
    if (value != 0 || PlayerPrefs::GetInt(key, 1) == 0) return value;
    ReportWrongKind(key, "an int", std::to_string(defaultValue));
    return defaultValue;
}

void PrefsWrapper::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }

std::string PrefsWrapper::GetString(std::string_view key, std::string_view defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return std::string(defaultValue);
    std::string value = PlayerPrefs::GetString(key, "");
    if (!value.empty() || PlayerPrefs::GetString(key, "-").empty()) return value;
    ReportWrongKind(key, "a string", "\"" + std::string(defaultValue) + "\"");
    return std::string(defaultValue);
}

void PrefsWrapper::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }

float PrefsWrapper::GetFloat(std::string_view key, float defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    float value = PlayerPrefs::GetFloat(key, 0.0f);
    if (value != 0.0f || PlayerPrefs::GetFloat(key, 1.0f) == 0.0f) return value;
    ReportWrongKind(key, "a float", Extensions::InvariantText(defaultValue));
    return defaultValue;
}

}  // namespace game
