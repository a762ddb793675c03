#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// A part of a popup layout that offers the purchase instead of the advertisement.
class SubPopup final : public engine::Component {
public:
    engine::Ref<engine::GameObject> adText;
    engine::Ref<engine::GameObject> iapText;
    std::string privacyPolicyURL;   // scene value

    void OpenPrivacyPolicy();

    std::string TypeName() const override { return "SubPopup"; }
    static void Describe(engine::Fields<SubPopup>& f);

protected:
    void OnEnable() override;
};

}  // namespace game
