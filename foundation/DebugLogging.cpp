/*
 * Prepares a logger's prefix and writes its errors to the console.
 */
#include "foundation/DebugLogging.h"

#include "engine/Log.h"

namespace game {

DebugLogging::DebugLogging(DebugTypes type, std::string_view prefix_) : debugType(type), prefix(prefix_) {
    // Done once here so that LogError can simply join the two texts; an empty prefix stays empty.
    if (!prefix.empty() && prefix.back() != ' ') prefix += ' ';
}

void DebugLogging::LogError(std::string_view message) const {
    if (debugType == DebugTypes::Console) engine::Debug::LogError(prefix + std::string(message));
}

}  // namespace game
