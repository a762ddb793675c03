/*
 * Starts the whole game from its shipped scene file and checks what start-up leaves behind: the
 * order of the logged steps, the manager instances, the static callbacks and the preference store.
 * Start-up runs inside Load, so a test first writes the remote values, old save keys or broken
 * scene it wants and then loads. The store lives in a temporary folder of the test, and tests of a
 * second start reload the scene on top of the same store. Managers keep their state in statics,
 * which outlive a scene, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "GameReset.h"
#include "enemies/EnemyManager.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/RemoteSettings.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"
#include "foundation/DataManager.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "meta/ConsumablesManager.h"
#include "meta/CurrencyManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/UpgradeManager.h"
#include "meta/Vault.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"
#include "run/CheckpointManager.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/CustomControls.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "run/ManagerMaster.h"
#include "screens/FTUEManager.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_MainMenu.h"
#include "screens/UI_Store.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// Serves both as the filter for the log and as the expected result, so a step that is dropped,
// repeated or moved breaks the comparison. The last two entries are not a manager's Init: the
// recheck of the remote values needs its listeners in place, and the old-save migration works on
// managers that have already been set up.
const std::vector<std::string> kStartupLines = {
    "remoteSettingsHandler.Init", "notifManager.Init",        "chapterManager.Init",  "uaManager.Init",
    "dataManager.Init",           "cameraRig.Init",           "progressionManager.Init",
    "checkpointManager.Init",     "currencyManager.Init",     "designManager.Init",   "gameManager.Init",
    "ftueManager.Init",           "inventoryManager.Init",    "upgradeManager.Init",  "lootManager.Init",
    "xpManager.Init",             "pfxManager.Init",          "popupTextManager.Init", "player.Init",
    "enemyManager.Init",          "adManager.Init",           "envManager.Init",      "costumeManager.Init",
    "ui_characterBG.Init",        "uiManager.Init",           "substanceManager.Init", "iapManager.Init",
    "vault.Init",                 "remoteSettingsHandler.RecheckRemoteVars", "SaveData.HandleOldSaves",
};

// The start-up lines among everything logged, in the order they came.
std::vector<std::string> StartupLinesLogged(const engine::LogCapture& log) {
    // Only exact Info messages from the list are kept. A new start-up step therefore has to be
    // added to kStartupLines before the order checks cover it, while a listed step that runs twice
    // shows up here as an extra entry.
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Info)
            for (const auto& l : kStartupLines)
                if (e.message == l) lines.push_back(e.message);
    return lines;
}

// Gives each test an empty store, the shipped data and a replaceable source of remote settings. It
// does not load the scene itself, so a test can still seed the store or change the data roots
// before it calls Load.
class ManagerMasterTest : public EngineTest {
protected:
    fs::path dir;
    std::shared_ptr<engine::RemoteSettingsStandIn> remote;

    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("havlok-startup-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and its folder could come back under a
        // reused process id. Old preferences left there would turn a first start into a later one.
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        engine::PlayerPrefs::Open(dir / "save");
        engine::PersistentData::SetRoot(dir / "save");
        engine::Resources::SetRoot(HAVLOK_DATA_DIR);
        engine::Templates::SetRoot(HAVLOK_DATA_DIR);
        // Installed before any scene is loaded, because remoteSettingsHandler.Init is the first
        // start-up step. A test sets its values on this object ahead of Load.
        remote = engine::RemoteSettingsStandIn::Install();
    }

    void TearDown() override {
        // The settings restart's clean-up, so the next test starts from nothing.
        testing_support::ResetGameStatics();
        // The store stays open through the reset and the engine teardown, and the folder goes last
        // because the store's files are inside it.
        EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }

    // A copy of the shipped scene whose ManagerMaster reference `field` is cleared.
    fs::path SceneWithout(const std::string& field) {
        // The whole scene folder is copied, not just main.json, so that files beside it are still
        // found. copy_file throws when its target exists, so this can be called once per test.
        fs::path scenes = dir / "scene";
        fs::create_directories(scenes);
        fs::path shipped = fs::path(HAVLOK_DATA_DIR) / "scene";
        for (const auto& f : fs::directory_iterator(shipped)) fs::copy_file(f.path(), scenes / f.path().filename());
        nlohmann::json main = nlohmann::json::parse(std::ifstream(scenes / "main.json"));
        bool cleared = false;
        for (auto& root : main["objects"]) {
            // Only direct children of the root object named Managers are searched; a ManagerMaster
            // placed elsewhere in the scene would leave cleared false.
            if (root.value("name", "") != "Managers") continue;
            for (auto& child : root["children"]) {
                if (!child.contains("components")) continue;
                for (auto& c : child["components"])
                    if (c.value("type", "") == "ManagerMaster") {
                        // The name must be spelled as in the scene file. For an unknown key
                        // operator[] adds a null entry instead of failing, and the check below
                        // proves only that a ManagerMaster was found.
                        c["fields"][field] = nullptr;
                        cleared = true;
                    }
            }
        }
        // EXPECT and not ASSERT, since ASSERT returns without a value and so does not compile in a
        // function that returns a path.
        EXPECT_TRUE(cleared) << "no ManagerMaster in the shipped scene";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the file.
        std::ofstream(scenes / "main.json") << main.dump(2);
        return scenes / "main.json";
    }

    engine::SceneLoadReport Load(const fs::path& file = fs::path(HAVLOK_DATA_DIR) / "scene" / "main.json") {
        return engine::SceneLoader::Load(scene(), file);
    }
};

TEST_F(ManagerMasterTest, TheShippedSceneStartsEveryManagerInTheFixedOrder) {
    // The capture has to exist before Load, as all the start-up lines are logged during that call.
    engine::LogCapture log;
    auto report = Load();
    ASSERT_TRUE(report.loaded);
    EXPECT_EQ(report.errors, 0);
    EXPECT_EQ(StartupLinesLogged(log), kStartupLines);
    // Every manager is set and nothing fails.
    for (const auto& e : log.Entries())
        EXPECT_FALSE(e.level == engine::LogLevel::Error && e.message.find("[ManagerMaster]") != std::string::npos)
            << e.message;
    EXPECT_TRUE(InventoryManager::instance);
    EXPECT_TRUE(PFXManager::instance);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_TRUE(Vault::Inst);
}

TEST_F(ManagerMasterTest, DestroyedManagersLeaveNoHandlerOnEachOthersCallbacks) {
    Load();
    ASSERT_TRUE(GameManager::instance);
    // Both counts must be above zero first. Otherwise the zero checks further down would also pass
    // if nothing had ever subscribed.
    ASSERT_GT(RemoteSettingsHandler::UpdateRemoteVariables.Count(), 0u);
    ASSERT_GT(CurrencyManager::currencyChangedCallback.Count(), 0u);
    for (engine::GameObject* root : scene().RootObjects()) engine::Destroy(root);
    // The checks wait for one frame, so the destruction does not have to be complete when Destroy
    // returns.
    Frames(1);
    EXPECT_FALSE(GameManager::instance);
    EXPECT_EQ(RemoteSettingsHandler::UpdateRemoteVariables.Count(), 0u);
    EXPECT_EQ(CurrencyManager::currencyChangedCallback.Count(), 0u);
    EXPECT_EQ(GameManager::GameOverEvent.Count(), 0u);
    EXPECT_EQ(CustomControls::OnTouchDown.Count(), 0u);
    EXPECT_EQ(engine::RemoteSettings::Service().Updated.Count(), 0u);
    // Nothing reaches a freed manager.
    RemoteSettingsHandler::UpdateRemoteVariables.Invoke();
    // These calls have no expectation of their own. A handler left behind by a destroyed manager
    // would be run here on freed memory, which shows as a crash or a sanitizer report.
    CurrencyManager::currencyChangedCallback.Invoke(true);
    GameManager::GameOverEvent.Invoke();
}

TEST_F(ManagerMasterTest, ARemoteValueIsInForceAfterStartUpThoughTheFirstReadReachedNoSubscriber) {
    // The remote settings are first read in step 1, while gameManager.Init is step 11, so
    // GameManager cannot hear that first update. The recheck in step 29 is what brings 123 into
    // adCooldown.
    remote->SetInt("InterstitialCooldown", 123);
    Load();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->adCooldown, 123);
}

TEST_F(ManagerMasterTest, AMissingReferenceIsLoggedAndTheLaterStepsStillRun) {
    engine::LogCapture log;
    auto report = Load(SceneWithout("gameManager"));
    ASSERT_TRUE(report.loaded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ManagerMaster] gameManager is not set; gameManager.Init was skipped"));
    // The full list is expected even though gameManager.Init was skipped: a step's line says that
    // the step was reached, not that it did its work.
    EXPECT_EQ(StartupLinesLogged(log), kStartupLines);
    EXPECT_FALSE(GameManager::instance);
    EXPECT_TRUE(FTUEManager::instance);   // step 12 and the rest came after the gap
    EXPECT_TRUE(Vault::Inst);
    EXPECT_TRUE(RemoteSettingsHandler::IsSynced);
}

TEST_F(ManagerMasterTest, AHardFaultOfAStepIsLoggedWithTheStepAndTheLaterStepsStillRun) {
    // No data tables at all: the static data raise their fault.
    fs::create_directories(dir / "empty" / "Resources");
    // Only Resources is pointed at the empty folder. Templates keeps the shipped root, so the
    // scene itself still loads and the fault comes from the data step. SetUp puts the root back
    // for the next test.
    engine::Resources::SetRoot(dir / "empty");
    engine::LogCapture log;
    auto report = Load();
    ASSERT_TRUE(report.loaded);
    // The expected text stops at the colon because the fault's own wording follows it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ManagerMaster] dataManager.Init failed: "));
    EXPECT_EQ(StartupLinesLogged(log), kStartupLines);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_TRUE(Vault::Inst);
}

// A save of the older progression model: level 4 of the old single track, two damage upgrades, elites of
// that save.
void SeedOldSave(int legacyLevel) {
    // A value above zero under this key is what marks a save as old and sets off the migration.
    // The other values are chosen to differ from what the migration writes, so that each change
    // can be seen: the damage counter goes from 2 to 0 and the chest rarity from Common to Rare.
    engine::PlayerPrefs::SetInt("CurrentSafeHouse", legacyLevel);
    engine::PlayerPrefs::SetString("PlayerUpgrades",
                                   R"({"damageCounter":2,"cashCounter":0,"criticalCounter":1,"upgradeTwoCounter":0})");
    engine::PlayerPrefs::SetString("GeneratedElites", "old elites");
    engine::PlayerPrefs::SetString("FreeChestRarity", "Common");
}

// What a start after a kill would read: the newest store written beside prefs.json, else prefs.json.
nlohmann::json SavedOnDisk(const fs::path& saveDir) {
    // Files are told apart by the number after the prefix, and the highest one wins. They are
    // compared as numbers because as text 9 would sort after 10. Without any such file the result
    // is the plain preference file.
    const std::string prefix = engine::PlayerPrefs::NewFilePrefix;
    fs::path newest = saveDir / engine::PlayerPrefs::FileName;
    unsigned long long newestNumber = 0;
    for (const auto& e : fs::directory_iterator(saveDir)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // stoull throws when no digits follow the prefix, so a stray file of that name fails the
        // test instead of being skipped.
        unsigned long long number = std::stoull(name.substr(prefix.size()));
        if (number > newestNumber) {
            newestNumber = number;
            newest = e.path();
        }
    }
    // Each entry under prefs is an object keyed by the type of its value, which is why callers go
    // on to read "int" or "string".
    return nlohmann::json::parse(std::ifstream(newest))["prefs"];
}

TEST_F(ManagerMasterTest, AnOldSaveIsMovedOntoTheChaptersOnceAndTheStoreIsFlushed) {
    SeedOldSave(4);
    Load();
    ASSERT_TRUE(ChapterManager::instance);
    // The old key is set to 0 and not removed; the default of -1 tells the two apart. That zero
    // also keeps the migration from running again, since it acts only on a level above zero.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSafeHouse", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GeneratedElites", "?"), "");
    EXPECT_EQ(SaveData::GetHighestChapter(), 1);
    EXPECT_EQ(SaveData::GetCurrentChapter(), 1);
    EXPECT_EQ(ChapterManager::instance->currentChapterIndex, 1);
    EXPECT_EQ(ChapterManager::instance->currentSafeHouseIndex, 0);
    EXPECT_EQ(SaveData::GetPlayerUpgrades(), "");
    EXPECT_EQ(UpgradeManager::DamageCounter(), 0);
    EXPECT_EQ(UpgradeManager::CriticalCounter(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("FreeChestRarity", ""), "Rare");
    // Written through: a kill right after start-up keeps the migration.
    nlohmann::json disk = SavedOnDisk(dir / "save");
    // Read from the files while the store is still open, so a value that is only in memory,
    // waiting for Close, would fail here.
    EXPECT_EQ(disk["CurrentSafeHouse"]["int"], 0);
    EXPECT_EQ(disk["HighestChapter"]["int"], 1);
    EXPECT_EQ(disk["FreeChestRarity"]["string"], "Rare");

    // What the player does afterwards survives the next start-up.
    SaveData::SetString("FreeChestRarity", "Epic");
    UpgradeManager::Reset();
    UpgradeManager::attributes.damageCounter = 5;
    UpgradeManager::SerializeAndSave();
    // The first start went straight through SceneLoader, so the scene has to be told how to build
    // itself before ReloadNow can start the game a second time.
    scene().SetLoader([](engine::Scene& s) {
        engine::SceneLoader::Load(s, fs::path(HAVLOK_DATA_DIR) / "scene" / "main.json");
    });
    scene().ReloadNow();
    // A second migration would put Rare back and clear the upgrades, so Epic and 5 prove that it
    // did not run.
    EXPECT_EQ(engine::PlayerPrefs::GetString("FreeChestRarity", ""), "Epic");
    EXPECT_EQ(UpgradeManager::DamageCounter(), 5);
}

// Two weapons the old save had levelled up, and some cash.
void SeedOldInventory() {
    // The ids 3 and 4 differ from the 1 and 2 that a first start hands out, so starting weapons
    // put in place of these would be noticed. The levels 7 and 12 are both above 1, which makes
    // the reset to level 1 visible for each weapon.
    engine::PlayerPrefs::SetString(
        "SavedInventory",
        R"({"pickups":[],"weapons":[)"
        R"({"fullItemID":3,"itemBaseID":"Pistol_Glock","skinId":"Common_Gun_Metal","itemRarity":0,"currentItemLevel":7,)"
        R"("currentQuantity":1,"weaponData":{"uniqueID":"Pistol_Glock","damage":10},"isFPP":false,"isLegendaryIAP":false},)"
        R"({"fullItemID":4,"itemBaseID":"SMG_Vektor","skinId":"Rare_Gun","itemRarity":2,"currentItemLevel":12,)"
        R"("currentQuantity":1,"weaponData":{"uniqueID":"SMG_Vektor"},"isFPP":false,"isLegendaryIAP":false})"
        R"(],"explosives":[]})");
    // Matches the highest id used above, so that the next new item would not take an id already in
    // the inventory.
    engine::PlayerPrefs::SetInt("CurrentInventoryID", 4);
    engine::PlayerPrefs::SetInt("CurrentPrimaryWeapon", 3);
    engine::PlayerPrefs::SetInt("CurrentSecondaryWeapon", 4);
    engine::PlayerPrefs::SetString("Coins", "250");
}

TEST_F(ManagerMasterTest, AnOldSaveGetsConsumablesLevelOneWeaponsTheCashBonusAndALegendaryChest) {
    SeedOldSave(4);
    SeedOldInventory();
    Load();
    using C = ConsumablesManager::Consumable;
    for (C c : {C::Grenade, C::FreezeGrenade, C::Mercenary, C::FieryBullets, C::Shield}) {
        SCOPED_TRACE(EnumName(c));
        EXPECT_EQ(ConsumablesManager::GetConsumableAmount(c), 3);
    }
    // The first three fill the empty loadout.
    EXPECT_EQ(ConsumablesManager::GetLoadoutSlot(0), C::Grenade);
    EXPECT_EQ(ConsumablesManager::GetLoadoutSlot(1), C::FreezeGrenade);
    EXPECT_EQ(ConsumablesManager::GetLoadoutSlot(2), C::Mercenary);

    const auto& weapons = *InventoryManager::GetCurrentItems(InventoryItemType::Weapon);
    ASSERT_EQ(weapons.size(), 2u);
    for (const auto& [id, weapon] : weapons) EXPECT_EQ(weapon.currentItemLevel, 1) << id;
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 3);
    EXPECT_EQ(weapons.at(3).weaponData->damage, 10);   // the rest of the record came through
    // The old weapons are kept, not replaced by the starting ones.
    EXPECT_TRUE(engine::PlayerPrefs::GetString("SavedInventory", "").find("SMG_Vektor") != std::string::npos);
    // ...and saved at level 1, so the next start does not bring the old levels back.
    auto saved = game::Inventory::FromJson(engine::PlayerPrefs::GetString("SavedInventory", ""));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->weapons.size(), 2u);
    for (const auto& weapon : saved->weapons) EXPECT_EQ(weapon.currentItemLevel, 1) << weapon.itemBaseID;

    // Chapter 1, level 0 prices the bonus; the sixth pack's multiplier applies when a store screen has one.
    ASSERT_TRUE(ChapterManager::instance);
    // Index 5 is read only when there are more than five packs. Without a store screen, or with a
    // shorter list, the multiplier stays 1 and the bonus is the plain upgrade cost.
    double multiplier = 1;
    if (UI_Store::instance && UI_Store::instance->cashPackPurchaseInfo.size() > 5)
        multiplier = UI_Store::instance->cashPackPurchaseInfo[5].currencyPackMulti;
    const double bonus = ProgressionManager::GetCurrentSafeHouseUpgradeCost() * multiplier;
    // A bonus of zero would satisfy the next check without any cash being given. For instance, a
    // cost of 40 and a multiplier of 2 must turn the saved 250 into 330.
    EXPECT_GT(bonus, 0);
    EXPECT_DOUBLE_EQ(CurrencyManager::CurrentStandardCurrency, 250 + bonus);

    ASSERT_TRUE(LootManager::instance);
    ASSERT_EQ(LootManager::instance->currentLootCollection.size(), 1u);
    const LootItem& chest = LootManager::instance->currentLootCollection[0];
    EXPECT_EQ(chest.rarity, Rarity::Legendary);
    EXPECT_EQ(chest.lootType, LootType::Weapon);
    EXPECT_TRUE(chest.isLegendaryIAP);
    EXPECT_TRUE(UI_MainMenu::gotBonusFromOldSave);

    // Once only: a second start-up gives nothing more.
    scene().SetLoader([](engine::Scene& s) {
        engine::SceneLoader::Load(s, fs::path(HAVLOK_DATA_DIR) / "scene" / "main.json");
    });
    // Taken after the first bonus, so a second one would show as a difference once the scene is
    // reloaded.
    const double cash = CurrencyManager::CurrentStandardCurrency;
    scene().ReloadNow();
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(C::Shield), 3);
    EXPECT_DOUBLE_EQ(CurrencyManager::CurrentStandardCurrency, cash);
}

TEST_F(ManagerMasterTest, TheInventoryStartsWithTheStartingWeaponsAndTakesOverLegacyAndPendingItems) {
    // A first start.
    Load();
    // A reference into the manager's own container, not a copy. The size checks after the reloads
    // below read through it, so the container has to outlive the scene.
    const auto& weapons = *InventoryManager::GetCurrentItems(InventoryItemType::Weapon);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons.at(1).itemBaseID, "Pistol_Glock");
    EXPECT_EQ(weapons.at(2).itemBaseID, "AssaultRifle_AR15");
    EXPECT_GT(weapons.at(1).weaponData->clipSize, 0);   // rolled from the weapon table
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 1);
    EXPECT_EQ(InventoryManager::currentSecondaryWeapon, 2);
    // The counter holds the last id handed out: two starting weapons took 1 and 2.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentInventoryID", 0), 2);
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(ConsumablesManager::Consumable::Grenade), 3);

    // The next start reads them back, moves a legacy grenade count over and owns an interrupted reveal's weapon.
    engine::PlayerPrefs::SetInt("CurrentGrenades", 4);
    engine::PlayerPrefs::SetInt("Grenade", 1);
    // The pending weapon brings its own id 9, which is kept as its key in the inventory, and its
    // rarity 3 reads back as Epic. The entry is emptied once the weapon is owned.
    engine::PlayerPrefs::SetString("CurrentLootItem",
                                   R"({"fullItemID":9,"itemBaseID":"Shotgun_Maul","itemRarity":3,"currentItemLevel":2})");
    scene().SetLoader([](engine::Scene& s) {
        engine::SceneLoader::Load(s, fs::path(HAVLOK_DATA_DIR) / "scene" / "main.json");
    });
    scene().ReloadNow();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Grenade", 0), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentGrenades", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentLootItem", "?"), "");
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_EQ(weapons.at(9).itemRarity, Rarity::Epic);
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 1);

    // Owned once: a third start adds nothing more.
    scene().ReloadNow();
    EXPECT_EQ(weapons.size(), 3u);
}

TEST_F(ManagerMasterTest, WithoutALegacyLevelAboveZeroTheMigrationChangesNothing) {
    struct Case {
        const char* what;
        bool present;
        int legacy;
    };
    for (const Case& c : {Case{"absent", false, 0}, Case{"zero", true, 0}, Case{"negative", true, -2}}) {
        SCOPED_TRACE(c.what);
        // All three cases run in one test and share one store, so whatever the previous start
        // saved has to go first.
        engine::PlayerPrefs::DeleteAll();
        SeedOldSave(c.legacy);
        // SeedOldSave writes the key in any case, so the absent case has to remove it afterwards.
        if (!c.present) engine::PlayerPrefs::DeleteKey("CurrentSafeHouse");
        Load();
        // Start-up must neither create the key where it was absent nor delete it where it was zero
        // or negative.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("CurrentSafeHouse"), c.present);
        EXPECT_EQ(engine::PlayerPrefs::GetString("GeneratedElites", ""), "old elites");
        EXPECT_EQ(engine::PlayerPrefs::GetString("FreeChestRarity", ""), "Common");
        EXPECT_EQ(UpgradeManager::DamageCounter(), 2);
        EXPECT_EQ(SaveData::GetHighestChapter(), 0);
        ASSERT_TRUE(ChapterManager::instance);
        EXPECT_EQ(ChapterManager::instance->currentChapterIndex, 0);
        // Drops this case's scene, so that the next Load does not add a second set of managers to
        // it.
        engine::Scene::ResetCurrent();
    }
}

}  // namespace
