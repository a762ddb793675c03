#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace game {

// Lets an animation event call the scene's wiring: event i invokes the i-th list of calls.
class AnimationEventRelay final : public engine::Component {
public:
    std::vector<engine::Event<>> eventRelays;

    void RelayEvent(int index);

    std::string TypeName() const override { return "AnimationEventRelay"; }
    static void Describe(engine::Fields<AnimationEventRelay>& f);
};

}  // namespace game
