#include "app/Autoplay.h"

#include <iomanip>
#include <sstream>

#include "engine/Button.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "meta/LootManager.h"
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
bool StateIs(GameState s) { return GameManager::instance && GameManager::IsCurrentGameState(s); }

// The continue offer's buttons and the no-advertisement popup's, tapped as a finger would.
constexpr const char* kWatchButton = "UI/Canvas/Continue/Watch";
constexpr const char* kDeclineButton = "UI/Canvas/Continue/NoThanks";
constexpr const char* kPopupConfirmButton = "UI/PopupsCanvas/Popups/Default/Confirm";

bool PanelShown(PanelID panel) {
    const game::PanelManager* panels = game::PanelManager::Instance.get();
    return panels && panels->IsScreenEnabled(panel);
}

void Switch(PanelID from, PanelID to) {
    if (game::PanelManager* panels = game::PanelManager::Instance.get()) panels->SwitchToScreen(from, to);
}
}  // namespace

Autoplay::Autoplay(std::ostream& out) : out(out) {}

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
            if (StateIs(GameState::Havlok)) {
                ++levelsCompleted;
                out << "havlok: level complete, the Havlok is reached; next: " << Where() << "\n";
                Enter(Phase::LevelComplete);
            } else if (StateIs(GameState::InGame) && InPhase() >= runSeconds) {
                Die();
            }
            break;
        case Phase::Offer:
            if (InPhase() >= offerWait) AnswerOffer();
            break;
        case Phase::WatchingAd:
            WatchAd();
            break;
        case Phase::Dying:
            if (StateIs(GameState::GameOver)) {
                const GameManager& gm = *GameManager::instance;
                std::ostringstream cash;
                cash << std::fixed << std::setprecision(0) << gm.CashEarnedThisRound();
                out << "havlok: end of round: " << gm.ZombiesKilledThisRound() << " zombies killed, "
                    << cash.str() << " cash earned\n";
                Enter(Phase::Card);
            }
            break;
        case Phase::Card:
            if (InPhase() >= cardWait) PressOnOrBack();
            break;
        case Phase::LevelComplete:
            if (InPhase() >= cardWait) TapOnFromLevelComplete();
            break;
    }
}

void Autoplay::StartLevel() {
    // What the main menu's play button does.
    if (game::UI_MainMenu* menu = game::UI_MainMenu::instance.get())
        menu->StartGame();
    else if (GameManager::instance)
        GameManager::instance->StartGame();
    if (!StateIs(GameState::InGame)) {
        out << "havlok: the level did not start\n";
        Enter(Phase::Menu);
        return;
    }
    LevelStarted();
}

void Autoplay::LevelStarted() {
    ++levelsStarted;
    revivedThisRun = false;
    out << "havlok: level started: " << Where() << "\n";
    Enter(Phase::Run);
}

void Autoplay::Die() {
    game::Player* player = game::Player::instance.get();
    if (!player) return;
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
    GameManager* gm = GameManager::instance.get();
    const game::ChapterManager* chapters = game::ChapterManager::instance.get();
    if (!gm || !chapters) return;
    const game::LootManager* loot = game::LootManager::instance.get();
    const bool noLoot = !loot || loot->currentLootCollection.empty();
    // After the first level of the first chapter, with nothing to reveal, the second level follows at once.
    if (noLoot && chapters->currentChapterIndex == 0 && chapters->currentSafeHouseIndex == 1) {
        out << "havlok: tapped on from the level-complete card\n";
        gm->StartGame();
        Switch(PanelID::ZoneComplete, PanelID::HUD);
        LevelStarted();
        return;
    }
    Switch(PanelID::ZoneComplete, PanelID::MainMenu);
    gm->MenuReturnData();
    out << "havlok: back to the main menu: " << Where() << "\n";
    Enter(Phase::Menu);
}

}  // namespace app
