#include "app/Autoplay.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/Button.h"
#include "engine/DeviceInfo.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "meta/ConsumablesManager.h"
#include "meta/LootManager.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"
#include "run/ExplosiveProp.h"
#include "run/GameManager.h"
#include "run/Grenade.h"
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

// Where the finger rests: low on the screen, clear of the interface.
float FingerHeight() { return static_cast<float>(engine::DeviceInfo::screenHeight) * 0.3f; }
float WeaveX(float weave) { return static_cast<float>(engine::DeviceInfo::screenWidth) * (0.5f + 0.18f * std::sin(weave)); }
// The finger closes on the zombie it aims at by at most this share of the screen's width per frame, and by
// this many pixels per metre of the gap.
constexpr float kAimStep = 0.02f;
constexpr float kAimGain = 40;
// Zombies further ahead than this are left for later; one nearer than kDodgeReach and within kDodgeWidth of
// the player's line is stepped around.
constexpr float kAimReach = 45;
constexpr float kDodgeReach = 3.5f;
constexpr float kDodgeWidth = 0.9f;
// The lane the player can reach, a little inside its edges.
constexpr float kLaneHalfWidth = 2.6f;
// Every second of real time the player may throw a grenade: by this chance, when this many zombies are within
// this many metres ahead.
constexpr float kGrenadeDrawEvery = 1;
constexpr float kGrenadeChance = 0.3f;
constexpr int kPackSize = 4;
constexpr float kPackReach = 12;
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
            CountExperience();
            WatchBoss();
            if (StateIs(GameState::InGame)) {
                if (GameManager::instance) current.distance = GameManager::instance->CurrentScore();
                if (dieAfter >= 0 && InPhase() >= dieAfter) {
                    Die();
                } else {
                    Steer();
                    MaybeThrowGrenade();
                }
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
            if (!player || !player->currentMovementTarget) Enter(completed >= levelsWanted
                                                                    ? Phase::Done
                                                                    : Phase::LevelComplete);
            break;
        }
        case Phase::Dying:
            if (StateIs(GameState::GameOver)) {
                EndLevel(false);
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
    levelOpen = true;
    bossReported = bossDropSeen = false;
    deathsAtStart = deaths;
    revivesAtStart = revives;
    lastPlayerLevel = game::XPManager::CurrentPlayerLevel;
    lastPlayerXP = game::XPManager::CurrentPlayerXP;
    lastRequiredXP = game::XPManager::CurrentRequiredXP();
    current.chapter = chapters ? chapters->currentChapterIndex + 1 : 0;
    current.level = chapters ? chapters->currentSafeHouseIndex + 1 : 0;
    levelStartTime = engine::Time::time;
    grenadesThrown = 0;
    barrelsAtStart = game::ExplosiveProp::ExplodedCount();
    nextGrenadeDraw = engine::Time::unscaledTime + kGrenadeDrawEvery;
    out << "havlok: level started: " << Where() << "\n";
    Enter(Phase::Run);
}

void Autoplay::MaybeThrowGrenade() {
    const float now = engine::Time::unscaledTime;
    if (now < nextGrenadeDraw) return;
    nextGrenadeDraw = now + kGrenadeDrawEvery;
    // The draw comes first, from the game's generator, so --seed decides when the player throws.
    if (engine::Random::value() >= kGrenadeChance) return;
    game::Player* player = game::Player::instance.get();
    const game::EnemyManager* roster = game::EnemyManager::instance.get();
    using Consumable = game::ConsumablesManager::Consumable;
    if (!player || !roster || player->IsInVehicle() || game::Grenade::InFlight() > 0 ||
        game::ConsumablesManager::GetConsumableAmount(Consumable::Grenade) <= 0)
        return;
    int pack = 0;
    for (const auto& ref : roster->activeEnemies) {
        const game::Enemy* z = ref.get();
        if (!z || z->currentEnemyState == game::EnemyState::Dying) continue;
        const float d = z->CurrentDistanceFromPlayer();
        pack += d > 0 && d < kPackReach ? 1 : 0;
    }
    if (pack < kPackSize) return;
    // What the HUD's grenade button does: one from the stock, the throw, and the game slowed until the blast.
    game::ConsumablesManager::AddConsumableAmount(-1, Consumable::Grenade);
    player->ThrowGrenade();
    engine::Time::timeScale = 0.2f;
    ++grenadesThrown;
    out << "havlok: grenade thrown at " << pack << " zombies close ahead\n";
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
    // The thumb keeps the runner in front of the nearest zombie ahead, and weaves when there is none.
    weave += engine::Time::unscaledDeltaTime * 0.9f;
    const engine::Vector2 at{AimX(), FingerHeight()};
    if (regrip) {
        regrip = false;
        Lift();
        return;
    }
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

float Autoplay::AimX() {
    const float width = static_cast<float>(engine::DeviceInfo::screenWidth);
    if (fingerX < 0) fingerX = WeaveX(weave);
    const game::Player* player = game::Player::instance.get();
    const game::EnemyManager* roster = game::EnemyManager::instance.get();
    if (!player || !roster) return fingerX;
    const float px = player->GetNodePositon().x;
    // Shoot the nearest zombie still far enough to be shot down; step aside from one about to strike.
    auto shootable = [](const game::Enemy* z) {
        const float d = z ? z->CurrentDistanceFromPlayer() : 0;
        return z && z->currentEnemyState != game::EnemyState::Dying && d > kDodgeReach && d < kAimReach;
    };
    // The zombie aimed at is kept until it falls, so the shots are not spread over several.
    const game::Enemy* target = shootable(aimedAt.get()) ? aimedAt.get() : nullptr;
    const game::Enemy* threat = nullptr;
    float best = 0;
    for (const auto& ref : roster->activeEnemies) {
        const game::Enemy* z = ref.get();
        if (!z || z->currentEnemyState == game::EnemyState::Dying) continue;
        const float d = z->CurrentDistanceFromPlayer();
        const float cost = std::fabs(z->position.x - px) + 0.05f * d;
        if (!aimedAt && shootable(z) && (!target || cost < best)) target = z, best = cost;
        if (d > 0 && d <= kDodgeReach && std::fabs(z->position.x - px) < kDodgeWidth &&
            (!threat || d < threat->CurrentDistanceFromPlayer()))
            threat = z;
    }
    aimedAt = target;
    float goal;
    if (threat) {
        const float side = threat->position.x > px ? -1.0f : 1.0f;
        goal = threat->position.x + side * kDodgeWidth * 1.5f;
        if (std::fabs(goal) > kLaneHalfWidth) goal = threat->position.x - side * kDodgeWidth * 1.5f;
    } else if (target) {
        goal = target->position.x;
    } else if (const game::Boss* boss = game::Boss::instance.get();
               boss && !boss->IsDead() && game::Boss::CurrentIntroState() == game::Boss::IntroState::Gameplay) {
        goal = boss->transform()->position().x;
    } else {
        const float weaveTo = WeaveX(weave);
        fingerX += engine::Mathf::Clamp(weaveTo - fingerX, -kAimStep * width, kAimStep * width);
        return fingerX;
    }
    const float gap = engine::Mathf::Clamp(goal, -kLaneHalfWidth, kLaneHalfWidth) - px;
    const float wanted = fingerX + engine::Mathf::Clamp(gap * kAimGain, -kAimStep * width, kAimStep * width);
    // A drag that has reached the screen's edge starts again from the middle, as a thumb grips anew.
    if (wanted < 0.05f * width || wanted > 0.95f * width) {
        regrip = true;
        fingerX = 0.5f * width;
        return fingerX;
    }
    fingerX = wanted;
    return fingerX;
}

void Autoplay::WatchBoss() {
    const game::Boss* boss = game::Boss::instance.get();
    if (!boss || bossDropSeen) return;
    if (current.boss.empty()) {
        current.boss = boss->gameObject()->name;
        // A copy is named after its template with a mark of its own.
        if (const size_t mark = current.boss.find("(Clone)"); mark != std::string::npos) current.boss.erase(mark);
        out << "havlok: boss ahead: " << current.boss << "\n";
    }
    if (!bossReported && boss->IsDead()) {
        bossReported = true;
        const float start = boss->FightStartedAt() >= 0 ? boss->FightStartedAt() : boss->DiedAt();
        current.bossFightSeconds = boss->DiedAt() - start;
        std::ostringstream secs;
        secs << std::fixed << std::setprecision(1) << current.bossFightSeconds;
        out << "havlok: boss defeated: " << current.boss << " after " << secs.str() << " s of fight\n";
    }
    if (bossReported && boss->LootDropped()) {
        bossDropSeen = true;
        const game::LootManager* loot = game::LootManager::instance.get();
        if (loot && !loot->currentLootCollection.empty()) {
            const game::LootItem& item = loot->currentLootCollection.back();
            current.bossDrop = std::string(game::EnumName(item.rarity)) + " " + std::string(game::EnumName(item.lootType));
            if (item.zoneLootItem) current.bossDrop += " " + std::string(game::EnumName(item.zoneLootItem->weaponId));
        }
        out << "havlok: boss drop: " << (current.bossDrop.empty() ? "none" : current.bossDrop) << "\n";
    }
}

void Autoplay::CountExperience() {
    const int level = game::XPManager::CurrentPlayerLevel;
    const double xp = game::XPManager::CurrentPlayerXP;
    // A level-up spends what the level needed; the rest starts the next level.
    if (level > lastPlayerLevel)
        current.experience += (lastRequiredXP - lastPlayerXP) + xp;
    else if (xp > lastPlayerXP)
        current.experience += xp - lastPlayerXP;
    if (level != lastPlayerLevel) lastRequiredXP = game::XPManager::CurrentRequiredXP();
    lastPlayerLevel = level;
    lastPlayerXP = xp;
}

void Autoplay::EndLevel(bool reachedHavlok) {
    if (!levelOpen) return;
    levelOpen = false;
    CountExperience();
    current.completed = reachedHavlok;
    current.seconds = engine::Time::time - levelStartTime;
    current.deaths = deaths - deathsAtStart;
    current.revives = revives - revivesAtStart;
    if (const GameManager* gm = GameManager::instance.get()) {
        current.kills = gm->ZombiesKilledThisRound();
        current.cash = gm->CashEarnedThisRound();
        current.pickups = gm->PowerupsThisRound();
    }
    current.grenades = grenadesThrown;
    current.barrels = game::ExplosiveProp::ExplodedCount() - barrelsAtStart;
    if (const game::LootManager* loot = game::LootManager::instance.get())
        current.loot = static_cast<int>(reachedHavlok ? loot->currentLootCollection.size() : loot->lostLootCollection.size());
    if (reachedHavlok) ++completed;
    results.push_back(current);
}

void Autoplay::Arrived() {
    Lift();
    EndLevel(true);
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
