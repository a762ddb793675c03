#pragma once
#include "engine/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's fog and ambient light, as state the game sets and reads.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};

    static void Reset() {
        fog = false;
        fogColor = {0.5f, 0.5f, 0.5f, 1};
        fogMode = FogMode::ExponentialSquared;
        fogStartDistance = 0;
        fogEndDistance = 300;
        ambientLight = {0.2f, 0.2f, 0.2f, 1};
    }
};

}  // namespace engine
