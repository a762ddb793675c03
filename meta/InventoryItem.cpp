/*
 * Creates weapons from the weapon table or a loot row, works out the level they count as, and
 * converts them to and from their saved record. Loading starts from a default item and lets Read
 * and ReadEnum overwrite one field at a time, so a damaged field costs only itself. LevelToUse and
 * IsSpecial rest on the same two level margins and have to change together.
 */
#include "meta/InventoryItem.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/EnumInfo.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/WeaponSkinScriptable.h"
#include "meta/XPManager.h"
#include "meta/ZoneLootItem.h"

namespace game {
namespace {

// Leaves `out` untouched when the field is absent or of the wrong kind, so whatever the caller put
// there beforehand is the default. The bool branch has to come before the integral one, because
// bool is an integral type too and would otherwise be looked for as a number.
template <class T>
void Read(const nlohmann::json& record, const char* name, T& out) {
    auto it = record.find(name);
    if (it == record.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
        // A saved number beyond the field's range keeps the default rather than wrapping.
        if (it->is_number_unsigned()) {
            // For a 32-bit int field, a saved 3000000000 fails this test and the field keeps its
            // default.
            if (std::in_range<T>(it->get<unsigned long long>())) out = static_cast<T>(it->get<unsigned long long>());
        } else if (it->is_number_integer()) {
            long long v = it->get<long long>();
            if (std::in_range<T>(v)) out = static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto f = engine::JsonReader::Float(*it)) out = *f;
    } else {
        if (it->is_number()) out = it->get<T>();
    }
}

// Reads through an int that starts as the current value, so an absent field comes out as the value
// it already had. For enums with an EnumInfo table the number must match one of its entries before
// it is cast.
template <class E>
void ReadEnum(const nlohmann::json& record, const char* name, E& out) {
    int value = static_cast<int>(out);
    Read(record, name, value);
    if constexpr (NamedEnum<E>) {
        // A number that names no value (a damaged save, or a newer game's) keeps the default.
        bool known = false;
        for (const auto& e : EnumInfo<E>::entries) known = known || static_cast<int>(e.value) == value;
        if (!known) {
            engine::Debug::LogError("[InventoryManager] a saved item's " + std::string(name) + " " +
                                    std::to_string(value) + " is not a " + std::string(EnumFullName<E>()) +
                                    "; keeping " + EnumName(out));
            return;
        }
    }
    out = static_cast<E>(value);
}

// The keys must stay the same as those in WeaponDataFromJson, since a key that differs is simply
// not found on loading and its stat falls back to the default. The type is saved as its number, so
// renumbering Weapon::Type would change the meaning of existing saves.
nlohmann::ordered_json WeaponDataJson(const WeaponData& w) {
    nlohmann::ordered_json j;
    j["displayName"] = w.displayName;
    j["uniqueID"] = w.uniqueID;
    j["type"] = static_cast<int>(w.type);
    j["shotsToKillStandardEnemy"] = w.shotsToKillStandardEnemy;
    j["range"] = w.range;
    j["maxRange"] = w.maxRange;
    j["firerate"] = w.firerate;
    j["reloadTime"] = w.reloadTime;
    j["clipSize"] = w.clipSize;
    j["weaponSpread"] = w.weaponSpread;
    j["commonMulti"] = w.commonMulti;
    j["uncommonMulti"] = w.uncommonMulti;
    j["rareMulti"] = w.rareMulti;
    j["epicMulti"] = w.epicMulti;
    j["legendaryMulti"] = w.legendaryMulti;
    j["laserHue"] = w.laserHue;
    j["damage"] = w.damage;
    return j;
}

WeaponData WeaponDataFromJson(const nlohmann::json& j) {
    WeaponData w;
    Read(j, "displayName", w.displayName);
    Read(j, "uniqueID", w.uniqueID);
    ReadEnum(j, "type", w.type);
    Read(j, "shotsToKillStandardEnemy", w.shotsToKillStandardEnemy);
    Read(j, "range", w.range);
    Read(j, "maxRange", w.maxRange);
    Read(j, "firerate", w.firerate);
    Read(j, "reloadTime", w.reloadTime);
    Read(j, "clipSize", w.clipSize);
    Read(j, "weaponSpread", w.weaponSpread);
    Read(j, "commonMulti", w.commonMulti);
    Read(j, "uncommonMulti", w.uncommonMulti);
    Read(j, "rareMulti", w.rareMulti);
    Read(j, "epicMulti", w.epicMulti);
    Read(j, "legendaryMulti", w.legendaryMulti);
    Read(j, "laserHue", w.laserHue);
    Read(j, "damage", w.damage);
    return w;
}

}  // namespace

// The fixed skin goes with the rarity, which this constructor leaves at Common. The weapon table
// must be loaded before any weapon is made this way. An id is drawn, and the counter saved, even
// when the table has no row for the model.
InventoryItem::InventoryItem(const std::string& baseID)
    : itemBaseID(baseID), skinId("Common_Gun_Metal"), weaponData(std::make_shared<WeaponData>()) {
    auto row = DataManager::weaponData.find(baseID);
    if (row != DataManager::weaponData.end())
        weaponData->RandomiseValues(row->second);
    else
        engine::Debug::LogError("[InventoryItem] No weapon table row for '" + baseID + "'; its stats stay empty");
    fullItemID = InventoryManager::GetCurrentID();
}

namespace {

// The weapon type a loot row's model stands for; the vehicle weapons keep the table's.
std::optional<Weapon::Type> TypeOfModel(Weapon::Model model) {
    using M = Weapon::Model;
    switch (model) {
        case M::Pistol_Glock: case M::Pistol_Bulldog44: case M::Pistol_Markos: case M::Pistol_Blast:
            return Weapon::Type::Handgun;
        case M::SMG_Hurricane: case M::SMG_MP56: case M::SMG_Vektor: return Weapon::Type::SMG;
        case M::Shotgun_Maverick12G: case M::Shotgun_Maul: case M::Shotgun_Ruin20G: return Weapon::Type::Shotgun;
        case M::AssaultRifle_AR15: case M::AssaultRifle_AR47: case M::AssaultRifle_SKAR: case M::AssaultRifle_ABolt:
        case M::AssaultRifle_SCAL:
            return Weapon::Type::Rifle;
        default: return std::nullopt;
    }
}

// These margins say how many levels above its own a weapon can follow the player; the literals
// serve while there is no LootManager.
int FppScaling() { return LootManager::instance ? LootManager::instance->fppLevelScaling : 100; }
int LegendaryScaling() { return LootManager::instance ? LootManager::instance->legendaryIapLevelScaling : 50; }

}  // namespace

// The model's enum name becomes itemBaseID, the key later looked up in the weapon catalogue and
// the weapon table. When no skin fits, the error is logged and skinId stays empty, but the weapon
// is still built.
InventoryItem::InventoryItem(const ZoneLootItem& row)
    : itemBaseID(EnumName(row.weaponId)), itemRarity(row.rarity), weaponData(std::make_shared<WeaponData>()) {
    if (!row.forcedSkin.empty()) {
        skinId = row.forcedSkin;
    } else if (auto skins = DataManager::allWeaponSkinData.find(row.rarity);
               skins != DataManager::allWeaponSkinData.end() && !skins->second.empty() && skins->second.front()) {
        skinId = skins->second.front()->uniqueID;
    } else {
        engine::Debug::LogError("[InventoryItem] No skin of rarity " + EnumName(row.rarity) + " for '" + itemBaseID +
                                "'");
    }
    // The roll comes first so that the type taken from the model has the last word over the row's
    // data.
    weaponData->RandomiseValues(row.ItemData());
    if (std::optional<Weapon::Type> type = TypeOfModel(row.weaponId))
        weaponData->type = *type;
    else
        engine::Debug::LogError("Unhandled weapon type!");
}

bool InventoryItem::IsPrimaryWeapon() const { return fullItemID == InventoryManager::currentPrimaryWeapon; }
bool InventoryItem::IsSecondaryWeapon() const { return fullItemID == InventoryManager::currentSecondaryWeapon; }

// With a margin of 100, a first-purchase weapon of level 5 counts as 30 for a level 30 player and
// stops at 105 for a level 120 player. The minimum also works downwards: a bought legendary of
// level 10 counts as 8 for a level 8 player. Pre-refactor players have no upper limit on the
// first-purchase weapon, and isFPP is tested before isLegendaryIAP.
int InventoryItem::LevelToUse() const {
    const int player = XPManager::CurrentPlayerLevel;
    if (isFPP)
        return ProgressionManager::IsPreRefactorPlayer() ? player : std::min(player, currentItemLevel + FppScaling());
    if (isLegendaryIAP) return std::min(player, currentItemLevel + LegendaryScaling());
    return currentItemLevel;
}

// The comparison is strict, so the status ends on the level where the margin is used up: a bought
// legendary of level 10 with a margin of 50 is special at player level 59 and no longer at 60,
// although LevelToUse still equals the player's level there.
bool InventoryItem::IsSpecial() const {
    const int player = XPManager::CurrentPlayerLevel;
    return (isFPP && (ProgressionManager::IsPreRefactorPlayer() || player < currentItemLevel + FppScaling())) ||
           (isLegendaryIAP && player < currentItemLevel + LegendaryScaling()) || isLegendaryTrial;
}

nlohmann::ordered_json InventoryItem::ToJson() const {
    nlohmann::ordered_json j;
    j["fullItemID"] = fullItemID;
    j["itemBaseID"] = itemBaseID;
    j["skinId"] = skinId;
    j["itemRarity"] = static_cast<int>(itemRarity);
    j["currentItemLevel"] = currentItemLevel;
    j["currentQuantity"] = currentQuantity;
    // Missing stats are written as null; FromJson then leaves weaponData empty, and
    // InventoryManager::GetWeaponDetails rolls new ones when the weapon is next examined.
    j["weaponData"] = weaponData ? WeaponDataJson(*weaponData) : nlohmann::ordered_json(nullptr);
    j["isFPP"] = isFPP;
    j["isLegendaryIAP"] = isLegendaryIAP;
    return j;
}

InventoryItem InventoryItem::FromJson(const nlohmann::json& record) {
    InventoryItem item;
    if (!record.is_object()) return item;
    Read(record, "fullItemID", item.fullItemID);
    Read(record, "itemBaseID", item.itemBaseID);
    Read(record, "skinId", item.skinId);
    ReadEnum(record, "itemRarity", item.itemRarity);
    Read(record, "currentItemLevel", item.currentItemLevel);
    Read(record, "currentQuantity", item.currentQuantity);
    auto data = record.find("weaponData");
    // Each loaded item gets a WeaponData of its own; sharing begins only when the item is copied.
    if (data != record.end() && data->is_object()) item.weaponData = std::make_shared<WeaponData>(WeaponDataFromJson(*data));
    Read(record, "isFPP", item.isFPP);
    Read(record, "isLegendaryIAP", item.isLegendaryIAP);
    return item;
}

}  // namespace game
