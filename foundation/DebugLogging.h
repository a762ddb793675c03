#pragma once
#include <string>
#include <string_view>

namespace game {

// A logger with a prefix. Only errors are ever written, and only to the console.
class DebugLogging {
public:
    enum class DebugTypes { None = 0, Console = 1, OnScreen = 2 };

    DebugTypes debugType = DebugTypes::None;
    std::string prefix;

    // A prefix that does not end in a blank gets one.
    DebugLogging(DebugTypes type, std::string_view prefix);

    void Log(std::string_view message) const {}
    void LogWarning(std::string_view message) const {}
    void LogError(std::string_view message) const;
};

}  // namespace game
