#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector2.h"

namespace engine {
class Material;
}

namespace game {

// Scrolls a texture of its own renderer's material (its own copy of it): the named one, else the main one.
class ScrollingUVs final : public engine::Component {
public:
    std::string uvName;
    engine::Vector2 speed;
    std::shared_ptr<engine::Material> thisMaterial;
    engine::Vector2 offset;
    bool uvSpecified = false;

    std::string TypeName() const override { return "ScrollingUVs"; }
    static void Describe(engine::Fields<ScrollingUVs>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    int uvId = -1;
};

}  // namespace game
