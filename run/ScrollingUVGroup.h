#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector2.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Scrolls one texture of several renderers together: they share one copy of the first one's material.
class ScrollingUVGroup final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;
    std::string uvName = "_MainTex";
    engine::Vector2 speed;   // texture widths per second
    std::shared_ptr<engine::Material> thisMaterial;
    engine::Vector2 offset;

    std::string TypeName() const override { return "ScrollingUVGroup"; }
    static void Describe(engine::Fields<ScrollingUVGroup>& f);

    // Moves an offset on by speed over dt; an axis that moves keeps only its fraction (between -1 and 1).
    static engine::Vector2 Advance(engine::Vector2 offset, const engine::Vector2& speed, float dt);
    // "No renderer found on 'name' (parent 'parent')" as an error of the named component.
    static void LogNoRenderer(const engine::Component& who, const char* label);

protected:
    void Awake() override;
    void Update() override;

private:
    int uvId = -1;
};

}  // namespace game
