/*
 * Runs an enemy whose shield stands between incoming damage and its health. UpdateEnemy lowers or
 * raises the shield by distance to the player and starts the attack, while CalculateDamageTaken
 * sends damage to the shield or on to the base class, depending on shieldActive. SetShieldActive
 * is the one place that changes that flag after construction, so the animation and the shield bar
 * follow it. A broken shield stays down until Init sets the enemy up again.
 */
#include "enemies/Enemy_Shielder.h"

#include <limits>

#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "screens/UI_StatBar.h"
#include "screens/UI_StatBar_Shielder.h"

namespace game {

HAVLOK_COMPONENT(Enemy_Shielder)

namespace {
const int kWalk = engine::Animator::StringToHash("Walk");
const int kShieldDown = engine::Animator::StringToHash("ShieldDown");
const int kAttack = engine::Animator::StringToHash("Attack");
const int kFrostAttack = engine::Animator::StringToHash("FrostAttack");
const int kToxicAttack = engine::Animator::StringToHash("ToxicAttack");

engine::Transform* Effects() { return PFXManager::instance ? PFXManager::instance->transform() : nullptr; }
}  // namespace

void Enemy_Shielder::Describe(engine::Fields<Enemy_Shielder>& f) {
    f.Base<Enemy>();
    f.Field("shieldBarColor", &Enemy_Shielder::shieldBarColor);
    f.Field("shieldLowerDistance", &Enemy_Shielder::shieldLowerDistance);
    f.Field("attackDistance", &Enemy_Shielder::attackDistance);
    f.Field("shieldRaiseDistance", &Enemy_Shielder::shieldRaiseDistance);
    f.Field("shieldToggleDuration", &Enemy_Shielder::shieldToggleDuration);
    f.Field("shieldObject", &Enemy_Shielder::shieldObject);
    f.Field("shieldPfxLocator", &Enemy_Shielder::shieldPfxLocator);
    f.Field("shieldBreakPfx", &Enemy_Shielder::shieldBreakPfx);
    f.Field("ricochetPfx", &Enemy_Shielder::ricochetPfx);
    f.Field("shieldPfxOffsetZ", &Enemy_Shielder::shieldPfxOffsetZ);
    f.Field("shieldPfxRangeXY", &Enemy_Shielder::shieldPfxRangeXY);
    f.Field("maxDistanceToTriggerJump", &Enemy_Shielder::maxDistanceToTriggerJump);
    f.Field("shockSpeedBoostMultiplier", &Enemy_Shielder::shockSpeedBoostMultiplier);
    f.Field("shockSpeedBoostDuration", &Enemy_Shielder::shockSpeedBoostDuration);
    f.Method("AnimTriggerToxicEffect", &Enemy_Shielder::AnimTriggerToxicEffect);
    f.Method("AnimTriggerFrostEffect", &Enemy_Shielder::AnimTriggerFrostEffect);
}

void Enemy_Shielder::Init(std::optional<EnemyType> newType, bool elite, bool forwards) {
    Enemy::Init(newType, elite, forwards);
    hasAttacked = false;
    shieldBroken = false;
    if (shieldObject) shieldObject->SetActive(true);
    SetShieldActive(true);
    firstHit = true;
    // Minus infinity keeps Boosting false until a shock reaction stamps a real time. A zero here
    // would count as a boost during the first seconds of the game clock.
    speedBoostStartTime = -std::numeric_limits<float>::infinity();
    if (animator) animator->SetTrigger(kWalk);
}

void Enemy_Shielder::InitHealthbar(bool disable) {
    Enemy::InitHealthbar(disable);
    if (auto* bar = dynamic_cast<UI_StatBar_Shielder*>(currentHealthBar.get())) shieldHealthBar = bar->shieldStatBar;
    // Without a manager the shield starts at zero, so the first hit on it breaks it.
    shieldMaxHealth = shieldHealth = EnemyManager::instance ? EnemyManager::instance->CurrentShielderEnemyShieldHealth : 0;
    if (shieldHealthBar) shieldHealthBar->UpdateBar(shieldHealth, shieldMaxHealth, false);
}

// The flag flips at once and the animation catches up over shieldToggleDuration, so damage is
// routed by the new state from the very next hit. ShieldDown runs from 1 to 0 when raising and
// from 0 to 1 when lowering. A toggle still running is stopped first, or two routines would write
// the same parameter.
void Enemy_Shielder::SetShieldActive(bool active) {
    if (shieldRoutine) StopCoroutine(shieldRoutine);
    engine::Ref<Enemy_Shielder> self(this);
    shieldRoutine = StartCoroutine(OrvUtils::TimerLoop(shieldToggleDuration, [self, active](float t) {
        if (self && self->animator) self->animator->SetFloat(kShieldDown, active ? 1 - t : t);
    }));
    if (shieldHealthBar) shieldHealthBar->gameObject()->SetActive(active);
    shieldActive = active;
}

bool Enemy_Shielder::Boosting() const { return engine::Time::time < speedBoostStartTime + shockSpeedBoostDuration; }

bool Enemy_Shielder::UpdateEnemy(float deltaTime) {
    const bool boosting = Boosting();
    const EnemySpawnManager* director = EnemySpawnManager::instance.get();
    // Chosen before the base update runs; a shock boost also lifts the boss-fight speed.
    startingSpeedMulti =
        director && director->bossSpawnState == EnemySpawnManager::BossSpawnState::BossSpawned && !boosting
            ? bossMovementSpeed
            : baseMovementSpeed;
    // The boost stretches the time step instead of the speed, so whatever the base class derives
    // from deltaTime runs faster too: a multiplier of 2 turns a step of 0.02 into 0.04.
    if (!Enemy::UpdateEnemy(boosting ? deltaTime * shockSpeedBoostMultiplier : deltaTime)) return false;
    const float d = CurrentDistanceFromPlayer();
    // Rearms the attack only beyond the lowering distance, which gives one attack per approach.
    // With the defaults, an enemy wavering between 1.9 and 2.5 attacks once.
    if (d > shieldLowerDistance && hasAttacked) hasAttacked = false;
    // One branch runs per update, the attack first; a shield still up then comes down on the next
    // update. Between the default 3 and 5 neither toggle applies, so the shield keeps its state
    // there and does not flicker around a single limit.
    if (d < attackDistance && !hasAttacked) {
        if (animator) animator->SetTrigger(kAttack);
        engine::AudioCues::PlaySound("Enemy_Runner_Spawn");
        hasAttacked = true;
    } else if (d < shieldLowerDistance && shieldActive) {
        SetShieldActive(false);
    } else if (!shieldBroken && d > shieldRaiseDistance && !shieldActive) {
        SetShieldActive(true);
    }
    return true;
}

void Enemy_Shielder::HitPlayer() {
    ChangeState(EnemyState::Idle);
    // A frozen shielder still goes idle on contact but deals no damage.
    if (!isFrozen && Player::instance) Player::instance->TakeDamage(this);
}

void Enemy_Shielder::CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) {
    if (!shieldActive) {
        Enemy::CalculateDamageTaken(damage, fromProjectile, isCritical);
        return;
    }
    if (!Invulnerable()) {
        const Player* player = Player::instance.get();
        const float playerZ = player && player->forwardMovement ? player->forwardMovement->position().z : 0;
        // A hit from too far away leaves firstHit set, so the reaction waits for a later hit in
        // range. With the default 20, a hit at 25 ahead triggers nothing and one at 15 does.
        if (firstHit && transform()->position().z - playerZ < maxDistanceToTriggerJump) {
            ElementReaction();
            firstHit = false;
        }
        // May go below zero. With 30 left, a hit of 50 leaves -20 and breaks the shield, and the
        // early return below keeps the other 20 from reaching health.
        shieldHealth -= damage;
    }
    if (shieldPfxLocator && ricochetPfx) {
        engine::Vector3 spread = engine::Random::onUnitSphere() * shieldPfxRangeXY;
        // The random spread counts only sideways and up or down; the fixed z places the sparks on
        // the low-z side of the locator, where the player comes from.
        spread.z = -shieldPfxOffsetZ;
        PFXManager::PlayPFX(ricochetPfx, shieldPfxLocator->position() + spread, Effects());
    }
    engine::AudioCues::PlaySound("SFX_Shield_Hit");
    if (shieldHealth <= 0) {
        SetShieldActive(false);
        // Keeps UpdateEnemy from raising the shield again once the player is far enough away.
        shieldBroken = true;
        if (shieldObject) shieldObject->SetActive(false);
        if (shieldPfxLocator && shieldBreakPfx) PFXManager::PlayPFX(shieldBreakPfx, shieldPfxLocator->position(), Effects());
        return;
    }
    // Set, not added to, so rapid hits renew the short stop without piling it up.
    if (!EnemyManager::instance || !EnemyManager::instance->debugDontFreezeOnHit) freezeTimer = 0.4f;
    if (engine::GameObject* bar = currentHealthBarObject.get(); bar && !bar->activeSelf()) bar->SetActive(true);
    if (shieldHealthBar) shieldHealthBar->UpdateBar(shieldHealth, shieldMaxHealth, true);
}

// Shock takes effect right here by stamping the time. Icy and toxic only start an animation; their
// effects are spawned by the two AnimTrigger methods, which Describe registers by name, so a
// rename has to cover those strings as well.
void Enemy_Shielder::ElementReaction() {
    switch (element) {
        case Element::Shock: speedBoostStartTime = engine::Time::time; break;
        case Element::Icy:
            if (animator) animator->SetTrigger(kFrostAttack);
            break;
        case Element::Toxic:
            if (animator) animator->SetTrigger(kToxicAttack);
            break;
        default: break;
    }
}

void Enemy_Shielder::AnimTriggerToxicEffect() {
    if (EnemyManager* roster = EnemyManager::instance.get(); roster && toxicEffectPrefab)
        roster->SpawnElementEffectInstance(toxicEffectPrefab, transform()->position());
}

void Enemy_Shielder::AnimTriggerFrostEffect() {
    EnemyManager* roster = EnemyManager::instance.get();
    if (!roster || !icyEffectPrefab) return;
    if (engine::GameObject* effect = roster->SpawnElementEffectInstance(icyEffectPrefab, transform()->position()))
        effect->transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
}

void Enemy_Shielder::TakeExplosiveDamage(double percentageDamage, const engine::Vector3& fromPosition) {
    // A larger z is the side away from the player. Lowering the shield first lets damage arriving
    // at CalculateDamageTaken go to health, and 1.1 replaces the distance-based share, so even a
    // weak blast at the edge of its radius counts as more than the full health.
    if (fromPosition.z > transform()->position().z) {
        SetShieldActive(false);
        percentageDamage = 1.1;
    }
    Enemy::TakeExplosiveDamage(percentageDamage, fromPosition);
}

}  // namespace game
