#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log: every line goes to standard error with its level.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Silences standard error (tests and benchmarks); the capture still records.
    static void SetQuiet(bool quiet);
    // The debug build's switch: the developers' keys work only while it is on.
    static inline bool isDebugBuild = false;
};

// Records every line while alive, so tests can read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    std::vector<std::string> Messages() const;
    void Clear() { entries.clear(); }

private:
    friend class Debug;
    std::vector<LogEntry> entries;
};

}  // namespace engine
