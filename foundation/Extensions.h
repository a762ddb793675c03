#pragma once
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Object.h"
#include "foundation/DataError.h"
#include "foundation/EnumInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Strict parsing of table cells, timer and clock texts, Unix time, the pointer-over-interface test and walks
// over a transform's children.
// Numbers are read the same way on every machine (point as decimal mark, comma as group separator),
// whatever the process locale, so a table reads alike everywhere.
class Extensions {
public:
    using RecursiveFuntion = std::function<void(engine::Transform*)>;

    // Each raises DataError("Could not parse '" + value + "' into int." and its twins) on a bad cell.
    static int ParseInt(std::string_view value);
    static float ParseFloat(std::string_view value);
    static double ParseDouble(std::string_view value);
    static bool ParseBool(std::string_view value);
    // Case ignored; raises DataError("Could not parse '" + value + " into " + the type's full name).
    template <NamedEnum E>
    static E ParseEnum(std::string_view value) {
        if (auto v = EnumFromName<E>(value, true)) return *v;
        throw DataError("Could not parse '" + std::string(value) + " into " + std::string(EnumFullName<E>()));
    }

    // The same readings without the fault: nullopt when the text does not parse.
    static std::optional<int> TryParseInt(std::string_view value);
    static std::optional<float> TryParseFloat(std::string_view value);
    static std::optional<double> TryParseDouble(std::string_view value);
    static std::optional<bool> TryParseBool(std::string_view value);

    // One more of a saved counter, held at the int limit instead of overflowing.
    static int SaturatedIncrement(int value) { return value < INT_MAX ? value + 1 : INT_MAX; }

    // The shortest text that reads back as the same number, '.' as decimal mark whatever the locale;
    // "NaN", "Infinity" and "-Infinity" for the values that are not finite.
    static std::string InvariantText(double value);
    static std::string InvariantText(float value);

    // "hh : mm : ss" (or "hh:mm:ss"); hours are not capped. _additional is not used.
    static std::string FormatSecondToTimer(float _seconds, std::string_view _additional = "", bool _noSpaces = false);
    // "hhmm" as a twelve-hour clock text ("1330" gives "01:30pm"); raises the int fault on a bad text.
    static std::string Format24hrTimeToDigital(std::string_view _time);

    static engine::DateTime ConvertFromUnixTimestamp(double timestamp);
    static double ConvertToUnixTimestamp(engine::DateTime date);

    // Whether the pointer (on a device, the first touch) is over an element of the interface.
    static bool IsPointerOverUI();

    // The text at the enum value's position; raises DataError when the array is too short.
    template <class E>
        requires std::is_enum_v<E>
    static const std::string& StringFromEnum(const std::vector<std::string>& _data, E _enum) {
        return CellAt(_data, static_cast<long long>(_enum));
    }

    static float ClampAngle(float _angle, float _from, float _to);
    // Destroys the objects last first, then empties the list.
    static void ClearActiveUIItems(std::vector<engine::Ref<engine::GameObject>>& _toRemove);
    // target first, then depth first in child order.
    static void RecursiveOnChildren(engine::Transform* target, const RecursiveFuntion& function);
    static void CallOnChildren(engine::Transform* target, const RecursiveFuntion& function);

private:
    static const std::string& CellAt(const std::vector<std::string>& data, long long index);
};

}  // namespace game
