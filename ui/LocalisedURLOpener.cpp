/*
 * Opens whatever address was last put in urlToOpen, and registers both addresses as data fields
 * and OpenURL as a method that can be called by name.
 */
#include "ui/LocalisedURLOpener.h"

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"

namespace game {

void LocalisedURLOpener::OpenURL() { engine::Application::OpenURL(urlToOpen); }

void LocalisedURLOpener::Describe(engine::Fields<LocalisedURLOpener>& f) {
    f.Base<UILocLabelBase>();
    f.Field("fallbackUrlToOpen", &LocalisedURLOpener::fallbackUrlToOpen);
    f.Field("urlToOpen", &LocalisedURLOpener::urlToOpen);
    f.Method("OpenURL", &LocalisedURLOpener::OpenURL);
}

HAVLOK_COMPONENT(LocalisedURLOpener)

}  // namespace game
