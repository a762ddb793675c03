/*
 * Samples a colour gradient in one pass over unsorted keys. Evaluate clamps the time to 0..1 and
 * runs Blend twice, once over the colour keys and once over the alpha keys, so the two lists may
 * differ in length and in times.
 */
#include "engine/Gradient.h"

#include "engine/Mathf.h"

namespace engine {

void GradientColorKey::Describe(Fields<GradientColorKey>& f) {
    f.Field("color", &GradientColorKey::color);
    f.Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Describe(Fields<GradientAlphaKey>& f) {
    f.Field("alpha", &GradientAlphaKey::alpha);
    f.Field("time", &GradientAlphaKey::time);
}

void Gradient::Describe(Fields<Gradient>& f) {
    f.Field("colorKeys", &Gradient::colorKeys);
    f.Field("alphaKeys", &Gradient::alphaKeys);
}

namespace {
// The keys on either side of t (by time, whatever their order), and how far t lies between them.
template <class Key, class R, class Get>
R Blend(const std::vector<Key>& keys, float t, Get get, R none) {
    if (keys.empty()) return none;
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time >= t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return get(*above);
    // Keys lying exactly at t end here, before the division below could be by zero. Of several
    // keys at that time the last listed wins.
    if (!above || above->time <= below->time) return get(*below);
    // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
    float f = (t - below->time) / (above->time - below->time);
    return get(*below) + (get(*above) - get(*below)) * f;
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    float t = Mathf::Clamp01(time);
    Color rgb = Blend(colorKeys, t, [](const GradientColorKey& k) { return k.color; }, Color::white);
    float a = Blend(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
    // The alpha held in the colour keys is dropped.
    return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
