#include "app/Autoplay.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "enemies/Boss.h"
#include "enemies/Boss_Hermit.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyVariantEffect.h"
#include "engine/Button.h"
#include "engine/Bounds.h"
#include "engine/Collider.h"
#include "engine/DeviceInfo.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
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

// How far ahead of the player a zombie is now. The zombie's own figure is renewed only while it walks, not
// while a hit holds it back.
float Ahead(const game::Enemy& z, const game::Player& player) { return z.position.z - player.GetNodePositon().z; }

// The boss being fought now (alive, past its intro), or none.
const game::Boss* FoughtBoss() {
    const game::Boss* boss = game::Boss::instance.get();
    return boss && !boss->IsDead() && game::Boss::CurrentIntroState() == game::Boss::IntroState::Gameplay ? boss : nullptr;
}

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
constexpr float kAimStep = 0.04f;
constexpr float kAimGain = 40;
// Zombies further ahead than this are left for later; one nearer than kDodgeReach and within kDodgeWidth of
// the player's line is stepped around.
constexpr float kAimReach = 45;
constexpr float kDodgeReach = 3.5f;
constexpr float kDodgeWidth = 0.9f;
// Metres of distance a step of one metre to the side is worth when choosing whom to shoot, and the metres
// another zombie must be nearer to take the aim away. In a boss fight the zombies further than
// kBossFirstReach are left while the boss is shot.
constexpr float kSideCost = 1.5f;
constexpr float kKeepAim = 2;
constexpr float kBossFirstReach = 45;
// In a fight the player stands, so a zombie comes right up to it: it is shot until this near.
constexpr float kFightNear = 0.3f;
// A runner's blast reaches this far: it is shot as if it were this much nearer.
constexpr float kRunnerBlast = 3.1f;
// A boss's shot or beam that will cross the player's row within kShotHorizon seconds, nearer than kShotWidth
// to the player's line, is stepped away from by kShotClearance. A leg beam reaches kBeamLength from its leg.
constexpr float kShotHorizon = 1.2f;
constexpr float kShotWidth = 1.3f;
constexpr float kShotClearance = 2;
constexpr float kBeamLength = 12;
constexpr float kBodyDepth = 1;
// A boss coming at the player is stepped away from by this much more.
constexpr float kBossBodyWidth = 1.2f;
// What hurts on contact within kGatherRadius of a point kGatherAhead metres ahead is followed from frame to
// frame; a line of the lane is clear when none of it will touch the player's body (kBodyHalfWidth by
// kBodyHalfDepth, at kProbeHeight) in the next kProbeAhead seconds, looked at every kProbeTimeStep. The lane is
// tried every kProbeSpacing metres for a clear line.
constexpr float kGatherAhead = 3;
constexpr float kGatherRadius = 8;
constexpr float kProbeHeight = 0.6f;
constexpr float kBodyHalfWidth = 0.6f;
constexpr float kBodyHalfDepth = 0.7f;
constexpr float kProbeAhead = 0.7f;
constexpr float kProbeTimeStep = 0.1f;
constexpr float kProbeSpacing = 0.35f;
constexpr int kProbeCapacity = 64;
// The lane the player can reach, a little inside its edges.
constexpr float kLaneHalfWidth = 2.6f;
// Every second of real time the player may throw a grenade: by this chance, when this many zombies are within
// this many metres ahead.
constexpr float kGrenadeDrawEvery = 1;
constexpr float kGrenadeChance = 0.3f;
constexpr int kPackSize = 4;
constexpr int kBossPackSize = 3;
// Inside the blast's reach: the grenade lands five metres ahead and clears five more.
constexpr float kPackReach = 9;
// In a fight, a grenade waits for this many in that reach, or this many within kPackClose of the player.
constexpr int kFightPackSize = 5;
constexpr int kFightCloseSize = 2;
constexpr float kPackClose = 3;
}  // namespace

Autoplay::Autoplay(std::ostream& out, int levels, float dieAfter)
    : dieAfter(dieAfter), out(out), levelsWanted(levels) {
    shotsSeen.reserve(game::Boss::MaxPoolSize);
    shotsNow.reserve(game::Boss::MaxPoolSize);
    probeHits.resize(kProbeCapacity);
    hazardsSeen.reserve(kProbeCapacity);
    hazardsNow.reserve(kProbeCapacity);
    hazards.reserve(kProbeCapacity);
}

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
    // On a boss level the grenades are kept for the fight and its packs, and thrown as soon as one is close.
    const bool bossLevel = game::ChapterManager::IsBossLevel();
    const float now = engine::Time::unscaledTime;
    if (!bossLevel) {
        if (now < nextGrenadeDraw) return;
        nextGrenadeDraw = now + kGrenadeDrawEvery;
        // The draw comes first, from the game's generator, so --seed decides when the player throws.
        if (engine::Random::value() >= kGrenadeChance) return;
    }
    game::Player* player = game::Player::instance.get();
    const game::EnemyManager* roster = game::EnemyManager::instance.get();
    using Consumable = game::ConsumablesManager::Consumable;
    if (!player || !roster || player->IsInVehicle() || game::Grenade::InFlight() > 0 ||
        game::ConsumablesManager::GetConsumableAmount(Consumable::Grenade) <= 0)
        return;
    int pack = 0, close = 0;
    for (const game::Enemy* z : roster->activeEnemies) {
        if (!z || z->currentEnemyState == game::EnemyState::Dying || z->type == game::EnemyType::Idle) continue;
        const float d = Ahead(*z, *player);
        pack += d > 0 && d < kPackReach ? 1 : 0;
        close += d > -0.5f && d < kPackClose ? 1 : 0;
    }
    // In a fight the player stands: a big pack anywhere in reach, or a few at arm's length, is worth a grenade.
    const bool fighting = FoughtBoss() != nullptr;
    if (fighting ? pack < kFightPackSize && close < kFightCloseSize : pack < (bossLevel ? kBossPackSize : kPackSize))
        return;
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
    const game::Boss* fought = FoughtBoss();
    const bool fighting = fought != nullptr;
    // The zombie that reaches the player first is shot first. A standing zombie is no danger while the player
    // stands still for a fight; a far one waits while the boss is fought.
    auto cost = [&](const game::Enemy* z) -> float {
        if (!z || z->currentEnemyState == game::EnemyState::Dying) return -1;
        const float d = Ahead(*z, *player);
        if (d <= (fighting ? kFightNear : kDodgeReach) || d >= kAimReach) return -1;
        if (fighting && (z->type == game::EnemyType::Idle || d > kBossFirstReach)) return -1;
        return d + kSideCost * std::fabs(z->position.x - px) - (z->type == game::EnemyType::Speed ? kRunnerBlast * 2 : 0);
    };
    const game::Enemy* target = nullptr;
    const game::Enemy* threat = nullptr;
    float best = 0;
    for (const game::Enemy* z : roster->activeEnemies) {
        if (!z || z->currentEnemyState == game::EnemyState::Dying) continue;
        const float d = Ahead(*z, *player);
        if (const float c = cost(z); c >= 0 && (!target || c < best)) target = z, best = c;
        const float width = z->type == game::EnemyType::Speed ? kRunnerBlast : kDodgeWidth;
        // In a fight the player stands: a walker near it is shot, not stepped around (it would follow); a runner's
        // blast is still stepped away from.
        if ((!fighting || z->type == game::EnemyType::Speed) && d > 0 && d <= kDodgeReach && std::fabs(z->position.x - px) < width &&
            (!threat || d < Ahead(*threat, *player)))
            threat = z;
    }
    // The zombie aimed at keeps the aim unless another is clearly nearer, so the shots are not spread over two.
    if (const float kept = cost(aimedAt.get()); kept >= 0 && kept <= best + kKeepAim) target = aimedAt.get();
    aimedAt = target;
    // Where the player is and how fast it runs on, for what lies on its way.
    const float pz = player->GetNodePositon().z;
    const float speed = player->GetSpeed();
    GatherHazards(px, pz);
    float goal;
    float dangerX = 0;
    if (ShotDanger(px, pz, dangerX)) {
        goal = dangerX + (px >= dangerX ? kShotClearance : -kShotClearance);
        if (std::fabs(goal) > kLaneHalfWidth) goal = dangerX - (px >= dangerX ? kShotClearance : -kShotClearance);
    } else if (threat) {
        const float side = threat->position.x > px ? -1.0f : 1.0f;
        goal = threat->position.x + side * kDodgeWidth * 1.5f;
        if (std::fabs(goal) > kLaneHalfWidth) goal = threat->position.x - side * kDodgeWidth * 1.5f;
    } else if (target) {
        goal = target->position.x;
    } else if (fought) {
        goal = fought->transform()->position().x;
    } else if (!LineBlocked(px, pz, speed)) {
        const float weaveTo = WeaveX(weave);
        fingerX += engine::Mathf::Clamp(weaveTo - fingerX, -kAimStep * width, kAimStep * width);
        return fingerX;
    } else {
        goal = px;
    }
    // Around a puddle or a shot on the way there.
    const float gap = ClearX(goal, px, pz, speed) - px;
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

bool Autoplay::ShotDanger(float px, float pz, float& dangerX) {
    shotsNow.clear();
    bool found = false;
    float soonest = kShotHorizon;
    auto consider = [&](float x, float t) {
        if (t < 0 || t > soonest || std::fabs(x - px) > kShotWidth) return;
        soonest = t;
        dangerX = x;
        found = true;
    };
    const float dt = engine::Time::deltaTime;
    for (const auto& pool : game::Boss::projectilePool)
        for (const auto& ref : pool) {
            const game::EnemyVariantEffect* shot = ref.get();
            if (!shot || !shot->gameObject()->activeInHierarchy() || shotsNow.size() == shotsNow.capacity()) continue;
            const engine::Vector3 at = shot->transform()->position();
            shotsNow.push_back({shot, at});
            engine::Vector3 velocity;
            for (const SeenShot& seen : shotsSeen)
                if (seen.shot == shot && dt > 0) velocity = (at - seen.at) / dt;
            if (std::fabs(at.z - pz) < 1) {
                consider(at.x, 0);   // beside the player already, or held where it was fired
            } else if (velocity.z < -0.1f && at.z > pz) {
                const float t = (at.z - pz) / -velocity.z;
                consider(at.x + velocity.x * t, t);
            }
        }
    std::swap(shotsSeen, shotsNow);
    // The boss itself, when it comes down the lane at the player.
    const game::Boss* boss = game::Boss::instance.get();
    if (boss && !boss->IsDead()) {
        const engine::Vector3 at = boss->transform()->position();
        if (bossWasSeen && dt > 0) {
            const engine::Vector3 velocity = (at - bossSeen) / dt;
            if (velocity.z < -1 && at.z > pz - 1) {
                const float t = (at.z - pz) / -velocity.z;
                if (t <= kShotHorizon && std::fabs(at.x - px) <= kShotWidth + kBossBodyWidth && t < soonest) {
                    soonest = t;
                    // Stepped away from far enough to clear its body too.
                    dangerX = at.x + (px >= at.x ? -kBossBodyWidth : kBossBodyWidth) * 0.5f;
                    found = true;
                }
            }
        }
        bossSeen = at;
        bossWasSeen = true;
    } else {
        bossWasSeen = false;
    }
    // A leg beam charging or firing runs back from its leg along the lane.
    if (const auto* hermit = dynamic_cast<const game::Boss_Hermit*>(game::Boss::instance.get()); hermit && !hermit->IsDead()) {
        auto beam = [&](const engine::Ref<engine::GameObject>& charge, const engine::Ref<engine::GameObject>& shot) {
            const engine::GameObject* c = charge.get();
            const engine::GameObject* s = shot.get();
            if (!s || !((c && c->activeInHierarchy()) || s->activeInHierarchy())) return;
            // The beam runs from its leg along the shot's own back axis.
            const engine::Vector3 from = s->transform()->position();
            const engine::Vector3 to = s->transform()->TransformPoint({0, 0, -kBeamLength});
            if (std::fabs(to.z - from.z) < 0.01f) return;
            // The player's body reaches a little past its node, so a beam ending just short of it still hurts.
            const float share = (pz - from.z) / (to.z - from.z);
            const float slack = kBodyDepth / std::fabs(to.z - from.z);
            if (share >= 0 && share <= 1 + slack)
                consider(from.x + (to.x - from.x) * engine::Mathf::Clamp01(share), 0);
        };
        beam(hermit->spawnedLeftLegCharge, hermit->spawnedLeftLegShot);
        beam(hermit->spawnedRightLegCharge, hermit->spawnedRightLegShot);
    }
    return found;
}

void Autoplay::GatherHazards(float px, float pz) {
    hazardsNow.clear();
    hazards.clear();
    const game::Boss* boss = game::Boss::instance.get();
    const float dt = engine::Time::deltaTime;
    const int n = engine::Physics::OverlapSphereNonAlloc({px, kProbeHeight, pz + kGatherAhead}, kGatherRadius,
                                                        probeHits.data(), kProbeCapacity, engine::Physics::AllLayers,
                                                        engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* hit = probeHits[static_cast<size_t>(i)];
        if (!hit || !hit->enabled() || !hit->gameObject()->activeInHierarchy()) continue;
        // What hurts on contact: an effect's own collider (a puddle, a shard, a shot, a beam), or a boss.
        engine::GameObject* go = hit->gameObject();
        if (!go->GetComponent<game::EnemyVariantEffect>() && !(boss && go == boss->gameObject())) continue;
        const engine::Bounds box = hit->bounds();
        engine::Vector3 velocity;
        for (const SeenHazard& seen : hazardsSeen)
            if (seen.collider == hit && dt > 0) velocity = (box.center - seen.at) / dt;
        hazardsNow.push_back({hit, box.center});
        hazards.push_back({box.center, velocity, box.extents.x, box.extents.z});
    }
    std::swap(hazardsSeen, hazardsNow);
}

bool Autoplay::LineBlocked(float x, float pz, float speed) const {
    // Where the player's body will be and where each hazard will be, a moment at a time.
    for (const Hazard& h : hazards)
        for (float t = 0; t <= kProbeAhead; t += kProbeTimeStep) {
            const float hx = h.at.x + h.velocity.x * t;
            const float hz = h.at.z + h.velocity.z * t;
            if (std::fabs(hx - x) < h.halfWidth + kBodyHalfWidth && std::fabs(hz - (pz + speed * t)) < h.halfDepth + kBodyHalfDepth)
                return true;
        }
    return false;
}

float Autoplay::ClearX(float goal, float px, float pz, float speed) const {
    goal = engine::Mathf::Clamp(goal, -kLaneHalfWidth, kLaneHalfWidth);
    if (!LineBlocked(goal, pz, speed)) return goal;
    float best = px;
    float bestGap = -1;
    for (float x = -kLaneHalfWidth; x <= kLaneHalfWidth + 0.01f; x += kProbeSpacing) {
        const float gap = std::fabs(x - goal);
        if ((bestGap < 0 || gap < bestGap) && !LineBlocked(x, pz, speed)) best = x, bestGap = gap;
    }
    return best;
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
            if (item.zoneLootItem) current.bossDrop.append(" ").append(game::EnumName(item.zoneLootItem->weaponId));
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
