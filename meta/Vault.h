#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The savings box that fills with the coins collected. For now its start-up (cash, level, the running
// level rise) and its cash, saved at the run's fixed moments; the view and the purchases come with the
// store screen.
class Vault final : public engine::Component {
public:
    static inline engine::Ref<Vault> Inst;

    int startingConsumableCapacity = 5;
    int consumableCapacityperLevel = 1;
    int vaultBaseUpgradeTimeMins = 15;
    int vaultMinuteAdjustmentInterval = 5;
    int vaultMaxUpgradeTimeMins = 30;
    int costLevelIncreasePerUpgrade = 10;

    double Cash = 0;
    bool cachedPendingUpgrade = false;
    engine::DateTime cachedUpgradeEndTime = engine::DateTime::MinValue;

    // Saved over "Vault.Level", "Vault.PendingUpgrade", "Vault.UpgradeEndTime" and
    // "Vault.ExistingPlayerChecked"; setting the pending flag or the end time updates the cached copy.
    static int Level();
    static void Level(int value);
    bool PendingUpgrade() const;
    void PendingUpgrade(bool value);
    // An empty or unreadable text reads as the minimum date: no level rise is running.
    engine::DateTime UpgradeEndTime() const;
    void UpgradeEndTime(const engine::DateTime& value);
    static bool ExistingPlayerChecked();
    static void ExistingPlayerChecked(bool value);

    void Init();
    // The consumable store: the starting capacity plus the level's share, against the five kinds stored.
    int ConsumableCapacity() const;
    static int CurrentTotalConsumables();
    bool HasConsumableRoom() const { return CurrentTotalConsumables() < ConsumableCapacity(); }
    // Adds one of that kind (a ConsumablesManager::Consumable value) when there is room; false, adding
    // nothing, when the store is full or the kind is none of the five.
    bool TryAddConsumable(int kind);
    // Not flushed: it becomes durable with the next flush.
    void SaveCash();

    std::string TypeName() const override { return "Vault"; }
    static void Describe(engine::Fields<Vault>& f);

private:
    // Saved text that does not read as a number counts as 0.
    void LoadCash();
};

}  // namespace game
