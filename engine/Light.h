#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadowResolution { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

// A light as state: nothing is lit; the game sets and reads its values.
class Light final : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float shadowStrength = 1;
    LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;

    std::string TypeName() const override { return "Light"; }
    static void Describe(Fields<Light>& f);
};

}  // namespace engine
