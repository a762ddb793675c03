/*
 * Checks how PFXManager hands out particle effects and takes them back, using two small templates
 * written to a temporary folder: a burst of 0.2 seconds and a loop that never ends. The pools are
 * static and keyed by template name, so they outlive the manager object and are cleared on both
 * sides of each test. Time moves only through Frames, at 60 frames a second, which lets the tests
 * state to the frame when an effect should be back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "run/DestroyAfterPFX.h"
#include "run/GameManager.h"
#include "run/PFXColourOverride.h"
#include "run/PFXManager.h"

namespace fs = std::filesystem;
using game::PFXManager;

namespace {

class PFXManagerTest : public EngineTest {
protected:
    fs::path dir;
    PFXManager* pfx = nullptr;
    engine::Template blood, flame;

    void SetUp() override {
        EngineTest::SetUp();
        // Whatever an earlier test of this process left: pools and the device class a start-up set.
        PFXManager::DeInit();
        game::GameManager::isLowEnd = false;
        dir = TempFolder("pfx");
        fs::create_directories(dir / "templates" / "PFX");
        // A short burst that comes back to its pool, and a looping one.
        std::ofstream(dir / "templates" / "PFX" / "Blood.json") << R"({"name": "Blood", "components": [
            {"type": "ParticleSystem", "fields": {"duration": 0.2}},
            {"type": "DestroyAfterPFX", "fields": {"particlesToPlay": {"ref": ".", "component": "ParticleSystem"},
                                                   "recyclePFX": true}}]})";
        std::ofstream(dir / "templates" / "PFX" / "Flame.json") << R"({"name": "Flame", "components": [
            {"type": "ParticleSystem", "fields": {"loop": true}},
            {"type": "DestroyAfterPFX", "fields": {"particlesToPlay": {"ref": ".", "component": "ParticleSystem"},
                                                   "recyclePFX": true}}]})";
        // Template names are resolved below the templates folder of this root, so the root and
        // both files must be in place before the two loads.
        engine::Templates::SetRoot(dir);
        blood = engine::Template::Load("PFX/Blood");
        flame = engine::Template::Load("PFX/Flame");
        // Init is not called here, so a test begins without pools and its plays create them. Only
        // the pre-warm test calls Init, after it has filled the lists.
        pfx = scene().CreateGameObject("PFX")->AddComponent<PFXManager>();
    }
    void TearDown() override {
        PFXManager::DeInit();
        game::GameManager::isLowEnd = false;
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    engine::ParticleSystem* Play(const engine::Template& t) { return PFXManager::PlayPFX(t, {1, 2, 3}, pfx->transform()); }
};

TEST_F(PFXManagerTest, PreWarmMakesFivePerListedTemplateAndPlaysReuseThem) {
    pfx->allPreWarmPFX = {blood};
    pfx->highEndPreWarmPFX = {flame};
    // Blood is listed here as well on purpose: if the low-end list were used too, its pool would
    // hold 10 and not 5.
    pfx->lowEndPreWarmPFX = {blood};   // not on this device
    pfx->Init();
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 5);
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].NumAvailable(), 5);
    EXPECT_EQ(PFXManager::recycledPFX["Flame"].PoolSize, 5);
    engine::ParticleSystem* a = Play(blood);
    engine::ParticleSystem* b = Play(blood);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 5);   // nothing new was made
    EXPECT_TRUE(PFXManager::currentSystemName.empty());
}

TEST_F(PFXManagerTest, FinishedEffectsGoBackToTheirPoolAndLoopingOnesNever) {
    engine::ParticleSystem* a = Play(blood);
    engine::ParticleSystem* b = Play(blood);
    engine::ParticleSystem* f = Play(flame);
    ASSERT_TRUE(a && b && f);
    Frames(30);   // half a second: the bursts are over
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pfx->transform());
    EXPECT_TRUE(f->gameObject()->activeSelf());
    // Both bursts were playing at once, so the second could not reuse the first and the pool grew
    // to two.
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].NumAvailable(), 2);
    // The next two plays reuse both.
    engine::ParticleSystem* c = Play(blood);
    engine::ParticleSystem* d = Play(blood);
    EXPECT_TRUE((c == a && d == b) || (c == b && d == a));
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 2);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(PFXManagerTest, AnEffectGoesBackTheFrameAfterItsParticlesEndAndWaitsOnWhenPlayedAgain) {
    engine::ParticleSystem* a = Play(blood);   // 0.2 s
    ASSERT_TRUE(a);
    // 0.2 seconds are 12 frames, so the effect is still out after 11 and must be back after 13.
    Frames(11);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Frames(2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].NumAvailable(), 1);

    // Started over half-way through, it lives its new 0.2 s.
    engine::ParticleSystem* b = Play(blood);
    ASSERT_EQ(b, a);
    // The restart comes at frame 6, which moves the end from frame 12 to frame 18. At frame 14 the
    // effect must still be out, and at frame 20 it must be back, and only once.
    Frames(6);
    b->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    b->Play();
    Frames(8);   // past the first end
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Frames(6);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].NumAvailable(), 1);
}

TEST_F(PFXManagerTest, MissingInputGivesNoneAndALowEndDeviceSkipsPastTheCapExceptMuzzleFlashes) {
    EXPECT_EQ(PFXManager::PlayPFX(engine::Template{}, {}, pfx->transform()), nullptr);
    EXPECT_EQ(PFXManager::PlayPFX(blood, {}, nullptr), nullptr);
    // A refused call must not leave an empty pool behind. This has to be checked before any use of
    // recycledPFX["Blood"], which would itself create the entry.
    EXPECT_TRUE(PFXManager::recycledPFX.empty());

    game::GameManager::isLowEnd = true;
    // No frame runs in between, so all five bursts are still playing when the sixth is asked for
    // and refused. The overload that also takes a direction is not held to that limit.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Play(blood)) << i;
    EXPECT_EQ(Play(blood), nullptr);
    EXPECT_TRUE(PFXManager::PlayPFX(blood, {}, {0, 0, 1}, pfx->transform()));

    // After DeInit the first play starts a fresh pool.
    PFXManager::DeInit();
    EXPECT_TRUE(Play(blood));
    EXPECT_EQ(PFXManager::recycledPFX["Blood"].PoolSize, 1);
}

TEST_F(PFXManagerTest, AnEffectEndingAfterTheRestartIsDestroyedNotRecycled) {
    engine::ParticleSystem* old = Play(blood);
    ASSERT_TRUE(old);
    // The Ref turns empty when its object is destroyed, while the raw pointer would be left
    // dangling and could not be tested.
    engine::Ref<engine::GameObject> oldObject(old->gameObject());
    PFXManager::DeInit();
    Frames(30);
    EXPECT_FALSE(oldObject);
    // The late end of the old effect must not bring back a pool that DeInit has removed.
    EXPECT_TRUE(PFXManager::recycledPFX.empty());
}

TEST_F(PFXManagerTest, ColourOverrideWhitensItsSystemsWhenEnabled) {
    engine::GameObject* go = scene().CreateGameObject("Sparks");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->startColor = engine::Color(1, 0, 0, 0.5f);
    // The object is switched off while the component is added and its list filled. The override
    // acts on being enabled, and on an active object that would happen with an empty list.
    go->SetActive(false);
    go->AddComponent<game::PFXColourOverride>()->toChange = {ps};
    go->SetActive(true);
    // The alpha is overridden as well, from 0.5 to 1.
    EXPECT_EQ(ps->startColor, engine::Color(1, 1, 1, 1));
}

}  // namespace
