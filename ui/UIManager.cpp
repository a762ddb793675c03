#include "ui/UIManager.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "screens/UI_Continue.h"
#include "screens/UI_CurrencyFlyoutManager.h"
#include "screens/UI_Currency.h"
#include "screens/UI_Distance.h"
#include "screens/UI_EOR.h"
#include "screens/UI_FPP.h"
#include "screens/UI_HUD.h"
#include "screens/UI_MainMenu.h"
#include "screens/UI_Pause.h"
#include "screens/UI_Store.h"
#include "screens/UI_WorldSpaceManager.h"
#include "screens/UI_ZoneComplete.h"

namespace game {

HAVLOK_COMPONENT(game::UIManager)

void UIManager::Describe(engine::Fields<UIManager>& f) {
    f.Field("cameraUI", &UIManager::cameraUI);
    f.Field("popupsUI", &UIManager::popupsUI);
    f.Field("ui_MainMenu", &UIManager::ui_MainMenu);
    f.Field("ui_EOR", &UIManager::ui_EOR);
    f.Field("ui_HUD", &UIManager::ui_HUD);
    f.Field("ui_Currency", &UIManager::ui_Currency);
    f.Field("ui_Pause", &UIManager::ui_Pause);
    f.Field("ui_Store", &UIManager::ui_Store);
    f.Field("ui_Distance", &UIManager::ui_Distance);
    f.Field("ui_Continue", &UIManager::ui_Continue);
    f.Field("ui_WorldSpaceManager", &UIManager::ui_WorldSpaceManager);
    f.Field("ui_CurrencyFlyoutManager", &UIManager::ui_CurrencyFlyoutManager);
    f.Field("ui_FPP", &UIManager::ui_FPP);
    f.Field("ui_zoneComplete", &UIManager::ui_zoneComplete);
}

engine::Camera* UIManager::CameraUI() { return instance ? instance->cameraUI.get() : nullptr; }

void UIManager::Init() {
    if (!instance) instance = this;

    // The screen controllers start in this order, each after the ones it relies on. A screen that is not
    // in the game yet keeps its place here as a comment; "registers" overwrites that screen's static
    // instance without calling its Init.
    if (ui_FPP) ui_FPP->Init();
    if (ui_MainMenu) ui_MainMenu->Init();
    if (ui_EOR) ui_EOR->Init();
    if (ui_HUD) ui_HUD->Init();
    if (ui_Currency) ui_Currency->Init();
    if (ui_Pause) ui_Pause->Init();
    UI_Store::instance = ui_Store;
    //   ui_AchievementUnlock->Init();
    //   UI_FTUE::instance = ui_FTUE;               (registers)
    //   ui_ForceSelect->Init();
    if (ui_Distance) ui_Distance->Init();
    //   ui_OfflineCoins->Init();
    //   ui_reveal->Init();
    if (ui_zoneComplete) ui_zoneComplete->Init();
    if (ui_WorldSpaceManager) ui_WorldSpaceManager->Init();
    if (ui_CurrencyFlyoutManager) ui_CurrencyFlyoutManager->Init();
    if (ui_Continue) ui_Continue->Init();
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
