#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Host.h"
#include "engine/DeviceInfo.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"
#include "screens/UI_MainMenu.h"

namespace {

namespace fs = std::filesystem;
using game::GameManager;
using game::GameState;

constexpr float kFrame = 1.0f / 60;
// The second chapter's third level: a whole stage of five kits, 220 m.
constexpr int kChapter = 1;
constexpr int kLevel = 2;

// One frame as the host runs it, with the finger held and weaving as the headless player's does.
void Frame(float& weave) {
    weave += kFrame * 0.9f;
    engine::Input::TouchMove(0, {engine::DeviceInfo::screenWidth * (0.5f + 0.18f * std::sin(weave)),
                                 engine::DeviceInfo::screenHeight * 0.3f});
    engine::Input::NextFrame();
    engine::Scene::Current().RunFrame(kFrame);
}

// A whole level of the booted game, from the menu's start to the Havlok, each iteration. Reported as
// simulated seconds per wall second: a phone plays the level at 1.
void BM_WholeLevel(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    // The save folder in memory where the machine has it: the disk's syncs at a level's end are not the game's
    // speed (and are batched on their own).
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path save = base / ("havlok-bench-level-" + std::to_string(::getpid()));
    fs::remove_all(save);
    fs::create_directories(save);
    engine::PlayerPrefs::Open(save);
    engine::PlayerPrefs::SetInt("HighestChapter", kChapter);
    engine::PlayerPrefs::SetInt("CurrentChapter", kChapter);
    engine::PlayerPrefs::SetInt("NewCurrentSafeHouse_" + std::to_string(kChapter), kLevel);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();

    app::HostOptions options;
    options.saveDir = save;
    options.dataDir = HAVLOK_DATA_DIR;
    std::ostringstream quiet;
    app::Host host(options, quiet);
    if (!host.Boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    float weave = 0;
    for (int i = 0; i < 120; ++i) Frame(weave);   // to the main menu

    double simulated = 0;
    int frames = 0;
    for (auto _ : state) {
        game::ChapterManager::instance->currentSafeHouseIndex = kLevel;
        game::UI_MainMenu::instance->StartGame();
        engine::Input::TouchDown(0, {engine::DeviceInfo::screenWidth * 0.5f, engine::DeviceInfo::screenHeight * 0.3f});
        const double start = engine::Time::timeAsDouble;
        while (GameManager::IsCurrentGameState(GameState::InGame) && frames < 10000000) {
            Frame(weave);
            ++frames;
        }
        simulated += engine::Time::timeAsDouble - start;
        engine::Input::TouchUp(0);
        Frame(weave);
        // On from the level-complete card to the menu, as a player goes.
        engine::UI::Press("UI/Canvas/ZoneComplete/Continue");
    }
    if (frames == 0 || !GameManager::IsCurrentGameState(GameState::Havlok))
        state.SkipWithError("the level did not reach the Havlok");
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    host.Quit();
    engine::Scene::ResetCurrent();
    engine::PlayerPrefs::Close();
    fs::remove_all(save);
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
