#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

namespace game {

// The grenade and the freeze grenade the player throws: a fixed arc ahead of the player in real time, so it
// keeps its pace while the game is slowed; on landing the grenade kills every zombie up to a distance ahead of
// it and takes a share of the boss's health, the freeze grenade freezes every zombie up to a longer distance
// and the boss. The player cannot be hurt while a grenade flies. Not pooled: it destroys itself on landing.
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
    void ThrowGrenade(const engine::Vector3& position);

    // Grenades thrown and not yet landed: the player's protection lasts until the last one lands.
    static int InFlight() { return inFlight; }
    static void ResetInFlight() { inFlight = 0; }

    std::string TypeName() const override { return "Grenade"; }
    static void Describe(engine::Fields<Grenade>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Blast();
    void FreezeBlast();
    // What both blasts end with: the player's protection, the feedback and the time scale; then the grenade goes.
    void AfterBlast();
    void ReleaseProtection();
    float Arc(float progress) const;

    static inline int inFlight = 0;
    bool holdsProtection = false;
};

}  // namespace game
