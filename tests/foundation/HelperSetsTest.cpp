/*
 * Checks small helpers for ranges, vectors, moving averages, object layers and the lookup of the
 * interface camera. The vector helpers change the caller's container in place, so their tests look
 * at what is left as well as at what is returned. Log lines belong to the expected behaviour and
 * are read through LogCapture, in a scope of its own where counting has to start afresh. The
 * camera found is held in the static CameraExtension::uiCamera, which HelperScene resets after
 * each test so that it does not carry over to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/ArrayHelper.h"
#include "foundation/CameraExtension.h"
#include "foundation/UlmUtils.h"
#include "foundation/V3AverageQueue.h"
#include "meta/Rarity.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using game::ArrayHelper;
using game::CameraExtension;
using game::UlmUtils;
using game::V3AverageQueue;

namespace {

TEST(UlmUtils, InRangeTakesTheBoundsInEitherOrder) {
    // Both bounds belong to the range: 10 in {10, 0, 10} and 0 in {0, 10, 0} count as inside.
    const std::vector<std::tuple<float, float, float, bool>> cases = {
        {5, 10, 0, true}, {15, 0, 10, false}, {10, 0, 10, true}, {0, 10, 0, true}, {-1, 0, 10, false},
    };
    for (const auto& [val, min, max, in] : cases) EXPECT_EQ(UlmUtils::InRange(val, min, max), in) << val;
}

TEST(UlmUtils, CollectionTakeOuts) {
    // Dequeue takes the front and leaves 2 3 4, Pop takes the back and leaves 2 3, and
    // GetAndRemove takes index 1, the 3, so only 2 remains.
    std::vector<int> list = {1, 2, 3, 4};
    EXPECT_EQ(UlmUtils::Dequeue(list), 1);
    EXPECT_EQ(UlmUtils::Pop(list), 4);
    EXPECT_EQ(UlmUtils::GetAndRemove(list, 1), 3);
    EXPECT_EQ(list, std::vector<int>{2});

    // A fixed seed gives the same 200 draws on each run, so the result cannot vary. Set equality
    // demands that all three picks turn up and nothing else does.
    engine::Random::InitState(7);
    const std::array<float, 3> picks = {0.5f, 1.5f, 2.5f};
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(UlmUtils::GetRandom(picks));
    EXPECT_EQ(seen, (std::set<float>{0.5f, 1.5f, 2.5f})) << "every index from 0 to count - 1, none past it";

    LogCapture log;
    std::vector<int> empty;
    // An empty vector is reported through the log, and the call still returns a value, 0 for int,
    // instead of throwing.
    EXPECT_EQ(UlmUtils::Dequeue(empty), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty"));
}

TEST(UlmUtils, ParseEnumIgnoresCase) {
    EXPECT_EQ(UlmUtils::ParseEnum<game::Rarity>("rare"), game::Rarity::Rare);
    EXPECT_THROW(UlmUtils::ParseEnum<game::Rarity>("Mythic"), game::DataError);
}

TEST(ArrayHelper, GrowsAndShrinksByCopy) {
    std::vector<std::string> array;
    EXPECT_EQ(ArrayHelper::AddArrayElement(array, std::string("a")), "a");
    ArrayHelper::AddArrayElement(array, std::string("b"));
    // Called without a value it still appends an element, so the size goes from two to three.
    ArrayHelper::AddArrayElement(array);
    EXPECT_EQ(array, (std::vector<std::string>{"a", "b", ""}));

    ArrayHelper::DeleteArrayElement(array, 0);
    EXPECT_EQ(array, (std::vector<std::string>{"b", ""}));

    std::vector<int> three = {1, 2, 3};
    LogCapture log;
    // 3 equals the size, the first index past the end. A bad index leaves the vector as it was and
    // is named in the warning.
    ArrayHelper::DeleteArrayElement(three, 3);
    ArrayHelper::DeleteArrayElement(three, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid index in DeleteArrayElement: 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid index in DeleteArrayElement: -1"));
    EXPECT_EQ(three, (std::vector<int>{1, 2, 3}));
}

TEST(V3AverageQueue, AveragesTheLastWindow) {
    // The window holds two values. 0 and 2 average to 1; enqueuing 4 pushes out the 0, so x
    // becomes (2 + 4) / 2 = 3.
    V3AverageQueue q(2);
    EXPECT_EQ(q.Enqueue({0, 0, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(q.Enqueue({2, 0, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(q.Enqueue({4, 0, 0}), Vector3(3, 0, 0));
    EXPECT_EQ(q.queue.size(), 2u);
}

class HelperScene : public EngineTest {
protected:
    void TearDown() override {
        // The cache is static and outlives the scene, so it is emptied before the base class tears
        // down.
        CameraExtension::uiCamera.reset();
        EngineTest::TearDown();
    }
};

TEST_F(HelperScene, ChangeLayersRecursivelyReachesEveryDescendant) {
    auto* root = scene().CreateGameObject("root");
    auto* child = scene().CreateGameObject("child", root->transform());
    // Two levels below the root, so a helper that reached only direct children would fail here.
    auto* grandchild = scene().CreateGameObject("grandchild", child->transform());
    UlmUtils::ChangeLayersRecursively(root, 9);
    EXPECT_EQ(root->layer, 9);
    EXPECT_EQ(child->layer, 9);
    EXPECT_EQ(grandchild->layer, 9);
}

TEST_F(HelperScene, InterfaceCameraIsTheTaggedObjectsCameraFoundOnceAndCached) {
    CameraExtension::uiCamera.reset();
    {
        LogCapture log;
        EXPECT_EQ(CameraExtension::GetUICamera(), nullptr) << "no camera at all";
        EXPECT_EQ(log.Count("Returning Main Camera instead."), 1u);
    }
    auto* mainObject = scene().CreateGameObject("Main Camera");
    mainObject->tag = "MainCamera";
    auto* main = mainObject->AddComponent<engine::Camera>();
    {
        LogCapture log;
        EXPECT_EQ(CameraExtension::GetUICamera(), main);
        EXPECT_EQ(CameraExtension::GetUICamera(), main);
        EXPECT_EQ(log.Count("Camera tagged 'UICamera' does not exist, tag UI Camera correctly. Returning Main "
                            "Camera instead."),
                  2u)
            << "the main camera is not cached: the search repeats";
    }
    auto* ui = scene().CreateGameObject("UI Camera");
    ui->tag = "UICamera";
    {
        LogCapture log;
        EXPECT_EQ(CameraExtension::GetUICamera(), main) << "a tagged object without a camera is no camera";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "UICamera"));
    }
    auto* uiCamera = ui->AddComponent<engine::Camera>();
    EXPECT_EQ(CameraExtension::GetUICamera(), uiCamera);
    // With the tag gone a new search would not find this camera, so getting it again shows that
    // the answer came from the cache.
    ui->tag = "Untagged";
    EXPECT_EQ(CameraExtension::GetUICamera(), uiCamera) << "cached";

    // Destruction takes effect at the end of a frame, so one has to run before the cached camera
    // is really gone.
    engine::Destroy(ui);
    Frames(1);
    // Opened after the frame, so the warning checked below comes from the renewed search.
    LogCapture log;
    EXPECT_EQ(CameraExtension::GetUICamera(), main) << "a destroyed camera is searched for again";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UICamera"));
    CameraExtension::uiCamera.reset();
}

}  // namespace
