/*
 * Names the fields of the zombie roster for the data reader and decides whether an element variant
 * may appear at the current place in the game. Without a valid current chapter the answer is no.
 */
#include "enemies/EnemyData.h"

#include <algorithm>

#include "run/ChapterManager.h"
#include "run/EnumFields.h"

namespace game {

bool EnemyData::EnemyVariant::IsCurrentlyAllowed() const {
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters || chapters->currentChapterIndex < 0 ||
        chapters->currentChapterIndex >= static_cast<int>(chapters->chapters.size()))
        return false;
    const auto& allowed = chapters->chapters[static_cast<size_t>(chapters->currentChapterIndex)].allowedElements;
    if (std::find(allowed.begin(), allowed.end(), element) == allowed.end()) return false;
    // Past the unlock chapter the level no longer matters.
    if (chapters->currentChapterIndex > unlockChapterNum) return true;
    // unlockLevelNum counts from 1 and the safe house index from 0: an unlock at level 3 opens at
    // index 2.
    return chapters->currentChapterIndex == unlockChapterNum && chapters->currentSafeHouseIndex >= unlockLevelNum - 1;
}

void EnemyData::EnemyVariant::Describe(engine::Fields<EnemyVariant>& f) {
    EnumField(f, "element", &EnemyVariant::element);
    f.Field("unlockLevelNum", &EnemyVariant::unlockLevelNum);
    f.Field("unlockChapterNum", &EnemyVariant::unlockChapterNum);
    f.Field("probability", &EnemyVariant::probability);
    f.Field("prefab", &EnemyVariant::prefab);
}

void EnemyData::Describe(engine::Fields<EnemyData>& f) {
    EnumField(f, "type", &EnemyData::type);
    f.Field("possiblePrefabs", &EnemyData::possiblePrefabs);
    f.Field("enemyVariants", &EnemyData::enemyVariants);
}

}  // namespace game
