#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// Loads the scene named in the scene description; bound to a control.
class SceneLoader : public engine::Component {
public:
    std::string sceneName;

    void LoadScene();

    static void Describe(engine::Fields<SceneLoader>& f);
};

}  // namespace game
