#pragma once
#include <string>

#include "engine/Fields.h"
#include "run/GameMode.h"
#include "ui/LocIDs.h"

namespace game {

// What the pre-game card shows for a game mode: its title, description, picture and icon.
class GameModeData {
public:
    GameMode currentMode = GameMode::Standard;
    LocIDs titleID = LocIDs::None;
    LocIDs descriptionID = LocIDs::None;
    std::string modeSprite;
    std::string modeIconSprite;

    static void Describe(engine::Fields<GameModeData>& f);
};

}  // namespace game
