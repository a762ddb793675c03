#include "engine/AudioCues.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void AudioCues::PlaySound(std::string_view cue) {
    if (cue.empty()) return;
    playing.emplace(cue);
    played.emplace_back(cue);
}

void AudioCues::StopSound(std::string_view cue) {
    if (auto it = playing.find(cue); it != playing.end()) playing.erase(it);
}

bool AudioCues::IsSoundPlaying(std::string_view cue) { return playing.find(cue) != playing.end(); }

void AudioCues::StopAll() { playing.clear(); }

void AudioCues::SetCategoryVolume(std::string_view category, float volume) {
    categoryVolumes[std::string(category)] = Clamp01(volume);
}

float AudioCues::GetCategoryVolume(std::string_view category) {
    auto it = categoryVolumes.find(category);
    return it == categoryVolumes.end() ? 1.0f : it->second;
}

void AudioCues::SetGlobalVolume(float volume) { globalVolume = Clamp01(volume); }

void AudioCues::PauseAll(float) { paused = true; }
void AudioCues::ResumeAll(float) { paused = false; }

int AudioCues::PlayCount(std::string_view cue) {
    return static_cast<int>(std::count(played.begin(), played.end(), cue));
}

void AudioCues::Reset() {
    playing.clear();
    categoryVolumes.clear();
    played.clear();
    globalVolume = 1;
    paused = false;
}

}  // namespace engine
