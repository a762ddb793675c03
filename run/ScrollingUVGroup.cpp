/*
 * Scrolls a texture on several renderers by moving the offset of one material they share. Awake
 * builds that material and hands it out, and Update then advances the offset once per frame for
 * the whole group. Advance and LogNoRenderer are static and keep no state, so the other scrolling
 * components use them too.
 */
#include "run/ScrollingUVGroup.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(ScrollingUVGroup)

void ScrollingUVGroup::Describe(engine::Fields<ScrollingUVGroup>& f) {
    f.Field("targetRenderers", &ScrollingUVGroup::targetRenderers);
    f.Field("uvName", &ScrollingUVGroup::uvName);
    f.Field("speed", &ScrollingUVGroup::speed);
}

// Truncation goes toward zero, so the sign survives: 1.25 becomes 0.25 and -1.25 becomes -0.25.
// Dropping whole widths keeps the offset small, so float precision does not fade over a long run.
engine::Vector2 ScrollingUVGroup::Advance(engine::Vector2 offset, const engine::Vector2& speed, float dt) {
    offset.x += speed.x * dt;
    offset.y += speed.y * dt;
    // Only the moving axes wrap, so a still axis keeps whatever offset it started at.
    if (speed.x != 0) offset.x -= std::trunc(offset.x);
    if (speed.y != 0) offset.y -= std::trunc(offset.y);
    return offset;
}

void ScrollingUVGroup::LogNoRenderer(const engine::Component& who, const char* label) {
    const engine::Transform* parent = who.transform()->parent();
    engine::Debug::LogError(std::string("[") + label + "] No renderer found on '" + who.name() + "' (parent '" +
                            (parent ? parent->name() : std::string("none")) + "')");
}

void ScrollingUVGroup::Awake() {
    // The first entry has to be set, since it supplies the material; later empty entries are
    // merely skipped.
    engine::Renderer* first = targetRenderers.empty() ? nullptr : targetRenderers.front().get();
    if (!first) {
        LogNoRenderer(*this, "ScrollingUVGroup");
        SetEnabled(false);
        return;
    }
    const std::shared_ptr<engine::Material>& source = first->sharedMaterial();
    // Scrolling a copy leaves the source material, which other objects may use, unchanged.
    thisMaterial = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>();
    for (const auto& r : targetRenderers)
        if (r) r->SetSharedMaterial(thisMaterial);
    // The name is resolved once, so changing uvName after Awake has no effect.
    uvId = engine::Shader::PropertyToID(uvName);
}

void ScrollingUVGroup::Update() {
    if (!thisMaterial) return;
    offset = Advance(offset, speed, engine::Time::deltaTime);
    thisMaterial->SetTextureOffset(uvId, offset);
}

}  // namespace game
