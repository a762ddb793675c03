#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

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

    void Init();
    // The start-up pass over the owned weapons; ends by proceeding to the game.
    engine::Routine CacheInventoryGeneratedTexturesFromDisk();

    std::string TypeName() const override { return "SubstanceManager"; }
    static void Describe(engine::Fields<SubstanceManager>& f);

protected:
    void Start() override;
};

}  // namespace game
