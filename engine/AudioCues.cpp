/*
 * Tracks cue playback as plain state, in a table indexed by the handle that Cue gives out. Nothing
 * runs per frame: a play stores its start time, and whether the cue has run out is worked out when
 * someone asks. Categories are a second table, with names and volumes in parallel vectors, and
 * cues refer to it by index. Everything is static and unlocked, so callers share one state.
 */
#include "engine/AudioCues.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

namespace {
// NaN needs its own test because std::clamp would let it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
const std::string kNone;
}  // namespace

AudioCues::CueId AudioCues::Cue(std::string_view name) {
    if (name.empty()) return NoCue;
    if (auto it = cueIds.find(name); it != cueIds.end()) return it->second;
    // The handle is the index the next push_back fills, so entries in cues must never be erased or
    // reordered.
    const CueId id = static_cast<CueId>(cues.size());
    cues.push_back(CueState{std::string(name)});
    cueIds.emplace(std::string(name), id);
    return id;
}

const std::string& AudioCues::CueName(CueId cue) {
    return cue >= 0 && cue < static_cast<CueId>(cues.size()) ? cues[cue].name : kNone;
}

// Finds or creates: an unknown category is added at full volume, and both vectors must grow
// together to keep their indexes aligned.
int AudioCues::CategoryId(std::string_view category) {
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i] == category) return static_cast<int>(i);
    categories.emplace_back(category);
    categoryVolumes.push_back(1);
    return static_cast<int>(categories.size() - 1);
}

bool AudioCues::Alive(const CueState& c) {
    if (!c.playing) return false;
    if (c.loop || c.length <= 0) return true;
    // A cue of length 0.4 started at 10.0 is alive at 10.3 and over at 10.5. The playing flag
    // stays set after that, so ask Alive rather than reading the flag.
    return Time::realtimeSinceStartupAsDouble - c.startedAt < c.length;
}

void AudioCues::PlaySound(CueId cue) {
    // NoCue, which an empty name gives, is dropped here without being recorded.
    if (cue < 0 || cue >= static_cast<CueId>(cues.size())) return;
    CueState& c = cues[cue];
    c.playing = true;
    // Each cue has a single state, so playing it again restarts its clock instead of adding a
    // second voice.
    c.startedAt = Time::realtimeSinceStartupAsDouble;
    ++c.plays;
    record.Push(cue);
}

void AudioCues::StopSound(CueId cue) {
    if (cue >= 0 && cue < static_cast<CueId>(cues.size())) cues[cue].playing = false;
}

bool AudioCues::IsSoundPlaying(CueId cue) {
    return cue >= 0 && cue < static_cast<CueId>(cues.size()) && Alive(cues[cue]);
}

void AudioCues::StopAll() {
    for (CueState& c : cues) c.playing = false;
}

float AudioCues::Duration(CueId cue) {
    return cue >= 0 && cue < static_cast<CueId>(cues.size()) && !cues[cue].loop ? cues[cue].length : 0.0f;
}

const std::string& AudioCues::Category(CueId cue) {
    if (cue < 0 || cue >= static_cast<CueId>(cues.size()) || cues[cue].category < 0) return kNone;
    return categories[static_cast<size_t>(cues[cue].category)];
}

float AudioCues::EffectiveVolume(CueId cue) {
    float v = globalVolume;
    // With a global volume of 0.5 and a category at 0.4 the result is 0.2; a cue without a
    // category gets the global volume alone.
    if (cue >= 0 && cue < static_cast<CueId>(cues.size()) && cues[cue].category >= 0)
        v *= categoryVolumes[static_cast<size_t>(cues[cue].category)];
    return v;
}

void AudioCues::SetCategoryVolume(std::string_view category, float volume) {
    // Creates the category if needed, so a volume can be set before any cue is defined in it.
    categoryVolumes[static_cast<size_t>(CategoryId(category))] = Clamp01(volume);
}

// Searches without CategoryId, so that reading an unknown category does not add it.
float AudioCues::GetCategoryVolume(std::string_view category) {
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i] == category) return categoryVolumes[i];
    return 1.0f;
}

void AudioCues::SetGlobalVolume(float volume) { globalVolume = Clamp01(volume); }

void AudioCues::PauseAll(float) { paused = true; }
void AudioCues::ResumeAll(float) { paused = false; }

void AudioCues::Define(std::string_view cue, std::string_view category, float length, bool loop) {
    const CueId id = Cue(cue);
    if (id == NoCue) return;
    CueState& c = cues[id];
    c.category = category.empty() ? -1 : CategoryId(category);
    // A negative, infinite or NaN length becomes 0, which means the cue plays until stopped.
    c.length = std::isfinite(length) && length > 0 ? length : 0.0f;
    c.loop = loop;
}

bool AudioCues::LoadDefinitions(std::string_view resourcePath) {
    const std::optional<TextAsset> asset = Resources::Load(resourcePath);
    if (!asset) return false;
    // With exceptions turned off, a syntax error yields a discarded value, which fails the object
    // check below.
    const nlohmann::json doc = nlohmann::json::parse(asset->text, nullptr, false);
    if (!doc.is_object() || !doc.contains("cues") || !doc["cues"].is_array()) {
        Debug::LogError("[AudioCues] " + std::string(resourcePath) + " is not a cue list; no cues were defined");
        return false;
    }
    int index = 0;
    for (const auto& entry : doc["cues"]) {
        const bool ok = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                        !entry["name"].get<std::string>().empty();
        if (!ok) {
            Debug::LogError("[AudioCues] " + std::string(resourcePath) + ": cue " + std::to_string(index) +
                            " has no name; skipped");
            // Skipped entries are counted too, so the number in the log is the entry's position in
            // the array.
            ++index;
            continue;
        }
        // The null default makes a missing key fail the type test just as a wrong type does; entry
        // is const, so its operator[] may only be used once the key is known to exist.
        const auto category = entry.value("category", nlohmann::json()).is_string()
                                  ? entry["category"].get<std::string>()
                                  : std::string();
        const auto length = entry.value("length", nlohmann::json()).is_number() ? entry["length"].get<float>() : 0.0f;
        const bool loop = entry.value("loop", nlohmann::json()).is_boolean() && entry["loop"].get<bool>();
        Define(entry["name"].get<std::string>(), category, length, loop);
        ++index;
    }
    return true;
}

std::vector<std::string> AudioCues::Played() {
    std::vector<std::string> out;
    out.reserve(record.Size());
    // Indexing needs no check: only PlaySound adds to the record, after its range test, and cues
    // never shrinks.
    for (CueId cue : record) out.push_back(cues[static_cast<size_t>(cue)].name);
    return out;
}

int AudioCues::PlayCount(std::string_view cue) {
    // Looks the name up directly, since Cue would intern a name that was merely asked about.
    auto it = cueIds.find(cue);
    return it == cueIds.end() ? 0 : cues[it->second].plays;
}

void AudioCues::Reset() {
    // Each entry is rebuilt in its own slot with just its name, and cueIds is left alone, which
    // keeps handles valid. The category index returns to -1, as it must once categories is
    // emptied.
    for (CueState& c : cues) c = CueState{std::move(c.name)};
    categories.clear();
    categoryVolumes.clear();
    record.Clear();
    globalVolume = 1;
    paused = false;
}

}  // namespace engine
