// The scene description and templates: any text as a scene file, and as a template instantiated into it, is
// built or refused with log lines, within the caps on depth and objects.
#include "FuzzSupport.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = fuzz::Scratch("scene");
    fuzz::Write(root / "scene" / "main.json", data, size);
    fuzz::Write(root / "templates" / "Fuzz" / "Input.json", data, size);
    engine::Templates::SetRoot(root);
    engine::Scene::ResetCurrent();
    engine::Scene& scene = engine::Scene::Current();
    engine::SceneLoader::Load(scene, root / "scene" / "main.json");
    engine::Instantiate(engine::Template::Load("Fuzz/Input"));
    if (scene.ObjectCount() > 2u * engine::detail::kMaxObjectsPerLoad) fuzz::Finding("the object cap did not hold");
    scene.RunFrame(1.0f / 60.0f);
    engine::Scene::ResetCurrent();
    engine::Templates::ClearCache();
    return 0;
}
