/*
 * Checks the localisation chain from the table on disk to the text on screen. The fixture writes
 * small tab-separated tables and font overrides into a temporary Resources folder; a LocManager
 * reads them when it is created, picks its language on the first frame, and refreshes the labels
 * beneath it whenever the language changes. Files must therefore be written before NewManager, and
 * label settings made before Frames(1). The manager is a singleton and the language choice lives
 * in PlayerPrefs, so both are reset between tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "foundation/DataError.h"
#include "foundation/PrefsWrapper.h"
#include "ui/LocIDs.h"
#include "ui/LocLanguages.h"
#include "ui/LocManager.h"
#include "ui/LocNotifier.h"
#include "ui/LocalisedImageSwitch.h"
#include "ui/LocalisedURLOpener.h"
#include "ui/UILocLabelText.h"
#include "ui/UILocLabelTextMesh.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Resources;
using engine::SystemLanguage;
using game::DataError;
using game::LocIDs;
using game::LocLanguages;
using game::LocManager;
using game::UILocLabelText;

namespace {

// A table line: the translators' key, then English and French; the other languages empty.
std::string Row(const std::string& key, const std::string& en, const std::string& fr = "") {
    // Every line needs one cell per language after the key, filled or not. The loop starts at 2
    // because English and French are already in place; with 13 languages it adds 11 tabs.
    std::string s = key + "\t" + en + "\t" + fr;
    for (int i = 2; i < game::LocLanguageCount; ++i) s += "\t";
    return s + "\n";
}

// The header is a row like the others and takes number 1, so the first real text is row 2.
const std::string kHeader = Row("KEY", "English", "Francais");

class LocTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saveFolder = TempFolder("loc-save");
        // Reopens the preferences in an empty temporary folder, so no saved language leaks in and
        // a test can close and reopen them to see what reached the disk.
        PlayerPrefs::Close();
        PlayerPrefs::Open(saveFolder);
        dataFolder = TempFolder("loc-data");
        fs::create_directories(dataFolder / "Resources/CSVs");
        fs::create_directories(dataFolder / "Resources/Localisation");
        Resources::SetRoot(dataFolder);
        Application::systemLanguage = SystemLanguage::English;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Creating a manager while another is registered is a fault, so a leftover instance would
        // break the next test.
        LocManager::instance.reset();
        Application::systemLanguage = SystemLanguage::English;
        Application::requestedURLs.clear();
        Application::openedURLs.clear();
        // The store is closed before its folder is deleted below.
        PlayerPrefs::Close();
        Resources::SetRoot({});
        // With an error_code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(saveFolder, ec);
        fs::remove_all(dataFolder, ec);
    }

    void WriteTable(const std::string& text) {
        // Binary mode writes the line ends exactly as given, which matters for the table that
        // mixes "\r\n" and "\n".
        std::ofstream(dataFolder / "Resources/CSVs/Loc_Strings.csv", std::ios::binary) << text;
    }
    void WriteFontOverride(const std::string& language, const std::string& json) {
        std::ofstream(dataFolder / ("Resources/Localisation/" + language + "_FontOverride.json")) << json;
    }
    // Header, then rows 2..5, a blank and a white-space line, then rows 6 and 7.
    void WriteSmallTable() {
        WriteTable(kHeader + Row("Two", "Yes", "Oui") + Row("Three", "No", "Non") + Row("Four", "", "Vide") +
                   Row("Five", "Kill [0] of [1]", "Tuer [0]") + "\r\n \t \n" + Row("Six", "Line\\nBreak") +
                   Row("Seven", "seven"));
    }

    LocManager* NewManager(const std::string& name = "LocRoot") {
        return scene().CreateGameObject(name)->AddComponent<LocManager>();
    }
    // A plain text with a label beside it.
    template <class Label = UILocLabelText>
    Label* NewLabel(const std::string& name, engine::Transform* parent, int row, bool translated = true,
                    bool active = true) {
        engine::GameObject* go = scene().CreateGameObject(name, parent);
        // Done before the components are added, so the label joins an object that is already
        // inactive and has to be reached by a refresh from the manager.
        if (!active) go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        // Known authored values: the font test expects "Body" and 33 to come back once an override
        // no longer applies.
        text->text = "authored";
        text->fontSize = 33;
        text->font = "Body";
        auto* label = go->AddComponent<Label>();
        // The row is set after the label has been created, so the tests run a frame before they
        // look at the text.
        label->csvLineNo = row;
        label->isTranslated = translated;
        return label;
    }
    static std::string Shown(const UILocLabelText* label) { return label->textLabel()->text; }

    fs::path saveFolder, dataFolder;
};

TEST_F(LocTest, RowRulesOfBothPaths) {
    WriteSmallTable();
    LocManager* loc = NewManager();
    ASSERT_EQ(loc->allText.size(), 7u);   // the blank and the white-space line are not rows

    // The two lookups differ on an empty cell. Row 4 has no English text: Get(row) returns
    // "MISSING!", while Get(row, out) returns true with an empty string. Rows below 1 or past the
    // end give an empty text from both and false from the second.
    struct Case {
        int row;
        std::string code;   // Get(row)
        bool found;         // Get(row, out)
        std::string cell;
    };
    const std::vector<Case> cases = {
        {-3, "", false, ""},          {0, "", false, ""},
        {1, "English", true, "English"}, {2, "Yes", true, "Yes"},
        {4, "MISSING!", true, ""},    {6, "Line\nBreak", true, "Line\nBreak"},
        {7, "seven", true, "seven"},  {8, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_EQ(loc->Get(c.row), c.code);
        // Filled beforehand to prove that a failed lookup still overwrites the caller's string.
        std::string out = "stale";
        EXPECT_EQ(loc->Get(c.row, out), c.found);
        EXPECT_EQ(out, c.cell);
    }
    EXPECT_EQ(loc->Get(LocIDs::None), "");
    // The enumerators' values are the row numbers, so moving a line in the table changes what a
    // name means.
    EXPECT_EQ(loc->Get(LocIDs::Confirm_No), "No");   // row 3
    // The same row 4 that is missing in English has a French cell; asking for a language
    // explicitly leaves the current one alone.
    EXPECT_EQ(loc->Get(LocIDs::Confirm_Ok, LocLanguages::French), "Vide");
    EXPECT_EQ(loc->Get("Confirm_Yes"), "Yes");
    EXPECT_EQ(loc->Get("Confirm_No", LocLanguages::French), "Non");

    LogCapture log;
    // An unknown name can only be noticed at run time, so it is logged as an error and gives an
    // empty text.
    EXPECT_EQ(loc->Get("Not_A_Row"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Not_A_Row' was not found"));
}

TEST_F(LocTest, HardFaultsStopTheManager) {
    struct Case {
        std::string table;   // "" leaves the table out
        std::string message;
    };
    // The reported number of columns leaves out the key: "Three\tNo\tNon" has 2 of the 13
    // expected. A line without a tab counts as 1.
    const std::vector<Case> cases = {
        {"", "Could not open CSV file Resources/CSVs/Loc_Strings"},
        // The index counts the blank line: header 0, row 1, blank 2, the broken line 3.
        {kHeader + Row("Two", "Yes") + "\n" + "Three\tNo\tNon\n",
         "Error parsing 'Loc_Strings.csv' line 3: Incorrect number of columns (has 2, expected 13\nThree\tNo\tNon"},
        // A lone space is not a blank line.
        {kHeader + " \n" + Row("Three", "No"), "Error parsing 'Loc_Strings.csv' line 1: Incorrect number of columns "
                                              "(has 1, expected 13\n "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without a new scene the next manager would meet the one from the case before and raise
        // the singleton fault instead of the table fault.
        engine::Scene::ResetCurrent();
        // The data folder is shared by the cases, so the previous table must go; the first case
        // relies on there being none.
        fs::remove(dataFolder / "Resources/CSVs/Loc_Strings.csv");
        if (!c.table.empty()) WriteTable(c.table);
        LogCapture log;
        LocManager* loc = nullptr;
        engine::GameObject* go = scene().CreateGameObject("LocRoot");
        go->AddComponent<LocManager>();   // the fault is raised while it is created; the engine logs it
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        // The instance is registered even though loading failed, so callers still find a manager,
        // one that answers with empty texts.
        loc = LocManager::instance.get();
        ASSERT_NE(loc, nullptr);
        // In the second case a good row comes before the broken one, and it must be discarded as
        // well.
        EXPECT_TRUE(loc->allText.empty());   // no half table
        EXPECT_EQ(loc->Get(1), "");
    }

    engine::Scene::ResetCurrent();
    WriteSmallTable();
    NewManager();
    LogCapture log;
    NewManager("Second");   // raised while it is created: logged by the engine
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Singleton instance already created"));
    // The refused second manager must not replace the first one.
    EXPECT_EQ(LocManager::instance->name(), "LocRoot");
}

TEST_F(LocTest, DeviceLanguageMapping) {
    // Languages without a column of their own, Dutch for example, fall back to English, and every
    // kind of Portuguese gets the Brazilian texts.
    const std::vector<std::pair<SystemLanguage, LocLanguages>> cases = {
        {SystemLanguage::Arabic, LocLanguages::Arabic},
        {SystemLanguage::French, LocLanguages::French},
        {SystemLanguage::German, LocLanguages::German},
        {SystemLanguage::Italian, LocLanguages::Italian},
        {SystemLanguage::Japanese, LocLanguages::Japanese},
        {SystemLanguage::Korean, LocLanguages::Korean},
        {SystemLanguage::Portuguese, LocLanguages::Brazilian_Portuguese},
        {SystemLanguage::Russian, LocLanguages::Russian},
        {SystemLanguage::Spanish, LocLanguages::Spanish},
        {SystemLanguage::Thai, LocLanguages::Thai},
        {SystemLanguage::ChineseSimplified, LocLanguages::Chinese_Simplified},
        {SystemLanguage::ChineseTraditional, LocLanguages::Chinese_Traditional},
        {SystemLanguage::Chinese, LocLanguages::English},   // neither simplified nor traditional
        {SystemLanguage::Dutch, LocLanguages::English},
        {SystemLanguage::Unknown, LocLanguages::English},
    };
    for (auto [device, expected] : cases) {
        Application::systemLanguage = device;
        EXPECT_EQ(LocManager::GetInstalledLanguage(), expected) << static_cast<int>(device);
    }
}

TEST_F(LocTest, FirstFrameTakesTheSavedLanguageElseTheDevices) {
    WriteSmallTable();
    // Neither English, the value before the first frame, nor German, a saved value below, so each
    // result shows which source it came from.
    Application::systemLanguage = SystemLanguage::ChineseTraditional;
    struct Case {
        // 0 is a real choice, English, so "nothing saved" has to be told by the missing key and
        // not by a zero.
        int saved;   // -1: nothing saved
        LocLanguages expected;
        bool warned;
    };
    const std::vector<Case> cases = {
        {-1, LocLanguages::Chinese_Traditional, false},
        {3, LocLanguages::German, false},
        {0, LocLanguages::English, false},
        {42, LocLanguages::Chinese_Traditional, true},   // names no language
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        engine::Scene::ResetCurrent();
        // Runs before the manager is created, so the choice of the previous case cannot be read
        // again on the first frame.
        PlayerPrefs::DeleteAll();
        if (c.saved >= 0) game::PrefsWrapper::SetInt("CurrentLanguage", c.saved);
        LogCapture log;
        LocManager* loc = NewManager();
        EXPECT_EQ(loc->currentLanguage(), LocLanguages::English);   // until the first frame
        Frames(1);
        EXPECT_EQ(loc->currentLanguage(), c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "\"CurrentLanguage\" 42 is not a language"), c.warned);
    }
}

TEST_F(LocTest, LanguageSwitchRefreshesEveryLabelUnderTheManager) {
    WriteSmallTable();
    LocManager* loc = NewManager();
    engine::Transform* root = loc->transform();
    UILocLabelText* active = NewLabel("Active", root, 2);
    UILocLabelText* inactive = NewLabel("Hidden", root, 3, true, false);
    UILocLabelText* direct = NewLabel("Direct", root, 2);
    UILocLabelText* outside = NewLabel("Outside", nullptr, 2);
    Frames(1);
    // Typed after the first frame, so the label has already shown its row once before the raw text
    // replaces it.
    direct->SetTextDirectly("typed by code");
    ASSERT_EQ(Shown(active), "Yes");
    ASSERT_EQ(Shown(direct), "typed by code");

    loc->SetLanguage(LocLanguages::French);
    EXPECT_EQ(Shown(active), "Oui");
    // The refresh also reaches inactive objects. Otherwise a hidden panel would open in the old
    // language.
    EXPECT_EQ(Shown(inactive), "Non");
    EXPECT_EQ(Shown(direct), "Oui");   // a full refresh drops the raw text
    // A label that is not a descendant of the manager is not refreshed by the switch and keeps the
    // old text.
    EXPECT_EQ(Shown(outside), "Yes");
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLanguage"));   // SetLanguage does not save

    // An empty cell shows as empty on a label.
    loc->SetLanguage(LocLanguages::German);
    // The small table has no German at all. The label shows nothing here, whereas Get(row) would
    // return "MISSING!".
    EXPECT_EQ(Shown(active), "");
}

TEST_F(LocTest, LanguageButtonsWrapAndSave) {
    WriteSmallTable();
    LocManager* loc = NewManager();
    auto* notifier = loc->gameObject()->AddComponent<game::LocNotifier>();
    UILocLabelText* label = NewLabel("Label", loc->transform(), 2);
    Frames(1);
    ASSERT_EQ(loc->currentLanguage(), LocLanguages::English);

    // Stepping back from English, number 0, wraps round to the last language, Arabic, number 12.
    notifier->ChangeToPreviousLanguage();
    EXPECT_EQ(loc->currentLanguage(), LocLanguages::Arabic);
    PlayerPrefs::Close();   // the choice was flushed
    PlayerPrefs::Open(saveFolder);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", -1), 12);

    // The same wrap the other way: one step past 12 is 0 again.
    notifier->ChangeToNextLanguage();
    EXPECT_EQ(loc->currentLanguage(), LocLanguages::English);
    notifier->ChangeLanguage(LocLanguages::French);
    EXPECT_EQ(Shown(label), "Oui");
    // Unlike LocManager::SetLanguage, the notifier's calls also save the choice; French is 1.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", -1), 1);
}

TEST_F(LocTest, FontOverrideScalesAndRestores) {
    WriteSmallTable();
    WriteFontOverride("French", R"({"font": "Serif", "toolkitFont": "Serif SDF", "fontSizePercentage": 0.9,
                                    "toolkitFontSizePercentage": 0.9})");
    LogCapture log;
    // The override files are looked for while the manager is created, so the French one has to
    // exist by now.
    LocManager* loc = NewManager();
    // The names are joined with a separator in front of each, hence the comma after "for". French
    // is left out because its file exists, and English is not expected to have one.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "No FontOverride found for , Italian, German, Spanish, Chinese_Simplified"));
    EXPECT_FALSE(log.Contains("English"));
    UILocLabelText* text = NewLabel("Text", loc->transform(), 2);
    engine::GameObject* meshObject = scene().CreateGameObject("Mesh", loc->transform());
    auto* mesh = meshObject->AddComponent<engine::TextMesh>();
    mesh->fontSize = 33.5f;
    mesh->font = "Body SDF";
    auto* meshLabel = meshObject->AddComponent<game::UILocLabelTextMesh>();
    meshLabel->csvLineNo = 2;
    meshLabel->isTranslated = true;
    Frames(1);

    loc->SetLanguage(LocLanguages::French);
    EXPECT_EQ(text->textLabel()->font, "Serif");
    // 33 * 0.9 = 29.7, which is cut to 29 and not rounded to 30.
    EXPECT_EQ(text->textLabel()->fontSize, 29);
    EXPECT_EQ(mesh->font, "Serif SDF");
    EXPECT_FLOAT_EQ(mesh->fontSize, 30.0f);   // 30.15 cut to a whole size
    EXPECT_EQ(mesh->text, "Oui");

    loc->SetLanguage(LocLanguages::Italian);
    EXPECT_EQ(text->textLabel()->font, "Body");
    // Italian has no override, so the authored font and size return. The label must have kept
    // them: undoing the scaling would give 29 / 0.9, about 32, and not 33.
    EXPECT_EQ(text->textLabel()->fontSize, 33);
    EXPECT_EQ(mesh->font, "Body SDF");
    EXPECT_FLOAT_EQ(mesh->fontSize, 33.5f);
}

TEST_F(LocTest, LabelSubstitutionsDefaultsAndRows) {
    WriteSmallTable();
    LocManager* loc = NewManager();
    engine::Transform* root = loc->transform();
    UILocLabelText* counted = NewLabel("Counted", root, 5);
    // The entries are applied one after the other to the whole text. "[0]" becomes "[1]" first,
    // giving "Kill [1] of [1]", and then 25 replaces both.
    counted->substituteStrings = {"[1]", "25"};
    UILocLabelText* bare = NewLabel("Bare", root, 5);
    UILocLabelText* shouting = NewLabel("Shouting", root, 5);
    // Upper case is applied after the substitutions, so the inserted words change too, including
    // the accented letter.
    shouting->forceUpperCase = true;
    shouting->substituteStrings = {"élite", "zombies"};
    // With no row to show, the label displays "[MISSING!]" in brackets, unlike the manager's
    // "MISSING!", and does not keep its authored text.
    UILocLabelText* noRow = NewLabel("NoRow", root, -1, false);
    UILocLabelText* header = NewLabel("Header", root, 1, false);
    auto* url = NewLabel<game::LocalisedURLOpener>("Url", root, -1, false);
    // With no row holding an address, OpenURL uses this one.
    url->fallbackUrlToOpen = "https://example.com/help";
    Frames(1);

    // A later entry also replaces what an earlier one put in.
    EXPECT_EQ(Shown(counted), "Kill 25 of 25");
    EXPECT_EQ(Shown(bare), "Kill [0] of [1]");
    EXPECT_EQ(Shown(shouting), "KILL ÉLITE OF ZOMBIES");
    EXPECT_EQ(Shown(noRow), "[MISSING!]");
    EXPECT_EQ(Shown(header), "English");
    url->OpenURL();
    EXPECT_EQ(Application::openedURLs, std::vector<std::string>{"https://example.com/help"});

    counted->SetNewLocID(LocIDs::Confirm_Yes, std::nullopt);   // keeps the substitutions
    EXPECT_EQ(counted->substituteStrings.size(), 2u);
    // Passing true updates the text at once; no frame runs before the check below.
    counted->SetNewLocID(5, std::nullopt, true);
    EXPECT_EQ(Shown(counted), "Kill 25 of 25");
    // Here nullopt removes the substitutions, the opposite of SetNewLocID, where it keeps them.
    // The placeholders therefore show again.
    counted->SetSubstituteStrings(std::nullopt, true);
    EXPECT_EQ(Shown(counted), "Kill [0] of [1]");

    LogCapture log;
    // The table ends at row 7. A row past the end is logged with the object's name and empties the
    // label, so the old text does not linger.
    counted->SetNewLocID(8, std::vector<std::string>{"x"}, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid loc text on 'Counted CSV Line No '8')"));
    EXPECT_EQ(Shown(counted), "");
}

TEST_F(LocTest, MissingElementsAndTheImageSwitch) {
    fs::create_directories(dataFolder / "Resources/Art");
    // Just the English picture exists. The table also names a French one, which has no file behind
    // it.
    std::ofstream(dataFolder / "Resources/Art/Logo_EN.bytes") << "png";
    WriteTable(kHeader + Row("Logo", "Art/Logo_EN", "Art/Logo_FR"));
    LocManager* loc = NewManager();

    LogCapture log;
    engine::GameObject* bare = scene().CreateGameObject("Bare", scene().CreateGameObject("Panel")->transform());
    // The label needs a Text on the same object. The error is logged while the label is added and
    // gives the path from the root, so the object can be found.
    bare->AddComponent<UILocLabelText>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find Text component attached to 'Panel/Bare'"));

    engine::GameObject* pic = scene().CreateGameObject("Picture", loc->transform());
    auto* image = pic->AddComponent<engine::Image>();
    image->sprite = "Art/Own";
    auto* swap = pic->AddComponent<game::LocalisedImageSwitch>();
    swap->csvLineNo = 2;
    swap->isTranslated = true;
    Frames(1);
    // The switch lays its picture over the image's own sprite without overwriting it, which is why
    // "Art/Own" can return below.
    EXPECT_EQ(image->activeSprite(), "Art/Logo_EN");
    loc->SetLanguage(LocLanguages::French);   // names no sprite: the image's own shows
    EXPECT_EQ(image->activeSprite(), "Art/Own");
    // An image switch takes a resource name from its row, so setting text directly is a
    // programming error and throws.
    EXPECT_THROW(swap->SetTextDirectly("Art/Logo_EN"), std::logic_error);
}

TEST_F(LocTest, ShippedTableHoldsEveryNamedRow) {
    Resources::SetRoot(HAVLOK_DATA_DIR);
    LogCapture log;
    LocManager* loc = NewManager();
    ASSERT_GE(loc->allText.size(), 488u);
    for (const auto& entry : game::EnumInfo<LocIDs>::entries) {
        // None is 0 and stands for no row, so there is nothing to look up.
        if (entry.value == LocIDs::None) continue;
        std::string text;
        // Uses the form with an out parameter, because it separates a row that does not exist from
        // one whose cell is empty.
        ASSERT_TRUE(loc->Get(static_cast<int>(entry.value), text)) << entry.name;
        EXPECT_FALSE(text.empty()) << entry.name;
        // The shipped table is expected to have no French texts for the named rows; adding one
        // fails here.
        EXPECT_EQ(loc->Get(entry.value, LocLanguages::French), "") << entry.name;
    }
    // These rows are checked by number and must hold an English text, so inserting or removing
    // lines above them needs care.
    for (int row : {369, 371, 413}) EXPECT_NE(loc->Get(row), "MISSING!") << row;
    EXPECT_EQ(loc->Get(LocIDs::Confirm_Ok), "OK");
    // The shipped data must include a font override for Thai that loads.
    EXPECT_NE(LocManager::instance->fontOverrides[static_cast<int>(LocLanguages::Thai)], nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
