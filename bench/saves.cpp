// What a save costs the game's thread, on the disk that holds the save folder (under the system's temporary
// folder, or HAVLOK_BENCH_SAVE_DIR), measured in the same run as its baseline:
//   BM_Save          PlayerPrefs::Save of a store the size of a played one, one value changed: the whole store
//                    written to a new file beside prefs.json; its rename and the syncs are left to the background
//   BM_ReplaceFile   the baseline, the same bytes written as saves once were: a temporary file renamed over the
//                    last one (the syncs batched in the background as well)
// A frame waits for its worst save, so each reports the median and the worst single save; a short pause
// between saves lets the background work run as it does between a game's saves. The run ends with the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/DiskSyncer.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "bench/support/InterleavedRuns.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Over all repetitions: every save's time in microseconds.
std::map<std::string, std::vector<double>> saves;

fs::path BenchFolder(const char* tag) {
    const char* dir = std::getenv("HAVLOK_BENCH_SAVE_DIR");
    fs::path base = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    fs::path folder = base / (std::string("havlok-bench-") + tag);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// About the keys and size of the store after a long played session.
void FillStore() {
    for (int i = 0; i < 60; ++i) engine::PlayerPrefs::SetInt("Counter" + std::to_string(i), i * 37);
    for (int i = 0; i < 10; ++i) engine::PlayerPrefs::SetString("Record" + std::to_string(i), std::string(150, 'r'));
    engine::PlayerPrefs::SetFloat("Volume", 0.75f);
}

template <class SaveOnce>
void Measure(benchmark::State& state, const std::string& name, SaveOnce save) {
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        save(++n);
        double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        us.push_back(took * 1e6);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["worst_us"] = us.back();
    saves[name].insert(saves[name].end(), us.begin(), us.end());
}

void BM_Save(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    fs::path folder = BenchFolder("save");
    engine::PlayerPrefs::Open(folder);
    FillStore();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Sync();
    Measure(state, "save", [](int n) {
        engine::PlayerPrefs::SetInt("Counter0", n);
        if (!engine::PlayerPrefs::Save()) std::abort();
    });
    engine::PlayerPrefs::Close();
    fs::remove_all(folder);
}
BENCHMARK(BM_Save)->Iterations(300)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReplaceFile(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    fs::path folder = BenchFolder("replace");
    // The same bytes a save writes.
    engine::PlayerPrefs::Open(folder);
    FillStore();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    std::string text, error;
    fs::path file = folder / engine::PlayerPrefs::FileName;
    engine::ReadWholeFile(file, text, error);
    Measure(state, "replace", [&](int n) {
        text[text.size() / 2] = static_cast<char>('a' + n % 26);
        if (!engine::WriteFileAtomically(file, text, error, false)) std::abort();
        engine::DiskSyncer::Request(file);
    });
    engine::DiskSyncer::WaitIdle();
    fs::remove_all(folder);
}
BENCHMARK(BM_ReplaceFile)->Iterations(300)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::vector<double>& save = saves["save"];
    std::vector<double>& replace = saves["replace"];
    if (!save.empty() && !replace.empty()) {
        std::sort(save.begin(), save.end());
        std::sort(replace.begin(), replace.end());
        std::printf("save / replacing the file: median %.2f, worst %.2f (worst save %.0f us of %zu)\n",
                    save[save.size() / 2] / replace[replace.size() / 2], save.back() / replace.back(), save.back(),
                    save.size());
    }
    benchmark::Shutdown();
    return 0;
}
