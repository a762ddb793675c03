/*
 * Works out what share of its health a zombie loses at a given distance from a blast, and deals
 * that share to the active zombies in reach.
 */
#include "run/ExplosiveBlast.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/Mathf.h"
#include "run/DesignManager.h"

namespace game {

float ExplosiveBlast::Falloff(float distance, float radius) {
    const DesignManager* design = DesignManager::instance.get();
    const float critical = design ? design->criticalExplosiveDistance : 1.5f;
    const float most = design ? design->maxExplosiveDamage : 1.0f;
    const float least = design ? design->minExplosiveDamage : 0.4f;
    // A radius inside the critical distance leaves no span to fall over: the whole blast is critical.
    const float span = radius - critical;
    // With the fallback values and radius 5, distance 3.25 gives t = 1.75 / 3.5 = 0.5, hence 0.7.
    const float t = span > 0 ? engine::Mathf::Clamp01((distance - critical) / span) : 0.0f;
    return engine::Mathf::Lerp(most, least, t);
}

void ExplosiveBlast::HurtInRadius(const engine::Vector3& centre, float radius) {
    ForEachActiveZombie([&](Enemy& zombie) {
        const float d = engine::Vector3::Distance(zombie.position, centre);
        if (d <= radius) zombie.TakeExplosiveDamage(Falloff(d, radius), centre);
    });
}

namespace {
std::vector<engine::Ref<Enemy>>& NextCopy(std::deque<std::vector<engine::Ref<Enemy>>>& walks, size_t depth) {
    if (walks.size() <= depth) walks.emplace_back();
    return walks[depth];
}
}  // namespace

// The list is bound before depth rises: an outer walk gets copy 0, a blast started inside it copy
// 1.
ExplosiveBlast::Walk::Walk() : list(NextCopy(walks, depth)) {
    ++depth;
    if (const EnemyManager* roster = EnemyManager::instance.get())
        list.assign(roster->activeEnemies.begin(), roster->activeEnemies.end());
}

ExplosiveBlast::Walk::~Walk() {
    // Drops the references but keeps the capacity for the next walk at this depth.
    list.clear();
    --depth;
}

}  // namespace game
