#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "run/ProgressionTypes.h"

namespace game {

// One kit type's templates, each loaded from "Kits/" + its name, and their relative weights (same order;
// rescaled before each choice, so they need not add up to 100).
struct EnvironmentKitData {
    ProgressionTypes environmentType = ProgressionTypes::None;
    std::vector<std::string> environmentKitNames;
    std::vector<float> kitChances;

    static void Describe(engine::Fields<EnvironmentKitData>& f);
};

}  // namespace game
