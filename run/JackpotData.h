#pragma once

#include "engine/Fields.h"

namespace game {

// One jackpot chance of the design tuning.
class JackpotData {
public:
    float chanceOfJackpot = 0;
    float jackpotMultiplier = 0;

    static void Describe(engine::Fields<JackpotData>& f);
};

}  // namespace game
