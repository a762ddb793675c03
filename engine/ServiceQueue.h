#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Where the outside-service stand-ins park their answers so that they arrive on a later frame, at the start
// of that frame (before any Update), as a platform callback would. Answers belong to the scene that was
// current when they were posted: once that scene is replaced, its unanswered calls are dropped.
class ServiceQueue {
public:
    // frames: 1 = the next frame; values below 1 count as 1.
    static void Post(int frames, std::function<void()> answer);
    static size_t Pending();
    static void Clear();
};

}  // namespace engine
