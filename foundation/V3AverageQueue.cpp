/*
 * Averages a sliding window of vectors, summing the whole window again at each Enqueue.
 */
#include "foundation/V3AverageQueue.h"

#include <algorithm>

namespace game {

V3AverageQueue::V3AverageQueue(int length) : length(std::max(length, 1)) {}

engine::Vector3 V3AverageQueue::Enqueue(const engine::Vector3& next) {
    // length is public and may change between calls: lowered from 5 to 3, the loop drops the
    // oldest until 2 remain.
    size_t window = static_cast<size_t>(std::max(length, 1));
    while (queue.size() >= window) queue.erase(queue.begin());
    queue.push_back(next);
    engine::Vector3 sum{0, 0, 0};
    for (const engine::Vector3& v : queue) sum = sum + v;
    return sum / static_cast<float>(queue.size());
}

}  // namespace game
