#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Shared constants, the single-touch view of the screen, transform helpers and the reader of the data tables.
class TRUtils {
public:
    class Consts {
    public:
        static constexpr engine::Vector3 Vec3Zero{0, 0, 0};
        static constexpr engine::Vector3 Vec3One{1, 1, 1};
        static constexpr engine::Vector3 Vec3Up{0, 1, 0};
        static constexpr engine::Vector3 Vec3Back{0, 0, -1};
        static constexpr engine::Vector3 Vec3Forward{0, 0, 1};
        static constexpr engine::Vector3 Vec3Right{1, 0, 0};
        static constexpr engine::Vector3 Vec3Left{-1, 0, 0};
        static constexpr engine::Vector2 Vec2Zero{0, 0};
        static constexpr engine::Quaternion identity{0, 0, 0, 1};
        // One shared wait of a second of scaled game time.
        static inline engine::WaitForSeconds oneSecond{1.0f};
    };

    // The touch screen seen as a single finger.
    class Input {
    public:
        // Where the last single touch was seen; (0, 0, 0) until one is.
        static inline engine::Vector3 lastTouchPos{0, 0, 0};

        // Exactly one touch, and it began this frame.
        static bool JustTouchedDown();
        // Exactly one touch.
        static bool IsTouching();
        // No touch at all.
        static bool JustTouchedUp();
        static int GetTouchCount();
        // With exactly one touch: its screen position (z 0), kept in lastTouchPos, and true.
        // Otherwise lastTouchPos and false.
        static bool GetTouchPosition(engine::Vector3& _outPosition);
    };

    class Transforms {
    public:
        // Names from the root down, joined by "/"; "" for no transform.
        static std::string GetFullName(const engine::Transform* _transform);
        static std::string GetFullName(const engine::GameObject* _object);
        static std::string GetFullName(const engine::Component* _component);
        // Parents _child, then zeroes its local position and rotation and sets its local scale to one.
        static void ParentAndResetTransform(engine::Transform* _child, engine::Transform* _parent);
        // Destroys every child object, first child first; they go at the end of the frame.
        static void RemoveAllChildren(engine::Transform* a_parent);
        // The object and every descendant, inactive ones included.
        static void SetLayerRecursively(engine::Transform* _parent, int _layer);
    };

    class CSV {
    public:
        using Rows = std::vector<std::vector<std::string>>;
        // Rows split on LF; the first line is the header and is skipped; blank lines (trailing CRs
        // removed) are skipped; cells split on TAB (isTabs) or ",", with no quoting or trimming.
        // Logs "There was no data in this CSV: " + the asset's name and gives nullopt without a data row.
        static std::optional<Rows> PopulateFromCSV(const engine::TextAsset& csv, bool isTabs);
    };
};

}  // namespace game
