#include "app/Autoplay.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/Button.h"
#include "engine/DeviceInfo.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "screens/UI_Continue.h"
#include "screens/UI_MainMenu.h"
#include "ui/PanelID.h"
#include "ui/PanelManager.h"

namespace app {

using game::GameManager;
using game::GameState;
using game::PanelID;

namespace {
constexpr int kFinger = 0;
constexpr const char* kLevelCompleteButton = "UI/Canvas/ZoneComplete/Continue";
// The continue offer's buttons and the no-advertisement popup's, tapped as a finger would.
constexpr const char* kWatchButton = "UI/Canvas/Continue/Watch";
constexpr const char* kDeclineButton = "UI/Canvas/Continue/NoThanks";
constexpr const char* kPopupConfirmButton = "UI/PopupsCanvas/Popups/Default/Confirm";

bool StateIs(GameState s) { return GameManager::instance && GameManager::IsCurrentGameState(s); }

bool PanelShown(PanelID panel) {
    const game::PanelManager* panels = game::PanelManager::Instance.get();
    return panels && panels->IsScreenEnabled(panel);
}

void Switch(PanelID from, PanelID to) {
    if (game::PanelManager* panels = game::PanelManager::Instance.get()) panels->SwitchToScreen(from, to);
}

// Where the finger rests: low in the middle of the screen, clear of the interface.
engine::Vector2 FingerAt(float weave) {
    const float w = static_cast<float>(engine::DeviceInfo::screenWidth);
    const float h = static_cast<float>(engine::DeviceInfo::screenHeight);
    return {w * (0.5f + 0.18f * std::sin(weave)), h * 0.3f};
}
}  // namespace

Autoplay::Autoplay(std::ostream& out, int levels, float dieAfter)
    : dieAfter(dieAfter), out(out), levelsWanted(levels) {}

void Autoplay::Enter(Phase next) {
    phase = next;
    phaseStart = engine::Time::unscaledTime;
}

float Autoplay::InPhase() const { return static_cast<float>(engine::Time::unscaledTime - phaseStart); }

std::string Autoplay::Where() const {
    const game::ChapterManager* chapters = game::ChapterManager::instance.get();
    if (!chapters) return "no chapter";
    return "chapter " + std::to_string(chapters->currentChapterIndex + 1) + ", level " +
           std::to_string(chapters->currentSafeHouseIndex + 1);
}

void Autoplay::Step() {
    switch (phase) {
        case Phase::WaitMenu:
            // The first screen comes once the skins are loaded; the tutorial's first level starts by itself.
            if (StateIs(GameState::InGame)) {
                LevelStarted();
            } else if (PanelShown(PanelID::MainMenu)) {
                out << "havlok: main menu: " << Where() << "\n";
                Enter(Phase::Menu);
            }
            break;
        case Phase::Menu:
            if (InPhase() >= menuWait) StartLevel();
            break;
        case Phase::Run:
            if (StateIs(GameState::InGame)) {
                if (GameManager::instance) current.distance = GameManager::instance->CurrentScore();
                if (dieAfter >= 0 && InPhase() >= dieAfter)
                    Die();
                else
                    Steer();
            } else if (StateIs(GameState::Havlok)) {
                Arrived();
            } else if (StateIs(GameState::Continue)) {
                // Struck down by something in the run itself.
                Lift();
                ++deaths;
                out << "havlok: died on " << Where() << "\n";
                Enter(Phase::Offer);
            }
            break;
        case Phase::Offer:
            if (InPhase() >= offerWait) AnswerOffer();
            break;
        case Phase::WatchingAd:
            WatchAd();
            break;
        case Phase::Arriving: {
            // The player walks on to the house's centre, where the level's results are saved.
            const game::Player* player = game::Player::instance.get();
            if (!player || !player->currentMovementTarget) Enter(results.size() >= static_cast<size_t>(levelsWanted)
                                                                    ? Phase::Done
                                                                    : Phase::LevelComplete);
            break;
        }
        case Phase::Dying:
            if (StateIs(GameState::GameOver)) {
                const GameManager& gm = *GameManager::instance;
                std::ostringstream cash;
                cash << std::fixed << std::setprecision(0) << gm.CashEarnedThisRound();
                out << "havlok: end of round: " << gm.ZombiesKilledThisRound() << " zombies killed, " << cash.str()
                    << " cash earned\n";
                Enter(Phase::Card);
            }
            break;
        case Phase::Card:
            if (InPhase() >= cardWait) PressOnOrBack();
            break;
        case Phase::LevelComplete:
            if (InPhase() >= cardWait) TapOnFromLevelComplete();
            break;
        case Phase::Done:
            break;
    }
}

void Autoplay::LevelStarted() {
    ++levelsStarted;
    revivedThisRun = false;
    const game::ChapterManager* chapters = game::ChapterManager::instance.get();
    current = LevelResult{};
    current.chapter = chapters ? chapters->currentChapterIndex + 1 : 0;
    current.level = chapters ? chapters->currentSafeHouseIndex + 1 : 0;
    levelStartTime = engine::Time::time;
    out << "havlok: level started: " << Where() << "\n";
    Enter(Phase::Run);
}

void Autoplay::StartLevel() {
    // What the main menu's play button does: the level's mode, then the start.
    if (game::UI_MainMenu* menu = game::UI_MainMenu::instance.get())
        menu->StartGame();
    else if (GameManager* gm = GameManager::instance.get())
        gm->StartGame();
    if (!StateIs(GameState::InGame)) {
        out << "havlok: the level did not start\n";
        Enter(Phase::Menu);
        return;
    }
    LevelStarted();
}

void Autoplay::Steer() {
    // A slow weave from side to side, as a thumb keeps the runner moving.
    weave += engine::Time::unscaledDeltaTime * 0.9f;
    const engine::Vector2 at = FingerAt(weave);
    if (!fingerDown) {
        engine::Input::TouchDown(kFinger, at);
        fingerDown = true;
    } else {
        engine::Input::TouchMove(kFinger, at);
    }
}

void Autoplay::Lift() {
    if (!fingerDown) return;
    engine::Input::TouchUp(kFinger);
    fingerDown = false;
}

void Autoplay::Arrived() {
    Lift();
    current.seconds = engine::Time::time - levelStartTime;
    results.push_back(current);
    std::ostringstream secs;
    secs << std::fixed << std::setprecision(1) << current.seconds;
    out << "havlok: level complete, the Havlok is reached: " << current.distance << " m in " << secs.str()
        << " s; next: " << Where() << "\n";
    Enter(Phase::Arriving);
}

void Autoplay::Die() {
    game::Player* player = game::Player::instance.get();
    if (!player) return;
    Lift();
    ++deaths;
    std::ostringstream secs;
    secs << std::fixed << std::setprecision(1) << InPhase();
    out << "havlok: died on " << Where() << " after " << secs.str() << " s\n";
    player->Die(nullptr);
    if (!game::UI_Continue::instance) {
        // Without the offer on screen the death is confirmed here.
        player->ConfirmDeath();
        Enter(Phase::Dying);
        return;
    }
    Enter(Phase::Offer);
}

void Autoplay::AnswerOffer() {
    const game::UI_Continue* offer = game::UI_Continue::instance.get();
    const bool canWatch = offer && offer->continueButton && offer->continueButton->interactable;
    if (canWatch && !revivedThisRun && engine::UI::Press(kWatchButton)) {
        out << "havlok: watches an advertisement to continue\n";
        Enter(Phase::WatchingAd);
        return;
    }
    out << "havlok: the continue offer is declined\n";
    if (!engine::UI::Press(kDeclineButton) && game::UI_Continue::instance) game::UI_Continue::instance->DidNotContinue();
    Enter(Phase::Dying);
}

void Autoplay::WatchAd() {
    const game::UI_Continue* offer = game::UI_Continue::instance.get();
    if (StateIs(GameState::InGame)) {
        ++revives;
        revivedThisRun = true;
        out << "havlok: revived by the advertisement on " << Where() << "\n";
        // The run goes on from here; a later strike comes dieAfter seconds after the revive.
        Enter(Phase::Run);
    } else if (PanelShown(PanelID::Popups)) {
        // No connection: the popup says so; once it is confirmed the countdown runs out.
        if (engine::UI::Press(kPopupConfirmButton)) {
            out << "havlok: no advertisement is available\n";
            Enter(Phase::Dying);
        }
    } else if (!offer || !offer->OfferOpen()) {
        out << "havlok: the advertisement did not play to its end; the death is confirmed\n";
        Enter(Phase::Dying);
    }
}

void Autoplay::PressOnOrBack() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // Every other card: the restart button, else the menu button.
    if (++cards % 2 == 1) {
        out << "havlok: pressed on from the end-of-round card\n";
        gm->StartGame();
        Switch(PanelID::EOR, PanelID::HUD);
        LevelStarted();
    } else {
        gm->ReturnToMenu(PanelID::EOR, true);
        out << "havlok: back to the main menu: " << Where() << "\n";
        Enter(Phase::Menu);
    }
}

void Autoplay::TapOnFromLevelComplete() {
    out << "havlok: tapped on from the level-complete card\n";
    engine::UI::Press(kLevelCompleteButton);
    // After the first level of the first chapter the next level starts at once; else the menu comes.
    if (StateIs(GameState::InGame)) {
        LevelStarted();
    } else {
        out << "havlok: back to the main menu: " << Where() << "\n";
        Enter(Phase::Menu);
    }
}

}  // namespace app
