// A copy of a template against building the same description by walking it, measured in the same run:
//   BM_Copy/i   Instantiate of a template a level start copies (the body, a pistol, a rifle): the steps laid out
//               when the template was loaded, replayed
//   BM_Walk/i   the same description built by the walk over its keys, as a scene's objects are built
// Each iteration makes one object tree and destroys it again. The run ends with copy / walk for each template.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/InterleavedRuns.h"
#include "bench/support/MedianReporter.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace {

using namespace engine;

const char* const kTemplates[] = {"Characters/Survivor_Male", "Weapons/Pistol_Glock", "Weapons/AssaultRifle_AR15"};

Template Setup(benchmark::State& state) {
    Debug::SetQuiet(true);
    Resources::SetRoot(HAVLOK_DATA_DIR);
    Templates::SetRoot(HAVLOK_DATA_DIR);
    Scene::ResetCurrent();
    Template t = Template::Load(kTemplates[state.range(0)]);
    if (!t) state.SkipWithError("the template did not load");
    state.SetLabel(kTemplates[state.range(0)]);
    return t;
}

void BM_Copy(benchmark::State& state) {
    Template t = Setup(state);
    if (!t) return;
    Scene& scene = Scene::Current();
    for (auto _ : state) {
        GameObject* go = Instantiate(t);
        benchmark::DoNotOptimize(go);
        scene.DestroyImmediate(go);
    }
    Scene::ResetCurrent();
}
// Repeated, interleaved with the walk and taken at the median: the machine is shared, and the ratio is what counts.
BENCHMARK(BM_Copy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_Walk(benchmark::State& state) {
    Template t = Setup(state);
    if (!t) return;
    Scene& scene = Scene::Current();
    auto doc = std::make_shared<Json>(t.description());
    for (auto _ : state) {
        detail::DescriptionBuilder b(scene);
        GameObject* go = b.Build(*doc, doc, t.file(), nullptr);
        b.Finish();
        benchmark::DoNotOptimize(go);
        scene.DestroyImmediate(go);
    }
    Scene::ResetCurrent();
}
BENCHMARK(BM_Walk)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int i = 0; i < 3; ++i) {
        auto copy = reporter.times.find("BM_Copy/" + std::to_string(i));
        auto walk = reporter.times.find("BM_Walk/" + std::to_string(i));
        if (copy == reporter.times.end() || walk == reporter.times.end() || walk->second <= 0) continue;
        std::printf("copy / walk of %s: %.2f\n", kTemplates[i], copy->second / walk->second);
    }
    benchmark::Shutdown();
    return 0;
}
