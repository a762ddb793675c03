/*
 * Notes the requested name or index and asks the current scene to reload; neither is handed to the
 * scene, so the call is the same for both.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

void SceneManager::LoadScene(std::string_view sceneName) {
    if (sceneName.empty()) {
        Debug::LogError("[SceneManager] cannot load a scene without a name");
        return;
    }
    lastName = std::string(sceneName);
    lastIndex = -1;
    ++requests;
    Scene::Current().RequestReload();
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0) {
        Debug::LogError("[SceneManager] cannot load scene index " + std::to_string(buildIndex));
        return;
    }
    // Each overload clears the other's field, so only the latest request shows.
    lastName.clear();
    lastIndex = buildIndex;
    ++requests;
    Scene::Current().RequestReload();
}

void SceneManager::Reset() {
    lastName.clear();
    lastIndex = -1;
    requests = 0;
}

}  // namespace engine
