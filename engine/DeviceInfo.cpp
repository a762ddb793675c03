/*
 * Holds the device's reported values as plain static fields that start from one set of constants.
 * Reset assigns the same constants again, so a new field needs its default in both places. Nothing
 * here locks, so callers on several threads must coordinate themselves.
 */
#include "engine/DeviceInfo.h"

#include "engine/Log.h"

namespace engine {

namespace {
// A mid-range phone.
constexpr const char* kOperatingSystem = "Android OS 11 / API-30 (RP1A.200720.012/release-keys)";
constexpr const char* kDeviceModel = "Generic Phone M5";
constexpr int kMemory = 4096, kWidth = 1080, kHeight = 2400, kRefresh = 60, kQuality = 1;
constexpr float kDpi = 405;
}  // namespace

std::string DeviceInfo::operatingSystem = kOperatingSystem;
std::string DeviceInfo::deviceModel = kDeviceModel;
int DeviceInfo::systemMemorySize = kMemory;
int DeviceInfo::screenWidth = kWidth;
int DeviceInfo::screenHeight = kHeight;
int DeviceInfo::nativeWidth = kWidth;
int DeviceInfo::nativeHeight = kHeight;
float DeviceInfo::screenDpi = kDpi;
bool DeviceInfo::fullScreen = true;
int DeviceInfo::refreshRate = kRefresh;
int DeviceInfo::qualityLevel = kQuality;

// Changes the current size only; nativeWidth and nativeHeight stay as they are. A refused call
// returns before any write, so fullScreen and refreshRate are kept too.
void DeviceInfo::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("[Screen] refused resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    screenWidth = width;
    screenHeight = height;
    fullScreen = fullscreen;
    // Zero, the default argument, or a negative rate means no preference and keeps the present
    // one.
    if (preferredRefreshRate > 0) refreshRate = preferredRefreshRate;
}

void DeviceInfo::SetQualityLevel(int level) { qualityLevel = level < 0 ? 0 : level; }

void DeviceInfo::Reset() {
    operatingSystem = kOperatingSystem;
    deviceModel = kDeviceModel;
    systemMemorySize = kMemory;
    screenWidth = kWidth;
    screenHeight = kHeight;
    nativeWidth = kWidth;
    nativeHeight = kHeight;
    screenDpi = kDpi;
    fullScreen = true;
    refreshRate = kRefresh;
    qualityLevel = kQuality;
}

}  // namespace engine
