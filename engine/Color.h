/*
 * Provides a float RGBA colour and its 8-bit counterpart, with arithmetic, blending and conversion
 * between RGB and HSV. The float type does not clamp its arithmetic, so values above 1 survive
 * until a clamping step such as the conversion to Color32. The two types convert into each other
 * implicitly, saturating and rounding on the way to bytes.
 */
#pragma once
#include <cmath>
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/Mathf.h"

namespace engine {

// Linear RGBA, components nominally in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    glm::vec4 toGlm() const { return {r, g, b, a}; }

    float operator[](int i) const {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            // A bad index is logged and reads as 0, so the caller carries on.
            default: detail::LogBadComponentIndex("Color", i); return 0.0f;
        }
    }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled with the rest: white * 0.5f is half transparent as well as grey.
    constexpr Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
    constexpr Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float d) { return *this = *this * d; }
    // Approximate, like the engine's 4-vectors.
    bool operator==(const Color& o) const {
        float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        // The limit is on the squared distance, so colours match when they are less than about
        // 0.00001 apart. One 8-bit step, about 0.0039, still counts as different. Such equality is
        // not transitive, so it doesn't suit keys or grouping.
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }

    // The weights add up to 1, so white gives 1; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max({r, g, b}); }

    static Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value all in [0, 1]; alpha is ignored.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
        // The strict comparisons send ties to a later branch. Grey therefore ends in the red one,
        // whose offset of 0 gives it hue 0.
        if (rgb.b > rgb.g && rgb.b > rgb.r) {
            HueFromDominant(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
        } else if (rgb.g > rgb.r) {
            HueFromDominant(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
        } else {
            HueFromDominant(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
        }
    }
    // Opaque result; without hdr the components are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
        Color c(v, v, v, 1.0f);
        if (s != 0.0f && v != 0.0f) {
            float h6 = h * 6.0f;
            // The floor, unlike a cast, rounds down for negative hues too, which keeps f in [0,
            // 1). A hue of -0.25 gives h6 = -1.5, sector -2 and f = 0.5, and the wrap below turns
            // the sector into 4.
            float sector = std::floor(h6);
            float f = h6 - sector;
            float p = v * (1.0f - s);
            float q = v * (1.0f - s * f);
            float t = v * (1.0f - s * (1.0f - f));
            // Hue wraps, so any whole number of turns lands in the same sector.
            int i = static_cast<int>(sector - 6.0f * std::floor(sector / 6.0f));
            // Each sector is a sixth of the colour circle: v is the strongest component, p the
            // weakest, and q falls or t rises between them. Hue 0.5 with s and v at 1 gives sector
            // 3, f = 0, p = 0 and q = 1, so the result is (0, 1, 1), cyan.
            switch (i) {
                case 0: c = {v, t, p}; break;
                case 1: c = {q, v, p}; break;
                case 2: c = {p, v, t}; break;
                case 3: c = {p, q, v}; break;
                case 4: c = {t, p, v}; break;
                default: c = {v, p, q}; break;
            }
        } else if (v == 0.0f) {
            c = {0.0f, 0.0f, 0.0f};
        }
        if (!hdr) {
            c.r = Mathf::Clamp01(c.r);
            c.g = Mathf::Clamp01(c.g);
            c.b = Mathf::Clamp01(c.b);
        }
        return c;
    }

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

private:
    // offset is the dominant component's place on the circle in sixths: red 0, green 2, blue 4.
    // The difference of the other two shifts the hue by up to one sixth either way. For (0, 0.5,
    // 1) blue dominates, so h = (4 - 0.5) / 6, about 0.583, with s = 1.
    static void HueFromDominant(float offset, float dominant, float c1, float c2, float& h, float& s, float& v) {
        v = dominant;
        // Black has no saturation or hue, and dividing by v would fail.
        if (v == 0.0f) {
            h = s = 0.0f;
            return;
        }
        float smallest = c1 > c2 ? c2 : c1;
        float diff = v - smallest;
        if (diff != 0.0f) {
            s = diff / v;
            h = offset + (c1 - c2) / diff;
        } else {
            s = 0.0f;
            h = offset + (c1 - c2);
        }
        h /= 6.0f;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to
        // about 0.917.
        if (h < 0.0f) h += 1.0f;
    }
};

// These are defined after the struct because a constexpr object needs its complete type; inline
// lets many sources include the header.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};  // the engine's warm yellow
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator*(float d, const Color& c) { return c * d; }

// 8-bit RGBA, for packed colours read from data.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Out-of-range components saturate.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32& o) const = default;

    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }
    static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

private:
    static std::uint8_t ToByte(float f) {
        float v = Mathf::Round(Mathf::Clamp01(f) * 255.0f);
        // Converting a NaN to an integer is undefined in C++, so it becomes 0 first.
        return static_cast<std::uint8_t>(std::isnan(v) ? 0.0f : v);
    }
    static std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
        // Clamping comes before the cast because t may lie outside [0, 1] here. From 10 to 20 at
        // 0.55 the value 15.5 becomes 15, while ToByte rounds.
        float v = Mathf::Clamp(Mathf::LerpUnclamped(x, y, t), 0.0f, 255.0f);  // truncates, like the engine
        return static_cast<std::uint8_t>(std::isnan(v) ? 0.0f : v);
    }
};

}  // namespace engine
