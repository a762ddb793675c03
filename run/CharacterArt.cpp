#include "run/CharacterArt.h"

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(CharacterArt)

void CharacterArt::Describe(engine::Fields<CharacterArt>& f) { f.Field("animator", &CharacterArt::animator); }

void CharacterArt::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
}

void CharacterArt::PlayAnim(std::string_view stateName) {
    if (animator) animator->Play(stateName, 0, 0.0f);
}

}  // namespace game
