#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "enemies/EnemyType.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/RecycleStack.h"
#include "meta/InventoryItem.h"
#include "meta/LootItem.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What a kill drops and the loot of the current run: a burst of coins worth the level's cash per kill, and
// sometimes a weapon (forced drops always, otherwise a chance by kind that shrinks with the drops already
// collected, and a guaranteed drop on two early levels), shown as an emblem at the kill. It also builds the
// one-weapon chests and keeps the run's loot apart from the loot lost at death.
class LootManager final : public engine::Component {
public:
    // A cumulative threshold in percent.
    struct RarityWithChance {
        Rarity rarity = Rarity::Common;
        float chance = 0;
        static void Describe(engine::Fields<RarityWithChance>& f);
    };

    static inline engine::Ref<LootManager> instance;

    std::vector<RarityWithChance> randomWeaponRarityChances{
        {Rarity::Common, 65}, {Rarity::Uncommon, 90}, {Rarity::Rare, 101}};
    int maxLootDrops = 3;
    float percentageChanceStandardLoot = 3;
    float percentageChanceTankLoot = 3;
    float percentageChanceExplodingLoot = 3;
    float percentageChanceCritterLoot = 3;
    float percentageChanceEliteLoot = 20;
    float chanceOfLoot = 20;
    int cashFlyoutsStandard = 6;
    int cashFlyoutsTank = 10;
    int cashFlyoutsSpeed = 4;
    int cashFlyoutsCritter = 2;
    int cashFlyoutsElite = 10;
    int cashFlyoutsBoss = 20;
    float timeUntilForcedDrop = 35;
    int maxHigherLevelDrop = 0;
    // Levels above an item's own that a first-purchase-pack or bought legendary weapon may follow the player.
    int fppLevelScaling = 100;
    int legendaryIapLevelScaling = 50;
    float randomBoxScrapChance = 20;
    std::array<float, 5> rarityMultipliers{1, 1.5f, 2, 3, 5};
    engine::Template emblemPrefab;
    int minimumKitsBeforeLoot = 4;

    std::vector<LootItem> currentLootCollection;
    std::vector<LootItem> lostLootCollection;
    RecycleStack emblemStack;
    float timer = 0;
    int currentKitsSinceLoot = 0;

    void Init();
    void UpdateRemoteSettings();
    void StartRun();

    // A kill's rewards, once per death, at the dead actor's node: coins, and maybe a weapon. No type is a boss.
    void TrySpawnZombieLoot(engine::Transform* parent, std::optional<EnemyType> type, bool isElite,
                            const std::optional<LootItem>& forcedDrop);
    void CaluclateZombieLootDrop(engine::Transform* parent, const std::optional<LootItem>& forcedDrop);
    static Rarity SelectItemRarity(const std::vector<RarityWithChance>& chances);
    engine::GameObject* SpawnEmblem(const LootItem& lootItem, engine::Transform* parent);
    void RecycleEmblem(engine::GameObject* emblem);

    void AddToCurrentLoot(const engine::Vector3& screenPosition, const LootItem& item);
    void AddToCurrentLoot(const engine::Vector3& screenPosition, const std::vector<LootItem>& items);
    void AddLootOfRarity(const engine::Vector3& screenPosition, Rarity rarity);
    void RemoveFromCurrentLoot(const LootItem& item);
    void TransferToLostItems();
    // Drops the run's loot and the lost loot.
    void ClearLoot();
    void ClearLostItems() { lostLootCollection.clear(); }
    const std::vector<LootItem>& GetCurrentItems() const { return currentLootCollection; }
    const std::vector<LootItem>& GetLostItems() const { return lostLootCollection; }

    // One-weapon chests.
    static std::vector<LootItem> PopulateMenuFreeChest(Rarity rarity);
    // The legendary chest: one new Legendary weapon entry marked as bought.
    static std::vector<LootItem> PopulateLegendaryIAPChest();
    // The trial chest of the rewarded ad: one Legendary weapon entry marked as the trial weapon.
    static std::vector<LootItem> PopulateLegendaryTrial();
    std::vector<LootItem> PopulateRandomLootBox();
    std::vector<LootItem> PopulateRandomLootBox(Rarity rarity);

    // A loot entry made into a new owned item.
    InventoryItem CalculateWeaponUnlock(const LootItem& item) const;

    std::string TypeName() const override { return "LootManager"; }
    static void Describe(engine::Fields<LootManager>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The first chapter's levels with a guaranteed drop.
    static bool IsForcedDropLevel();
    // The kill's point on the screen, through the follow camera.
    static engine::Vector3 ScreenPointOf(const engine::Transform* node);
    static std::string RandomSkinOf(Rarity rarity);
    void PlayLootSound();

    unsigned long long remoteToken = 0;
};

}  // namespace game
