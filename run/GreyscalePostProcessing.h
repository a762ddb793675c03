#pragma once
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace game {

// The full-screen effect behind the hit's greyscale pulse and the blood-moon colour filter, on a rendering
// camera. Nothing is drawn: each image the camera renders either goes through untouched (both amounts 0) or
// through the material with the amounts set, and the counts say which.
class GreyscalePostProcessing final : public engine::Component {
public:
    static inline float bwIntensity = 0;
    static inline float filterIntensity = 0;
    static inline engine::Color tint{0, 0, 0, 0};

    std::shared_ptr<engine::Material> postMaterial;

    // Images copied unchanged and images drawn through the material.
    int CopiedImages() const { return copiedImages; }
    int FilteredImages() const { return filteredImages; }
    void OnRenderImage();

    // Back to no effect, as at program start.
    static void ResetStatics();

    std::string TypeName() const override { return "GreyscalePostProcessing"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> camera;
    engine::Callback<>::Token hook = 0;
    int copiedImages = 0;
    int filteredImages = 0;
};

}  // namespace game
