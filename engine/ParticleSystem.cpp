/*
 * Works out a particle effect's state from a phase, two timestamps and the current clock, with no
 * per-frame update. Play and Stop record when things happened, and the queries compare those times
 * with Now. A burst that runs out by itself therefore stays in Phase::Playing, and each query has
 * to check the elapsed time as well as the phase. The public calls act on this system first and
 * then, if asked, on those below it.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <limits>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::ParticleSystem)

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.Field("duration", &ParticleSystem::duration);
    f.Field("loop", &ParticleSystem::loop);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("startLifetime", &ParticleSystem::startLifetime);
    f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
}

// Timestamps are compared with later readings of this clock, so useUnscaledTime should change only
// while the system is stopped.
double ParticleSystem::Now() const { return useUnscaledTime ? Time::realtimeSinceStartupAsDouble : Time::timeAsDouble; }

// Visits descendants at every depth, parents before their children, and leaves out this system
// itself. Objects without a ParticleSystem are still descended into.
template <class F>
void ParticleSystem::ForChildren(const F& f) const {
    // Walks the hierarchy below by hand: no list is built, so playing an effect allocates nothing.
    struct Walk {
        static void Down(const Transform* t, const F& fn) {
            for (int i = 0; i < t->childCount(); ++i) {
                const Transform* c = t->GetChild(i);
                if (auto* ps = c->gameObject()->GetComponent<ParticleSystem>()) fn(*ps);
                Down(c, fn);
            }
        }
    };
    Walk::Down(transform(), f);
}

void ParticleSystem::PlaySelf() {
    // Playing again while still active neither restarts nor counts. With duration 1 and
    // startLifetime 0.5, a second call 1.2 s after the start is ignored, and one at 1.5 s begins
    // anew. A system in Stopping restarts at once.
    if (phase == Phase::Playing && (loop || Now() - startedAt < duration + startLifetime)) return;
    phase = Phase::Playing;
    startedAt = Now();
    ++plays;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        phase = Phase::Stopped;
        return;
    }
    // A repeated stop keeps the first stoppedAt; moving it would prolong the life of the last
    // particles.
    if (phase != Phase::Playing) return;
    // Take a start at 10 with duration 1 and startLifetime 2. Stopping at 10.4 leaves particles
    // until 12.4; stopping at 12 records 11, when emission really ended, so they last until 13.
    const double now = Now();
    // Emission ends now, or ended already for a finished burst.
    stoppedAt = loop ? now : std::min(now, startedAt + duration);
    phase = Phase::Stopping;
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    StopSelf(behavior);
    if (withChildren) ForChildren([behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    // Clearing removes the particles; a playing system goes on emitting.
    if (phase == Phase::Stopping) phase = Phase::Stopped;
    if (withChildren)
        ForChildren([](ParticleSystem& ps) {
            if (ps.phase == Phase::Stopping) ps.phase = Phase::Stopped;
        });
}

bool ParticleSystem::isPlaying() const {
    return phase == Phase::Playing && (loop || Now() - startedAt < duration + startLifetime);
}

double ParticleSystem::PlayingTimeLeft() const {
    if (phase != Phase::Playing) return 0;
    if (loop) return std::numeric_limits<double>::infinity();
    // Clamped because a finished burst is still in Phase::Playing and the difference goes
    // negative.
    return std::max(0.0, startedAt + duration + startLifetime - Now());
}

// Leaves out startLifetime, so a burst can be playing but no longer emitting while its last
// particles fade.
bool ParticleSystem::isEmitting() const { return phase == Phase::Playing && (loop || Now() - startedAt < duration); }

bool ParticleSystem::AliveSelf() const {
    if (phase == Phase::Playing) return isPlaying();
    if (phase == Phase::Stopping) return Now() - stoppedAt < startLifetime;
    return false;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (AliveSelf()) return true;
    if (!withChildren) return false;
    bool alive = false;
    // The walk cannot be cut short, but once one live system is found the rest are not queried.
    ForChildren([&alive](ParticleSystem& ps) { alive = alive || ps.AliveSelf(); });
    return alive;
}

// Counts from the start of play even while Stopping, and runs on past duration for a burst that
// ended by itself.
float ParticleSystem::time() const { return phase == Phase::Stopped ? 0.0f : static_cast<float>(Now() - startedAt); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

// Going straight to Stopped means the next OnEnable with playOnAwake starts afresh instead of
// finding a play in progress.
void ParticleSystem::OnDisable() { StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear); }

}  // namespace engine
