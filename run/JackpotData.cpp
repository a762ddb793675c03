/*
 * Registers a jackpot's chance and multiplier as named fields, both 0 by default.
 */
#include "run/JackpotData.h"

namespace game {

void JackpotData::Describe(engine::Fields<JackpotData>& f) {
    f.Field("chanceOfJackpot", &JackpotData::chanceOfJackpot);
    f.Field("jackpotMultiplier", &JackpotData::jackpotMultiplier);
}

}  // namespace game
