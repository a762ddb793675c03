#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace game {

// Presses the button on its object when the back (Escape) key goes down.
class AndroidBack final : public engine::Component {
public:
    // Enabled AndroidBack components; the main menu offers to quit on the back key only while it is 0.
    static inline int32_t ActiveBackButtons = 0;

    engine::Ref<engine::Button> myButton;

    ~AndroidBack() override;

    std::string TypeName() const override { return "AndroidBack"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // A scene torn down without callbacks still gives its count back.
    bool counted = false;
};

}  // namespace game
