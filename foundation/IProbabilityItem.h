#pragma once

namespace game {

// An item that carries its own weight in a weighted random choice; the weights need not total anything.
class IProbabilityItem {
public:
    virtual ~IProbabilityItem() = default;
    virtual float Probability() const = 0;
};

}  // namespace game
