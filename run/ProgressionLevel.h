#pragma once
#include "engine/Fields.h"
#include "run/GameMode.h"
#include "run/ProgressionChunkType.h"
#include "run/Weapon.h"

namespace game {

// A level as an older layout of the data described it; nothing reads it any more.
struct ProgressionLevel {
    ProgressionChunkType chunkName = ProgressionChunkType::Rural_Standard;
    GameMode chunkGameMode = GameMode::Standard;
    Weapon::Model weaponToUse = Weapon::Model::AssaultRifle_AR15;

    static void Describe(engine::Fields<ProgressionLevel>& f);
};

}  // namespace game
