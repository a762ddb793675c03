/*
 * Exercises three engine services through the shared fixture: parsing the analytics configuration
 * from XML, reading remote settings from JSON in the save folder, and queued answers that wait a
 * number of frames. The first two take text in and are judged by the values or error text that
 * come out. The queue test depends on the current scene's frame count instead, so the order in
 * which it posts, steps frames and resets the scene matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/AnalyticsConfiguration.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/ServiceQueue.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ServiceStandInTest : public EngineTest {};

TEST_F(ServiceStandInTest, AConfigurationThatIsNotWellFormedOrNotOfItsShapeIsRefusedWithAReason) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    // Covers broken syntax, a second root, a wrong root name, and environments that are not a
    // number or too large for an int. The last entry is 100000 unclosed tags.
    const std::vector<std::string> bad = {
        "",
        "<configuration>",
        "<configuration></b>",
        "<configuration><b></configuration></b>",
        "<configuration x=1/>",
        "<configuration/><b/>",
        "<other/>",
        "<configuration><!-- open </configuration>",
        "<configuration><![CDATA[ x </configuration>",
        "<configuration><environment>live</environment></configuration>",
        "<configuration><environment>99999999999</environment></configuration>",
        deep,   // refused without a stack overflow
    };
    for (const std::string& xml : bad) {
        // Cut to 60 characters because the nested entry alone is 300000 long.
        SCOPED_TRACE(xml.substr(0, 60));
        std::string error;
        EXPECT_FALSE(AnalyticsConfiguration::FromXml(xml, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ServiceStandInTest, AConfigurationReadsItsKeysWithEntitiesAndCdata) {
    std::string error;
    // Starts with a UTF-8 byte order mark, which must be skipped. In devKey the outer blanks go,
    // while &#65; and &#x42; become A and B; CDATA keeps its angle brackets as text.
    auto c = AnalyticsConfiguration::FromXml(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><configuration><devKey> a&lt;b &#65;&#x42; </devKey>"
        "<liveKey><![CDATA[<raw>]]></liveKey><environment>1</environment><unknown/></configuration>\n",
        error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->devKey, "a<b AB");
    EXPECT_EQ(c->liveKey, "<raw>");
    EXPECT_EQ(c->environment, AnalyticsConfiguration::LiveEnvironment);
    // Environment 1 is the live one, so the active key is liveKey and not devKey.
    EXPECT_EQ(c->ActiveKey(), "<raw>");
}

TEST_F(ServiceStandInTest, RemoteSettingsComeFromTheSaveFolderAndAMalformedFileChangesNothing) {
    fs::path save = fs::temp_directory_path() /
                    ("havlok-remote-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(save);
    PersistentData::SetRoot(save);
    auto s = RemoteSettingsStandIn::Install();
    EXPECT_FALSE(s->LoadFromSaveFolder());   // no file yet

    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(save / "remote-settings.json")
        << R"({"b": true, "i": 7, "f": 2.5, "s": "x", "big": 3000000000, "huge": 1e300, "n": null})";
    ASSERT_TRUE(s->LoadFromSaveFolder());
    EXPECT_EQ(s->GetValueType("b"), RemoteSettings::ValueType::Bool);
    EXPECT_EQ(s->GetInt("i", 0), 7);
    EXPECT_FLOAT_EQ(s->GetFloat("i", 0), 7);
    EXPECT_FLOAT_EQ(s->GetFloat("f", 0), 2.5f);
    // Conversion goes one way: the whole number 7 reads as a float, but 2.5 asked for as an int
    // gives the caller's default.
    EXPECT_EQ(s->GetInt("f", -1), -1);
    EXPECT_EQ(s->GetString("s", ""), "x");
    // 3000000000 is above 2147483647, so it is kept as a float. 1e300 fits neither type and its
    // key is dropped, as is the null.
    EXPECT_EQ(s->GetValueType("big"), RemoteSettings::ValueType::Float);
    EXPECT_FALSE(s->HasKey("huge"));
    EXPECT_FALSE(s->HasKey("n"));

    LogCapture log;
    std::ofstream(save / "remote-settings.json") << R"({"i": 8,)";
    EXPECT_FALSE(s->LoadFromSaveFolder());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a JSON object"));
    EXPECT_EQ(s->GetInt("i", 0), 7);

    // The root is shared state, so it is cleared before its folder is deleted.
    PersistentData::SetRoot({});
    fs::remove_all(save);
}

TEST_F(ServiceStandInTest, AnswersArriveAtTheStartOfALaterFrameAndDieWithTheirScene) {
    std::vector<int> log;
    ServiceQueue::Post(2, [&] { log.push_back(Time::frameCount); });
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(2);
    EXPECT_EQ(log, (std::vector<int>{2}));

    // Posted to the scene that the next line replaces, so -1 must not show up. The frame count
    // restarts with the new scene, which is why the second post logs 1 and not 4.
    ServiceQueue::Post(1, [&] { log.push_back(-1); });
    Scene::ResetCurrent();
    ServiceQueue::Post(1, [&] { log.push_back(Time::frameCount); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

}  // namespace
