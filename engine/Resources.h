#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name;  // file name without its extension
    std::string text;  // raw bytes, without a UTF-8 byte-order mark
};

// Read-only game data under <dataDir>/Resources. Resource paths use "/" and no
// extension ("CSVs/Weapons"); the file may end in .txt, .csv, .tsv, .json, .xml,
// .bytes or nothing, tried in that order (no extension first).
class Resources {
public:
    static void SetRoot(const std::filesystem::path& dataDir);
    static std::filesystem::path Root();  // <dataDir>/Resources

    // A missing resource or a path leaving the Resources folder is logged and gives nullopt.
    static std::optional<TextAsset> Load(std::string_view resourcePath);
    // Every text asset in the folder and below, sorted by path; "" is the whole Resources folder.
    static std::vector<TextAsset> LoadAll(std::string_view folder);
    static bool Exists(std::string_view resourcePath);
};

}  // namespace engine
