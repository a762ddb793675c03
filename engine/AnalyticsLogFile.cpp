#include "engine/AnalyticsLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Time.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_floating_point_v<X>) {
                if (!std::isfinite(x)) return nullptr;   // JSON has no NaN or infinity
            }
            return x;
        },
        v);
}

struct OpenLog {
    std::mutex mutex;
    int fd = -1;
    fs::path path;
    bool refused = false;   // this path was refused; not tried again until the folder changes
};

OpenLog& L() {
    static OpenLog log;
    return log;
}

void CloseLocked(OpenLog& l) {
    if (l.fd >= 0) ::close(l.fd);
    l.fd = -1;
    l.path.clear();
    l.refused = false;
}

off_t SizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// The file may have been deleted or replaced since it was opened; writes would then go nowhere anyone reads.
bool StillNamed(int fd, const fs::path& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_ino == named.st_ino &&
           open.st_dev == named.st_dev;
}

// A kill inside a write can leave a last line without its newline; it is cut off so no reader sees it.
void DropTornTail(int fd, const fs::path& path) {
    off_t size = SizeOf(fd);
    if (size <= 0) return;
    char buf[4096];
    off_t end = size;
    while (end > 0) {
        off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
        ssize_t n = ::pread(fd, buf, static_cast<size_t>(end - start), start);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buf[i] == '\n') {
                off_t keep = start + i + 1;
                if (keep == size) return;   // whole
                if (::ftruncate(fd, keep) == 0)
                    Debug::LogWarning("[Analytics] " + path.string() + " ended in a torn line; it was dropped");
                return;
            }
        end = start;
    }
    if (::ftruncate(fd, 0) == 0)
        Debug::LogWarning("[Analytics] " + path.string() + " held only a torn line; it was dropped");
}

bool OpenLocked(OpenLog& l, const fs::path& path) {
    CloseLocked(l);
    l.path = path;
    // O_NOFOLLOW: a symlink planted under the name could point anywhere outside the save folder.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Debug::LogError("[Analytics] not writing " + path.string() + ": " +
                        (fd < 0 ? std::string(std::strerror(errno)) : std::string("it is not a regular file")));
        if (fd >= 0) ::close(fd);
        l.refused = true;
        return false;
    }
    DropTornTail(fd, path);
    l.fd = fd;
    return true;
}

// Keeps the newer half of the lines, written whole through a renamed temporary file.
bool TrimLocked(OpenLog& l) {
    std::string text, error;
    if (!ReadWholeFile(l.path, text, error)) {
        Debug::LogError("[Analytics] could not read " + l.path.string() + " to shorten it: " + error);
        return false;
    }
    size_t cut = text.find('\n', text.size() / 2);
    std::string_view kept = cut == std::string::npos ? std::string_view() : std::string_view(text).substr(cut + 1);
    if (!WriteFileAtomically(l.path, kept, error, false)) {
        Debug::LogError("[Analytics] could not shorten " + l.path.string() + ": " + error);
        return false;
    }
    fs::path path = l.path;
    return OpenLocked(l, path);   // the old descriptor still names the replaced file
}

}  // namespace

std::string AnalyticsLogFile::Line(std::string_view service, const std::string& name, const AnalyticsParameters& params) {
    nlohmann::ordered_json line;
    line["service"] = std::string(service);
    line["frame"] = Time::frameCount;
    line["name"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) p[key] = ToJson(value);
    line["params"] = std::move(p);
    // Invalid UTF-8 in a name must not lose the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsLogFile::Append(std::string_view service, const std::string& name, const AnalyticsParameters& params) {
    auto root = PersistentData::Root();
    if (root.empty()) return false;
    fs::path path = root / FileName;
    OpenLog& l = L();
    std::lock_guard lock(l.mutex);
    if (l.path != path || (l.fd >= 0 && !StillNamed(l.fd, path))) {
        if (!OpenLocked(l, path)) return false;
    }
    if (l.fd < 0) return false;   // refused before

    std::string bytes = Line(service, name, params);
    bytes += '\n';
    off_t before = SizeOf(l.fd);
    if (before >= 0 && static_cast<size_t>(before) + bytes.size() > MaxBytes) {
        if (!TrimLocked(l)) return false;
        before = SizeOf(l.fd);
    }
    ssize_t n;
    do n = ::write(l.fd, bytes.data(), bytes.size());
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(bytes.size())) return true;
    std::string why = n < 0 ? std::strerror(errno) : "the disk took only part of it";
    // Whatever part of the line did land is taken back, so the file still ends on a whole line.
    if (n > 0 && before >= 0 && ::ftruncate(l.fd, before) != 0)
        why += "; the part written stays until the next start drops it";
    Debug::LogError("[Analytics] could not write " + path.string() + ": " + why);
    return false;
}

void AnalyticsLogFile::Close() {
    OpenLog& l = L();
    std::lock_guard lock(l.mutex);
    CloseLocked(l);
}

}  // namespace engine
