/*
 * Drives a pooled zombie from Init to its return to the roster. UpdateEnemy is the frame: it ticks
 * burning, settles the speed, runs the current state and then writes the kept position and
 * rotation to the transform, so the steps in between work on those copies. Idle waits in
 * CheckForPlayer, Chasing walks in ChasePlayer, and a kill runs through Die into RemoveEnemy,
 * which sets Dying and hands the zombie back. Init must come before the first step, since it fills
 * the copies and clears what the last life left.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyAvoidanceManager.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/SideQuests.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"
#include "run/EnumFields.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "screens/FTUEManager.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_HUD.h"
#include "screens/UI_StatBar.h"
#include "screens/UI_WorldSpaceManager.h"
#include "screens/UI_WorldSpaceTrackLocator.h"

namespace game {

HAVLOK_COMPONENT(Enemy)

const std::array<EnemyType, 9> Enemy::Types{EnemyType::Standard, EnemyType::Speed,     EnemyType::Tank,
                                            EnemyType::Critter,  EnemyType::Exploding, EnemyType::Miniboss1,
                                            EnemyType::Idle,     EnemyType::Stalker,   EnemyType::Shielder};

namespace {

// Animator parameters by id, computed once.
const int kSpeed = engine::Animator::StringToHash("Speed");
const int kZombieVariation = engine::Animator::StringToHash("Zombie_Variation");
const int kAttackVariation = engine::Animator::StringToHash("Attack_Variation");
const int kHitReact = engine::Animator::StringToHash("HitReact");
const int kAttackHit = engine::Animator::StringToHash("Attack_Hit");
const int kAttackCharge = engine::Animator::StringToHash("Attack_Charge");

// The wind-up starts this many units ahead of the player; the sideways drift towards targetX is in
// units per second.
constexpr float kChargeDistance = 3.5f;
constexpr float kDriftRate = 0.15f;

// With no player the node is the world origin, so distances are then plain z values.
[[gnu::noinline]] engine::Vector3 PlayerNodeOutsideStep() {
    return Player::instance ? Player::instance->GetNodePositon() : engine::Vector3::zero;
}
// The player node where the zombies look for it: read once per roster pass. The pass's read is inlined (a call
// would make the step keep its vectors on the stack around it); the rest stays out of line.
inline engine::Vector3 PlayerNode() {
    if (const engine::Vector3* p = EnemyManager::PlayerNodeDuringStep()) return *p;
    return PlayerNodeOutsideStep();
}
float PlayerNodeZ() { return PlayerNode().z; }

// EnemyManager::instance.get(), without the handle's checks while the instance steps its zombies: it is alive
// through its own pass, so only its teardown meanwhile is asked about.
const EnemyManager* Roster() {
    // Null while the roster is being torn down, so callers bring a fallback of their own.
    if (const EnemyManager* r = EnemyManager::InstanceDuringStep()) return r->IsDestroyed() ? nullptr : r;
    return EnemyManager::instance.get();
}

// The tag tests of a contact, compared without building strings.
bool HasTag(const engine::Collider* c, std::string_view tag) { return c && c->gameObject()->tag == tag; }

// A cosine that an angle's cosine at least this large puts the angle within maxRadians for sure: the cosine
// of a slightly smaller angle (1 % less), which is far more than the rounding of either side for the turns of
// a frame. Outside that range, 2 (never sure). The cosines of the few turn rates seen are kept.
float SureTurnCosine(float maxRadians) {
    // Written as a negated range so that a NaN also ends up here. No cosine reaches 2, so the
    // caller then goes on to the exact acos test.
    if (!(maxRadians >= 0.005f && maxRadians <= 3.0f)) return 2;
    struct Limit {
        float radians = -1, cosine = 2;
    };
    // Four entries, replaced in turn. The starting radians of -1 can't match a real request, as
    // those are at least 0.005 here. The comparison is exact: a turn that differs in the last bit
    // takes a new entry.
    static Limit limits[4];
    static unsigned next = 0;
    for (const Limit& l : limits)
        if (l.radians == maxRadians) return l.cosine;
    Limit& l = limits[next++ % 4];
    l = {maxRadians, static_cast<float>(std::cos(0.99 * static_cast<double>(maxRadians)))};
    return l.cosine;
}

// The vector turned towards the wanted direction by at most maxRadians, its length kept.
engine::Vector3 RotateTowards(const engine::Vector3& current, const engine::Vector3& wanted, float maxRadians) {
    // Works on unit vectors and puts the length back at the end. A zero vector on either side has
    // no direction to turn from or to, so current comes back unchanged.
    const float length = current.magnitude();
    if (length <= 0 || wanted.sqrMagnitude() <= 0) return current;
    const engine::Vector3 a = current / length, b = wanted.normalized();
    const float cosine = engine::Vector3::Dot(a, b);
    if (cosine >= 1) return current;   // already on its way
    const float sure = SureTurnCosine(maxRadians);
    // The cheap way out: a wanted direction surely within reach is taken whole, without an acos.
    // Only the turns near or beyond the limit pay for the exact angle.
    if (cosine >= sure) return b * length;
    const float angle = std::acos(engine::Mathf::Clamp(cosine, -1.0f, 1.0f));
    if (angle <= maxRadians) return b * length;
    engine::Vector3 axis = engine::Vector3::Cross(a, b);
    // Opposite directions have no cross product to turn about, so the turn is made about up.
    if (axis.sqrMagnitude() < 1e-12f) axis = engine::Vector3::up;
    // The limit is in radians and AngleAxis takes degrees: 0.02 radians becomes a turn of about
    // 1.15 degrees, however far away the wanted direction is.
    return (engine::Quaternion::AngleAxis(maxRadians * engine::Mathf::Rad2Deg, axis.normalized()) * a) * length;
}

}  // namespace

void Enemy::RaycastInfo::Describe(engine::Fields<RaycastInfo>& f) {
    f.Field("raycastAngle", &RaycastInfo::raycastAngle);
    f.Field("raycastDistance", &RaycastInfo::raycastDistance);
    f.Field("raycastMask", &RaycastInfo::raycastMask);
    f.Field("rotationPriorityMultiplier", &RaycastInfo::rotationPriorityMultiplier);
}

// Lists the values a template supplies. Run state such as the speeds, timers and flags is left out
// because Init sets it again for a new life.
void Enemy::Describe(engine::Fields<Enemy>& f) {
    f.Base<Damageable>();
    f.Field("RegularZombieVariationAnimFloats", &Enemy::RegularZombieVariationAnimFloats);
    EnumField(f, "type", &Enemy::type);
    EnumField(f, "element", &Enemy::element);
    f.Field("isEliteBoss", &Enemy::isEliteBoss);
    f.Field("rotationSpeed", &Enemy::rotationSpeed);
    f.Field("sightDistance", &Enemy::sightDistance);
    f.Field("baseMovementSpeed", &Enemy::baseMovementSpeed);
    f.Field("bossMovementSpeed", &Enemy::bossMovementSpeed);
    f.Field("eliteHealthMultiplier", &Enemy::eliteHealthMultiplier);
    f.Field("bodyCollider", &Enemy::bodyCollider);
    f.Field("toxicEffectPrefab", &Enemy::toxicEffectPrefab);
    f.Field("icySlowRadius", &Enemy::icySlowRadius);
    f.Field("icyEffectPrefab", &Enemy::icyEffectPrefab);
    f.Field("shockEffectPrefab", &Enemy::shockEffectPrefab);
    f.Field("disableForPodiumObjects", &Enemy::disableForPodiumObjects);
    f.Field("highEndDeviceOnlyObjects", &Enemy::highEndDeviceOnlyObjects);
    f.Field("wsHealthBarPrefab", &Enemy::wsHealthBarPrefab);
    f.Field("hpPosOffset", &Enemy::hpPosOffset);
    f.Field("hpRotOffset", &Enemy::hpRotOffset);
    f.Field("groundSpawnAudio", &Enemy::groundSpawnAudio);
    f.Field("chargeAudio", &Enemy::chargeAudio);
    f.Field("animator", &Enemy::animator);
    f.Field("activeBurnSystem", &Enemy::activeBurnSystem);
    f.Field("allRaycasts", &Enemy::allRaycasts);
}

// The roster's figure wins while there is a roster; the progression values are the fallback.
// Exploding and Miniboss1 have no case of their own and take the standard health. The answer
// depends on type, so type has to be set before this is asked.
double Enemy::MaxHealth() const {
    if (const EnemyManager* roster = EnemyManager::instance.get()) return roster->GetCurrentEnemyHealth(type);
    switch (type) {
        case EnemyType::Speed: return ProgressionManager::CurrentSpeedEnemyHealth;
        case EnemyType::Tank: return ProgressionManager::CurrentTankEnemyHealth;
        case EnemyType::Critter: return ProgressionManager::CurrentCritterEnemyHealth;
        case EnemyType::Idle: return ProgressionManager::CurrentIdleEnemyHealth;
        case EnemyType::Stalker: return ProgressionManager::CurrentStalkerEnemyHealth;
        case EnemyType::Shielder: return ProgressionManager::CurrentShielderEnemyHealth;
        default: return ProgressionManager::CurrentStandardEnemyHealth;
    }
}

engine::Animator* Enemy::Anim() {
    // Searched for on first need and then kept. A search that finds nothing is repeated at the
    // next call, so callers test the result for null.
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    return animator.get();
}

// ---- Spawning ----

void Enemy::Init(std::optional<EnemyType> newType, bool elite, bool forwards) {
    // The type first, so that the health read next is the new type's and not the last life's.
    if (newType) type = *newType;
    Damageable::Init(newType, elite, forwards);
    ownTransform = transform();
    position = ownTransform->position();
    // Both copies start equal to the transform, so UpdateEnemy writes no rotation until the zombie
    // really turns.
    rotation = writtenRotation = ownTransform->rotation();
    // Has to follow the base Init, which sets the health. Both values are scaled alike, so the
    // bar's proportion stays the same: 100 of 100 with a multiplier of 1.5 becomes 150 of 150. The
    // elite argument plays no part in it.
    health *= eliteHealthMultiplier;
    startingHealth *= eliteHealthMultiplier;
    movesForwards = forwards;
    chargingAttack = false;
    behindPlayer = false;
    noLongerCheckingCollisions = false;
    isElite = elite;

    engine::Animator* anim = Anim();
    if (!bodyCollider) bodyCollider = GetComponent<engine::Collider>();
    enemyIsDead = false;
    if (bodyCollider) bodyCollider->SetEnabled(true);

    // The drift target stays on the side the zombie spawned on: x = -2 draws from -4 to 0, while x
    // = 2, or exactly 0, draws between 0 and 4.
    targetX = position.x < 0 ? engine::Random::Range(-4.0f, 0.0f) : engine::Random::Range(4.0f, 0.0f);
    const EnemySpawnManager* director = EnemySpawnManager::instance.get();
    // Both multipliers start equal, so CalculateMovementSpeed has nothing to ease until something
    // slows the zombie.
    startingSpeedMulti = speedMultipler =
        director && director->bossSpawnState == EnemySpawnManager::BossSpawnState::BossSpawned ? bossMovementSpeed
                                                                                               : baseMovementSpeed;
    // A new life starts unstunned, animated and measured from where it stands.
    freezeTimer = 0;
    lastFreezeTimer = 0;
    if (anim) anim->speed = 1;
    // UpdateEnemy tests this distance for the spawn sound before ChasePlayer measures it again, so
    // a value from the last life would set the sound off in the wrong place.
    currentDistanceFromPlayer = position.z - PlayerNodeZ();

    // Comes after the health scaling because the bar is drawn from both values. It starts hidden,
    // and the first damage shows it.
    InitHealthbar(true);
    SetMaterialColour(EnvironmentManager::CurrentZoneHighlight());
    if (currentHealthBar) currentHealthBar->IsBurning(false);
    barBurning = false;

    if (anim) {
        switch (type) {
            case EnemyType::Idle: anim->SetFloat(kSpeed, 0); break;
            case EnemyType::Speed:
                anim->SetFloat(kZombieVariation, 1);
                anim->SetFloat(kSpeed, 1);
                break;
            case EnemyType::Standard:
                // An empty list has no index to draw, so the animator then keeps the variation it
                // has.
                if (!RegularZombieVariationAnimFloats.empty())
                    anim->SetFloat(kZombieVariation,
                                   RegularZombieVariationAnimFloats[static_cast<size_t>(
                                       OrvUtils::GetRandomIndex(RegularZombieVariationAnimFloats))]);
                anim->SetFloat(kSpeed, 1);
                break;
            default: break;
        }
    }
    spawnAudioPlayed = false;
    SetHighEndObjects();
}

void Enemy::SetHighEndObjects() {
    const bool show = !GameManager::isLowEnd;
    // The active flag is compared first, so a pooled zombie whose objects are already right causes
    // no activation calls.
    for (const auto& ref : highEndDeviceOnlyObjects)
        if (engine::GameObject* go = ref.get(); go && go->activeSelf() != show) go->SetActive(show);
}

// ---- The frame ----

bool Enemy::UpdateEnemy(float deltaTime) {
    // False tells the roster that there is nothing left to step.
    if (currentEnemyState == EnemyState::Dying || enemyIsDead) return false;
    if (isBurning) Tick();   // nothing else to tick
    CalculateMovementSpeed(deltaTime);
    // Once per life, from the distance the previous step left. The flag is set even when there is
    // no cue, which ends the test for this life.
    if (currentDistanceFromPlayer < SpawnAudioDistance && !spawnAudioPlayed) {
        if (!groundSpawnAudio.empty()) engine::AudioCues::PlaySound(groundSpawnAudio);
        spawnAudioPlayed = true;
    }
    switch (currentEnemyState) {
        case EnemyState::Idle: CheckForPlayer(); break;
        case EnemyState::Roaming:
        case EnemyState::Chasing:
            if (!isFrozen) ChasePlayer(deltaTime);
            break;
        default: break;
    }
    // A frozen zombie neither walks nor writes its transform, though burning and the speed above
    // still run.
    if (!isFrozen) {
        engine::Transform* t = ownTransform ? ownTransform : transform();
        t->SetPosition(position);
        // A zombie walking straight keeps its turn: the transform is written only when it changed.
        if (!(rotation == writtenRotation)) {
            t->SetRotation(rotation);
            writtenRotation = rotation;
        }
    }
    // The bar is told when the flag changes: only this zombie writes its bar's.
    if (isBurning != barBurning)
        if (UI_StatBar* bar = currentHealthBar.get()) {
            bar->IsBurning(isBurning);
            barBurning = isBurning;
        }
    // Set after the state has run, so ChasePlayer sees the value of the frame before: a zombie
    // that passes the player plays its hit one step later.
    behindPlayer = currentDistanceFromPlayer < 0;
    // The state is read again because the zombie may have died within this very step.
    return currentEnemyState != EnemyState::Dying;
}

void Enemy::CalculateMovementSpeed(float deltaTime) {
    if (currentEnemyState == EnemyState::Idle) return;
    const EnemyManager* roster = Roster();
    currentSpeed = roster ? roster->distanceSpeed : 1;
    if (slowOnPlayerApproach) {
        const FTUEManager* tutorial = FTUEManager::instance.get();
        // The factor is 0 at startSlowDist and 1 at endSlowDist. With 2 and 10, a zombie 6 units
        // away gets (6 - 2) / (10 - 2) = 0.5 of its starting multiplier. Without a tutorial it
        // walks at full speed.
        const float t = tutorial ? engine::Mathf::InverseLerp(tutorial->startSlowDist, tutorial->endSlowDist,
                                                              currentDistanceFromPlayer)
                                 : 1;
        speedMultipler = startingSpeedMulti * engine::Mathf::Clamp01(t);
    } else if (speedMultipler != startingSpeedMulti) {
        // Eases back by 1 per second, so from 0.5 to 1 takes half a second. The snap below makes
        // the two values exactly equal, which ends the easing.
        speedMultipler = engine::Mathf::MoveTowards(speedMultipler, startingSpeedMulti, deltaTime);
        if (engine::Mathf::Approximately(speedMultipler, startingSpeedMulti)) speedMultipler = startingSpeedMulti;
    }
}

void Enemy::CheckForPlayer() {
    const ChapterManager* chapters = ChapterManager::instance.get();
    // In the first chapter, up to safe house index 2, idle zombies don't wake by sight at all.
    if (chapters && chapters->currentChapterIndex == 0 && chapters->currentSafeHouseIndex <= 2) return;
    currentDistanceFromPlayer = position.z - PlayerNodeZ();
    // A zombie already passed has a negative distance and meets this test too.
    if (currentDistanceFromPlayer <= sightDistance) {
        ChangeState(EnemyState::Chasing);
        const EnemyManager* roster = Roster();
        // CalculateMovementSpeed skipped this frame because the zombie was still idle, so the
        // speed is fetched here. The walk itself starts on the next frame.
        currentSpeed = roster ? roster->distanceSpeed : 1;
    }
}

// Walks one step, measures the distance anew, starts the wind-up when close enough and turns last.
// The turn thus aims from the new position and shows in the next step's walk.
void Enemy::ChasePlayer(float deltaTime) {
    // The animator is asked for only on the frames that tell it something.
    if (behindPlayer && chargingAttack && type == EnemyType::Standard) {
        if (engine::Animator* anim = Anim()) anim->SetTrigger(kAttackHit);
        chargingAttack = false;
    }
    lastFreezeTimer = freezeTimer;
    freezeTimer -= engine::Time::deltaTime;
    // Stunned: no step, no turn and no new distance until the timer has run out.
    if (freezeTimer > 0) return;
    // True only on the frame the stun ends, as lastFreezeTimer holds the value before the
    // subtraction. That is when the walk animation is started again.
    if (lastFreezeTimer > 0)
        if (engine::Animator* anim = Anim()) anim->SetFloat(kSpeed, 1);

    const float x = position.x;
    const engine::Vector3 ahead = rotation * engine::Vector3::forward;   // the turn below starts from it too
    position += ahead * (currentSpeed * speedMultipler * deltaTime);
    // While movesForwards holds, x is put back, so the zombie keeps its lane whatever way it
    // faces. Afterwards the step's own x counts, plus a drift of at most 0.15 units per second.
    position.x = movesForwards ? x : engine::Mathf::MoveTowards(position.x, targetX, kDriftRate * deltaTime);
    // The hits were taken from the old position and are stale after the move. The flag saves a
    // look at the vector on the frames without hits.
    if (collisionHitsHeld) {
        currentCollisionHits.clear();
        collisionHitsHeld = false;
    }

    currentDistanceFromPlayer = position.z - PlayerNodeZ();
    const EnemyManager* roster = Roster();
    const float followStart = roster ? roster->enemyFollowStartDist : 5;
    // One way: nothing in the walk sets it back, so from here on the zombie follows the player
    // until Init starts a new life.
    if (movesForwards && currentDistanceFromPlayer < followStart) movesForwards = false;

    if (currentDistanceFromPlayer < kChargeDistance && !behindPlayer) {
        // Other zombies read this in ActOnCollisionDetection and stop steering round one that is
        // about to attack.
        noLongerCheckingCollisions = true;
        // The flag makes the trigger fire once per approach rather than on each frame within 3.5
        // units. Only Standard and Tank have a wind-up, and only Standard picks a variation for
        // it.
        if (!chargingAttack) {
            if (type == EnemyType::Standard) {
                chargingAttack = true;
                if (engine::Animator* anim = Anim()) {
                    anim->SetFloat(kAttackVariation, engine::Random::Range(0.0f, 5.0f));
                    anim->SetTrigger(kAttackCharge);
                }
            } else if (type == EnemyType::Tank) {
                chargingAttack = true;
                if (engine::Animator* anim = Anim()) anim->SetTrigger(kAttackCharge);
            }
        }
    }
    // With useThreading on, the turning is left to the avoidance manager. The forward vector from
    // above is still good, since nothing has changed the rotation since.
    if (!useThreading && !movesForwards) TurnTowardsPlayer(deltaTime, ahead);
}

void Enemy::ChasePlayerRotation(float deltaTime) { TurnTowardsPlayer(deltaTime, rotation * engine::Vector3::forward); }

void Enemy::TurnTowardsPlayer(float deltaTime, const engine::Vector3& forward) {
    if (behindPlayer) {
        // Past the player the zombie stops turning and fades out by call, not by time: 1, 0.8,
        // 0.64 and so on, less the little that CalculateMovementSpeed gives back in between.
        speedMultipler *= BehindPlayerSpeedDecayMulitplier;
        return;
    }
    // An avoidance turn sets this cooldown, and turning back at once would undo it. The call on
    // which it runs out already turns again.
    if (rotationCooldown > 0) {
        rotationCooldown -= deltaTime;
        if (rotationCooldown > 0) return;
        rotationCooldown = 0;
    }
    // Aims one unit ahead of the player node, on the side the zombies come from.
    const engine::Vector3 target = PlayerNode() + engine::Vector3(0, 0, 1);
    const engine::Vector3 wanted = target - position;
    // rotationSpeed is in radians per second: a speed of 1 and a frame of 0.02 s allow 0.02
    // radians.
    const engine::Vector3 turned = RotateTowards(forward, wanted, rotationSpeed * deltaTime);
    // RotateTowards hands back the very same vector when there is nothing to turn. Leaving
    // rotation alone then keeps it equal to writtenRotation, and UpdateEnemy skips the transform
    // write.
    if (turned.sqrMagnitude() > 0 && !(turned == forward)) rotation = engine::Quaternion::LookRotation(turned);
}

void Enemy::StunnedMovement(float deltaTime) {
    const float playerSpeed = Player::instance ? Player::instance->currentPlayerSpeed : 0;
    const float strength = EnemyManager::instance ? EnemyManager::instance->pushBackStrength : 5;
    currentSpeed = engine::Mathf::MoveTowards(currentSpeed, -playerSpeed, strength * speedMultipler * deltaTime);
    position += (rotation * engine::Vector3::forward) * (deltaTime * currentSpeed);
    ChasePlayerRotation(deltaTime);
}

// ---- Contact and hits ----

void Enemy::OnTriggerEnter(engine::Collider* other) {
    if (HasTag(other, "DeathBox"))
        RemoveEnemy(false, false);
    else if (HasTag(other, "Player"))
        HitPlayer();
}

void Enemy::OnDestroy() {
    Damageable::OnDestroy();
    // The roster holds this zombie by pointer, so it has to drop it before the object is gone.
    if (EnemyManager* roster = EnemyManager::instance.get()) roster->ForgetEnemy(this);
}

void Enemy::HitPlayer() {
    // Idle ends the chase and stops the charge sound. CheckForPlayer may set the zombie chasing
    // again on a later frame.
    ChangeState(EnemyState::Idle);
    if (type == EnemyType::Standard)
        if (engine::Animator* anim = Anim()) anim->SetTrigger(kAttackHit);
    // A frozen zombie that is touched does no damage.
    if (!isFrozen && Player::instance) Player::instance->TakeDamage(this);
}

void Enemy::CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) {
    // May end in Die, which lets go of the bar and sets Dying. The bar is therefore looked up
    // after this call, and the hit reaction below tests the state first.
    Damageable::CalculateDamageTaken(damage, fromProjectile, isCritical);
    if (engine::GameObject* bar = currentHealthBarObject.get(); bar && !bar->activeSelf()) bar->SetActive(true);
    if (UI_StatBar* stat = currentHealthBar.get()) stat->UpdateBar(health, startingHealth, true);
    if (currentEnemyState != EnemyState::Dying) {
        if (engine::Animator* anim = animator.get()) {
            anim->SetFloat(kSpeed, currentEnemyState == EnemyState::Idle ? 0.0f : 1.0f);
            anim->SetTrigger(kHitReact);
        }
    }
}

void Enemy::InitHealthbar(bool disable) { InitHealthbar(health, startingHealth, disable); }

void Enemy::InitHealthbar(double currentHealth, double maxHealth, bool disable) {
    // A bar is kept until RemoveEnemy lets go of it, so a second call only refreshes it. Without a
    // manager or a template the zombie lives on with no bar, which is why the other methods test
    // for null.
    if (!currentHealthBarObject) {
        UI_WorldSpaceManager* bars = UI_WorldSpaceManager::instance.get();
        if (!bars || !wsHealthBarPrefab) return;
        engine::GameObject* go = bars->SpawnHealthBar(wsHealthBarPrefab, bars->transform());
        if (!go) return;
        currentHealthBarObject = go;
        currentHealthBar = go->GetComponent<UI_StatBar>();
        // Read from the bar itself, so that UpdateEnemy compares against what this bar really
        // shows.
        barBurning = currentHealthBar && currentHealthBar->IsBurning();
        currentHealthLocator = go->GetComponent<UI_WorldSpaceTrackLocator>();
    }
    if (UI_WorldSpaceTrackLocator* locator = currentHealthLocator.get()) {
        locator->positionOffset = hpPosOffset;
        locator->SetRotationOffset(hpRotOffset);
        locator->trackTarget = transform();
    }
    if (UI_StatBar* bar = currentHealthBar.get()) {
        bar->UpdateBar(currentHealth, maxHealth, false);
        bar->SetBarSegments(currentHealth, EnemyManager::instance ? EnemyManager::instance->currentHighestHealthValue : 0);
    }
    if (disable && currentHealthBarObject) currentHealthBarObject->SetActive(false);
}

// ---- Death and removal ----

void Enemy::Die(bool criticalHit) {
    // Read before the base class handles the death; a zombie that died frozen leaves no hazard.
    const bool wasFrozen = isFrozen;
    // A second killing blow stops here, so the rewards below are paid once.
    if (IsDying()) return;
    Damageable::Die(criticalHit);
    // A grenade kills without lowering the health first, so an elite with health left counts
    // through deathIsGrenade.
    if ((isElite && health <= 0) || (isElite && deathIsGrenade))
        if (UI_HUD::instance) UI_HUD::instance->ShowEliteAlert(LocIDs::ELITE_DEFEATED);

    // The forced level-up stands in for the side quest, the experience and the hazard; the loot
    // below is still tried.
    if (levelUpPlayerOnDeath) {
        XPManager::ForceLevelUp();
    } else {
        switch (type) {
            case EnemyType::Speed: SideQuests::ActionPerformed(SideQuest::ActionType::KillSpeedyZombies); break;
            case EnemyType::Critter: SideQuests::ActionPerformed(SideQuest::ActionType::KillHeadcrabs); break;
            case EnemyType::Tank: SideQuests::ActionPerformed(SideQuest::ActionType::KillHeavyZombies); break;
            default: break;
        }
        XPManager::AddXP(ProgressionManager::CurrentAverageEnemyXpReward);
        if (!wasFrozen && type != EnemyType::Stalker && type != EnemyType::Shielder && EnemyManager::instance) {
            const engine::Template* hazard = nullptr;
            switch (element) {
                case Element::Shock: hazard = &shockEffectPrefab; break;
                // An icy runner leaves nothing, though a toxic or shock one does.
                case Element::Icy: hazard = type == EnemyType::Speed ? nullptr : &icyEffectPrefab; break;
                case Element::Toxic: hazard = &toxicEffectPrefab; break;
                default: break;
            }
            if (hazard && *hazard) EnemyManager::instance->SpawnElementEffectInstance(*hazard, transform()->position());
        }
    }
    if (currentHealthBar) currentHealthBar->IsBurning(false);
    barBurning = false;
    // Loot needs the position and the forced drop, so it comes before RemoveEnemy hands the zombie
    // back for reuse.
    if (LootManager::instance) LootManager::instance->TrySpawnZombieLoot(transform(), type, isElite, forcedDrop);
    if (type == EnemyType::Speed) engine::AudioCues::PlaySound(deathAudioStringSpeedy);
    if (!chargeAudio.empty()) engine::AudioCues::StopSound(chargeAudio);
    // A runner is marked dead but not recycled here, as its own blast returns it later.
    RemoveEnemy(false, type == EnemyType::Speed);
    if (Player::instance) Player::instance->AddToZombiesKilled();
}

void Enemy::DeathFromGrenade() {
    if (currentEnemyState == EnemyState::Dying) return;
    // Set before Die, which reads it for the elite alert.
    deathIsGrenade = true;
    if (GameManager::instance) GameManager::instance->AddZombieKilledThisRound();
    const engine::Vector3 at = scorePopupPos ? scorePopupPos->position() : position;
    // The popup shows the health still left as the damage dealt, so it has to come before Die.
    PopupTextManager::ShowPopupTextWorldSpace(PopupTextManager::PopupType::Critical, at, 1, 0, OrvUtils::Abbreviate(health));
    Die(true);
}

void Enemy::FreezeGrenadeEffect() {
    if (currentEnemyState == EnemyState::Dying) return;
    Damageable::FreezeGrenadeEffect();
    // Speed 0 holds the pose; Init puts it back to 1 for the next life.
    if (engine::Animator* anim = Anim()) anim->speed = 0;
}

void Enemy::RemoveEnemy(bool playPFX, bool isSpeedEnemy) {
    // Keeps a zombie from being recycled twice, and leaves alone one whose object is already on
    // its way out.
    if (currentEnemyState == EnemyState::Dying || !gameObject() || gameObject()->IsDestroyRequested()) return;
    if (UI_StatBar* bar = currentHealthBar.get()) {
        bar->RecycleHealthBar();
        bar->IsBurning(false);
    }
    barBurning = false;
    // The bar now belongs to its own pool. Dropping the references makes the next Init ask for a
    // new one.
    currentHealthBar = nullptr;
    currentHealthBarObject = nullptr;
    currentHealthLocator = nullptr;
    isBurning = false;
    isFrozen = false;
    SetNormalColour();
    enemyIsDead = true;
    if (bodyCollider) bodyCollider->SetEnabled(false);
    // Dying is set before the recycling, so any further call on this zombie returns at the guard
    // above.
    ChangeState(EnemyState::Dying);
    if (!isSpeedEnemy && EnemyManager::instance) EnemyManager::instance->RecycleEnemy(this);
    if (playPFX) PlayDeathPFX();
}

void Enemy::RemoveEnemyObject() {
    // The bar was spawned under the world-space manager and not under the zombie, so destroying
    // the zombie wouldn't take it along.
    if (UI_StatBar* bar = currentHealthBar.get()) bar->RecycleHealthBar();
    currentHealthBar = nullptr;
    currentHealthBarObject = nullptr;
    currentHealthLocator = nullptr;
    engine::Destroy(gameObject());
}

// ---- States and animation ----

void Enemy::ChangeState(EnemyState newState) {
    // Leaving the old state comes first, then the avoidance list, then entering the new one.
    // currentEnemyState is written last because the steps before it still need the old value.
    engine::Animator* anim = animator.get();
    if (anim) {
        switch (currentEnemyState) {
            case EnemyState::Recovery:
                if (activeBurnSystem) activeBurnSystem->Stop(true);
                break;
            case EnemyState::Dying: deathIsGrenade = false; break;
            case EnemyState::Spawning: anim->Play("Walk", 0, 0); break;
            default: break;
        }
    }
    if (!anim) anim = Anim();
    // Only chasing zombies are on the avoidance list. Setting the same state again changes
    // nothing, so Chasing twice adds the zombie once.
    if (useThreading && newState != currentEnemyState) {
        if (newState == EnemyState::Chasing)
            EnemyAvoidanceManager::AddEnemy(this);
        else if (currentEnemyState == EnemyState::Chasing || newState == EnemyState::Dying)
            EnemyAvoidanceManager::RemoveEnemy(this);
    }
    switch (newState) {
        case EnemyState::Idle:
        case EnemyState::Roaming:
        case EnemyState::Recovery:
        case EnemyState::Dying:
            if (!chargeAudio.empty()) engine::AudioCues::StopSound(chargeAudio);
            break;
        default: break;
    }
    currentEnemyState = newState;
}

void Enemy::PlayAnimation(std::string_view stateName) {
    if (engine::Animator* anim = Anim()) anim->Play(stateName, 0, 0);
}

void Enemy::SetAnimBool(std::string_view name, bool on) {
    if (engine::Animator* anim = Anim()) anim->SetBool(name, on);
}

void Enemy::SetMaterialColour(const engine::Color& colour) {
    enemyPropertyBlock.SetColor(EnemyManager::enemyColourProperty, colour);
    if (zombieRenderer) zombieRenderer->SetPropertyBlock(enemyPropertyBlock);
}

// ---- Avoidance (idle while useThreading is off) ----

engine::Vector3 Enemy::DirectionOfRay(int index) const {
    // No range check here: both callers test the index first. The angle is in degrees about up,
    // measured from the way the zombie faces.
    const RaycastInfo& ray = allRaycasts[static_cast<size_t>(index)];
    return (engine::Quaternion::AngleAxis(ray.raycastAngle, engine::Vector3::up) * (rotation * engine::Vector3::forward))
        .normalized();
}

Enemy::RaycastCommand Enemy::GetRaycastCommand(int index) const {
    // An unknown index gives a ray of length 0 with an empty mask, from the struct's defaults.
    if (index < 0 || index >= static_cast<int>(allRaycasts.size())) return {position, rotation * engine::Vector3::forward};
    const RaycastInfo& ray = allRaycasts[static_cast<size_t>(index)];
    return {position, DirectionOfRay(index), ray.raycastDistance, ray.raycastMask, 1};
}

void Enemy::CollisionDetectedFromThread(int index, const engine::RaycastHit& hit) {
    if (index < 0 || index >= static_cast<int>(allRaycasts.size())) return;
    // The direction is worked out now, because the zombie may have turned by the time the hit is
    // used.
    currentCollisionHits.push_back({index, hit, DirectionOfRay(index)});
    collisionHitsHeld = true;
}

bool Enemy::ActOnCollisionDetection() {
    const HitInfo* nearest = nullptr;
    float best = 0;
    for (const HitInfo& h : currentCollisionHits) {
        const float d = (h.hit.point - position).sqrMagnitude();
        if (!nearest || d < best) nearest = &h, best = d;
    }
    // What lies beyond the player is no obstacle. Once the zombie has passed, its distance is
    // negative and no hit counts.
    if (!nearest || nearest->hit.distance > currentDistanceFromPlayer) return false;
    if (const engine::Collider* c = nearest->hit.collider; HasTag(c, "Enemy")) {
        const Enemy* other = c->GetComponentInParent<Enemy>();
        if (other && other->noLongerCheckingCollisions) return false;
    }
    const RaycastInfo& ray = allRaycasts[static_cast<size_t>(nearest->rayIndex)];
    // Stronger the nearer the hit: with a minimum of 3 and a ray of 5, a hit at 4 gives t = 0.5.
    // The default ranges then make 9.5 * 2 = 19 degrees per second, before the ray's own
    // multiplier.
    const float t = engine::Mathf::Lerp(1, 0, (nearest->hit.distance - minDistanceToTarget) /
                                                  (ray.raycastDistance - minDistanceToTarget));
    const float rate = engine::Mathf::Lerp(minRotationPS, maxRotationPS, t);
    const float speed = engine::Mathf::Lerp(minRotSpeed, maxRotSpeed, t);
    engine::Vector3 euler = rotation.eulerAngles();
    euler.y += (position.x < 0 ? -1.0f : 1.0f) * rate * ray.rotationPriorityMultiplier * speed * engine::Time::deltaTime;
    // Yaw 180 faces straight down the lane, so avoidance can turn a zombie at most 60 degrees to
    // either side and never back the way it came.
    euler.y = engine::Mathf::Clamp(euler.y, 120.0f, 240.0f);
    rotation = engine::Quaternion::Euler(euler);
    // Holds TurnTowardsPlayer off for 0.2 s.
    rotationCooldown = 0.2f;
    return true;
}

}  // namespace game
