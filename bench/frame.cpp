#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace {

using namespace engine;

class Mover : public Component {
public:
    float speed = 1;
    void Update() override { transform()->localPosition.z += speed * 0.016f; }
};

Routine Pulse(Mover* m) {
    for (;;) {
        m->speed = m->speed > 1 ? 1.f : 2.f;
        co_await NextFrame{};
    }
}

// One frame of N objects, each with a per-frame component and a running routine.
void BM_Frame(benchmark::State& state) {
    Debug::SetQuiet(true);
    Scene::ResetCurrent();
    Scene& scene = Scene::Current();
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = scene.CreateGameObject("zombie");
        auto* m = go->AddComponent<Mover>();
        m->StartCoroutine(Pulse(m));
    }
    scene.RunFrame();
    for (auto _ : state) scene.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Scene::ResetCurrent();
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
