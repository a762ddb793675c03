/*
 * Supplies scalar maths for gameplay: angles, smoothing, wrapping, rounding, powers of two and
 * gradient noise. The angle functions rest on Repeat, which folds a difference into one turn
 * before the shorter way round is chosen. Smoothing keeps its state in the caller's velocity
 * variable, and the noise reads a table fixed at compile time, so equal inputs give equal results.
 */
#include "engine/Mathf.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine {

float Mathf::LerpAngle(float a, float b, float t) {
    // Takes the shorter way round: from 350 to 10 the difference -340 repeats to 20, so t = 0.5
    // gives 360. The result isn't wrapped back into one turn.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach, the target is returned exactly as passed. From 350 towards 10, a step of 30
    // gives 10, while a step of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Moves like a critically damped spring. currentVelocity carries the motion between calls, so the
// caller must keep one variable per smoothed value and pass it back unchanged.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float change = current - target;
    float originalTo = target;
    // Limits speed by limiting the distance the spring sees. With maxSpeed 10 and smoothTime 0.5,
    // a gap of 20 is treated as 5, and target moves to match; originalTo keeps the real goal for
    // the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Never overshoot: snap and stop. Zero is what (output - originalTo) / deltaTime gives, minus the 0/0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Swaps the target for its nearest equivalent, so 350 towards 10 aims at 370 and the plain
    // version never goes the long way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// The signed shortest turn, above -180 and up to 180; exactly opposite angles give +180 from
// either side.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Written as a negation so that NaN is caught along with negative lengths.
    if (!(length > 0.0f)) {
        Debug::LogError("Mathf::Repeat: length must be positive, got " + std::to_string(length));
        return 0.0f;
    }
    // floor rather than truncation keeps negatives in range: -30 over 360 gives 330. The clamp
    // absorbs rounding, and a tiny negative t can still come out as length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    if (!(length > 0.0f)) {
        Debug::LogError("Mathf::PingPong: length must be positive, got " + std::to_string(length));
        return 0.0f;
    }
    // Folds a double-length cycle into a rise and a fall: t = 5 with length 3 stays 5 in the cycle
    // of 6, then gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::Round(float f) {
    // Infinity minus its own floor would be NaN, so non-finite values pass straight through.
    if (!std::isfinite(f)) return f;
    float lower = std::floor(f);
    float frac = f - lower;  // exact for floats
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.0f;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = Min(m, v);
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    // Starting from the first element, not zero, keeps the result right for all-negative lists;
    // only an empty list gives 0.
    float m = *values.begin();
    for (float v : values) m = Max(m, v);
    return m;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Min(m, v);
    return m;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Max(m, v);
    return m;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Without this cap the doubling below would overflow before it reached the value.
    if (value > (1 << 30)) return 1 << 30;  // the largest an int holds
    int p = 1;
    while (p < value) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    if (prev == 0) return next;
    // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
    return (value - prev < next - value) ? prev : next;
}

namespace {

// Our own fixed shuffle of 0..255 (xorshift-driven), doubled so lookups never wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<int, 256> base{};
    for (int i = 0; i < 256; ++i) base[i] = i;
    std::uint32_t s = 0x6A09E667u;
    // Each step swaps entry i with one from 0..i, so every value stays present exactly once.
    for (int i = 255; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        int j = static_cast<int>(s % static_cast<std::uint32_t>(i + 1));
        int tmp = base[i];
        base[i] = base[j];
        base[j] = tmp;
    }
    std::array<std::uint8_t, 512> p{};
    for (int i = 0; i < 512; ++i) p[i] = static_cast<std::uint8_t>(base[i & 255]);
    return p;
}

// The largest index used is 255 + 255 + 1 = 511, the last entry.
constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

// Has zero slope and curvature at 0 and 1, so neighbouring cells join without visible creases;
// Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The low three bits pick one of eight gradients, and the result is its dot product with the
// offset (x, y).
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Reduced as a double first, since a far coordinate may not fit an int. Cell -1 maps to 255 and
// cell 256 to 0, so the noise repeats every 256 units.
int LatticeIndex(double cell) { return static_cast<int>(cell - 256.0 * std::floor(cell / 256.0)) & 255; }

}  // namespace

// Blends the gradients of the four surrounding lattice corners into 0..1. At whole coordinates the
// result is 0.5, as the offset to the nearest corner is zero; callers must sample between them to
// see variation.
float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Debug::LogError("Mathf::PerlinNoise: coordinates must be finite");
        return 0.5f;
    }
    double cx = std::floor(static_cast<double>(x));
    double cy = std::floor(static_cast<double>(y));
    float tx = static_cast<float>(static_cast<double>(x) - cx);
    float ty = static_cast<float>(static_cast<double>(y) - cy);
    int ix = LatticeIndex(cx);
    int iy = LatticeIndex(cy);

    // Hashes x first, then adds y, so each corner's gradient depends on both and adjoining cells
    // agree on the corners they share.
    int a = kPerm[ix], b = kPerm[ix + 1];
    int aa = kPerm[a + iy], ab = kPerm[a + iy + 1];
    int ba = kPerm[b + iy], bb = kPerm[b + iy + 1];

    float u = Fade(tx), v = Fade(ty);
    float bottom = LerpUnclamped(Grad(aa, tx, ty), Grad(ba, tx - 1.0f, ty), u);
    float top = LerpUnclamped(Grad(ab, tx, ty - 1.0f), Grad(bb, tx - 1.0f, ty - 1.0f), u);
    float n = LerpUnclamped(bottom, top, v);  // within [-1, 1] for these gradients
    return Clamp01(0.5f + 0.5f * n);
}

namespace detail {
// type must point to a valid C string, as it is turned into a std::string.
void LogBadComponentIndex(const char* type, int index) {
    Debug::LogError(std::string(type) + ": component index " + std::to_string(index) + " is out of range");
}
}  // namespace detail

}  // namespace engine
