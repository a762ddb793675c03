#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "enemies/Boss.h"
#include "enemies/Boss_Tyrant.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyVariantEffect.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/DeviceInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "run/Grenade.h"
#include "run/Projectile.h"
#include "run/Weapon_Tesla.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_WorldSpaceFlyout.h"
#include "bench/support/HeapAllocations.h"


namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace game;

constexpr float kFrame = 1.0f / 60;
// The phone's frame at 60 frames a second is 16.7 ms; a fight's frame may take 0.3 % of it.
constexpr double kBudgetUs = 50;

// One frame as the host runs it.
void Frame() {
    engine::Input::NextFrame();
    engine::Scene::Current().RunFrame(kFrame);
}

double MicrosPerFrame(int frames) {
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) Frame();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

// A fight settles slowly: the crowd spreads over the lane, so the number of damage labels in the air creeps
// up for thousands of frames (by about a tenth after the first 1,500) and their pools grow with it, one label
// at each new high, as the game grows them. So that the steady frames meet no new high, the pools are grown
// ahead to half as much again as is in the air, by showing that many numbers far away at once (as the
// roster's start-up does), and the frames go on until those have ended.
void GrowLabelPoolsAhead() {
    using Type = PopupTextManager::PopupType;
    for (Type type : {Type::Normal, Type::Critical}) {
        // The list also holds the labels of the benchmark's earlier games, gone with their scenes.
        long long labels = 0, inTheAir = 0;
        for (const auto& label : PopupTextManager::popupTextStacks[type]) {
            labels += label ? 1 : 0;
            inTheAir += label && label->gameObject()->activeSelf() ? 1 : 0;
        }
        // Numbers shown while `inTheAir` fly take the free labels first, then add new ones.
        const long long grown = inTheAir + inTheAir / 2;
        const long long shown = grown > labels ? grown - inTheAir : 0;
        for (long long i = 0; i < shown; ++i)
            PopupTextManager::ShowPopupTextWorldSpace(type, {100, 100, 100}, 1, 0, 0.0);
    }
    MicrosPerFrame(90);
}

// Each target's lists (the numbers it shows, its pending delayed calls: a flash back to its colour per hit) grow,
// as the pools do, at their new highs, which go on creeping up as the crowd spreads. Every target is given room
// ahead for twice what the fullest list has room for now.
void GrowListsAhead(size_t (Enemy::*room)() const, void (Enemy::*give)(size_t)) {
    size_t most = 0;
    for (const Enemy* z : EnemyManager::instance->activeEnemies)
        if (z) most = std::max(most, (z->*room)());
    for (Enemy* z : EnemyManager::instance->activeEnemies)
        if (z) (z->*give)(2 * most);
}

// Frames until the fight's pools have stopped growing: at least `frames`, the label pools and each target's
// list of shown numbers and of pending delayed calls grown ahead, then rounds of frames until a few in a row make
// no heap allocation (the scene's own list of delayed calls may still grow, rarely, at a new high); a
// frame that still allocates after the last round shows in allocs_per_frame.
void WarmUp(int frames) {
    MicrosPerFrame(frames);
    GrowLabelPoolsAhead();
    GrowListsAhead(&Enemy::LabelRoom, &Enemy::RoomForLabels);
    GrowListsAhead(&Enemy::InvokeRoom, &Enemy::RoomForInvokes);
    constexpr int kRound = 1000, kQuietRounds = 5, kMaxRounds = 30;
    for (int round = 0, quiet = 0; round < kMaxRounds && quiet < kQuietRounds; ++round) {
        const long long before = bench::HeapAllocations();
        MicrosPerFrame(kRound);
        quiet = bench::HeapAllocations() == before ? quiet + 1 : 0;
    }
}

// The benchmark's own frames: their time and heap allocations against the baseline measured before. Returns
// the microseconds of a typical frame: the median over runs of kChunk frames, so that a burst of other work on
// a shared machine (which shows as a few slow runs) does not count; mean_us is the plain mean.
double MeasureSteadyFrames(benchmark::State& state, double baselineUs) {
    constexpr int kChunk = 64;
    static std::vector<double> chunks;
    chunks.clear();
    chunks.reserve(1 << 16);   // before the count: far more runs than a benchmark's seconds hold
    const long long before = bench::HeapAllocations();
    long long frames = 0;
    const auto t0 = Clock::now();
    auto c0 = t0;
    for (auto _ : state) {
        Frame();
        if (++frames % kChunk == 0 && chunks.size() < chunks.capacity()) {
            const auto c1 = Clock::now();
            chunks.push_back(std::chrono::duration<double, std::micro>(c1 - c0).count() / kChunk);
            c0 = c1;
        }
    }
    const double n = static_cast<double>(std::max(frames, 1LL));
    const double meanUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / n;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / n;
    double frameUs = meanUs;
    if (!chunks.empty()) {
        std::nth_element(chunks.begin(), chunks.begin() + chunks.size() / 2, chunks.end());
        frameUs = chunks[chunks.size() / 2];
    }
    state.counters["baseline_us"] = baselineUs;
    state.counters["frame_us"] = frameUs;
    state.counters["mean_us"] = meanUs;
    state.counters["ratio"] = frameUs / baselineUs;
    return frameUs;
}

// The whole game booted from data/ on a save in memory, in a level of the second chapter with the headless
// player's finger off the screen. The session ends with the object.
class BootedGame {
public:
    BootedGame() {
        engine::Debug::SetQuiet(true);
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        save = base / ("havlok-bench-zombies-" + std::to_string(::getpid()));
        fs::remove_all(save);
        fs::create_directories(save);
        engine::PlayerPrefs::Open(save);
        engine::PlayerPrefs::SetInt("HighestChapter", 1);
        engine::PlayerPrefs::SetInt("CurrentChapter", 1);
        engine::PlayerPrefs::SetInt("NewCurrentSafeHouse_1", 3);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        app::HostOptions options;
        options.saveDir = save;
        options.dataDir = HAVLOK_DATA_DIR;
        options.levels = 1000;
        host = std::make_unique<app::Host>(options, quiet);
        ok = host->Boot();
        for (int i = 0; ok && i < 120; ++i) engine::Scene::Current().RunFrame(kFrame);   // to the main menu
    }
    ~BootedGame() {
        if (host) host->Quit();
        host.reset();
        engine::Scene::ResetCurrent();
        engine::PlayerPrefs::Close();
        fs::remove_all(save);
    }
    bool ok = false;
    std::unique_ptr<app::Host> host;

    // A level started, standing still: the player does not run, so the fight stays where it is. The finger
    // rests on the screen, as in a fight.
    void StartStandingLevel() {
        GameManager::instance->StartGame();
        engine::Input::TouchDown(0, {engine::DeviceInfo::screenWidth * 0.5f, engine::DeviceInfo::screenHeight * 0.3f});
        for (int i = 0; i < 30; ++i) Frame();
        Player::instance->currentPlayerSpeed = Player::instance->startingSpeed = 0;
        EnemyManager::instance->ClearAllEnemies();
    }

private:
    fs::path save;
    std::ostringstream quiet;
};

// n zombies of the level, a few metres to sixty ahead, chasing at no speed (a long run would otherwise bring
// them to the player, and the crowd would thin as they strike) and (unless mortal) unhurt by the bullets:
// the crowd of a steady frame. Every step of the chase still runs.
void FillWithZombies(int n, bool mortal = false) {
    EnemyManager* roster = EnemyManager::instance.get();
    roster->distanceSpeed = 0;
    const float z0 = Player::instance->GetNodePositon().z;
    static constexpr EnemyType kinds[] = {EnemyType::Standard, EnemyType::Standard, EnemyType::Speed, EnemyType::Tank,
                                          EnemyType::Critter, EnemyType::Standard, EnemyType::Idle};
    for (int i = 0; i < n; ++i) {
        const EnemyType type = kinds[i % 7];
        engine::GameObject* go = roster->SpawnEnemy(type, std::nullopt, roster->transform(), false, false);
        auto* z = go->GetComponent<Enemy>();
        z->transform()->SetPosition({static_cast<float>(i % 6) - 2.5f, 0, z0 + 8 + static_cast<float>(i) * 0.45f});
        z->transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
        z->Init(type, false, false);
        z->ChangeState(type == EnemyType::Idle ? EnemyState::Idle : EnemyState::Chasing);
        z->Invulnerable(!mortal);
        roster->activeEnemies.push_back(z);
    }
}

// The spawn director at the crowd's size: its timers, phases and checks run; its spawns find the cap.
void CapTheDirector(int n) {
    EnemySpawnManager* director = EnemySpawnManager::instance.get();
    auto tuning = std::make_shared<EnemySpawnScriptable>(*director->currentEnemySpawnData);
    tuning->maximumOnScreenEnemies = n;
    director->currentEnemySpawnData = tuning;
}

// Keeps `count` bullets in the air through the player's pools, as the weapons fire them.
class Gunner : public engine::Component {
public:
    engine::Template bullet;
    int count = 0;

protected:
    void Update() override {
        Player* player = Player::instance.get();
        if (!player || !GameManager::IsCurrentGameState(GameState::InGame)) return;
        const engine::Vector3 at = player->GetNodePositon();
        while (static_cast<int>(player->activeProjectiles.size()) < count) {
            engine::GameObject* go = player->LaunchProjectile(bullet, transform());
            if (!go) return;
            go->transform()->SetPosition({at.x + engine::Random::Range(-2.5f, 2.5f), 1, at.z + engine::Random::Range(-2.0f, 4.0f)});
            go->transform()->SetForward({engine::Random::Range(-0.05f, 0.05f), 0, 1});
            Player::CurrentShotIndex(Player::CurrentShotIndex() + 1);
            go->GetComponent<Projectile>()->InitProjectile(Player::CurrentShotIndex(), 30, 35, 10, 10, 1, 0, false);
        }
    }
};

// The frame of the standing level with no zombie, no boss and no bullet, measured in this run: the baseline of
// the steady frames below.
double EmptyLevelMicros() {
    CapTheDirector(0);
    MicrosPerFrame(120);
    return MicrosPerFrame(1000);
}

void KeepBulletsInTheAir(int count) {
    auto* gunner = engine::Scene::Current().CreateGameObject("Gunner")->AddComponent<Gunner>();
    gunner->bullet = engine::Template::Load("Projectiles/Bullet_Standard");
    gunner->count = count;
}

// A frame of the booted game with n zombies chasing and the spawn director running at its cap. Counters:
// baseline_us, the same level's frame with no zombie, measured in this run; ratio, the frame over it;
// allocs_per_frame, the heap allocations of a steady frame.
void BM_ZombieFrame(benchmark::State& state) {
    BootedGame game;
    if (!game.ok) return state.SkipWithError("the game did not boot");
    game.StartStandingLevel();
    const int n = static_cast<int>(state.range(0));
    const double baselineUs = EmptyLevelMicros();
    CapTheDirector(n);
    FillWithZombies(n);
    WarmUp(600);   // every bar, pool and list has grown to the crowd
    MeasureSteadyFrames(state, baselineUs);
    state.counters["active"] = static_cast<double>(EnemyManager::instance->activeEnemies.size());
}
BENCHMARK(BM_ZombieFrame)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The fight's heaviest frame: 128 zombies, 200 bullets in the air and every manager of the booted game. The
// budget is 50 us on one core (0.3 % of the phone's frame). Counters: budget_ratio, the frame over 50 us;
// baseline_us and ratio as above (the same level with neither zombies nor bullets); allocs_per_frame.
void BM_FightFrame(benchmark::State& state) {
    BootedGame game;
    if (!game.ok) return state.SkipWithError("the game did not boot");
    game.StartStandingLevel();
    const double baselineUs = EmptyLevelMicros();
    CapTheDirector(128);
    FillWithZombies(128);
    KeepBulletsInTheAir(200);
    WarmUp(1500);   // pools, labels and bars grow to what the fight needs
    const double frameUs = MeasureSteadyFrames(state, baselineUs);
    state.counters["budget_ratio"] = frameUs / kBudgetUs;
    state.counters["in_flight"] = static_cast<double>(Player::instance->activeProjectiles.size());
    state.counters["active"] = static_cast<double>(EnemyManager::instance->activeEnemies.size());
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A frame with a tesla discharge chaining through five zombies and two grenades' blasts among 128 zombies of
// the booted game: the kills with their effects, numbers and loot, and every walk of the roster. Before each
// timed frame (untimed) the crowd is filled back to 128 and two grenades are brought to the moment they land.
// Counters: baseline_us, the same frame with the crowd refilled but no discharge and no blast, measured in
// this run; ratio, the frame over it; killed_per_frame.
void BM_BlastFrame(benchmark::State& state) {
    BootedGame game;
    if (!game.ok) return state.SkipWithError("the game did not boot");
    game.StartStandingLevel();
    constexpr int kCrowd = 128;
    CapTheDirector(kCrowd);
    EnemyManager* roster = EnemyManager::instance.get();
    // The gun stands at the player's node looking down the lane; it charges for ever, so it fires only when
    // the frame asks it to.
    engine::GameObject* gun = engine::Scene::Current().CreateGameObject("Tesla");
    gun->SetActive(false);
    auto* tesla = gun->AddComponent<Weapon_Tesla>();
    tesla->debugArc = engine::Template::Load("PFX/TeslaArc");
    tesla->maxChargeTime = 1e9f;
    tesla->range = 40;
    tesla->Damage = 1e12;
    gun->transform()->SetPosition(Player::instance->GetNodePositon() + engine::Vector3(0, 1, 0));
    gun->SetActive(true);
    const engine::Template grenade = engine::Template::Load("Grenades/Grenade");

    auto frame = [&](bool blasts) {
        const int missing = kCrowd - static_cast<int>(roster->activeEnemies.size());
        if (missing > 0) FillWithZombies(missing, true);
        if (blasts) {
            const engine::Vector3 at = Player::instance->GetNodePositon();
            for (int k = 0; k < 2; ++k) {
                auto* g = engine::Instantiate(grenade)->GetComponent<Grenade>();
                g->ThrowGrenade(at + engine::Vector3(static_cast<float>(k), 0, 0));
                g->grenadeTimer = g->grenadeLiveTime - 1e-4f;
            }
        }
        const auto t0 = Clock::now();
        if (blasts) tesla->ShootArc(tesla->maxEnemyArcs);
        Frame();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    for (int i = 0; i < 300; ++i) frame(i % 2 == 0);   // pools, labels and loot grow to what the blasts need
    double baselineUs = 0;
    constexpr int kBaselineFrames = 500;
    for (int i = 0; i < kBaselineFrames; ++i) baselineUs += frame(false);
    baselineUs /= kBaselineFrames;
    double frames = 0, killed = 0, totalUs = 0;
    for (auto _ : state) {
        const double us = frame(true);
        state.SetIterationTime(us / 1e6);
        totalUs += us;
        killed += kCrowd - static_cast<double>(roster->activeEnemies.size());
        ++frames;
    }
    const double frameUs = totalUs / frames;
    state.counters["baseline_us"] = baselineUs;
    state.counters["frame_us"] = frameUs;
    state.counters["ratio"] = frameUs / baselineUs;
    state.counters["killed_per_frame"] = killed / frames;
}
BENCHMARK(BM_BlastFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);

// Whole levels of fights as `havlok play` plays them, from the level's start to the Havlok or the end of the
// round. Reported as simulated seconds per wall second: a phone plays at 1; the target is at least 1,000.
void BM_LevelOfFights(benchmark::State& state) {
    BootedGame game;
    if (!game.ok) return state.SkipWithError("the game did not boot");
    double simulated = 0;
    double wall = 0;
    int levels = 0;
    for (auto _ : state) {
        const double start = engine::Time::timeAsDouble;
        const auto t0 = Clock::now();
        // One level: the host's frames with its headless player, until the level ends one way or the other.
        bool started = false;
        for (int i = 0; i < 200000; ++i) {
            game.host->Step();
            const bool inRun = GameManager::IsCurrentGameState(GameState::InGame) ||
                               GameManager::IsCurrentGameState(GameState::Continue);
            if (inRun) started = true;
            if (started && (GameManager::IsCurrentGameState(GameState::Havlok) ||
                            GameManager::IsCurrentGameState(GameState::GameOver)))
                break;
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += engine::Time::timeAsDouble - start;
        ++levels;
        // On to the next level through the cards, as the headless player goes.
        for (int i = 0; i < 240 && !GameManager::IsCurrentGameState(GameState::InGame); ++i) game.host->Step();
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["levels"] = levels;
}
BENCHMARK(BM_LevelOfFights)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// A boss fight's frame: the alpha charging boss bouncing round the lane and fanning its shots out at every
// bounce, with 64 zombies and 200 bullets. Counters: baseline_us, the same level's frame with no zombie, no
// boss and no bullet, measured in this run; ratio, the frame over it; shots, the boss's projectiles in play;
// allocs_per_frame.
void BM_BossFightFrame(benchmark::State& state) {
    BootedGame game;
    if (!game.ok) return state.SkipWithError("the game did not boot");
    game.StartStandingLevel();
    const double baselineUs = EmptyLevelMicros();
    CapTheDirector(64);
    FillWithZombies(64);
    const engine::Template t = engine::Template::Load("Bosses/Boss_Tyrant_Alpha");
    Boss::OnLevelLoad(t);
    const float z = Player::instance->GetNodePositon().z;
    engine::GameObject* go = engine::Instantiate(t, {0, 0, z + 20}, engine::Quaternion::identity);
    auto* boss = go->GetComponent<Boss_Tyrant>();
    boss->Init(std::nullopt, false, false);
    boss->Invulnerable(true);
    boss->xBounds = 1;   // short runs: a bounce, and a fan, every few frames
    Boss::CurrentIntroState(Boss::IntroState::Gameplay);
    boss->StartCharge();
    boss->chargeDuration = 1e9f;
    // The fans strike the standing player; a death would end the level and clear the fight being measured.
    Player::instance->godMode = true;
    KeepBulletsInTheAir(200);
    WarmUp(1500);   // the boss's pools grow to what its fans need
    MeasureSteadyFrames(state, baselineUs);
    int shots = 0;
    for (const auto& list : Boss::projectilePool)
        for (const auto& shot : list) shots += shot && shot->gameObject()->activeSelf();
    state.counters["shots"] = shots;
    state.counters["active"] = static_cast<double>(EnemyManager::instance->activeEnemies.size());
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
