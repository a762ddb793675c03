/*
 * Starts or stops the particle systems in its target list, either those whose object bears a given
 * name or the whole list, and passes over unset entries.
 */
#include "run/PlayParticleEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace game {

HAVLOK_COMPONENT(PlayParticleEffect)

void PlayParticleEffect::Describe(engine::Fields<PlayParticleEffect>& f) {
    f.Field("targets", &PlayParticleEffect::targets);
    f.Method("PlayEffect", &PlayParticleEffect::PlayEffect);
    f.Method("PlayAll", &PlayParticleEffect::PlayAll);
    f.Method("StopEffect", &PlayParticleEffect::StopEffect);
    f.Method("StopAll", &PlayParticleEffect::StopAll);
}

// Names are compared exactly, case included. Several targets may share a name, in which case they
// all play, and a name that matches none does nothing.
void PlayParticleEffect::PlayEffect(const std::string& effectName) {
    for (const auto& t : targets)
        if (t && t->gameObject()->name == effectName) t->Play();
}

void PlayParticleEffect::PlayAll() {
    for (const auto& t : targets)
        if (t) t->Play();
}

void PlayParticleEffect::StopEffect(const std::string& effectName) {
    for (const auto& t : targets)
        if (t && t->gameObject()->name == effectName) t->Stop();
}

void PlayParticleEffect::StopAll() {
    for (const auto& t : targets)
        if (t) t->Stop();
}

}  // namespace game
