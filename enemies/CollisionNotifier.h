#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// A marker the scenes may put on an obstacle; it has no behaviour of its own.
class CollisionNotifier final : public engine::Component {
public:
    std::string TypeName() const override { return "CollisionNotifier"; }
    static void Describe(engine::Fields<CollisionNotifier>&) {}
};

}  // namespace game
