/*
 * Wraps one camera's rendering in two hooks: the first saves the global fog switch and sets its
 * own, the second restores it. The hooks live from OnEnable to OnDisable.
 */
#include "run/CameraFogLayer.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/RenderSettings.h"

namespace game {

HAVLOK_COMPONENT(CameraFogLayer)

void CameraFogLayer::Describe(engine::Fields<CameraFogLayer>& f) { f.Field("fogEnabled", &CameraFogLayer::fogEnabled); }

void CameraFogLayer::OnEnable() {
    hooked = GetComponent<engine::Camera>();
    if (!hooked) return;
    // The hooks hold a Ref, not a bare this, so they can test whether the component still exists.
    engine::Ref<CameraFogLayer> self(this);
    preToken = hooked->AddPreRender([self] {
        if (!self) return;
        self->revertedFogState = engine::RenderSettings::fog;
        engine::RenderSettings::fog = self->fogEnabled;
    });
    postToken = hooked->AddPostRender([self] {
        if (self) engine::RenderSettings::fog = self->revertedFogState;
    });
}

void CameraFogLayer::OnDisable() {
    if (engine::Camera* cam = hooked.get()) {
        cam->RemovePreRender(preToken);
        cam->RemovePostRender(postToken);
    }
    hooked = nullptr;
}

}  // namespace game
