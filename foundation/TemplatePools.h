#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Template.h"
#include "foundation/RecycleStack.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Pools of copies keyed by template name, as the game keys them, with a slot number per pool so that a frame
// finds a pool by its template or by the slot its object remembers, never by comparing names.
class TemplatePools {
public:
    struct Pool {
        std::string name;
        engine::Template prefab;
        RecycleStack stack;
    };

    std::vector<Pool> pools;

    // The slot of the pool copies of the template go to: found by the template itself, else by its name;
    // -1 when there is none.
    int Find(const engine::Template& prefab) const;
    int FindByName(std::string_view name) const;
    // The slot of the template's pool; a new pool with prePool copies made in advance (parented under
    // parent, when given) when none has its name.
    int Add(const engine::Template& prefab, int prePool, engine::Transform* parent = nullptr);
    bool Has(std::string_view name) const { return FindByName(name) >= 0; }

    Pool* At(int slot) { return slot >= 0 && slot < static_cast<int>(pools.size()) ? &pools[static_cast<size_t>(slot)] : nullptr; }
    Pool* Named(std::string_view name) { return At(FindByName(name)); }

    // A copy from the slot's pool, active, named after the pool; none for a bad slot.
    engine::GameObject* Retrieve(int slot, bool requireInactive = false);
    // Back to the slot's pool; false for a bad slot.
    bool Recycle(int slot, engine::GameObject* go);

    void Clear() { pools.clear(); }
};

}  // namespace game
