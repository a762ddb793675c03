/*
 * Combines a control's own flag with a canvas group search, which is skipped when the flag is off.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"

namespace engine {

void Selectable::Describe(Fields<Selectable>& f) { f.Field("interactable", &Selectable::interactable); }

bool Selectable::IsInteractable() const { return interactable && !CanvasGroup::FindNonInteractable(gameObject()); }

}  // namespace engine
