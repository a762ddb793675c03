#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/AnalyticsValue.h"

namespace engine {

// The record of sent analytics events in the save folder: one JSON object a line,
// {"service": ..., "frame": ..., "name": ..., "params": {...}} with the parameters in their order.
// Nothing is written while no save folder is set. The file is kept open; each line goes out in one write and
// a line a full disk cuts short is taken back, and a line a kill cut short is dropped when the file is opened
// next, so a reader never meets a torn line. Past MaxBytes the oldest half of the lines goes. A symlink or
// anything but a regular file under the name is refused, so the log never writes outside the save folder.
class AnalyticsLogFile {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr size_t MaxBytes = size_t{4} << 20;

    static bool Append(std::string_view service, const std::string& name, const AnalyticsParameters& params);
    // The JSON line of one event, without its newline.
    static std::string Line(std::string_view service, const std::string& name, const AnalyticsParameters& params);
    // Closes the file; the next Append opens it again (tests, a change of save folder).
    static void Close();
};

}  // namespace engine
