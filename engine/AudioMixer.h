#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {

class AudioMixerSnapshot;

enum class AudioMixerUpdateMode { Normal = 0, UnscaledTime = 1 };

// An audio mixer with its snapshots (components on the mixer's child objects). A transition moves the mix
// from where it is to one snapshot over a set time; nothing sounds, the mixer keeps each snapshot's weight.
class AudioMixer : public Component {
public:
    // The snapshot the mix starts in; else the first child snapshot.
    Ref<AudioMixerSnapshot> startSnapshot;
    // Normal: transitions run on scaled time, so they stand still while the game is paused.
    AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::Normal;

    // The snapshot the mix is in or heading to; none before any snapshot exists.
    AudioMixerSnapshot* TargetSnapshot() const { return target.get(); }
    // 0 when a transition has just begun, 1 once the mix has arrived.
    float TransitionProgress() const;
    bool InTransition() const { return TransitionProgress() < 1; }
    // The share of a snapshot in the mix now, 0..1; the weights add up to 1.
    float Weight(const AudioMixerSnapshot* snapshot) const;

    // From the mix as it is now to the snapshot over timeToReach seconds (at once for 0 or less).
    void TransitionTo(AudioMixerSnapshot* snapshot, float timeToReach);

    std::string TypeName() const override { return "AudioMixer"; }
    static void Describe(Fields<AudioMixer>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    friend class AudioMixerSnapshot;
    int IndexOf(const AudioMixerSnapshot* s) const;
    int Add(AudioMixerSnapshot* s);
    void SetWeights(float progress);

    std::vector<Ref<AudioMixerSnapshot>> snapshots;
    std::vector<float> fromWeights;
    std::vector<float> weights;
    Ref<AudioMixerSnapshot> target;
    float duration = 0;
    float elapsed = 0;
};

// One snapshot of a mixer: a component on a child object of the mixer.
class AudioMixerSnapshot : public Component {
public:
    AudioMixer* audioMixer() const;
    // Moves this snapshot's mixer to it over timeToReach seconds; logged when the snapshot has no mixer.
    void TransitionTo(float timeToReach);

    std::string TypeName() const override { return "AudioMixerSnapshot"; }
    static void Describe(Fields<AudioMixerSnapshot>& f);
};

}  // namespace engine
