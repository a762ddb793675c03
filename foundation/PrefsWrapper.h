#pragma once
#include <string>
#include <string_view>

namespace game {

// Plain access to the preferences for the managers' own keys. Nothing here flushes: the values become
// durable with the next flush by anyone, or when the preferences are written as the application ends.
class PrefsWrapper {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
};

}  // namespace game
