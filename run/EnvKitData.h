#pragma once
#include <vector>

#include "engine/Fields.h"
#include "engine/Template.h"
#include "run/EnvironmentType.h"

namespace game {

// The older kit spawner's kits of one environment kind.
class EnvKitData {
public:
    EnvironmentType envType = EnvironmentType::Forest;
    std::vector<engine::Template> kits;

    static void Describe(engine::Fields<EnvKitData>& f);
};

}  // namespace game
