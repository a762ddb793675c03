#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle effect as time and state: nothing is drawn. Played, it emits for `duration` seconds (for ever
// when it loops) and its last particles live `startLifetime` more; it is playing until then and alive as long
// as particles remain. Stopped, it emits no more: it is no longer playing at once, and alive until its
// particles are gone (or not at all when cleared). The clock is the game's scaled time, or real time with
// useUnscaledTime, read when asked: nothing ticks. With playOnAwake it plays whenever its object is enabled;
// disabling its object stops and clears it.
class ParticleSystem final : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 0;
    bool useUnscaledTime = false;
    Color startColor{1, 1, 1, 1};   // the main module's start colour
    float simulationSpeed = 1;      // the main module's playback speed, kept as state: the clock ignores it

    // Children: the particle systems on the objects below this one, as the engine's withChildren did.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    bool isPlaying() const;
    bool isEmitting() const;
    bool isStopped() const { return !IsAlive(false); }
    bool IsAlive(bool withChildren = true) const;
    // Seconds since it last started playing, 0 when stopped.
    float time() const;
    // Seconds until isPlaying turns false if nothing plays or stops it meanwhile: 0 when not playing,
    // infinity while it loops.
    double PlayingTimeLeft() const;
    int PlayCount() const { return plays; }

    std::string TypeName() const override { return "ParticleSystem"; }
    static void Describe(Fields<ParticleSystem>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Phase { Stopped, Playing, Stopping };
    double Now() const;
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    bool AliveSelf() const;
    template <class F>
    void ForChildren(const F& f) const;

    Phase phase = Phase::Stopped;
    double startedAt = 0;
    double stoppedAt = 0;
    int plays = 0;
};

}  // namespace engine
