#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// A plain (not localised) label: keeps the text on its object at hand.
class UILabelBase : public engine::Component {
public:
    engine::Text* textLabel() const { return label.get(); }

    std::string TypeName() const override { return "UILabelBase"; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> label;
};

}  // namespace game
