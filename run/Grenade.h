#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

namespace game {

// The grenade and the freeze grenade the player throws. For now the throw and the flight along its arc in
// real time; on landing the player can be hurt again, time runs at its normal pace and the grenade goes. What
// the blast does to the zombies and the boss comes with the explosives.
class Grenade final : public engine::Component {
public:
    float grenadeLiveTime = 0.5f;
    float grenadeTravelDistance = 5;
    float distanceAheadOfGrenadeToClear = 5;
    float distanceAheadOfFreezeGrenadeToClear = 10;
    engine::AnimationCurve grenadeMovementArc;
    bool isFreezeGrenade = false;
    engine::Template grenadePFX;
    engine::Template grenadePFXLod;
    engine::Template freezeGrenadePFX;
    engine::Vector3 currentPosition;
    engine::Vector3 grenadeEndPosition;
    float startingZPos = 0;
    float grenadeTimer = 0;
    bool grenadeMoving = false;

    const engine::Template& GrenadePFX() const;
    // The player cannot be hurt while it flies.
    void ThrowGrenade(const engine::Vector3& position);

    std::string TypeName() const override { return "Grenade"; }
    static void Describe(engine::Fields<Grenade>& f);

protected:
    void Update() override;

private:
    void Land();
    float Arc(float progress) const;
};

}  // namespace game
