/*
 * Runs a character body's weapons, animator blends, tint and power-up effects. Weapons are spawned
 * from inventory data into a primary and a secondary slot, and primaryWeaponSelected decides which
 * of them CurrentWeapon hands to the other methods. Shooting activity arrives through
 * UpdateActivity, whose change to inactive starts a countdown that Update runs and LowerGun
 * finishes. The lowering, walking and sprinting blends all write the same Inactive animator
 * parameter from coroutines, which is why UpdateActivity stops the lowering blend when activity
 * resumes. Durations come from the Player when there is one.
 */
#include "run/CharacterArt.h"

#include "enemies/EnemyManager.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/DataManager.h"
#include "foundation/OrvUtils.h"
#include "meta/InventoryManager.h"
#include "meta/WeaponArtScriptable.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "run/PowerupManager.h"
#include "run/Weapon.h"
#include "run/WeaponDetails.h"

namespace game {

HAVLOK_COMPONENT(CharacterArt)

namespace {
// Computed once from the names, so per-frame calls look nothing up by name.
const int kInactive = engine::Animator::StringToHash("Inactive");
const int kLeftRight = engine::Animator::StringToHash("Left_Right");
const int kGun = engine::Animator::StringToHash("Gun");
const int kIsMenu = engine::Animator::StringToHash("Is_Menu");
const int kWalk = engine::Animator::StringToHash("Walk");
const int kShoot = engine::Animator::StringToHash("Shoot");
const int kSwapWeapon = engine::Animator::StringToHash("Swap Weapon");
const int kHitReact = engine::Animator::StringToHash("HitReact");
const int kFidget = engine::Animator::StringToHash("Fidget");

// The body's timings live on the player; a body without one (a screen's) uses the defaults.
struct Timings {
    float walkStart = 0.5f, sprint = 0.5f, stopSprint = 0.3f, swap = 0.53f;
    float minFidget = 3, maxFidget = 10, fidget = 5.43f;
};
// Read afresh on each call, so a change to the player's values applies from the next blend, swap
// or fidget and not to one already running.
Timings PlayerTimings() {
    Timings t;
    if (const Player* p = Player::instance.get()) {
        t.walkStart = p->walkStartLerpTime;
        t.sprint = p->sprintLerpTime;
        t.stopSprint = p->stopSprintLerpTime;
        t.swap = p->weaponSwapAnimDuration;
        t.minFidget = p->minFidgetInterval;
        t.maxFidget = p->maxFidgetInterval;
        t.fidget = p->fidgetAnimDuration;
    }
    return t;
}

bool MercenaryActive() { return Player::instance && Player::instance->isMercenaryActive; }
}  // namespace

// Lists the references a body template can set; weapons, timers and coroutines are runtime state
// and stay out. Awake supplies a fallback for four of these when they are empty, but not for
// playerRenderers or playerLight.
void CharacterArt::Describe(engine::Fields<CharacterArt>& f) {
    f.Field("weaponParent", &CharacterArt::weaponParent);
    f.Field("weaponAttachPoint", &CharacterArt::weaponAttachPoint);
    f.Field("playerRenderers", &CharacterArt::playerRenderers);
    f.Field("animator", &CharacterArt::animator);
    f.Field("playerLight", &CharacterArt::playerLight);
    f.Field("rotationNode", &CharacterArt::rotationNode);
}

void CharacterArt::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    if (!rotationNode) rotationNode = transform();
    if (!weaponParent) weaponParent = transform();
    // Must follow the weaponParent fallback: with both references empty, the attach point then
    // ends up as the body's own transform and not null.
    if (!weaponAttachPoint) weaponAttachPoint = weaponParent;
    propertyBlock.Clear();
}

// Null when the selected slot is empty, for instance after a failed spawn, so callers test the
// result before using it.
Weapon* CharacterArt::CurrentWeapon() const {
    return primaryWeaponSelected ? CurrentPrimaryWeapon.get() : CurrentSecondaryWeapon.get();
}

void CharacterArt::SetFloat(int id, float value) {
    if (animator) animator->SetFloat(id, value);
}

void CharacterArt::ReturnLaser() {
    if (Weapon* w = CurrentWeapon()) w->ReparentLaser();
}

// ---- Weapons ----

void CharacterArt::ClearVehicleWeapons() {
    const Player* player = Player::instance.get();
    engine::Transform* mount = player ? player->vehicleWeaponParent.get() : nullptr;
    if (!mount) return;
    // Counting upward fits only while Destroy leaves the child attached during the loop. If
    // children were detached at once, the rest would shift down and every second one would be
    // skipped.
    for (int i = 0; i < mount->childCount(); ++i) engine::Destroy(mount->GetChild(i)->gameObject());
}

// Returns null when the item has no art entry, the template gives no object or the object has no
// Weapon. The vehicle mount is emptied first on every call, even when the new weapon then goes to
// the hand.
Weapon* CharacterArt::SpawnWeapon(const InventoryItem& item) {
    ClearVehicleWeapons();
    auto art = DataManager::weaponArtData.find(item.itemBaseID);
    if (art == DataManager::weaponArtData.end() || !art->second) {
        engine::Debug::LogError("[CharacterArt] No weapon art for '" + item.itemBaseID + "'");
        return nullptr;
    }
    const engine::Template model = engine::Template::Load(art->second->weaponPath);
    const Player* player = Player::instance.get();
    // The vehicle mount is used only in Vehicle mode with a player that has one; in any other case
    // the weapon hangs from this body's weaponParent.
    engine::Transform* parent = GameManager::currentGameMode == GameMode::Vehicle && player && player->vehicleWeaponParent
                                    ? player->vehicleWeaponParent.get()
                                    : weaponParent.get();
    engine::GameObject* go = engine::Instantiate(model, parent);
    if (!go) return nullptr;
    auto* weapon = go->GetComponent<Weapon>();
    if (!weapon) engine::Debug::LogError("[CharacterArt] Weapon template '" + model.name() + "' has no Weapon");
    return weapon;
}

// Looks the id up in the inventory; an id with no item there gives null and spawns nothing.
Weapon* CharacterArt::SpawnWeapon(int weaponId) {
    const InventoryItem* item = InventoryManager::GetItem(InventoryItemType::Weapon, weaponId);
    return item ? SpawnWeapon(*item) : nullptr;
}

void CharacterArt::SpawnWeapons(bool justPrimary) {
    primaryWeaponSelected = true;
    if (CurrentPrimaryWeapon) engine::Destroy(CurrentPrimaryWeapon->gameObject());
    CurrentPrimaryWeapon = InventoryManager::TrialWeapon ? SpawnWeapon(*InventoryManager::TrialWeapon)
                                                         : SpawnWeapon(InventoryManager::currentPrimaryWeapon);
    if (Weapon* primary = CurrentPrimaryWeapon.get()) {
        primary->InitWeapon(InventoryManager::currentPrimaryWeapon, true, true);
        primary->SetActive(this);
    }
    if (CurrentSecondaryWeapon) engine::Destroy(CurrentSecondaryWeapon->gameObject());
    // Cleared before the justPrimary test, so a body given just a primary does not keep a
    // reference to the destroyed secondary.
    CurrentSecondaryWeapon = nullptr;
    if (!justPrimary) {
        CurrentSecondaryWeapon = SpawnWeapon(InventoryManager::currentSecondaryWeapon);
        if (Weapon* secondary = CurrentSecondaryWeapon.get()) {
            secondary->InitWeapon(InventoryManager::currentSecondaryWeapon, true, false);
            // The secondary is initialised now but hidden, since the primary starts selected;
            // SwapWeapon later shows it without another spawn.
            secondary->gameObject()->SetActive(false);
        }
    }
    // primaryWeaponSelected is true here, so the laser hidden on a clone is the primary's.
    if (isClone)
        if (Weapon* w = CurrentWeapon(); w && w->laserHierarchy) w->laserHierarchy->SetActive(false);
    loweringGun = false;
}

// Takes both the model and the setup from the given details, not from the equipped inventory
// weapons, and leaves the secondary slot empty.
void CharacterArt::SpawnOnlyWeapon(const WeaponDetails& details) {
    primaryWeaponSelected = true;
    if (CurrentPrimaryWeapon) engine::Destroy(CurrentPrimaryWeapon->gameObject());
    CurrentPrimaryWeapon = SpawnWeapon(details.currentItem);
    if (Weapon* primary = CurrentPrimaryWeapon.get()) {
        primary->InitWeapon(details, true, true);
        primary->SetActive(this);
    }
    if (CurrentSecondaryWeapon) engine::Destroy(CurrentSecondaryWeapon->gameObject());
    CurrentSecondaryWeapon = nullptr;
    loweringGun = false;
}

// The selection flips even when the other slot is empty. After SpawnOnlyWeapon, one call hides the
// primary and makes CurrentWeapon null, and a second call brings the primary back.
void CharacterArt::SwapWeapon() {
    if (Weapon* w = CurrentWeapon()) w->gameObject()->SetActive(false);
    primaryWeaponSelected = !primaryWeaponSelected;
    if (Weapon* w = CurrentWeapon()) {
        w->gameObject()->SetActive(true);
        w->SetActive(this);
    }
}

// Does not change the weapon itself: the midpoint callback is where the caller does that, halfway
// through the animation. With the default 0.53 seconds, the callback is due at 0.265 and
// CompleteWeaponSwap at 0.53.
void CharacterArt::TriggerWeaponSwap(std::function<void()> midpoint) {
    if (GameManager::currentGameState == GameState::Paused || Weapon::Swapping()) return;
    loweringGun = false;
    if (Weapon* w = CurrentWeapon()) {
        // The laser is returned and its pending coroutine stopped while the outgoing weapon is
        // still the current one; after the midpoint CurrentWeapon may name the other slot.
        w->ReparentLaser();
        w->StopCoroutine(w->LaserFrameDelayIe);
        w->LaserFrameDelayIe = engine::Coroutine();
    }
    // The flag belongs to Weapon as a whole and not to this body, so a swap on one body also makes
    // TriggerWeaponSwap return early on the others.
    Weapon::Swapping(true);
    if (Player* player = Player::instance.get()) player->DeactivateWeapon();
    if (animator) animator->SetTrigger(kSwapWeapon);
    const float duration = PlayerTimings().swap;
    StartCoroutine(OrvUtils::Delay(duration * 0.5f, std::move(midpoint)));
    StartCoroutine(OrvUtils::Delay(duration, [this] { CompleteWeaponSwap(); }));
}

void CharacterArt::CompleteWeaponSwap() {
    Weapon::Swapping(false);
    // The swap deactivated the player's weapon, so a finger still held down outside the UI
    // activates it again without a new touch.
    if (CustomControls::IsTouching() && !CustomControls::pointerOverUI)
        if (Player* player = Player::instance.get()) player->ActivateWeapon();
}

// ---- Gun raised and lowered ----

void CharacterArt::UpdateActivity(bool active) {
    // Acts only when the value changes, so it can be called every frame: repeated false calls do
    // not restart the countdown.
    if (active && !prevActive) {
        SetFloat(kInactive, 2);
        StopCoroutine(gunLowerDelayRoutine);
        // A lowering blend still in progress would go on writing Inactive and undo the 2 set just
        // above.
        StopCoroutine(gunLowerRoutine);
        gunLowerDelayRoutine = engine::Coroutine();
        gunLowerRoutine = engine::Coroutine();
    } else if (!active && prevActive) {
        loweringGun = true;
        gunLowerTimer = DesignManager::instance ? DesignManager::instance->lowerGunInactvityTime : 1.0f;
    }
    prevActive = active;
}

void CharacterArt::Update() {
    // Real time: slow motion and pauses do not hold the gun up longer.
    if (!loweringGun) return;
    gunLowerTimer -= engine::Time::unscaledDeltaTime;
    if (gunLowerTimer <= 0) {
        // The value -1 matches the field's initial value and marks a countdown that is not
        // running.
        gunLowerTimer = -1;
        LowerGun();
    }
}

void CharacterArt::LowerGun() {
    // Cleared before the mercenary check, so Update makes this call once per countdown even when
    // the gun then stays up.
    loweringGun = false;
    ReturnLaser();
    // The mercenary keeps every gun up while it fights.
    if (MercenaryActive()) return;
    const float duration = DesignManager::instance ? DesignManager::instance->lowerGunDuration : 0.2f;
    // The offset sets this blend apart from the others on the same parameter: a t of 0.5 writes
    // 1.5 here, 2.5 in StartSprinting and 0.5 in StartWalking.
    gunLowerRoutine = StartCoroutine(OrvUtils::TimerLoop(duration, [this](float t) { SetFloat(kInactive, t + 1); }, true));
}

void CharacterArt::TriggerRecoil() {
    // A shot cancels the countdown; the next change from active to inactive in UpdateActivity
    // starts a full one.
    loweringGun = false;
    if (animator) animator->SetTrigger(kShoot);
}

// ---- Walking and sprinting ----

void CharacterArt::StartWalking() {
    if (animator) {
        animator->SetTrigger(kWalk);
        // Undoes the speed of 0 set by StartInVehicleAnim, without which the body would stay
        // frozen after a vehicle level.
        animator->speed = 1;
    }
    gunLowerIe = StartCoroutine(OrvUtils::TimerLoop(PlayerTimings().walkStart, [this](float t) { SetFloat(kInactive, t); }));
}

void CharacterArt::StartSprinting() {
    ReturnLaser();
    gunLowerIe = StartCoroutine(OrvUtils::TimerLoop(PlayerTimings().sprint, [this](float t) { SetFloat(kInactive, t + 2); }));
}

void CharacterArt::StopSprinting() {
    gunLowerIe = StartCoroutine(OrvUtils::TimerLoop(
        PlayerTimings().stopSprint, [this](float t) { SetFloat(kInactive, t); },
        [this] {
            if (animator) animator->speed = 1;
        },
        true));
}

// The body is frozen in a vehicle.
void CharacterArt::StartInVehicleAnim() {
    if (animator) animator->speed = 0;
}

// ---- Lean, pose and reactions ----

void CharacterArt::UpdateWalkingFloat() {
    // rotationVelocity carries the smoothing state from one call to the next, so it must be kept
    // between frames. SetWalkingFloat changes just the target, and the lean reaches the animator
    // here.
    currentRotation = engine::Mathf::SmoothDamp(currentRotation, targetRotation, rotationVelocity, 0.03f);
    SetFloat(kLeftRight, currentRotation);
}

void CharacterArt::SetGunFloat(float value) { SetFloat(kGun, value); }
void CharacterArt::SetMenuAnims(bool menu) { SetFloat(kIsMenu, menu ? 1.0f : 0.0f); }

void CharacterArt::Flinch() {
    if (animator) animator->SetTrigger(kHitReact);
}

// This helper and the three after it work on the animator passed in, which need not be this
// body's, and do nothing when it is null.
void CharacterArt::TriggerAnim(engine::Animator* anim, std::string_view trigger) {
    if (anim) anim->SetTrigger(trigger);
}

void CharacterArt::PlayAnim(engine::Animator* anim, std::string_view stateName) {
    if (anim) anim->Play(stateName, 0, 0.0f);
}

void CharacterArt::PlayAnim(engine::Animator* anim, int stateHash) {
    if (anim) anim->Play(stateHash, 0, 0.0f);
}

void CharacterArt::SetAnimBool(engine::Animator* anim, std::string_view name, bool value) {
    if (anim) anim->SetBool(name, value);
}

// ---- Fidgeting ----

void CharacterArt::SetFidgeting(bool fidgeting) {
    // The old loop is stopped first, so repeated calls with true never leave two loops running. In
    // Vehicle mode a call with true ends with no loop at all.
    StopCoroutine(fidgetIe);
    fidgetIe = engine::Coroutine();
    if (fidgeting && GameManager::currentGameMode != GameMode::Vehicle) fidgetIe = StartCoroutine(FidgetLoop());
}

// Has no exit of its own and runs until SetFidgeting stops it. The random wait starts after the
// previous fidget has had its time: with the defaults, a draw of 4 triggers at 4 seconds and the
// next draw is made at 9.43.
engine::Routine CharacterArt::FidgetLoop() {
    for (;;) {
        const Timings t = PlayerTimings();
        co_await engine::WaitForSeconds{engine::Random::Range(t.minFidget, t.maxFidget)};
        if (animator) animator->SetTrigger(kFidget);
        co_await engine::WaitForSeconds{t.fidget};
    }
}

// ---- Tint and power-up effect ----

void CharacterArt::ResetArt() {
    // Set directly and not through UpdateActivity, so no lowering countdown starts and the next
    // active call counts as a change.
    prevActive = false;
    // Only the target is reset; currentRotation eases back to straight over the following
    // UpdateWalkingFloat calls.
    targetRotation = 0.5f;
    SetTintAmount(EnvironmentManager::CurrentZoneHighlight());
}

void CharacterArt::SetTintAmount(const engine::Color& colour) {
    // Kept so that Tint can report the colour without reading it back from a renderer.
    tint = colour;
    propertyBlock.SetColor(EnemyManager::enemyColourProperty, colour);
    for (const auto& r : playerRenderers)
        if (r) r->SetPropertyBlock(propertyBlock);
}

void CharacterArt::PlayPowerupPFX(PowerUpType type) {
    const PFXManager* pfx = PFXManager::instance.get();
    if (type == PowerUpType::None || !pfx) return;
    // Every kind other than SuperCharge and CriticalUp gets the coin effect, including kinds added
    // later; None has already returned.
    const engine::Template& effect = type == PowerUpType::SuperCharge ? pfx->characterPowerPFX
                                     : type == PowerUpType::CriticalUp ? pfx->characterCritPFX
                                                                       : pfx->characterCoinPFX;
    // Each kind's effect is made once and shown again on later power-ups, so a long run does not pile them up
    // under the body.
    engine::GameObject* go = nullptr;
    for (const auto& [made, object] : powerupEffects)
        if (made == effect && object) go = object.get();
    if (!go) {
        go = engine::Instantiate(effect, transform());
        if (!go) return;
        powerupEffects.emplace_back(effect, go);
    }
    // A reused effect may have been hidden or moved since its last use, so it is shown and centred
    // on the body again.
    go->SetActive(true);
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    currentPowerupPFX = go->GetComponentInChildren<engine::ParticleSystem>(true);
    if (currentPowerupPFX) currentPowerupPFX->Play();
}

void CharacterArt::StopPFX() {
    if (!currentPowerupPFX) return;
    if (currentPowerupPFX->isPlaying()) currentPowerupPFX->Stop();
    // Drops just the reference to the running effect. Its object stays in powerupEffects for the
    // next power-up of that kind, and a second call here does nothing.
    currentPowerupPFX = nullptr;
}

}  // namespace game
