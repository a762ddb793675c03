/*
 * Ties the values of a stage's lighting to the names they are described under. Names and members
 * match one for one, so a new member needs its own line here to be described.
 */
#include "run/EnvironmentColourData.h"

namespace game {

void EnvironmentColourData::Describe(engine::Fields<EnvironmentColourData>& f) {
    f.Field("lightingColour", &EnvironmentColourData::lightingColour);
    f.Field("fogColour", &EnvironmentColourData::fogColour);
    f.Field("highlightColour", &EnvironmentColourData::highlightColour);
    f.Field("ambientColour", &EnvironmentColourData::ambientColour);
    f.Field("fogStart", &EnvironmentColourData::fogStart);
    f.Field("fogEnd", &EnvironmentColourData::fogEnd);
    f.Field("lightingIntensity", &EnvironmentColourData::lightingIntensity);
    f.Field("offsetRotation", &EnvironmentColourData::offsetRotation);
}

}  // namespace game
