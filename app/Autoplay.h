#pragma once
#include <ostream>
#include <string>

namespace app {

// The headless player of `havlok play`: from the main menu it starts the current level, lets the run go,
// gives up the continue offer after a death, and then presses on or goes back to the menu from the
// end-of-round card (or taps on from the level-complete card), alternately. It says what a player would
// see on `out`.
class Autoplay {
public:
    explicit Autoplay(std::ostream& out);

    // After each frame.
    void Step();

    int LevelsStarted() const { return levelsStarted; }
    int Deaths() const { return deaths; }
    int LevelsCompleted() const { return levelsCompleted; }

    // Real seconds the player waits on a screen before pressing, and runs before the run is given up.
    float menuWait = 0.5f;
    float runSeconds = 3.0f;
    float cardWait = 0.5f;

private:
    enum class Phase { WaitMenu, Menu, Run, Dying, Card, LevelComplete };

    void Enter(Phase next);
    float InPhase() const;
    std::string Where() const;
    void StartLevel();
    void Die();
    void PressOnOrBack();
    void TapOnFromLevelComplete();

    std::ostream& out;
    Phase phase = Phase::WaitMenu;
    double phaseStart = 0;
    int levelsStarted = 0;
    int deaths = 0;
    int levelsCompleted = 0;
};

}  // namespace app
