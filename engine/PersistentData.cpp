/*
 * Reads and writes files below one root folder, addressed by relative paths. Each PersistentData
 * operation first passes through Resolve, which checks the path and turns it into a full one, then
 * uses the file helpers or std::filesystem. Whole-file writes go to a temporary file that is
 * renamed into place, so a reader sees the old content or the new, not a mixture. Failures are
 * logged and returned as false, an empty optional or an empty list. The root is shared state
 * behind a mutex and must be set before other calls can succeed.
 */
#include "engine/PersistentData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

// --- file helpers ---

std::string AtomicTempPrefix(const fs::path& file) { return "." + file.filename().string() + ".tmp-"; }

// Recognises names built from AtomicTempPrefix, such as ".save.json.tmp-123-1" for save.json. Any
// other file named in that pattern matches too, and ListFiles will hide it.
bool IsAtomicTempName(std::string_view name) {
    return name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string_view::npos;
}

namespace {
// Call it straight after the failing function, since a later library call may overwrite errno.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// write may accept only part of the data, so the loop drops what was taken and continues. An
// interruption by a signal is retried, not reported.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

// The order is write, flush, close, rename. Until the rename the existing file is untouched, so a
// failure at any step leaves it as it was. error is set only when the result is false.
bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error, bool durable) {
    // Process id plus counter gives concurrent writers, in this process or another, different
    // temporary names.
    static std::atomic<unsigned> counter{0};
    // The temporary file has to be in the target's own folder, because rename does not work across
    // file systems.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::path temp = folder / (AtomicTempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++counter));

    // O_EXCL refuses a name that already exists instead of writing into a leftover file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create a temporary file");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Errno("write failed");
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // new name on incomplete content.
    if (ok && durable && ::fsync(fd) != 0) {
        ok = false;
        error = Errno("fsync failed");
    }
    // close can report a delayed write error, so it counts as a failure. It runs in either case,
    // and the check of ok keeps the first error message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno("close failed");
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = Errno("rename failed");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!durable) return true;
    // Without this the rename itself may not survive a power cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // EINVAL means the file system cannot flush a folder, which is accepted quietly. Other
    // failures only warn, because the new file is already in place.
    if (dir < 0 || (::fsync(dir) != 0 && errno != EINVAL))
        Debug::LogWarning("Could not flush folder " + folder.string() + " after writing " + file.filename().string() +
                          ": " + std::strerror(errno));
    if (dir >= 0) ::close(dir);
    return true;
}

// The file has no name and vanishes when closed unless LinkWrittenFile gives it one. The caller
// owns the descriptor until then.
int OpenUnnamedFile(const fs::path& folder) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
#else
    // Set by hand so that callers can read errno just as after a failed open.
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Takes over fd and closes it on success and failure alike. Unlike the rename above, linkat does
// not replace an existing file but fails.
bool LinkWrittenFile(int fd, const fs::path& file, std::string_view bytes, std::string& error) {
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Errno("write failed");
    if (ok) {
        char self[64];
        // The /proc entry is a link to the open file; AT_SYMLINK_FOLLOW makes linkat name the file
        // itself, not that link. This requires /proc to be mounted.
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            ok = false;
            error = Errno("cannot name the written file");
        }
    }
    ::close(fd);
    return ok;
}

namespace {
std::atomic<long> wholeFileReads{0};
}  // namespace

// Counts attempts, including those that fail. Relaxed order is enough because no other data
// depends on the counter.
long WholeFileReads() { return wholeFileReads.load(std::memory_order_relaxed); }

// out is emptied first and is also empty after any failure, so a caller never sees partial
// content.
bool ReadWholeFile(const fs::path& file, std::string& out, std::string& error, size_t maxBytes) {
    wholeFileReads.fetch_add(1, std::memory_order_relaxed);
    out.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused just below.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot open");
        return false;
    }
    struct stat st {};
    // Checks the opened descriptor, not the path, so the test applies to the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "not a regular file";
        ::close(fd);
        return false;
    }
    // Tested before reserve, so an oversized file does not cause a large allocation.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(st.st_size) + ")";
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        // Reads until end of file instead of trusting the earlier size, as the file may grow or
        // shrink in between.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Errno("read failed");
            ::close(fd);
            out.clear();
            return false;
        }
        if (out.size() + static_cast<size_t>(n) > maxBytes) {   // grew while being read
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            out.clear();
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// --- PersistentData ---

namespace {

std::mutex rootMutex;
fs::path rootFolder;

// Returns a copy, so the lock is held only briefly and a later SetRoot does not affect an
// operation under way.
fs::path CurrentRoot() {
    std::lock_guard lock(rootMutex);
    return rootFolder;
}

// Compares whole components, so /save/ab is not inside /save/a.
bool IsInside(const fs::path& base, const fs::path& p) {
    auto b = base.begin(), bEnd = base.end();
    auto q = p.begin(), qEnd = p.end();
    // A folder counts as inside itself. Base /save/ splits into "/", "save" and an empty part:
    // /save/a matches, while /save2 fails at the second component.
    for (; b != bEnd; ++b) {
        if (b->empty()) continue;  // trailing separator
        if (q == qEnd || *q != *b) return false;
        ++q;
    }
    return true;
}

struct Resolved {
    // Symlinks are left unresolved here, which lets Delete remove a link rather than its target.
    fs::path full;
    fs::path relative;  // normalised, empty for the root
};

// Turns a caller's path into one below the root, or logs the reason with op and returns nothing.
// allowRoot is for folder operations that may address the root itself.
std::optional<Resolved> Resolve(std::string_view rel, bool allowRoot, const char* op) {
    auto fail = [&](const std::string& why) -> std::optional<Resolved> {
        Debug::LogError(std::string("PersistentData: ") + op + " \"" + std::string(rel) + "\" refused: " + why);
        return std::nullopt;
    };
    fs::path root = CurrentRoot();
    if (root.empty()) return fail("no root folder set");
    // System calls end a path at the first NUL, so the name opened would differ from the one
    // checked.
    if (rel.find('\0') != std::string_view::npos) return fail("the path contains a NUL byte");
    fs::path p{std::string(rel)};
    // Joining an absolute path with operator/ would discard the root altogether.
    if (p.has_root_path()) return fail("absolute paths are not allowed");
    fs::path normal;
    // Drops empty and "." parts, so a/./b//c becomes a/b/c. A ".." is refused outright, even where
    // it would stay inside, as in a/../b.
    for (const fs::path& part : p) {
        if (part == "..") return fail("\"..\" is not allowed");
        if (part.empty() || part == ".") continue;
        normal /= part;
    }
    if (normal.empty() && !allowRoot) return fail("the path names the root folder itself");
    // Joining an empty path would add a trailing separator to the root.
    fs::path full = normal.empty() ? root : root / normal;

    // Symlinks inside the root must not lead out of it.
    std::error_code ec;
    // weakly_canonical accepts parts that do not exist yet, so files about to be created can be
    // checked. The root is resolved too, since it may itself be reached through a link.
    fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return fail("cannot resolve the root folder: " + ec.message());
    fs::path realFull = fs::weakly_canonical(full, ec);
    if (ec) return fail("cannot resolve the path: " + ec.message());
    if (!IsInside(realRoot, realFull)) return fail("it leads outside the persistent data folder");
    return Resolved{full, normal};
}

void StripBom(std::string& text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

bool WriteBytes(std::string_view rel, std::string_view bytes, const char* op) {
    auto r = Resolve(rel, false, op);
    if (!r) return false;
    std::error_code ec;
    // Returns false when the folder already exists, so success is judged by ec.
    fs::create_directories(r->full.parent_path(), ec);
    std::string error;
    if (ec) {
        error = "cannot create its folder: " + ec.message();
    } else if (WriteFileAtomically(r->full, bytes, error)) {
        return true;
    }
    Debug::LogError(std::string("PersistentData: could not write \"") + std::string(rel) + "\": " + error);
    return false;
}

std::optional<std::string> ReadBytes(std::string_view rel, const char* op) {
    auto r = Resolve(rel, false, op);
    if (!r) return std::nullopt;
    std::string data, error;
    if (!ReadWholeFile(r->full, data, error)) {
        Debug::LogError(std::string("PersistentData: could not read \"") + std::string(rel) + "\": " + error);
        return std::nullopt;
    }
    return data;
}

}  // namespace

void PersistentData::SetRoot(const fs::path& root) {
    std::lock_guard lock(rootMutex);
    rootFolder = root;
}

fs::path PersistentData::Root() { return CurrentRoot(); }

// The view only borrows the vector's memory for the call. An empty vector writes an empty file.
bool PersistentData::WriteAllBytes(std::string_view relPath, const std::vector<uint8_t>& bytes) {
    return WriteBytes(relPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      "write");
}

bool PersistentData::WriteAllText(std::string_view relPath, std::string_view text) {
    return WriteBytes(relPath, text, "write");
}

std::optional<std::vector<uint8_t>> PersistentData::ReadAllBytes(std::string_view relPath) {
    auto data = ReadBytes(relPath, "read");
    if (!data) return std::nullopt;
    return std::vector<uint8_t>(data->begin(), data->end());
}

std::optional<std::string> PersistentData::ReadAllText(std::string_view relPath) {
    auto data = ReadBytes(relPath, "read");
    // Only text reads drop a leading byte order mark; ReadAllBytes returns the file unchanged.
    if (data) StripBom(*data);
    return data;
}

// A refused path logs an error and counts as absent. Links are followed, so a link to a regular
// file inside the root exists.
bool PersistentData::Exists(std::string_view relPath) {
    auto r = Resolve(relPath, false, "check");
    std::error_code ec;
    return r && fs::is_regular_file(r->full, ec);
}

bool PersistentData::DirectoryExists(std::string_view relFolder) {
    auto r = Resolve(relFolder, true, "check");
    std::error_code ec;
    return r && fs::is_directory(r->full, ec);
}

bool PersistentData::CreateDirectory(std::string_view relFolder) {
    auto r = Resolve(relFolder, true, "create folder");
    if (!r) return false;
    std::error_code ec;
    fs::create_directories(r->full, ec);
    // Checks the result as well as ec; with no error code set, something other than a folder holds
    // the name.
    if (ec || !fs::is_directory(r->full, ec)) {
        Debug::LogError("PersistentData: could not create folder \"" + std::string(relFolder) +
                        "\": " + (ec ? ec.message() : "a file is in the way"));
        return false;
    }
    return true;
}

// Lists one level only. Names are relative to the root, not to relFolder, so "saves" yields
// "saves/a.json", ready to pass to the read functions.
std::vector<std::string> PersistentData::ListFiles(std::string_view relFolder) {
    std::vector<std::string> files;
    auto r = Resolve(relFolder, true, "list");
    if (!r) return files;
    std::error_code ec;
    fs::directory_iterator it(r->full, ec);
    if (ec) {
        Debug::LogError("PersistentData: could not list \"" + std::string(relFolder) + "\": " + ec.message());
        return files;
    }
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        // Temporary names may belong to a write in progress or one that was cut off.
        if (IsAtomicTempName(name) || !entry.is_regular_file(ec)) continue;
        files.push_back((r->relative / name).generic_string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The goal is that the file is gone, so a missing one counts as success.
bool PersistentData::Delete(std::string_view relPath) {
    auto r = Resolve(relPath, false, "delete");
    if (!r) return false;
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link to a folder is not taken for a
    // folder and can be deleted here.
    fs::file_status st = fs::symlink_status(r->full, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::directory) {
        Debug::LogError("PersistentData: could not delete \"" + std::string(relPath) + "\": it is a folder");
        return false;
    }
    // remove also returns false without an error when the file disappeared after the check, which
    // is still success.
    if (!fs::remove(r->full, ec) && ec) {
        Debug::LogError("PersistentData: could not delete \"" + std::string(relPath) + "\": " + ec.message());
        return false;
    }
    return true;
}

// Passing false for allowRoot keeps the root itself from being deleted. As in Delete, a missing
// folder is success; a link to a folder is refused as not a folder.
bool PersistentData::DeleteDirectory(std::string_view relFolder) {
    auto r = Resolve(relFolder, false, "delete folder");
    if (!r) return false;
    std::error_code ec;
    fs::file_status st = fs::symlink_status(r->full, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (st.type() != fs::file_type::directory) {
        Debug::LogError("PersistentData: could not delete folder \"" + std::string(relFolder) +
                        "\": it is not a folder");
        return false;
    }
    // Removes all contents recursively, deleting links without following them. An error midway can
    // leave the folder partly emptied.
    fs::remove_all(r->full, ec);
    if (ec) {
        Debug::LogError("PersistentData: could not delete folder \"" + std::string(relFolder) + "\": " +
                        ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
