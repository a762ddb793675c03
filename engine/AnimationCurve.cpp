#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> initial) { SetKeys(std::vector<Keyframe>(initial)); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> initial) { SetKeys(std::move(initial)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> newKeys) {
    // A NaN time would break the ordering every lookup relies on.
    auto bad = std::remove_if(newKeys.begin(), newKeys.end(), [](const Keyframe& k) { return !std::isfinite(k.time); });
    if (bad != newKeys.end()) {
        Debug::LogError("AnimationCurve: dropped " + std::to_string(newKeys.end() - bad) +
                        " key(s) with a non-finite time");
        newKeys.erase(bad, newKeys.end());
    }
    std::stable_sort(newKeys.begin(), newKeys.end(), EarlierKey);
    keys = std::move(newKeys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    static const Keyframe kNone{};
    if (index < 0 || index >= length()) {
        Debug::LogError("AnimationCurve: key index " + std::to_string(index) + " is out of range (" +
                        std::to_string(length()) + " keys)");
        return kNone;
    }
    return keys[index];
}

float AnimationCurve::Evaluate(float time) const { return Evaluate(keys.data(), keys.size(), time); }

namespace {

// The value inside the curve's span, between keys i1 - 1 and i1.
float Segment(const Keyframe* keys, size_t i1, float time) {
    const Keyframe& k0 = keys[i1 - 1];
    const Keyframe& k1 = keys[i1];

    float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    float m0 = k0.outTangent, m1 = k1.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

}  // namespace

float AnimationCurve::Evaluate(const Keyframe* keys, size_t count, float time) {
    if (count == 0) return 0.0f;
    const Keyframe& first = keys[0];
    const Keyframe& last = keys[count - 1];
    if (std::isnan(time) || time <= first.time) return first.value;
    if (time >= last.time) return last.value;

    // The segment: the number of keys at or before time. A short curve counts them without branching, since
    // many callers evaluate at unrelated times and a search would guess its way wrong.
    size_t upper = 0;
    if (count <= 8) {
        for (size_t k = 0; k < count; ++k) upper += keys[k].time <= time ? 1 : 0;
    } else {
        upper = static_cast<size_t>(
            std::upper_bound(keys, keys + count, time, [](float t, const Keyframe& k) { return t < k.time; }) - keys);
    }
    return Segment(keys, std::clamp<size_t>(upper, 1, count - 1), time);
}

float AnimationCurve::Evaluate(const Keyframe* keys, size_t count, float time, size_t& segment) {
    if (count == 0) return 0.0f;
    if (std::isnan(time) || time <= keys[0].time) return keys[0].value;
    if (time >= keys[count - 1].time) return keys[count - 1].value;
    // The number of keys at or before time, walked to from the last one: inside the span it lies in
    // 1 .. count - 1.
    size_t upper = std::clamp<size_t>(segment, 1, count - 1);
    while (upper < count - 1 && keys[upper].time <= time) ++upper;
    while (upper > 1 && keys[upper - 1].time > time) --upper;
    segment = upper;
    return Segment(keys, upper, time);
}

bool CurveCubics::Set(const Keyframe* keys, size_t n) {
    *this = CurveCubics();
    if (n > kMaxKeys) return false;
    count = n;
    for (size_t k = 0; k < kMaxKeys; ++k) times[k] = k < n ? keys[k].time : std::numeric_limits<float>::infinity();
    if (n == 0) return true;
    first = keys[0].value;
    last = keys[n - 1].value;
    for (size_t i = 1; i < n; ++i) {
        const Keyframe& k0 = keys[i - 1];
        const Keyframe& k1 = keys[i];
        Cubic& c = segments[i - 1];
        // The same cases as the Hermite segment: no width holds the right value, an infinite tangent the left.
        const float width = k1.time - k0.time;
        if (!(width > 0.0f)) {
            c.d = k1.value;
            continue;
        }
        if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
            c.d = k0.value;
            continue;
        }
        // The Hermite basis multiplied out in s = u / width, then scaled to u, in double so that the rounding
        // is the float's last.
        const double w = width, p0 = k0.value, p1 = k1.value, m0 = w * k0.outTangent, m1 = w * k1.inTangent;
        const double s3 = 2 * p0 + m0 - 2 * p1 + m1;
        const double s2 = -3 * p0 - 2 * m0 + 3 * p1 - m1;
        c.a = static_cast<float>(s3 / (w * w * w));
        c.b = static_cast<float>(s2 / (w * w));
        c.c = k0.outTangent;
        c.d = k0.value;
        // A segment too narrow for floats' range keeps nothing: the caller evaluates the keys themselves.
        if (!std::isfinite(c.a) || !std::isfinite(c.b)) {
            *this = CurveCubics();
            return false;
        }
    }
    return true;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        Debug::LogError("AnimationCurve: cannot add a key at a non-finite time");
        return -1;
    }
    auto pos = std::lower_bound(keys.begin(), keys.end(), key, EarlierKey);
    if (pos != keys.end() && pos->time == key.time) return -1;
    auto index = pos - keys.begin();
    keys.insert(pos, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    if (index < 0) return index;
    // Ends take the slope towards their neighbour, inner keys the mean of both sides.
    auto slope = [this](int a, int b) { return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time); };
    bool hasPrev = index > 0, hasNext = index + 1 < length();
    float tangent = 0.0f;
    if (hasPrev && hasNext) {
        tangent = 0.5f * (slope(index - 1, index) + slope(index, index + 1));
    } else if (hasPrev) {
        tangent = slope(index - 1, index);
    } else if (hasNext) {
        tangent = slope(index, index + 1);
    }
    keys[index].inTangent = keys[index].outTangent = tangent;
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Debug::LogError("AnimationCurve: cannot remove key " + std::to_string(index) + " of " +
                        std::to_string(length()));
        return;
    }
    keys.erase(keys.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

}  // namespace engine
