/*
 * Registers the component and its three settings by name; no behaviour is implemented here.
 */
#include "run/VehicleCollision.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(VehicleCollision)

void VehicleCollision::Describe(engine::Fields<VehicleCollision>& f) {
    f.Field("kitCollisionLayer", &VehicleCollision::kitCollisionLayer);
    f.Field("pfxPrefab", &VehicleCollision::pfxPrefab);
    f.Field("pfxRadius", &VehicleCollision::pfxRadius);
}

}  // namespace game
