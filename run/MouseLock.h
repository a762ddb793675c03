#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// Keeps the pointer cursor hidden.
class MouseLock final : public engine::Component {
public:
    std::string TypeName() const override { return "MouseLock"; }
    static void Describe(engine::Fields<MouseLock>& f);

protected:
    void Update() override;
};

}  // namespace game
