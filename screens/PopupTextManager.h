#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "foundation/EnumInfo.h"

namespace engine {
class GameObject;
}

namespace game {

// The pools of floating damage numbers. For now the pools made at start-up; showing them comes with the
// world-space flyouts.
class PopupTextManager final : public engine::Component {
public:
    enum class PopupType : int { Normal = 0, Critical = 1 };

    static constexpr int poolInitSize = 20;
    static inline engine::Ref<PopupTextManager> instance;
    // The flyouts' objects by type, in creation order.
    static inline std::map<PopupType, std::vector<engine::Ref<engine::GameObject>>> popupTextStacks;

    engine::Template criticalHitPopupPrefab;
    engine::Template normalHitPopupPrefab;

    void Init();
    static void DeInit();
    static void ResetStatics() { popupTextStacks.clear(); }

    std::string TypeName() const override { return "PopupTextManager"; }
    static void Describe(engine::Fields<PopupTextManager>& f);

private:
    // An inactive copy of the template at the scene's root; none (logged) without a template.
    engine::GameObject* CreatePooled(const engine::Template& prefab, const char* what);
};

}  // namespace game

template <>
struct game::EnumInfo<game::PopupTextManager::PopupType> {
    using P = game::PopupTextManager::PopupType;
    static constexpr std::string_view fullName = "PopupTextManager+PopupType";
    static constexpr std::array<EnumEntry<P>, 2> entries{{
        {"Normal", P::Normal},
        {"Critical", P::Critical},
    }};
};
