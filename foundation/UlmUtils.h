#pragma once
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "foundation/DataError.h"
#include "foundation/EnumInfo.h"

namespace engine {
class GameObject;
}

namespace game {

// Vector swizzles, random picks from collections, list take-outs and memory clean-up.
// Taking from an empty list is the caller's mistake: it is logged and gives a default value.
class UlmUtils {
public:
    // Drops the cached templates nothing holds any more, as the engine unloaded unused assets.
    static void ClearMemory();

    // An element at an index drawn uniformly from 0 to count - 1 (a vector or an array).
    template <class C>
    static auto GetRandom(const C& collection) -> std::remove_cvref_t<decltype(*std::begin(collection))> {
        const auto count = static_cast<int>(std::size(collection));
        if (count == 0) return LogEmpty("GetRandom"), std::remove_cvref_t<decltype(*std::begin(collection))>{};
        return *(std::begin(collection) + engine::Random::Range(0, count));
    }

    // Removes and returns the last element.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return LogEmpty("Pop"), T{};
        T v = std::move(list.back());
        list.pop_back();
        return v;
    }
    // Removes and returns the first element.
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        if (list.empty()) return LogEmpty("Dequeue"), T{};
        T v = std::move(list.front());
        list.erase(list.begin());
        return v;
    }
    template <class T>
    static T GetAndRemove(std::vector<T>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) {
            engine::Debug::LogError("UlmUtils.GetAndRemove: index " + std::to_string(index) + " is outside a list of " +
                                    std::to_string(list.size()));
            return T{};
        }
        T v = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return v;
    }

    // Case ignored; a name that is not a value raises DataError("Requested value '" + name + "' was not found.").
    template <NamedEnum E>
    static E ParseEnum(std::string_view enumName) {
        if (auto v = EnumFromName<E>(enumName, true)) return *v;
        throw DataError("Requested value '" + std::string(enumName) + "' was not found.");
    }

    static engine::Vector2 xy(const engine::Vector3& value) { return {value.x, value.y}; }
    static engine::Vector2 yz(const engine::Vector3& value) { return {value.y, value.z}; }
    static engine::Vector2 xz(const engine::Vector3& value) { return {value.x, value.z}; }
    static engine::Vector3 asVec3(const engine::Vector2& value, float zVal = 0) { return {value.x, value.y, zVal}; }
    // In-place setters of a caller's vector.
    static void SetY(engine::Vector3& vec, float y) { vec.y = y; }
    static void SetXY(engine::Vector3& vec, float x, float y) { vec.x = x, vec.y = y; }
    static void SetXY(engine::Vector3& vec, const engine::Vector2& newPos) { vec.x = newPos.x, vec.y = newPos.y; }
    static void SetXY(engine::Vector3& vec, const engine::Vector3& newPos) { vec.x = newPos.x, vec.y = newPos.y; }
    static void SetXZ(engine::Vector3& vec, float x, float z) { vec.x = x, vec.z = z; }
    static void SetYZ(engine::Vector3& vec, float y, float z) { vec.y = y, vec.z = z; }
    static engine::Vector3 ScaleVec(const engine::Vector3& value, const engine::Vector3& rhs) {
        return {value.x * rhs.x, value.y * rhs.y, value.z * rhs.z};
    }
    static engine::Vector2 ScaleVec(const engine::Vector2& value, const engine::Vector2& rhs) {
        return {value.x * rhs.x, value.y * rhs.y};
    }
    static engine::Vector3 Abs(const engine::Vector3& value);
    static engine::Vector2 Abs(const engine::Vector2& value);
    // Inclusive, with the bounds in either order.
    static bool InRange(float val, float min, float max) {
        return (min <= val && val <= max) || (max <= val && val <= min);
    }
    static bool IsEmpty(const engine::Color& col) { return col.r == 0 && col.g == 0 && col.b == 0 && col.a == 0; }
    // The object and, depth first in child order, every descendant.
    static void ChangeLayersRecursively(engine::GameObject* obj, int newLayer);

private:
    static void LogEmpty(const char* operation);
};

}  // namespace game
