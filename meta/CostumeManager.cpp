/*
 * Holds the costume list and finds the one the player wears. Init publishes the manager, indexes
 * the costumes by id and loads their templates; CurrentCostume then maps the saved id to a list
 * entry through that index. Init has to run first, and again after the list changes, because the
 * index stores positions.
 */
#include "meta/CostumeManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/PrefsWrapper.h"

namespace game {

HAVLOK_COMPONENT(CostumeManager)

namespace {
constexpr std::string_view kCurrentCostumeKey = "CurrentCostume";
}

void CostumeManager::CostumeDefinition::Describe(engine::Fields<CostumeDefinition>& f) {
    f.Field("name", &CostumeDefinition::name);
    f.Field("id", &CostumeDefinition::id);
    f.Field("description", &CostumeDefinition::description);
    f.Field("price", &CostumeDefinition::price);
    f.Field("prefabPath", &CostumeDefinition::prefabPath);
    // The numbers must match the Gender enum, as these names stand for its values.
    f.Field("gender", &CostumeDefinition::gender, {{"Male", 0}, {"Female", 1}});
    f.Field("fppOnly", &CostumeDefinition::fppOnly);
    f.Field("subOnly", &CostumeDefinition::subOnly);
    f.Field("iapOnly", &CostumeDefinition::iapOnly);
    f.Field("iapID", &CostumeDefinition::iapID);
}

void CostumeManager::Describe(engine::Fields<CostumeManager>& f) { f.Field("costumes", &CostumeManager::costumes); }

engine::Template CostumeManager::CostumeDefinition::GetPrefab() {
    // Only a template that loaded counts as cached; after an empty result the next call tries
    // again.
    if (!loadedPrefab) loadedPrefab = engine::Template::Load(prefabPath);
    return loadedPrefab;
}

void CostumeManager::Init() {
    Inst = this;
    // The index is static and outlives a manager, so entries of an earlier one are cleared first.
    CostumeLookup.clear();
    // emplace keeps the first entry of a repeated id: for ids a, b, a, the id a leads to place 0.
    for (size_t i = 0; i < costumes.size(); ++i) CostumeLookup.emplace(costumes[i].id, i);
    // Read now, so that dressing the player at a level start reads no file.
    for (CostumeDefinition& c : costumes)
        if (!c.prefabPath.empty()) c.GetPrefab();
}

CostumeManager::CostumeDefinition* CostumeManager::CurrentCostume() {
    if (!Inst || Inst->costumes.empty()) return nullptr;
    const std::string id = PrefsWrapper::GetString(kCurrentCostumeKey, Inst->costumes.front().id);
    auto it = CostumeLookup.find(id);
    // The bounds test covers a list that has become shorter since Init built the index. The
    // pointer returned leads into the vector, so it lasts only until the list is resized.
    if (it != CostumeLookup.end() && it->second < Inst->costumes.size()) return &Inst->costumes[it->second];
    engine::Debug::LogWarning("[CostumeManager] Saved costume '" + id + "' is not in the list; wearing the first");
    // The saved id is not overwritten, so the choice takes effect again if that costume returns to
    // the list.
    return &Inst->costumes.front();
}

}  // namespace game
