#pragma once
#include <deque>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector3.h"

namespace game {

class Enemy;

// The area attacks of rockets, barrels, grenades and the tesla gun: they walk the roster's active zombies,
// and a kill may take a zombie out of that list while it is walked (or start another blast), so each walk
// goes over its own copy, kept between blasts so that a warm game allocates nothing.
class ExplosiveBlast {
public:
    // The fraction of starting health a zombie at that distance from a blast of that radius takes: all of
    // it within the design's critical distance, falling linearly to the design's least fraction at the radius.
    static float Falloff(float distance, float radius);
    // Every active zombie within the radius takes its fall-off share, dying ones included.
    static void HurtInRadius(const engine::Vector3& centre, float radius);

    // Calls f on each active zombie, in the roster's order, as the list stood when the walk began.
    template <class F>
    static void ForEachActiveZombie(F&& f) {
        const Walk walk;
        for (const engine::Ref<Enemy>& ref : walk.list)
            if (Enemy* zombie = ref.get()) f(*zombie);
    }

private:
    // Takes the next copy for the time it lives, also when a hit throws.
    struct Walk {
        Walk();
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        std::vector<engine::Ref<Enemy>>& list;
    };
    // One copy per walk in progress; a deque keeps the outer walks' copies in place while an inner one starts.
    static inline std::deque<std::vector<engine::Ref<Enemy>>> walks;
    static inline size_t depth = 0;
};

}  // namespace game
