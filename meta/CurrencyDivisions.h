#pragma once
#include <string>

#include "engine/Fields.h"

namespace game {

// One step of the abbreviation scale kept on the currency manager's settings.
struct CurrencyDivisions {
    std::string suffix;
    std::string valueToCheck;

    static void Describe(engine::Fields<CurrencyDivisions>& f) {
        f.Field("suffix", &CurrencyDivisions::suffix);
        f.Field("valueToCheck", &CurrencyDivisions::valueToCheck);
    }
};

}  // namespace game
