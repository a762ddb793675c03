/*
 * Registers a pack's name, gem cost and grenade amount as fields under their member names.
 */
#include "run/GrenadePurchaseData.h"

namespace game {

void GrenadePurchaseData::Describe(engine::Fields<GrenadePurchaseData>& f) {
    f.Field("grenadePackName", &GrenadePurchaseData::grenadePackName);
    f.Field("gemCost", &GrenadePurchaseData::gemCost);
    f.Field("grenadeAmount", &GrenadePurchaseData::grenadeAmount);
}

}  // namespace game
