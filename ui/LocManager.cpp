/*
 * Loads the string table and font records in Awake, then settles the language in Start and
 * refreshes the labels. Lookups turn a row number, counted from 1, into an index into the parsed
 * rows, and the current language into a cell of that row. A name is first resolved to such a row
 * number. Changing the language, refreshing the labels and saving the choice are separate steps,
 * so a caller that wants the choice to last must ask for the save too.
 */
#include "ui/LocManager.h"

#include <optional>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "foundation/DataError.h"
#include "foundation/Extensions.h"
#include "foundation/PrefsWrapper.h"
#include "ui/UILocLabelBase.h"

namespace game {
namespace {

// LanguageStrings::Get returns a reference, so its empty answer has to be an object that outlives
// the call.
const std::string kEmpty;

// The hard faults of the manager: logged where they happen, then raised to stop its creation.
template <class E>
[[noreturn]] void Fault(const std::string& message) {
    engine::Debug::LogError(message);
    throw E(message);
}

bool IsBlank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// Column 0 holds the translators' key and is never read; the rest are the languages in column order.
// Rows count kept lines only, so a blank line does not shift them; errors name the line as it sits in the file.
std::vector<LocManager::LanguageStrings> ParseTable(std::string_view text) {
    std::vector<LocManager::LanguageStrings> rows;
    size_t lineIndex = 0;
    size_t start = 0;
    // The start may equal the size: after a final line feed one empty line is left, which is then
    // dropped as blank.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        bool last = end == std::string_view::npos;
        std::string_view line = text.substr(start, last ? std::string_view::npos : end - start);
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);

        // A lone space is kept on purpose: it is a broken row, not a blank one.
        if (!(IsBlank(line) && line != " ")) {
            std::string_view cellsText = line;
            // A line without a tab stays whole as a single cell, so it fails the column check
            // below. That is how a lone space gets reported.
            if (size_t tab = line.find('\t'); tab != std::string_view::npos) cellsText = line.substr(tab + 1);
            LocManager::LanguageStrings row;
            size_t cellStart = 0;
            // A trailing tab still yields a cell: "a\tb\t" gives "a", "b" and "". Empty
            // translations at the end of a row therefore count as columns.
            while (true) {
                size_t cellEnd = cellsText.find('\t', cellStart);
                std::string cell(cellsText.substr(cellStart, cellEnd == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : cellEnd - cellStart));
                // Rows are split at real line feeds, so a cell writes its line breaks as a
                // backslash and an n, which become one here.
                ReplaceAll(cell, "\\n", "\n");
                row.strings.push_back(std::move(cell));
                if (cellEnd == std::string_view::npos) break;
                cellStart = cellEnd + 1;
            }
            if (static_cast<int>(row.strings.size()) < LocLanguageCount)
                Fault<DataError>("Error parsing 'Loc_Strings.csv' line " + std::to_string(lineIndex) +
                                ": Incorrect number of columns (has " + std::to_string(row.strings.size()) +
                                ", expected " + std::to_string(LocLanguageCount) + "\n" + std::string(line));
            rows.push_back(std::move(row));
        }
        if (last) break;
        start = end + 1;
        ++lineIndex;
    }
    return rows;
}

bool IsLanguage(int value) { return value >= 0 && value < LocLanguageCount; }

}  // namespace

// A negative language becomes a huge index in the cast, so the one comparison covers both ends of
// the range.
const std::string& LocManager::LanguageStrings::Get(LocLanguages lang) const {
    auto i = static_cast<size_t>(lang);
    return i < strings.size() ? strings[i] : kEmpty;
}

// Changes the field only. Labels keep their old text until RefreshAllLocalizedText runs, which
// SetLanguage takes care of.
void LocManager::currentLanguage(LocLanguages value) {
    if (!IsLanguage(static_cast<int>(value))) {
        engine::Debug::LogError("[LocManager] " + std::to_string(static_cast<int>(value)) +
                                " is not a language; keeping " + EnumName(language));
        return;
    }
    language = value;
}

// Both loads belong here and not in Start, because Start refreshes the labels and they need the
// table by then. Until Start runs, lookups read the English column.
void LocManager::Awake() {
    if (instance) Fault<std::runtime_error>("Singleton instance already created");
    instance = this;
    LoadFontOverrides();
    LoadCSV();
}

void LocManager::Start() {
    // The device language is the default for a missing save and the substitute for an invalid one.
    // It needs no check, as GetInstalledLanguage returns only listed languages.
    int installed = static_cast<int>(GetInstalledLanguage());
    int saved = PrefsWrapper::GetInt(KEY_CURRENT_LANGUAGE, installed);
    if (!IsLanguage(saved)) {
        // A damaged or foreign save must not leave the game without a column to read.
        engine::Debug::LogWarning("[LocManager] Saved \"" + std::string(KEY_CURRENT_LANGUAGE) + "\" " +
                                  std::to_string(saved) + " is not a language; using the device language " +
                                  EnumName(static_cast<LocLanguages>(installed)));
        saved = installed;
    }
    language = static_cast<LocLanguages>(saved);
    RefreshAllLocalizedText();
}

void LocManager::LoadFontOverrides() {
    // Sized for every language up front, so the loop can assign by index and a language without a
    // record simply stays null.
    fontOverrides.assign(LocLanguageCount, nullptr);
    std::string missing;
    for (int i = 0; i < LocLanguageCount; ++i) {
        auto lang = static_cast<LocLanguages>(i);
        fontOverrides[i] = FontOverrideScriptable::Load(std::string(FONT_OVERRIDE_FOLDER) + EnumName(lang) +
                                                        std::string(FONT_OVERRIDE_SUFFIX));
        // English may lack a record without being mentioned in the warning.
        if (!fontOverrides[i] && lang != LocLanguages::English) missing += ", " + EnumName(lang);
    }
    if (!missing.empty()) engine::Debug::LogWarning("No FontOverride found for " + missing);
}

void LocManager::LoadCSV() {
    // Fault throws, so this never returns, and the asset is known to be present when it is parsed
    // below.
    auto fail = [] {
        Fault<DataError>("Could not open CSV file Resources/" + std::string(LOC_CSV_PATH) +
                         ". Developers: check that the file is imported as a text asset, and re-import it.");
    };
    if (!engine::Resources::Exists(LOC_CSV_PATH)) fail();
    auto asset = engine::Resources::Load(LOC_CSV_PATH);
    if (!asset) fail();
    // Parsed whole before it is kept: a broken file leaves no half table behind.
    allText = ParseTable(asset->text);
}

// With a table of 3 rows, row 1 reads entry 0 and row 3 reads entry 2, while 0 and 4 clear the
// text and give false. The result lets a caller tell a missing row from an empty cell.
bool LocManager::Get(int row, std::string& text) const {
    if (row < 1 || row > static_cast<int>(allText.size())) {
        text.clear();
        return false;
    }
    text = allText[static_cast<size_t>(row - 1)].Get(language);
    return true;
}

std::string LocManager::Get(int row) const {
    std::string text;
    if (!Get(row, text)) return {};
    return text.empty() ? "MISSING!" : text;
}

std::string LocManager::Get(LocIDs id) const { return Get(static_cast<int>(id)); }

// Reads the requested column without touching the current language, and an empty cell comes back
// empty, not as "MISSING!".
std::string LocManager::Get(LocIDs id, LocLanguages lang) const {
    int row = static_cast<int>(id);
    if (row < 1 || row > static_cast<int>(allText.size())) {
        engine::Debug::LogError("[LocManager] No row " + std::to_string(row) + " in a table of " +
                                std::to_string(allText.size()) + " rows");
        return {};
    }
    return allText[static_cast<size_t>(row - 1)].Get(lang);
}

std::string LocManager::GetByName(std::string_view idName, const LocLanguages* lang) const {
    std::optional<LocIDs> id = EnumFromName<LocIDs>(idName);
    // Names are tried before numbers. A number is cast without a check here, so "0" or one past
    // the table gets through and is caught by the range test in Get.
    if (!id)
        if (auto number = Extensions::TryParseInt(idName)) id = static_cast<LocIDs>(*number);
    if (!id) {
        engine::Debug::LogError("[LocManager] Requested value '" + std::string(idName) + "' was not found.");
        return {};
    }
    // Without a language the current one is used, and with it the rule that turns an empty cell
    // into "MISSING!" and a row outside the table into a silent "".
    return lang ? Get(*id, *lang) : Get(*id);
}

std::string LocManager::Get(std::string_view idName) const { return GetByName(idName, nullptr); }

std::string LocManager::Get(std::string_view idName, LocLanguages lang) const { return GetByName(idName, &lang); }

std::string LocManager::GetLater(std::string_view text) { return std::string(text); }

// An invalid language is logged and refused by the setter; the labels are then still refreshed, in
// the language that was kept.
void LocManager::SetLanguage(LocLanguages lang) {
    currentLanguage(lang);
    RefreshAllLocalizedText();
}

void LocManager::SaveLanguageSelection() {
    PrefsWrapper::SetInt(KEY_CURRENT_LANGUAGE, static_cast<int>(language));
    engine::PlayerPrefs::Save();
}

void LocManager::RefreshAllLocalizedText() {
    for (UILocLabelBase* label : GetComponentsInChildren<UILocLabelBase>(true)) label->Refresh(true);
}

// Gives null before a manager exists as well as for a language without a record, so callers can
// treat both as no override.
const FontOverrideScriptable* LocManager::GetOverrideFont() {
    if (!instance) return nullptr;
    auto i = static_cast<size_t>(instance->language);
    return i < instance->fontOverrides.size() ? instance->fontOverrides[i].get() : nullptr;
}

std::string LocManager::GetLanguageOverrideFont() {
    const FontOverrideScriptable* o = GetOverrideFont();
    return o ? o->font : std::string();
}

std::string LocManager::GetLanguageOverrideToolkitFont() {
    const FontOverrideScriptable* o = GetOverrideFont();
    return o ? o->toolkitFont : std::string();
}

LocLanguages LocManager::GetInstalledLanguage() {
    using engine::SystemLanguage;
    switch (engine::Application::systemLanguage) {
        case SystemLanguage::Arabic: return LocLanguages::Arabic;
        case SystemLanguage::French: return LocLanguages::French;
        case SystemLanguage::German: return LocLanguages::German;
        case SystemLanguage::Italian: return LocLanguages::Italian;
        case SystemLanguage::Japanese: return LocLanguages::Japanese;
        case SystemLanguage::Korean: return LocLanguages::Korean;
        // The table has one Portuguese column, so the device's Portuguese maps to the Brazilian
        // one.
        case SystemLanguage::Portuguese: return LocLanguages::Brazilian_Portuguese;
        case SystemLanguage::Russian: return LocLanguages::Russian;
        case SystemLanguage::Spanish: return LocLanguages::Spanish;
        case SystemLanguage::Thai: return LocLanguages::Thai;
        case SystemLanguage::ChineseSimplified: return LocLanguages::Chinese_Simplified;
        case SystemLanguage::ChineseTraditional: return LocLanguages::Chinese_Traditional;
        default: return LocLanguages::English;
    }
}

HAVLOK_COMPONENT(LocManager)

}  // namespace game
