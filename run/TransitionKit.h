#pragma once

#include "engine/Fields.h"
#include "engine/Template.h"
#include "run/EnvironmentType.h"

namespace game {

// The older kit spawner's kit that leads into or out of the graveyard from one environment kind.
class TransitionKit {
public:
    EnvironmentType envType = EnvironmentType::Forest;
    engine::Template kit;

    static void Describe(engine::Fields<TransitionKit>& f);
};

}  // namespace game
