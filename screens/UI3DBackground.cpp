/*
 * Shows or hides the 3D menu scene through its container object and, on showing it, passes the
 * menu fog to the game manager and asks the environment manager for menu lighting. Init sets the
 * starting state, while ToggleVisibility switches it later and raises the matching event. The
 * camera's place is chosen separately, by a number given to its animator.
 */
#include "screens/UI3DBackground.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "run/EnumFields.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(UI3DBackground)

void UI3DBackground::Describe(engine::Fields<UI3DBackground>& f) {
    f.Field("disableOnAwake", &UI3DBackground::disableOnAwake);
    f.Field("camera3D", &UI3DBackground::camera3D);
    f.Field("cameraAnimator", &UI3DBackground::cameraAnimator);
    f.Field("backgroundContainer", &UI3DBackground::backgroundContainer);
    f.Field("onBGEnabled", &UI3DBackground::onBGEnabled);
    f.Field("onBGDisabled", &UI3DBackground::onBGDisabled);
    f.Field("menuFogProfile", &UI3DBackground::menuFogProfile);
    EnumField(f, "location", &UI3DBackground::location);
}

engine::Camera* UI3DBackground::Camera3D() const { return camera3D.get(); }
void UI3DBackground::Camera3D(engine::Camera* value) { camera3D = value; }

void UI3DBackground::Init() {
    if (!instance) instance = this;
    if (disableOnAwake)
        ToggleVisibility(false);
    else if (EnvironmentManager::instance)
        EnvironmentManager::instance->SetMainMenuLighting();
    if (camera3D) camera3D->SetEnabled(false);
}

void UI3DBackground::ToggleVisibility(bool enabled) {
    // Without a container neither event is raised, and fog and lighting stay as they are.
    if (!backgroundContainer) return;
    backgroundContainer->SetActive(enabled);
    if (!enabled) {
        onBGDisabled.Invoke();
        return;
    }
    onBGEnabled.Invoke();
    if (GameManager::instance) GameManager::instance->SetFogSettings(menuFogProfile);
    if (EnvironmentManager::instance) EnvironmentManager::instance->SetMainMenuLighting();
}

void UI3DBackground::SetLocation(UIBackgroundIDs id) {
    location = id;
    // The enum's number is what the animator receives, so Characters arrives as 1; renumbering the
    // enum changes what the animator sees.
    if (cameraAnimator) cameraAnimator->SetInteger("Location", static_cast<int>(id));
}

}  // namespace game
