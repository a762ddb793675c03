#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/DiskSyncer.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr int FormatVersion = 1;
// Far above any real store; a file beyond it is damage (or an attack on the start-up) and is moved aside.
constexpr size_t MaxStoreBytes = size_t{16} << 20;
constexpr uint32_t CanonicalNaN = 0x7FC00000u;

using Value = std::variant<int, float, std::string>;
// A value and its entry as the file holds it, made at the first save after a change: a save then only joins
// the entries instead of building and printing a whole document.
struct Entry {
    Value value;
    std::string text;   // empty until made
};
using Store = std::map<std::string, Entry, std::less<>>;

struct State {
    std::mutex mutex;
    Store store;
    fs::path folder;
    bool open = false;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool saveBlocked = false;
    // Something changed since the file was last written (or read).
    bool dirty = false;
    // Written, not yet synced to the disk.
    bool syncPending = false;
    // Number of the last side file written in this session.
    uint64_t generation = 0;
    // The save folder itself, locked while this session holds it.
    int lockFd = -1;
};

State& S() {
    static State state;
    return state;
}

// Unnamed files opened ahead in the save folder for the next saves. Making a file is what costs a save the
// most (the file system looks for a free inode among those just deleted), so the background round makes them
// and a save only writes one and names it. Unnamed, they leave nothing behind when the process dies.
struct ReadyFiles {
    std::mutex mutex;
    fs::path folder;                 // empty: saves make their own files
    std::thread::id owner;           // the game's thread, which never makes them
    std::vector<int> files;
};
// One frame may save several times (a grenade's kills each add cash).
constexpr size_t ReadyFileCount = 8;

ReadyFiles& Ready() {
    static ReadyFiles ready;
    return ready;
}

void FillReadyFiles(const fs::path& folder) {
    ReadyFiles& r = Ready();
    for (;;) {
        {
            std::lock_guard lock(r.mutex);
            if (r.folder != folder || r.files.size() >= ReadyFileCount) return;
        }
        int fd = OpenUnnamedFile(folder);
        std::lock_guard lock(r.mutex);
        if (fd < 0) {
            if (r.folder == folder) r.folder.clear();   // no unnamed files here: saves make their own
            return;
        }
        if (r.folder != folder) {
            ::close(fd);
            return;
        }
        r.files.push_back(fd);
    }
}

// From the background round; the round run at once on the game's thread (a pause, a quit) leaves them.
void RefillReadyFiles(const fs::path& folder) {
    {
        ReadyFiles& r = Ready();
        std::lock_guard lock(r.mutex);
        if (std::this_thread::get_id() == r.owner) return;
    }
    FillReadyFiles(folder);
}

int TakeReadyFile(const fs::path& folder) {
    ReadyFiles& r = Ready();
    std::lock_guard lock(r.mutex);
    if (r.folder != folder || r.files.empty()) return -1;
    int fd = r.files.back();
    r.files.pop_back();
    return fd;
}

void DropReadyFiles() {
    ReadyFiles& r = Ready();
    std::lock_guard lock(r.mutex);
    for (int fd : r.files) ::close(fd);
    r.files.clear();
    r.folder.clear();
}

void UseReadyFiles(const fs::path& folder) {
    {
        ReadyFiles& r = Ready();
        std::lock_guard lock(r.mutex);
        r.folder = folder;
        r.owner = std::this_thread::get_id();
    }
    FillReadyFiles(folder);
}

// Length of the valid UTF-8 sequence at text[i], or 0 with skip = bytes to replace.
size_t Utf8SequenceAt(std::string_view text, size_t i, size_t& skip) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    skip = 1;
    if (c < 0x80) return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        if (i + k >= text.size()) return 0;
        unsigned char b = byte(i + k);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return 0;
        skip = k + 1;
    }
    return len;
}

// True when already valid; otherwise out gets U+FFFD for each bad sequence.
bool SanitizeUtf8(std::string_view text, std::string& out) {
    out.clear();
    bool valid = true;
    for (size_t i = 0; i < text.size();) {
        size_t skip;
        size_t len = Utf8SequenceAt(text, i, skip);
        if (len) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            i += skip;
            valid = false;
        }
    }
    return valid;
}

bool ValidKey(std::string_view key, const char* op) {
    std::string ignored;
    if (SanitizeUtf8(key, ignored)) return true;
    Debug::LogError(std::string("PlayerPrefs.") + op + ": the key is not valid UTF-8; ignored");
    return false;
}

json FloatToJson(float f) {
    if (std::isfinite(f)) {
        // The shortest decimal for the float keeps the file readable ("0.1", not
        // "0.10000000149011612"); it is used only if it reads back to the same bits.
        char buf[32];
        auto written = std::to_chars(buf, buf + sizeof buf, f);
        double shortest = 0;
        auto read = std::from_chars(buf, written.ptr, shortest);
        if (written.ec == std::errc() && read.ec == std::errc() &&
            std::bit_cast<uint32_t>(static_cast<float>(shortest)) == std::bit_cast<uint32_t>(f))
            return shortest;
        return static_cast<double>(f);
    }
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    uint32_t bits = std::bit_cast<uint32_t>(f);
    if (bits == CanonicalNaN) return "NaN";
    char buf[32];
    std::snprintf(buf, sizeof buf, "NaN:0x%08X", bits);  // keeps sign and payload
    return buf;
}

std::optional<float> FloatFromJson(const json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Shortest decimals of the largest floats lie a little above FLT_MAX; anything
        // below the halfway point to the next power still rounds to FLT_MAX.
        constexpr double roundsToMax = 0x1.ffffffp+127;
        if (!(std::fabs(d) < roundsToMax)) return std::nullopt;
        if (std::fabs(d) > FLT_MAX) return d > 0 ? FLT_MAX : -FLT_MAX;
        return static_cast<float>(d);
    }
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
    if (s == "NaN") return std::bit_cast<float>(CanonicalNaN);
    if (s.size() != 14 || s.compare(0, 6, "NaN:0x") != 0) return std::nullopt;
    uint32_t bits = 0;
    for (char c : s.substr(6)) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        bits = bits << 4 | static_cast<uint32_t>(digit);
    }
    float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

std::optional<int> IntFromJson(const json& v) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// One entry laid out as the library prints a whole store with an indent of two, so the file reads the same.
std::string EntryText(const std::string& key, const Value& value) {
    const char* kind = "string";
    json v;
    if (const int* i = std::get_if<int>(&value)) {
        kind = "int";
        v = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        kind = "float";
        v = FloatToJson(*f);
    } else {
        v = std::get<std::string>(value);
    }
    // Keys and texts are valid UTF-8 by now; replacing keeps printing from ever throwing.
    auto print = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
    return "    " + print(json(key)) + ": {\n      \"" + kind + "\": " + print(v) + "\n    }";
}

// Anything we cannot read completely is rejected as a whole, so saving later
// can never silently drop entries we did not understand.
std::optional<Store> ParseStore(const std::string& text, std::string& reason) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        reason = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!root.is_object()) {
        reason = "the top level is not an object";
        return std::nullopt;
    }
    for (const auto& [name, value] : root.items()) {
        if (name != "format" && name != "prefs") {
            reason = "unknown top-level field \"" + name + "\"";
            return std::nullopt;
        }
    }
    auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer() || format->get<int64_t>() != FormatVersion) {
        reason = "missing or unsupported \"format\" (expected " + std::to_string(FormatVersion) + ")";
        return std::nullopt;
    }
    auto prefs = root.find("prefs");
    if (prefs == root.end() || !prefs->is_object()) {
        reason = "\"prefs\" is missing or not an object";
        return std::nullopt;
    }
    Store store;
    for (const auto& [key, entry] : prefs->items()) {
        auto bad = [&, &key = key](const std::string& why) {
            reason = "entry \"" + key + "\" " + why;
            return std::nullopt;
        };
        if (!entry.is_object() || entry.size() != 1) return bad("is not an object with exactly one of int, float, string");
        const std::string& kind = entry.begin().key();
        const json& v = entry.begin().value();
        if (kind == "int") {
            auto i = IntFromJson(v);
            if (!i) return bad("has an int that is not a 32-bit integer");
            store.emplace(key, Entry{*i, {}});
        } else if (kind == "float") {
            auto f = FloatFromJson(v);
            if (!f) return bad("has a float that is not a 32-bit float");
            store.emplace(key, Entry{*f, {}});
        } else if (kind == "string") {
            if (!v.is_string()) return bad("has a string that is not a string");
            store.emplace(key, Entry{v.get<std::string>(), {}});
        } else {
            return bad("has the unknown kind \"" + kind + "\"");
        }
    }
    return store;
}

std::string CorruptStamp() {
    DateTime now = DeviceClock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return buf;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system lacks RENAME_NOREPLACE; hard links never replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());  // if this fails the bytes are still safe under the new name
        return true;
    }
    if (errno == EEXIST) return false;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    std::string base = file.filename().string() + ".corrupt-" + CorruptStamp();
    for (int n = 0; n < 10000; ++n) {
        fs::path target = file.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        if (RenameNoReplace(file, target)) {
            int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            return target;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "no free name";
    return std::nullopt;
}

// Temporary files of prefs.json and of the side files beside it; only a kill leaves one behind.
void RemoveStaleTemps(const fs::path& folder) {
    const std::string prefix = "." + std::string(PlayerPrefs::FileName) + ".";
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && IsAtomicTempName(name)) fs::remove(e.path(), ec);
    }
}

struct SideFile {
    uint64_t generation;
    fs::path path;
};

// The whole stores written beside prefs.json and not yet renamed over it, newest first.
std::vector<SideFile> FindSideFiles(const fs::path& folder) {
    std::vector<SideFile> found;
    const std::string_view prefix = PlayerPrefs::NewFilePrefix;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        uint64_t generation = 0;
        const char* end = name.data() + name.size();
        auto [ptr, err] = std::from_chars(name.data() + prefix.size(), end, generation);
        if (err == std::errc() && ptr == end) found.push_back({generation, e.path()});
    }
    std::sort(found.begin(), found.end(), [](const SideFile& a, const SideFile& b) { return a.generation > b.generation; });
    return found;
}

// The background round (DiskSyncer): the newest side file becomes prefs.json. It is synced first, so the rename
// has nothing left to flush and is durable with the folder; the older ones go before it, since one left behind
// would read as newer than the renamed file.
bool MoveNewestIntoPlace(const fs::path& file) {
    std::vector<SideFile> sides = FindSideFiles(file.parent_path());
    if (sides.empty()) return DiskSyncer::SyncFileAndFolder(file);
    bool ok = DiskSyncer::SyncFileAndFolder(sides[0].path);
    const char* failed = nullptr;
    for (size_t i = 1; i < sides.size() && !failed; ++i)
        if (::unlink(sides[i].path.c_str()) != 0 && errno != ENOENT) failed = "could not remove an older one";
    if (!failed && ::rename(sides[0].path.c_str(), file.c_str()) != 0) failed = "could not rename it";
    if (failed) {
        std::string why = std::strerror(errno);
        Debug::LogError("PlayerPrefs: " + std::string(failed) + " to put " + sides[0].path.filename().string() +
                        " in place of " + file.string() + " (" + why +
                        "); the newest store stays beside it and is read at the next start");
        return false;
    }
    ok = DiskSyncer::SyncFileAndFolder(file) && ok;
    RefillReadyFiles(file.parent_path());
    return ok;
}

template <class T>
std::optional<T> Lookup(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.store.find(key);
    if (it == s.store.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second.value)) return *v;
    return std::nullopt;
}

// Floats compare by their bits, so a NaN set again is no change.
bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

void Put(std::string_view key, Value value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.store.find(key);
    if (it != s.store.end()) {
        if (Same(it->second.value, value)) return;
        it->second = Entry{std::move(value), {}};
    } else {
        s.store.emplace(std::string(key), Entry{std::move(value), {}});
    }
    s.dirty = true;
}

void ReleaseLock(State& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);   // closing drops the lock
    s.lockFd = -1;
}

// One session at a time: a second one would save over the first's progress with its own older copy.
bool TakeLock(State& s, const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("PlayerPrefs.Open: cannot lock the save folder " + folder.string() + ": " + std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            Debug::LogError("PlayerPrefs.Open: the save folder " + folder.string() +
                            " is in use by another session of the game; close it first");
        else
            Debug::LogError("PlayerPrefs.Open: cannot lock the save folder " + folder.string() + ": " +
                            std::strerror(err));
        return false;
    }
    s.lockFd = fd;
    return true;
}

// Before the lock goes (or the folder changes), what was written is made durable.
void SyncIfPending(State& s) {
    if (s.syncPending && s.open) DiskSyncer::SyncNow(s.folder / PlayerPrefs::FileName, MoveNewestIntoPlace);
    s.syncPending = false;
}

// Moves a damaged file aside, or blocks saving when it cannot be moved (a save could destroy it).
void SetAsideDamaged(State& s, const fs::path& file, const std::string& reason, bool startsEmpty) {
    std::string error;
    if (auto moved = MoveAside(file, error)) {
        Debug::LogError("PlayerPrefs: " + file.string() + " is damaged (" + reason + "); kept it as " +
                        moved->filename().string() + (startsEmpty ? " and started with empty preferences" : ""));
    } else {
        s.saveBlocked = true;
        Debug::LogError("PlayerPrefs: " + file.string() + " is damaged (" + reason +
                        ") and could not be moved aside (" + error + "); " +
                        (startsEmpty ? "started with empty preferences and " : "") +
                        "saving is disabled so it is not overwritten");
    }
}

// A session that ended without its last round (a kill, a crash) leaves its newest saves beside prefs.json: the
// newest that reads whole is newer than prefs.json and takes its place. Older whole ones are dropped, damaged
// ones set aside. Returns the store that took the place, if any.
std::optional<Store> TakeNewestSideFile(State& s, const fs::path& file) {
    std::optional<Store> newest;
    fs::path newestPath;
    std::vector<SideFile> sides = FindSideFiles(s.folder);
    // Numbers go on from the highest found, so one that could not be removed never reads as newer.
    s.generation = sides.empty() ? 0 : sides[0].generation;
    for (const SideFile& side : sides) {
        std::string text, reason;
        std::optional<Store> store;
        if (ReadWholeFile(side.path, text, reason, MaxStoreBytes)) store = ParseStore(text, reason);
        if (!store) {
            SetAsideDamaged(s, side.path, reason, false);
        } else if (newest) {
            std::error_code ec;
            fs::remove(side.path, ec);
        } else {
            newest = std::move(store);
            newestPath = side.path;
        }
    }
    if (!newest) return std::nullopt;
    DiskSyncer::SyncFileAndFolder(newestPath);
    if (::rename(newestPath.c_str(), file.c_str()) != 0) {
        // Something other than a store file in the way (a folder): kept aside like a damaged store.
        std::string why = std::strerror(errno), error;
        auto moved = MoveAside(file, error);
        if (!moved || ::rename(newestPath.c_str(), file.c_str()) != 0) {
            s.saveBlocked = true;
            Debug::LogError("PlayerPrefs: could not put " + newestPath.filename().string() + " in place of " +
                            file.string() + " (" + why + "); started with it, and saving is disabled so it is kept");
            return newest;
        }
        Debug::LogError("PlayerPrefs: " + file.string() + " could not be replaced (" + why + "); kept it as " +
                        moved->filename().string());
    }
    DiskSyncer::SyncFileAndFolder(file);
    return newest;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& saveFolder) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.open && !s.store.empty())
        Debug::LogWarning("PlayerPrefs.Open: " + std::to_string(s.store.size()) +
                          " preferences set before opening the save folder are discarded");
    DropReadyFiles();
    SyncIfPending(s);
    ReleaseLock(s);
    s.store.clear();
    s.folder.clear();
    s.open = false;
    s.saveBlocked = false;
    s.dirty = false;

    std::error_code ec;
    fs::create_directories(saveFolder, ec);
    if (ec || !fs::is_directory(saveFolder, ec)) {
        Debug::LogError("PlayerPrefs.Open: cannot use save folder " + saveFolder.string() + ": " +
                        (ec ? ec.message() : "it is not a folder") + "; preferences are kept in memory only");
        return false;
    }
    if (!TakeLock(s, saveFolder)) return false;
    s.folder = saveFolder;
    s.open = true;

    fs::path file = saveFolder / FileName;
    RemoveStaleTemps(saveFolder);
    UseReadyFiles(saveFolder);
    if (auto newer = TakeNewestSideFile(s, file)) {
        s.store = std::move(*newer);
        s.dirty = false;
        return true;
    }
    // A fresh install: the first save writes the file, even an empty one.
    s.dirty = true;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return true;

    std::string text, reason;
    if (ReadWholeFile(file, text, reason, MaxStoreBytes)) {
        if (auto store = ParseStore(text, reason)) {
            s.store = std::move(*store);
            s.dirty = false;
            return true;
        }
    }
    SetAsideDamaged(s, file, reason, true);
    return true;
}

void PlayerPrefs::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    DropReadyFiles();
    SyncIfPending(s);
    ReleaseLock(s);
    s.store.clear();
    s.folder.clear();
    s.open = false;
    s.saveBlocked = false;
    s.dirty = false;
}

void PlayerPrefs::Sync() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    SyncIfPending(s);
}

bool PlayerPrefs::IsOpen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.open;
}

fs::path PlayerPrefs::Folder() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.folder;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (ValidKey(key, "SetInt")) Put(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Lookup<int>(key).value_or(defaultValue); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (ValidKey(key, "SetFloat")) Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Lookup<float>(key).value_or(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!ValidKey(key, "SetString")) return;
    std::string text;
    if (!SanitizeUtf8(value, text))
        Debug::LogError("PlayerPrefs.SetString: the value of \"" + std::string(key) +
                        "\" is not valid UTF-8; bad bytes were replaced");
    Put(key, std::move(text));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Lookup<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.store.find(key) != s.store.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.store.find(key);
    if (it == s.store.end()) return;
    s.store.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.store.empty()) return;
    s.store.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.open) {
        Debug::LogWarning("PlayerPrefs.Save: no save folder is open; preferences are kept in memory only");
        return false;
    }
    fs::path file = s.folder / FileName;
    if (s.saveBlocked) {
        Debug::LogError("PlayerPrefs.Save: not saving over the damaged " + file.string() +
                        " that could not be moved aside");
        return false;
    }
    // Nothing changed since the file was written or read: it already holds this store.
    if (!s.dirty) return true;
    size_t size = 0;
    for (auto& [key, entry] : s.store) {
        if (entry.text.empty()) entry.text = EntryText(key, entry.value);
        size += entry.text.size() + 2;
    }
    std::string text, error;
    text.reserve(size + 64);
    text += "{\n  \"format\": " + std::to_string(FormatVersion) + ",\n  \"prefs\": {";
    const char* separator = "\n";
    for (const auto& [key, entry] : s.store) {
        text += separator;
        text += entry.text;
        separator = ",\n";
    }
    text += s.store.empty() ? "}\n}\n" : "\n  }\n}\n";
    if (text.size() > MaxStoreBytes)
        error = "the store has grown beyond " + std::to_string(MaxStoreBytes) + " bytes; it would not load again";
    // A new name each time: the side file appears only whole and never replaces a file, which is what costs a
    // disk the most. Renaming it over prefs.json and the syncs against power loss are done in the background.
    fs::path side = s.folder / (NewFilePrefix + std::to_string(s.generation + 1));
    bool written = false;
    if (error.empty()) {
        if (int fd = TakeReadyFile(s.folder); fd >= 0) {
            written = LinkWrittenFile(fd, side, text, error);
            if (!written) DropReadyFiles();   // written as before from now on
        }
        if (!written) written = WriteFileAtomically(side, text, error, false);
    }
    if (written) {
        ++s.generation;
        s.dirty = false;
        s.syncPending = true;
        DiskSyncer::Request(file, MoveNewestIntoPlace);
        return true;
    }
    Debug::LogError("PlayerPrefs.Save: could not write " + side.string() + ": " + error +
                    "; what was saved before is unchanged");
    return false;
}

}  // namespace engine
