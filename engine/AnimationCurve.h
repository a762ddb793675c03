#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

// Cubic Hermite segments between keys, held flat before the first key and after the last.
// An infinite tangent on either side of a segment makes it stepped (holds the left key's value).
class AnimationCurve {
public:
    using Keyframe = engine::Keyframe;

    // Sorted by time; edit through the methods, or call SetKeys after changing it by hand.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Number of keys.
    int length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const;

    float Evaluate(float time) const;
    // The same over keys held elsewhere (sorted by time, as a curve keeps them).
    static float Evaluate(const Keyframe* keys, size_t count, float time);
    // The same, for a caller whose times mostly grow (a flight, a clip): `segment` keeps where the last time
    // fell and the search starts there. Any value of it gives the same result; 0 is a fine start.
    static float Evaluate(const Keyframe* keys, size_t count, float time, size_t& segment);

    // New key with tangents following its neighbours. Returns its index, or -1 if a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> newKeys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

// A short curve worked out once as one cubic per segment, in the time since the segment's start, for a caller
// that samples the same keys many times (a label's size over its flight): a sample is a few comparisons and
// multiply-adds instead of the Hermite basis and a division. Its values are Evaluate's within a few float
// roundings (exactly at and outside the ends); a curve changed later is not seen.
class CurveCubics {
public:
    static constexpr size_t kMaxKeys = 4;

    // Keys sorted by time, as a curve holds them. False, keeping nothing, when there are more than fit or a
    // segment is too narrow for a float's range.
    bool Set(const Keyframe* keys, size_t count);
    float Evaluate(float time) const {
        if (count == 0) return 0.0f;
        if (!(time > times[0])) return first;   // NaN too
        if (time >= times[count - 1]) return last;
        // The number of keys at or before time, as Evaluate counts them (the unused times are infinite).
        size_t upper = 0;
        for (size_t k = 1; k < kMaxKeys; ++k) upper += times[k] <= time ? 1 : 0;
        const Cubic& c = segments[upper];
        const float u = time - times[upper];
        return ((c.a * u + c.b) * u + c.c) * u + c.d;
    }

private:
    struct Cubic {
        float a = 0, b = 0, c = 0, d = 0;
    };
    float times[kMaxKeys]{};
    Cubic segments[kMaxKeys - 1];
    float first = 0, last = 0;
    size_t count = 0;
};

}  // namespace engine
