#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/SavedKeys.h"
#include "ui/FontOverrideScriptable.h"
#include "ui/LocIDs.h"
#include "ui/LocLanguages.h"

namespace game {

// The string table of every player-facing text, one column per language, and the language in use.
// Loads the table and the per-language fonts when created, picks the language on its first frame (the saved
// choice, else the device's) and refreshes the localised labels under it whenever the language changes.
class LocManager final : public engine::Component {
public:
    // One row of the table: its cells in LocLanguages order (cells past the last language are kept, unread).
    class LanguageStrings {
    public:
        std::vector<std::string> strings;

        const std::string& Get(LocLanguages language) const;
    };

    static constexpr std::string_view LOC_CSV_PATH = "CSVs/Loc_Strings";
    static constexpr std::string_view KEY_CURRENT_LANGUAGE = SavedKeys::CurrentLanguage.key;
    static constexpr std::string_view FONT_OVERRIDE_FOLDER = "Localisation/";
    static constexpr std::string_view FONT_OVERRIDE_SUFFIX = "_FontOverride";

    static inline engine::Ref<LocManager> instance;

    // Indexed by LocLanguages; null where a language has no override.
    std::vector<std::shared_ptr<const FontOverrideScriptable>> fontOverrides;
    // Entry i is row i + 1.
    std::vector<LanguageStrings> allText;

    LocLanguages currentLanguage() const { return language; }
    void currentLanguage(LocLanguages value);

    // The label path: false and "" for a row outside 1..row count; an empty cell is "" and true.
    bool Get(int row, std::string& text) const;
    // The code path: "MISSING!" for an empty cell, "" outside the table.
    std::string Get(int row) const;
    std::string Get(LocIDs id) const;
    // That language's cell as it stands ("" and an error for a row outside the table).
    std::string Get(LocIDs id, LocLanguages lang) const;
    // By row name (or decimal row number); an unknown name is logged and gives "".
    std::string Get(std::string_view idName) const;
    std::string Get(std::string_view idName, LocLanguages lang) const;
    // Marks a text to be localised later; gives it back unchanged.
    static std::string GetLater(std::string_view text);

    // Lasts until the game restarts: nothing is saved.
    void SetLanguage(LocLanguages lang);
    void SaveLanguageSelection();
    // A full refresh of every localised label under this object, inactive ones included.
    void RefreshAllLocalizedText();

    static const FontOverrideScriptable* GetOverrideFont();
    // "" when the language has no override.
    static std::string GetLanguageOverrideFont();
    static std::string GetLanguageOverrideToolkitFont();

    // The device's language as one of ours; English for any language the table has no column for.
    static LocLanguages GetInstalledLanguage();

    std::string TypeName() const override { return "LocManager"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadFontOverrides();
    void LoadCSV();
    std::string GetByName(std::string_view idName, const LocLanguages* lang) const;

    LocLanguages language = LocLanguages::English;
};

}  // namespace game
