#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/ShapeQueries.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace {

using namespace engine;

// N targets spread along a track (one every two units, in three lanes), as zombies and props are.
std::vector<SphereCollider*> Track(int n) {
    Scene::ResetCurrent();
    std::vector<SphereCollider*> out;
    for (int i = 0; i < n; ++i) {
        GameObject* go = Scene::Current().CreateGameObject("target");
        go->layer = 15;
        go->transform()->SetLocalPosition({static_cast<float>(i % 3) - 1.0f, 1, i * 2.0f / 3.0f});
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = 0.4f;
        out.push_back(s);
    }
    Physics::SyncTransforms();
    return out;
}

// One bullet step: a short ray backwards along the flight, somewhere on the track.
struct Ray {
    Vector3 origin, direction;
    float length;
};
std::vector<Ray> Rays(int targets) {
    std::vector<Ray> rays;
    const float trackLength = targets * 2.0f / 3.0f;
    for (int i = 0; i < 256; ++i) {
        const float z = (i * 0.618034f - static_cast<int>(i * 0.618034f)) * trackLength;
        rays.push_back({{(i % 5) * 0.4f - 0.8f, 1, z + 1.4f}, {0, 0, -1}, 1.4f});
    }
    return rays;
}

// The query through the broad phase, against the same narrow test run on every collider: what a world
// without cells would do. The counter vs_every_collider is the first's time over the second's, measured in
// the same run; it stays flat as the track grows, while the second grows with it.
void BM_RayAmongColliders(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    std::vector<SphereCollider*> targets = Track(n);
    const std::vector<Ray> rays = Rays(n);
    std::vector<ColliderShape> shapes(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) PhysicsWorld::Get().ShapeOf(targets[i], shapes[i]);

    size_t k = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[k++ & 255];
        RaycastHit hit;
        hits += Physics::Raycast(r.origin, r.direction, hit, r.length, 1 << 15);
        benchmark::DoNotOptimize(hit);
    }

    const int reps = 4096;
    auto brute = [&] {
        int found = 0;
        for (int i = 0; i < reps; ++i) {
            const Ray& r = rays[i & 255];
            float best = r.length, t;
            Vector3 normal;
            for (const ColliderShape& s : shapes)
                if (ShapeQueries::Ray(s, r.origin, r.direction, best, t, normal)) {
                    best = t;
                    ++found;
                }
        }
        return found;
    };
    auto cells = [&] {
        int found = 0;
        for (int i = 0; i < reps; ++i) {
            const Ray& r = rays[i & 255];
            found += Physics::Raycast(r.origin, r.direction, r.length, 1 << 15);
        }
        return found;
    };
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(cells());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(brute());
    const auto t2 = Clock::now();
    state.counters["vs_every_collider"] =
        std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count();
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Scene::ResetCurrent();
}
BENCHMARK(BM_RayAmongColliders)->Arg(64)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
