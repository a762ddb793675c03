/*
 * Drives an enemy through walking, leaping, charging and lunging. While it walks, the base class
 * moves it; in the other states a coroutine held in move does, and its end callback picks the next
 * state. Damage starts a leap, and either enough leaps or a close player starts the charge, which
 * leads into the lunge and then removal. Jump, ChargeAttack and Attack share that one handle, so a
 * new movement must not start while an old one still runs.
 */
#include "enemies/Enemy_Stalker.h"

#include <cmath>
#include <limits>

#include "enemies/EnemyManager.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/EnvironmentManager.h"
#include "run/Kit.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(Enemy_Stalker)

namespace {
const int kWalk = engine::Animator::StringToHash("Walk");
const int kLeapLeft = engine::Animator::StringToHash("LeapLeft");
const int kLeapRight = engine::Animator::StringToHash("LeapRight");
const int kCharge = engine::Animator::StringToHash("Charge");
const int kAttack = engine::Animator::StringToHash("Attack");
const int kHit = engine::Animator::StringToHash("Hit");
}  // namespace

void Enemy_Stalker::Describe(engine::Fields<Enemy_Stalker>& f) {
    f.Base<Enemy>();
    f.Field("jumpDuration", &Enemy_Stalker::jumpDuration);
    f.Field("jumpMinDistX", &Enemy_Stalker::jumpMinDistX);
    f.Field("jumpDistZ", &Enemy_Stalker::jumpDistZ);
    f.Field("jumpPositionCurve", &Enemy_Stalker::jumpPositionCurve);
    f.Field("jumpsTilAttack", &Enemy_Stalker::jumpsTilAttack);
    f.Field("attackChargeTime", &Enemy_Stalker::attackChargeTime);
    f.Field("attackSpeed", &Enemy_Stalker::attackSpeed);
    f.Field("attackMaxRangeX", &Enemy_Stalker::attackMaxRangeX);
    f.Field("attackTriggerDistanceFromPlayer", &Enemy_Stalker::attackTriggerDistanceFromPlayer);
    f.Field("maxDistanceToTriggerJump", &Enemy_Stalker::maxDistanceToTriggerJump);
    f.Field("pctDamagePerJump", &Enemy_Stalker::pctDamagePerJump);
    f.Field("attackPfx", &Enemy_Stalker::attackPfx);
}

engine::Vector3 Enemy_Stalker::PlayerNode() const {
    return Player::instance ? Player::instance->GetNodePositon() : engine::Vector3::zero;
}

void Enemy_Stalker::Init(std::optional<EnemyType> newType, bool elite, bool forwards) {
    // A leap or lunge left over from earlier use would go on writing the position after the reset.
    if (move) StopCoroutine(move);
    Enemy::Init(newType, elite, forwards);
    state = State::Walking;
    if (animator) animator->SetTrigger(kWalk);
    timesJumped = 0;
}

void Enemy_Stalker::TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage,
                               float falloffMult, bool forceCrit) {
    Enemy::TakeDamage(projectileIndex, damage, maxDamage, addCritDamage, falloffMult, forceCrit);
    const Player* player = Player::instance.get();
    const float playerZ = player && player->forwardMovement ? player->forwardMovement->position().z : 0;
    // Checked after the base class has applied the damage. With a share of 0.2 and a maximum of
    // 100, the first leap needs health below 80 and the second below 60. A single hit down to 30
    // still gives just one leap, because the next needs another hit after landing.
    if (state == State::Walking && !enemyIsDead && transform()->position().z - playerZ < maxDistanceToTriggerJump &&
        health < MaxHealth() * (1 - pctDamagePerJump * (timesJumped + 1)))
        Jump();
}

bool Enemy_Stalker::UpdateEnemy(float deltaTime) {
    // Outside walking the coroutine owns the position, so the base update is skipped to keep the
    // two from moving it at once. A dying stalker still gets the base update, whatever its state.
    if (state != State::Walking && currentEnemyState != EnemyState::Dying) return true;
    if (!Enemy::UpdateEnemy(deltaTime)) return false;
    if (CurrentDistanceFromPlayer() < attackTriggerDistanceFromPlayer) ChargeAttack();
    return true;
}

engine::Vector3 Enemy_Stalker::JumpTarget() const {
    // Adding the distance to the lane's centre makes the far edge the longest leap. From x = -2
    // with an edge of 4 the range ends at 6, which lands at x = 4; from x = 2 it ends at -4. A
    // stalker at exactly 0 leaps toward negative x.
    const float range = engine::Random::Range(jumpMinDistX, attackMaxRangeX + std::abs(position.x));
    engine::Vector3 target{position.x < 0 ? position.x + range : position.x - range, position.y, position.z - jumpDistZ};
    const auto& kits = EnvironmentManager::CurrentActiveKits();
    // When the last active kit is a safe house, the landing point may not lie beyond its entry:
    // with the entry at z = 100, a leap from 120 by 10 is pulled from 110 to 100.
    if (!kits.empty())
        if (const Kit* newest = kits.back().get(); newest && newest->isSafeHouse && newest->entryPoint)
            target.z = std::min(target.z, newest->entryPoint->position().z);
    return target;
}

// A toxic stalker leaves its effect where it takes off, an icy one where it lands. Start and
// target are fixed at takeoff, so the curve alone shapes the path between them.
void Enemy_Stalker::Jump() {
    if (element == Element::Toxic && toxicEffectPrefab && EnemyManager::instance)
        EnemyManager::instance->SpawnElementEffectInstance(toxicEffectPrefab, position);
    state = State::Jumping;
    const engine::Vector3 origin = position;
    const engine::Vector3 target = JumpTarget();
    if (animator) animator->SetTrigger(target.x > 0 ? kLeapRight : kLeapLeft);
    engine::AudioCues::PlaySound("Enemy_VO_Laugh");
    engine::Ref<Enemy_Stalker> self(this);
    if (move) StopCoroutine(move);
    move = StartCoroutine(OrvUtils::TimerLoop(
        jumpDuration,
        [self, origin, target](float t) {
            if (!self) return;
            // The position field and the transform are written together, because distance checks
            // such as a runner's blast read the field.
            self->position = engine::Vector3::Lerp(origin, target, self->jumpPositionCurve.Evaluate(t));
            self->transform()->SetPosition(self->position);
        },
        [self] {
            Enemy_Stalker* s = self.get();
            if (!s) return;
            if (s->element == Element::Icy && s->icyEffectPrefab && EnemyManager::instance)
                EnemyManager::instance->SpawnElementEffectInstance(s->icyEffectPrefab, s->position);
            // Counted on landing, so the health threshold for the next leap moves only once this
            // one is complete.
            ++s->timesJumped;
            if (s->timesJumped >= s->jumpsTilAttack) {
                s->ChargeAttack();
            } else {
                if (s->animator) s->animator->SetTrigger(kWalk);
                s->state = State::Walking;
            }
        }));
}

// Keeps turning toward the player for the whole charge, so the aim stays current until Attack
// fixes it. A zero offset is skipped because it gives no direction to look along.
void Enemy_Stalker::ChargeAttack() {
    state = State::Charging;
    if (animator) animator->SetTrigger(kCharge);
    engine::Ref<Enemy_Stalker> self(this);
    if (move) StopCoroutine(move);
    move = StartCoroutine(OrvUtils::TimerLoop(
        attackChargeTime,
        [self](float) {
            Enemy_Stalker* s = self.get();
            if (!s) return;
            const engine::Vector3 to = s->PlayerNode() - s->position;
            if (to.sqrMagnitude() <= 0) return;
            s->rotation = engine::Quaternion::LookRotation(to);
            s->transform()->SetRotation(s->rotation);
        },
        [self] {
            if (self) self->Attack();
        }));
}

void Enemy_Stalker::Attack() {
    state = State::Attacking;
    if (animator) animator->SetTrigger(kAttack);
    // The direction is taken once and the lunge does not steer, so a player who moves aside can be
    // missed. Without a player, PlayerNode gives the world origin as the target.
    attackVec = (PlayerNode() - position).normalized();
    if (attackVec.sqrMagnitude() > 0) {
        rotation = engine::Quaternion::LookRotation(attackVec);
        transform()->SetRotation(rotation);
    }
    engine::AudioCues::PlaySound("Enemy_Runner_Spawn");
    engine::Ref<Enemy_Stalker> self(this);
    // Out of the lane's band in view, or behind the camera (out of view for good), or after the time limit.
    auto over = [self] {
        const Enemy_Stalker* s = self.get();
        if (!s) return true;
        const MainCamera* camera = MainCamera::instance.get();
        // With no camera, minus infinity turns off the behind-camera test and leaves just the
        // lane's band to end the lunge.
        const float cameraZ = camera ? camera->transform()->position().z : -std::numeric_limits<float>::infinity();
        return (std::abs(s->position.x) > s->attackMaxRangeX && s->position.z > cameraZ) || s->position.z < cameraZ;
    };
    // The time limit also covers a lunge with a zero direction, which would stand still inside the
    // band and never meet the condition.
    move = StartCoroutine(OrvUtils::RepeatTilCondition(
        over,
        [self] {
            Enemy_Stalker* s = self.get();
            if (!s) return;
            s->position += s->attackVec * (s->attackSpeed * engine::Time::deltaTime);
            s->transform()->SetPosition(s->position);
        },
        [self] {
            if (self) self->RemoveEnemy(true, false);
        },
        false, LungeTimeLimit));
}

// Leaves state and move alone, so a lunge that hits carries on until its own end condition removes
// the stalker.
void Enemy_Stalker::AttackHit(engine::Transform* playerNode) {
    if (playerNode && attackPfx) PFXManager::PlayPFX(attackPfx, playerNode->position(), playerNode);
    if (animator) animator->SetTrigger(kHit);
}

}  // namespace game
