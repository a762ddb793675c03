#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Resets the start colour of its particle systems to white whenever its object is enabled.
class PFXColourOverride final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> toChange;

    void SetColours();

    std::string TypeName() const override { return "PFXColourOverride"; }
    static void Describe(engine::Fields<PFXColourOverride>& f);

protected:
    void OnEnable() override { SetColours(); }
};

}  // namespace game
