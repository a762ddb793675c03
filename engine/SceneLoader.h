#pragma once
// The scene description: { "objects": [ ...descriptions, as in Template.h... ], "include": ["ui.json", ...] }.
// Included files sit in the same folder and have the same shape. An included file's objects are built and
// woken before the including file's own, in the order of the include list. References between any of the
// objects resolve once the whole scene exists; their paths are scene paths from a root object ("Canvas/MainMenu").
#include <filesystem>

namespace engine {

class Scene;

struct SceneLoadReport {
    bool loaded = false;   // false when a file could not be read or parsed: then nothing is built
    int objects = 0;       // objects built, children included
    int errors = 0;        // errors logged
};

class SceneLoader {
public:
    static SceneLoadReport Load(Scene& scene, const std::filesystem::path& sceneFile);
};

}  // namespace engine
