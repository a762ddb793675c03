#include "run/Grenade.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/GameManager.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(Grenade)

void Grenade::Describe(engine::Fields<Grenade>& f) {
    f.Field("grenadeLiveTime", &Grenade::grenadeLiveTime);
    f.Field("grenadeTravelDistance", &Grenade::grenadeTravelDistance);
    f.Field("distanceAheadOfGrenadeToClear", &Grenade::distanceAheadOfGrenadeToClear);
    f.Field("distanceAheadOfFreezeGrenadeToClear", &Grenade::distanceAheadOfFreezeGrenadeToClear);
    f.Field("grenadeMovementArc", &Grenade::grenadeMovementArc);
    f.Field("isFreezeGrenade", &Grenade::isFreezeGrenade);
    f.Field("grenadePFX", &Grenade::grenadePFX);
    f.Field("grenadePFXLod", &Grenade::grenadePFXLod);
    f.Field("freezeGrenadePFX", &Grenade::freezeGrenadePFX);
}

const engine::Template& Grenade::GrenadePFX() const { return GameManager::isLowEnd ? grenadePFXLod : grenadePFX; }

float Grenade::Arc(float progress) const {
    return grenadeMovementArc.length() > 0 ? grenadeMovementArc.Evaluate(progress) : 0.0f;
}

void Grenade::ThrowGrenade(const engine::Vector3& position) {
    if (Player* player = Player::instance.get()) player->godMode = true;
    engine::AudioCues::PlaySound("SFX_Grenade_Throw");
    grenadeTimer = 0;
    currentPosition = position;
    startingZPos = position.z;
    grenadeEndPosition = {0, 0, position.z + grenadeTravelDistance};
    currentPosition.y = Arc(0);
    transform()->SetPosition(currentPosition);
    grenadeMoving = true;
}

void Grenade::Update() {
    if (!grenadeMoving) return;
    // Real time: the throw keeps its pace while the game is slowed.
    grenadeTimer += engine::Time::unscaledDeltaTime;
    const float p = grenadeLiveTime > 0 ? grenadeTimer / grenadeLiveTime : 1.0f;
    currentPosition.y = Arc(p);
    currentPosition.z = std::min(engine::Mathf::Lerp(startingZPos, grenadeEndPosition.z, p), grenadeEndPosition.z);
    transform()->SetPosition(currentPosition);
    if (grenadeTimer >= grenadeLiveTime) Land();
}

void Grenade::Land() {
    grenadeMoving = false;
    if (Player* player = Player::instance.get()) player->godMode = false;
    engine::Time::timeScale = 1;
    engine::Destroy(gameObject());
}

}  // namespace game
