#include "meta/SubstanceManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Routine.h"
#include "run/GameManager.h"
#include "ui/PanelID.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(SubstanceManager)

void SubstanceManager::Describe(engine::Fields<SubstanceManager>& f) {
    f.Field("outputRawRender", &SubstanceManager::outputRawRender);
    f.Field("debugMode", &SubstanceManager::debugMode);
    f.Field("targetTextureSize", &SubstanceManager::targetTextureSize);
    f.Field("renderThumbDepthNormal", &SubstanceManager::renderThumbDepthNormal);
    f.Field("thumbnailSize", &SubstanceManager::thumbnailSize);
}

void SubstanceManager::Init() {
    if (!instance) instance = this;
    for (const std::string& folder : {weaponTexturePath, weaponThumbnailPath})
        if (!engine::PersistentData::DirectoryExists(folder) && !engine::PersistentData::CreateDirectory(folder))
            engine::Debug::LogError("[SubstanceManager] Could not create the cache folder " + folder);
}

void SubstanceManager::Start() { StartCoroutine(CacheInventoryGeneratedTexturesFromDisk()); }

engine::Routine SubstanceManager::CacheInventoryGeneratedTexturesFromDisk() {
    if (PanelManager* panels = PanelManager::Instance.get()) panels->EnableScreen(PanelID::Loading);
    co_await engine::NextFrame{};
    // The owned weapons' skins are loaded here, one after another, once the skin cache exists.
    co_await engine::NextFrame{};
    if (PanelManager* panels = PanelManager::Instance.get())
        panels->SwitchToScreen(PanelID::Loading, PanelID::MainMenu);
    else
        engine::Debug::LogError("[SubstanceManager] No panel manager to leave the loading screen with");
    if (GameManager::instance)
        GameManager::instance->ProceedToGame();
    else
        engine::Debug::LogError("[SubstanceManager] No game manager to proceed to the game with");
}

}  // namespace game
