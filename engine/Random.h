#pragma once
#include <cstdint>

#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// The one shared generator, seeded by the host.
class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max): the maximum is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends included.
    static float Range(float min, float max);
    static float value();   // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t NextUInt();

private:
    static uint64_t state[4];
};

}  // namespace engine
