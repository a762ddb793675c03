/*
 * Loads layout assets by resource path and keeps each outcome in one process-wide map until
 * ClearCache empties it.
 */
#include "enemies/Okit.h"

#include <map>

#include "foundation/ResourceRecord.h"
#include "run/EnumFields.h"

namespace game {

namespace {
std::map<std::string, std::shared_ptr<const Okit>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Okit>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const Okit> Okit::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<Okit> okit = LoadResourceRecord<Okit>(resourcePath, "Okit");
    if (okit) okit->name = std::string(resourcePath);
    // A failed load is stored too, as null, so a missing asset is tried only once until the cache
    // is cleared.
    cache.emplace(std::string(resourcePath), okit);
    return okit;
}

// Layouts still held elsewhere stay alive; the next Load builds a new object.
void Okit::ClearCache() { Cache().clear(); }

void Okit::Describe(engine::Fields<Okit>& f) {
    f.Field("length", &Okit::length);
    EnumField(f, "difficulty", &Okit::difficulty);
    f.Field("enemies", &Okit::enemies);
}

}  // namespace game
