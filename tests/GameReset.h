#pragma once
#include "enemies/EnemyManager.h"
#include "foundation/DataManager.h"
#include "meta/CurrencyManager.h"
#include "meta/InventoryManager.h"
#include "meta/ProgressionManager.h"
#include "meta/XPManager.h"
#include "run/CheckpointManager.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "screens/FTUEManager.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_MainMenu.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"

namespace testing_support {

// The settings restart's clean-up of the managers' static tables, so the next boot starts from nothing.
inline void ResetGameStatics() {
    if (game::DataManager::instance) game::DataManager::instance->DeInit();
    if (game::DesignManager::instance) game::DesignManager::instance->DeInit();
    game::EnemyManager::DeInit();
    game::EnvironmentManager::DeInit();
    game::CheckpointManager::DeInit();
    game::ProgressionManager::DeInit();
    game::GameManager::DeInit();
    game::PopupTextManager::DeInit();
    game::CurrencyManager::DeInit();
    game::FTUEManager::DeInit();
    game::RemoteSettingsHandler::DeInit();
    game::XPManager::DeInit();
    game::UAManager::DeInit();
    game::InventoryManager::DeInit();
    game::PFXManager::DeInit();
    game::UI_MainMenu::gotBonusFromOldSave = false;
}

}  // namespace testing_support
