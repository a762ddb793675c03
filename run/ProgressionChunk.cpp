/*
 * Lists a stage's fields by name, with enum members going through EnumField and the rest through
 * Field.
 */
#include "run/ProgressionChunk.h"

#include "run/EnumFields.h"

namespace game {

void ProgressionChunk::ExtraZombieVariantChances::Describe(engine::Fields<ExtraZombieVariantChances>& f) {
    EnumField(f, "enemyType", &ExtraZombieVariantChances::enemyType);
    EnumField(f, "element", &ExtraZombieVariantChances::element);
    f.Field("extraProbability", &ExtraZombieVariantChances::extraProbability);
}

void ProgressionChunk::Describe(engine::Fields<ProgressionChunk>& f) {
    EnumField(f, "chunkName", &ProgressionChunk::chunkName);
    f.Field("chunkProgressionLighting", &ProgressionChunk::chunkProgressionLighting);
    f.Field("stageProgression", &ProgressionChunk::stageProgression);
    f.Field("useEndHavlokAtStart", &ProgressionChunk::useEndHavlokAtStart);
    // Each element is described by the nested type's own Describe, so a new member there must be
    // added in that function, not here.
    f.Field("extraZombieVariantChances", &ProgressionChunk::extraZombieVariantChances);
    f.Field("possiblePFX", &ProgressionChunk::possiblePFX);
}

}  // namespace game
