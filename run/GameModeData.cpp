/*
 * Registers the mode card's fields by name: the three enum values go through EnumField, the two
 * sprite strings through the plain Field.
 */
#include "run/GameModeData.h"

#include "run/EnumFields.h"

namespace game {

void GameModeData::Describe(engine::Fields<GameModeData>& f) {
    EnumField(f, "currentMode", &GameModeData::currentMode);
    EnumField(f, "titleID", &GameModeData::titleID);
    EnumField(f, "descriptionID", &GameModeData::descriptionID);
    f.Field("modeSprite", &GameModeData::modeSprite);
    f.Field("modeIconSprite", &GameModeData::modeIconSprite);
}

}  // namespace game
