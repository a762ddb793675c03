/*
 * Runs one table of start-up calls when the component wakes and holds a second table of clean-up
 * calls for a restart. Awake goes straight to InitializeAllManagers, which asks StartupSteps for
 * the list and runs it front to back; a step that reports false or throws costs just that step.
 * InitOf turns a scene reference into such a step, so an unset reference becomes a false result.
 * DeInitAllManagers walks the other table, which needs no ManagerMaster object. The two lists are
 * separate and differ in order, so a manager added to one is not thereby added to the other.
 */
#include "run/ManagerMaster.h"

#include <exception>

#include "enemies/EnemyManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/SaveData.h"
#include "meta/CostumeManager.h"
#include "meta/CurrencyManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/SubstanceManager.h"
#include "meta/UpgradeManager.h"
#include "meta/Vault.h"
#include "meta/XPManager.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/CheckpointManager.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "screens/FTUEManager.h"
#include "screens/PopupTextManager.h"
#include "screens/UI3DBackground.h"
#include "services/AdManager.h"
#include "services/IAPManager.h"
#include "services/LocalNotificationManager.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"
#include "ui/UIManager.h"

namespace game {

HAVLOK_COMPONENT(ManagerMaster)

void ManagerMaster::Describe(engine::Fields<ManagerMaster>& f) {
    // Each string is paired by hand with its member pointer, so renaming a member leaves the
    // registered name as it was. The names also match the text before the dot in the start-up log
    // lines, which the message for an unset reference quotes.
    f.Field("uiManager", &ManagerMaster::uiManager);
    f.Field("gameManager", &ManagerMaster::gameManager);
    f.Field("dataManager", &ManagerMaster::dataManager);
    f.Field("progressionManager", &ManagerMaster::progressionManager);
    f.Field("upgradeManager", &ManagerMaster::upgradeManager);
    f.Field("designManager", &ManagerMaster::designManager);
    f.Field("enemyManager", &ManagerMaster::enemyManager);
    f.Field("currencyManager", &ManagerMaster::currencyManager);
    f.Field("checkpointManager", &ManagerMaster::checkpointManager);
    f.Field("remoteSettingsHandler", &ManagerMaster::remoteSettingsHandler);
    f.Field("pfxManager", &ManagerMaster::pfxManager);
    f.Field("adManager", &ManagerMaster::adManager);
    f.Field("iapManager", &ManagerMaster::iapManager);
    f.Field("ui_characterBG", &ManagerMaster::ui_characterBG);
    f.Field("envManager", &ManagerMaster::envManager);
    f.Field("inventoryManager", &ManagerMaster::inventoryManager);
    f.Field("lootManager", &ManagerMaster::lootManager);
    f.Field("xpManager", &ManagerMaster::xpManager);
    f.Field("popupTextManager", &ManagerMaster::popupTextManager);
    f.Field("substanceManager", &ManagerMaster::substanceManager);
    f.Field("ftueManager", &ManagerMaster::ftueManager);
    f.Field("player", &ManagerMaster::player);
    f.Field("cameraRig", &ManagerMaster::cameraRig);
    f.Field("uaManager", &ManagerMaster::uaManager);
    f.Field("notifManager", &ManagerMaster::notifManager);
    f.Field("costumeManager", &ManagerMaster::costumeManager);
    f.Field("chapterManager", &ManagerMaster::chapterManager);
    f.Field("vault", &ManagerMaster::vault);
}

namespace {
// The Init step of one referenced manager; false when the reference is not set (or its target is gone).
template <class T>
std::function<bool()> InitOf(const engine::Ref<T>& manager) {
    // The lambda captures the member itself by reference, not its current target, so the target is
    // looked up when the step runs. A step must therefore not outlive the ManagerMaster whose
    // field it reads; InitializeAllManagers uses the list up within one call.
    return [&manager] {
        T* m = manager.get();
        if (!m) return false;
        // True means that Init was called and returned. An exception from it passes through here
        // and is caught in InitializeAllManagers.
        m->Init();
        return true;
    };
}
}  // namespace

// Builds a new list on every call, because the steps refer to this instance's fields. DeInitSteps
// can keep one static list since its entries capture nothing.
std::vector<ManagerMaster::Step> ManagerMaster::StartupSteps() {
    // The position in the list is the run order: dataManager is fifth, ahead of progressionManager
    // and currencyManager, and player comes after pfxManager. The last two entries call static
    // functions once every Init has had its turn, and return true because they have no reference
    // that could be unset.
    return {
        {"remoteSettingsHandler.Init", InitOf(remoteSettingsHandler)},
        {"notifManager.Init", InitOf(notifManager)},
        {"chapterManager.Init", InitOf(chapterManager)},
        {"uaManager.Init", InitOf(uaManager)},
        {"dataManager.Init", InitOf(dataManager)},
        {"cameraRig.Init", InitOf(cameraRig)},
        {"progressionManager.Init", InitOf(progressionManager)},
        {"checkpointManager.Init", InitOf(checkpointManager)},
        {"currencyManager.Init", InitOf(currencyManager)},
        {"designManager.Init", InitOf(designManager)},
        {"gameManager.Init", InitOf(gameManager)},
        {"ftueManager.Init", InitOf(ftueManager)},
        {"inventoryManager.Init", InitOf(inventoryManager)},
        {"upgradeManager.Init", InitOf(upgradeManager)},
        {"lootManager.Init", InitOf(lootManager)},
        {"xpManager.Init", InitOf(xpManager)},
        {"pfxManager.Init", InitOf(pfxManager)},
        {"popupTextManager.Init", InitOf(popupTextManager)},
        {"player.Init", InitOf(player)},
        {"enemyManager.Init", InitOf(enemyManager)},
        {"adManager.Init", InitOf(adManager)},
        {"envManager.Init", InitOf(envManager)},
        {"costumeManager.Init", InitOf(costumeManager)},
        {"ui_characterBG.Init", InitOf(ui_characterBG)},
        {"uiManager.Init", InitOf(uiManager)},
        {"substanceManager.Init", InitOf(substanceManager)},
        {"iapManager.Init", InitOf(iapManager)},
        {"vault.Init", InitOf(vault)},
        // The settings and their subscribers live in static state, which a discarded later copy of the
        // handler (a reloaded scene) still reaches.
        {"remoteSettingsHandler.RecheckRemoteVars",
         [] {
             RemoteSettingsHandler::RecheckRemoteVars();
             return true;
         }},
        {"SaveData.HandleOldSaves",
         [] {
             SaveData::HandleOldSaves();
             return true;
         }},
    };
}

// The entries are plain function pointers. Static DeInits are listed by address; the two lambdas
// capture nothing, which is what lets them convert. A DeInit that is not static needs such a
// wrapper with a null check, so that an absent manager turns the step into a no-op.
const std::vector<ManagerMaster::DeInitStep>& ManagerMaster::DeInitSteps() {
    // The restart's order. Two instance DeInits are reached through the instance, when there is one.
    static const std::vector<DeInitStep> steps = {
        {"DataManager.DeInit", [] { if (DataManager* m = DataManager::instance.get()) m->DeInit(); }},
        {"ProgressionManager.DeInit", &ProgressionManager::DeInit},
        {"DesignManager.DeInit", [] { if (DesignManager* m = DesignManager::instance.get()) m->DeInit(); }},
        {"GameManager.DeInit", &GameManager::DeInit},
        {"InventoryManager.DeInit", &InventoryManager::DeInit},
        {"PFXManager.DeInit", &PFXManager::DeInit},
        {"PopupTextManager.DeInit", &PopupTextManager::DeInit},
        {"EnemyManager.DeInit", &EnemyManager::DeInit},
        {"EnvironmentManager.DeInit", &EnvironmentManager::DeInit},
        {"CurrencyManager.DeInit", &CurrencyManager::DeInit},
        {"FTUEManager.DeInit", &FTUEManager::DeInit},
        {"RemoteSettingsHandler.DeInit", &RemoteSettingsHandler::DeInit},
        {"XPManager.DeInit", &XPManager::DeInit},
        // The side quests' DeInit (on their instance) comes here once they hold static callbacks.
        {"CustomControls.DeInit", &CustomControls::DeInit},
    };
    return steps;
}

// Nothing is caught here, unlike in InitializeAllManagers, so a DeInit must not throw: the entries
// after it would not run.
void ManagerMaster::DeInitAllManagers() {
    for (const DeInitStep& step : DeInitSteps()) step.run();
}

void ManagerMaster::Awake() { InitializeAllManagers(); }

// Errors do not leave this method, so the log is the one place where a failed start-up step shows.
void ManagerMaster::InitializeAllManagers() {
    // A step that cannot run is reported by its log line and the rest still run, so one broken manager
    // does not leave every later one without its start-up.
    for (const Step& step : StartupSteps()) {
        engine::Debug::Log(step.logLine);
        // The text before the first dot names the field in the message below: "player.Init" gives
        // "player". For a line without a dot, find returns npos and substr yields the whole line.
        const std::string field = step.logLine.substr(0, step.logLine.find('.'));
        // The try sits inside the loop, so a throw ends one step and the loop goes on with the
        // next.
        try {
            if (!step.run())
                engine::Debug::LogError("[ManagerMaster] " + field + " is not set; " + step.logLine + " was skipped");
        } catch (const std::exception& e) {
            engine::Debug::LogError("[ManagerMaster] " + step.logLine + " failed: " + e.what());
        } catch (...) {
            // Covers thrown values that do not derive from std::exception; without it such a throw
            // would leave the loop and skip the remaining steps.
            engine::Debug::LogError("[ManagerMaster] " + step.logLine + " failed with an unknown error");
        }
    }
}

}  // namespace game
