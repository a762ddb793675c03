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
#include "engine/XmlElement.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ServiceStandInTest : public EngineTest {};

TEST_F(ServiceStandInTest, XmlThatIsNotWellFormedIsRefusedWithAReason) {
    const std::vector<const char*> bad = {
        "",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a x=1/>",
        "<a x='1' x='2'/>",
        "<a>&unknown;</a>",
        "<a>&#xD800;</a>",
        "<a/><b/>",
        "text<a/>",
        "<!DOCTYPE a><a/>",
        "<a><!-- open </a>",
        "<a><![CDATA[ x </a>",
    };
    for (const char* xml : bad) {
        SCOPED_TRACE(xml);
        std::string error;
        EXPECT_FALSE(XmlElement::Parse(xml, error));
        EXPECT_FALSE(error.empty());
    }
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    std::string error;
    EXPECT_FALSE(XmlElement::Parse(deep, error));   // no stack overflow
}

TEST_F(ServiceStandInTest, XmlTextAttributesAndChildrenAreRead) {
    std::string error;
    auto root = XmlElement::Parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><r k=\"a&lt;b\" j='2'><x>1 &amp; &#65;&#x42;</x>"
        "<y><![CDATA[<raw>]]></y><z/></r>\n",
        error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "r");
    EXPECT_EQ(*root->Attribute("k"), "a<b");
    EXPECT_EQ(*root->Attribute("j"), "2");
    EXPECT_EQ(root->Child("x")->text, "1 & AB");
    EXPECT_EQ(root->Child("y")->text, "<raw>");
    EXPECT_TRUE(root->Child("z"));
    EXPECT_FALSE(root->Child("w"));
}

TEST_F(ServiceStandInTest, RemoteSettingsComeFromTheSaveFolderAndAMalformedFileChangesNothing) {
    fs::path save = fs::temp_directory_path() /
                    ("havlok-remote-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(save);
    PersistentData::SetRoot(save);
    auto s = RemoteSettingsStandIn::Install();
    EXPECT_FALSE(s->LoadFromSaveFolder());   // no file yet

    std::ofstream(save / "remote-settings.json")
        << R"({"b": true, "i": 7, "f": 2.5, "s": "x", "big": 3000000000, "huge": 1e300, "n": null})";
    ASSERT_TRUE(s->LoadFromSaveFolder());
    EXPECT_EQ(s->GetValueType("b"), RemoteSettings::ValueType::Bool);
    EXPECT_EQ(s->GetInt("i", 0), 7);
    EXPECT_FLOAT_EQ(s->GetFloat("i", 0), 7);
    EXPECT_FLOAT_EQ(s->GetFloat("f", 0), 2.5f);
    EXPECT_EQ(s->GetInt("f", -1), -1);
    EXPECT_EQ(s->GetString("s", ""), "x");
    EXPECT_EQ(s->GetValueType("big"), RemoteSettings::ValueType::Float);
    EXPECT_FALSE(s->HasKey("huge"));
    EXPECT_FALSE(s->HasKey("n"));

    LogCapture log;
    std::ofstream(save / "remote-settings.json") << R"({"i": 8,)";
    EXPECT_FALSE(s->LoadFromSaveFolder());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a JSON object"));
    EXPECT_EQ(s->GetInt("i", 0), 7);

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

    ServiceQueue::Post(1, [&] { log.push_back(-1); });
    Scene::ResetCurrent();
    ServiceQueue::Post(1, [&] { log.push_back(Time::frameCount); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

}  // namespace
