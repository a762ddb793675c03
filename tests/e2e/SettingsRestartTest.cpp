#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameReset.h"
#include "app/Host.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/Scene.h"
#include "foundation/DataManager.h"
#include "meta/CurrencyManager.h"
#include "meta/InventoryManager.h"
#include "meta/ProgressionManager.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/ManagerMaster.h"
#include "run/PFXManager.h"
#include "screens/FTUEManager.h"
#include "screens/PopupTextManager.h"
#include "services/RemoteSettingsHandler.h"
#include "ui/PanelManager.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// What a start-up leaves behind: which managers are up (and in this scene), how full each static table is,
// how many handlers each static callback holds, and every line logged on the way.
struct Snapshot {
    std::map<std::string, bool> managers;
    std::map<std::string, size_t> tables;
    std::vector<std::string> log;
    bool operator==(const Snapshot&) const = default;
};

template <class T>
bool Up(const engine::Ref<T>& instance) {
    return instance && !instance->IsDestroyRequested();
}

Snapshot Take(const engine::LogCapture& log) {
    using namespace game;
    Snapshot s;
    s.managers = {
        {"DataManager", Up(DataManager::instance)},   {"DesignManager", Up(DesignManager::instance)},
        {"GameManager", Up(GameManager::instance)},   {"ChapterManager", Up(ChapterManager::instance)},
        {"CurrencyManager", Up(CurrencyManager::instance)}, {"InventoryManager", Up(InventoryManager::instance)},
        {"XPManager", Up(XPManager::instance)},       {"PFXManager", Up(PFXManager::instance)},
        {"PopupTextManager", Up(PopupTextManager::instance)}, {"FTUEManager", Up(FTUEManager::instance)},
        {"ProgressionManager", Up(ProgressionManager::Inst)}, {"UIManager", Up(UIManager::instance)},
        {"PanelManager", Up(PanelManager::Instance)},
    };
    s.tables = {
        {"weapon rows", DataManager::allWeaponData.size()},
        {"weapons by id", DataManager::weaponData.size()},
        {"weapon art", DataManager::allWeaponArtData.size()},
        {"weapon skins", DataManager::weaponSkinData.size()},
        {"weapon catalogue", InventoryManager::allWeaponsCatalogue.size()},
        {"pickup catalogue", InventoryManager::allPickupsCatalogue.size()},
        {"explosive catalogue", InventoryManager::allExplosiveCatalogue.size()},
        {"owned weapons", InventoryManager::currentWeapons.size()},
        {"game modes", GameManager::gameModeData.size()},
        {"special items", DesignManager::specialItemPrefabs.size()},
        {"blood moon overrides", ProgressionManager::BloodMoonOverrideLookup.size()},
        {"effect pools", PFXManager::recycledPFX.size()},
        {"popup text pools", PopupTextManager::popupTextStacks.size()},
        {"remote update handlers", RemoteSettingsHandler::UpdateRemoteVariables.Count()},
        {"game over handlers", GameManager::GameOverEvent.Count()},
        {"currency handlers", CurrencyManager::currencyChangedCallback.Count()},
        {"xp handlers", XPManager::xpUpdatedCallback.Count()},
        {"level up handlers", XPManager::levelUpCallback.Count()},
        {"objects", engine::Scene::Current().ObjectCount()},
    };
    for (const engine::LogEntry& e : log.Entries()) s.log.push_back(e.message);
    return s;
}

std::string Describe(const Snapshot& s) {
    std::ostringstream out;
    for (const auto& [name, up] : s.managers) out << name << (up ? " up\n" : " down\n");
    for (const auto& [name, n] : s.tables) out << name << ": " << n << "\n";
    for (const auto& line : s.log) out << "| " << line << "\n";
    return out.str();
}

}  // namespace

TEST(SettingsRestart, TwoRestartsFindTheSameManagersTablesAndLogAsTheFirstStart) {
    auto save = fs::temp_directory_path() / ("havlok-restart-" + std::to_string(::getpid()));
    fs::remove_all(save);
    app::HostOptions options;
    options.saveDir = save;
    options.dataDir = HAVLOK_DATA_DIR;
    std::ostringstream out;
    app::Host host(options, out);

    // Each start is followed by the remote service's answer (as the host gives it) and one frame, so objects a
    // start-up discards (a second remote settings handler) are gone before the count.
    auto settle = [&] {
        host.RemoteSettings()->FireUpdate();
        engine::Scene::Current().RunFrame(1.0f / 60.0f);
    };
    Snapshot first;
    {
        engine::LogCapture log;
        ASSERT_TRUE(host.Boot());
        engine::Scene::Current().RunFrame(1.0f / 60.0f);   // Boot has already fired the answer
        first = Take(log);
    }
    EXPECT_TRUE(first.managers.at("GameManager"));
    EXPECT_GT(first.tables.at("weapon rows"), 0u);
    // The product table is read once per process and stays across restarts, so only the process's first start
    // says so (not even that one when an earlier test of this process started the game).
    auto once = [](const std::string& line) { return line.starts_with("Products loaded: "); };
    Snapshot expected = first;
    std::erase_if(expected.log, once);
    // The remote settings handler's object outlives the scene; the reloaded scene's copy removes its component
    // and leaves its empty object, which goes with that scene at the next restart.
    expected.tables["objects"] += 1;
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        engine::LogCapture log;
        // The restart: every DeInit in its order, then the game scene is loaded again and starts up.
        game::ManagerMaster::DeInitAllManagers();
        engine::Scene::Current().ReloadNow();
        settle();
        Snapshot again = Take(log);
        EXPECT_EQ(std::count_if(again.log.begin(), again.log.end(), once), 0);
        EXPECT_EQ(again.managers, expected.managers);
        EXPECT_EQ(again.tables, expected.tables);
        EXPECT_EQ(again.log, expected.log) << "first start:\n" << Describe(expected) << "\nrestart:\n" << Describe(again);
    }

    host.Quit();
    testing_support::ResetGameStatics();
    engine::Scene::ResetCurrent();
    engine::PlayerPrefs::Close();
    fs::remove_all(save);
}
