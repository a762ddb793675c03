/*
 * Turns TAB-separated text into weapon rows, kept in file order and also in a map by name.
 * ReadFromString unifies the line ends, walks the text line by line, and hands each data line to
 * SplitTabs, whose cells are then picked by column position. Both results are static, so each read
 * replaces the last one for every user.
 */
#include "foundation/Vorlith_WeaponsStats.h"

#include "foundation/Extensions.h"

namespace game {
namespace {

// A line of nothing but TABs counts as blank too, so a row of empty cells is skipped instead of
// failing on its numbers.
bool IsBlank(std::string_view line) {
    for (char c : line)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
    return true;
}

// Keeps empty cells, because columns are found by position: "a", TAB, TAB, "b" gives "a", "", "b",
// and a trailing TAB adds an empty last cell.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace

void Vorlith_WeaponsStats::ReadFromString(std::string_view text) {
    using C = CSVColumns;
    std::string normalised;
    normalised.reserve(text.size());
    // Only a '\r' directly before '\n' is dropped, so that it doesn't stick to the last cell of a
    // row; a lone '\r' stays in the text.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) normalised.push_back(text[i]);

    statsById = {};
    std::vector<Vorlith_WeaponsStat> list;
    std::string_view rest = normalised;
    bool header = true;
    while (true) {
        size_t lf = rest.find('\n');
        // On the last line lf is npos, and substr then takes all that is left, so the text needs
        // no final line break.
        std::string_view line = rest.substr(0, lf);
        if (!header && !IsBlank(line)) {
            std::vector<std::string> cells = SplitTabs(line);
            auto cell = [&cells](C c) -> const std::string& { return Extensions::StringFromEnum(cells, c); };
            auto i = [&cell](C c) { return Extensions::ParseInt(cell(c)); };
            auto f = [&cell](C c) { return Extensions::ParseFloat(cell(c)); };
            Vorlith_WeaponsStat s;
            s.WeaponName = cell(C::WeaponName);
            s.UniqueID = cell(C::UniqueID);
            s.Type = cell(C::Type);
            s.Tier = i(C::Tier);
            s.WeaponIconPaths = cell(C::WeaponIconPaths);
            s.Maxshotstokillstandardenemy = f(C::Maxshotstokillstandardenemy);
            s.Minshotstokillstandardenemy = f(C::Minshotstokillstandardenemy);
            s.EffectiveRangeMin = i(C::EffectiveRangeMin);
            s.EffectiveRangeMax = i(C::EffectiveRangeMax);
            s.MaxRange = i(C::MaxRange);
            s.FirerateCooldownMin = f(C::FirerateCooldownMin);
            s.FirerateCooldownMax = f(C::FirerateCooldownMax);
            s.ReloadMin = f(C::ReloadMin);
            s.ReloadMax = f(C::ReloadMax);
            s.ClipSize = i(C::ClipSize);
            s.WeaponSpreadMin = f(C::WeaponSpreadMin);
            s.WeaponSpreadMax = f(C::WeaponSpreadMax);
            s.CommonMulti = i(C::CommonMulti);
            s.UncommonMulti = f(C::UncommonMulti);
            s.RareMulti = f(C::RareMulti);
            s.EpicMulti = f(C::EpicMulti);
            s.LegendaryMulti = i(C::LegendaryMulti);
            list.push_back(s);
            // The list takes its copy before s is moved from. When a name occurs twice, the list
            // holds both rows and the map the later one.
            statsById[s.WeaponName] = std::move(s);
        }
        // The first line is spent as the header whatever it holds, even when it is blank.
        header = false;
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    stats = std::move(list);
}

}  // namespace game
