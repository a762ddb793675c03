/*
 * Reads one weather effect's environment kind, by name or number, and its particles.
 */
#include "run/EnvPFX.h"

#include "engine/ParticleSystem.h"
#include "run/EnumFields.h"

namespace game {

void EnvPFX::Describe(engine::Fields<EnvPFX>& f) {
    EnumField(f, "tpye", &EnvPFX::tpye);
    f.Field("particles", &EnvPFX::particles);
}

}  // namespace game
