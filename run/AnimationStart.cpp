/*
 * Gives an animator a random start each time the component is enabled. The clip position, speed
 * and float parameters are drawn anew from their ranges, while the listed bools are simply
 * switched on.
 */
#include "run/AnimationStart.h"

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

HAVLOK_COMPONENT(AnimationStart)

void AnimationStart::AnimFloat::Describe(engine::Fields<AnimFloat>& f) {
    f.Field("name", &AnimFloat::name);
    f.Field("minValue", &AnimFloat::minValue);
    f.Field("maxValue", &AnimFloat::maxValue);
}

void AnimationStart::Describe(engine::Fields<AnimationStart>& f) {
    f.Field("targetAnimator", &AnimationStart::targetAnimator);
    f.Field("defaultAnimName", &AnimationStart::defaultAnimName);
    f.Field("minNormStart", &AnimationStart::minNormStart);
    f.Field("maxNormStart", &AnimationStart::maxNormStart);
    f.Field("minSpeed", &AnimationStart::minSpeed);
    f.Field("maxSpeed", &AnimationStart::maxSpeed);
    f.Field("startBools", &AnimationStart::startBools);
    f.Field("startFloats", &AnimationStart::startFloats);
}

void AnimationStart::OnEnable() {
    // Only targetAnimator is used; an animator on the same object is not looked up.
    engine::Animator* animator = targetAnimator.get();
    if (!animator) {
        engine::Debug::LogError("[AnimationStart] '" + name() + "' has no animator to start");
        return;
    }
    // The start is a fraction of the clip, so the default range 0 to 0.5 begins somewhere in its
    // first half.
    animator->Play(defaultAnimName, 0, engine::Random::Range(minNormStart, maxNormStart));
    animator->speed = engine::Random::Range(minSpeed, maxSpeed);
    for (const std::string& b : startBools) animator->SetBool(b, true);
    for (const AnimFloat& f : startFloats) animator->SetFloat(f.name, engine::Random::Range(f.minValue, f.maxValue));
}

}  // namespace game
