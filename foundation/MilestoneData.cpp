/*
 * Builds a milestone record from one table row, parsing the target and splitting the unlock list
 * at commas.
 */
#include "foundation/MilestoneData.h"

#include "foundation/Extensions.h"

namespace game {

MilestoneData::MilestoneData(const std::vector<std::string>& row) {
    milestoneTarget = Extensions::ParseInt(Extensions::StringFromEnum(row, CSVCols::MilestoneTarget));
    const std::string& ids = Extensions::StringFromEnum(row, CSVCols::CharacterUnlock);
    size_t start = 0;
    while (true) {
        size_t comma = ids.find(',', start);
        // "a,b" gives two IDs; an empty cell still gives one, the empty string.
        unlockIDs.push_back(ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace game
