/*
 * Produces every random value here from one 256-bit state shared by all callers. InitState fills
 * it from a seed, NextUInt advances it, and the ranges, points and rotations are shaped from that
 * output, so the same seed and the same order of calls repeat the same results.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine {

uint64_t Random::state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint32_t seed) {
    // SplitMix moves x on at each call, so even seed 0 spreads into four different words; xoshiro
    // would return nothing but zeros from an all-zero state.
    uint64_t x = seed;
    for (auto& s : state) s = SplitMix(x);
}

uint32_t Random::NextUInt() {
    // xoshiro256**
    uint64_t result = Rotl(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales 32 random bits to the span by multiply and shift: with span 10, 0x80000000 gives 5.
    // The 64-bit arithmetic holds even the full int range.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 bits over [0, 1], with 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = v.magnitude();
        // A point almost at the centre is drawn again, since its length is too small to divide by
        // reliably.
        if (m > 1e-4f) return v / m;
    }
}

Quaternion Random::rotation() { return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f)); }

}  // namespace engine
