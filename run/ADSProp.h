#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {
class Mesh;
}

namespace game {

// A prop that sways in the global wind: its mesh carries its own vertex positions in texture channel 3, which
// the wind shader reads. A mesh shared by many props is prepared once.
class ADSProp final : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> sharedMesh;

    void UpdateUV3();

    std::string TypeName() const override { return "ADSProp"; }
    static void Describe(engine::Fields<ADSProp>&) {}

protected:
    void Awake() override;
};

}  // namespace game
