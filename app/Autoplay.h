#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Collider;
}

namespace game {
class Enemy;
class EnemyVariantEffect;
}

namespace app {

// One level the headless player has played, to the Havlok or to the end of its round.
struct LevelResult {
    int chapter = 0;        // 1-based, as a player reads it
    int level = 0;          // 1-based within the chapter
    bool completed = false; // the Havlok was reached
    int distance = 0;       // the run's score: whole metres
    float seconds = 0;      // game time from the start to the Havlok or the end of the round
    int kills = 0;
    double cash = 0;
    double experience = 0;
    int loot = 0;           // weapons collected (lost again when the round ends in death)
    int deaths = 0;
    int revives = 0;
    int grenades = 0;   // thrown by the player
    int barrels = 0;    // blown up
    int pickups = 0;    // collected
    // A boss level's fight: the boss, the game seconds from the fight's start to its death, and its drop.
    std::string boss;
    float bossFightSeconds = 0;
    std::string bossDrop;
};

// The headless player of `havlok play`: from the main menu it starts the current level as the hub's play
// button does, holds the finger down and weaves it from side to side while the run goes on, lifts it at the
// Havlok and taps on from the level-complete card. After a death it watches an advertisement to continue
// when the offer's button allows it, once a run, and declines the offer otherwise; then it presses on or goes
// back to the menu from the end-of-round card, alternately. It stops once `levels` levels are complete, and
// says what a player would see on `out`.
class Autoplay {
public:
    Autoplay(std::ostream& out, int levels, float dieAfter = -1);

    // After each frame; queues the finger's moves for the next one.
    void Step();
    bool Done() const { return phase == Phase::Done; }

    int LevelsStarted() const { return levelsStarted; }
    int Deaths() const { return deaths; }
    int LevelsCompleted() const { return completed; }
    int Revives() const { return revives; }
    // Every level played, in order: completed ones and those whose round ended.
    const std::vector<LevelResult>& Results() const { return results; }

    // Real seconds the player waits on a screen before pressing.
    float menuWait = 0.5f;
    float cardWait = 0.5f;
    float offerWait = 0.5f;
    // Seconds into each run after which the player is struck down, standing in for the zombies; < 0: never.
    float dieAfter = -1;

private:
    enum class Phase { WaitMenu, Menu, Run, Arriving, Offer, WatchingAd, Dying, Card, LevelComplete, Done };

    void Enter(Phase next);
    float InPhase() const;
    std::string Where() const;
    void LevelStarted();
    // Now and then, as the seeded draw says, a grenade from the player's stock at a pack of zombies close ahead;
    // on a boss level, kept for the packs of the fight and thrown at once.
    void MaybeThrowGrenade();
    void StartLevel();
    void Steer();
    void Lift();
    void Arrived();
    void Die();
    void AnswerOffer();
    void WatchAd();
    void PressOnOrBack();
    void TapOnFromLevelComplete();
    // The level's fight so far, into current; the experience is counted frame by frame.
    void CountExperience();
    void EndLevel(bool reachedHavlok);
    // The finger's x: aside from a zombie about to strike, else in front of the zombie that comes first (in a
    // boss fight, of those close enough to matter), the boss when no zombie is, or the weave.
    float AimX();
    // The x the player should step away from: where a boss's shot or beam crosses the player's row soon,
    // within reach of px; none when nothing does.
    bool ShotDanger(float px, float pz, float& dangerX);
    // What hurts on contact around the player's path this frame: puddles, shards, shots, beams, the boss.
    void GatherHazards(float px, float pz);
    // Whether the player running on at speed from (x, pz) would touch one of them in the next moments.
    bool LineBlocked(float x, float pz, float speed) const;
    // The x nearest goal whose line is clear, goal itself when it is; the player's own x when none is.
    float ClearX(float goal, float px, float pz, float speed) const;
    // The boss of the level, its fight and its drop, as they happen.
    void WatchBoss();

    std::ostream& out;
    int levelsWanted;
    Phase phase = Phase::WaitMenu;
    double phaseStart = 0;
    int levelsStarted = 0;
    int deaths = 0;
    int revives = 0;
    int cards = 0;   // end-of-round cards answered
    int completed = 0;
    bool revivedThisRun = false;
    std::vector<LevelResult> results;
    // The level being played.
    LevelResult current;
    float levelStartTime = 0;
    bool fingerDown = false;
    float weave = 0;
    float fingerX = -1;
    bool regrip = false;
    engine::Ref<const game::Enemy> aimedAt;
    // The boss's shots in play last frame and where they were, to tell where they are heading.
    struct SeenShot {
        const game::EnemyVariantEffect* shot = nullptr;
        engine::Vector3 at;
    };
    std::vector<SeenShot> shotsSeen, shotsNow;
    engine::Vector3 bossSeen;
    bool bossWasSeen = false;
    std::vector<engine::Collider*> probeHits;
    struct SeenHazard {
        const engine::Collider* collider = nullptr;
        engine::Vector3 at;
    };
    struct Hazard {
        engine::Vector3 at, velocity;
        float halfWidth = 0, halfDepth = 0;
    };
    std::vector<SeenHazard> hazardsSeen, hazardsNow;
    std::vector<Hazard> hazards;
    int deathsAtStart = 0;
    int revivesAtStart = 0;
    int lastPlayerLevel = 0;
    double lastPlayerXP = 0;
    double lastRequiredXP = 0;
    bool levelOpen = false;
    float nextGrenadeDraw = 0;
    int grenadesThrown = 0;
    int barrelsAtStart = 0;
    bool bossReported = false;
    bool bossDropSeen = false;
};

}  // namespace app
