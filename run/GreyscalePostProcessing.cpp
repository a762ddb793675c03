/*
 * Hooks into the post-render of the camera on its own object and passes the shared static
 * intensities and tint to the material for each rendered image. The hook exists only while the
 * component is enabled, and Awake must have found the camera first.
 */
#include "run/GreyscalePostProcessing.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Shader.h"

namespace game {

HAVLOK_COMPONENT(GreyscalePostProcessing)

namespace {
struct Ids {
    int colBlend = engine::Shader::PropertyToID("_colBlend");
    int bwBlend = engine::Shader::PropertyToID("_bwBlend");
    int color = engine::Shader::PropertyToID("_Color");
};
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}
}  // namespace

void GreyscalePostProcessing::ResetStatics() {
    bwIntensity = 0;
    filterIntensity = 0;
    tint = engine::Color(0, 0, 0, 0);
}

void GreyscalePostProcessing::Awake() {
    postMaterial = std::make_shared<engine::Material>("Tovrane/GreyscalePost");
    camera = gameObject()->GetComponent<engine::Camera>();
    // Looks the shader property ids up now, so the first filtered image need not.
    PropertyIds();
}

void GreyscalePostProcessing::OnEnable() {
    // A token of 0 means not hooked, which prevents a double subscription. The callback captures
    // this, so OnDisable has to remove it.
    if (camera && hook == 0) hook = camera->AddPostRender([this] { OnRenderImage(); });
}

void GreyscalePostProcessing::OnDisable() {
    if (camera && hook != 0) camera->RemovePostRender(hook);
    hook = 0;
}

void GreyscalePostProcessing::OnRenderImage() {
    // With no effect the material is not touched at all: the frame costs a copy.
    if (bwIntensity == 0 && filterIntensity == 0) {
        ++copiedImages;
        return;
    }
    const Ids& ids = PropertyIds();
    postMaterial->SetFloat(ids.colBlend, filterIntensity);
    postMaterial->SetFloat(ids.bwBlend, bwIntensity);
    postMaterial->SetColor(ids.color, tint);
    ++filteredImages;
}

}  // namespace game
