#pragma once
// For now only what the weapon table needs: the models and their handling classes.
#include <array>
#include <string_view>

#include "engine/Component.h"
#include "foundation/EnumInfo.h"

namespace game {

class Weapon : public engine::Component {
public:
    // The names are the weapon ids of the inventory and the keys of the weapon table.
    enum class Model : int {
        Pistol_Glock = 0,
        AssaultRifle_AR15 = 1,
        SMG_Hurricane = 2,
        Shotgun_Maverick12G = 3,
        Pistol_Bulldog44 = 4,
        AssaultRifle_AR47 = 5,
        SMG_MP56 = 6,
        Shotgun_Maul = 7,
        Pistol_Markos = 8,
        AssaultRifle_SKAR = 9,
        SMG_Vektor = 10,
        Shotgun_Ruin20G = 11,
        AssaultRifle_ABolt = 12,
        AssaultRifle_SCAL = 13,
        Pistol_Blast = 14,
        // Mounted on the vehicle in vehicle levels.
        Vehicle_Chaingun = 15,
        Vehicle_Flamethrower = 16,
        Vehicle_GrenadeLauncher = 17,
        Vehicle_Cannon = 18,
    };

    enum class Type : int { Rifle = 0, Shotgun = 1, Handgun = 2, SMG = 3, Vehicle = 4 };

    std::string TypeName() const override { return "Weapon"; }
};

}  // namespace game

template <>
struct game::EnumInfo<game::Weapon::Model> {
    using M = game::Weapon::Model;
    static constexpr std::string_view fullName = "Weapon+Model";
    static constexpr std::array<EnumEntry<M>, 19> entries{{
        {"Pistol_Glock", M::Pistol_Glock},
        {"AssaultRifle_AR15", M::AssaultRifle_AR15},
        {"SMG_Hurricane", M::SMG_Hurricane},
        {"Shotgun_Maverick12G", M::Shotgun_Maverick12G},
        {"Pistol_Bulldog44", M::Pistol_Bulldog44},
        {"AssaultRifle_AR47", M::AssaultRifle_AR47},
        {"SMG_MP56", M::SMG_MP56},
        {"Shotgun_Maul", M::Shotgun_Maul},
        {"Pistol_Markos", M::Pistol_Markos},
        {"AssaultRifle_SKAR", M::AssaultRifle_SKAR},
        {"SMG_Vektor", M::SMG_Vektor},
        {"Shotgun_Ruin20G", M::Shotgun_Ruin20G},
        {"AssaultRifle_ABolt", M::AssaultRifle_ABolt},
        {"AssaultRifle_SCAL", M::AssaultRifle_SCAL},
        {"Pistol_Blast", M::Pistol_Blast},
        {"Vehicle_Chaingun", M::Vehicle_Chaingun},
        {"Vehicle_Flamethrower", M::Vehicle_Flamethrower},
        {"Vehicle_GrenadeLauncher", M::Vehicle_GrenadeLauncher},
        {"Vehicle_Cannon", M::Vehicle_Cannon},
    }};
};

template <>
struct game::EnumInfo<game::Weapon::Type> {
    using T = game::Weapon::Type;
    static constexpr std::string_view fullName = "Weapon+Type";
    static constexpr std::array<EnumEntry<T>, 5> entries{{
        {"Rifle", T::Rifle},
        {"Shotgun", T::Shotgun},
        {"Handgun", T::Handgun},
        {"SMG", T::SMG},
        {"Vehicle", T::Vehicle},
    }};
};
