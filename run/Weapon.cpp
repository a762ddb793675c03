/*
 * Turns an inventory item into a working weapon and fires it in two stages. InitWeapon fills
 * statistics, skin and damage from the item; after that TryFireWeapon aims and, once the cooldown
 * has run out, FireWeapon only counts the shot. Update spawns the flash and the projectile on a
 * later frame through virtual calls, so subclasses can change what a shot is. UpdateWeapon runs
 * the cooldown down, and the swapping flag, shared by all weapons, blocks firing. The laser moves
 * from the model to the character's hand after the first shot on foot and goes back through
 * ReparentLaser.
 */
#include "run/Weapon.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/DataManager.h"
#include "foundation/OrvUtils.h"
#include "meta/InventoryManager.h"
#include "meta/SubstanceManager.h"
#include "meta/WeaponArtScriptable.h"
#include "meta/WeaponSkinScriptable.h"
#include "run/ChapterManager.h"
#include "run/CharacterArt.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "run/Projectile.h"
#include "run/WeaponData.h"
#include "run/WeaponDetails.h"

namespace game {

HAVLOK_COMPONENT(Weapon)

void Weapon::Describe(engine::Fields<Weapon>& f) {
    f.Field("weaponRenderers", &Weapon::weaponRenderers);
    f.Field("uiScale", &Weapon::uiScale);
    f.Field("centerLocator", &Weapon::centerLocator);
    f.Field("isVehicleWeapon", &Weapon::isVehicleWeapon);
    f.Field("raycastOrigin", &Weapon::raycastOrigin);
    f.Field("laserHierarchy", &Weapon::laserHierarchy);
    f.Field("laserUIHierarchy", &Weapon::laserUIHierarchy);
    f.Field("laserRenderers", &Weapon::laserRenderers);
    f.Field("muzzlePFX", &Weapon::muzzlePFX);
    f.Field("projectilePrefab", &Weapon::projectilePrefab);
    f.Field("projectileSpeedMultiplier", &Weapon::projectileSpeedMultiplier);
    f.Field("projectilePenetration", &Weapon::projectilePenetration);
    f.Field("weaponFireString", &Weapon::weaponFireString);
    f.Field("audioRicoChance", &Weapon::audioRicoChance);
    f.Field("firerateMultiplier", &Weapon::firerateMultiplier);
}

Weapon::~Weapon() = default;

// Rifle stands in until an item with weapon data has been applied.
Weapon::Type Weapon::WeaponType() const { return currentWeaponData ? currentWeaponData->type : Type::Rifle; }

// Falls back to the weapon's own transform, so a model without a muzzle still has a place to fire
// from.
engine::Transform* Weapon::Muzzle() const { return raycastOrigin ? raycastOrigin.get() : transform(); }

// Art and skin are looked up separately, and a miss is logged and leaves a null pointer that later
// code checks. The key joins the two ids with an underscore, "A" and "B" giving "A_B", and takes
// the item's own ids where a lookup failed. ApplySkin reads the key, so it has to run after this.
void Weapon::FromItem(const InventoryItem& item) {
    currentWeaponData = item.weaponData;
    auto art = DataManager::weaponArtData.find(item.itemBaseID);
    currentWeaponArt = art != DataManager::weaponArtData.end() ? art->second : nullptr;
    auto skin = DataManager::weaponSkinData.find(item.skinId);
    currentWeaponSkin = skin != DataManager::weaponSkinData.end() ? skin->second : nullptr;
    if (!currentWeaponArt) engine::Debug::LogError("[Weapon] No weapon art for '" + item.itemBaseID + "'");
    if (!currentWeaponSkin) engine::Debug::LogError("[Weapon] No weapon skin '" + item.skinId + "'");
    skinkey = (currentWeaponArt ? currentWeaponArt->weaponID : item.itemBaseID) + "_" +
              (currentWeaponSkin ? currentWeaponSkin->uniqueID : item.skinId);
}

void Weapon::InitWeapon(int id, bool autoMode, bool primary) {
    if (InventoryManager::TrialWeapon && primary) {
        // Goes through the virtual overload, so a subclass that adjusts the damage does so for
        // trial and owned weapons alike.
        InitWeapon(InventoryManager::GetWeaponDetails(*InventoryManager::TrialWeapon), autoMode, primary);
        return;
    }
    std::optional<WeaponDetails> details = InventoryManager::GetWeaponDetails(id);
    if (!details) {
        engine::Debug::LogError("[Weapon] No owned weapon " + std::to_string(id) + " to set '" +
                                gameObject()->name + "' up from");
        return;
    }
    InitWeapon(*details, autoMode, primary);
}

// Damage is assigned afresh from the details before any multiplier, so setting a weapon up again
// does not compound earlier scaling or splitting. Without weapon data the statistics keep the
// values they had, while damage is still set.
void Weapon::InitWeapon(const WeaponDetails& details, bool, bool primary) {
    currentData = std::make_shared<WeaponDetails>(details);
    FromItem(details.currentItem);
    ApplySkin();
    isPrimary = primary;
    if (currentWeaponData) {
        range = currentWeaponData->range;
        maxRange = currentWeaponData->maxRange;
        weaponSpread = currentWeaponData->weaponSpread;
        shotCooldown = currentWeaponData->firerate;
        reloadCooldown = currentWeaponData->reloadTime;
        clipSize = currentWeaponData->clipSize;
    }
    Damage = details.currentBulletDamage;
    AdditionalCritDamage = details.currentAdditionalCritDamage;
    const bool vehicle = GameManager::currentGameMode == GameMode::Vehicle;
    if (vehicle) {
        const DesignManager* design = DesignManager::instance.get();
        // The first chapter has index 0 and takes the early multiplier. With no DesignManager the
        // fallbacks apply: 100 damage becomes 200 in the first chapter and 150 in later ones or
        // when there is no ChapterManager.
        const bool early = ChapterManager::instance && ChapterManager::instance->currentChapterIndex == 0;
        const float multi = design ? (early ? design->vehicleDamageMultiEarly : design->vehicleDamageMulti)
                                   : (early ? 2.0f : 1.5f);
        Damage *= multi;
        AdditionalCritDamage *= multi;
    } else if (currentWeaponData) {
        // Full saturation and value leave the hue alone to choose the colour; 0.666 gives blue.
        TintLaser(engine::Color::HSVToRGB(currentWeaponData->laserHue, 1, 1));
    }
    // Resolved once here, so that firing needs no lookup by name.
    fireCue = engine::AudioCues::Cue(weaponFireString);
}

// Call it after InitWeapon, which overwrites both figures. With 20 parts, 100 damage becomes 5 for
// each.
void Weapon::SplitDamage(int parts) {
    // No pellets would make every hit infinite: keep the whole damage and say so.
    if (parts <= 0) {
        engine::Debug::LogError("[Weapon] '" + gameObject()->name + "' fires " + std::to_string(parts) +
                                " projectiles a shot; its damage is not split");
        return;
    }
    Damage /= parts;
    AdditionalCritDamage /= parts;
}

void Weapon::ApplySkin() {
    // Weapons mounted on the vehicle keep the materials their model came with.
    if (isVehicleWeapon) return;
    const std::shared_ptr<engine::Material>& source = currentWeaponSkin ? currentWeaponSkin->weaponMaterial : nullptr;
    // The skin's material is copied because the textures below are set on it; writing to the
    // original would change everything else that uses the skin. A missing skin gets a blank
    // material instead.
    weaponMat = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>();
    weaponMat->SetTexture("_MainTex", SubstanceManager::GetWeaponSkinBaseColorTexture(skinkey));
    weaponMat->SetTexture("_MetallicGlossMap", SubstanceManager::GetWeaponSkinMetallicTexture(skinkey));
    std::shared_ptr<const engine::Texture2D> normals;
    if (currentWeaponArt && currentWeaponArt->hasNormalMap)
        normals = std::make_shared<engine::Texture2D>(currentWeaponArt->NormalTexPath(), 0, 0);
    // Set even when the art has no normal map, so the pointer passed is then null.
    weaponMat->SetTexture("_BumpMap", normals);
    for (const auto& r : weaponRenderers)
        if (r) r->SetSharedMaterial(weaponMat);
}

void Weapon::TintLaser(const engine::Color& color) {
    for (const auto& r : laserRenderers) {
        if (!r) continue;
        if (engine::Material* m = r->material()) {
            // Both property names are written, so a shader that reads either one shows the colour.
            m->SetColor("_TintColor", color);
            m->SetColor("_Color", color);
        }
    }
}

// Prepares a model for display only: damage, cooldown and the fire cue are not set. Scale and
// offset build on the current values, so call it once per model.
void Weapon::InitForUI(const InventoryItem& item) {
    transform()->SetLocalScale(transform()->localScale() * uiScale);
    // Moves the model back by its scaled centre, so that the locator lands on the spot where the
    // model's origin was. With uiScale 2 and a locator at x 0.5, the model shifts by -1.
    if (centerLocator) transform()->SetLocalPosition(transform()->localPosition() - centerLocator->localPosition() * uiScale);
    FromItem(item);
    if (laserUIHierarchy) laserUIHierarchy->SetActive(true);
    if (laserHierarchy) laserHierarchy->SetActive(false);
    if (item.weaponData) TintLaser(engine::Color::HSVToRGB(item.weaponData->laserHue, 1, 1));
    ApplySkin();
}

void Weapon::SetActive(CharacterArt* characterArt) {
    if (!characterArt) {
        engine::Debug::LogError("Character Art is null when activating weapon!");
        return;
    }
    if (!currentWeaponData) {
        engine::Debug::LogError("Current Weapon Data is null when activating weapon!");
        return;
    }
    // Stays false after this call; ToggleActiveState is what turns it on.
    isActive = false;
    const Type type = WeaponType();
    // Handguns and SMGs give 1, shotguns 0.5, and rifles and vehicle weapons 0.
    characterArt->SetGunFloat(type == Type::Handgun || type == Type::SMG ? 1.0f : type == Type::Shotgun ? 0.5f : 0.0f);
    if (laserUIHierarchy) laserUIHierarchy->SetActive(false);
    if (laserHierarchy) laserHierarchy->SetActive(true);
    // Arms the laser hand-over, so the next shot on foot unparents it again.
    firstShot = true;
}

void Weapon::UnparentLaser(CharacterArt* characterArt) {
    // This runs a frame after the shot, when a swap may have begun or the character may be gone,
    // so everything is checked again here.
    if (swapping || !laserHierarchy || !characterArt || !characterArt->weaponAttachPoint) return;
    engine::Transform* laser = laserHierarchy->transform();
    // Remembered before the move, since ReparentLaser has no other way to find the place.
    weaponLaserParent = laser->parent();
    laser->SetParent(characterArt->weaponAttachPoint.get(), true);
    laser->SetLocalRotation(engine::Quaternion::identity);
}

void Weapon::ReparentLaser() {
    // A set firstShot means no shot has handed the laser over, so there is nothing to bring back.
    if (firstShot || !laserHierarchy) return;
    // With no parent to return to, the laser would stay in the character's hand, so it is
    // destroyed.
    if (!weaponLaserParent) {
        engine::Destroy(laserHierarchy.get());
        return;
    }
    engine::Transform* laser = laserHierarchy->transform();
    laser->SetParent(weaponLaserParent.get(), true);
    laser->SetLocalRotation(engine::Quaternion::identity);
    firstShot = true;
}

void Weapon::UpdateWeapon(float deltaTime) {
    // An overshoot below zero carries over into the next wait.
    if (cooldown > 0) cooldown -= firerateMultiplier * deltaTime;
}

// Aiming comes before the cooldown check, so the direction stays current between shots too.
void Weapon::TryFireWeapon(float deltaTime, CharacterArt* characterArt) {
    Player* player = Player::instance.get();
    if (!player) return;
    const CustomControls* controls = CustomControls::instance.get();
    if (player->IsInVehicle() && controls && controls->autoAim) {
        Enemy* target = EnemyManager::ClosestEnemyToPlayer.get();
        CharacterArt* body = player->CurrentCharacterArt();
        engine::Transform* turning = body ? body->transform()->parent() : nullptr;
        // No zombie to aim at: hold fire rather than shoot straight ahead.
        if (!target || !target->gameObject()->activeInHierarchy() || !turning) return;
        engine::Vector3 toTarget = target->transform()->position() - Muzzle()->position();
        // Height is dropped from both directions, so the turn is about the vertical axis and a
        // target above or below does not tilt the vehicle.
        toTarget.y = 0;
        engine::Vector3 from = currentWeaponForward;
        from.y = 0;
        // The rotation from the weapon's last forward to the target is applied on top of the
        // present one, which makes the weapon, not the body, end up facing the target. The Lerp
        // then covers only part of that turn each frame.
        const engine::Quaternion aim = engine::Quaternion::FromToRotation(from, toTarget) * turning->rotation();
        turning->SetRotation(
            engine::Quaternion::Lerp(turning->rotation(), aim, controls->autoAimSmoothing * engine::Time::deltaTime));
    }

    // The player's hand gives the aim, also to the clone's weapon, so the clone fires parallel to the player.
    CharacterArt* aimer = player->CurrentCharacterArt();
    engine::Transform* hand = aimer && aimer->weaponAttachPoint ? aimer->weaponAttachPoint.get() : Muzzle();
    currentWeaponForward = hand->forward();
    // Flattened so that shots travel level, whatever the hand's animation does.
    currentWeaponForward.y = 0;
    currentAimingDirection = currentWeaponForward.normalized();

    if (cooldown > 0 || swapping) return;
    if (!player->IsInVehicle() && firstShot) {
        // The routine holds a Ref instead of the raw pointer, because it runs a frame later.
        engine::Ref<CharacterArt> art(characterArt);
        LaserFrameDelayIe = StartCoroutine(OrvUtils::NextFrame([this, art] { UnparentLaser(art.get()); }));
        // Cleared at once, not in the routine, so another shot cannot schedule a second hand-over.
        firstShot = false;
    }
    FireWeapon();
}

void Weapon::FireWeapon() {
    // The muzzle flash and the projectile come on the next frame (see Update): a counter, not a routine per
    // shot, so a held trigger allocates nothing.
    pendingShots += 1;
    pendingShotFrame = engine::Time::frameCount;

    Player* player = Player::instance.get();
    if (player) player->MuzzleFlash();
    if (player && player->CurrentCharacterArt()) player->CurrentCharacterArt()->TriggerRecoil();
    // Added, not assigned, to keep the overshoot left by UpdateWeapon.
    cooldown += shotCooldown;
    if (fireCue != engine::AudioCues::NoCue) engine::AudioCues::PlaySound(fireCue);
    static const engine::AudioCues::CueId rico = engine::AudioCues::Cue("Wep_Rico");
    // A chance of 0.7 plays the ricochet on about seven shots in ten.
    if (engine::Random::value() <= audioRicoChance) engine::AudioCues::PlaySound(rico);
    // Advanced before the projectile exists; SpawnProjectile reads the index a frame later and so
    // gets the new number.
    Player::CurrentShotIndex(Player::CurrentShotIndex() + 1);
}

void Weapon::Update() {
    // A shot counted in frame 100 is let out in frame 101 at the earliest, whichever of Update and
    // FireWeapon ran first in frame 100.
    if (pendingShots == 0 || engine::Time::frameCount <= pendingShotFrame) return;
    for (; pendingShots > 0; --pendingShots) {
        PFX_PlayMuzzleFlash();
        SpawnProjectile();
    }
}

void Weapon::OnDisable() {
    // As a routine of this weapon would, a pending shot dies with the weapon's turn off.
    pendingShots = 0;
}

void Weapon::SpawnProjectile() {
    Player* player = Player::instance.get();
    if (!player || !projectilePrefab) return;
    engine::Transform* muzzle = Muzzle();
    engine::GameObject* go = player->LaunchProjectile(projectilePrefab, muzzle);
    // When no projectile is handed out the shot is lost, though its cooldown, sound and recoil
    // have already happened.
    if (!go) return;
    // A launched object may carry another scale, so it is reset each time.
    go->transform()->SetLocalScale(engine::Vector3::one);
    // The stored direction itself takes the spread; aiming renews it every frame the trigger is held.
    currentAimingDirection.x += engine::Random::Range(-weaponSpread, weaponSpread);
    go->transform()->SetForward(currentAimingDirection);
    if (auto* projectile = go->GetComponent<Projectile>())
        projectile->InitProjectile(Player::CurrentShotIndex(), range, maxRange, Damage, AdditionalCritDamage,
                                   projectileSpeedMultiplier, projectilePenetration, false);
}

void Weapon::PFX_PlayMuzzleFlash() {
    // The random pick below needs at least one entry.
    if (muzzlePFX.empty()) return;
    Player* player = Player::instance.get();
    if (!player) return;
    engine::Transform* muzzle = Muzzle();
    const engine::Template& flash = muzzlePFX[static_cast<size_t>(OrvUtils::GetRandomIndex(muzzlePFX))];
    if (player->IsInVehicle()) {
        PFXManager::PlayPFX(flash, muzzle->position(), muzzle->forward(), player->vehicleWeaponParent.get());
        return;
    }
    CharacterArt* body = player->CurrentCharacterArt();
    if (body && body->weaponAttachPoint)
        PFXManager::PlayPFX(flash, muzzle->position(), muzzle->forward(), body->weaponAttachPoint.get());
    CharacterArt* clone = player->CloneCharacterArt();
    if (player->isMercenaryActive && clone && clone->weaponAttachPoint) {
        // The clone gets a random pick of its own, so the two flashes may differ.
        const engine::Template& second = muzzlePFX[static_cast<size_t>(OrvUtils::GetRandomIndex(muzzlePFX))];
        PFXManager::PlayPFX(second, muzzle->position(), muzzle->forward(), clone->weaponAttachPoint.get());
    }
}

void Weapon::AddZombiesKilled() {
    if (GameManager::instance) GameManager::instance->AddZombieKilledThisRound();
}

bool Weapon::IsInReloadSweetSpot() const {
    const Player* player = Player::instance.get();
    if (!player) return false;
    // The point is a fraction of the reload, the duration is in seconds. With a reload of 2, a
    // point of 0.5 and a duration of 0.2, the window runs from 0.9 up to but not including 1.1.
    const float point = player->reloadSweetSpotPoint * reloadCooldown, half = player->reloadSweetSpotDuration / 2;
    return reloadTimer >= point - half && reloadTimer < point + half;
}

void Weapon::OnDestroy() {
    // The laser may hang under the character by now.
    if (laserHierarchy) engine::Destroy(laserHierarchy.get());
}

}  // namespace game
