#pragma once

#include "engine/Color.h"
#include "engine/Fields.h"
#include "run/EnvironmentType.h"

namespace game {

// Tints of one environment kind; nothing reads them.
class EnvTintColours {
public:
    EnvironmentType type = EnvironmentType::Forest;
    engine::Color fogTintColour;
    engine::Color pfxTintColour;
    engine::Color enemyTintColour;

    static void Describe(engine::Fields<EnvTintColours>& f);
};

}  // namespace game
