#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The store screen. For now its first-purchase-pack offer.
class UI_Store final : public engine::Component {
public:
    static inline engine::Ref<UI_Store> instance;

    engine::Ref<engine::GameObject> fppContainer;
    engine::DateTime expirationTime;

    void UpdateFPP();

    std::string TypeName() const override { return "UI_Store"; }
    static void Describe(engine::Fields<UI_Store>& f);
};

}  // namespace game
