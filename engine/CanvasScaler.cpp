/*
 * Works out a scale factor from the screen size and the component's settings, and writes it to the
 * Canvas on the same object. Handle is the entry point, run on enable and on each update; it goes
 * through CurrentScaleFactor, which calls ComputeScaleFactor again only when the gathered inputs
 * differ from the last ones.
 */
#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceInfo.h"
#include "engine/Mathf.h"

namespace engine {

HAVLOK_COMPONENT(engine::CanvasScaler)

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
    f.Field("uiScaleMode", &CanvasScaler::uiScaleMode, {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    f.Field("scaleFactor", &CanvasScaler::scaleFactor);
    f.Field("referenceResolution", &CanvasScaler::referenceResolution);
    f.Field("screenMatchMode", &CanvasScaler::screenMatchMode,
            {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

// With a 1600x600 screen and an 800x600 reference, rw is 2 and rh is 1: Expand gives 1, Shrink
// gives 2, and a match of 0.5 gives 2^0.5, about 1.41.
float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float rw = static_cast<float>(DeviceInfo::screenWidth) / referenceResolution.x;
    float rh = static_cast<float>(DeviceInfo::screenHeight) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blended in log space, so that halfway between a 2x and a 0.5x ratio is 1x.
    float weighted = Mathf::Lerp(std::log2(rw), std::log2(rh), matchWidthOrHeight);
    return std::pow(2.0f, weighted);
}

CanvasScaler::Inputs CanvasScaler::Now() const {
    return {DeviceInfo::screenWidth, DeviceInfo::screenHeight, uiScaleMode, scaleFactor, referenceResolution,
            screenMatchMode, matchWidthOrHeight};
}

float CanvasScaler::CurrentScaleFactor() const {
    Inputs now = Now();
    // The stored width starts at -1, so the first call computes. A setting that affects the result
    // must also be in Inputs, or changing it leaves a stale factor.
    if (!(now == computedFor)) {
        computed = ComputeScaleFactor();
        computedFor = now;
    }
    return computed;
}

void CanvasScaler::Handle() {
    if (canvasVersion != gameObject()->ComponentsVersion()) {
        canvas = GetComponent<Canvas>();
        canvasVersion = gameObject()->ComponentsVersion();
    }
    if (canvas) canvas->scaleFactor = CurrentScaleFactor();
}

}  // namespace engine
