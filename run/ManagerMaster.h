#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

class AdManager;
class CameraRig;
class ChapterManager;
class CheckpointManager;
class CostumeManager;
class CurrencyManager;
class DataManager;
class DesignManager;
class EnemyManager;
class EnvironmentManager;
class FTUEManager;
class GameManager;
class IAPManager;
class InventoryManager;
class LocalNotificationManager;
class LootManager;
class PFXManager;
class Player;
class PopupTextManager;
class ProgressionManager;
class RemoteSettingsHandler;
class SubstanceManager;
class UAManager;
class UI3DBackground;
class UIManager;
class UpgradeManager;
class Vault;
class XPManager;

// Brings the scene's managers up in their fixed order when the scene is created. Later managers read what
// earlier ones set up, so the order is the contract; each step is logged before it runs, so the log tells how
// far start-up got.
class ManagerMaster final : public engine::Component {
public:
    engine::Ref<UIManager> uiManager;
    engine::Ref<GameManager> gameManager;
    engine::Ref<DataManager> dataManager;
    engine::Ref<ProgressionManager> progressionManager;
    engine::Ref<UpgradeManager> upgradeManager;
    engine::Ref<DesignManager> designManager;
    engine::Ref<EnemyManager> enemyManager;
    engine::Ref<CurrencyManager> currencyManager;
    engine::Ref<CheckpointManager> checkpointManager;
    engine::Ref<RemoteSettingsHandler> remoteSettingsHandler;
    engine::Ref<PFXManager> pfxManager;
    engine::Ref<AdManager> adManager;
    engine::Ref<IAPManager> iapManager;
    engine::Ref<UI3DBackground> ui_characterBG;
    engine::Ref<EnvironmentManager> envManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<LootManager> lootManager;
    engine::Ref<XPManager> xpManager;
    engine::Ref<PopupTextManager> popupTextManager;
    engine::Ref<SubstanceManager> substanceManager;
    engine::Ref<FTUEManager> ftueManager;
    engine::Ref<Player> player;
    engine::Ref<CameraRig> cameraRig;
    engine::Ref<UAManager> uaManager;
    engine::Ref<LocalNotificationManager> notifManager;
    engine::Ref<CostumeManager> costumeManager;
    engine::Ref<ChapterManager> chapterManager;
    engine::Ref<Vault> vault;

    // One step of the sequence: its log line and the call, which is false when its manager is not set.
    struct Step {
        std::string logLine;
        std::function<bool()> run;
    };
    // The thirty steps in their order (the tests read the lines from here as well as from the log).
    std::vector<Step> StartupSteps();

    // The other half: the settings restart's clean-up before scene 0 is loaded again. Each step is one manager's
    // DeInit, which empties the static tables and clears the static callbacks that manager owns, so the next
    // start-up begins from nothing and nothing subscribes twice. A manager that gains static state adds its
    // DeInit to the list in ManagerMaster.cpp, at its place in the restart's fixed order; the tests reset
    // through the same list.
    struct DeInitStep {
        const char* name;
        void (*run)();
    };
    static const std::vector<DeInitStep>& DeInitSteps();
    static void DeInitAllManagers();

    std::string TypeName() const override { return "ManagerMaster"; }
    static void Describe(engine::Fields<ManagerMaster>& f);

protected:
    void Awake() override;
    void Start() override {}

private:
    void InitializeAllManagers();
};

}  // namespace game
