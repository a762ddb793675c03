#include "engine/DiskSyncer.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Never destroyed: the thread is detached and may still wait on it while the process exits.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::map<fs::path, DiskSyncer::Round> pending;
    // Held while a round runs, on either thread: rounds that move files must not interleave.
    std::mutex roundMutex;
    bool busy = false;
    bool threadStarted = false;
    Clock::time_point lastRound{};
};

std::atomic<Shared*> shared{nullptr};
std::atomic<int> rounds{0};

// A forked child has none of the parent's threads and may have inherited a locked mutex: it starts afresh.
void AfterForkInChild() { shared.store(new Shared()); }

Shared& S() {
    static std::once_flag once;
    std::call_once(once, [] {
        shared.store(new Shared());
        ::pthread_atfork(nullptr, nullptr, AfterForkInChild);
    });
    return *shared.load();
}

bool SyncPath(const fs::path& path, bool folder, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
    if (fd < 0) {
        if (!folder && errno == ENOENT) return true;   // deleted since; nothing left to keep
        error = path.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;   // some file systems cannot sync a folder
    if (!ok) error = path.string() + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
}

void Run(Shared* s) {
    std::unique_lock lock(s->mutex);
    for (;;) {
        s->wake.wait(lock, [s] { return !s->pending.empty(); });
        // At most one round a second, however often the game saves.
        auto due = s->lastRound + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(DiskSyncer::IntervalSeconds));
        if (Clock::now() < due) {
            s->wake.wait_until(lock, due);
            continue;
        }
        s->busy = true;
        lock.unlock();
        {
            // Taken before the requests, so a SyncNow that finds its file already taken waits for this round.
            std::lock_guard roundLock(s->roundMutex);
            std::map<fs::path, DiskSyncer::Round> files;
            {
                std::lock_guard again(s->mutex);
                files.swap(s->pending);
            }
            for (const auto& [file, round] : files) {
                round(file);
                rounds.fetch_add(1);
            }
        }
        lock.lock();
        s->busy = false;
        s->lastRound = Clock::now();
        if (s->pending.empty()) s->idle.notify_all();
    }
}

}  // namespace

bool DiskSyncer::SyncFileAndFolder(const fs::path& file) {
    std::string error;
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    bool ok = SyncPath(file, false, error) && SyncPath(folder, true, error);
    if (!ok) Debug::LogWarning("Could not flush " + file.filename().string() + " to the disk: " + error);
    return ok;
}

void DiskSyncer::Request(const fs::path& file, Round round) {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    s.pending.insert_or_assign(file, round);
    if (!s.threadStarted) {
        s.threadStarted = true;
        std::thread(Run, &s).detach();
    }
    s.wake.notify_one();
}

bool DiskSyncer::SyncNow(const fs::path& file, Round round) {
    Shared& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.pending.erase(file);
        if (s.pending.empty() && !s.busy) s.idle.notify_all();
    }
    std::lock_guard lock(s.roundMutex);
    bool ok = round(file);
    rounds.fetch_add(1);
    return ok;
}

void DiskSyncer::WaitIdle() {
    Shared& s = S();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&s] { return s.pending.empty() && !s.busy; });
}

int DiskSyncer::Rounds() { return rounds.load(); }

}  // namespace engine
