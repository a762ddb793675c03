#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Scrolls the main texture of a renderer's own material copy in the physics step; the offset is never wrapped.
class SpriteScrollingUV final : public engine::Component {
public:
    engine::Ref<engine::Renderer> target;
    bool autoScroll = false;
    engine::Vector2 scrollValue;
    engine::Vector2 scrollRate;
    std::shared_ptr<engine::Material> mat;
    engine::Rect newUVRect;   // nothing reads it

    std::string TypeName() const override { return "SpriteScrollingUV"; }
    static void Describe(engine::Fields<SpriteScrollingUV>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
