#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// A scripted session for `havlok play --script FILE`, run instead of the headless player. One command a line;
// "#" starts a comment; seconds are real (host) seconds, positions screen pixels from the bottom left:
//   wait S            do nothing for S seconds
//   down X Y          put finger 0 down at X, Y
//   move X Y          move finger 0 to X, Y
//   up                lift finger 0
//   touch X Y S       down at X, Y, hold for S seconds, then lift
//   tap PATH          tap the button at the scene path (UI/Canvas/ZoneComplete/Continue)
//   until STATE [S]   wait until the game state is STATE (a GameState name), at most S seconds (600)
class HostScript {
public:
    struct Command {
        enum class Kind { Wait, Down, Move, Up, Touch, Tap, Until } kind = Kind::Wait;
        float x = 0, y = 0, seconds = 0;
        int state = 0;
        std::string path;
        int line = 0;
    };

    // Nullopt, with why (the file and line) set, when the file cannot be read or a line is wrong.
    static std::optional<HostScript> Load(const std::filesystem::path& file, std::string& why);
    static std::optional<HostScript> Parse(const std::string& text, const std::string& shownName, std::string& why);

    // After each frame: runs the commands that are due and queues the finger's moves for the next frame.
    void Step(std::ostream& out);
    bool Done() const { return next >= commands.size() && !holding; }
    const std::vector<Command>& Commands() const { return commands; }

private:
    std::vector<Command> commands;
    size_t next = 0;
    double waitUntil = -1;    // real time the current wait or hold ends; -1 when none runs
    bool holding = false;     // a timed touch is down
};

}  // namespace app
