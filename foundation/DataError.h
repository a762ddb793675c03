#pragma once
#include <stdexcept>
#include <string>

namespace game {

// The hard fault of malformed game data (a table cell that does not parse, a missing cell, a duplicate id).
// Whoever loads the data catches it, logs its message and carries on with a safe default.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
