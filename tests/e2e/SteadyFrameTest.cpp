#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "AllocationCounter.h"
#include "GameReset.h"
#include "SavedGame.h"
#include "TempFolder.h"
#include "app/Host.h"
#include "engine/Scene.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"

namespace fs = std::filesystem;

namespace {

// The booted game idling in its main menu: frame after frame the same work, none of it on the heap.
TEST(SteadyFrame, TheBootedGameRunsItsFramesWithoutHeapAllocation) {
    auto save = TempFolder("steady");
    ASSERT_TRUE(WriteSaveAt(save, 1, 2));

    std::ostringstream out;
    app::HostOptions options;
    options.saveDir = save;
    options.dataDir = HAVLOK_DATA_DIR;
    app::Host host(options, out);
    ASSERT_TRUE(host.Boot());
    engine::Scene& scene = engine::Scene::Current();
    for (int i = 0; i < 600; ++i) scene.RunFrame(1.0f / 60.0f);   // the menu is up and every list has grown
    ASSERT_TRUE(game::GameManager::IsCurrentGameState(game::GameState::Menu));
    ASSERT_TRUE(game::PanelManager::Instance->IsScreenEnabled(game::PanelID::MainMenu));

    long made = 0;
    {
        AllocationCounter count;
        for (int i = 0; i < 120; ++i) scene.RunFrame(1.0f / 60.0f);
        made = count.Count();
    }
    EXPECT_EQ(made, 0);
    // The frame walks what ticks, not every component of the scene.
    size_t walked = scene.TickListSize(engine::Scene::kTickFixed) + scene.TickListSize(engine::Scene::kTickUpdate) +
                    scene.TickListSize(engine::Scene::kTickLate);
    EXPECT_LT(walked, 125u) << "of " << scene.ObjectCount() << " objects";

    host.Quit();
    testing_support::ResetGameStatics();
    engine::Scene::ResetCurrent();
    fs::remove_all(save);
}

}  // namespace
