#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/Rarity.h"
#include "run/WeaponData.h"

namespace game {

class ZoneLootItem;

// One item the player owns or is offered. Copies share their weaponData.
class InventoryItem {
public:
    int fullItemID = 0;   // 0: no id yet
    std::string itemBaseID;   // a Weapon::Model name
    std::string skinId;
    Rarity itemRarity = Rarity::Common;
    int currentItemLevel = 1;
    int currentQuantity = 1;
    std::shared_ptr<WeaponData> weaponData;
    bool isFPP = false;
    bool isLegendaryIAP = false;
    bool isLegendaryTrial = false;   // used for one run, never saved

    InventoryItem() = default;
    // A new common level-1 weapon of that model, rolled from the weapon table; takes the next unique id.
    explicit InventoryItem(const std::string& baseID);
    // A weapon of a chapter's loot row: its model, rarity and skin (the row's, else the first of its rarity),
    // level 1, rolled stats with the model's own type. No id yet: adding it to the inventory gives one.
    explicit InventoryItem(const ZoneLootItem& row);

    bool IsPrimaryWeapon() const;
    bool IsSecondaryWeapon() const;
    // The level used for damage, rating and display: a first-purchase-pack or bought legendary weapon follows
    // the player's level, up to a margin above its own.
    int LevelToUse() const;
    // Still following the player's level, or the trial weapon.
    bool IsSpecial() const;

    // The saved form; the trial flag is not part of it.
    nlohmann::ordered_json ToJson() const;
    // Fields missing from the record (or of the wrong kind) keep their defaults.
    static InventoryItem FromJson(const nlohmann::json& record);
};

}  // namespace game
