/*
 * Turns slash-separated resource paths into files below a root folder and reads them as text. Load
 * and Exists check the path in Resolve and then let FindFile try the extensions; LoadAll resolves
 * a folder, walks it with its subfolders and reads the files in sorted order. The root is shared
 * state behind a mutex and must be set first: until then each lookup logs an error and finds
 * nothing.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/Log.h"
#include "engine/PersistentData.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The order is FindFile's search order. The empty entry must stay first, because LoadAll skips it
// with begin() + 1.
constexpr std::array<std::string_view, 7> Extensions = {"", ".txt", ".csv", ".tsv", ".json", ".xml", ".bytes"};

std::mutex rootMutex;
fs::path resourcesRoot;

fs::path CurrentRoot() {
    // Hands out a copy, so the lock is not held while files are searched and read.
    std::lock_guard lock(rootMutex);
    return resourcesRoot;
}

// The folder plus relative parts, or nullopt (logged) when the path is unusable.
std::optional<fs::path> Resolve(std::string_view resourcePath, bool allowEmpty, const char* op) {
    auto fail = [&](const std::string& why) -> std::optional<fs::path> {
        Debug::LogError(std::string("Resources.") + op + ": \"" + std::string(resourcePath) + "\" " + why);
        return std::nullopt;
    };
    fs::path root = CurrentRoot();
    if (root.empty()) return fail("cannot be loaded: no data folder set");
    if (resourcePath.find('\0') != std::string_view::npos) return fail("contains a NUL byte");
    // Without this test the split below would drop the empty first part and take "/CSVs" for
    // "CSVs".
    if (!resourcePath.empty() && resourcePath.front() == '/') return fail("is absolute; resource paths are relative");
    fs::path rel;
    size_t start = 0;
    // For "a/b" the parts start at 0 and 2; then start becomes 4, past the size of 3, and the loop
    // ends. An empty path makes one pass with an empty part.
    while (start <= resourcePath.size()) {
        size_t end = resourcePath.find('/', start);
        if (end == std::string_view::npos) end = resourcePath.size();
        std::string_view part = resourcePath.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
        if (part == "..") return fail("leaves the Resources folder");
        if (!part.empty() && part != ".") rel /= std::string(part);
        start = end + 1;
    }
    if (rel.empty() && !allowEmpty) return fail("is empty");
    return rel.empty() ? root : root / rel;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<fs::path> FindFile(const fs::path& base) {
    for (std::string_view ext : Extensions) {
        fs::path candidate = base;
        // += adds text without a separator and replaces no extension: "Level_1.5" becomes
        // "Level_1.5.txt".
        candidate += std::string(ext);
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<TextAsset> Read(const fs::path& file, std::string name, std::string_view shownPath) {
    TextAsset asset{std::move(name), {}};
    std::string error;
    if (!ReadWholeFile(file, asset.text, error)) {
        Debug::LogError("Resources: could not read \"" + std::string(shownPath) + "\" (" + file.string() +
                        "): " + error);
        return std::nullopt;
    }
    if (asset.text.compare(0, 3, "\xEF\xBB\xBF") == 0) asset.text.erase(0, 3);
    return asset;
}

}  // namespace

void Resources::SetRoot(const fs::path& dataDir) {
    std::lock_guard lock(rootMutex);
    // An empty dataDir keeps the root empty, which Resolve reports, rather than pointing at a
    // "Resources" folder relative to the working directory.
    resourcesRoot = dataDir.empty() ? fs::path() : dataDir / "Resources";
}

fs::path Resources::Root() { return CurrentRoot(); }

std::optional<TextAsset> Resources::Load(std::string_view resourcePath) {
    auto base = Resolve(resourcePath, false, "Load");
    if (!base) return std::nullopt;
    auto file = FindFile(*base);
    if (!file) {
        Debug::LogError("Resources.Load: no resource \"" + std::string(resourcePath) + "\" under " +
                        CurrentRoot().string());
        return std::nullopt;
    }
    // The name comes from the resource path, so "Level_1.5" keeps its dot.
    return Read(*file, base->filename().string(), resourcePath);
}

std::vector<TextAsset> Resources::LoadAll(std::string_view folder) {
    std::vector<TextAsset> assets;
    auto dir = Resolve(folder, true, "LoadAll");
    if (!dir) return assets;
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) {
        Debug::LogError("Resources.LoadAll: no resource folder \"" + std::string(folder) + "\" under " +
                        CurrentRoot().string());
        return assets;
    }
    std::vector<std::pair<std::string, fs::path>> files;  // sort key, file
    // An error while stepping ends the walk without an exception; the files gathered until then
    // are still read.
    for (auto it = fs::recursive_directory_iterator(*dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().filename().string().starts_with('.')) continue;  // editor and OS leftovers
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(Extensions.begin() + 1, Extensions.end(), ext) == Extensions.end() && !ext.empty()) continue;
        // With "/" as separator in the key, the order depends neither on the directory listing nor
        // on the platform.
        files.emplace_back(it->path().lexically_relative(*dir).generic_string(), it->path());
    }
    if (ec) Debug::LogError("Resources.LoadAll: could not list \"" + std::string(folder) + "\": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& [rel, file] : files) {
        std::string name = file.filename().string();
        // Only the last extension goes: "Level_1.5.txt" is named "Level_1.5", as Load would name
        // it.
        if (!file.extension().empty()) name = file.stem().string();
        // A file that cannot be read is logged by Read and left out; the others still load.
        if (auto asset = Read(file, std::move(name), rel)) assets.push_back(std::move(*asset));
    }
    return assets;
}

// An unusable path is logged by Resolve, but a file that is merely missing is not.
bool Resources::Exists(std::string_view resourcePath) {
    auto base = Resolve(resourcePath, false, "Exists");
    return base && FindFile(*base).has_value();
}

}  // namespace engine
