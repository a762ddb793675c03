#pragma once
#include <span>

#include "engine/Physics.h"
#include "engine/Vector3.h"

namespace engine {

// A finished batch of physics work. The rays of a batch are cast when it is scheduled; Complete is where the
// game waits for them, as it would for the engine's job workers.
class JobHandle {
public:
    void Complete() { scheduled = false; }
    bool IsCompleted() const { return !scheduled; }

private:
    friend struct RaycastCommand;
    bool scheduled = false;
};

// One ray of a batch: cast from a point along a direction, up to a distance, against a layer mask.
struct RaycastCommand {
    Vector3 from;
    Vector3 direction;
    float distance = 0;
    int layerMask = Physics::DefaultRaycastLayers;
    int maxHits = 1;

    RaycastCommand() = default;
    RaycastCommand(const Vector3& from, const Vector3& direction, float distance, int layerMask, int maxHits = 1)
        : from(from), direction(direction), distance(distance), layerMask(layerMask), maxHits(maxHits) {}

    // Casts every command into the result at its index (a result without a collider is a miss). Commands past
    // the results' end are not cast.
    static JobHandle ScheduleBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                                   int minCommandsPerJob);
};

}  // namespace engine
