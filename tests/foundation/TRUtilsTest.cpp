/*
 * Tests three independent groups of helpers: the CSV reader, the view of input as a single touch,
 * and operations on transform hierarchies. The CSV tests need only a text and a log capture. The
 * others run in a scene from EngineTest and drive simulated touches or game objects, resetting the
 * static input state before and after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "foundation/TRUtils.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::TextAsset;
using game::TRUtils;
using Rows = TRUtils::CSV::Rows;

namespace {

// The asset name Table is what the error message for an empty table is expected to quote. isTabs
// chooses between tab and comma as the cell separator.
std::optional<Rows> Read(const std::string& text, bool isTabs = true) {
    return TRUtils::CSV::PopulateFromCSV(TextAsset{"Table", text}, isTabs);
}

// The first line is a header and never appears in the rows; the expected values start with the
// second line.
TEST(CSVReader, SplitsRowsAndCells) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    };
    // Carriage returns at the end of a line are stripped however many there are: "b\r\r\n" gives
    // the cell b, and a line holding nothing else is skipped like a blank one.
    const std::vector<Case> cases = {
        {"trailing LF adds no row", "h1\th2\na\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"CRLF reads like LF", "h1\th2\r\na\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"two TABs keep an empty cell", "h\n1\t2\t\t4\n", {{"1", "2", "", "4"}}},
        {"blank and CR-only lines are skipped", "h\n\na\n\r\n\r\r\nb\r\r\n", {{"a"}, {"b"}}},
        {"no final line break", "h\nlast\tcell", {{"last", "cell"}}},
        {"cells are not trimmed", "h\n a \t b\n", {{" a ", " b"}}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        auto rows = Read(c.text);
        ASSERT_TRUE(rows.has_value()) << c.what;
        EXPECT_EQ(*rows, c.rows) << c.what;
    }
    EXPECT_TRUE(log.Entries().empty());
    // With commas as separator a tab is ordinary text, so "b\tc" stays one cell.
    auto commas = Read("h\na,b\tc\n", false);
    ASSERT_TRUE(commas.has_value());
    EXPECT_EQ(*commas, (Rows{{"a", "b\tc"}}));
}

// A header without data gives no value at all, not an empty list of rows, so callers have to test
// the optional before using it.
TEST(CSVReader, TablesWithoutDataRowsAreLoggedAndGiveNothing) {
    for (const char* text : {"", "Name\tID", "Name\tID\n", "Name\tID\r\n\r\n\n"}) {
        LogCapture log;
        EXPECT_FALSE(Read(text).has_value()) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "There was no data in this CSV: Table")) << text;
    }
}

class TRUtilsScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        // lastTouchPos is static and would otherwise carry a position over from an earlier test.
        TRUtils::Input::lastTouchPos = {0, 0, 0};
    }
    void TearDown() override {
        engine::Input::Reset();
        EngineTest::TearDown();
    }
};

// With two fingers down this view reports no touch, though the count is still 2.
TEST_F(TRUtilsScene, SingleTouchView) {
    engine::Vector3 pos;
    EXPECT_FALSE(TRUtils::Input::GetTouchPosition(pos));
    EXPECT_EQ(pos, engine::Vector3(0, 0, 0));
    // This is true although nothing has been touched since the reset, so it does not prove that a
    // finger was just lifted.
    EXPECT_TRUE(TRUtils::Input::JustTouchedUp());

    engine::Input::TouchDown(1, {10, 20});
    engine::Input::NextFrame();
    EXPECT_TRUE(TRUtils::Input::JustTouchedDown());
    EXPECT_TRUE(TRUtils::Input::IsTouching());
    EXPECT_TRUE(TRUtils::Input::GetTouchPosition(pos));
    EXPECT_EQ(pos, engine::Vector3(10, 20, 0));

    engine::Input::TouchMove(1, {30, 40});
    engine::Input::NextFrame();
    EXPECT_FALSE(TRUtils::Input::JustTouchedDown());
    // The second finger ends the single touch. The position handed out afterwards is 10, 20 and
    // not 30, 40, because GetTouchPosition was not called while the finger was at the new place.
    engine::Input::TouchDown(2, {90, 90});
    engine::Input::NextFrame();
    EXPECT_EQ(TRUtils::Input::GetTouchCount(), 2);
    EXPECT_FALSE(TRUtils::Input::IsTouching());
    EXPECT_FALSE(TRUtils::Input::GetTouchPosition(pos));
    EXPECT_EQ(pos, engine::Vector3(10, 20, 0)) << "the last single-touch position";
}

TEST_F(TRUtilsScene, TransformHelpers) {
    auto* player = scene().CreateGameObject("Player");
    auto* arm = scene().CreateGameObject("Arm", player->transform());
    auto* gun = scene().CreateGameObject("Gun", arm->transform());
    EXPECT_EQ(TRUtils::Transforms::GetFullName(gun->transform()), "Player/Arm/Gun");
    EXPECT_EQ(TRUtils::Transforms::GetFullName(gun), "Player/Arm/Gun");
    EXPECT_EQ(TRUtils::Transforms::GetFullName(player), "Player");
    // The cast picks the Transform overload; a bare nullptr would fit the GameObject one too.
    EXPECT_EQ(TRUtils::Transforms::GetFullName(static_cast<engine::Transform*>(nullptr)), "");

    arm->SetActive(false);
    TRUtils::Transforms::SetLayerRecursively(player->transform(), 5);
    EXPECT_EQ(player->layer, 5);
    EXPECT_EQ(gun->layer, 5) << "inactive descendants too";

    auto* loose = scene().CreateGameObject("Loose");
    // Position and scale start away from their neutral values so that the reset can be seen.
    loose->transform()->SetLocalPosition({1, 2, 3});
    loose->transform()->SetLocalScale({2, 2, 2});
    TRUtils::Transforms::ParentAndResetTransform(loose->transform(), player->transform());
    EXPECT_EQ(loose->transform()->parent(), player->transform());
    EXPECT_EQ(loose->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(loose->transform()->localScale(), engine::Vector3(1, 1, 1));

    TRUtils::Transforms::RemoveAllChildren(player->transform());
    // The children are counted only after a frame has run; the test does not promise that they are
    // gone as soon as the call returns.
    Frames(1);
    EXPECT_EQ(player->transform()->childCount(), 0);
}

}  // namespace
