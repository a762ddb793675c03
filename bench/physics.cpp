#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/CapsuleCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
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

// A fight's frame as the physics sees it: 128 zombies' upright capsules in six lanes, then 200 bullets' steps,
// short rays backwards along their flight, into the crowd. Between frames the rest of a fight's frame (labels,
// zombies, bullets) goes through far more memory than the caches hold: a walk over a few megabytes stands in for
// it, untimed. Reported per ray, over all frames and in the quickest one.
void BM_BulletStepsInACrowd(benchmark::State& state) {
    Debug::SetQuiet(true);
    Scene::ResetCurrent();
    Random::InitState(3);
    for (int i = 0; i < 128; ++i) {
        GameObject* go = Scene::Current().CreateGameObject("zombie");
        go->layer = 15;
        go->transform()->SetLocalPosition({static_cast<float>(i % 6) - 2.5f, 0, 8 + i * 0.45f});
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        c->center = {0, 0.9f, 0};
    }
    Physics::SyncTransforms();
    struct Step {
        Vector3 origin, back;
    };
    std::vector<Step> steps;
    for (int i = 0; i < 200; ++i) {
        const Vector3 at{Random::Range(-2.5f, 2.5f), 1, Random::Range(-2.0f, 70.0f)};
        const Vector3 forward = Vector3(Random::Range(-0.05f, 0.05f), 0, 1).normalized();
        steps.push_back({at, forward * -1.4f});
    }
    std::vector<uint64_t> elsewhere(4 << 20 >> 3);
    using Clock = std::chrono::steady_clock;
    double timed = 0, quickest = 1e300;
    long long rays = 0, hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (uint64_t& v : elsewhere) v += 1;
        Scene::Current().RunFrame(1.0f / 60);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (const Step& s : steps) {
            RaycastHit hit;
            hits += Physics::Raycast(s.origin, s.back, hit, 1.4f, 1 << 15);
        }
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        timed += ns;
        quickest = std::min(quickest, ns);
        rays += static_cast<long long>(steps.size());
    }
    benchmark::DoNotOptimize(elsewhere.data());
    state.counters["ns_per_ray"] = timed / static_cast<double>(std::max(rays, 1LL));
    // The quickest frame's: the least disturbed by whatever else runs on the machine.
    state.counters["least_ns_per_ray"] = quickest / static_cast<double>(steps.size());
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(std::max(rays, 1LL));
    Scene::ResetCurrent();
}
BENCHMARK(BM_BulletStepsInACrowd)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
