/*
 * Sends each message to every living LogCapture and then, unless quiet, to standard error. The
 * level helpers all go through Debug::Write, while captures add and remove themselves in a shared
 * list as they are built and destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {
namespace {
// The list holds bare addresses and owns nothing, which is why each capture must take itself out
// before it dies.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
bool quietLog = false;
}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }
void Debug::SetQuiet(bool quiet) { quietLog = quiet; }

void Debug::Write(LogLevel level, std::string_view message) {
    // Recording comes before the quiet test, so silencing the output doesn't empty the captures.
    // The text is copied because the view may not outlive the call.
    for (LogCapture* c : Captures()) c->entries.push_back({level, std::string(message)});
    if (quietLog) return;
    const char* tag = level == LogLevel::Info ? "[info] " : level == LogLevel::Warning ? "[warning] " : "[error] ";
    std::cerr << tag << message << '\n';
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removes by address, so captures may end in any order, not just the reverse of their
    // creation.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
    // A case-sensitive substring search; an empty text matches any entry, but gives false when
    // nothing was recorded.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}
size_t LogCapture::Count(std::string_view text) const {
    // Counts messages, not occurrences: a message holding the text twice adds one.
    return std::count_if(entries.begin(), entries.end(),
                         [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.message);
    return out;
}

}  // namespace engine
