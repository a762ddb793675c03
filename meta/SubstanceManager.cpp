/*
 * Prepares the cache folders for weapon textures, looks up generated skin textures by key, and
 * takes the game from the loading screen to the main menu. Init claims the shared instance and
 * makes the folders; Start launches the coroutine that switches the screens and then hands over to
 * GameManager. The texture lookups are static and read shared maps, so they need the instance only
 * to learn whether debugMode is on.
 */
#include "meta/SubstanceManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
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
    // The existence test comes first, so CreateDirectory runs only for a missing folder. A failure
    // is logged and the loop still goes on to the next folder.
    for (const std::string& folder : {weaponTexturePath, weaponThumbnailPath})
        if (!engine::PersistentData::DirectoryExists(folder) && !engine::PersistentData::CreateDirectory(folder))
            engine::Debug::LogError("[SubstanceManager] Could not create the cache folder " + folder);
}

namespace {
std::shared_ptr<const engine::Texture2D> Cached(
    const std::map<std::string, std::shared_ptr<const engine::Texture2D>>& cache, const std::string& key,
    const char* missing) {
    // Looks up with find because operator[] would insert a null texture for a missing key.
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (SubstanceManager::instance && SubstanceManager::instance->debugMode) engine::Debug::LogError(missing + key);
    return nullptr;
}
}  // namespace

std::shared_ptr<const engine::Texture2D> SubstanceManager::GetWeaponSkinBaseColorTexture(const std::string& key) {
    return Cached(baseColorTextures, key, "Missing weapon BaseColor texture: ");
}

std::shared_ptr<const engine::Texture2D> SubstanceManager::GetWeaponSkinMetallicTexture(const std::string& key) {
    return Cached(metallicTextures, key, "Missing weapon Metallic texture: ");
}

void SubstanceManager::Start() { StartCoroutine(CacheInventoryGeneratedTexturesFromDisk()); }

engine::Routine SubstanceManager::CacheInventoryGeneratedTexturesFromDisk() {
    if (PanelManager* panels = PanelManager::Instance.get()) panels->EnableScreen(PanelID::Loading);
    co_await engine::NextFrame{};
    // The owned weapons' skins are loaded here, one after another, once the skin cache exists.
    co_await engine::NextFrame{};
    // Looked up again because the pointer taken before the frame waits may no longer be valid.
    // Without a panel manager the error is logged and the step to GameManager still follows.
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
