/*
 * Hands sceneName to the engine's scene manager, and makes both the field and the call reachable
 * by name through Describe.
 */
#include "foundation/SceneLoader.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneManager.h"

namespace game {

HAVLOK_COMPONENT(game::SceneLoader)

void SceneLoader::LoadScene() { engine::SceneManager::LoadScene(sceneName); }

void SceneLoader::Describe(engine::Fields<SceneLoader>& f) {
    f.Field("sceneName", &SceneLoader::sceneName);
    f.Method("LoadScene", &SceneLoader::LoadScene);
}

}  // namespace game
