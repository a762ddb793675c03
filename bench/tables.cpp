/*
 * Times the reading of a weapon table in two depths over the same made-up text. One benchmark
 * splits the text into rows of cells and builds a weapon record from each row; the other stops
 * after the split, so the gap between their times is the cost of the records. The table is built
 * before the timed loop and stays unchanged through it.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/TRUtils.h"
#include "foundation/WeaponCSVData.h"

namespace {

// A weapon table of `rows` rows in the shipped layout (21 TAB-separated cells, CRLF line ends).
engine::TextAsset WeaponTable(int rows) {
    engine::TextAsset asset{"Vorlith_Weapons", {}};
    asset.text =
        "Name\tID\tType\tBaseIcon\tMaxShots\tMinShots\tRangeMin\tRangeMax\tMaxRange\tFireMin\tFireMax\tReloadMin\t"
        "ReloadMax\tClip\tSpreadMin\tSpreadMax\tC\tU\tR\tE\tL\r\n";
    const char* types[] = {"Rifle", "Shotgun", "Handgun", "SMG", "Vehicle"};
    for (int i = 0; i < rows; ++i) {
        // Row 7 reads "Gun 7", "Weapon_7", type "Handgun" (7 % 5 = 2) and a clip of 17 (10 + 7 %
        // 30). The cells must keep the header's order and count of 21.
        std::string id = "Weapon_" + std::to_string(i);
        asset.text += "Gun " + std::to_string(i) + "\t" + id + "\t" + types[i % 5] + "\tWeaponIcons/" + id +
                      "\t6.5\t4\t22\t28.75\t35\t0.42\t0.5\t1.2\t1.6\t" + std::to_string(10 + i % 30) +
                      "\t0.04\t8e-2\t1\t1.2\t1.45\t1.75\t2.1\r\n";
    }
    return asset;
}

void BM_ParseWeaponTable(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    const engine::TextAsset table = WeaponTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rows = game::TRUtils::CSV::PopulateFromCSV(table, true);
        std::vector<game::WeaponCSVData> weapons;
        // Reserved up front, so the timing holds no regrowth of the vector.
        weapons.reserve(rows->size());
        for (const auto& row : *rows) weapons.emplace_back(row);
        benchmark::DoNotOptimize(weapons.data());
    }
    // Items are table rows, so the rate reads as rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(table.text.size()));
}
BENCHMARK(BM_ParseWeaponTable)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The reader alone: lines and cells, no numbers.
void BM_SplitWeaponTable(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    const engine::TextAsset table = WeaponTable(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::TRUtils::CSV::PopulateFromCSV(table, true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitWeaponTable)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
