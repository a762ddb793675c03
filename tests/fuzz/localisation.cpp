// The localisation table as the game loads it at start-up: a table it cannot use is a DataError, nothing else,
// and every row of one it took reads.
#include "FuzzSupport.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "foundation/DataError.h"
#include "ui/LocManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = fuzz::Scratch("loc");
    fuzz::Write(root / "Resources" / "CSVs" / "Loc_Strings.csv", data, size);
    engine::Resources::SetRoot(root);
    engine::Scene::ResetCurrent();
    game::LocManager::instance.reset();
    try {
        auto* loc = engine::Scene::Current().CreateGameObject("Loc")->AddComponent<game::LocManager>();
        for (int row = 0; row <= static_cast<int>(loc->allText.size()) + 1; ++row) {
            std::string text;
            (void)loc->Get(row, text);
        }
    } catch (const game::DataError&) {
    }
    game::LocManager::instance.reset();
    engine::Scene::ResetCurrent();
    return 0;
}
