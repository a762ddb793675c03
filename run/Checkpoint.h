#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// A marker that can stand at a forward position of the track.
class Checkpoint final : public engine::Component {
public:
    // Moves the marker to forward coordinate `position`, keeping its height and side.
    void Init(int position);

    std::string TypeName() const override { return "Checkpoint"; }
};

}  // namespace game
