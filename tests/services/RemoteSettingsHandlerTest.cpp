#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/RemoteSettingsStandIn.h"
#include "services/RemoteSettingsHandler.h"

using namespace engine;
using game::RemoteSettingsHandler;
using Ints = RemoteSettingsHandler::Keys_Ints;
using Floats = RemoteSettingsHandler::Keys_Floats;
using Bools = RemoteSettingsHandler::Keys_Bools;

namespace {

// Reads its keys the way the managers do: a constant default, or the field's current value.
struct Reader {
    // The starting values differ from the constant defaults used in Read (0 against 60, true
    // against false), so a test can tell a read that fell back from a read that never ran.
    int adCooldown = 0;
    int gamesUntilInterstitial = 4;
    bool adEnabled = true;
    float fppTimer = 172800;
    // Counts the callbacks, which shows whether a subscriber was reached twice or not at all even
    // when the values stay the same.
    int calls = 0;
    void Read() {
        ++calls;
        adCooldown = RemoteSettingsHandler::GetInt(Ints::InterstitialCooldown, 60);
        gamesUntilInterstitial = RemoteSettingsHandler::GetInt(Ints::InterstitialRounds, gamesUntilInterstitial);
        adEnabled = RemoteSettingsHandler::GetBool(Bools::InterstitialEnabled, false);
        fppTimer = RemoteSettingsHandler::GetFloat(Floats::FPPDuration, fppTimer);
    }
};

class RemoteSettingsHandlerTest : public EngineTest {
protected:
    std::shared_ptr<RemoteSettingsStandIn> service;
    Reader reader;

    void SetUp() override {
        EngineTest::SetUp();
        // The subscriber list is static, so it is emptied before the new service goes in. A
        // callback from elsewhere would otherwise run on this test's updates.
        RemoteSettingsHandler::DeInit();
        service = RemoteSettingsStandIn::Install();
    }
    void TearDown() override {
        // The subscribed lambdas capture this fixture. They must be gone before the fixture is
        // destroyed, or a later update would call into a dead object.
        RemoteSettingsHandler::DeInit();
        EngineTest::TearDown();
    }
    RemoteSettingsHandler* Create() {
        auto* h = scene().CreateGameObject("RemoteSettings")->AddComponent<RemoteSettingsHandler>();
        h->Init();
        return h;
    }
    // The start-up order: the handler first, the managers subscribe, then the re-check.
    void StartUp() {
        Create();
        RemoteSettingsHandler::UpdateRemoteVariables += [this] { reader.Read(); };
        // The subscribers joined after Init, so this call gives them their first values without
        // waiting for the service to fire an update.
        RemoteSettingsHandler::RecheckRemoteVars();
    }
};

TEST_F(RemoteSettingsHandlerTest, AnEmptyServiceGivesTheDefaultAndLogsTheKey) {
    // The capture must exist before StartUp, because the missing key is logged while the reader
    // runs inside it.
    LogCapture log;
    StartUp();
    EXPECT_EQ(reader.adCooldown, 60);
    EXPECT_EQ(reader.gamesUntilInterstitial, 4);
    EXPECT_FALSE(reader.adEnabled);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "This key does not exist in your data: InterstitialCooldown"));
    EXPECT_TRUE(RemoteSettingsHandler::IsSynced);
}

TEST_F(RemoteSettingsHandlerTest, UpdatesReachTheSubscribersAndDroppedKeysFallBackToTheirDefaults) {
    StartUp();
    service->SetInt("InterstitialCooldown", 45);
    service->SetInt("InterstitialRounds", 2);
    service->SetBool("InterstitialEnabled", true);
    // The update lands on the second frame from here, so after one frame the reader still holds 60
    // and after two it holds 45.
    service->FireUpdateLater(2);
    Frames(1);
    EXPECT_EQ(reader.adCooldown, 60);
    Frames(1);
    EXPECT_EQ(reader.adCooldown, 45);
    EXPECT_EQ(reader.gamesUntilInterstitial, 2);
    EXPECT_TRUE(reader.adEnabled);

    // A reader passing a constant falls back to it; one passing its field keeps the last remote value.
    service->Clear();
    service->FireUpdate();
    EXPECT_EQ(reader.adCooldown, 60);
    EXPECT_EQ(reader.gamesUntilInterstitial, 2);
    EXPECT_FALSE(reader.adEnabled);
    // An update replaces the cache instead of merging into it. If old entries stayed, a key
    // dropped by the service would keep its last value and the constant defaults would never
    // return.
    EXPECT_TRUE(RemoteSettingsHandler::intRemoteData.empty());
}

TEST_F(RemoteSettingsHandlerTest, AValueOfTheWrongKindReadsAsAbsent) {
    struct Case {
        const char* json;
        int adCooldown;
        bool adEnabled;
        float fppTimer;
    };
    const std::vector<Case> cases = {
        {R"({"InterstitialCooldown": "45"})", 60, false, 172800},
        {R"({"InterstitialCooldown": 4.5})", 60, false, 172800},
        {R"({"InterstitialCooldown": true})", 60, false, 172800},
        {R"({"InterstitialEnabled": 1})", 60, false, 172800},
        {R"({"InterstitialEnabled": "true"})", 60, false, 172800},
        {R"({"FPPDuration": "long"})", 60, false, 172800},
        {R"({"FPPDuration": [1, 2]})", 60, false, 172800},
        // Whole numbers serve float keys.
        {R"({"FPPDuration": 3600, "InterstitialCooldown": 30, "InterstitialEnabled": true})", 30, true, 3600},
    };
    StartUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The FPPDuration read passes the field itself as the default, so a value from an earlier
        // case would stick. The assignment keeps the same object, so the subscribed lambda stays
        // valid.
        reader = Reader{};
        // The JSON itself must load even when a value has the wrong kind. That way a default seen
        // below comes from the kind check and not from a failed load.
        ASSERT_TRUE(service->LoadFromJson(c.json));
        service->FireUpdate();
        EXPECT_EQ(reader.adCooldown, c.adCooldown);
        EXPECT_EQ(reader.adEnabled, c.adEnabled);
        EXPECT_FLOAT_EQ(reader.fppTimer, c.fppTimer);
    }
}

TEST_F(RemoteSettingsHandlerTest, TheCrateKeysKeepTheirOwnValues) {
    StartUp();
    service->SetFloat("CrateMinimumTime", 12);
    service->SetFloat("CrateMaximumTime", 40);
    service->FireUpdate();
    // The defaults 15 and 25 differ from the stored 12 and 40, so neither a fallback nor a mix-up
    // of the two keys can pass.
    EXPECT_FLOAT_EQ(RemoteSettingsHandler::GetFloat(Floats::CrateMinimumTime, 15), 12);
    EXPECT_FLOAT_EQ(RemoteSettingsHandler::GetFloat(Floats::CrateMaximumTime, 25), 40);
    // Other code knows these keys by number.
    EXPECT_EQ(static_cast<int>(Floats::BloodMoonFrequency), 8);
    EXPECT_EQ(static_cast<int>(Floats::BloodMoonHealthMultiplierMin), 10);
    EXPECT_EQ(static_cast<int>(Ints::RewardedAdCooldown), 30);
}

TEST_F(RemoteSettingsHandlerTest, ASecondCopyRemovesItselfAndTheFirstSurvivesReloads) {
    RemoteSettingsHandler* first = Create();
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show.
    Ref<RemoteSettingsHandler> firstRef(first);
    RemoteSettingsHandler::UpdateRemoteVariables += [this] { reader.Read(); };
    Ref<RemoteSettingsHandler> secondRef(Create());
    Frames(1);
    EXPECT_FALSE(secondRef);
    reader.calls = 0;
    service->FireUpdate();
    // One update gives one call. A second copy that had also hooked itself to the service before
    // removing itself would make it two.
    EXPECT_EQ(reader.calls, 1);

    // The restart: subscribers are cleared, the caches and the first copy stay.
    service->SetInt("InterstitialCooldown", 45);
    // Brings 45 into the cache before DeInit, so the read after the reload has something to find.
    service->FireUpdate();
    RemoteSettingsHandler::DeInit();
    scene().ReloadNow();
    EXPECT_TRUE(firstRef);
    Ref<RemoteSettingsHandler> reloaded(Create());
    Frames(1);
    EXPECT_FALSE(reloaded);
    // Getting 45 and not the default 60 shows that the cache outlived both DeInit and the reload.
    EXPECT_EQ(RemoteSettingsHandler::GetInt(Ints::InterstitialCooldown, 60), 45);
    reader.calls = 0;
    service->FireUpdate();
    // The surviving handler still receives the update, but DeInit emptied the subscriber list and
    // nobody has subscribed since.
    EXPECT_EQ(reader.calls, 0);
}

}  // namespace

// A finite value outside the range goes to the nearer bound, while a non-finite one gives the
// default: 1e30 becomes 10 but infinity becomes 5. Each correction logs one warning, and an absent
// key logs none at that level.
TEST_F(RemoteSettingsHandlerTest, TheCheckedReaderRefusesNonFiniteNumbersAndClampsTheRestInOneShape) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::optional<float> remote;   // none: the service holds no value
        float expected;
        const char* logged;            // null: no warning
    };
    const Case cases[] = {
        {"absent", std::nullopt, 5, nullptr},
        {"inside", 7.5f, 7.5f, nullptr},
        {"at a bound", 10, 10, nullptr},
        {"below", -3, 0, "[Tester] Remote FPPDuration -3 is out of range 0 to 10; using 0"},
        {"above", 1e30f, 10, "[Tester] Remote FPPDuration 1e+30 is out of range 0 to 10; using 10"},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 5, "[Tester] Remote FPPDuration NaN is not a finite number; keeping 5"},
        {"infinity", inf, 5, "[Tester] Remote FPPDuration Infinity is not a finite number; keeping 5"},
        {"minus infinity", -inf, 5, "[Tester] Remote FPPDuration -Infinity is not a finite number; keeping 5"},
    };
    Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the number left by the previous case; the "absent" case depends on the key really
        // being gone.
        service->Remove("FPPDuration");
        if (c.remote) service->SetFloat("FPPDuration", *c.remote);
        RemoteSettingsHandler::RecheckRemoteVars();
        // Starts after the re-check, so the count below covers just the getter's own warnings.
        LogCapture log;
        EXPECT_EQ(RemoteSettingsHandler::GetFloatInRange(Floats::FPPDuration, 5, 0, 10, "Tester"), c.expected);
        size_t warnings = 0;
        for (const auto& e : log.Entries()) warnings += e.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.logged ? 1u : 0u) << testing::PrintToString(log.Messages());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << testing::PrintToString(log.Messages());
        }
    }
    // The integer reader clamps in the same way: -4 becomes the lower bound 0, not the default 2.
    service->SetInt("InterstitialRounds", -4);
    RemoteSettingsHandler::RecheckRemoteVars();
    LogCapture log;
    EXPECT_EQ(RemoteSettingsHandler::GetIntInRange(Ints::InterstitialRounds, 2, 0, 1000, "Tester"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tester] Remote InterstitialRounds -4 is out of range 0 to 1000; using 0"));
}
