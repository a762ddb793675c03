#pragma once
#include <string>

#include "engine/Fields.h"

namespace game {

// A grenade pack offer of the design tuning.
class GrenadePurchaseData {
public:
    std::string grenadePackName;
    int gemCost = 0;
    int grenadeAmount = 0;

    static void Describe(engine::Fields<GrenadePurchaseData>& f);
};

}  // namespace game
