/*
 * Casts a batch of rays at once on the calling thread, then returns a handle that counts as
 * unfinished until Complete is called.
 */
#include "engine/RaycastCommand.h"

#include <algorithm>

namespace engine {

JobHandle RaycastCommand::ScheduleBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                                        int /*minCommandsPerJob*/) {
    const size_t n = std::min(commands.size(), results.size());
    for (size_t i = 0; i < n; ++i) {
        const RaycastCommand& c = commands[i];
        RaycastHit hit;
        // A miss overwrites the slot with an empty hit, so results left from an earlier batch do
        // not survive.
        results[i] = Physics::Raycast(c.from, c.direction, hit, c.distance, c.layerMask) ? hit : RaycastHit{};
    }
    JobHandle handle;
    handle.scheduled = true;
    return handle;
}

}  // namespace engine
