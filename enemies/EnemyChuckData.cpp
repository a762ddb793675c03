/*
 * Ties each curve of a level to the field name it has in the data, so renaming a string here means
 * renaming the key in the data files as well.
 */
#include "enemies/EnemyChuckData.h"

namespace game {

void EnemyChuckData::Describe(engine::Fields<EnemyChuckData>& f) {
    f.Field("densityCurve", &EnemyChuckData::densityCurve);
    f.Field("standardVariantChanceCurve", &EnemyChuckData::standardVariantChanceCurve);
    f.Field("standardChanceCurve", &EnemyChuckData::standardChanceCurve);
    f.Field("tankChanceCurve", &EnemyChuckData::tankChanceCurve);
    f.Field("runnerChanceCurve", &EnemyChuckData::runnerChanceCurve);
    f.Field("critterChanceCurve", &EnemyChuckData::critterChanceCurve);
    f.Field("stalkerChanceCurve", &EnemyChuckData::stalkerChanceCurve);
    f.Field("shielderChanceCurve", &EnemyChuckData::shielderChanceCurve);
}

}  // namespace game
