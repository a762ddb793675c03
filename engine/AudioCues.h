#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The audio cue player: cues are played, stopped and queried by name; categories and the listener have a
// volume. Nothing sounds: it keeps which cues play and every play asked for, which the game and tests read.
// A played cue counts as playing until it is stopped (a cue has no length here).
class AudioCues {
public:
    static void PlaySound(std::string_view cue);
    static void StopSound(std::string_view cue);
    static bool IsSoundPlaying(std::string_view cue);
    static void StopAll();

    // Volumes are clamped to 0..1; a category never set reads 1.
    static void SetCategoryVolume(std::string_view category, float volume);
    static float GetCategoryVolume(std::string_view category);

    // The listener's global volume, 0..1.
    static void SetGlobalVolume(float volume);
    static float GetGlobalVolume() { return globalVolume; }

    // Pausing keeps the playing cues; fades are instant here.
    static void PauseAll(float fadeTime = 0);
    static void ResumeAll(float fadeTime = 0);
    static bool IsPaused() { return paused; }

    // Every PlaySound in order, for tests and the host's report.
    static const std::vector<std::string>& Played() { return played; }
    static int PlayCount(std::string_view cue);

    static void Reset();

private:
    static inline std::set<std::string, std::less<>> playing;
    static inline std::map<std::string, float, std::less<>> categoryVolumes;
    static inline std::vector<std::string> played;
    static inline float globalVolume = 1;
    static inline bool paused = false;
};

}  // namespace engine
