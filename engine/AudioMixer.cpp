/*
 * Blends between snapshots by giving each a weight that moves in a straight line towards 1 for the
 * target and 0 for the rest. Awake collects the snapshots and jumps to the first one, TransitionTo
 * fixes the starting weights, and Update advances the time. The lists snapshots, fromWeights and
 * weights share one index.
 */
#include "engine/AudioMixer.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::AudioMixer)
HAVLOK_COMPONENT(engine::AudioMixerSnapshot)

void AudioMixer::Describe(Fields<AudioMixer>& f) {
    f.Field("startSnapshot", &AudioMixer::startSnapshot);
    f.Field("updateMode", &AudioMixer::updateMode, {{"Normal", 0}, {"UnscaledTime", 1}});
}

void AudioMixerSnapshot::Describe(Fields<AudioMixerSnapshot>&) {}

void AudioMixer::Awake() {
    // The snapshots are known once, so a transition allocates nothing.
    for (AudioMixerSnapshot* s : GetComponentsInChildren<AudioMixerSnapshot>(true)) Add(s);
    // Without a start snapshot the first one found is used; with no snapshots at all, no
    // transition starts.
    AudioMixerSnapshot* first = startSnapshot ? startSnapshot.get() : (snapshots.empty() ? nullptr : snapshots[0].get());
    if (first) TransitionTo(first, 0);
}

int AudioMixer::IndexOf(const AudioMixerSnapshot* s) const {
    for (size_t i = 0; i < snapshots.size(); ++i)
        if (snapshots[i].get() == s) return static_cast<int>(i);
    return -1;
}

// Adding a snapshot twice returns its existing index; a new one enters all three lists at weight
// 0.
int AudioMixer::Add(AudioMixerSnapshot* s) {
    if (int i = IndexOf(s); i >= 0) return i;
    snapshots.emplace_back(s);
    fromWeights.push_back(0);
    weights.push_back(0);
    return static_cast<int>(snapshots.size()) - 1;
}

float AudioMixer::TransitionProgress() const {
    if (!target) return 1;
    // A duration of 0 counts as finished, which also avoids dividing by zero.
    return duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
}

float AudioMixer::Weight(const AudioMixerSnapshot* snapshot) const {
    int i = IndexOf(snapshot);
    return i < 0 ? 0.0f : weights[static_cast<size_t>(i)];
}

void AudioMixer::SetWeights(float progress) {
    for (size_t i = 0; i < snapshots.size(); ++i) {
        float to = snapshots[i] == target ? 1.0f : 0.0f;
        // At progress 0.25, a snapshot leaving from 1 is at 0.75 and a target coming from 0 is at
        // 0.25.
        weights[i] = fromWeights[i] + (to - fromWeights[i]) * progress;
    }
}

void AudioMixer::TransitionTo(AudioMixerSnapshot* snapshot, float timeToReach) {
    if (!snapshot) {
        Debug::LogWarning("[AudioMixer] " + name() + ": no snapshot to move to");
        return;
    }
    // Must precede the copy of weights, so that a snapshot seen for the first time has a slot in
    // it.
    Add(snapshot);
    // Starting from the current weights lets a transition interrupt another without a jump.
    fromWeights = weights;
    target = snapshot;
    duration = std::max(0.0f, timeToReach);
    elapsed = 0;
    // Applied at once, so a time of 0 takes full effect without waiting for Update.
    SetWeights(TransitionProgress());
}

void AudioMixer::Update() {
    if (!InTransition()) return;
    elapsed += updateMode == AudioMixerUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    SetWeights(TransitionProgress());
}

AudioMixer* AudioMixerSnapshot::audioMixer() const {
    // Only the direct parent is searched for a mixer.
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<AudioMixer>() : nullptr;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    if (AudioMixer* mixer = audioMixer())
        mixer->TransitionTo(this, timeToReach);
    else
        Debug::LogWarning("[AudioMixerSnapshot] " + name() + " belongs to no mixer");
}

}  // namespace engine
