#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// A growl each time its object comes on.
class OnEnableAudio final : public engine::Component {
public:
    std::string TypeName() const override { return "OnEnableAudio"; }
    static void Describe(engine::Fields<OnEnableAudio>&) {}

protected:
    void OnEnable() override;
};

}  // namespace game
