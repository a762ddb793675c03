/*
 * Loads a scene in two stages: every file is read, parsed and checked into a list in build order,
 * and only then does one builder walk that list. A failure in the first stage therefore leaves the
 * scene as it was. Errors of both stages are added up in the report. Finish comes after the last
 * entry of the last file, because a description may refer to an object from another file.
 */
#include "engine/SceneLoader.h"

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace engine {

namespace {

struct Document {
    std::shared_ptr<const Json> json;
    std::string file;   // as shown in messages
};

constexpr int kMaxIncludeDepth = 8;

// Reads the files file includes and then file itself, so that out lists them in build order; false (logged)
// when any of them is unreadable.
bool ReadAll(const std::filesystem::path& file, int depth, std::set<std::filesystem::path>& seen,
             std::vector<Document>& out, int& errors) {
    std::string shown = detail::DisplayPath(file);
    auto fail = [&](const std::string& why) {
        ++errors;
        Debug::LogError("[Scene] " + shown + ": " + why + "; the scene is not loaded");
        return false;
    };
    std::string text, error;
    if (!ReadWholeFile(file, text, error, detail::kMaxDescriptionBytes)) return fail("can't read the file (" + error + ")");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    auto parsed = JsonReader::Parse(text, error);
    if (!parsed) return fail("malformed JSON: " + error);
    auto json = std::make_shared<Json>(std::move(*parsed));
    if (!json->is_object()) return fail("expected {\"objects\": [...]}");
    // A key that isn't known is counted and logged but doesn't stop the load, so a report can have
    // loaded true and errors above zero.
    for (auto& [key, v] : json->items())
        if (key != "objects" && key != "include") {
            ++errors;
            Debug::LogError("[Scene] " + shown + ": " + key + ": unknown key");
        }
    if (auto o = json->find("objects"); o != json->end() && !o->is_array()) return fail("objects: expected an array");

    // An included file's objects come first: whatever the includer does in Awake finds them awake already.
    auto inc = json->find("include");
    if (inc == json->end()) {
        out.push_back({json, shown});
        return true;
    }
    if (!inc->is_array()) return fail("include: expected an array of file names");
    for (auto& name : *inc) {
        if (!name.is_string()) return fail("include: expected an array of file names");
        std::filesystem::path rel(name.get<std::string>());
        // A ".." part is refused wherever it stands, even in "a/../ui.json", which would end up in
        // the folder again.
        bool outside = rel.is_absolute();
        for (auto& part : rel) outside = outside || part == "..";
        if (outside) return fail("include: '" + rel.generic_string() + "' is not in the scene folder");
        // Taken from the including file's folder, and normalized so that "./ui.json" and "ui.json"
        // are one entry in seen.
        auto next = (file.parent_path() / rel).lexically_normal();
        if (!seen.insert(next).second) continue;   // included twice, or a loop
        // The scene file is at depth 0, so files down to depth 8 are read and one at depth 9 fails
        // the load.
        if (depth + 1 > kMaxIncludeDepth) return fail("include: files nest too deep");
        if (!ReadAll(next, depth + 1, seen, out, errors)) return false;
    }
    out.push_back({json, shown});
    return true;
}

}  // namespace

SceneLoadReport SceneLoader::Load(Scene& scene, const std::filesystem::path& sceneFile) {
    SceneLoadReport report;
    std::vector<Document> docs;
    std::set<std::filesystem::path> seen{sceneFile.lexically_normal()};
    if (!ReadAll(sceneFile, 0, seen, docs, report.errors)) return report;

    detail::DescriptionBuilder builder(scene);
    for (auto& d : docs) {
        auto o = d.json->find("objects");
        // A file may hold nothing but includes.
        if (o == d.json->end()) continue;
        for (const Json& entry : *o) builder.Build(entry, d.json, d.file, nullptr);
    }
    builder.Finish();
    report.loaded = true;
    report.objects = builder.Built();
    report.errors += builder.Context().errors;
    return report;
}

}  // namespace engine
