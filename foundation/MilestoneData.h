#pragma once
#include <string>
#include <vector>

namespace game {

// One row of the milestone table (no table ships; kept for the record family).
class MilestoneData {
public:
    enum class CSVCols : int { MilestoneTarget = 0, CharacterUnlock = 1, UnlockType = 2 };

    int milestoneTarget = 0;
    std::vector<std::string> unlockIDs;

    MilestoneData() = default;
    // Raises DataError on a missing cell or a bad target.
    explicit MilestoneData(const std::vector<std::string>& row);
};

}  // namespace game
