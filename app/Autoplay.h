#pragma once
#include <ostream>
#include <string>

namespace app {

// The headless player of `havlok play`: from the main menu it starts the current level and lets the run go.
// After a death it watches an advertisement to continue when the offer's button allows it, once a run, and
// declines the offer otherwise; then it presses on or goes back to the menu from the end-of-round card (or
// taps on from the level-complete card), alternately. It says what a player would see on `out`.
class Autoplay {
public:
    explicit Autoplay(std::ostream& out);

    // After each frame.
    void Step();

    int LevelsStarted() const { return levelsStarted; }
    int Deaths() const { return deaths; }
    int LevelsCompleted() const { return levelsCompleted; }
    int Revives() const { return revives; }

    // Real seconds the player waits on a screen before pressing, and runs before the run is given up.
    float menuWait = 0.5f;
    float runSeconds = 3.0f;
    float cardWait = 0.5f;
    float offerWait = 0.5f;

private:
    enum class Phase { WaitMenu, Menu, Run, Offer, WatchingAd, Dying, Card, LevelComplete };

    void Enter(Phase next);
    float InPhase() const;
    std::string Where() const;
    void StartLevel();
    void Die();
    void AnswerOffer();
    void WatchAd();
    // A level has started: the next death may be revived again.
    void LevelStarted();
    void PressOnOrBack();
    void TapOnFromLevelComplete();

    std::ostream& out;
    Phase phase = Phase::WaitMenu;
    double phaseStart = 0;
    int levelsStarted = 0;
    int deaths = 0;
    int levelsCompleted = 0;
    int revives = 0;
    int cards = 0;   // end-of-round cards answered
    bool revivedThisRun = false;
};

}  // namespace app
