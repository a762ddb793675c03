#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The engine's key-value preferences: 32-bit ints, floats and strings kept in
// one JSON file, prefs.json, in the save folder. A key holds one kind; reading
// it with another kind's getter gives the default. Writes stay in memory until
// Save(). A damaged file is moved aside (never deleted) and the store starts empty.
//
// Save writes only when something changed, through a temporary file renamed over the old one (a killed process
// never tears the store). The fsyncs that guard against power loss run in the background at most once a
// second; Sync does them at once (pause, focus loss, quit). One session at a time holds the save folder.
class PlayerPrefs {
public:
    // False, logged, when the folder cannot be used or another session holds it; the store is then memory only.
    static bool Open(const std::filesystem::path& saveFolder);
    static void Close();  // forgets the store and the folder without saving (what was saved is synced first)
    static void Sync();   // makes the last save durable now
    static bool IsOpen();
    static std::filesystem::path Folder();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Text must be UTF-8; invalid bytes are replaced by U+FFFD (with an error).
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Atomic: after a crash the file holds the old or the new store, never a mix.
    static bool Save();

    static constexpr const char* FileName = "prefs.json";
};

}  // namespace engine
