#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "enemies/EnemyManager.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "meta/ConsumablesManager.h"
#include "run/Damageable.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "run/PowerupManager.h"
#include "run/Projectile.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_WorldSpaceFlyout.h"
#include "bench/support/HeapAllocations.h"


namespace {

using namespace engine;
using namespace game;

constexpr int kTargets = 64;
constexpr int kInFlight = 200;

long long hits = 0;

// A zombie stand-in: a damageable that never dies, stepped every frame as the roster steps its zombies.
class Dummy : public Damageable {
public:
    double MaxHealth() const override { return 1e12; }
    int CurrentState() const override { return 0; }
    int DeathState() const override { return 4; }
    void TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage, float falloffMult,
                    bool forceCrit) override {
        ++hits;
        Damageable::TakeDamage(projectileIndex, damage, maxDamage, addCritDamage, falloffMult, forceCrit);
    }

protected:
    void Update() override { Tick(); }
};

// Keeps the air full: each frame it fires as many shots as finished, through the player's pools, as the
// weapons do, each with its own shot index. Of every hundred shots, aimedPercent go into the crowd at body
// height; the rest pass over the heads, casting their rays through the same cells all the way.
class Gunner : public Component {
public:
    Template bullet;
    bool firing = true;
    int aimedPercent = 100;

protected:
    void Update() override {
        Player* player = Player::instance.get();
        if (!firing || !player) return;
        while (static_cast<int>(player->activeProjectiles.size()) < kInFlight) {
            GameObject* go = player->LaunchProjectile(bullet, transform());
            if (!go) return;
            const bool aimed = ++shots % 100 < aimedPercent;
            go->transform()->SetPosition({Random::Range(-2.5f, 2.5f), aimed ? 1.0f : 3.0f, Random::Range(-6.0f, 0.0f)});
            go->transform()->SetForward({Random::Range(-0.05f, 0.05f), 0, 1});
            Player::CurrentShotIndex(Player::CurrentShotIndex() + 1);
            go->GetComponent<Projectile>()->InitProjectile(Player::CurrentShotIndex(), 30, 35, 10, 10, 1, 0, false);
        }
    }

private:
    int shots = 0;
};

template <class C>
C* Make(const char* name) {
    return Scene::Current().CreateGameObject(name)->AddComponent<C>();
}

Gunner* BuildRun() {
    Debug::SetQuiet(true);
    Scene::ResetCurrent();
    // The pools are static: a run before this one left its (dead) entries in them.
    PFXManager::DeInit();
    PopupTextManager::DeInit();
    Resources::SetRoot(HAVLOK_DATA_DIR);
    Templates::SetRoot(HAVLOK_DATA_DIR);
    Random::InitState(11);
    GameManager::currentGameState = GameState::InGame;
    Make<DesignManager>("Design")->Init();
    Make<ConsumablesManager>("Consumables");
    auto* pfx = Make<PFXManager>("PFX");
    pfx->highEndPreWarmPFX = {Template::Load("PFX/BloodSplat")};
    pfx->Init();
    auto* popups = Make<PopupTextManager>("PopupTexts");
    popups->normalHitPopupPrefab = Template::Load("Popups/PopupText_Normal");
    popups->criticalHitPopupPrefab = Template::Load("Popups/PopupText_Critical");
    popups->Init();
    Make<EnemyManager>("Roster")->Init();
    Make<PowerupManager>("Powerups");
    Make<MainCamera>("Camera");
    auto* player = Make<Player>("Player");
    const Template bullet = Template::Load("Projectiles/Bullet_Standard");
    player->allProjectilesPrefabs = {bullet};
    player->Init();

    // The crowd: three lanes over thirty metres, each with its hitbox on the bullets' layer.
    for (int i = 0; i < kTargets; ++i) {
        GameObject* go = Scene::Current().CreateGameObject("Zombie");
        go->transform()->SetLocalPosition({static_cast<float>(i % 4) * 1.5f - 2.25f, 0, 5 + i * 0.45f});
        auto* d = go->AddComponent<Dummy>();
        GameObject* hitbox = Scene::Current().CreateGameObject("Hitbox", go->transform());
        hitbox->layer = Projectile::TargetLayer;
        hitbox->tag = Projectile::EnemyTag;
        auto* c = hitbox->AddComponent<CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        c->center = {0, 0.9f, 0};
        GameObject* popupPoint = Scene::Current().CreateGameObject("PopupPoint", go->transform());
        popupPoint->transform()->SetLocalPosition({0, 2, 0});
        d->scorePopupPos = popupPoint->transform();
        d->pfxPivot = hitbox->transform();
        d->bloodSplatPFX = Template::Load("PFX/BloodSplat");
        d->hitAudio = "SFX_OnHit_Flesh";
        d->position = go->transform()->position();
        d->Init(std::nullopt, false, false);
        d->Invulnerable(true);   // the crowd stays: a steady frame
    }
    auto* gunner = Make<Gunner>("Gunner");
    gunner->bullet = bullet;
    return gunner;
}

// One frame of 0.02 s (one physics step) with 200 bullets in flight among 64 zombies: every bullet moves and
// casts its ray, hits cost damage numbers, blood and sounds, finished bullets go back to their pool and new
// ones are fired, and the zombies take their turns while the live labels and effects are stepped. The argument
// is the share of shots aimed into the crowd: at 100 about half of all shots hit, some 750 hits a second
// (far more than the player's weapons fire); at 7 the hits come at about the rate of two fast guns and the
// clone, every shot a hit. Counters: baseline_us is the same frame with the guns silent, measured in this run;
// budget_ratio the frame over the 25 us budget; allocs_per_frame the heap allocations per frame once warm
// (pools growing to a new peak only); hits_per_s the bullet hits per second of play; labels_shown the damage
// numbers in the air at the end.
void BM_CombatFrame(benchmark::State& state) {
    Gunner* gunner = BuildRun();
    gunner->aimedPercent = static_cast<int>(state.range(0));
    Scene& scene = Scene::Current();

    gunner->firing = false;
    for (int i = 0; i < 120; ++i) scene.RunFrame(0.02f);
    using Clock = std::chrono::steady_clock;
    const int baselineFrames = 2000;
    const auto b0 = Clock::now();
    for (int i = 0; i < baselineFrames; ++i) scene.RunFrame(0.02f);
    const double baselineUs = std::chrono::duration<double, std::micro>(Clock::now() - b0).count() / baselineFrames;

    gunner->firing = true;
    for (int i = 0; i < 3000; ++i) scene.RunFrame(0.02f);   // pools and labels grow to what the fight needs

    const long long before = bench::HeapAllocations();
    const long long hitsBefore = hits;
    long long frames = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        scene.RunFrame(0.02f);
        ++frames;
    }
    const double frameUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["baseline_us"] = baselineUs;
    state.counters["frame_us"] = frameUs;
    state.counters["budget_ratio"] = frameUs / 25.0;
    state.counters["hits_per_s"] = static_cast<double>(hits - hitsBefore) / (static_cast<double>(frames) * 0.02);
    state.counters["in_flight"] = static_cast<double>(Player::instance->activeProjectiles.size());
    int labels = 0;
    for (const auto& [type, list] : PopupTextManager::popupTextStacks)
        for (const auto& label : list) labels += label && label->gameObject()->activeSelf();
    state.counters["labels_shown"] = labels;
    Scene::ResetCurrent();
}
BENCHMARK(BM_CombatFrame)->ArgName("aimed_pct")->Arg(100)->Arg(15)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The projectiles' own share of that frame: one physics step of the 200 bullets (move, ray, hits with their
// damage, numbers, blood and sounds, recycling), timed alone; the rest of each frame (firing, the zombies',
// labels' and effects' own ticks) runs untimed between steps. The budget of 25 us is for this step.
void BM_ProjectileStep(benchmark::State& state) {
    Gunner* gunner = BuildRun();
    Scene& scene = Scene::Current();
    for (int i = 0; i < 3000; ++i) scene.RunFrame(0.02f);
    Player* player = Player::instance.get();
    // The player's own step is taken out of the frame and timed here instead.
    player->SetEnabled(false);
    const long long before = bench::HeapAllocations();
    double steps = 0, hits = 0;
    for (auto _ : state) {
        const int alive = static_cast<int>(player->activeProjectiles.size());
        player->UpdateProjectiles();
        state.PauseTiming();
        hits += alive - static_cast<int>(player->activeProjectiles.size());
        ++steps;
        scene.RunFrame(0.02f);
        state.ResumeTiming();
    }
    state.counters["allocs_per_step"] = static_cast<double>(bench::HeapAllocations() - before) / steps;
    state.counters["ended_per_step"] = hits / steps;
    Scene::ResetCurrent();
    (void)gunner;
}
BENCHMARK(BM_ProjectileStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
