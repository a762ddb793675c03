#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"

namespace fs = std::filesystem;
using game::PFXManager;

namespace {

class PFXManagerTest : public EngineTest {
protected:
    fs::path dir;
    PFXManager* pfx = nullptr;
    engine::Template blood;

    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("havlok-pfx-" + std::to_string(::getpid()));
        fs::create_directories(dir / "templates" / "PFX");
        std::ofstream(dir / "templates" / "PFX" / "Blood.json") << R"({"name": "Blood"})";
        engine::Templates::SetRoot(dir);
        blood = engine::Template::Load("PFX/Blood");
        pfx = scene().CreateGameObject("PFX")->AddComponent<PFXManager>();
    }
    void TearDown() override {
        PFXManager::DeInit();
        game::GameManager::isLowEnd = false;
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    engine::GameObject* Play() { return PFXManager::PlayPFX(blood, {1, 2, 3}, pfx->transform()); }
};

TEST_F(PFXManagerTest, PreWarmMakesFivePerListedTemplateAndPlaysReuseThem) {
    pfx->allPreWarmPFX = {blood};
    pfx->Init();
    ASSERT_EQ(PFXManager::recycledPFX.count("Blood"), 1u);
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 5);
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].NumAvailable(), 5);
    engine::GameObject* a = Play();
    engine::GameObject* b = Play();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 5);   // nothing new was made
    EXPECT_TRUE(PFXManager::currentSystemName.empty());
}

TEST_F(PFXManagerTest, MissingInputGivesNoneAndALowEndDeviceSkipsPastTheCapExceptMuzzleFlashes) {
    EXPECT_EQ(PFXManager::PlayPFX(engine::Template{}, {}, pfx->transform()), nullptr);
    EXPECT_EQ(PFXManager::PlayPFX(blood, {}, nullptr), nullptr);
    EXPECT_TRUE(PFXManager::recycledPFX.empty());

    game::GameManager::isLowEnd = true;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Play()) << i;
    EXPECT_EQ(Play(), nullptr);
    EXPECT_TRUE(PFXManager::PlayPFX(blood, {}, {0, 0, 1}, pfx->transform()));

    // After DeInit the first play starts a fresh pool.
    PFXManager::DeInit();
    EXPECT_TRUE(Play());
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 1);
}

}  // namespace
