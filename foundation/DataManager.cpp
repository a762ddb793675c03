/*
 * Fills the static tables of weapons, weapon art and skins from resources and writes the save
 * entries that do not exist yet. Init loads the tables first, because the default weapon is the
 * first row of the weapon table. Most tables come in pairs, a list that keeps the order and a map
 * for lookup by id, and both are filled in the same loop. Unreadable single records are logged and
 * skipped, whereas a missing weapon table or a duplicate id goes through Fault and ends the load
 * with an exception.
 */
#include "foundation/DataManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "foundation/DataError.h"
#include "foundation/SaveData.h"
#include "foundation/TRUtils.h"
#include "meta/WeaponArtScriptable.h"
#include "meta/WeaponSkinScriptable.h"

namespace game {

HAVLOK_COMPONENT(DataManager)

namespace {

// A record written as one JSON object of its fields. Bad values keep their defaults (logged); text that is not
// JSON gives nothing (logged).
template <class T>
std::optional<T> ReadRecord(const engine::TextAsset& asset, const std::string& folder) {
    // The last argument turns parse exceptions off; bad text yields a discarded value, which is
    // tested next.
    nlohmann::json json = nlohmann::json::parse(asset.text, nullptr, false);
    if (json.is_discarded()) {
        engine::Debug::LogError("[DataManager] " + folder + "/" + asset.name + " is not valid JSON; skipped");
        return std::nullopt;
    }
    T record;
    engine::ReadContext ctx;
    ctx.file = folder + "/" + asset.name;
    engine::detail::TableOf<T>().Apply(&record, json, ctx, "");
    return record;
}

// Because this never returns, code after a failed check can use the optional it tested without a
// second test.
[[noreturn]] void Fault(const std::string& message) {
    engine::Debug::LogError("[DataManager] " + message);
    throw DataError(message);
}

}  // namespace

void DataManager::Init() {
    // A later manager does not replace the first, yet it still runs both loads and so refills the
    // shared tables.
    if (!instance) instance = this;
    LoadWeaponData();
    LoadSaveData();
}

void DataManager::LoadWeaponData() {
    // A second start-up in one process (a scene loaded again without the restart) reads the tables afresh.
    allWeaponData = {};
    weaponData = {};
    allWeaponArtData = {};
    weaponArtData = {};
    allWeaponSkinData = {};
    weaponSkinData = {};
    std::optional<engine::TextAsset> csv = engine::Resources::Load(weaponCSVPath);
    if (!csv) Fault(std::string("The weapon table ") + weaponCSVPath + " is missing.");
    std::optional<TRUtils::CSV::Rows> rows = TRUtils::CSV::PopulateFromCSV(*csv, true);
    if (!rows) Fault(std::string("The weapon table ") + weaponCSVPath + " has no rows.");

    for (size_t i = 0; i < rows->size(); ++i) {
        std::optional<WeaponCSVData> row;
        try {
            // The row is built inside the optional because its constructor can throw; the catch
            // then covers the parsing alone and not the duplicate check below.
            row.emplace((*rows)[i]);
        } catch (const DataError& e) {
            // A damaged row costs only its own weapon.
            engine::Debug::LogError("[DataManager] " + std::string(weaponCSVPath) + " row " + std::to_string(i + 1) +
                                    ": " + e.what() + " The row is left out.");
            continue;
        }
        // The map gets a copy first and the list takes the row by move afterwards, since the
        // message here still needs uniqueID.
        if (!weaponData.emplace(row->uniqueID, *row).second)
            Fault(std::string(weaponCSVPath) + " has a second row for '" + row->uniqueID + "'.");
        allWeaponData.push_back(std::move(*row));
    }

    // Checked after the loop, because a table can have rows and still lose each of them to the
    // catch above.
    if (allWeaponData.empty()) Fault(std::string("The weapon table ") + weaponCSVPath + " has no readable row.");

    for (const engine::TextAsset& asset : engine::Resources::LoadAll(weaponArtResourcePath)) {
        auto art = ReadRecord<WeaponArtScriptable>(asset, weaponArtResourcePath);
        if (!art) continue;
        // Set while the record can still be changed; the shared pointer made next is to a const
        // object.
        art->hasNormalMap = engine::Resources::Exists(art->NormalTexPath());
        auto shared = std::make_shared<const WeaponArtScriptable>(std::move(*art));
        if (!weaponArtData.emplace(shared->weaponID, shared).second)
            Fault(std::string(weaponArtResourcePath) + " has a second asset for weapon '" + shared->weaponID + "'.");
        allWeaponArtData.push_back(shared);
        // Parsed now (the template cache keeps it), so that arming the player at a level start reads no file.
        if (!shared->weaponPath.empty()) engine::Template::Load(shared->weaponPath);
    }

    for (const engine::TextAsset& asset : engine::Resources::LoadAll(weaponSkinsResourcePath)) {
        auto skin = ReadRecord<WeaponSkinScriptable>(asset, weaponSkinsResourcePath);
        if (!skin) continue;
        auto shared = std::make_shared<const WeaponSkinScriptable>(std::move(*skin));
        // operator[] creates the list with the first skin of a rarity, so a rarity without skins
        // has no entry at all.
        allWeaponSkinData[shared->rarity].push_back(shared);
        if (!weaponSkinData.emplace(shared->uniqueID, shared).second)
            Fault(std::string(weaponSkinsResourcePath) + " has a second skin '" + shared->uniqueID + "'.");
    }
    // The characters', lasers' and effects' materials too, so that the first level's copies read none.
    engine::Material::LoadFolder("Materials");
}

void DataManager::LoadSaveData() {
    // Each default is written only when its key is missing, so stored choices survive later
    // starts.
    if (!engine::PlayerPrefs::HasKey(SaveData::KEY_CURRENT_WEAPON)) {
        SaveData::SetCurrentWeapon(allWeaponData.empty() ? std::string() : allWeaponData.front().uniqueID);
        // Index 0 matches front() above; the two entries must name the same weapon.
        SaveData::SetCurrentWeaponIndex(0);
    }
    if (!engine::PlayerPrefs::HasKey(SaveData::KEY_DIFFICULTY_INDEX)) SaveData::SetCurrentDifficultyIndex(1);
    if (!engine::PlayerPrefs::HasKey(SaveData::KEY_DIFFICULTY_KIT)) SaveData::SetCurrentKitDifficulty(0);
    if (!engine::PlayerPrefs::HasKey(SaveData::KEY_CURRENT_MILESTONE)) SaveData::SetCurrentMilestone(0);
    // The muted key decides for both settings: a missing haptic entry alone does not trigger its
    // default.
    if (!engine::PlayerPrefs::HasKey(SaveData::KEY_GAME_MUTED)) {
        SaveData::SetMutedState(0);
        SaveData::SetHapticState(0);
    }
    SaveData::LoadUnlockedCharacters();
    SaveData::LoadUnlockedWeapons();
}

// Art and skin records held elsewhere live on through their shared pointers, but references into
// the tables become invalid.
void DataManager::DeInit() {
    allMilestoneData = {};
    charMilestones = {};
    allWeaponData = {};
    weaponData = {};
    allWeaponArtData = {};
    weaponArtData = {};
    allWeaponSkinData = {};
    weaponSkinData = {};
    allCityData = {};
}

bool DataManager::MilestoneAvailable(int index) {
    // Compares with the number of entries, which presumes keys that run from 0 without gaps.
    return index >= 0 && index < static_cast<int>(allMilestoneData.size());
}

// Returns a copy, so the result stays usable after DeInit empties the table.
MilestoneData DataManager::GetMilestoneData(int index) {
    auto it = allMilestoneData.find(index);
    if (it != allMilestoneData.end()) return it->second;
    engine::Debug::LogError("[DataManager] No milestone " + std::to_string(index));
    return {};
}

}  // namespace game
