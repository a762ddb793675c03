#pragma once
#include <vector>

#include "enemies/Element.h"
#include "enemies/EnemyType.h"
#include "engine/Fields.h"
#include "engine/Template.h"
#include "run/EnvironmentColourData.h"
#include "run/ProgressionChunkType.h"
#include "run/ProgressionTypes.h"

namespace game {

// A stage: its kit types in track order (the last is the house that ends it), its lighting and weather, and
// extra chances for elemental zombie variants.
struct ProgressionChunk {
    struct ExtraZombieVariantChances {
        EnemyType enemyType = EnemyType::Standard;
        Element element = Element::None;
        float extraProbability = 0;

        static void Describe(engine::Fields<ExtraZombieVariantChances>& f);
    };

    ProgressionChunkType chunkName = ProgressionChunkType::None;
    EnvironmentColourData chunkProgressionLighting;
    std::vector<ProgressionTypes> stageProgression;
    // The stage starts in a house of its own last type; else in one of the previous level's last type.
    bool useEndHavlokAtStart = true;
    std::vector<ExtraZombieVariantChances> extraZombieVariantChances;
    std::vector<engine::Template> possiblePFX;   // camera-attached weather, one chosen per stage

    static void Describe(engine::Fields<ProgressionChunk>& f);
};

}  // namespace game
