/*
 * Dims a light by a new noise value on each frame; without a light it logs an error and switches
 * itself off.
 */
#include "run/LightFlicker.h"

#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace game {

HAVLOK_COMPONENT(LightFlicker)

void LightFlicker::Describe(engine::Fields<LightFlicker>& f) {
    f.Field("flicker", &LightFlicker::flicker);
    f.Field("flickerIntensity", &LightFlicker::flickerIntensity);
}

void LightFlicker::Awake() {
    lightComp = GetComponent<engine::Light>();
    if (!lightComp) {
        engine::Debug::LogError("[LightFlicker] No light on '" + name() + "'");
        SetEnabled(false);
        return;
    }
    // Taken once, because Update overwrites the same intensity and a later reading would let the
    // dimming pile up.
    baseIntensity = lightComp->intensity;
}

void LightFlicker::Update() {
    if (!flicker || !lightComp) return;
    const float n = engine::Mathf::Clamp01(
        engine::Mathf::PerlinNoise(engine::Random::Range(0.0f, 1000.0f), engine::Time::time));
    // With a base of 2 and flickerIntensity 0.5, noise 0 gives 1.5 and noise 1 gives 2.
    lightComp->intensity = engine::Mathf::Lerp(baseIntensity - flickerIntensity, baseIntensity, n);
}

}  // namespace game
