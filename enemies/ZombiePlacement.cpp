/*
 * Decides whether an authored zombie may appear in the current chapter, and binds its asset
 * fields. The type is checked before the element, so a missing variant is reported as Invalid only
 * for a type the chapter allows.
 */
#include "enemies/ZombiePlacement.h"

#include <algorithm>

#include "enemies/EnemyManager.h"
#include "run/ChapterManager.h"
#include "run/EnumFields.h"

namespace game {

ZombiePlacement::Allowed ZombiePlacement::IsCurrentlyAllowed() const {
    const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
    // With no current chapter there is no list of allowed types, so nothing may appear.
    if (!chapter) return Allowed::No;
    const auto& allowed = chapter->allowedEnemies;
    if (std::find(allowed.begin(), allowed.end(), enemy) == allowed.end()) return Allowed::No;
    // A plain zombie needs no variant; only elemental ones go on to the roster lookup.
    if (element == Element::None) return Allowed::Yes;
    auto byType = EnemyManager::variantLookup.find(enemy);
    if (byType == EnemyManager::variantLookup.end()) return Allowed::Invalid;
    auto variant = byType->second.find(element);
    if (variant == byType->second.end()) return Allowed::Invalid;
    return variant->second.IsCurrentlyAllowed() ? Allowed::Yes : Allowed::No;
}

void ZombiePlacement::Describe(engine::Fields<ZombiePlacement>& f) {
    f.Field("index", &ZombiePlacement::index);
    EnumField(f, "enemy", &ZombiePlacement::enemy);
    EnumField(f, "element", &ZombiePlacement::element);
    f.Field("moveForwards", &ZombiePlacement::moveForwards);
}

}  // namespace game
