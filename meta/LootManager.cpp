/*
 * Decides what a kill pays and drops, keeps the loot gathered in the run, and turns a loot entry
 * into a weapon. TrySpawnZombieLoot handles a kill: it credits the cash, then passes a forced or
 * rolled drop to CaluclateZombieLootDrop, which shows an emblem and adds the entry to
 * currentLootCollection. The size of that list lowers the chance of later random drops, so
 * StartRun empties it. The Populate methods make chest contents without touching the list, and
 * CalculateWeaponUnlock settles model, skin and level. Init must run before the first drop, as it
 * prepares the emblem stack.
 */
#include "meta/LootManager.h"

#include <algorithm>

#include "enemies/EnemyManager.h"
#include "engine/AudioCues.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/DataManager.h"
#include "foundation/EnumInfo.h"
#include "meta/CurrencyManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootEmblem.h"
#include "meta/ProgressionManager.h"
#include "meta/WeaponSkinScriptable.h"
#include "meta/XPManager.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/DesignManager.h"
#include "run/EnumFields.h"
#include "run/GameManager.h"
#include "run/PowerupManager.h"
#include "screens/FTUEManager.h"
#include "screens/UI_CurrencyFlyoutManager.h"
#include "services/RemoteSettingsHandler.h"

namespace game {

HAVLOK_COMPONENT(LootManager)

namespace {
constexpr int kEmblemsMadeInAdvance = 3;
constexpr const char* kDefaultSkin = "Common_Gun_Metal";
}  // namespace

void LootManager::RarityWithChance::Describe(engine::Fields<RarityWithChance>& f) {
    EnumField(f, "rarity", &RarityWithChance::rarity);
    f.Field("chance", &RarityWithChance::chance);
}

void LootManager::Describe(engine::Fields<LootManager>& f) {
    f.Field("randomWeaponRarityChances", &LootManager::randomWeaponRarityChances);
    f.Field("maxLootDrops", &LootManager::maxLootDrops);
    f.Field("percentageChanceStandardLoot", &LootManager::percentageChanceStandardLoot);
    f.Field("percentageChanceTankLoot", &LootManager::percentageChanceTankLoot);
    f.Field("percentageChanceExplodingLoot", &LootManager::percentageChanceExplodingLoot);
    f.Field("percentageChanceCritterLoot", &LootManager::percentageChanceCritterLoot);
    f.Field("percentageChanceEliteLoot", &LootManager::percentageChanceEliteLoot);
    f.Field("chanceOfLoot", &LootManager::chanceOfLoot);
    f.Field("cashFlyoutsStandard", &LootManager::cashFlyoutsStandard);
    f.Field("cashFlyoutsTank", &LootManager::cashFlyoutsTank);
    f.Field("cashFlyoutsSpeed", &LootManager::cashFlyoutsSpeed);
    f.Field("cashFlyoutsCritter", &LootManager::cashFlyoutsCritter);
    f.Field("cashFlyoutsElite", &LootManager::cashFlyoutsElite);
    f.Field("cashFlyoutsBoss", &LootManager::cashFlyoutsBoss);
    f.Field("timeUntilForcedDrop", &LootManager::timeUntilForcedDrop);
    f.Field("maxHigherLevelDrop", &LootManager::maxHigherLevelDrop);
    f.Field("fppLevelScaling", &LootManager::fppLevelScaling);
    f.Field("legendaryIapLevelScaling", &LootManager::legendaryIapLevelScaling);
    f.Field("randomBoxScrapChance", &LootManager::randomBoxScrapChance);
    f.Field("rarityMultipliers", &LootManager::rarityMultipliers);
    f.Field("emblemPrefab", &LootManager::emblemPrefab);
    f.Field("minimumKitsBeforeLoot", &LootManager::minimumKitsBeforeLoot);
}

// Update and StartRun share this test, so the timer runs and is reset only on these two levels of
// the first chapter. False without a ChapterManager.
bool LootManager::IsForcedDropLevel() {
    const ChapterManager* chapters = ChapterManager::instance.get();
    return chapters && chapters->currentChapterIndex == 0 &&
           (chapters->currentSafeHouseIndex == 4 || chapters->currentSafeHouseIndex == 9);
}

void LootManager::Init() {
    if (!instance) instance = this;
    currentKitsSinceLoot = minimumKitsBeforeLoot;
    // Dropping the old token first keeps a second Init from leaving two subscriptions.
    RemoteSettingsHandler::UpdateRemoteVariables -= remoteToken;
    remoteToken = RemoteSettingsHandler::UpdateRemoteVariables += [self = engine::Ref<LootManager>(this)] {
        if (self) self->UpdateRemoteSettings();
    };
    // Without a prefab nothing is made in advance, and SpawnEmblem returns early.
    emblemStack = RecycleStack(emblemPrefab, emblemPrefab ? kEmblemsMadeInAdvance : 0);
    currentLootCollection.reserve(8);
}

void LootManager::OnDestroy() { RemoteSettingsHandler::UpdateRemoteVariables -= remoteToken; }

void LootManager::UpdateRemoteSettings() {
    using K = RemoteSettingsHandler::Keys_Floats;
    auto read = [](K key, float current) { return RemoteSettingsHandler::GetFloatInRange(key, current, 0, 100, "LootManager"); };
    percentageChanceStandardLoot = read(K::PercentageChanceStandardLoot, percentageChanceStandardLoot);
    percentageChanceTankLoot = read(K::PercentageChanceTankLoot, percentageChanceTankLoot);
    percentageChanceExplodingLoot = read(K::PercentageChanceExplodingLoot, percentageChanceExplodingLoot);
    percentageChanceCritterLoot = read(K::PercentageChanceCritterLoot, percentageChanceCritterLoot);
    percentageChanceEliteLoot = read(K::PercentageChanceEliteLoot, percentageChanceEliteLoot);
    chanceOfLoot = read(K::ChanceOfLoot, chanceOfLoot);
}

void LootManager::Update() {
    if (IsForcedDropLevel()) timer -= engine::Time::deltaTime;
}

void LootManager::StartRun() {
    currentLootCollection.clear();
    if (IsForcedDropLevel()) timer = timeUntilForcedDrop;
}

engine::Vector3 LootManager::ScreenPointOf(const engine::Transform* node) {
    const CameraRig* rig = CameraRig::instance.get();
    if (!node || !rig || !rig->followCam) return engine::Vector3::zero;
    return rig->followCam->WorldToScreenPoint(node->position());
}

void LootManager::PlayLootSound() {
    static const engine::AudioCues::CueId cue = engine::AudioCues::Cue("Pickup_Loot");
    engine::AudioCues::PlaySound(cue);
}

// The cash is paid on every path, before loot is looked at. Then a forced drop wins over the
// random roll, and the timed drop is tried last; a call adds at most one entry. No type means the
// boss payout, with a random chance of 0.
void LootManager::TrySpawnZombieLoot(engine::Transform* parent, std::optional<EnemyType> type, bool isElite,
                                     const std::optional<LootItem>& forcedDrop) {
    const int n = static_cast<int>(currentLootCollection.size());
    const ChapterManager* chapters = ChapterManager::instance.get();
    const int C = chapters ? chapters->currentChapterIndex : 0;
    const int S = chapters ? chapters->currentSafeHouseIndex : 0;
    const int H = chapters ? chapters->highestChapterIndex : 0;
    const int F = FTUEManager::instance ? FTUEManager::instance->spawnLootFromLevel : 7;

    std::optional<LootItem> forced = forcedDrop;
    int coins = 0;
    float chance = 0;
    // An elite whose level has no generated elite has no rarity to drop: it is paid as a kill of its kind.
    const GeneratedElite* elite = nullptr;
    if (type && isElite && !forced && EnemyManager::instance && chapters)
        elite = EnemyManager::instance->GetElite(chapters->ChapterIndependentSafeHouseIndex());
    if (!type) {
        coins = cashFlyoutsBoss;
    } else if (isElite && (forced || elite)) {
        // An elite's drop becomes a forced one, so it skips the cap and the level rules below.
        if (!forced) forced = LootItem(elite->rarity, LootType::Weapon, "");
        coins = cashFlyoutsElite;
    } else {
        switch (*type) {
            case EnemyType::Standard:
            case EnemyType::Idle:
            case EnemyType::Stalker:
            case EnemyType::Shielder: coins = cashFlyoutsStandard, chance = percentageChanceStandardLoot; break;
            case EnemyType::Speed: coins = cashFlyoutsSpeed, chance = percentageChanceExplodingLoot; break;
            case EnemyType::Tank: coins = cashFlyoutsTank, chance = percentageChanceTankLoot; break;
            case EnemyType::Critter: coins = cashFlyoutsCritter, chance = percentageChanceCritterLoot; break;
            default: break;
        }
    }

    // The kind of enemy changes coins, which goes to the flyout, but not the amount credited. With
    // an average of 50, a frenzy multiplier of 2 and a cashMultiplier_Sub of 1.5, total is 150.
    double total = ProgressionManager::CurrentAverageEnemyCashDrop;
    if (const DesignManager* design = DesignManager::instance.get()) {
        if (PowerupManager::Instance && PowerupManager::Instance->currentActivePowerup == PowerUpType::CoinFrenzy)
            total *= design->coinFrenzyMultiplier;
        total *= design->cashMultiplier_Sub;
    }
    const engine::Vector3 screen = ScreenPointOf(parent);
    if (UI_CurrencyFlyoutManager::instance) UI_CurrencyFlyoutManager::instance->StartCurrencyFlyout(screen, coins, total, 0);
    if (GameManager::instance) GameManager::instance->AddCoinsThisRound(total);

    if (C > 0 || forced || S + 1 >= F) {
        if (forced) {
            CaluclateZombieLootDrop(parent, forced);
            PlayLootSound();
            return;
        }
    } else if (H == 0) {
        return;   // no weapon at all in a new player's first tutorial levels
    }
    // Each entry held cuts the chance: with a maximum of 4, one entry and a chance of 20, cap is
    // 0.75 and the roll must be under 15. At the maximum cap is 0 and beyond it negative, so no
    // roll can pass; a maximum of 0 or less turns random drops off. Forced drops have already
    // returned and ignore the cap.
    const float cap = maxLootDrops > 0 ? 1 - static_cast<float>(n) / static_cast<float>(maxLootDrops) : 0;
    if ((S >= F || C > 0) && engine::Random::Range(0.0f, 100.0f) < cap * chance) {
        CaluclateZombieLootDrop(parent, std::nullopt);
        PlayLootSound();
        return;
    }
    // The list must be empty because timer stays at or below 0 after the drop; without that test
    // each later kill could drop again.
    if (currentLootCollection.empty() && timer <= 0 && C == 0 && (S == 4 || S == 9))
        CaluclateZombieLootDrop(parent, std::nullopt);
}

void LootManager::CaluclateZombieLootDrop(engine::Transform* parent, const std::optional<LootItem>& forcedDrop) {
    LootItem item;
    if (forcedDrop) {
        item = *forcedDrop;
    } else {
        // Works on a copy, since the entries erased below must still be there for later drops in
        // other chapters.
        std::vector<RarityWithChance> chances = randomWeaponRarityChances;
        if (const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull()) {
            // Taking out an entry passes its rolls to the next one in the list, as
            // SelectItemRarity treats the chances as thresholds. With 10, 40 and 100, erasing the
            // 40 leaves rolls 10 to 99 to the last.
            for (Rarity missing : chapter->GetRaritiesWithNoDrops()) {
                auto it = std::find_if(chances.begin(), chances.end(),
                                       [missing](const RarityWithChance& c) { return c.rarity == missing; });
                if (it != chances.end()) chances.erase(it);
            }
        }
        item = LootItem(SelectItemRarity(chances), LootType::Weapon, "");
    }
    // The result is not checked: when no emblem can be shown, the entry is still added.
    SpawnEmblem(item, parent);
    AddToCurrentLoot(ScreenPointOf(parent), item);
}

// The chances are thresholds for a single roll from 0 to 100, not separate odds, so the list must
// be in ascending order. With 10, 40 and 100, rolls 0 to 9 take the first entry, 10 to 39 the
// second and 40 to 99 the third; 100 matches none and gives Common, as does an empty list.
Rarity LootManager::SelectItemRarity(const std::vector<RarityWithChance>& chances) {
    const int r = engine::Random::Range(0, 101);
    for (const RarityWithChance& c : chances)
        if (c.chance > static_cast<float>(r)) return c.rarity;
    return Rarity::Common;
}

// The caller need not return the emblem: InitEmblem starts its timer, and DestroyEmblem calls
// RecycleEmblem. Without a parent it is not moved.
engine::GameObject* LootManager::SpawnEmblem(const LootItem& lootItem, engine::Transform* parent) {
    if (!emblemPrefab) return nullptr;
    engine::GameObject* go = emblemStack.RetrieveOrCreate(emblemPrefab, true);
    if (!go) return nullptr;
    if (parent) go->transform()->SetPosition(parent->position());
    if (auto* emblem = go->GetComponent<LootEmblem>()) emblem->InitEmblem(lootItem.rarity);
    return go;
}

void LootManager::RecycleEmblem(engine::GameObject* emblem) { emblemStack.Recycle(emblem); }

void LootManager::AddToCurrentLoot(const engine::Vector3& screenPosition, const LootItem& item) {
    currentLootCollection.push_back(item);
    // The icon's flight into the HUD's loot counter comes with the counter.
    (void)screenPosition;
}

void LootManager::AddToCurrentLoot(const engine::Vector3& screenPosition, const std::vector<LootItem>& items) {
    for (const LootItem& item : items) AddToCurrentLoot(screenPosition, item);
}

void LootManager::AddLootOfRarity(const engine::Vector3& screenPosition, Rarity rarity) {
    AddToCurrentLoot(screenPosition, LootItem(rarity, LootType::Weapon, ""));
}

void LootManager::RemoveFromCurrentLoot(const LootItem& item) {
    // zoneLootItem is not compared, so entries that differ only in their row count as equal. Just
    // the first match is erased; no match changes nothing.
    auto it = std::find_if(currentLootCollection.begin(), currentLootCollection.end(), [&item](const LootItem& e) {
        return e.rarity == item.rarity && e.lootType == item.lootType && e.forceInventoryItem == item.forceInventoryItem &&
               e.forcedSkin == item.forcedSkin && e.isFPP == item.isFPP && e.isLegendaryIAP == item.isLegendaryIAP &&
               e.isLegendaryTrial == item.isLegendaryTrial;
    });
    if (it != currentLootCollection.end()) currentLootCollection.erase(it);
}

void LootManager::TransferToLostItems() {
    // Replaces the earlier lost list rather than adding to it.
    lostLootCollection = currentLootCollection;
    currentLootCollection.clear();
}

void LootManager::ClearLoot() {
    currentLootCollection.clear();
    lostLootCollection.clear();
}

std::vector<LootItem> LootManager::PopulateMenuFreeChest(Rarity rarity) { return {LootItem(rarity, LootType::Weapon, "")}; }

std::vector<LootItem> LootManager::PopulateLegendaryIAPChest() {
    LootItem item(Rarity::Legendary, LootType::Weapon, "");
    // The flag makes CalculateWeaponUnlock give the weapon the player's level, with no random
    // extra.
    item.isLegendaryIAP = true;
    return {item};
}

std::vector<LootItem> LootManager::PopulateLegendaryTrial() {
    LootItem item(Rarity::Legendary, LootType::Weapon, "");
    item.isLegendaryTrial = true;
    return {item};
}

std::vector<LootItem> LootManager::PopulateRandomLootBox() {
    std::vector<LootItem> box{LootItem(SelectItemRarity(randomWeaponRarityChances), LootType::Weapon, "")};
    // Scrap is credited here at once and is not in the returned list. A chance of 25 beats rolls 0
    // to 24 of the 101 possible.
    if (randomBoxScrapChance > static_cast<float>(engine::Random::Range(0, 101)) && CurrencyManager::instance)
        CurrencyManager::AddCurrency(CurrencyManager::instance->scrapFromBox);
    return box;
}

std::vector<LootItem> LootManager::PopulateRandomLootBox(Rarity rarity) {
    std::vector<LootItem> box{LootItem(rarity, LootType::Weapon, "")};
    // Same roll as above, but the amount follows the rarity: a multiplier of 2 doubles
    // scrapFromBox.
    if (randomBoxScrapChance > static_cast<float>(engine::Random::Range(0, 101)) && CurrencyManager::instance)
        CurrencyManager::AddCurrency(rarityMultipliers[static_cast<size_t>(rarity)] * CurrencyManager::instance->scrapFromBox);
    return box;
}

std::string LootManager::RandomSkinOf(Rarity rarity) {
    auto it = DataManager::allWeaponSkinData.find(rarity);
    // The default skin covers a rarity with no list or an empty one, and the last line a null
    // entry.
    if (it == DataManager::allWeaponSkinData.end() || it->second.empty()) return kDefaultSkin;
    const auto& skin = it->second[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(it->second.size())))];
    return skin ? skin->uniqueID : kDefaultSkin;
}

InventoryItem LootManager::CalculateWeaponUnlock(const LootItem& item) const {
    std::string model = item.forceInventoryItem;
    // The chapter's rows of this rarity come first. With none, any catalogue weapon may be taken
    // and still gets the entry's rarity below. If the catalogue is empty too, the error is logged
    // and the weapon is made with an empty model.
    if (model.empty()) {
        std::vector<ZoneLootItem> rows;
        if (const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull())
            rows = chapter->GetWeaponsWithRarity(item.rarity);
        if (!rows.empty())
            model = EnumName(rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))].weaponId);
        else if (!InventoryManager::allWeaponsCatalogue.empty())
            model = InventoryManager::allWeaponsCatalogue[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(InventoryManager::allWeaponsCatalogue.size())))];
        else
            engine::Debug::LogError("[LootManager] No weapon to make from a " + EnumName(item.rarity) + " drop");
    }
    InventoryItem weapon(model);
    weapon.currentQuantity = 1;
    weapon.itemRarity = item.rarity;
    weapon.skinId = item.forcedSkin.empty() ? RandomSkinOf(item.rarity) : item.forcedSkin;
    weapon.isFPP = item.isFPP;
    weapon.isLegendaryIAP = item.isLegendaryIAP;
    weapon.isLegendaryTrial = item.isLegendaryTrial;
    const int P = XPManager::CurrentPlayerLevel;
    // The order counts: the three flags win over a row's level range. Range leaves out its upper
    // bound, so levels 4 to 6 give 4 or 5, and 7 to 8 give only 7. An entry with neither row nor
    // forced model rolls upward from the player's level: at level 10 with maxHigherLevelDrop 2 it
    // gets 10, 11 or 12, and a negative setting counts as 0. A forced model without a row gets
    // exactly the player's level.
    if (item.isFPP || item.isLegendaryIAP || item.isLegendaryTrial)
        weapon.currentItemLevel = P;
    else if (item.zoneLootItem && item.zoneLootItem->maxLevel > item.zoneLootItem->minLevel)
        weapon.currentItemLevel = engine::Random::Range(item.zoneLootItem->minLevel, item.zoneLootItem->maxLevel);
    else if (item.zoneLootItem)
        weapon.currentItemLevel = item.zoneLootItem->minLevel;
    else if (item.forceInventoryItem.empty())
        weapon.currentItemLevel = engine::Random::Range(P, P + std::max(0, maxHigherLevelDrop) + 1);
    else
        weapon.currentItemLevel = P;
    return weapon;
}

}  // namespace game
