#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "meta/SideQuest.h"

namespace game {

// The side quests. For now the run's start; the quest slots come with the quests.
class SideQuests final : public engine::Component {
public:
    static inline engine::Ref<SideQuests> Inst;

    // Sets the progress of every quest that counts within one run back to 0.
    void RoundStarted();
    // Counts the action for every active quest that tracks it.
    static void ActionPerformed(SideQuest::ActionType action);

    std::string TypeName() const override { return "SideQuests"; }

protected:
    void Awake() override;
};

}  // namespace game
