#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// An older reader of the weapon statistics, one row per weapon. Nothing reads through it any more.
class Vorlith_WeaponsStats {
public:
    enum class CSVColumns : int {
        WeaponName = 0,
        UniqueID,
        Type,
        Tier,
        WeaponIconPaths,
        Maxshotstokillstandardenemy,
        Minshotstokillstandardenemy,
        EffectiveRangeMin,
        EffectiveRangeMax,
        MaxRange,
        FirerateCooldownMin,
        FirerateCooldownMax,
        ReloadMin,
        ReloadMax,
        ClipSize,
        WeaponSpreadMin,
        WeaponSpreadMax,
        CommonMulti,
        UncommonMulti,
        RareMulti,
        EpicMulti,
        LegendaryMulti,
    };

    struct Vorlith_WeaponsStat {
        std::string WeaponName;
        std::string UniqueID;
        std::string Type;
        int Tier = 0;
        std::string WeaponIconPaths;
        float Maxshotstokillstandardenemy = 0;
        float Minshotstokillstandardenemy = 0;
        int EffectiveRangeMin = 0;
        int EffectiveRangeMax = 0;
        int MaxRange = 0;
        float FirerateCooldownMin = 0;
        float FirerateCooldownMax = 0;
        float ReloadMin = 0;
        float ReloadMax = 0;
        int ClipSize = 0;
        float WeaponSpreadMin = 0;
        float WeaponSpreadMax = 0;
        int CommonMulti = 0;
        float UncommonMulti = 0;
        float RareMulti = 0;
        float EpicMulti = 0;
        int LegendaryMulti = 0;
    };

    static inline std::vector<Vorlith_WeaponsStat> stats;
    static inline std::map<std::string, Vorlith_WeaponsStat> statsById;   // by WeaponName

    // Header line skipped, blank lines skipped, TAB-separated cells. A bad or missing cell raises DataError;
    // the rows read before it stay in statsById, and stats is left as it was.
    static void ReadFromString(std::string_view text);
};

}  // namespace game
