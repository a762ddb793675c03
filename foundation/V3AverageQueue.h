#pragma once
#include <vector>

#include "engine/Vector3.h"

namespace game {

// The running average of the last `length` vectors.
class V3AverageQueue {
public:
    int length = 1;
    std::vector<engine::Vector3> queue;   // oldest first

    explicit V3AverageQueue(int length);

    // Drops the oldest vectors so that the new one fits the window, appends it and returns the average.
    engine::Vector3 Enqueue(const engine::Vector3& next);
};

}  // namespace game
