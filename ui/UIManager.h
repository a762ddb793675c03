/*
 * Gathers the references to the interface's screens in one component and offers static access to
 * the interface camera. Init claims the shared instance, starts the assigned screens and finally
 * activates the popups object. The start order is set by the body of Init, not by the order of the
 * fields here.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace game {

// Forward declarations keep the screen headers out of this one; code that calls into a screen must
// include that screen's header.
class AchievementUnlock;
class EquipmentSelect;
class TabNavigation;
class UI_ChapterUnlock;
class UI_Continue;
class UI_Costumes;
class UI_Currency;
class UI_CurrencyFlyoutManager;
class UI_Distance;
class UI_EOR;
class UI_FPP;
class UI_FTUE;
class UI_ForceSelect;
class UI_HUD;
class UI_MainMenu;
class UI_OfflineCoins;
class UI_Pause;
class UI_PreGame;
class UI_Reveal;
class UI_ScrapConfirm;
class UI_Settings;
class UI_Store;
class UI_Upgrades;
class UI_WorldSpaceManager;
class UI_ZoneComplete;
class UILoadingScreen;

// The root of the user interface: the interface camera, the popups canvas and every screen controller,
// which it starts in a fixed order.
class UIManager final : public engine::Component {
public:
    // Set by Init only when empty, so a second UIManager does not replace a live first one, though
    // its Init still starts its own screens.
    static inline engine::Ref<UIManager> instance;

    engine::Ref<engine::Camera> cameraUI;
    // Activated last in Init, after the screen controllers have started.
    engine::Ref<engine::GameObject> popupsUI;
    engine::Ref<UI_MainMenu> ui_MainMenu;
    engine::Ref<UI_EOR> ui_EOR;
    engine::Ref<UI_HUD> ui_HUD;
    engine::Ref<UI_Currency> ui_Currency;
    engine::Ref<UI_Pause> ui_Pause;
    // Init does not start this one; it copies the reference into UI_Store::instance, even when it
    // is empty.
    engine::Ref<UI_Store> ui_Store;
    engine::Ref<AchievementUnlock> ui_AchievementUnlock;
    engine::Ref<UI_FTUE> ui_FTUE;
    engine::Ref<UI_ForceSelect> ui_ForceSelect;
    engine::Ref<UI_Distance> ui_Distance;
    std::vector<engine::Ref<UI_Upgrades>> ui_Upgrades;
    engine::Ref<UI_OfflineCoins> ui_OfflineCoins;
    engine::Ref<UI_Reveal> ui_reveal;
    engine::Ref<UI_ZoneComplete> ui_zoneComplete;
    engine::Ref<UI_WorldSpaceManager> ui_WorldSpaceManager;
    engine::Ref<UI_CurrencyFlyoutManager> ui_CurrencyFlyoutManager;
    engine::Ref<UI_Continue> ui_Continue;
    engine::Ref<TabNavigation> tabNavigation;
    engine::Ref<UI_Settings> ui_Settings;
    engine::Ref<UILoadingScreen> ui_LoadingScreen;
    // Started before the other screens, despite its place in this list.
    engine::Ref<UI_FPP> ui_FPP;
    engine::Ref<UI_ScrapConfirm> ui_scrapConfirm;
    engine::Ref<UI_PreGame> ui_PreGame;
    engine::Ref<UI_Costumes> ui_costumes;
    engine::Ref<UI_ChapterUnlock> ui_chapterUnlock;
    engine::Ref<EquipmentSelect> ui_equipmentSelect;

    // The camera that renders the interface; none without a UIManager.
    static engine::Camera* CameraUI();

    // Called once per scene start by the managers' start-up sequence.
    void Init();

    std::string TypeName() const override { return "UIManager"; }
    static void Describe(engine::Fields<UIManager>& f);
};

}  // namespace game
