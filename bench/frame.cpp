// The frame's cost against the bare work it does, measured in the same run.
//   BM_Frame/N      one frame of N objects, each with an Update and a routine waiting for the next frame
//   BM_Baseline/N   the bare work on the same objects: one virtual call of the same Update and one resume of a
//                   bare coroutine with the same body, from plain arrays
//   BM_PoolChurn    200 objects spawned from a pool and 200 destroyed (half of them later) every frame
//   BM_DueAtOnce    16,000 delayed calls and 16,000 delayed destroys coming due in one frame
// The run ends with the ratio of BM_Frame to BM_Baseline at each N (the budget: at most 2 at N = 10,000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "foundation/RecycleStack.h"
#include "bench/support/InterleavedRuns.h"
#include "bench/support/MedianReporter.h"

namespace {

using namespace engine;

class Mover : public Component {
public:
    float speed = 1;
    void Update() override {
        engine::Vector3 p = transform()->localPosition();
        p.z += speed * 0.016f;
        transform()->SetLocalPosition(p);
    }
};

Routine Pulse(Mover* m) {
    for (;;) {
        m->speed = m->speed > 1 ? 1.f : 2.f;
        co_await NextFrame{};
    }
}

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
// Repeated, interleaved with the baseline and taken at the median: the machine is shared, and the ratio is
// what counts.
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// ---- the bare work ----

struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareRoutine BarePulse(Mover* m) {
    for (;;) {
        m->speed = m->speed > 1 ? 1.f : 2.f;
        co_await std::suspend_always{};
    }
}

void BM_Baseline(benchmark::State& state) {
    Debug::SetQuiet(true);
    Scene::ResetCurrent();
    Scene& scene = Scene::Current();
    std::vector<Component*> objects;
    std::vector<std::coroutine_handle<BareRoutine::promise_type>> routines;
    for (int i = 0; i < state.range(0); ++i) {
        auto* m = scene.CreateGameObject("zombie")->AddComponent<Mover>();
        objects.push_back(m);
        routines.push_back(BarePulse(m).handle);
    }
    for (auto _ : state) {
        for (Component* c : objects) c->Update();
        for (auto h : routines) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : routines) h.destroy();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Scene::ResetCurrent();
}
BENCHMARK(BM_Baseline)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// ---- churn ----

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_PoolChurn(benchmark::State& state) {
    Debug::SetQuiet(true);
    constexpr int kFrames = 10000, kPerFrame = 200, kWindow = 1000;
    for (auto _ : state) {
        Scene::ResetCurrent();
        Scene& scene = Scene::Current();
        GameObject* prefab = scene.CreateGameObject("zombie");
        prefab->AddComponent<Mover>();
        scene.CreateGameObject("arm", prefab->transform())->AddComponent<Mover>();
        prefab->SetActive(false);
        game::RecycleStack pool(prefab, kPerFrame);
        std::vector<GameObject*> spawned;
        using Clock = std::chrono::steady_clock;
        double firstWindow = 0, lastWindow = 0, rssEarly = 0;
        auto windowStart = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            spawned.clear();
            for (int i = 0; i < kPerFrame; ++i) spawned.push_back(pool.RetrieveOrCreate(prefab));
            for (int i = 0; i < kPerFrame; ++i)
                scene.Destroy(spawned[static_cast<size_t>(i)], i % 2 == 0 ? 0.0f : 0.25f);
            scene.RunFrame();
            if (frame + 1 == kWindow) {
                firstWindow = std::chrono::duration<double, std::micro>(Clock::now() - windowStart).count();
                rssEarly = ResidentMegabytes();
            }
            if (frame + 1 == kFrames - kWindow) windowStart = Clock::now();
        }
        lastWindow = std::chrono::duration<double, std::micro>(Clock::now() - windowStart).count();
        state.counters["us_per_frame_first_1k"] = firstWindow / kWindow;
        state.counters["us_per_frame_last_1k"] = lastWindow / kWindow;
        state.counters["rss_mb_at_1k"] = rssEarly;
        state.counters["rss_mb_at_10k"] = ResidentMegabytes();
        state.counters["objects_alive"] = static_cast<double>(scene.ObjectCount());
        Scene::ResetCurrent();
    }
}
BENCHMARK(BM_PoolChurn)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- what comes due at once ----

class Pinger : public Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
};

void BM_DueAtOnce(benchmark::State& state) {
    Debug::SetQuiet(true);
    constexpr int kMany = 16000;
    for (auto _ : state) {
        state.PauseTiming();
        Scene::ResetCurrent();
        Scene& scene = Scene::Current();
        for (int i = 0; i < kMany; ++i) {
            GameObject* go = scene.CreateGameObject("p");
            go->AddComponent<Pinger>()->Invoke(&Pinger::Ping, 0.025f);
            scene.Destroy(go, 0.025f);
        }
        scene.RunFrame();   // at 1/60 s nothing is due yet
        state.ResumeTiming();
        scene.RunFrame();   // at 2/60 s every call and every destroy is
        state.PauseTiming();
        Scene::ResetCurrent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DueAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"100", "1000", "10000"}) {
        auto frame = reporter.times.find(std::string("BM_Frame/") + n);
        auto base = reporter.times.find(std::string("BM_Baseline/") + n);
        if (frame == reporter.times.end() || base == reporter.times.end() || base->second <= 0) continue;
        std::printf("frame / baseline at N = %s: %.2f\n", n, frame->second / base->second);
    }
    benchmark::Shutdown();
    return 0;
}
