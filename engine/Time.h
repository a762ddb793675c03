#pragma once

namespace engine {

// The engine's clock values, advanced by the frame loop.
struct Time {
    static inline float deltaTime = 0;          // scaled; inside a fixed step it is fixedDeltaTime
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float time = 0;                // scaled seconds since start; fixed time inside a fixed step
    static inline float unscaledTime = 0;
    static inline float fixedTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline double timeAsDouble = 0;
    static inline double realtimeSinceStartupAsDouble = 0;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
        timeAsDouble = realtimeSinceStartupAsDouble = 0;
        maximumDeltaTime = 0.3333333f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
