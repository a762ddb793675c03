#pragma once
#include <string>

#include "engine/Application.h"

namespace engine {

// What the device reports about itself: system, screen and quality. The host and tests set these; the
// defaults describe a mid-range phone.
class DeviceInfo {
public:
    static std::string operatingSystem;   // e.g. "Android OS 11 / API-30 (...)"
    static std::string deviceModel;
    static int systemMemorySize;          // MB
    static int screenWidth;               // pixels, the current resolution
    static int screenHeight;
    static int nativeWidth;               // pixels, the panel's own size, whatever resolution is set
    static int nativeHeight;
    static float screenDpi;
    static bool fullScreen;
    static int refreshRate;               // Hz
    static int qualityLevel;

    // One source for these: the application's own values.
    static RuntimePlatform platform() { return Application::platform; }
    static int targetFrameRate() { return Application::targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Application::targetFrameRate = fps; }

    // Non-positive sizes are refused (logged), the screen keeps its resolution.
    static void SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate = 0);
    // Negative levels are clamped to 0.
    static void SetQualityLevel(int level);
    static int GetQualityLevel() { return qualityLevel; }

    // Back to the defaults (the application's platform and frame rate are left alone).
    static void Reset();
};

}  // namespace engine
