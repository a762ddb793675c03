#pragma once
#include <filesystem>

namespace engine {

// Finishes saved files off the frame: Request queues a file with the round that finishes it, and a background
// thread runs the rounds at most once a second, however often the game saves. The default round fsyncs the file
// and its folder (a guard against power loss; a killed process is no concern here). SyncNow runs a file's round
// at once on the calling thread, for pause, focus loss and quit. Rounds never overlap, so a round may also move
// files into place.
class DiskSyncer {
public:
    // One file's round: false, with the reason logged, when it failed.
    using Round = bool (*)(const std::filesystem::path& file);
    static bool SyncFileAndFolder(const std::filesystem::path& file);

    static void Request(const std::filesystem::path& file, Round round = SyncFileAndFolder);
    static bool SyncNow(const std::filesystem::path& file, Round round = SyncFileAndFolder);
    // Waits until no request is pending (tests).
    static void WaitIdle();
    // Rounds done so far, on either path.
    static int Rounds();

    static constexpr double IntervalSeconds = 1.0;
};

}  // namespace engine
