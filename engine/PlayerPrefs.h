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
// Save writes only when something changed. It writes the whole store beside prefs.json, as prefs.json.new-<n>
// (n counts up within a session), which appears only once whole; a killed process never tears the store and
// never loses a save that returned. Replacing prefs.json costs the disk far more than a new file, so that is
// left to the background: at most once a second it syncs the newest side file, drops the older ones and renames
// it over prefs.json, then syncs the folder; Sync does it at once (pause, focus loss, quit). Open takes the
// newest side file that reads whole over prefs.json. One session at a time holds the save folder.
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

    // Atomic: after a kill the folder holds the old or the new store, never a mix; once it returns true the new
    // one survives a kill (and, within about a second, a power cut).
    static bool Save();

    static constexpr const char* FileName = "prefs.json";
    static constexpr const char* NewFilePrefix = "prefs.json.new-";
};

}  // namespace engine
