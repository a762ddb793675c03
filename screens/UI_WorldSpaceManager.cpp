/*
 * Keeps the enemies' health bars in pools, one for each template, so that a bar is taken and given
 * back instead of built each time. Init empties and restocks the pools; a spawn draws a bar by its
 * pool's slot number and notes that number on the bar, and the return goes by it.
 */
#include "screens/UI_WorldSpaceManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/UI_StatBar.h"

namespace game {

HAVLOK_COMPONENT(UI_WorldSpaceManager)

namespace {
constexpr int kBarsMadeInAdvance = 20;
constexpr int kEliteBarsMadeInAdvance = 3;
}  // namespace

void UI_WorldSpaceManager::Describe(engine::Fields<UI_WorldSpaceManager>& f) {
    f.Field("healthBars", &UI_WorldSpaceManager::healthBars);
    f.Field("worldSpaceParentContainer", &UI_WorldSpaceManager::worldSpaceParentContainer);
}

void UI_WorldSpaceManager::Init() {
    if (!instance) instance = this;
    enemyRecycleStacks.Clear();
    for (const engine::Template& bar : healthBars) {
        if (!bar) {
            engine::Debug::LogError("[UI_WorldSpaceManager] An empty health bar template is listed; skipped");
            continue;
        }
        // The stock follows the template's name: one containing "Elite", in that exact case,
        // starts with 3 bars, others with 20.
        const bool elite = bar.name().find("Elite") != std::string::npos;
        enemyRecycleStacks.Add(bar, elite ? kEliteBarsMadeInAdvance : kBarsMadeInAdvance, transform());
    }
}

engine::GameObject* UI_WorldSpaceManager::SpawnHealthBar(const engine::Template& healthBar, engine::Transform* parent) {
    const int slot = enemyRecycleStacks.Add(healthBar, 0);
    engine::GameObject* go = enemyRecycleStacks.Retrieve(slot);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    if (auto* bar = go->GetComponent<UI_StatBar>()) bar->PoolSlot(slot);
    return go;
}

void UI_WorldSpaceManager::RecycleHealthBar(engine::GameObject* bar) {
    if (!bar) return;
    if (!enemyRecycleStacks.Recycle(enemyRecycleStacks.FindByName(bar->name), bar))
        engine::Debug::LogError("[UI_WorldSpaceManager] No health bar pool named " + bar->name);
}

void UI_WorldSpaceManager::RecycleHealthBar(UI_StatBar* bar) {
    if (!bar) return;
    // When the noted slot does not take the bar, the object's name is tried, and an error is
    // logged only if that fails too.
    if (!enemyRecycleStacks.Recycle(bar->PoolSlot(), bar->gameObject())) RecycleHealthBar(bar->gameObject());
}

}  // namespace game
