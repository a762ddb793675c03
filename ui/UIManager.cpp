#include "ui/UIManager.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace game {

HAVLOK_COMPONENT(game::UIManager)

void UIManager::Describe(engine::Fields<UIManager>& f) {
    f.Field("cameraUI", &UIManager::cameraUI);
    f.Field("popupsUI", &UIManager::popupsUI);
}

engine::Camera* UIManager::CameraUI() { return instance ? instance->cameraUI.get() : nullptr; }

void UIManager::Init() {
    if (!instance) instance = this;

    // The screen controllers start in this order, each after the ones it relies on. A screen that is not
    // in the game yet keeps its place here; "registers" overwrites that screen's static instance without
    // calling its Init.
    //   ui_FPP->Init();
    //   ui_MainMenu->Init();
    //   ui_EOR->Init();
    //   ui_HUD->Init();
    //   ui_Currency->Init();
    //   ui_Pause->Init();
    //   UI_Store::instance = ui_Store;             (registers)
    //   ui_AchievementUnlock->Init();
    //   UI_FTUE::instance = ui_FTUE;               (registers)
    //   ui_ForceSelect->Init();
    //   ui_Distance->Init();
    //   ui_OfflineCoins->Init();
    //   ui_reveal->Init();
    //   ui_zoneComplete->Init();
    //   ui_WorldSpaceManager->Init();
    //   ui_CurrencyFlyoutManager->Init();
    //   ui_Continue->Init();
    //   ui_Settings->Init();
    //   ui_LoadingScreen->Init();
    //   ui_scrapConfirm->Init();
    //   ui_PreGame->Init();
    //   ui_costumes->Init();
    //   ui_chapterUnlock->Init();
    //   ui_equipmentSelect->Init();
    //   tabNavigation->Init();

    if (popupsUI) popupsUI->SetActive(true);
}

}  // namespace game
