#pragma once
#include "enemies/Boss.h"
#include "run/CheckpointManager.h"
#include "run/GameManager.h"
#include "run/GreyscalePostProcessing.h"
#include "run/ManagerMaster.h"
#include "screens/UI_MainMenu.h"
#include "services/UAManager.h"

namespace testing_support {

// The settings restart's clean-up, then what the restart keeps for the whole process (the analytics queue,
// the checkpoint counters, the old-save bonus flag, the low-end flag a start-up sets), so the next test starts
// from nothing whichever test ran before it in the same process.
inline void ResetGameStatics() {
    game::ManagerMaster::DeInitAllManagers();
    game::CheckpointManager::DeInit();
    game::Boss::DeInit();
    game::UAManager::DeInit();
    game::UI_MainMenu::gotBonusFromOldSave = false;
    game::GameManager::isLowEnd = false;
    game::GreyscalePostProcessing::ResetStatics();
}

}  // namespace testing_support
