#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// Keeps its object upright in the world whatever its parents do.
class ZeroRotation final : public engine::Component {
public:
    std::string TypeName() const override { return "ZeroRotation"; }
    static void Describe(engine::Fields<ZeroRotation>&) {}

protected:
    void Update() override;
};

}  // namespace game
