/*
 * Turns a script's text into a list of commands, then plays that list a frame at a time. Parsing
 * stops at the first bad line, so a script with a mistake never starts. Step picks up at the
 * command it last reached and goes on until one has to wait. Waits, holds and state waits share
 * one deadline, where a negative value means none is set.
 */
#include "app/HostScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "foundation/EnumInfo.h"
#include "run/GameManager.h"
#include "run/GameState.h"

namespace app {

namespace {
constexpr int kFinger = 0;
constexpr float kDefaultUntil = 600;

// The whole word must be a finite number: "12px" stops after two of its four characters and is
// refused, and so are "nan" and "inf". On false, out may already be overwritten.
bool Number(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool NothingLeft(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}
}  // namespace

std::optional<HostScript> HostScript::Load(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), why);
}

std::optional<HostScript> HostScript::Parse(const std::string& text, const std::string& shownName, std::string& why) {
    HostScript script;
    std::istringstream lines(text);
    std::string raw;
    // Blank and comment lines count too, so the number in a message matches the file.
    for (int n = 1; std::getline(lines, raw); ++n) {
        // The cut comes before any word is read, so a tap path cannot contain "#".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream in(raw);
        std::string word;
        if (!(in >> word)) continue;
        Command c;
        c.line = n;
        bool ok = true;
        const std::string where = shownName + ":" + std::to_string(n) + ": ";
        if (word == "wait") {
            c.kind = Command::Kind::Wait;
            ok = Number(in, c.seconds) && c.seconds >= 0 && NothingLeft(in);
        } else if (word == "down" || word == "move") {
            c.kind = word == "down" ? Command::Kind::Down : Command::Kind::Move;
            ok = Number(in, c.x) && Number(in, c.y) && NothingLeft(in);
        } else if (word == "up") {
            c.kind = Command::Kind::Up;
            ok = NothingLeft(in);
        } else if (word == "touch") {
            c.kind = Command::Kind::Touch;
            ok = Number(in, c.x) && Number(in, c.y) && Number(in, c.seconds) && c.seconds >= 0 && NothingLeft(in);
        } else if (word == "tap") {
            c.kind = Command::Kind::Tap;
            // The path is one word; a space in it leaves a second word and the line is refused.
            ok = static_cast<bool>(in >> c.path) && NothingLeft(in);
        } else if (word == "until") {
            c.kind = Command::Kind::Until;
            std::string state;
            ok = static_cast<bool>(in >> state);
            // Names are checked at load, so a misspelt state fails here and not after a long wait.
            auto parsed = ok ? game::EnumFromName<game::GameState>(state) : std::nullopt;
            if (ok && !parsed) {
                why = where + "no game state is called '" + state + "'";
                return std::nullopt;
            }
            if (parsed) c.state = static_cast<int>(*parsed);
            c.seconds = kDefaultUntil;
            std::string more;
            // "until STATE 20" replaces the default 600 with 20; a further word is refused.
            if (ok && (in >> more)) {
                std::istringstream limit(more);
                ok = Number(limit, c.seconds) && c.seconds >= 0 && NothingLeft(in);
            }
        } else {
            why = where + "unknown command '" + word + "'";
            return std::nullopt;
        }
        if (!ok) {
            why = where + "cannot read '" + raw + "'";
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

void HostScript::Step(std::ostream& out) {
    const double now = engine::Time::unscaledTime;
    // A hold blocks the commands after it. Once the finger lifts, the loop below goes on in the
    // same frame.
    if (holding) {
        if (now < waitUntil) return;
        engine::Input::TouchUp(kFinger);
        holding = false;
        waitUntil = -1;
    }
    while (next < commands.size()) {
        const Command& c = commands[next];
        switch (c.kind) {
            case Command::Kind::Wait:
                // Set on the first visit only: "wait 2" reached at 10 s ends at 12 s, however many
                // frames come between.
                if (waitUntil < 0) waitUntil = now + c.seconds;
                if (now < waitUntil) return;
                waitUntil = -1;
                break;
            case Command::Kind::Down: engine::Input::TouchDown(kFinger, {c.x, c.y}); break;
            case Command::Kind::Move: engine::Input::TouchMove(kFinger, {c.x, c.y}); break;
            case Command::Kind::Up: engine::Input::TouchUp(kFinger); break;
            case Command::Kind::Touch:
                engine::Input::TouchDown(kFinger, {c.x, c.y});
                holding = true;
                waitUntil = now + c.seconds;
                // Moves on before returning, or the same touch would start again after the lift.
                ++next;
                return;
            case Command::Kind::Tap:
                out << "havlok: script: tap " << c.path << (engine::UI::Press(c.path) ? "\n" : " (refused)\n");
                break;
            case Command::Kind::Until: {
                if (waitUntil < 0) waitUntil = now + c.seconds;
                const bool reached = game::GameManager::IsCurrentGameState(static_cast<game::GameState>(c.state));
                if (!reached && now < waitUntil) return;
                // Running out of time is reported, but the script carries on.
                if (!reached)
                    out << "havlok: script line " << c.line << ": gave up waiting for "
                        << game::EnumName(static_cast<game::GameState>(c.state)) << "\n";
                // Without this reset, the next wait would inherit the old deadline and end early.
                waitUntil = -1;
                break;
            }
        }
        ++next;
    }
}

}  // namespace app
