/*
 * Loads a level's sequence of layouts and resolves each entry's path to a shared Okit, so placing
 * needs no further lookup. The set itself is cached and mutable: everyone who loads the same path
 * shares its spawned flags.
 */
#include "enemies/OkitSet.h"

#include <map>

#include "engine/Log.h"
#include "foundation/ResourceRecord.h"

namespace game {

namespace {
std::map<std::string, std::shared_ptr<OkitSet>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<OkitSet>, std::less<>> cache;
    return cache;
}
}  // namespace

// The flags outlive a single play because the cached set does, so they must be reset before the
// sequence can be placed again.
void OkitSet::SetNotYetSpawned() {
    for (OkitSetEntry& e : entries) e.spawned = false;
}

std::shared_ptr<OkitSet> OkitSet::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<OkitSet> set = LoadResourceRecord<OkitSet>(resourcePath, "OkitSet");
    if (set) {
        set->name = std::string(resourcePath);
        for (OkitSetEntry& e : set->entries) {
            // A failed entry stays in the list with a null okit, so users of entries must check
            // for it.
            e.okit = Okit::Load(e.okitPath);
            if (!e.okit)
                engine::Debug::LogError("[OkitSet] " + set->name + " names the layout " + e.okitPath +
                                        ", which cannot be loaded; that entry places nothing");
        }
    }
    cache.emplace(std::string(resourcePath), set);
    return set;
}

void OkitSet::ClearCache() { Cache().clear(); }

void OkitSet::OkitSetEntry::Describe(engine::Fields<OkitSetEntry>& f) {
    f.Field("startDistance", &OkitSetEntry::startDistance);
    f.Field("okit", &OkitSetEntry::okitPath);
}

void OkitSet::Describe(engine::Fields<OkitSet>& f) { f.Field("entries", &OkitSet::entries); }

}  // namespace game
