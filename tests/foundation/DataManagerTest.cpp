/*
 * Checks how the weapon table, the art and skin data and the first-run save values are loaded by
 * DataManager. Init fills static tables and DeInit empties them, while the registered instance
 * survives DeInit. Some tests load the shipped data; others write a small table to a temporary
 * folder and point Resources at it. Damage to a single row costs that row, but a table that yields
 * no usable row, or repeats an id, makes Init throw. Because so much of this state is static, a
 * test that loads more than once calls DeInit between loads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "foundation/DataError.h"
#include "foundation/DataManager.h"
#include "foundation/EnumInfo.h"
#include "foundation/SaveData.h"
#include "foundation/Vorlith_WeaponsStats.h"
#include "foundation/WeaponCSVData.h"
#include "meta/WeaponArtScriptable.h"
#include "meta/WeaponSkinScriptable.h"
#include "run/Weapon.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Resources;
using game::DataError;
using game::DataManager;
using game::Rarity;
using game::SaveData;
using game::Weapon;
using game::WeaponCSVData;

namespace {

const char* kHeader =
    "Name\tID\tType\tBaseIcon\tMaxShots\tMinShots\tRangeMin\tRangeMax\tMaxRange\tFireMin\tFireMax\tReloadMin\t"
    "ReloadMax\tClip\tSpreadMin\tSpreadMax\tC\tU\tR\tE\tL\n";

// A good row: 21 cells, in column order.
std::vector<std::string> Row(std::string id = "Pistol_Glock", std::string type = "Handgun") {
    // Tests below damage cells by index: 2 is the type, 9 FireMin, 13 Clip, 16 the C multiplier
    // and 20 the L multiplier. The maximum shots (6) come before the minimum (4), unlike the other
    // pairs, so keep that order when editing.
    return {"Glock", id, type, "WeaponIcons/" + id, "6", "4", "22", "28", "35", "0.42", "0.5",
            "1.2", "1.6", "12", "0.04", "0.08", "1", "1.2", "1.45", "1.75", "2.1"};
}

std::string Line(const std::vector<std::string>& cells) {
    std::string s;
    // The tab goes before each cell except the first, so a row of n cells holds n - 1 tabs and a
    // shortened row really has fewer columns.
    for (size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
    return s + "\n";
}

// Gives each test its own save folder and the shipped data as the default root. A test that needs
// other rows calls UseTable before Init.
class DataManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saveFolder = TempFolder("datamanager-save");
        // Any store already open is closed first, so the test reads and writes preferences only in
        // its own folder.
        PlayerPrefs::Close();
        PlayerPrefs::Open(saveFolder);
        Resources::SetRoot(HAVLOK_DATA_DIR);
        engine::Templates::SetRoot(HAVLOK_DATA_DIR);   // start-up reads every weapon's template
    }
    // The manager is shut down while the scene that owns it still exists, so the base TearDown
    // comes last. Preferences are closed before their folder is deleted. The error_code overload
    // keeps a failed delete from throwing out of the teardown.
    void TearDown() override {
        if (manager) manager->DeInit();
        DataManager::instance.reset();
        SaveData::unlockedCharacters.clear();
        PlayerPrefs::Close();
        Resources::SetRoot({});
        engine::Templates::SetRoot({});
        std::error_code ec;
        fs::remove_all(saveFolder, ec);
        if (!dataFolder.empty()) fs::remove_all(dataFolder, ec);
        EngineTest::TearDown();
    }
    DataManager* NewManager() {
        // Only creates the component; the caller runs Init, so a test can expect it to throw. The
        // pointer is replaced on each call, so an earlier manager is no longer shut down by
        // TearDown and the test must do that itself.
        return manager = scene().CreateGameObject("DataManager")->AddComponent<DataManager>();
    }
    // A data folder of our own holding only this weapon table.
    void UseTable(const std::string& text) {
        // Each call overwrites dataFolder and TearDown removes just the last one, so loops delete
        // the folder at the end of each turn.
        dataFolder = TempFolder("datamanager-data");
        fs::create_directories(dataFolder / "Resources/CSVs");
        // Empty text leaves the folder without a table, which is the "missing" case. Binary mode
        // keeps the line ends exactly as given, and the temporary stream is closed at the end of
        // this statement, before anything can read the file.
        if (!text.empty()) std::ofstream(dataFolder / "Resources/CSVs/Vorlith_Weapons.tsv", std::ios::binary) << text;
        Resources::SetRoot(dataFolder);
    }

    fs::path saveFolder, dataFolder;
    DataManager* manager = nullptr;
};

TEST_F(DataManagerTest, ShippedDataHasEveryWeaponModel) {
    LogCapture log;
    NewManager()->Init();
    EXPECT_TRUE(log.Entries().empty()) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(DataManager::instance, manager);

    const std::vector<Weapon::Model> models = game::EnumValues<Weapon::Model>();
    // The count is fixed on purpose: a new model changes it, and the vehicle boundary at index 15
    // below has to be looked at too.
    ASSERT_EQ(models.size(), 19u);
    ASSERT_EQ(DataManager::allWeaponData.size(), models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        const std::string id = game::EnumName(models[i]);
        SCOPED_TRACE(id);
        // Position i in the table must match position i in the enum, so adding a model means
        // adding its row at the same place.
        EXPECT_EQ(DataManager::allWeaponData[i].uniqueID, id) << "table rows in model order";
        ASSERT_EQ(DataManager::weaponData.count(id), 1u);
        const WeaponCSVData& w = DataManager::weaponData.at(id);
        EXPECT_EQ(w.type == Weapon::Type::Vehicle, i >= 15) << "the last four are the vehicle weapons";
        EXPECT_LE(w.minShotsToKillStandardEnemy, w.maxShotsToKillStandardEnemy);
        EXPECT_LE(w.rangeMin, w.rangeMax);
        EXPECT_LE(w.rangeMax, w.maxRange);
        EXPECT_GT(w.firerateMin, 0);
        EXPECT_LE(w.firerateMin, w.firerateMax);
        EXPECT_GT(w.clipSize, 0);
        EXPECT_LT(w.commonMulti, w.legendaryMulti);
        ASSERT_EQ(DataManager::weaponArtData.count(id), 1u);
        EXPECT_EQ(DataManager::weaponArtData.at(id)->NormalTexPath(), "WeaponTextures/" + id + "_normals");
    }
    EXPECT_EQ(DataManager::allWeaponArtData.size(), models.size());
    for (Rarity r : game::EnumValues<Rarity>()) EXPECT_FALSE(DataManager::allWeaponSkinData[r].empty());
    EXPECT_EQ(DataManager::allWeaponSkinData[Rarity::Common].front()->uniqueID, "Common_Gun_Metal");
    EXPECT_EQ(DataManager::weaponSkinData.at("Legendary_Gold")->rarity, Rarity::Legendary);
}

TEST_F(DataManagerTest, SecondStartUpAfterDeInitLoadsTheSameRows) {
    NewManager()->Init();
    const size_t rows = DataManager::allWeaponData.size();
    const size_t skins = DataManager::weaponSkinData.size();
    manager->DeInit();
    EXPECT_TRUE(DataManager::allWeaponData.empty());
    EXPECT_TRUE(DataManager::weaponArtData.empty());
    EXPECT_TRUE(DataManager::allWeaponSkinData.empty());
    EXPECT_EQ(DataManager::instance, manager) << "DeInit keeps the registration";

    LogCapture log;
    NewManager()->Init();
    EXPECT_TRUE(log.Entries().empty());
    // Equal counts show that the second load neither adds to old rows nor loses any.
    EXPECT_EQ(DataManager::allWeaponData.size(), rows);
    EXPECT_EQ(DataManager::weaponSkinData.size(), skins);
}

TEST_F(DataManagerTest, FirstLiveManagerStaysRegistered) {
    DataManager* first = NewManager();
    first->Init();
    first->DeInit();
    NewManager()->Init();
    // The first manager has been shut down but still exists, so the second must not take its
    // place.
    EXPECT_EQ(DataManager::instance, first);
    manager->DeInit();

    engine::Destroy(first->gameObject());
    // A frame runs after Destroy, and only then is the registration expected to read as empty.
    Frames(1);
    EXPECT_FALSE(DataManager::instance);
    NewManager()->Init();
    EXPECT_EQ(DataManager::instance, manager) << "a destroyed manager counts as none";
}

TEST_F(DataManagerTest, FirstRunDefaultsAreWrittenOnce) {
    NewManager()->Init();
    // The fallbacks "?" and -1 differ from the expected defaults, so a key that was never written
    // fails the check instead of passing by luck.
    EXPECT_EQ(SaveData::GetString(SaveData::KEY_CURRENT_WEAPON, "?"), "Pistol_Glock");
    EXPECT_EQ(SaveData::GetInt(SaveData::KEY_CURRENT_WEAPON_INDEX, -1), 0);
    EXPECT_EQ(SaveData::GetInt(SaveData::KEY_DIFFICULTY_INDEX, -1), 1);
    EXPECT_EQ(SaveData::GetInt(SaveData::KEY_DIFFICULTY_KIT, -1), 0);
    EXPECT_EQ(SaveData::GetInt(SaveData::KEY_CURRENT_MILESTONE, -1), 0);
    EXPECT_FALSE(SaveData::IsGameMuted());
    // The key itself is checked because "not off" could also be the answer for a value that was
    // never stored.
    EXPECT_TRUE(PlayerPrefs::HasKey(SaveData::KEY_HAPTIC_STATE));
    EXPECT_FALSE(SaveData::AreHapticsOff());

    // A later start leaves what the player has.
    SaveData::SetCurrentWeapon("SMG_Vektor");
    SaveData::SetCurrentDifficultyIndex(4);
    SaveData::SetMutedState(1);
    // The name is stored with a closing semicolon but looked up without it after the restart.
    SaveData::SetString(SaveData::KEY_UNLOCKED_CHARACTERS, "Hero;");
    manager->DeInit();
    NewManager()->Init();
    EXPECT_EQ(SaveData::GetString(SaveData::KEY_CURRENT_WEAPON, "?"), "SMG_Vektor");
    EXPECT_EQ(SaveData::GetInt(SaveData::KEY_DIFFICULTY_INDEX, -1), 4);
    EXPECT_TRUE(SaveData::IsGameMuted());
    EXPECT_TRUE(SaveData::IsCharacterUnlocked("Hero"));
}

TEST_F(DataManagerTest, RowsReadTypesByExactName) {
    EXPECT_EQ(WeaponCSVData(Row("SMG_MP56", "SMG")).type, Weapon::Type::SMG);
    // Pins the number behind the enum name, so reordering the weapon types breaks this test.
    EXPECT_EQ(static_cast<int>(WeaponCSVData(Row("SMG_MP56", "SMG")).type), 3);
    EXPECT_THROW(WeaponCSVData(Row("SMG_MP56", "smg")), DataError);

    std::vector<std::string> extra = Row();
    // Cells past the 21st are ignored, while a row of 20 is refused further down.
    extra.push_back("ignored");
    WeaponCSVData w(extra);
    EXPECT_EQ(w.clipSize, 12);
    EXPECT_FLOAT_EQ(w.maxShotsToKillStandardEnemy, 6);
    EXPECT_FLOAT_EQ(w.minShotsToKillStandardEnemy, 4);
    EXPECT_FLOAT_EQ(w.legendaryMulti, 2.1f);
    // No column supplies the tier, so it keeps its zero.
    EXPECT_EQ(w.weaponTier, 0);

    std::vector<std::string> shortRow = Row();
    shortRow.pop_back();
    // Braces are needed here: with parentheses the statement would declare a variable named
    // shortRow instead of building an object from it.
    EXPECT_THROW(WeaponCSVData{shortRow}, DataError);
}

TEST_F(DataManagerTest, ATableWithNoReadableRowStopsTheLoad) {
    std::vector<std::string> badFloat = Row();
    badFloat[9] = "fast";
    struct Case {
        const char* what;
        std::string table;
        std::string logged;
    };
    // A repeated id ends the whole load even though both rows parse, unlike a row with a bad cell.
    const std::vector<Case> cases = {
        {"missing", "", "CSVs/Vorlith_Weapons"},
        {"header only", kHeader, "There was no data in this CSV: Vorlith_Weapons"},
        {"every row bad", kHeader + Line(badFloat), "has no readable row"},
        {"duplicate id", kHeader + Line(Row()) + Line(Row()), "Pistol_Glock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseTable(c.table);
        LogCapture log;
        EXPECT_THROW(NewManager()->Init(), DataError);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_FALSE(PlayerPrefs::HasKey(SaveData::KEY_CURRENT_WEAPON)) << "no defaults after a failed load";
        // Init has just thrown, and DeInit must still work on that half-started manager so the
        // next case begins with clear tables.
        manager->DeInit();
        fs::remove_all(dataFolder);
    }
}

TEST_F(DataManagerTest, ADamagedRowDropsOnlyItself) {
    struct Case {
        const char* what;
        size_t cell;   // cells.size() or more: the row is cut short there
        std::string value;
        std::string logged;
    };
    // Each case spoils one thing in a good row. Numbers must parse whole, so "12.5" is no int, and
    // NaN and infinity are refused although they name float values. The ragged case keeps 7 of the
    // 21 cells.
    const Case cases[] = {
        {"bad float", 9, "fast", "Could not parse 'fast' into float."},
        {"bad int", 13, "12.5", "Could not parse '12.5' into int."},
        {"not a number", 16, "NaN", "'NaN' is not a finite number."},
        {"infinite", 20, "-Infinity", "'-Infinity' is not a finite number."},
        {"unknown type", 2, "Laser", "'Laser'"},
        {"ragged", 7, "", "row 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> bad = Row("Bad_Gun");
        // An empty value is the mark for cutting the row, so this table cannot express a case with
        // an empty cell.
        if (c.value.empty()) bad.resize(c.cell);
        else bad[c.cell] = c.value;
        // The bad row sits between two good ones. Finding SMG_MP56 at index 1 shows that reading
        // went on after it and that no gap was left.
        UseTable(kHeader + Line(Row("Pistol_Glock")) + Line(bad) + Line(Row("SMG_MP56", "SMG")));
        LogCapture log;
        NewManager()->Init();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The row is left out."));
        ASSERT_EQ(DataManager::allWeaponData.size(), 2u);
        EXPECT_EQ(DataManager::allWeaponData[1].uniqueID, "SMG_MP56");
        EXPECT_EQ(DataManager::weaponData.count("Bad_Gun"), 0u);
        manager->DeInit();
        fs::remove_all(dataFolder);
    }
}

TEST_F(DataManagerTest, CrlfTableLoadsLikeLf) {
    std::string lf = kHeader + Line(Row("Pistol_Glock")) + Line(Row("SMG_MP56", "SMG"));
    std::string crlf;
    // Each LF becomes CR LF, and the extra blank line added below must not count as a row.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    UseTable(crlf + "\r\n");
    NewManager()->Init();
    ASSERT_EQ(DataManager::allWeaponData.size(), 2u);
    // The last column is the one that would keep a stray CR, as in "2.1" followed by CR, so it is
    // the cell to check.
    EXPECT_FLOAT_EQ(DataManager::weaponData.at("SMG_MP56").legendaryMulti, 2.1f);
    EXPECT_EQ(DataManager::weaponData.at("SMG_MP56").type, Weapon::Type::SMG);
}

TEST(Vorlith_WeaponsStats, ReadsRowsSkippingBlankLines) {
    // This reader takes 22 cells: there is one more after the type than in the table used above.
    std::string row = "Glock\tPistol_Glock\tHandgun\t1\ticon\t6\t4\t22\t28\t35\t0.4\t0.5\t1.2\t1.6\t12\t0.04\t0.08\t1\t1.2\t"
                      "1.5\t1.8\t2";
    game::Vorlith_WeaponsStats::ReadFromString("header\r\n" + row + "\r\n  \r\n");
    ASSERT_EQ(game::Vorlith_WeaponsStats::stats.size(), 1u);
    // Rows are looked up by the first cell, "Glock", not by the second, "Pistol_Glock".
    const auto& s = game::Vorlith_WeaponsStats::statsById.at("Glock");
    EXPECT_EQ(s.MaxRange, 35);
    EXPECT_EQ(s.LegendaryMulti, 2) << "the last cell, with its CR gone";
    EXPECT_FLOAT_EQ(s.EpicMulti, 1.8f);
    // This test has no fixture, so it empties the static tables itself.
    game::Vorlith_WeaponsStats::stats.clear();
    game::Vorlith_WeaponsStats::statsById.clear();
}

}  // namespace
