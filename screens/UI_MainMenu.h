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
    // A Havlok was reached since the menu last showed the current level; true at program start.
    static bool NewHavlokUnlocked() { return newHavlokUnlocked; }
    static void NewHavlokUnlocked(bool value) { newHavlokUnlocked = value; }

    void Init();
    // Starts the current level without the pre-game card.
    void StartGame();

    std::string TypeName() const override { return "UI_MainMenu"; }
    static void Describe(engine::Fields<UI_MainMenu>& f);

protected:
    // Each time the menu shows, the blood moon's look is gone at once.
    void OnEnable() override;

private:
    static inline bool newHavlokUnlocked = true;
};

}  // namespace game
