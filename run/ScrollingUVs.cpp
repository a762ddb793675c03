/*
 * Scrolls a texture on the renderer found on the component's own object. Awake gets a material
 * that belongs to this renderer alone and resolves the texture's id; Update moves the offset
 * through ScrollingUVGroup::Advance and writes it back.
 */
#include "run/ScrollingUVs.h"

#include "engine/ComponentRegistry.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "run/ScrollingUVGroup.h"

namespace game {

HAVLOK_COMPONENT(ScrollingUVs)

void ScrollingUVs::Describe(engine::Fields<ScrollingUVs>& f) {
    f.Field("uvName", &ScrollingUVs::uvName);
    f.Field("speed", &ScrollingUVs::speed);
}

void ScrollingUVs::Awake() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        ScrollingUVGroup::LogNoRenderer(*this, "ScrollingUVs");
        SetEnabled(false);
        return;
    }
    renderer->material();   // the renderer's own copy from now on
    // Must follow the material() call above: read earlier, this would still be the material shared
    // with other renderers.
    thisMaterial = renderer->sharedMaterial();
    // A renderer without a material gets a fresh one, so Update has something to write to.
    if (!thisMaterial) {
        thisMaterial = std::make_shared<engine::Material>();
        renderer->SetSharedMaterial(thisMaterial);
    }
    offset = thisMaterial->mainTextureOffset();
    uvSpecified = !uvName.empty();
    uvId = uvSpecified ? engine::Shader::PropertyToID(uvName) : engine::Shader::PropertyToID("_MainTex");
}

void ScrollingUVs::Update() {
    if (!thisMaterial) return;
    offset = ScrollingUVGroup::Advance(offset, speed, engine::Time::deltaTime);
    thisMaterial->SetTextureOffset(uvId, offset);
}

}  // namespace game
