#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Okit.h"
#include "engine/Fields.h"

namespace game {

// A level's fixed sequence of layouts, each placed once at its distance from the stage's start.
struct OkitSet {
    struct OkitSetEntry {
        float startDistance = 0;
        std::string okitPath;   // "okit" in the asset
        std::shared_ptr<const Okit> okit;
        bool spawned = false;

        static void Describe(engine::Fields<OkitSetEntry>& f);
    };

    std::vector<OkitSetEntry> entries;
    std::string name;

    void SetNotYetSpawned();

    // Loaded once and shared, so a level's set keeps one set of flags; none (logged) when missing or malformed.
    static std::shared_ptr<OkitSet> Load(std::string_view resourcePath);
    static void ClearCache();

    static void Describe(engine::Fields<OkitSet>& f);
};

}  // namespace game
