/*
 * Runs health bars through their life in a scene: pooled, spawned, filled, set alight and kept
 * above a moving target. The fixture writes one JSON template per bar name into a temporary
 * folder, points the template loader at it and adds a manager; the tests spawn bars through that
 * manager, change them and step frames by hand. Pools are made from healthBars, so a test that
 * calls Init fills that list first, while the other tests rely on a pool being made at first use.
 * Changes that animate are read after Frames, the unanimated ones straight after the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "screens/UI_StatBar.h"
#include "screens/UI_WorldSpaceManager.h"
#include "screens/UI_WorldSpaceTrackLocator.h"

namespace fs = std::filesystem;
using game::UI_StatBar;
using game::UI_WorldSpaceManager;

namespace {

// Each "ref" names a child in the list below, so the two must be renamed together. The width of
// 100 enters the expected fire positions, and Fire starts inactive so that a test can see the bar
// switch it on.
constexpr const char* kBar = R"({
  "name": "%NAME%",
  "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [100, 10]}},
    {"type": "UI_StatBar", "fields": {"imgFillBar": {"ref": "Fill", "component": "Image"},
                                      "imgFillBarSecondary": {"ref": "Trail", "component": "Image"},
                                      "tileImage": {"ref": "Notches", "component": "RawImage"},
                                      "tmpStatAmount": {"ref": "Amount", "component": "Text"},
                                      "firePfx": {"ref": "Fire"}}},
    {"type": "UI_WorldSpaceTrackLocator"}
  ],
  "children": [
    {"name": "Fill", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
    {"name": "Trail", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
    {"name": "Notches", "components": [{"type": "RawImage"}]},
    {"name": "Amount", "components": [{"type": "Text"}]},
    {"name": "Fire", "active": false}
  ]
})";

class WorldSpaceBarsTest : public EngineTest {
protected:
    fs::path dir;
    // Belongs to the scene. Its transform is also the parent of the bars that Spawn makes.
    UI_WorldSpaceManager* manager = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        dir = TempFolder("bars");
        fs::create_directories(dir / "templates" / "Bars");
        // "Big_Elite" and "little_elite" differ in the case of the E, which decides the pool size.
        // "Unlisted" is never put into healthBars.
        for (const char* name : {"Enemy", "Big_Elite", "little_elite", "Unlisted"}) {
            std::string text = kBar;
            // 6 is the length of "%NAME%". The file name and the name inside the template stay
            // equal, and the tests look pools up by that name.
            text.replace(text.find("%NAME%"), 6, name);
            std::ofstream(dir / "templates" / "Bars" / (std::string(name) + ".json")) << text;
        }
        // The root has to be set before Bar loads anything: "Bars/Enemy" is then found as
        // templates/Bars/Enemy.json in this folder.
        engine::Templates::SetRoot(dir);
        manager = scene().CreateGameObject("WorldSpace")->AddComponent<UI_WorldSpaceManager>();
    }
    void TearDown() override {
        // The instance is static and would otherwise outlive this test's scene.
        UI_WorldSpaceManager::instance = nullptr;
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    static engine::Template Bar(const char* name) { return engine::Template::Load(std::string("Bars/") + name); }
    // Returns null when the manager hands out no object, so callers assert on the result before
    // they use it.
    UI_StatBar* Spawn(const char* name) {
        engine::GameObject* go = manager->SpawnHealthBar(Bar(name), manager->transform());
        return go ? go->GetComponent<UI_StatBar>() : nullptr;
    }
};

// "Big_Elite" contains "Elite" and gets 3 bars; "little_elite" does not match with its small e and
// gets the ordinary 20.
TEST_F(WorldSpaceBarsTest, PoolsMakeTwentyBarsAheadAndThreeForEliteNamesCaseSensitively) {
    manager->healthBars = {Bar("Enemy"), Bar("Big_Elite"), Bar("little_elite")};
    manager->Init();
    struct Case { const char* name; int made; };
    for (Case c : {Case{"Enemy", 20}, Case{"Big_Elite", 3}, Case{"little_elite", 20}}) {
        SCOPED_TRACE(c.name);
        auto* pool = manager->enemyRecycleStacks.Named(c.name);
        ASSERT_NE(pool, nullptr);
        // PoolSize counts the bars made and NumAvailable those waiting in the pool. They are equal
        // here because nothing has been handed out yet.
        EXPECT_EQ(pool->stack.PoolSize, c.made);
        EXPECT_EQ(pool->stack.NumAvailable(), c.made);
    }
}

TEST_F(WorldSpaceBarsTest, ABarComesBackToItsPoolAndIsHandedOutAgainUnderItsTemplatesName) {
    manager->healthBars = {Bar("Enemy")};
    manager->Init();
    engine::GameObject* other = scene().CreateGameObject("Zombie");
    // The parent is deliberately not the manager, so the parent check below proves that the
    // argument is used.
    engine::GameObject* go = manager->SpawnHealthBar(Bar("Enemy"), other->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->name, "Enemy");
    EXPECT_EQ(go->transform()->parent(), other->transform());
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3::zero);
    // 20 made less 1 handed out. Recycling brings this back to 20 while PoolSize stays the same,
    // so no bar was made or lost on the way.
    EXPECT_EQ(manager->enemyRecycleStacks.Named("Enemy")->stack.NumAvailable(), 19);

    go->GetComponent<UI_StatBar>()->RecycleHealthBar();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(manager->enemyRecycleStacks.Named("Enemy")->stack.NumAvailable(), 20);
    EXPECT_EQ(manager->enemyRecycleStacks.Named("Enemy")->stack.PoolSize, 20);

    // A template nobody listed gets an empty pool on first use and a new bar.
    UI_StatBar* unlisted = Spawn("Unlisted");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(manager->enemyRecycleStacks.Named("Unlisted")->stack.PoolSize, 1);
    unlisted->RecycleHealthBar();
    // The same pointer shows that the recycled bar was reused; a second new bar would also have
    // raised PoolSize to 2.
    EXPECT_EQ(Spawn("Unlisted"), unlisted);
    EXPECT_EQ(manager->enemyRecycleStacks.Named("Unlisted")->stack.PoolSize, 1);
}

// The target is 0.05 + 0.95 * current / max with the share held between 0 and 1: 5 of 10 gives
// 0.05 + 0.475 = 0.525, and 25 of 10 stops at 1. A maximum of 0 gives the bare sliver of 0.05. The
// label drops fractions, so 7.9 of 10.2 reads "7/10", but it is not limited, so 25 of 10 reads
// "25/10".
TEST_F(WorldSpaceBarsTest, TheFillTargetKeepsASliverAndTheLabelShowsWholeAmounts) {
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    struct Case { double current, max; double target; const char* label; };
    for (Case c : {Case{0, 10, 0.05, "0/10"}, Case{10, 10, 1, "10/10"}, Case{25, 10, 1, "25/10"},
                   Case{5, 10, 0.525, "5/10"}, Case{7.9, 10.2, 0.05 + 0.95 * 7.9 / 10.2, "7/10"},
                   Case{3, 0, 0.05, "3/0"}}) {
        SCOPED_TRACE(c.label);
        // With false as the last argument both fills jump to the target, so they can be read
        // without running a frame.
        bar->UpdateBar(c.current, c.max, false);
        EXPECT_NEAR(bar->barTargetValue, c.target, 1e-6);
        EXPECT_NEAR(bar->imgFillBar->fillAmount, c.target, 1e-6);
        EXPECT_NEAR(bar->imgFillBarSecondary->fillAmount, c.target, 1e-6);
        EXPECT_EQ(bar->tmpStatAmount->text, c.label);
        // The remembered amount is the raw one: 25 stays 25 although the fill stops at 1.
        EXPECT_EQ(bar->prevAmount, c.current);
    }
}

// The main fill moves 8 per second and the trailing one 0.8. A full travel of 0.95 therefore takes
// about 0.119 s and 1.19 s, just inside the times in the test's name.
TEST_F(WorldSpaceBarsTest, TheMainFillDropsWithinAnEighthOfASecondAndTheTrailingFillTakesOneAndAQuarter) {
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    bar->UpdateBar(10, 10, false);
    bar->UpdateBar(0, 10, true);   // a full travel, 1 down to 0.05
    // An animated update only sets the target; the fill itself has not moved before the next
    // frame.
    EXPECT_FLOAT_EQ(bar->imgFillBar->fillAmount, 1);
    const float travel = 0.95f;
    // After seven frames the fill is at 1 - 56/60, about 0.067. The eighth would carry it below
    // 0.05, so it has to stop exactly there.
    Frames(7, 1.0f / 60);   // 7/60 s < travel / 8
    EXPECT_GT(bar->imgFillBar->fillAmount, 0.05f);
    Frames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(bar->imgFillBar->fillAmount, 0.05f);
    EXPECT_NEAR(bar->imgFillBarSecondary->fillAmount, 1 - 8.0f / 60 * 0.8f, 1e-4);
    // The trailing travel takes 0.95 / 0.8 * 60 = 71.25 frames, cut to 71. Less the 8 already run
    // and 1 to spare, 62 remain, which leaves the fill at about 0.067 after 70 frames. Two more
    // pass the end.
    Frames(static_cast<int>(travel / 0.8f * 60) - 8 - 1);
    EXPECT_GT(bar->imgFillBarSecondary->fillAmount, 0.05f);
    Frames(2);
    EXPECT_FLOAT_EQ(bar->imgFillBarSecondary->fillAmount, 0.05f);
}

// The count is 3 + 12 * health / highest with the share held between 0 and 1, then rounded: 50 of
// 100 gives 9, and 12.5 of 100 gives 4.5, which goes to the even 4. Rounding halves up would give
// 5.
TEST_F(WorldSpaceBarsTest, NotchesFollowTheShareOfTheHighestHealthRoundedHalfToEven) {
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    struct Case { double health, highest; float notches; };
    for (Case c : {Case{100, 100, 15}, Case{50, 100, 9}, Case{300, 100, 15}, Case{0, 100, 3},
                   Case{12.5, 100, 4},     // 4.5 -> 4
                   Case{5, 0, 15}}) {      // no highest health: the widest bar
        SCOPED_TRACE(c.health);
        bar->SetBarSegments(c.health, c.highest);
        EXPECT_EQ(bar->tileImage->uvRect.width, c.notches);
    }
}

TEST_F(WorldSpaceBarsTest, TheFireRidesTheEndOfTheFillAndFollowsTheBurningFlag) {
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    bar->UpdateBar(5, 10, false);
    bar->IsBurning(true);
    Frames(1);
    EXPECT_TRUE(bar->firePfx->gameObject()->activeSelf());
    // The position is measured from the middle of the bar: a fill of 0.525 on a width of 100 ends
    // at 52.5, which is 2.5 right of the centre.
    EXPECT_NEAR(bar->firePfx->localPosition().x, 100 * 0.525f - 50, 1e-3);
    bar->IsBurning(false);
    Frames(1);
    EXPECT_FALSE(bar->firePfx->gameObject()->activeSelf());
}

// A bar that has come to rest must still notice a hit, a change of the flag and a new width. The
// steps share one bar and each starts from the state the previous one left, so their order
// matters.
TEST_F(WorldSpaceBarsTest, ABarAtRestMovesAgainOnEachChangeOfWhatItShows) {
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    bar->UpdateBar(5, 10, false);   // 0.525 of the bar
    struct Step {
        const char* what;
        std::function<void()> change;
        float fill, trail, fireX;
        bool burning;
    };
    const float dt = 1.0f / 60;
    // The hit is read after a single frame: the main fill has dropped by 8/60 to about 0.392 and
    // the trailing one by 0.8/60 to about 0.512. The fire's place follows the main fill even while
    // it is not burning, here to about -10.8. From the second step on both fills rest at 0.05.
    const Step steps[] = {
        {"a hit", [&] { bar->UpdateBar(0, 10, true); }, 0.525f - 8 * dt, 0.525f - 0.8f * dt,
         100 * (0.525f - 8 * dt) - 50, false},
        {"set on fire", [&] { bar->IsBurning(true); }, 0.05f, 0.05f, 100 * 0.05f - 50, true},
        {"put out", [&] { bar->IsBurning(false); }, 0.05f, 0.05f, 100 * 0.05f - 50, false},
        {"enabled again wider", [&] {
             // The width changes while the bar is inactive, so it has to be picked up on enabling.
             // The end of the fill moves from 5 - 50 = -45 to 10 - 100 = -90.
             bar->gameObject()->SetActive(false);
             bar->GetComponent<engine::RectTransform>()->sizeDelta = {200, 10};
             bar->gameObject()->SetActive(true);
         }, 0.05f, 0.05f, 200 * 0.05f - 100, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Two seconds outlast the longest travel here, 0.475 at 0.8 per second, or about 0.6 s.
        Frames(120);   // at rest
        s.change();
        Frames(1);
        EXPECT_NEAR(bar->imgFillBar->fillAmount, s.fill, 1e-5);
        EXPECT_NEAR(bar->imgFillBarSecondary->fillAmount, s.trail, 1e-5);
        EXPECT_NEAR(bar->firePfx->localPosition().x, s.fireX, 1e-3);
        EXPECT_EQ(bar->firePfx->gameObject()->activeSelf(), s.burning);
    }
}

TEST_F(WorldSpaceBarsTest, TheLocatorKeepsTheBarAtItsTargetPlusTheOffset) {
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    auto* locator = bar->GetComponent<game::UI_WorldSpaceTrackLocator>();
    ASSERT_NE(locator, nullptr);
    engine::GameObject* zombie = scene().CreateGameObject("Zombie");
    zombie->transform()->SetPosition({1, 0, 20});
    locator->positionOffset = {0, 2.5f, 0};
    // With no camera followed, the offset alone is the bar's world rotation.
    locator->SetRotationOffset({0, 90, 0});
    locator->trackTarget = zombie->transform();
    Frames(1);
    EXPECT_EQ(bar->transform()->position(), engine::Vector3(1, 2.5f, 20));
    EXPECT_EQ(bar->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0));
    zombie->transform()->SetPosition({-2, 0, 30});
    Frames(1);
    EXPECT_EQ(bar->transform()->position(), engine::Vector3(-2, 2.5f, 30));
}

TEST_F(WorldSpaceBarsTest, TheLocatorFacesTheCameraAsTheStepByStepTurnDoes) {
    struct Case {
        const char* what;
        engine::Vector3 camera, offsetAngles;
        bool xOnly, turnedParent;
    };
    // In the last case the camera stands exactly at the target plus the offset, (1, 0, 20) + (0,
    // 2.5, 0), so there is no direction to look along.
    const Case cases[] = {
        {"ahead", {0, 6, -8}, {0, 0, 0}, false, false},
        {"aside with an offset", {7, 3, 25}, {10, 90, 0}, false, false},
        {"pitch only", {-3, 9, -4}, {0, 45, 0}, true, false},
        {"under a turned parent", {4, 5, -6}, {20, 0, 5}, false, true},
        {"the camera on the bar", {1, 2.5f, 20}, {0, 30, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every case, because the manager is shared and a turn would carry over into the
        // next one.
        manager->transform()->SetRotation(c.turnedParent ? engine::Quaternion::Euler(0, 30, 10)
                                                         : engine::Quaternion::identity);
        UI_StatBar* bar = Spawn("Enemy");
        ASSERT_NE(bar, nullptr);
        auto* locator = bar->GetComponent<game::UI_WorldSpaceTrackLocator>();
        engine::GameObject* zombie = scene().CreateGameObject("Zombie");
        zombie->transform()->SetPosition({1, 0, 20});
        engine::GameObject* camera = scene().CreateGameObject("Camera");
        camera->transform()->SetPosition(c.camera);
        locator->positionOffset = {0, 2.5f, 0};
        locator->SetRotationOffset(c.offsetAngles);
        locator->trackTarget = zombie->transform();
        locator->cameraTransform = camera->transform();
        locator->followCamera = true;
        locator->followCameraXOnly = c.xOnly;
        // The same turns, one by one, on a transform beside the bar.
        engine::GameObject* reference = scene().CreateGameObject("Reference", manager->transform());
        // Both start from the same rotation, so a turn that depends on the previous one still
        // compares equal. The second frame then starts from the result of the first.
        reference->transform()->SetRotation(bar->transform()->rotation());
        for (int frame = 0; frame < 2; ++frame) {
            Frames(1);
            engine::Transform* r = reference->transform();
            // The move comes before the turn, since the direction to the camera depends on where
            // the bar stands.
            r->SetPosition(zombie->transform()->position() + locator->positionOffset);
            r->LookAt(camera->transform()->position());
            r->Rotate(engine::Vector3::up, 180.0f);
            engine::Quaternion want = r->rotation() * locator->rotOffset;
            // Only the pitch is kept, and it is taken after the offset, so the offset's yaw of 45
            // is dropped as well.
            if (c.xOnly) want = engine::Quaternion::Euler(want.eulerAngles().x, 0, 0);
            r->SetRotation(want);
            const engine::Quaternion got = bar->transform()->rotation();
            EXPECT_EQ(bar->transform()->position(), engine::Vector3(1, 2.5f, 20));
            // Compared by component, so the sign of the quaternion has to agree too, although q
            // and -q are the same turn.
            EXPECT_NEAR(got.x, want.x, 1e-5f) << frame;
            EXPECT_NEAR(got.y, want.y, 1e-5f) << frame;
            EXPECT_NEAR(got.z, want.z, 1e-5f) << frame;
            EXPECT_NEAR(got.w, want.w, 1e-5f) << frame;
        }
        bar->RecycleHealthBar();
    }
}

// The turn towards the camera starts from where the bar stands after this frame's move, exactly as its world
// position reads it, under a parent that is moved, turned and scaled.
TEST_F(WorldSpaceBarsTest, TheLocatorTurnsFromWhereTheBarNowStands) {
    manager->transform()->SetPosition({0.3f, -1.7f, 2.9f});
    manager->transform()->SetRotation(engine::Quaternion::Euler(7, 33, -11));
    // Uneven scales and a tilted parent make the world position pass through rounding, so the
    // place is read back from the bar below instead of being computed as target plus offset.
    manager->transform()->SetLocalScale({0.01f, 0.013f, 0.011f});
    UI_StatBar* bar = Spawn("Enemy");
    ASSERT_NE(bar, nullptr);
    auto* locator = bar->GetComponent<game::UI_WorldSpaceTrackLocator>();
    engine::GameObject* zombie = scene().CreateGameObject("Zombie");
    engine::GameObject* camera = scene().CreateGameObject("Camera");
    camera->transform()->SetPosition({0.7f, 6.1f, -8.3f});
    locator->positionOffset = {0, 2.5f, 0};
    locator->SetRotationOffset({10, 20, 0});
    locator->trackTarget = zombie->transform();
    locator->cameraTransform = camera->transform();
    locator->followCamera = true;
    const engine::Quaternion halfTurn = engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up);
    for (int frame = 0; frame < 3; ++frame) {
        // The target moves every frame, so a direction taken from the bar's previous place would
        // not match.
        zombie->transform()->SetPosition({0.37f * static_cast<float>(frame) - 1.1f, 0.05f, 20.3f + 1.9f * static_cast<float>(frame)});
        Frames(1);
        const engine::Vector3 at = bar->transform()->position();
        // Products apply from the right in the bar's own axes: the offset turns the bar that
        // already faces the camera after the half turn.
        const engine::Quaternion want =
            engine::Quaternion::LookRotation(camera->transform()->position() - at) * halfTurn * locator->rotOffset;
        const engine::Quaternion got = bar->transform()->rotation();
        const engine::Quaternion parent = manager->transform()->rotation();
        // What was written is the parent's inverse turn times the wanted world turn; read back through the
        // parent it may differ in the last bits, so the local value is compared.
        const engine::Quaternion local = engine::Quaternion::Inverse(parent) * want;
        // The comparison is exact, so the locator has to multiply in the same order as here; a
        // regrouping that is equal in mathematics can differ in the last bit.
        EXPECT_EQ(bar->transform()->localRotation().x, local.x) << frame;
        EXPECT_EQ(bar->transform()->localRotation().y, local.y) << frame;
        EXPECT_EQ(bar->transform()->localRotation().z, local.z) << frame;
        EXPECT_EQ(bar->transform()->localRotation().w, local.w) << frame;
        EXPECT_NEAR(got.w, want.w, 1e-5f) << frame;
    }
    bar->RecycleHealthBar();
}

}  // namespace
