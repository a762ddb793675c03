/*
 * Runs the player: body, steering, speed, health, death, weapons, projectiles and the clone that
 * fights alongside. Update moves the forward node and fires according to the game state, and
 * LateUpdate eases the steered node towards the target that PlayerFollowMouse set. ResetPlayer and
 * LoadBody prepare the player, EnterHavlok, HavlokEntered and ExitHavlok follow one another
 * through the Havlok state, and Die leads to either PlayerContinued or ConfirmDeath. Weapon
 * switching works only in the InGame state, so it has to come before a change of state.
 */
#include "run/Player.h"

#include <algorithm>
#include <string>

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/Enemy_Stalker.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/AudioMixer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefetch.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Extensions.h"
#include "foundation/Haptics.h"
#include "foundation/OrvUtils.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "meta/ConsumablesManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "meta/Vault.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/CharacterArt.h"
#include "run/CheckpointManager.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/Grenade.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"
#include "run/Projectile.h"
#include "run/Weapon.h"
#include "run/WeaponDetails.h"
#include "screens/FTUEManager.h"
#include "screens/UI_Continue.h"
#include "screens/UI_Distance.h"
#include "screens/UI_ForceSelect.h"
#include "screens/UI_HUD.h"
#include "screens/UI_StatBar.h"
#include "screens/UI_WorldSpaceManager.h"
#include "screens/UI_WorldSpaceTrackLocator.h"
#include "screens/UI_ZoneComplete.h"
#include "services/UAManager.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(Player)

namespace {
// The sideways reach of the steering, either side of the lane's centre.
constexpr float kSideRange = 2.75f;
// How far behind the forward node the steering may pull back.
constexpr float kBackRange = -1.75f;

bool IsState(GameState s) { return GameManager::IsCurrentGameState(s); }

bool ChasingTutorialZombie(const Enemy& e) { return e.currentEnemyState == EnemyState::Chasing; }
float DistanceFromPlayer(const Enemy& e) { return e.CurrentDistanceFromPlayer(); }

constexpr float kSnapshotTime = 0.2f;

// Leaves the mixer as it is when the snapshot is not set, so callers can pass their fields
// straight in.
void MoveMixerTo(const engine::Ref<engine::AudioMixerSnapshot>& snapshot) {
    if (engine::AudioMixerSnapshot* s = snapshot.get()) s->TransitionTo(kSnapshotTime);
}
}  // namespace

void Player::Describe(engine::Fields<Player>& f) {
    // The strings follow the members' own spelling, damageInvulnrabilityTime and
    // playerDeathMilstones among them. Nothing ties the two together, so renaming a member leaves
    // the registered name behind.
    f.Field("playerNode", &Player::playerNode);
    f.Field("forwardMovement", &Player::forwardMovement);
    f.Field("humveeObject", &Player::humveeObject);
    f.Field("humveeExplosion", &Player::humveeExplosion);
    f.Field("humveeTrailPFX", &Player::humveeTrailPFX);
    f.Field("vehicleRenderer", &Player::vehicleRenderer);
    f.Field("hitMaterial", &Player::hitMaterial);
    f.Field("normalMaterial", &Player::normalMaterial);
    f.Field("frozenMaterial", &Player::frozenMaterial);
    f.Field("damageInvulnrabilityTime", &Player::damageInvulnrabilityTime);
    f.Field("damageInvulnrabilityFx", &Player::damageInvulnrabilityFx);
    f.Field("wsHealthBarPrefab", &Player::wsHealthBarPrefab);
    f.Field("healthLocator", &Player::healthLocator);
    f.Field("yOffsetInVehicle", &Player::yOffsetInVehicle);
    f.Field("artContainer", &Player::artContainer);
    f.Field("vehicleWeaponParent", &Player::vehicleWeaponParent);
    f.Field("flashTime", &Player::flashTime);
    f.Field("reloadSweetSpotPoint", &Player::reloadSweetSpotPoint);
    f.Field("reloadSweetSpotDuration", &Player::reloadSweetSpotDuration);
    f.Field("walkStartLerpTime", &Player::walkStartLerpTime);
    f.Field("sprintLerpTime", &Player::sprintLerpTime);
    f.Field("stopSprintLerpTime", &Player::stopSprintLerpTime);
    f.Field("weaponSwapAnimDuration", &Player::weaponSwapAnimDuration);
    f.Field("minFidgetInterval", &Player::minFidgetInterval);
    f.Field("maxFidgetInterval", &Player::maxFidgetInterval);
    f.Field("fidgetAnimDuration", &Player::fidgetAnimDuration);
    f.Field("baseLightIntensity", &Player::baseLightIntensity);
    f.Field("muzzleFlashIntensity", &Player::muzzleFlashIntensity);
    f.Field("directionalLight", &Player::directionalLight);
    f.Field("standardPfx", &Player::standardPfx);
    f.Field("bloodMoonPfx", &Player::bloodMoonPfx);
    f.Field("grenadePrefab", &Player::grenadePrefab);
    f.Field("freezeGrenadePrefab", &Player::freezeGrenadePrefab);
    f.Field("allProjectilesPrefabs", &Player::allProjectilesPrefabs);
    f.Field("standardPlayerSpeed", &Player::standardPlayerSpeed);
    f.Field("vehiclePlayerSpeed", &Player::vehiclePlayerSpeed);
    f.Field("specialPlayerSpeed", &Player::specialPlayerSpeed);
    f.Field("frostEffectSpeedMultiplier", &Player::frostEffectSpeedMultiplier);
    f.Field("playerMaxMovementZ", &Player::playerMaxMovementZ);
    f.Field("playerMaxMovementZDuringBoss", &Player::playerMaxMovementZDuringBoss);
    f.Field("bossSpeedLerpDuration", &Player::bossSpeedLerpDuration);
    f.Field("playerDeathMilstones", &Player::playerDeathMilstones);
    f.Field("godMode", &Player::godMode);
    f.Field("snapshotNormal", &Player::snapshotNormal);
    f.Field("snapshotFilter", &Player::snapshotFilter);
    f.Field("snapshotBloodMoon", &Player::snapshotBloodMoon);
    f.Field("cloneCharacterRadius", &Player::cloneCharacterRadius);
    f.Field("cloneMoveSmoothSpeed", &Player::cloneMoveSmoothSpeed);
    f.Field("clonePosOffset", &Player::clonePosOffset);
    f.Field("switchSpeed", &Player::switchSpeed);
    f.Field("cloneSpawnOffset", &Player::cloneSpawnOffset);
    f.Field("maxEdgePos", &Player::maxEdgePos);
}

CharacterArt* Player::CurrentCharacterArt() const { return currentCharacterArt.get(); }
CharacterArt* Player::CloneCharacterArt() const { return cloneCharacterArt.get(); }

// ---- Start-up and the level's life cycle ----

void Player::Init() {
    // The first player keeps the instance; another one takes it over only when the reference has
    // become empty.
    if (!instance) instance = this;
    // The callbacks hold a reference they can test instead of a bare this, because the events are
    // static and can outlast the player object.
    engine::Ref<Player> self(this);
    touchDownConnection = CustomControls::OnTouchDown.Add([self] {
        if (self) self->ActivateWeapon();
    });
    touchReleaseConnection = CustomControls::OnTouchRelease.Add([self] {
        if (self) self->DeactivateWeapon();
    });
    ResetPlayer();
    InitializeProjectilePools();
    godMode = false;
}

// Replaces the body with the current costume's and then sets up what depends on it: weapons,
// speed, vehicle pose and health bar. Without a costume template an error is logged and the rest
// still runs with no body, which the calls below allow for.
void Player::LoadBody() {
    // The old body goes first, so currentCharacterArt is empty, not pointing at old art, if no new
    // body can be made.
    RemoveBody();
    CostumeManager::CostumeDefinition* costume = CostumeManager::CurrentCostume();
    const engine::Template prefab = costume ? costume->GetPrefab() : engine::Template();
    if (prefab) {
        if (engine::GameObject* body = engine::Instantiate(prefab, artContainer.get())) {
            currentCharacterArt = body->GetComponent<CharacterArt>();
            if (currentCharacterArt) currentCharacterArt->PlayAnim("Walking");
        }
        // The clone is made once and keeps the costume it was made with.
        if (!cloneCharacterArt) {
            // Made without a parent, unlike the body, because WeaponAndCloneStep moves the clone
            // by its own world position.
            if (engine::GameObject* clone = engine::Instantiate(prefab)) {
                cloneCharacterArt = clone->GetComponent<CharacterArt>();
                if (cloneCharacterArt) {
                    cloneCharacterArt->isClone = true;
                    if (cloneCharacterArt->playerLight) cloneCharacterArt->playerLight->SetEnabled(false);
                }
                // Stays off until EnableMercenaryConsumable switches it on for the first time.
                clone->SetActive(false);
            }
        }
    } else {
        engine::Debug::LogError("[Player] No costume template to load the body from");
    }

    // A weapon toggle made on the old body must not carry over to the new one.
    isUsingPrimaryWeapon = true;
    // Comes after both body and clone have been made, since on foot it arms the two of them.
    LoadBodyWeapons();
    const bool vehicle = GameManager::currentGameMode == GameMode::Vehicle;
    startingSpeed = vehicle ? vehiclePlayerSpeed : standardPlayerSpeed;
    SetForVehicle(vehicle);
    InitHealthbar();
    godMode = false;
    grenadeEnemy = nullptr;
}

// Puts the nodes, speed, pips and animation back to their starting values without building a new
// body. The game mode is read afresh, so a change of mode since the last reset takes effect here.
void Player::ResetPlayer() {
    currentShotIndex = 0;
    previousScore = 0;
    if (playerNode) {
        playerNode->SetLocalPosition(engine::Vector3::zero);
        playerNode->SetLocalRotation(engine::Quaternion::identity);
    }
    // Cleared along with the node. A leftover target or velocity would make LateUpdate slide the
    // player back towards the old place.
    playerMovementTarget = engine::Vector3::zero;
    movementVel = engine::Vector3::zero;
    if (forwardMovement) {
        forwardMovement->SetLocalPosition(engine::Vector3::zero);
        forwardMovement->SetLocalRotation(engine::Quaternion::identity);
    }

    const bool vehicle = GameManager::currentGameMode == GameMode::Vehicle;
    // The body is not shown in a vehicle.
    if (artContainer) artContainer->gameObject()->SetActive(!vehicle);
    startPos = engine::Vector3::zero;
    if (CharacterArt* body = currentCharacterArt.get()) {
        body->ResetArt();
        body->SetFidgeting(false);
    }

    isInVehicle = vehicle;
    startingSpeed = currentPlayerSpeed = vehicle ? vehiclePlayerSpeed : standardPlayerSpeed;
    currentMovementTarget = nullptr;
    havlokTriggered = false;
    // Read once per reset and then added to every score by CalculateScore, so a distance saved
    // later counts from the next reset on.
    totalPreviousKitLength = SaveData::GetFloat(SavedKeys::TotalHavlokDistance.key, 0);

    // Without a DesignManager the pips keep the values they had.
    if (DesignManager* design = DesignManager::instance.get())
        maxHealthPips = currentHealthPips = vehicle ? design->subVehicleHits : design->subPlayerHits;

    isUsingPrimaryWeapon = true;
    EndMuzzleFlash();
    if (CharacterArt* body = currentCharacterArt.get(); body && body->rotationNode)
        body->rotationNode->SetLocalRotation(engine::Quaternion::identity);
    // LateUpdate turns the body's rotation node towards this yaw, so it has to be reset as well as
    // the node itself.
    targetRotation = playerNode ? playerNode->localRotation() : engine::Quaternion::identity;
    // Both calls return at once outside the InGame state, so a reset made in another state leaves
    // the weapons as they were.
    if (GameManager::AutoPlaying())
        ActivateWeapon();
    else
        DeactivateWeapon();
    if (CharacterArt* body = currentCharacterArt.get()) {
        if (vehicle)
            body->StartInVehicleAnim();
        else
            body->StartWalking();
        // Undoes any turn the vehicle's aim gave the art.
        if (artContainer) artContainer->SetRotation(engine::Quaternion::identity);
    }
    // Has to follow the node's return to the origin: it copies the node's position, so the next
    // drag starts from the centre.
    ResetMovementTarget();
}

// Lets the next approach begin: the trigger flag is cleared, the speed returns to startingSpeed,
// the clone stands down and the health bar that EnterHavlok removed is made again.
void Player::ExitHavlok() {
    currentMovementTarget = nullptr;
    havlokTriggered = false;
    currentPlayerSpeed = startingSpeed;
    DisableMercenaryConsumable();
    InitHealthbar();
    if (CharacterArt* body = currentCharacterArt.get()) {
        if (isInVehicle)
            body->StartInVehicleAnim();
        else
            body->StartWalking();
        body->SetFidgeting(false);
    }
    // Places the clone at its resting offset at once; otherwise WeaponAndCloneStep would ease it
    // over from wherever it was left.
    if (cloneCharacterArt && forwardMovement)
        cloneCharacterArt->transform()->SetPosition(forwardMovement->position() + cloneSpawnOffset);
    if (CameraRig::instance) CameraRig::instance->GoToNormalPos();

    const int global = ChapterManager::instance ? ChapterManager::instance->ChapterIndependentSafeHouseIndex() : 0;
    const float delay = DesignManager::instance ? DesignManager::instance->inactiveDelay : 0.0f;
    // From then on the lifted finger slows time down.
    StartCoroutine(OrvUtils::Delay(delay, [] {
        if (CustomControls::instance) CustomControls::instance->isLeftSafeHouse = true;
    }));
    // A one-time step kept by the saved flag. At index 2 nothing happens; at 3, with the flag
    // still 0, it becomes 1 after the delay and later exits skip this.
    if (PrefsWrapper::GetInt(SavedKeys::ControlsUpdate.key, 0) == 0 && global > 2)
        StartCoroutine(OrvUtils::Delay(delay, [] {
            PrefsWrapper::SetInt(SavedKeys::ControlsUpdate.key, 1);
            // The tutorial panel on the updated controls is shown here once the tutorial has its panels.
        }));
}

void Player::EnterHavlok(engine::Transform* target, int beatenChapterIndex, int beatenLevelIndex) {
    // Further triggers during the same approach stop here, so Level_Complete is sent once for it.
    // ExitHavlok and ResetPlayer clear the flag.
    if (havlokTriggered) return;
    if (CustomControls* controls = CustomControls::instance.get()) {
        controls->isLeftSafeHouse = false;
        // Slow motion may be on from a lifted finger, so time goes back to normal. Auto play keeps
        // whatever time scale it is running at.
        if (!GameManager::AutoPlaying()) engine::Time::timeScale = 1;
        controls->DisableHUD();
    } else if (!GameManager::AutoPlaying()) {
        engine::Time::timeScale = 1;
    }
    if (UI_HUD* hud = UI_HUD::instance.get()) {
        if (hud->consumableContent) hud->consumableContent->SetActive(false);
        hud->isConsumableActive = false;
    }
    // From here on TakeDamage and Die return at once, so nothing can end the run during the
    // approach.
    godMode = true;
    RemoveHealthBar();
    UAManager::SendAnalyticsEvent("Level_Complete", {"Chapter_Index", "LevelIndex"},
                                  {beatenChapterIndex, beatenLevelIndex});
    if (!isInVehicle)
        if (CharacterArt* body = currentCharacterArt.get()) body->StartSprinting();
    if (CameraRig::instance) CameraRig::instance->GoToHavlokPos();
    havlokTriggered = true;
    // PlayerMovement compares the player's position with this target and calls HavlokEntered on
    // arrival.
    currentMovementTarget = target;
    // Has to come before SetGameState below, because DeactivateWeapon does nothing outside the
    // InGame state.
    DeactivateWeapon();
    if (EnemyManager::instance) EnemyManager::instance->RemoveAllEnemies();
    if (UI_ZoneComplete::instance) UI_ZoneComplete::instance->ShowPanel();
    if (PanelManager* panels = PanelManager::Instance.get()) panels->DisableScreen(PanelID::HUD);
    // startingSpeed is left alone, so ExitHavlok can restore the normal pace from it.
    currentPlayerSpeed = specialPlayerSpeed;
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Havlok);
    // The side quests count the Havlok reached here once they track actions.
    if (snapshotNormal) snapshotNormal->TransitionTo(0.2f);
}

// The arrival, called from PlayerMovement. The state stays Havlok and PlayerMovement keeps
// running, so it is the speed of 0 that holds the player in place.
void Player::HavlokEntered() {
    GameManager::SetTargetFrameRate(30);
    if (Vault::Inst) Vault::Inst->SaveCash();
    currentPlayerSpeed = 0;
    currentMovementTarget = nullptr;
    if (CharacterArt* body = currentCharacterArt.get()) {
        if (!isInVehicle) body->StopSprinting();
        body->SetMenuAnims(false);
        body->SetFidgeting(true);
        if (body->animator) body->animator->SetFloat("Inactive", 1);
    }
    if (GameManager::instance) GameManager::instance->CheckNewHighscore(false);
}

void Player::RemoveBody() {
    if (currentCharacterArt) engine::Destroy(currentCharacterArt->gameObject());
    // Cleared at once, so code later in the same frame does not go on using the body that is being
    // destroyed.
    currentCharacterArt = nullptr;
}

// Swaps the body alone. Unlike LoadBody it leaves weapons, speed and health bar untouched, and the
// clone keeps its costume.
void Player::SetCostume(CostumeManager::CostumeDefinition& costume) {
    RemoveBody();
    const engine::Template prefab = costume.GetPrefab();
    if (engine::GameObject* body = engine::Instantiate(prefab, artContainer.get()))
        currentCharacterArt = body->GetComponent<CharacterArt>();
}

void Player::SetForVehicle(bool isVehicle) {
    // In every mode: on foot the trail sits in the hidden vehicle.
    if (humveeTrailPFX) humveeTrailPFX->Play();
    if (humveeObject) humveeObject->SetActive(isVehicle);
    if (artContainer) {
        // The position is read, changed and written back so that only the height differs:
        // yOffsetInVehicle in a vehicle, 0 on foot.
        engine::Vector3 p = artContainer->localPosition();
        p.y = isVehicle ? yOffsetInVehicle : 0.0f;
        artContainer->SetLocalPosition(p);
    }
}

// ---- Speed ----

float Player::MaxMovementZ() const {
    // The stage outlives its boss; the fight's reach does not.
    const bool fight = Boss::instance && Boss::CurrentIntroState() == Boss::IntroState::Gameplay;
    // PlayerFollowMouse uses this as the forward limit of the steering, so the limit changes as
    // soon as the fight's intro gives way to gameplay.
    return fight ? playerMaxMovementZDuringBoss : playerMaxMovementZ;
}

void Player::StartBossFight() {
    // One ramp at a time: two running together would both write currentPlayerSpeed every frame.
    if (bossRamp) StopCoroutine(bossRamp);
    // Remembered before the ramp starts to overwrite currentPlayerSpeed; the climb in
    // StopBossFight ends on this value.
    speedAtBossFightStart = currentPlayerSpeed;
    bossRamp = StartCoroutine(SpeedRamp(true));
}

void Player::StopBossFight() {
    if (bossRamp) StopCoroutine(bossRamp);
    bossRamp = StartCoroutine(SpeedRamp(false));
}

engine::Routine Player::SpeedRamp(bool down) {
    // A timer loop over the ramp's time: the speed follows the share elapsed and ends on exactly 0 (down) or
    // the speed the fight began with (up).
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::deltaTime;
        // Tested before the division, so a duration of 0 leaves the loop on the first pass and the
        // speed goes straight to its final value.
        if (!(elapsed < bossSpeedLerpDuration)) break;
        const float p = elapsed / bossSpeedLerpDuration;
        // With a duration of 2, a starting speed of 8 and 0.5 elapsed, p is 0.25: the speed is 6
        // on the way down and 2 on the way up.
        currentPlayerSpeed = speedAtBossFightStart * (down ? 1 - p : p);
        co_await engine::NextFrame{};
    }
    currentPlayerSpeed = down ? 0.0f : speedAtBossFightStart;
}

// ---- Each frame ----

void Player::Update() {
    // The player still runs in the Havlok state, to reach the target, but does not fire. In the
    // remaining states neither step is taken.
    if (IsState(GameState::Havlok)) {
        PlayerMovement();
    } else if (IsState(GameState::InGame)) {
        PlayerMovement();
        FiringStep();
    }
    // WeaponAndCloneStep uses the body without a check of its own, so this test is its
    // precondition.
    if (currentCharacterArt) WeaponAndCloneStep();
    MuzzleFlashCountdown(engine::Time::deltaTime);
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) godMode = !godMode;
}

void Player::FixedUpdate() {
    if (IsState(GameState::InGame) || IsState(GameState::Havlok)) ProjectileStep();
}

void Player::TrackTutorialZombie() {
    auto& tutorial = EnemySpawnManager::FtueEnemies();
    const ChapterManager* chapters = ChapterManager::instance.get();
    const bool exempt = chapters && chapters->currentChapterIndex == 0 && chapters->currentSafeHouseIndex == 2;
    // Once chosen, the enemy is kept, not picked again each frame, until its reference goes empty
    // or the tutorial list does. At the exempt stop none is picked.
    if (!grenadeEnemy && !exempt) {
        Enemy* closest = nullptr;
        for (const auto& ref : tutorial) {
            Enemy* e = ref.get();
            if (!e || !ChasingTutorialZombie(*e)) continue;
            // The strict comparison keeps the earlier entry when two are equally far away.
            if (!closest || DistanceFromPlayer(*e) < DistanceFromPlayer(*closest)) closest = e;
        }
        grenadeEnemy = closest;
    } else if (tutorial.empty()) {
        grenadeEnemy = nullptr;
    }
    // With no tracked enemy the speed is left alone, so the values set by the boss ramp or the
    // Havlok approach stand.
    if (Enemy* e = grenadeEnemy.get()) {
        const float start = FTUEManager::instance ? FTUEManager::instance->startSlowDist : 0.0f;
        const float end = FTUEManager::instance ? FTUEManager::instance->endSlowDist : 0.0f;
        // The share of the normal speed follows the distance: with start 4, end 12 and the enemy
        // at 8 the player moves at half of startingSpeed.
        currentPlayerSpeed = startingSpeed * engine::Mathf::InverseLerp(start, end, DistanceFromPlayer(*e));
    }
}

void Player::PlayerMovement() {
    TrackTutorialZombie();
    const float factor = EnemyManager::FrostEffectActive ? frostEffectSpeedMultiplier : 1.0f;
    if (forwardMovement) {
        engine::Vector3 p = forwardMovement->localPosition();
        // With a speed of 6 and a frame of 0.02 the node advances 0.12; a frost multiplier of 0.5
        // makes it 0.06. The factor is applied to the step and not stored in currentPlayerSpeed,
        // so nothing has to be restored when the frost ends.
        p.z += factor * engine::Time::deltaTime * currentPlayerSpeed;
        forwardMovement->SetLocalPosition(p);
    }
    // World positions are compared, so steering ahead of the forward node brings the arrival
    // sooner. HavlokEntered clears the target, which keeps it from being called again on the next
    // frame.
    if (currentMovementTarget && playerNode && playerNode->position().z >= currentMovementTarget->position().z)
        HavlokEntered();
    CharacterArt* body = currentCharacterArt.get();
    if (body && EnvironmentManager::ShouldChangeHiglight()) body->SetTintAmount(EnvironmentManager::CurrentZoneHighlight());
    if (body) body->UpdateWalkingFloat();
}

void Player::LateUpdate() {
    CharacterArt* body = currentCharacterArt.get();
    // Without a body nothing below runs, the score and the smoothing of the steering included.
    if (!body) return;
    if (engine::Transform* node = body->rotationNode.get()) {
        // Just the yaw is eased; pitch and roll are written back as they were read.
        const engine::Vector3 euler = node->localRotation().eulerAngles();
        // The velocity starts at zero each frame: the ease keeps no state between frames.
        float velocity = 0;
        const float yaw = engine::Mathf::SmoothDampAngle(euler.y, targetRotation.eulerAngles().y, velocity, 0.02f);
        node->SetLocalRotation(engine::Quaternion::Euler(euler.x, yaw, euler.z));
    }
    CalculateScore();
    if (playerNode) {
        // Unlike the yaw above, this smoothing carries its velocity in movementVel from frame to
        // frame. The fallback time applies when there are no controls to ask.
        const float smooth = CustomControls::instance ? CustomControls::instance->smoothDampTime : 0.092f;
        playerNode->SetLocalPosition(
            engine::Vector3::SmoothDamp(playerNode->localPosition(), playerMovementTarget, movementVel, smooth));
    }
}

void Player::CalculateScore() {
    // Distance run in the Havlok state does not count towards the score.
    if (!IsState(GameState::InGame)) return;
    const EnvironmentManager* env = EnvironmentManager::instance.get();
    const float remaining = env ? env->PlayerDistanceFromSafeHouse(false) : 0.0f;
    // Each term is cut to whole metres before they are added.
    const int score = static_cast<int>(EnvironmentManager::TotalZoneLength()) + static_cast<int>(totalPreviousKitLength) -
                      static_cast<int>(remaining);
    // The score and the slider are touched when the whole-metre value changes, not on every frame.
    if (score != previousScore) {
        if (GameManager::instance) GameManager::instance->SetScore(score);
        if (UI_Distance::instance) UI_Distance::instance->UpdateSlider();
    }
    previousScore = score;
}

// ---- Steering ----

void Player::PlayerFollowMouse(engine::Vector3 worldDelta, bool stickControls) {
    // The frost slows the steering by the same multiplier as the forward run.
    const float factor = EnemyManager::FrostEffectActive ? frostEffectSpeedMultiplier : 1.0f;
    // The camera runs on under a finger that stays still; that is no steering.
    if (!stickControls) worldDelta.z -= currentPlayerSpeed * engine::Time::deltaTime * factor;
    // In a vehicle the lane is narrowed: a range of 0.8 turns the reach of 2.75 into 2.2 either
    // side.
    const float r = isInVehicle ? (CustomControls::instance ? CustomControls::instance->vehicleRangePctX : 0.8f) : 1.0f;
    const float left = -kSideRange * r, right = kSideRange * r;

    // Two targets are kept. mouseMovementTarget adds up the raw movement, and playerMovementTarget
    // is its clamped copy, which the player follows. After a drag to x = 4 the player waits at
    // 2.75, and the finger has to come back 1.25 before the player leaves the edge.
    mouseMovementTarget += worldDelta * factor;
    playerMovementTarget = mouseMovementTarget;
    playerMovementTarget.y = 0;
    playerMovementTarget.x = engine::Mathf::Clamp(playerMovementTarget.x, left, right);
    playerMovementTarget.z = engine::Mathf::Clamp(playerMovementTarget.z, kBackRange, MaxMovementZ());
    // The stick cannot wind the target past the edge; a drag can, and must come back that far.
    if (stickControls) mouseMovementTarget = playerMovementTarget;

    // Maps the place across the lane to a tilt: the left edge gives -8, the centre 0 and the right
    // edge 8.
    PlayerRotationFollowMouse(engine::Mathf::Lerp(-8, 8, (playerMovementTarget.x - left) / (right - left)));
}

void Player::PlayerRotationFollowMouse(float tilt) {
    CharacterArt* body = currentCharacterArt.get();
    if (!body) return;
    // 0.5 is the middle, with the sign of the tilt choosing the side and its size the amount. A
    // tilt of 8 gives 0.54 and one of -8 gives 0.46.
    body->targetRotation = engine::Mathf::Lerp(0.5f, tilt < 0 ? 0.0f : 1.0f, engine::Mathf::Abs(tilt) / 100);
}

void Player::ResetMovementTarget() {
    // Starts the raw drag target from where the player is now, dropping any overshoot past the
    // edge that had built up.
    mouseMovementTarget = playerNode ? playerNode->localPosition() : engine::Vector3::zero;
}

void Player::RotateConstant(float value, bool travellingLeft) {
    CharacterArt* body = currentCharacterArt.get();
    if (!body) return;
    const float lean = engine::Mathf::Lerp(0, travellingLeft ? -100.0f : 100.0f, value);
    // Goes much further than the steering tilt: a value of 0.5 makes a lean of 50 and a target of
    // 0.75 to the right or 0.25 to the left, and a value of 1 reaches the end of the scale.
    body->targetRotation = engine::Mathf::Lerp(0.5f, travellingLeft ? 0.0f : 1.0f, engine::Mathf::Abs(lean) / 100);
}

void Player::RotatePlayer(engine::Vector3 direction) {
    CharacterArt* body = currentCharacterArt.get();
    if (!body || !body->rotationNode) return;
    // The vertical part of the direction becomes depth, and its absolute value keeps the body
    // facing forward: (1, -1) turns it the same way as (1, 1).
    body->rotationNode->SetRotation(engine::Quaternion::LookRotation(
        engine::Vector3(direction.x, 0, engine::Mathf::Abs(direction.y))));
    // Stored as the new goal, or LateUpdate would turn the body back to the earlier one.
    targetRotation = body->rotationNode->localRotation();
}

engine::Vector3 Player::ExponentialDecayLerp(engine::Vector3 a, engine::Vector3 b, float deltaTime, float smoothing) {
    // Smoothing is the share of the gap closed in one second, whatever the frame rate. With 0.9,
    // one step of 1 s closes 90%; a step of 0.5 s closes about 68%, and two of them leave 0.316 ×
    // 0.316 = 0.1 of the gap, the same 90%.
    return engine::Vector3::Lerp(a, b, 1 - engine::Mathf::Pow(1 - smoothing, deltaTime));
}

engine::Vector3 Player::GetNodePositon() const { return playerNode ? playerNode->position() : engine::Vector3::zero; }

// A local position, unlike GetNodePositon, which answers in world space; the two results are not
// interchangeable.
engine::Vector3 Player::GetForwardNodePositon() const {
    return forwardMovement ? forwardMovement->localPosition() : engine::Vector3::zero;
}

// ---- Death and the continue offer ----

void Player::Die(Enemy* killer) {
    if (godMode) return;
    // Lets one ConfirmDeath through for this death. PlayerContinued takes the permission back.
    deathPending = true;

    // Has to run while the state is still InGame, before the change to Continue at the end.
    DeactivateWeapon();
    if (UI_HUD::instance && UI_HUD::instance->consumableContent)
        UI_HUD::instance->consumableContent->SetActive(false);
    RemoveHealthBar();
    // The controls are disarmed: no slow motion while the continue offer counts down.
    CustomControls* controls = CustomControls::instance.get();
    if (controls) controls->isLeftSafeHouse = false;
    engine::Time::timeScale = 1;
    if (controls) controls->DisableHUD();

    const ChapterManager* chapters = ChapterManager::instance.get();
    const int chapter = chapters ? chapters->currentChapterIndex : 0;
    const int level = chapters ? chapters->currentSafeHouseIndex : 0;
    UAManager::SendAnalyticsEvent("Level_Fail", {"Chapter_Index", "LevelIndex"}, {chapter, level});
    killerEnemy = killer;

    // The offer ends in one of two calls: PlayerContinued refills the pips and resumes,
    // ConfirmDeath records the death and ends the run.
    if (UI_Continue::instance)
        UI_Continue::instance->ShowPanel([this] { PlayerContinued(); }, [this] { ConfirmDeath(); });

    engine::AudioCues::PlaySound("UI_Continue_Prompt");
    engine::AudioCues::StopSound("UI_Tin");
    engine::AudioCues::StopSound("SFX_Humvee_Laser_Loop");
    engine::AudioCues::StopSound("SFX_Humvee_Tesla_ChargeUp");
    engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 0);

    CheckpointManager::TimesDiedThisRound(CheckpointManager::TimesDiedThisRound() + 1);
    if (isInVehicle && humveeTrailPFX && humveeTrailPFX->isPlaying()) humveeTrailPFX->Stop();
    // Comes last. In the Continue state Update neither moves the player nor fires, so the run
    // stands still behind the offer.
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Continue);
}

// The continue offer has already hidden itself and set InGame. The weapons stay off until the next finger down.
void Player::PlayerContinued() {
    deathPending = false;
    // Refilled before AdjustPips and InitHealthbar, which both show this value.
    currentHealthPips = maxHealthPips;
    if (UI_HUD::instance) UI_HUD::instance->AdjustPips(currentHealthPips);
    // Clears the space around the player, so the resumed run does not begin with another hit from
    // the same crowd.
    ClearImmediateEnemies();
    engine::AudioCues::StopSound("UI_Heartbeat");
    engine::AudioCues::StopSound("UI_Tin");
    engine::AudioCues::StopSound("UI_Continue_Prompt");
    engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 1);
    MoveMixerTo(snapshotNormal);
    if (humveeTrailPFX && humveeTrailPFX->isStopped()) humveeTrailPFX->Play();
    // Die took the health bar away, so a new one is made here with the full pips.
    InitHealthbar();
}

void Player::ClearImmediateEnemies() {
    EnemyManager* enemies = EnemyManager::instance.get();
    if (!enemies) return;
    // With the player at z = 50 and 10 metres to clear, an enemy at 60 goes and one at 60.5 stays.
    // There is no lower bound, so enemies behind the player go too.
    const float reach = GetNodePositon().z + (DesignManager::instance ? DesignManager::instance->meteresAheadToClear : 10);
    // By index: a removal leaves the list as it is (the roster drops the dying in its own update).
    for (size_t i = 0; i < enemies->activeEnemies.size(); ++i) {
        Enemy* enemy = enemies->activeEnemies[i];
        if (enemy && enemy->position.z <= reach) enemy->RemoveEnemy(true, false);
    }
}

void Player::ConfirmDeath() {
    // The offer's countdown and its decline button can both give up on the same death.
    if (!deathPending) {
        engine::Debug::LogWarning("[Player] ConfirmDeath ignored: this death was already confirmed");
        return;
    }
    deathPending = false;

    if (currentCharacterArt) currentCharacterArt->PlayAnim("Death");
    engine::AudioCues::PlaySound("Death");
    engine::AudioCues::StopSound("UI_Heartbeat");
    engine::AudioCues::StopSound("UI_Tin");
    engine::AudioCues::StopSound("UI_Continue_Prompt");
    engine::AudioCues::StopSound("BloodMoon_Lp");
    MoveMixerTo(snapshotNormal);

    const int totalDeaths = Extensions::SaturatedIncrement(SaveData::GetTotalDeathCount());
    SaveData::SetPlayerDeathCount(totalDeaths);
    const int milestone = SaveData::GetPlayerDeathMilestone();
    // Milestones are passed one per death. With the list 1, 5, 10 and index 1, the fifth death
    // reports "5" and moves the index to 2. Past the end of the list the range check stops the
    // reports.
    if (milestone >= 0 && milestone < static_cast<int>(playerDeathMilstones.size()) &&
        totalDeaths >= playerDeathMilstones[static_cast<size_t>(milestone)]) {
        UAManager::SendGameAnalyticEventWithSessionTime(
            "DeathMilestone", "Death_Number", std::to_string(playerDeathMilstones[static_cast<size_t>(milestone)]));
        SaveData::SetPlayerDeathMilestoneIndex(milestone + 1);
    }

    if (isInVehicle) {
        // The explosion hangs on the PFXManager's transform, not on the vehicle, which is switched
        // off right below and would take a child effect with it.
        if (humveeExplosion && PFXManager::instance)
            PFXManager::PlayPFX(humveeExplosion, GetNodePositon(), PFXManager::instance->transform());
        if (humveeObject) humveeObject->SetActive(false);
    }
    // Done before GameOver, while this run's loot and environment are still as the death left
    // them.
    if (LootManager::instance) LootManager::instance->TransferToLostItems();
    if (EnvironmentManager* environment = EnvironmentManager::instance.get(); environment && environment->BloodMoonActive())
        environment->EndBloodMoon(false);
    if (GameManager::instance) GameManager::instance->GameOver();
}

// ---- Health ----

void Player::TakeDamage(Enemy* attacker) {
    // The check on the pips stops a hit on a player who is already down, so the count does not go
    // below 0 and Die is not called twice for one death.
    if (godMode || GameManager::AutoPlaying() || damageInvulnrability || currentHealthPips <= 0) return;
    const ChapterManager* chapters = ChapterManager::instance.get();
    // In tutorial group 1 the first two stops of the first chapter, indexes 0 and 1, cost no
    // health.
    if (GameManager::TutorialGroup() == 1 && chapters && chapters->currentChapterIndex == 0 &&
        chapters->currentSafeHouseIndex <= 1)
        return;

    if (GameManager::currentGameMode == GameMode::Vehicle) {
        // In a vehicle the attacker is killed by the contact. There is no window of
        // invulnerability here, so several enemies hitting at once each cost a pip.
        if (attacker) attacker->DeathFromGrenade();
        if (MainCamera::instance) MainCamera::instance->AddShake(1, true);
        FlashWhite();
    } else {
        // Set before anything else on foot, so further hits return at the top until the timed step
        // below clears it.
        damageInvulnrability = true;
        if (damageInvulnrabilityFx) damageInvulnrabilityFx->SetActive(true);
        // The window's end is the player's own timed step: it runs even when the player died meanwhile.
        engine::Ref<Player> self(this);
        StartCoroutine(OrvUtils::Delay(damageInvulnrabilityTime, [self] {
            Player* p = self.get();
            if (!p) return;
            p->damageInvulnrability = false;
            if (p->damageInvulnrabilityFx) p->damageInvulnrabilityFx->SetActive(false);
            engine::AudioCues::StopSound("UI_Heartbeat");
            engine::AudioCues::StopSound("UI_Tin");
            const EnvironmentManager* environment = EnvironmentManager::instance.get();
            MoveMixerTo(environment && environment->BloodMoonActive() ? p->snapshotBloodMoon : p->snapshotNormal);
        }));
        // The cast gives null for another kind of enemy and for a missing attacker, so both simply
        // skip the call.
        if (auto* stalker = dynamic_cast<Enemy_Stalker*>(attacker)) stalker->AttackHit(playerNode.get());
        if (CharacterArt* body = currentCharacterArt.get()) body->Flinch();
        engine::AudioCues::PlaySound("UI_Heartbeat");
        engine::AudioCues::PlaySound("UI_Tin");
        MoveMixerTo(snapshotFilter);
        if (MainCamera* camera = MainCamera::instance.get()) camera->StartCoroutine(camera->SaturationPulseCr());
        if (UI_HUD::instance && UI_HUD::instance->hitVignette) UI_HUD::instance->hitVignette->SetActive(true);
    }

    // Both modes meet here, so one accepted hit costs one pip on foot and in a vehicle alike.
    --currentHealthPips;
    if (UI_HUD::instance) UI_HUD::instance->AdjustPips(currentHealthPips);
    if (UI_StatBar* bar = currentHealthBar.get()) bar->UpdateBar(currentHealthPips, maxHealthPips, true);
    engine::AudioCues::PlaySound("Player_Impact");
    // Comes after the HUD and the bar have shown the loss, because Die removes the health bar.
    if (currentHealthPips <= 0) Die(attacker);
    if (!GameManager::hapticsOff) Haptics::Play(HapticTypes::Failure);
}

void Player::FlashWhite() {
    if (vehicleRenderer) vehicleRenderer->SetSharedMaterial(hitMaterial);
    // A new hit cancels the pending switch back, so the flash lasts a full flashTime from the
    // latest hit.
    CancelInvoke(&Player::SetNormalMaterial);
    Invoke(&Player::SetNormalMaterial, flashTime);
}

void Player::SetNormalMaterial() {
    // The choice is made when the flash ends, not when it began, so a frost that started or ended
    // meanwhile is respected.
    if (vehicleRenderer) vehicleRenderer->SetSharedMaterial(EnemyManager::FrostEffectActive ? frozenMaterial : normalMaterial);
}

void Player::RemoveHealthBar() {
    if (engine::GameObject* bar = currentHealthBarObject.get()) engine::Destroy(bar);
    // The references are emptied right away, so TakeDamage does not update a bar that is on its
    // way out.
    currentHealthBarObject = nullptr;
    currentHealthBar = nullptr;
    currentHealthLocator = nullptr;
}

void Player::InitHealthbar() {
    // Removing the old bar first lets callers ask for a bar at any time without ending up with
    // two. It also means that no bar is left when the prefab or the canvas is missing.
    RemoveHealthBar();
    UI_WorldSpaceManager* canvas = UI_WorldSpaceManager::instance.get();
    if (!wsHealthBarPrefab || !canvas) return;
    engine::GameObject* bar = engine::Instantiate(wsHealthBarPrefab, canvas->transform());
    if (!bar) return;
    currentHealthBarObject = bar;
    currentHealthBar = bar->GetComponent<UI_StatBar>();
    currentHealthLocator = bar->GetComponent<UI_WorldSpaceTrackLocator>();
    if (UI_WorldSpaceTrackLocator* locator = currentHealthLocator.get()) locator->trackTarget = healthLocator;
    // Drawn once with the present pips, so the new bar does not wait for the next hit to show
    // them.
    if (UI_StatBar* statBar = currentHealthBar.get()) statBar->UpdateBar(currentHealthPips, maxHealthPips, true);
}

}  // namespace game

// ---- Weapons, projectiles, grenades and the mercenary clone ----

namespace game {

void Player::LoadBodyWeapons() {
    CharacterArt* body = currentCharacterArt.get();
    if (GameManager::currentGameMode == GameMode::Vehicle) {
        const ChapterManager* chapters = ChapterManager::instance.get();
        const int level = chapters ? chapters->currentSafeHouseIndex : 0;
        // A temporary item stands in for an owned one, so the usual weapon calculation can be used
        // without touching the inventory. Its level is the chapter-independent index plus one:
        // index 4 gives level 5.
        InventoryItem item(EnumName(ChapterManager::CurrentChapter().GetVehicleWeapon(level)));
        item.itemRarity = Rarity::Uncommon;
        item.currentItemLevel = (chapters ? chapters->ChapterIndependentSafeHouseIndex() : 0) + 1;
        item.currentQuantity = 1;
        // The same curves as an owned weapon's: its level to use, rarity and shots to kill.
        const WeaponDetails details = InventoryManager::GetWeaponDetails(item);
        if (body) body->SpawnOnlyWeapon(details);
        // Returns before the clone is armed: a vehicle has a single weapon and the clone gets
        // none.
        return;
    }
    if (body) body->SpawnWeapons(false);
    if (CharacterArt* clone = cloneCharacterArt.get()) clone->SpawnWeapons(false);
}

void Player::ActivateWeapon() {
    // A finger that goes down on the continue offer or in the Havlok state must not start the
    // weapons.
    if (!IsState(GameState::InGame)) return;
    if (CharacterArt* body = currentCharacterArt.get())
        if (Weapon* w = body->CurrentWeapon()) w->ToggleActiveState(true);
    // The clone's weapon joins in only while the mercenary is active; at other times a touch
    // leaves it alone.
    if (isMercenaryActive)
        if (CharacterArt* clone = cloneCharacterArt.get())
            if (Weapon* w = clone->CurrentWeapon()) w->ToggleActiveState(true);
}

void Player::DeactivateWeapon() {
    if (!IsState(GameState::InGame)) return;
    if (CharacterArt* body = currentCharacterArt.get())
        if (Weapon* w = body->CurrentWeapon()) w->ToggleActiveState(false);
    // With the mercenary fighting, a lifted finger leaves the clone's weapon on.
    if (!isMercenaryActive && GameManager::currentGameMode != GameMode::Vehicle)
        if (CharacterArt* clone = cloneCharacterArt.get())
            if (Weapon* w = clone->CurrentWeapon()) w->ToggleActiveState(false);
}

void Player::FiringStep() {
    CharacterArt* body = currentCharacterArt.get();
    const float dt = engine::Time::deltaTime;
    const CustomControls* controls = CustomControls::instance.get();
    // With auto aim in a vehicle the weapon does not depend on the finger: if a lifted finger
    // switched it off, this switches it on again in the next InGame frame.
    if (GameManager::currentGameMode == GameMode::Vehicle && controls && controls->autoAim && body)
        if (Weapon* w = body->CurrentWeapon(); w && !w->IsActive()) {
            body->UpdateActivity(true);
            w->ToggleActiveState(true);
        }
    if (body) body->UpdateActivity(CustomControls::IsTouching());
    // Called once per frame, after the switching above, so a weapon that auto aim has just turned
    // on can already fire in this frame.
    WeaponLogic(dt);
    if (isMercenaryActive)
        if (CharacterArt* clone = cloneCharacterArt.get()) clone->UpdateActivity(CustomControls::IsTouching());
}

void Player::WeaponLogic(float deltaTime) {
    CharacterArt* body = currentCharacterArt.get();
    Weapon* weapon = body ? body->CurrentWeapon() : nullptr;
    // An inactive weapon ends the step for both, so the clone fires only while the player's own
    // weapon is on.
    if (!weapon || !weapon->IsActive()) return;
    weapon->TryFireWeapon(deltaTime, body);
    if (!isMercenaryActive) return;
    // The clone fires with the player whatever its own weapon's trigger says.
    if (CharacterArt* clone = cloneCharacterArt.get())
        if (Weapon* w = clone->CurrentWeapon()) w->TryFireWeapon(deltaTime, clone);
}

void Player::WeaponAndCloneStep() {
    const float dt = engine::Time::deltaTime;
    // Runs in every game state, apart from firing, which FiringStep handles in the InGame state
    // alone.
    if (Weapon* w = currentCharacterArt->CurrentWeapon()) w->UpdateWeapon(dt);
    CharacterArt* clone = cloneCharacterArt.get();
    Weapon* cloneWeapon = clone ? clone->CurrentWeapon() : nullptr;
    if (!cloneWeapon) return;
    const engine::Vector3 node = GetNodePositon();
    engine::Transform* t = clone->transform();
    // The offset slides from side to side at switchSpeed: at 4 per second and a frame of 0.02 it
    // moves 0.08. The edge is tested before the step, so with an edge of 1 it may reach -1.03, and
    // the next frame sets it to exactly -1.
    if (isMercenaryActive) {
        // The clone keeps to the side nearer the lane's centre.
        if (node.x > 0)
            clonePosOffset.x = clonePosOffset.x > -maxEdgePos ? clonePosOffset.x - switchSpeed * dt : -maxEdgePos;
        else
            clonePosOffset.x = clonePosOffset.x < maxEdgePos ? clonePosOffset.x + switchSpeed * dt : maxEdgePos;
        cloneWeapon->UpdateWeapon(dt);
        const CustomControls* controls = CustomControls::instance.get();
        // Subtracting the movement makes the clone trail behind the direction of steering instead
        // of copying it.
        const engine::Vector3 lag = controls ? controls->movementVec * cloneCharacterRadius : engine::Vector3::zero;
        t->SetPosition(ExponentialDecayLerp(t->position(), node + clonePosOffset - lag, dt, cloneMoveSmoothSpeed));
    } else if (CustomControls::instance && CustomControls::instance->isLeftSafeHouse) {
        t->SetPosition(ExponentialDecayLerp(t->position(), node + cloneSpawnOffset, dt, cloneMoveSmoothSpeed));
    }
}

RecycleStack& Player::PoolFor(const engine::Template& projectile) {
    // The list is searched by template first, which spares the lookup by name after the first use.
    // The pointers it holds require that the pools stay where they are in the container. Templates
    // with equal names share one pool.
    for (const auto& [t, pool] : poolByTemplate)
        if (t == projectile) return *pool;
    RecycleStack& pool = projectileRecycleStacks[projectile.name()];
    poolByTemplate.emplace_back(projectile, &pool);
    return pool;
}

engine::GameObject* Player::SpawnProjectile(const engine::Template& projectile, engine::Transform* parent) {
    if (!projectile) return nullptr;
    RecycleStack& pool = PoolFor(projectile);
    engine::GameObject* go = pool.RetrieveOrCreate(projectile, true, false);
    if (!go) return nullptr;
    // The projectile stays under the parent and moves with it, in contrast to LaunchProjectile,
    // which leaves it free in the world.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    TakeInFlight(go, pool, projectile);
    return go;
}

// Places a projectile at the muzzle with the muzzle's turn and scale, and leaves it without a
// parent, so later movement of the weapon does not drag it along.
engine::GameObject* Player::LaunchProjectile(const engine::Template& projectile, engine::Transform* muzzle) {
    if (!projectile) return nullptr;
    RecycleStack& pool = PoolFor(projectile);
    engine::GameObject* go = pool.RetrieveOrCreate(projectile, true, false);
    if (!go) return nullptr;
    engine::Transform* t = go->transform();
    const engine::GameObject* holder = muzzle ? muzzle->gameObject() : nullptr;
    // The direct way needs a projectile with no parent, a muzzle that is active and alive, and no
    // loop between the two. In the remaining cases, a missing muzzle included, the projectile
    // really goes through SetParent.
    if (!t->parent() && holder && holder->activeInHierarchy() && !holder->IsDestroyed() && !muzzle->IsChildOf(t)) {
        // The pose the trip under the muzzle would leave, from the same products in the same order, without
        // moving the bullet in and out of the muzzle's children (it would stay switched on all along).
        const engine::Quaternion turn = muzzle->rotation() * t->localRotation();
        const engine::Vector3 scale = engine::Vector3::Scale(muzzle->lossyScale(), t->localScale());
        t->SetLocalPosition(muzzle->TransformPoint(engine::Vector3::zero));
        t->SetLocalRotation(turn);
        t->SetLocalScale(scale);
    } else {
        // Attached without keeping its world pose, so it takes on the muzzle's, and then detached
        // with the pose kept.
        t->SetParent(muzzle, false);
        t->SetLocalPosition(engine::Vector3::zero);
        t->SetParent(nullptr, true);
    }
    TakeInFlight(go, pool, projectile);
    return go;
}

Projectile* Player::TakeInFlight(engine::GameObject* go, RecycleStack& pool, const engine::Template& projectile) {
    Projectile* p = go->GetComponent<Projectile>();
    // Without the component the object is not entered in the list, so UpdateProjectiles would not
    // step it.
    if (!p) {
        engine::Debug::LogError("[Player] Projectile template '" + projectile.name() + "' has no Projectile");
        return nullptr;
    }
    // Remembered so that RecycleProjectile can return it without a lookup by name.
    p->homePool = &pool;
    if (p->flyingFor.get() != this) p->flyingFor = this;
    activeProjectiles.push_back(p);
    // Its name is how it finds its pool again.
    if (go->name != projectile.name()) go->name = projectile.name();
    return p;
}

void Player::UpdateProjectiles() {
    // Every projectile is stepped once, front to back; finished ones leave the list at once and the rest
    // close up behind them in order (kept in one pass rather than shifting the list at each removal).
    const float dt = engine::Time::fixedDeltaTime;
    steppingProjectiles = true;
    size_t kept = 0;
    // Each projectile and its transform sit apart in memory: the ones a few places on are fetched meanwhile
    // (a step reads the projectile's two lines of flight state, then its transform or, finished, its object).
    constexpr size_t kAhead = 4, kTransformAhead = 2;
    // The size is read anew on each pass, so projectiles added during the step are reached in the
    // same step.
    for (size_t i = 0; i < activeProjectiles.size(); ++i) {
        if (i + kAhead < activeProjectiles.size())
            if (const Projectile* q = activeProjectiles[i + kAhead]) {
                const char* flight = reinterpret_cast<const char*>(&q->position);
                engine::Prefetch(flight);
                engine::Prefetch(flight + 64);
            }
        // A finished one only goes back to its pool, which switches its object off: that is asked for instead.
        if (i + kTransformAhead < activeProjectiles.size())
            if (const Projectile* q = activeProjectiles[i + kTransformAhead]; q && q->ownTransform) {
                if (q->projectileDead)
                    q->ownObject->PrefetchSwitch();
                else
                    engine::Prefetch(q->ownTransform);
            }
        Projectile* p = activeProjectiles[i];
        if (!p) continue;   // torn down earlier in this step
        // Its own step can lead to ForgetProjectile, which empties this slot, so p must not be
        // used again before the slot has been checked.
        const bool flying = p->UpdateProjectile(dt);
        if (!activeProjectiles[i]) continue;   // torn down by its own step
        if (flying) {
            // kept is never ahead of i, so this overwrites only places already visited. For A, B,
            // C with B finished, A stays at 0, C moves to 1, and the list is cut to two.
            activeProjectiles[kept++] = p;
            continue;
        }
        RecycleProjectile(p);
    }
    activeProjectiles.resize(kept);
    steppingProjectiles = false;
    if (forgotWhileStepping) {
        forgotWhileStepping = false;
        // A projectile forgotten after it was kept leaves an empty place in the part that remains;
        // those places are taken out here, once nothing walks the list by index.
        std::erase(activeProjectiles, nullptr);
    }
}

// Takes a projectile out of the list before its object goes away. One that is not in the list is
// ignored, so a repeated call does nothing.
void Player::ForgetProjectile(const Projectile* projectile) {
    auto it = std::find(activeProjectiles.begin(), activeProjectiles.end(), projectile);
    if (it == activeProjectiles.end()) return;
    // A step under way walks the list by index: the place stays, empty.
    if (steppingProjectiles) {
        *it = nullptr;
        forgotWhileStepping = true;
    } else {
        activeProjectiles.erase(it);
    }
}

void Player::RecycleProjectile(Projectile* projectile) {
    // Its flight state is cleared before it goes back, so the next launch does not start with
    // values from this one.
    projectile->ResetProjectile();
    RecycleStack* pool = projectile->homePool;
    if (!pool) {
        // A projectile without a remembered pool is matched by its object's name, which
        // TakeInFlight keeps equal to the template's. If no pool bears that name, the object is
        // destroyed, since nothing could hand it out again.
        auto it = projectileRecycleStacks.find(projectile->gameObject()->name);
        if (it == projectileRecycleStacks.end()) {
            engine::Debug::LogError("[Player] No pool for projectile '" + projectile->gameObject()->name + "'");
            engine::Destroy(projectile->gameObject());
            return;
        }
        pool = &it->second;
        pool->Recycle(projectile->gameObject());
        return;
    }
    engine::GameObject* go = projectile->gameObject();
    // The handle is kept on the projectile and rewritten only when it points elsewhere.
    if (projectile->ownHandle != go) projectile->ownHandle = go;
    pool->Recycle(projectile->ownHandle);
}

void Player::InitializeProjectilePools() {
    for (const engine::Template& t : allProjectilesPrefabs) {
        // The template's own pool size, read off a throwaway copy (gone at the end of the frame) so a size
        // of 0 makes no pool at all.
        int size = 0;
        if (engine::GameObject* probe = engine::Instantiate(t)) {
            if (const Projectile* p = probe->GetComponent<Projectile>()) size = p->poolSize;
            probe->SetActive(false);
            engine::Destroy(probe);
        }
        // All copies are launched before any is returned. A pool size of 8 therefore makes eight
        // objects; returning each at once would hand the same one out again.
        for (int i = 0; i < size; ++i) {
            engine::GameObject* go = LaunchProjectile(t, transform());
            if (!go) break;
            // The launch gave it the scale and turn of the player's transform; both are set to
            // plain values before it is stored.
            go->transform()->SetLocalScale(engine::Vector3::one);
            go->transform()->SetForward(transform()->forward());
            if (Projectile* p = go->GetComponent<Projectile>()) p->InitProjectile(0, 0, 0, 0, 0, 1, 0, false);
        }
    }
    // Unarmed projectiles finish in exactly three steps, so every one goes back to its pool.
    for (int i = 0; i < 3; ++i) UpdateProjectiles();
}

void Player::MuzzleFlash() {
    if (CharacterArt* body = currentCharacterArt.get(); body && body->playerLight)
        body->playerLight->intensity = muzzleFlashIntensity;
    muzzleFlashCalled = true;
    // A further shot during the flash sets the timer back to the full flashTime, so rapid fire
    // keeps the light up.
    currentFlashTimer = flashTime;
}

void Player::MuzzleFlashCountdown(float deltaTime) {
    // With a flashTime of 0.05 and frames of 0.02 the timer reads 0.03, 0.01 and then -0.01, so
    // the third countdown ends the flash.
    if (currentFlashTimer > 0) {
        currentFlashTimer -= deltaTime;
        if (currentFlashTimer <= 0) EndMuzzleFlash();
    }
    // Covers a flashTime of 0 or less, where the timer is not above zero to begin with and the
    // branch above is not entered.
    if (muzzleFlashCalled && currentFlashTimer <= 0) EndMuzzleFlash();
}

void Player::EndMuzzleFlash() {
    if (CharacterArt* body = currentCharacterArt.get(); body && body->playerLight)
        body->playerLight->intensity = baseLightIntensity;
    // A value below zero means that no flash is running, so MuzzleFlashCountdown leaves the light
    // alone.
    currentFlashTimer = -1;
    muzzleFlashCalled = false;
}

bool Player::ToggleCurrentWeapon() {
    // When the toggle is refused, the present choice is returned, so a caller can show the result
    // without asking whether it changed.
    if (disableWeaponToggle || GameManager::currentGameMode == GameMode::Vehicle) return isUsingPrimaryWeapon;
    isUsingPrimaryWeapon = !isUsingPrimaryWeapon;
    if (CharacterArt* body = currentCharacterArt.get()) {
        // The swap happens later, from within the animation. The callback holds a reference
        // because the body may have been replaced by then.
        engine::Ref<CharacterArt> art(body);
        body->TriggerWeaponSwap([art] {
            if (art) art->SwapWeapon();
        });
    }
    return isUsingPrimaryWeapon;
}

void Player::RefreshWeapons() {
    CharacterArt* body = currentCharacterArt.get();
    if (!body) return;
    // Set along with the new weapons, as in LoadBody, so the flag does not keep a toggle made with
    // the old ones.
    isUsingPrimaryWeapon = true;
    body->SpawnWeapons(false);
}

void Player::ThrowGrenade() {
    engine::GameObject* go = engine::Instantiate(grenadePrefab);
    UI_ForceSelect::Disable();
    // A missing prefab or component means no throw; the force-select display has been switched off
    // by then in either case.
    if (auto* grenade = go ? go->GetComponent<Grenade>() : nullptr) grenade->ThrowGrenade(GetNodePositon());
}

void Player::ThrowFreezeGrenade() {
    engine::GameObject* go = engine::Instantiate(freezeGrenadePrefab);
    if (auto* grenade = go ? go->GetComponent<Grenade>() : nullptr) grenade->ThrowGrenade(GetNodePositon());
}

void Player::EnableMercenaryConsumable() {
    // From here ActivateWeapon, WeaponLogic and WeaponAndCloneStep include the clone.
    isMercenaryActive = true;
    if (CharacterArt* clone = cloneCharacterArt.get()) {
        clone->gameObject()->SetActive(true);
        if (clone->animator) {
            clone->animator->SetTrigger("Walk");
            clone->animator->SetFloat("Inactive", 0);
        }
    }
    // One timer: using the clone again while it fights starts its time over.
    StopCoroutine(mercenaryTimer);
    const ConsumablesManager* consumables = ConsumablesManager::Instance();
    // Keeps the handle so that the next use can stop this timer. Six seconds apply when there is
    // no ConsumablesManager to ask.
    mercenaryTimer = StartCoroutine(
        OrvUtils::Delay(consumables ? consumables->mercenaryDuration : 6.0f, [this] { DisableMercenaryConsumable(); }));
}

// Called by the timer and by ExitHavlok, and harmless when the clone is already off duty. The
// clone's object stays switched on: it goes back to its inactive animation and WeaponAndCloneStep
// moves it to the resting offset.
void Player::DisableMercenaryConsumable() {
    isMercenaryActive = false;
    if (CharacterArt* clone = cloneCharacterArt.get(); clone && clone->animator) {
        clone->animator->SetTrigger("Walk");
        clone->animator->SetFloat("Inactive", 1);
    }
}

void Player::AddToZombiesKilled() {
    // The kill is credited to the weapon in hand now, which after a swap need not be the one that
    // fired the shot.
    if (CharacterArt* body = currentCharacterArt.get())
        if (Weapon* w = body->CurrentWeapon()) w->AddZombiesKilled();
}

}  // namespace game
