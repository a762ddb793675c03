#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/KitDifficulty.h"
#include "enemies/ZombiePlacement.h"
#include "engine/Fields.h"

namespace game {

// An authored layout of zombies placed together along a stretch of the stage. Shipped as a data asset under
// "Okits/", named by its resource path.
struct Okit {
    float length = 30;
    KitDifficulty difficulty = KitDifficulty::Easy;
    std::vector<ZombiePlacement> enemies;
    std::string name;   // the asset's resource path

    // Loaded once and shared; none (logged) when the asset is missing or malformed.
    static std::shared_ptr<const Okit> Load(std::string_view resourcePath);
    static void ClearCache();

    static void Describe(engine::Fields<Okit>& f);
};

}  // namespace game
