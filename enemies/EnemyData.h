#pragma once
#include <vector>

#include "enemies/Element.h"
#include "enemies/EnemyType.h"
#include "engine/Fields.h"
#include "engine/Template.h"
#include "foundation/IProbabilityItem.h"

namespace game {

// One zombie type of the roster: its plain templates and its element variants.
class EnemyData {
public:
    // A variant of the type, with the level from which it may appear and its base chance.
    struct EnemyVariant {
        Element element = Element::None;
        int unlockLevelNum = 0;     // counted from 1 within the unlock chapter
        int unlockChapterNum = 0;   // counted from 0
        float probability = 0;      // a fraction
        engine::Template prefab;

        // The current chapter allows the element and the current level is at or past the unlock.
        bool IsCurrentlyAllowed() const;

        static void Describe(engine::Fields<EnemyVariant>& f);
    };

    // A weighted element of a level's variant chances.
    class VariantProbability final : public IProbabilityItem {
    public:
        Element element = Element::None;

        VariantProbability() = default;
        VariantProbability(Element element, float probability) : element(element), probability(probability) {}
        float Probability() const override { return probability; }
        void Probability(float value) { probability = value; }

    private:
        float probability = 0;
    };

    EnemyType type = EnemyType::Standard;
    std::vector<engine::Template> possiblePrefabs;
    std::vector<EnemyVariant> enemyVariants;

    static void Describe(engine::Fields<EnemyData>& f);
};

}  // namespace game
