/*
 * Sets the start colour of each particle system in its list to opaque white, passing over
 * references that are not set.
 */
#include "run/PFXColourOverride.h"

#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"

namespace game {

HAVLOK_COMPONENT(PFXColourOverride)

void PFXColourOverride::Describe(engine::Fields<PFXColourOverride>& f) { f.Field("toChange", &PFXColourOverride::toChange); }

void PFXColourOverride::SetColours() {
    for (const auto& ps : toChange)
        if (ps) ps->startColor = engine::Color(1, 1, 1, 1);
}

}  // namespace game
