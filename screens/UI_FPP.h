#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The menu badge of the first-purchase pack. For now its visibility.
class UI_FPP final : public engine::Component {
public:
    static inline engine::Ref<UI_FPP> instance;

    engine::Ref<engine::GameObject> fppContainer;
    engine::DateTime expirationTime;

    void Init();
    void UpdateFPP();

    // Shown only while the pack is not bought and the saved window is still open; shared with the store.
    static bool IsOfferOpen(engine::DateTime& expiration);

    std::string TypeName() const override { return "UI_FPP"; }
    static void Describe(engine::Fields<UI_FPP>& f);
};

}  // namespace game
