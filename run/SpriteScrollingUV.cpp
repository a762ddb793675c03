/*
 * Scrolls the main texture of one assigned renderer at the fixed physics rate. Awake gives the
 * renderer its own copy of its material, and FixedUpdate writes scrollValue to that copy.
 */
#include "run/SpriteScrollingUV.h"

#include "engine/ComponentRegistry.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "run/ScrollingUVGroup.h"

namespace game {

HAVLOK_COMPONENT(SpriteScrollingUV)

void SpriteScrollingUV::Describe(engine::Fields<SpriteScrollingUV>& f) {
    f.Field("target", &SpriteScrollingUV::target);
    f.Field("autoScroll", &SpriteScrollingUV::autoScroll);
    f.Field("scrollValue", &SpriteScrollingUV::scrollValue);
    f.Field("scrollRate", &SpriteScrollingUV::scrollRate);
}

void SpriteScrollingUV::Awake() {
    engine::Renderer* renderer = target.get();
    if (!renderer) {
        // Nothing to scroll: say so once rather than fail every step.
        ScrollingUVGroup::LogNoRenderer(*this, "SpriteScrollingUV");
        SetEnabled(false);
        return;
    }
    const std::shared_ptr<engine::Material>& source = renderer->sharedMaterial();
    mat = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>();
    renderer->SetSharedMaterial(mat);
}

void SpriteScrollingUV::FixedUpdate() {
    if (!mat) return;
    // The rate is per second: 0.5 with a step of 0.02 seconds adds 0.01 per step.
    if (autoScroll) {
        scrollValue.x += scrollRate.x * engine::Time::fixedDeltaTime;
        scrollValue.y += scrollRate.y * engine::Time::fixedDeltaTime;
    }
    // Written even when autoScroll is off, so a scrollValue set from outside shows at the next
    // physics step.
    mat->SetMainTextureOffset(scrollValue);
}

}  // namespace game
