#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The main menu hub. For now its direct start of the current level.
class UI_MainMenu final : public engine::Component {
public:
    static inline engine::Ref<UI_MainMenu> instance;
    // An old save was moved onto the chapters at this start-up and got its bonus.
    static inline bool gotBonusFromOldSave = false;

    void Init();
    // Starts the current level without the pre-game card.
    void StartGame();

    std::string TypeName() const override { return "UI_MainMenu"; }
    static void Describe(engine::Fields<UI_MainMenu>& f);
};

}  // namespace game
