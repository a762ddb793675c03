#pragma once
#include "engine/Component.h"

namespace game {

// Marks an object used only while building the game: it switches itself off whenever it is enabled.
class DisableInFinal : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace game
