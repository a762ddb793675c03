#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "meta/LootItem.h"

namespace game {

// The loot of the current run and the loot lost at the last death. For now the run's bookkeeping; the
// drops come with the emblems.
class LootManager final : public engine::Component {
public:
    static inline engine::Ref<LootManager> instance;

    float timeUntilForcedDrop = 35;
    int minimumKitsBeforeLoot = 4;
    // Levels above an item's own that a first-purchase-pack or bought legendary weapon may follow the player.
    int fppLevelScaling = 100;
    int legendaryIapLevelScaling = 50;

    std::vector<LootItem> currentLootCollection;
    std::vector<LootItem> lostLootCollection;
    float timer = 0;
    int currentKitsSinceLoot = 0;

    void Init();
    void StartRun();
    void TransferToLostItems();
    // Drops the run's loot and the lost loot.
    void ClearLoot();
    // The legendary chest: one new Legendary weapon entry marked as bought.
    static std::vector<LootItem> PopulateLegendaryIAPChest();
    // The trial chest of the rewarded ad: one Legendary weapon entry marked as the trial weapon.
    static std::vector<LootItem> PopulateLegendaryTrial();
    void AddToCurrentLoot(const engine::Vector3& screenPosition, const LootItem& item);
    void AddToCurrentLoot(const engine::Vector3& screenPosition, const std::vector<LootItem>& items);

    std::string TypeName() const override { return "LootManager"; }
    static void Describe(engine::Fields<LootManager>& f);

protected:
    void Update() override;

private:
    // The first chapter's levels with a guaranteed drop.
    static bool IsForcedDropLevel();
};

}  // namespace game
