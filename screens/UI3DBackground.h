#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"
#include "run/FogProfile.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

// The places of the menu backdrop that its camera moves between.
enum class UIBackgroundIDs : int { MainMenu = 0, Characters = 1 };

// The 3D scene behind the menus: shown and hidden as a whole, with the menus' fog.
class UI3DBackground final : public engine::Component {
public:
    static inline engine::Ref<UI3DBackground> instance;

    bool disableOnAwake = false;
    engine::Ref<engine::Camera> camera3D;
    engine::Ref<engine::Animator> cameraAnimator;
    engine::Ref<engine::GameObject> backgroundContainer;
    engine::Event<> onBGEnabled;
    engine::Event<> onBGDisabled;
    FogProfile menuFogProfile;
    UIBackgroundIDs location = UIBackgroundIDs::MainMenu;

    engine::Camera* Camera3D() const;
    void Camera3D(engine::Camera* value);

    void Init();
    void ToggleVisibility(bool enabled);
    void SetLocation(UIBackgroundIDs id);
    UIBackgroundIDs GetCurrentLocation() const { return location; }

    std::string TypeName() const override { return "UI3DBackground"; }
    static void Describe(engine::Fields<UI3DBackground>& f);
};

}  // namespace game

template <>
struct game::EnumInfo<game::UIBackgroundIDs> {
    using I = game::UIBackgroundIDs;
    static constexpr std::string_view fullName = "UIBackgroundIDs";
    static constexpr std::array<EnumEntry<I>, 2> entries{{
        {"MainMenu", I::MainMenu},
        {"Characters", I::Characters},
    }};
};
