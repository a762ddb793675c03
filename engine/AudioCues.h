#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/RecordRing.h"

namespace engine {

// The audio cue player: cues are played, stopped and queried by name; every cue belongs to a category, and
// categories and the listener have a volume. Nothing sounds: it keeps which cues play and what was asked,
// which the game and tests read.
//
// Cue definitions come from a JSON resource (LoadDefinitions):
//   { "cues": [ {"name": "Wep_Rico", "category": "SFX", "length": 0.4}, {"name": "Music_Game",
//               "category": "JQ_Music_Game", "loop": true} ] }
// A cue with a length stops by itself that many seconds of real time after it started, unless it loops; a
// cue without one (and any cue never defined) plays until it is stopped.
//
// Names are interned: Cue(name) gives a handle that stays valid for the process, so per-frame callers look a
// name up once and play by handle without building or hashing text.
class AudioCues {
public:
    using CueId = int;
    static constexpr CueId NoCue = -1;

    // The handle of a cue name; NoCue for an empty name.
    static CueId Cue(std::string_view name);
    static const std::string& CueName(CueId cue);

    static void PlaySound(std::string_view cue) { PlaySound(Cue(cue)); }
    static void PlaySound(CueId cue);
    static void StopSound(std::string_view cue) { StopSound(Cue(cue)); }
    static void StopSound(CueId cue);
    static bool IsSoundPlaying(std::string_view cue) { return IsSoundPlaying(Cue(cue)); }
    static bool IsSoundPlaying(CueId cue);
    static void StopAll();

    // The cue's length in seconds; 0 when it plays until stopped.
    static float Duration(CueId cue);
    static const std::string& Category(CueId cue);
    // Category volume times the listener's volume, 0..1.
    static float EffectiveVolume(CueId cue);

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

    // Reads the definitions; a missing or malformed resource is logged and keeps the ones already read.
    static bool LoadDefinitions(std::string_view resourcePath = "Audio/AudioCues");
    static void Define(std::string_view cue, std::string_view category, float length = 0, bool loop = false);

    // The most recent plays, oldest first (a bounded record), and how often a cue was played since Reset.
    static std::vector<std::string> Played();
    static int PlayCount(std::string_view cue);

    // Stops everything and forgets plays, volumes and definitions; handles stay valid.
    static void Reset();

private:
    struct CueState {
        std::string name;
        int category = -1;
        float length = 0;
        bool loop = false;
        bool playing = false;
        double startedAt = 0;
        int plays = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static int CategoryId(std::string_view category);
    static bool Alive(const CueState& c);

    static inline std::vector<CueState> cues;
    static inline std::unordered_map<std::string, CueId, NameHash, std::equal_to<>> cueIds;
    static inline std::vector<std::string> categories;
    static inline std::vector<float> categoryVolumes;
    static inline RecordRing<CueId, 256> record;
    static inline float globalVolume = 1;
    static inline bool paused = false;
};

}  // namespace engine
