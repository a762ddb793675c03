/*
 * Makes its own game object inactive each time the component is enabled.
 */
#include "foundation/DisableInFinal.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace game {

HAVLOK_COMPONENT(game::DisableInFinal)

void DisableInFinal::OnEnable() { gameObject()->SetActive(false); }

}  // namespace game
