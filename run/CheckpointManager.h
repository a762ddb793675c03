#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace game {

// Per-run counters that the run's screens and the player keep: deaths since the level was last started from
// the pre-game card, the distance to the next checkpoint and the bosses fought.
class CheckpointManager final : public engine::Component {
public:
    static inline engine::Ref<CheckpointManager> instance;

    engine::Template checkpointPrefab;
    std::vector<engine::Ref<engine::GameObject>> activeCheckpoints;
    int milestoneInterval = 250;
    int bossesFoughtThisCheckpoint = 0;

    static float MetersUntilNextCheckpoint() { return metersUntilNextCheckpoint; }
    static void MetersUntilNextCheckpoint(float value) { metersUntilNextCheckpoint = value; }
    static int TimesDiedThisRound() { return timesDiedThisRound; }
    static void TimesDiedThisRound(int value) { timesDiedThisRound = value; }

    void Init();
    // Zeroes the static counters.
    static void DeInit();

    std::string TypeName() const override { return "CheckpointManager"; }
    static void Describe(engine::Fields<CheckpointManager>& f);

private:
    static inline float metersUntilNextCheckpoint = 0;
    static inline int timesDiedThisRound = 0;
};

}  // namespace game
