/*
 * Turns the barrel about its local z axis on the physics step, and only while a touch is held.
 */
#include "run/Chaingun_Barrel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/CustomControls.h"

namespace game {

HAVLOK_COMPONENT(Chaingun_Barrel)

void Chaingun_Barrel::Describe(engine::Fields<Chaingun_Barrel>& f) {
    f.Field("rotSpeed", &Chaingun_Barrel::rotSpeed);
    f.Field("chaingunBarrel", &Chaingun_Barrel::chaingunBarrel);
}

void Chaingun_Barrel::FixedUpdate() {
    if (!CustomControls::IsTouching() || !chaingunBarrel) return;
    // At a step of 0.02 seconds the default speed of 8 adds 0.16 degrees.
    chaingunBarrel->Rotate(engine::Vector3(0, 0, rotSpeed * engine::Time::fixedDeltaTime));
}

}  // namespace game
