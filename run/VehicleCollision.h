#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Template.h"

namespace game {

// The vehicle's collision settings, which nothing acts on. Its box collider joins with the physics.
class VehicleCollision final : public engine::Component {
public:
    int kitCollisionLayer = 0;   // a layer mask
    engine::Template pfxPrefab;
    float pfxRadius = 0;

    std::string TypeName() const override { return "VehicleCollision"; }
    static void Describe(engine::Fields<VehicleCollision>& f);
};

}  // namespace game
