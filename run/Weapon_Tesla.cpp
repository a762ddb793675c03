/*
 * Charges while the primary input is held and turns the charge into a discharge that hits a chain
 * of zombies. Update drives it: it retires old arcs, builds or drains curCharge, calls ShootArc at
 * full charge or on release, then re-aims the first arc. ShootArc picks the nearest target ahead,
 * Chain fills enemiesToKill from there, and the arcs are laid before damage is dealt. Segments
 * come from arcPool and stay listed in liveArcs until RetireArcs hands them back.
 */
#include "run/Weapon_Tesla.h"

#include <algorithm>
#include <limits>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(Weapon_Tesla)

namespace {
// The cue is looked up once, on the first call, so starting and stopping the charge sound use the
// same id.
engine::AudioCues::CueId ChargeCue() {
    static const engine::AudioCues::CueId cue = engine::AudioCues::Cue("SFX_Humvee_Tesla_ChargeUp");
    return cue;
}

// Takes the vector by value, so the caller's point keeps its own height.
engine::Vector3 AtArcHeight(engine::Vector3 v, float height) {
    v.y = height;
    return v;
}

bool Holds(const std::vector<engine::Ref<Enemy>>& list, const Enemy* zombie) {
    for (const auto& e : list)
        if (e.get() == zombie) return true;
    return false;
}
}  // namespace

void Weapon_Tesla::Describe(engine::Fields<Weapon_Tesla>& f) {
    f.Base<Weapon>();
    f.Field("chargePfx", &Weapon_Tesla::chargePfx);
    f.Field("chargePfxFireTime", &Weapon_Tesla::chargePfxFireTime);
    f.Field("maxAngle", &Weapon_Tesla::maxAngle);
    f.Field("arcDistance", &Weapon_Tesla::arcDistance);
    f.Field("midEnemyArcs", &Weapon_Tesla::midEnemyArcs);
    f.Field("maxEnemyArcs", &Weapon_Tesla::maxEnemyArcs);
    f.Field("midChargeTime", &Weapon_Tesla::midChargeTime);
    f.Field("maxChargeTime", &Weapon_Tesla::maxChargeTime);
    f.Field("debugArc", &Weapon_Tesla::debugArc);
    f.Field("isMidChargeEnabled", &Weapon_Tesla::isMidChargeEnabled);
}

void Weapon_Tesla::Awake() {
    // The largest reach a discharge asks for: with 7 and 5 it is 7, and liveArcs gets room for 28
    // segments. The 1 keeps a zero or negative setting from turning into a huge size in the casts
    // below.
    const int reach = std::max({midEnemyArcs, maxEnemyArcs, 1});
    enemiesToKill.reserve(static_cast<size_t>(reach));
    enemiesToCheckForArcs.reserve(static_cast<size_t>(reach));
    liveArcs.reserve(static_cast<size_t>(reach) * 4);
    if (!chargePfx) return;
    // The effect is authored for chargePfxFireTime seconds; it plays in the charge's time instead.
    const float speed = maxChargeTime > 0 ? chargePfxFireTime / maxChargeTime : 1.0f;
    // At the defaults the speed is 3 / 1 = 3, so three seconds of effect fit a one-second charge.
    for (engine::ParticleSystem* ps : chargePfx->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->simulationSpeed = speed;
    chargePfx->Stop();
}

void Weapon_Tesla::Update() {
    Weapon::Update();
    RetireArcs(false);
    const float dt = engine::Time::deltaTime;
    if (cooldown <= 0 && engine::Input::GetPrimary()) {
        // True just for the first frame of a charge; without it the sound and the effect would
        // restart on each frame the finger is held.
        if (triggerPfx) {
            engine::AudioCues::PlaySound(ChargeCue());
            if (chargePfx) {
                chargePfx->Clear();
                chargePfx->Play();
            }
        }
        triggerPfx = false;
        curCharge += dt;
        if (curCharge >= maxChargeTime) {
            static const engine::AudioCues::CueId fire = engine::AudioCues::Cue("SFX_Humvee_Tesla_Fire");
            engine::AudioCues::PlaySound(fire);
            ShootArc(maxEnemyArcs);
            curCharge = 0;
        }
    } else {
        // Re-armed while idle or cooling down, so a finger kept down starts the next charge with
        // its sound and effect.
        triggerPfx = true;
        // The charge drains as fast as it built up and stops at zero. With mid charge enabled it
        // is kept, as the release below reads it.
        if (!isMidChargeEnabled) curCharge = std::max(0.0f, curCharge - dt);
    }

    if (engine::Input::GetPrimaryUp()) {
        if (cooldown <= 0) {
            engine::AudioCues::StopSound(ChargeCue());
            if (chargePfx) chargePfx->Stop();
        }
        triggerPfx = true;
        if (isMidChargeEnabled) {
            // At the defaults a release at 0.3 s reaches one zombie and one at 0.7 s up to seven.
            // Exactly midChargeTime still counts as short.
            if (curCharge > midChargeTime && curCharge < maxChargeTime)
                ShootArc(midEnemyArcs);
            else if (curCharge <= midChargeTime)
                ShootArc(1);
            curCharge = 0;
        }
    }
    // Last, so an arc made in this same frame is already laid from the muzzle.
    KeepFirstArcAimed();
}

// Distance and angle are both measured from the muzzle, and both limits are strict. Null means no
// roster or nobody in the cone.
Enemy* Weapon_Tesla::FindFirstTarget() const {
    const EnemyManager* roster = EnemyManager::instance.get();
    if (!roster) return nullptr;
    const engine::Transform* muzzle = Muzzle();
    const engine::Vector3 origin = muzzle->position(), forward = muzzle->forward();
    Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Enemy* zombie : roster->activeEnemies) {
        if (!zombie) continue;
        const engine::Vector3 to = zombie->transform()->position() - origin;
        const float distance = to.magnitude();
        // Strictly nearer: a tie keeps the earlier zombie of the list.
        if (distance < range && distance < bestDistance && engine::Vector3::Angle(forward, to) < maxAngle) {
            best = zombie;
            bestDistance = distance;
        }
    }
    return best;
}

// Needs a non-null first and a live roster; ShootArc ensures both, since FindFirstTarget returns
// null without a roster. The count includes first: with 1 the loop is not entered, and 0 or less
// still leaves first in the list.
void Weapon_Tesla::Chain(Enemy* first, int count) {
    const EnemyManager* roster = EnemyManager::instance.get();
    enemiesToKill.clear();
    enemiesToCheckForArcs.clear();
    enemiesToKill.emplace_back(first);
    enemiesToCheckForArcs.emplace_back(first);
    first->TeslaArcOrigin(Muzzle()->position());
    const size_t n = static_cast<size_t>(std::max(count, 0));
    while (!enemiesToCheckForArcs.empty() && enemiesToKill.size() < n) {
        for (Enemy* zombie : roster->activeEnemies) {
            if (enemiesToKill.size() >= n) break;
            // Zombies already reached are skipped, so none is hit twice and the chain cannot turn
            // back on itself.
            if (!zombie || Holds(enemiesToKill, zombie)) continue;
            // The newest zombie of the list is the source, so a zombie just reached passes the arc on at once.
            const Enemy* source = enemiesToCheckForArcs.back().get();
            if (!source) break;
            const engine::Vector3 from = source->transform()->position();
            // Say B stands 1.5 from the first zombie A, and C stands 1.5 from B but 3 from A. With
            // B before C in the roster, B joins from A, then C joins from B, and B's position
            // becomes the origin of C's arc.
            if (engine::Vector3::Distance(from, zombie->transform()->position()) < arcDistance) {
                enemiesToKill.emplace_back(zombie);
                enemiesToCheckForArcs.emplace_back(zombie);
                zombie->TeslaArcOrigin(from);
            }
        }
        enemiesToCheckForArcs.pop_back();
    }
}

void Weapon_Tesla::ShootArc(int enemyArcsCount) {
    cooldown += shotCooldown;
    Enemy* first = FindFirstTarget();
    if (!first) return;
    Chain(first, enemyArcsCount);
    firstEnemy = first;
    for (const engine::Ref<Enemy>& ref : enemiesToKill)
        if (Enemy* zombie = ref.get()) ShowArc(*zombie, zombie == first);
    // The hits come after every arc is placed: a kill may send the zombie back to its pool and move it.
    for (const engine::Ref<Enemy>& ref : enemiesToKill) {
        Enemy* zombie = ref.get();
        if (!zombie) continue;
        // The hit is passed as a share of full health: 50 Damage against 200 gives 0.25. Without a
        // positive maximum it is 1.0, which avoids dividing by zero.
        const double max = zombie->MaxHealth();
        zombie->TakeExplosiveDamage(max > 0 ? Damage / max : 1.0, zombie->transform()->position());
    }
}

// The segment stands at the zombie and faces the point its arc came from. Both ends are put at one
// height, so it lies level, and its z scale is the distance between the two.
void Weapon_Tesla::ShowArc(Enemy& zombie, bool first) {
    if (!debugArc) return;
    engine::GameObject* go = arcPool.RetrieveOrCreate(debugArc, true);
    if (!go) return;
    engine::Transform* arc = go->transform();
    arc->SetParent(nullptr, false);
    arc->SetPosition(Muzzle()->position());
    arc->SetRotation(engine::Quaternion::identity);
    if (first) firstArc = arc;
    const engine::Vector3 at = zombie.transform()->position(), from = zombie.TeslaArcOrigin();
    arc->SetPosition(AtArcHeight(at, kArcHeight));
    arc->LookAt(AtArcHeight(from, kArcHeight));
    engine::Vector3 scale = arc->localScale();
    scale.z = engine::Vector3::Distance(at, from);
    arc->SetLocalScale(scale);
    liveArcs.push_back({go, engine::Time::time + kArcLife});
}

// The muzzle and the zombie move on after the shot, so the first arc is laid anew each frame while
// both it and its target exist. It starts at the muzzle here, the reverse of ShowArc.
void Weapon_Tesla::KeepFirstArcAimed() {
    engine::Transform* arc = firstArc.get();
    const Enemy* target = firstEnemy.get();
    if (!arc || !target) return;
    engine::Transform* muzzle = Muzzle();
    const engine::Vector3 origin = muzzle->position(), at = target->transform()->position();
    arc->SetPosition(origin);
    arc->LookAt(AtArcHeight(at, kArcHeight));
    engine::Vector3 scale = arc->localScale();
    scale.z = engine::Vector3::Distance(origin, at);
    arc->SetLocalScale(scale);
}

// Compacts liveArcs in place: entries still running move to the front and kept becomes the new
// length. If the second of three has expired, the third moves to index 1. Entries whose object is
// gone are dropped.
void Weapon_Tesla::RetireArcs(bool all) {
    const float now = engine::Time::time;
    size_t kept = 0;
    for (LiveArc& live : liveArcs) {
        engine::GameObject* go = live.segment.get();
        if (!go) continue;
        if (!all && live.until > now) {
            liveArcs[kept++] = live;
            continue;
        }
        // Let go before recycling, or KeepFirstArcAimed would go on steering a segment that now
        // serves another arc.
        if (firstArc.get() == go->transform()) firstArc = nullptr;
        arcPool.Recycle(go);
    }
    liveArcs.resize(kept);
}

void Weapon_Tesla::OnDisable() {
    Weapon::OnDisable();
    RetireArcs(true);
}

void Weapon_Tesla::OnDestroy() {
    Weapon::OnDestroy();
    for (LiveArc& live : liveArcs)
        if (live.segment) engine::Destroy(live.segment.get());
    liveArcs.clear();
    arcPool.Empty();
}

}  // namespace game
