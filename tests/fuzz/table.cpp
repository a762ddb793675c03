// The table reader and the weapon rows it feeds: any text gives rows or none, and each row a weapon or a
// DataError, never anything else.
#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "foundation/DataError.h"
#include "foundation/TRUtils.h"
#include "foundation/WeaponCSVData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Debug::SetQuiet(true), true);
    (void)quiet;
    engine::TextAsset asset{"Fuzz", std::string(fuzz::Text(data, size))};
    auto rows = game::TRUtils::CSV::PopulateFromCSV(asset, true);
    if (!rows) return 0;
    for (const auto& row : *rows) {
        try {
            game::WeaponCSVData weapon(row);
            (void)weapon;
        } catch (const game::DataError&) {
        }
    }
    return 0;
}
