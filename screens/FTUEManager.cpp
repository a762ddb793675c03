#include "screens/FTUEManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/EnumFields.h"
#include "run/Player.h"
#include "ui/PanelID.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(FTUEManager)

void FTUEManager::FTUEData::Describe(engine::Fields<FTUEData>& f) {
    EnumField(f, "ftueState", &FTUEData::ftueState);
    f.Field("pauseOnShowText", &FTUEData::pauseOnShowText);
    f.Field("unpauseOnHideText", &FTUEData::unpauseOnHideText);
    f.Field("dataLocID", &FTUEData::dataLocID);
    f.Field("onComplete", &FTUEData::onComplete);
}

void FTUEManager::Describe(engine::Fields<FTUEManager>& f) {
    f.Field("isFtueDisabled", &FTUEManager::isFtueDisabled);
    f.Field("allFTUEData", &FTUEManager::allFTUEData);
    f.Field("freeEpicChestLevel", &FTUEManager::freeEpicChestLevel);
    f.Field("freeLevelSelectAvailableLevel", &FTUEManager::freeLevelSelectAvailableLevel);
    f.Field("level2WeaponSpawn", &FTUEManager::level2WeaponSpawn);
    f.Field("level2WeaponRarity", &FTUEManager::level2WeaponRarity);
    f.Field("startSlowDist", &FTUEManager::startSlowDist);
    f.Field("endSlowDist", &FTUEManager::endSlowDist);
    f.Field("spawnLootFromLevel", &FTUEManager::spawnLootFromLevel);
    f.Field("level1NumKits", &FTUEManager::level1NumKits);
    f.Field("level2NumKits", &FTUEManager::level2NumKits);
}

bool FTUEManager::ParseCompletedStates(const std::string& text, std::vector<FTUEState>& out) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto it = doc.find("completedStates");
    if (it == doc.end() || !it->is_array()) return false;
    std::vector<FTUEState> states;
    for (const auto& v : *it) {
        if (!v.is_number_integer()) return false;
        long long n = v.get<long long>();
        if (n < 0 || n >= static_cast<long long>(EnumInfo<FTUEState>::entries.size())) return false;
        states.push_back(static_cast<FTUEState>(n));
    }
    out = std::move(states);
    return true;
}

void FTUEManager::SaveCompletedStates() {
    nlohmann::json list = nlohmann::json::array();
    for (FTUEState s : completedFTUEStates) list.push_back(static_cast<int>(s));
    nlohmann::json doc = {{"completedStates", list}};
    SaveData::SetString(SavedKeys::ftueStatesComplete.key, doc.dump());
}

void FTUEManager::Init() {
    if (!instance) instance = this;

    const std::string saved = SaveData::GetString(SavedKeys::ftueStatesComplete.key, "");
    if (saved.empty()) {
        completedFTUEStates.clear();
        SaveCompletedStates();
    } else if (!ParseCompletedStates(saved, completedFTUEStates)) {
        // Keep the text as it is: a later completion rewrites it, and nothing already finished is replayed
        // twice by a reset here.
        engine::Debug::LogError("[FTUEManager] Unreadable completed steps '" + saved + "'; starting with none");
        completedFTUEStates.clear();
    }

    for (auto& data : allFTUEData) ftueDataDictionary.try_emplace(data.ftueState, std::move(data));
    allFTUEData.clear();
}

void FTUEManager::DeInit() { onComplete = nullptr; }

bool FTUEManager::FtueActive() {
    const PanelManager* panels = PanelManager::Instance.get();
    return panels && panels->IsScreenEnabled(PanelID::FTUE);
}

bool FTUEManager::IsStateComplete(FTUEState state) {
    return std::find(completedFTUEStates.begin(), completedFTUEStates.end(), state) != completedFTUEStates.end();
}

void FTUEManager::CompleteFTUEState(FTUEState state) {
    if (!IsStateComplete(state)) completedFTUEStates.push_back(state);
    SaveCompletedStates();
}

void FTUEManager::InitLevelFtue(int chapterIndex, int levelIndex) {
    (void)chapterIndex;
    (void)levelIndex;
    if (Player::instance) Player::instance->damageInvulnrability = false;
}

void FTUEManager::HandleSpawningEliteEnemy() {}

void FTUEManager::LevelEnd() {}

}  // namespace game
