#include "foundation/LowEndDevice.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/DeviceInfo.h"
#include "engine/Log.h"

namespace game {

namespace {
constexpr int kRefreshRate = 60;
}

bool LowEndDevice::IsLowEnd() { return !engine::Application::isEditor; }

void LowEndDevice::SetResolution(float multiplier) {
    // From the panel's own size: scaling the current one would shrink the screen again at every start-up of
    // the same process (the settings restart).
    int width = static_cast<int>(static_cast<float>(engine::DeviceInfo::nativeWidth) * multiplier);
    int height = static_cast<int>(static_cast<float>(engine::DeviceInfo::nativeHeight) * multiplier);
    engine::DeviceInfo::SetResolution(width, height, true, kRefreshRate);
}

void LowEndDevice::DownRes() {
    // Devices that cannot tell their density report 0; the resolution then stays as it is.
    if (!(engine::DeviceInfo::screenDpi > 0.f)) {
        engine::Debug::LogWarning("[LowEndDevice] the screen reports no density; the resolution is kept");
        return;
    }
    float targetDpi = engine::DeviceInfo::screenDpi < 300.f ? 140.f : 280.f;
    engine::Vector2 resolution = DpiToResolution(targetDpi);
    engine::DeviceInfo::SetResolution(static_cast<int>(resolution.x), static_cast<int>(resolution.y), true,
                                      kRefreshRate);
}

engine::Vector2 LowEndDevice::DpiToResolution(float dpi) {
    float diagonal = PhysicalScreenSize();
    float aspect = static_cast<float>(engine::DeviceInfo::screenWidth) / static_cast<float>(engine::DeviceInfo::screenHeight);
    float width = diagonal * aspect * dpi / std::sqrt(aspect * aspect + 1.f);
    return {width, width / aspect};
}

float LowEndDevice::PhysicalScreenSize() {
    float w = static_cast<float>(engine::DeviceInfo::screenWidth);
    float h = static_cast<float>(engine::DeviceInfo::screenHeight);
    return std::sqrt(w * w + h * h) / engine::DeviceInfo::screenDpi;
}

float LowEndDevice::DpiFromResolution(engine::Vector2 resolution, float screenSize) {
    return std::sqrt(resolution.x * resolution.x + resolution.y * resolution.y) / screenSize;
}

}  // namespace game
