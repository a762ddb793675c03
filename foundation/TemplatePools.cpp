/*
 * Keeps one recycle stack per template name. Callers get a slot from Add or Find and pass it to
 * Retrieve and Recycle. A slot is an index into pools, which these methods only append to, so it
 * holds until Clear.
 */
#include "foundation/TemplatePools.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

int TemplatePools::Find(const engine::Template& prefab) const {
    if (!prefab) return -1;
    for (size_t i = 0; i < pools.size(); ++i)
        if (pools[i].prefab == prefab) return static_cast<int>(i);
    // A different template with the same name therefore shares the existing pool.
    return FindByName(prefab.name());
}

int TemplatePools::FindByName(std::string_view name) const {
    for (size_t i = 0; i < pools.size(); ++i)
        if (pools[i].name == name) return static_cast<int>(i);
    return -1;
}

int TemplatePools::Add(const engine::Template& prefab, int prePool, engine::Transform* parent) {
    if (!prefab) return -1;
    if (int slot = Find(prefab); slot >= 0) {
        // A pool without a template takes this one, since Retrieve gives null without it. An
        // existing pool ignores prePool and parent.
        if (!pools[static_cast<size_t>(slot)].prefab) pools[static_cast<size_t>(slot)].prefab = prefab;
        return slot;
    }
    pools.push_back({prefab.name(), prefab, RecycleStack(prefab, prePool)});
    for (const auto& ref : pools.back().stack.Queued()) {
        if (!ref) continue;
        ref->name = prefab.name();
        if (parent) ref->transform()->SetParent(parent, false);
    }
    return static_cast<int>(pools.size()) - 1;
}

engine::GameObject* TemplatePools::Retrieve(int slot, bool requireInactive) {
    Pool* pool = At(slot);
    if (!pool || !pool->prefab) return nullptr;
    engine::GameObject* go = pool->stack.RetrieveOrCreate(pool->prefab, true, requireInactive);
    if (go && go->name != pool->name) go->name = pool->name;
    return go;
}

bool TemplatePools::Recycle(int slot, engine::GameObject* go) {
    Pool* pool = At(slot);
    if (!pool) return false;
    // The result tells only that the slot exists, not what the stack did with the object.
    pool->stack.Recycle(go);
    return true;
}

}  // namespace game
