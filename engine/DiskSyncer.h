#pragma once
#include <filesystem>

namespace engine {

// Makes files that were renamed into place durable against power loss, off the frame: Request queues a file,
// and a background thread fsyncs it and its folder at most once a second. A killed process is no concern here
// (the rename already made the new file whole); only a power cut inside that second can lose the last writes.
// SyncNow does the same at once on the calling thread, for pause, focus loss and quit.
class DiskSyncer {
public:
    static void Request(const std::filesystem::path& file);
    // False, with the reason logged, when the file or its folder could not be synced.
    static bool SyncNow(const std::filesystem::path& file);
    // Waits until no request is pending (tests).
    static void WaitIdle();
    // Rounds of fsyncs done so far, on either path.
    static int Rounds();

    static constexpr double IntervalSeconds = 1.0;
};

}  // namespace engine
