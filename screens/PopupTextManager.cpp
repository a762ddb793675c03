#include "screens/PopupTextManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

HAVLOK_COMPONENT(PopupTextManager)

void PopupTextManager::Describe(engine::Fields<PopupTextManager>& f) {
    f.Field("criticalHitPopupPrefab", &PopupTextManager::criticalHitPopupPrefab);
    f.Field("normalHitPopupPrefab", &PopupTextManager::normalHitPopupPrefab);
}

engine::GameObject* PopupTextManager::CreatePooled(const engine::Template& prefab, const char* what) {
    if (!prefab) {
        engine::Debug::LogError(std::string("[PopupTextManager] No ") + what + " popup template set");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(prefab);
    if (go) go->SetActive(false);
    return go;
}

void PopupTextManager::Init() {
    if (!instance) instance = this;
    auto& critical = popupTextStacks[PopupType::Critical];
    auto& normal = popupTextStacks[PopupType::Normal];
    critical.reserve(critical.size() + poolInitSize);
    normal.reserve(normal.size() + poolInitSize);
    if (!normalHitPopupPrefab) CreatePooled(normalHitPopupPrefab, "normal");     // logs it once
    if (!criticalHitPopupPrefab) CreatePooled(criticalHitPopupPrefab, "critical");
    for (int i = 0; i < poolInitSize; ++i) {
        if (normalHitPopupPrefab)
            if (engine::GameObject* go = CreatePooled(normalHitPopupPrefab, "normal")) normal.emplace_back(go);
        if (criticalHitPopupPrefab)
            if (engine::GameObject* go = CreatePooled(criticalHitPopupPrefab, "critical")) critical.emplace_back(go);
    }
}

void PopupTextManager::DeInit() { popupTextStacks = {}; }

}  // namespace game
