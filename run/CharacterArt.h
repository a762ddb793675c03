#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace game {

// The component on every costume's body template. For now the animator the run plays states on and the
// clone mark.
class CharacterArt final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool isClone = false;

    // Plays the state from its start on layer 0; nothing without an animator.
    void PlayAnim(std::string_view stateName);

    std::string TypeName() const override { return "CharacterArt"; }
    static void Describe(engine::Fields<CharacterArt>& f);

protected:
    void Awake() override;
};

}  // namespace game
