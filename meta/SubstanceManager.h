#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Texture2D;
}

namespace game {

// The weapon skin generator and its caches. For now its start-up: the cache folders, and on its first
// frame the pass behind the loading screen that leads to the first menu.
class SubstanceManager final : public engine::Component {
public:
    static inline engine::Ref<SubstanceManager> instance;
    static inline const std::string weaponTexturePath = "TextureData/Weapons";
    static inline const std::string weaponThumbnailPath = "ThumbnailData/Weapons";

    bool outputRawRender = false;
    bool debugMode = false;
    int targetTextureSize = 7;
    bool renderThumbDepthNormal = false;
    int thumbnailSize = 256;

    // Generated skin textures by skin key (weapon id + "_" + skin id); filled by the skin generator.
    static inline std::map<std::string, std::shared_ptr<const engine::Texture2D>> baseColorTextures;
    static inline std::map<std::string, std::shared_ptr<const engine::Texture2D>> metallicTextures;

    void Init();
    // None when not generated (logged in debug mode).
    static std::shared_ptr<const engine::Texture2D> GetWeaponSkinBaseColorTexture(const std::string& textureKey);
    static std::shared_ptr<const engine::Texture2D> GetWeaponSkinMetallicTexture(const std::string& textureKey);
    // The start-up pass over the owned weapons; ends by proceeding to the game.
    engine::Routine CacheInventoryGeneratedTexturesFromDisk();

    std::string TypeName() const override { return "SubstanceManager"; }
    static void Describe(engine::Fields<SubstanceManager>& f);

protected:
    void Start() override;
};

}  // namespace game
