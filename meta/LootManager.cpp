#include "meta/LootManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "run/ChapterManager.h"

namespace game {

HAVLOK_COMPONENT(LootManager)

void LootManager::Describe(engine::Fields<LootManager>& f) {
    f.Field("timeUntilForcedDrop", &LootManager::timeUntilForcedDrop);
    f.Field("minimumKitsBeforeLoot", &LootManager::minimumKitsBeforeLoot);
    f.Field("fppLevelScaling", &LootManager::fppLevelScaling);
    f.Field("legendaryIapLevelScaling", &LootManager::legendaryIapLevelScaling);
}

bool LootManager::IsForcedDropLevel() {
    const ChapterManager* chapters = ChapterManager::instance.get();
    return chapters && chapters->currentChapterIndex == 0 &&
           (chapters->currentSafeHouseIndex == 4 || chapters->currentSafeHouseIndex == 9);
}

void LootManager::Init() {
    if (!instance) instance = this;
    currentKitsSinceLoot = minimumKitsBeforeLoot;
}

void LootManager::Update() {
    if (IsForcedDropLevel()) timer -= engine::Time::deltaTime;
}

void LootManager::StartRun() {
    currentLootCollection.clear();
    if (IsForcedDropLevel()) timer = timeUntilForcedDrop;
}

std::vector<LootItem> LootManager::PopulateLegendaryIAPChest() {
    LootItem item(Rarity::Legendary, LootType::Weapon, "");
    item.isLegendaryIAP = true;
    return {item};
}

std::vector<LootItem> LootManager::PopulateLegendaryTrial() {
    LootItem item(Rarity::Legendary, LootType::Weapon, "");
    item.isLegendaryTrial = true;
    return {item};
}

void LootManager::AddToCurrentLoot(const engine::Vector3& screenPosition, const LootItem& item) {
    currentLootCollection.push_back(item);
    // TODO: fly the rarity's icon from screenPosition to the HUD's loot counter once the HUD has one.
    (void)screenPosition;
}

void LootManager::AddToCurrentLoot(const engine::Vector3& screenPosition, const std::vector<LootItem>& items) {
    for (const LootItem& item : items) AddToCurrentLoot(screenPosition, item);
}

void LootManager::TransferToLostItems() {
    lostLootCollection = currentLootCollection;
    currentLootCollection.clear();
}

void LootManager::ClearLoot() {
    currentLootCollection.clear();
    lostLootCollection.clear();
}

}  // namespace game
