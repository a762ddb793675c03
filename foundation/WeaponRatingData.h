#pragma once
#include <limits>

namespace game {

// Reference ranges of one weapon type, filled by the inventory to scale the rating bars of the weapon screens.
class WeaponRatingData {
public:
    float referenceLowDamageValue = 2147483648.0f;   // 2^31
    float referenceHighDamageValue = 0;
    float damageDifference = 0;
    float referenceLowestRange = std::numeric_limits<float>::max();
    float referenceHighestRange = 0;
    float referenceLowestSpread = std::numeric_limits<float>::max();
    float referenceHighestSpread = 0;
    float referenceLowestReload = std::numeric_limits<float>::max();
    float referenceHighestReload = 0;
    float referenceLowestFirerate = std::numeric_limits<float>::max();
    float referenceHighestFirerate = 0;
    float damageOffsetMultiplier = 1;
};

}  // namespace game
