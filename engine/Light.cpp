/*
 * Registers the light component and describes its state to the field table, with enum values given
 * by name.
 */
#include "engine/Light.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::Light)

void Light::Describe(Fields<Light>& f) {
    // The numbers repeat those of LightType, so the list and the enum must change together.
    f.Field("type", &Light::type, {{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
    f.Field("range", &Light::range);
    f.Field("shadowStrength", &Light::shadowStrength);
    f.Field("shadowResolution", &Light::shadowResolution,
            {{"FromQualitySettings", -1}, {"Low", 0}, {"Medium", 1}, {"High", 2}, {"VeryHigh", 3}});
}

}  // namespace engine
