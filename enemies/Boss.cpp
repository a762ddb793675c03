/*
 * Carries a boss from the loading of its level to the reward for its death. At level load the
 * template's description alone tells which projectiles to pool, before a boss object exists; the
 * pools are static and are emptied when a boss is destroyed. A boss then goes from Waiting to
 * Intro when the camera comes near, and to Gameplay once its entrance is done, and its update
 * moves the shots in flight in each of these states. Death starts a shower of cash pickups as a
 * coroutine, and the end of that shower lets a stopped player go on.
 */
#include "enemies/Boss.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyVariantEffect.h"
#include "enemies/Okit.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "meta/ConsumablesManager.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/EnvironmentManager.h"
#include "run/Player.h"
#include "run/Powerup.h"
#include "screens/UI_Distance.h"
#include "screens/UI_HUD.h"

namespace game {

namespace {

constexpr const char* kTag = "[Boss] ";
// The largest distance from x = 0 that CashDirections accepts for a turned launch before it
// mirrors it.
constexpr float kLaneEdge = 2.75f;

// The boss kinds a chapter may name, by their component names.
bool IsPlayableKind(const std::string& type) {
    return type == "Boss_Tyrant" || type == "Boss_Rivuviro" || type == "Boss_Hermit";
}

// The boss kind a template's description carries, following the templates it is built on.
std::string BossKind(const nlohmann::json& description, int depth = 0) {
    // The depth limit ends a chain of templates that leads back to itself. An empty string means
    // that no layer had a component whose type begins with "Boss".
    if (!description.is_object() || depth > 16) return {};
    if (auto comps = description.find("components"); comps != description.end() && comps->is_array())
        for (const nlohmann::json& c : *comps)
            if (auto type = c.find("type"); type != c.end() && type->is_string() &&
                                              type->get_ref<const std::string&>().rfind("Boss", 0) == 0)
                return type->get<std::string>();
    // Reached only when this layer has no boss component of its own, so a template's own boss kind
    // hides that of its base.
    if (auto base = description.find("template"); base != description.end() && base->is_string())
        if (engine::Template t = engine::Template::Load(base->get<std::string>()))
            return BossKind(t.description(), depth + 1);
    return {};
}

// A field of the boss component as the template sets it: the nearest layer that names it wins.
const nlohmann::json* BossField(const nlohmann::json& description, const char* field, int depth = 0) {
    if (!description.is_object() || depth > 16) return nullptr;
    // A boss component that lacks the field does not end the search: the loop goes on, and then
    // the base template is asked. So a layer may override one field and inherit the others.
    if (auto comps = description.find("components"); comps != description.end() && comps->is_array())
        for (const nlohmann::json& c : *comps) {
            auto type = c.find("type");
            if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>().rfind("Boss", 0) != 0)
                continue;
            auto fields = c.find("fields");
            if (fields == c.end() || !fields->is_object()) continue;
            if (auto v = fields->find(field); v != fields->end()) return &*v;
        }
    if (auto base = description.find("template"); base != description.end() && base->is_string())
        if (engine::Template t = engine::Template::Load(base->get<std::string>()))
            return BossField(t.description(), field, depth + 1);
    return nullptr;
}

void SpawnLayout(const std::string& path) {
    // An empty path is a chapter without a layout for this moment, and nothing is spawned.
    if (path.empty() || !EnemySpawnManager::instance) return;
    if (std::shared_ptr<const Okit> okit = Okit::Load(path)) EnemySpawnManager::instance->SpawnKit(*okit, 0, true);
}

}  // namespace

void Boss::Describe(engine::Fields<Boss>& f) {
    // OnLevelLoad and SpawnOffsetOf look up distanceAheadOfPlayerToSpawn, projectilePrefabs and
    // projectilePoolSizes in the raw description by these same names, so a rename here must be
    // made there too.
    f.Base<Damageable>();
    f.Field("animator", &Boss::animator);
    f.Field("distanceAheadOfPlayerToSpawn", &Boss::distanceAheadOfPlayerToSpawn);
    f.Field("distanceAheadOfPlayerToTriggerFight", &Boss::distanceAheadOfPlayerToTriggerFight);
    f.Field("healthMultiplier", &Boss::healthMultiplier);
    f.Field("isAlpha", &Boss::isAlpha);
    f.Field("projectilePrefabs", &Boss::projectilePrefabs);
    f.Field("projectilePoolSizes", &Boss::projectilePoolSizes);
    f.Field("podiumSizeMultiplier", &Boss::podiumSizeMultiplier);
    f.Field("cashPickupSpawnLocation", &Boss::cashPickupSpawnLocation);
    f.Field("numberOfCashPickupsDropped", &Boss::numberOfCashPickupsDropped);
    f.Field("delayBetweenCashPickupsdropped", &Boss::delayBetweenCashPickupsdropped);
    f.Field("numberOfUpgradesPurchaseableWithPickups", &Boss::numberOfUpgradesPurchaseableWithPickups);
    f.Field("cashPickupLaunchCurve", &Boss::cashPickupLaunchCurve);
    f.Field("cashPickupLaunchDistance", &Boss::cashPickupLaunchDistance);
    f.Field("delayOnResumeLevelAfterLastCashDrop", &Boss::delayOnResumeLevelAfterLastCashDrop);
}

void Boss::DeInit() {
    // Only the shared references are dropped here; no pooled object is destroyed, unlike in
    // DestroyPooledProjectiles.
    instance = nullptr;
    currentIntroState = IntroState::Waiting;
    projectilePool.clear();
    currentPoolIndices.clear();
}

// Worked out anew at each call: a standard health of 100 with a multiplier of 30 gives 3000. The
// thirds and the health bar are measured against the value of the moment.
double Boss::MaxHealth() const { return ProgressionManager::CurrentStandardEnemyHealth * healthMultiplier; }

engine::Animator* Boss::Anim() {
    // Looked up at first need and again for as long as none is found. The result may be null, so
    // callers test it.
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    return animator.get();
}

// ---- Projectile pools ----

bool Boss::IsPlayableBossTemplate(const engine::Template& bossPrefab) {
    return bossPrefab && IsPlayableKind(BossKind(bossPrefab.description()));
}

float Boss::SpawnOffsetOf(const engine::Template& bossPrefab) {
    // Read from the description, so the offset is known before the boss is instantiated; 0 stands
    // for a missing template, field or number.
    const nlohmann::json* v = bossPrefab ? BossField(bossPrefab.description(), "distanceAheadOfPlayerToSpawn") : nullptr;
    return v && v->is_number() ? v->get<float>() : 0.0f;
}

void Boss::OnLevelLoad(const engine::Template& bossPrefab) {
    const std::string kind = bossPrefab ? BossKind(bossPrefab.description()) : std::string();
    // Refused before the pools are touched, so an earlier fill stays as it was.
    if (!IsPlayableKind(kind)) {
        engine::Debug::LogError(std::string(kTag) + "The template " + (bossPrefab ? bossPrefab.name() : "(none)") +
                                " is no boss that can fight (" + (kind.empty() ? "no boss" : kind) +
                                "); no projectiles are pooled");
        return;
    }
    // An entry that is no string still takes its place as an empty template, because a projectile
    // kind is its index in this list. The sizes below keep their places the same way, with 0 for
    // an entry that is no integer.
    std::vector<engine::Template> prefabs;
    if (const nlohmann::json* list = BossField(bossPrefab.description(), "projectilePrefabs"); list && list->is_array())
        for (const nlohmann::json& e : *list)
            prefabs.push_back(e.is_string() ? engine::Template::Load(e.get<std::string>()) : engine::Template{});
    std::vector<int> sizes;
    if (const nlohmann::json* list = BossField(bossPrefab.description(), "projectilePoolSizes"); list && list->is_array())
        for (const nlohmann::json& e : *list) sizes.push_back(e.is_number_integer() ? e.get<int>() : 0);

    // A level set up again before its boss came (the player died on the way) fills anew: the last fill's
    // projectiles, all idle then, go instead of piling up in the scene.
    DestroyPooledProjectiles();
    // Cursors and pools get the same length, one of each per kind; SpawnProjectile checks its
    // index against both.
    currentPoolIndices.assign(prefabs.size(), 0);
    projectilePool.assign(prefabs.size(), {});
    for (size_t i = 0; i < prefabs.size(); ++i) {
        // A kind beyond the end of the size list counts as 0 and is raised to 1 below. Two kinds
        // with the sizes {0} thus get one projectile each.
        int size = i < sizes.size() ? sizes[i] : 0;
        if (size < 1 || size > MaxPoolSize) {
            // A kind without one instance would hand out nothing; one is the least that works.
            engine::Debug::LogError(std::string(kTag) + kind + " asks for " + std::to_string(size) +
                                    " projectiles of kind " + std::to_string(i) + "; " +
                                    std::to_string(size < 1 ? 1 : MaxPoolSize) + " are made");
            size = size < 1 ? 1 : MaxPoolSize;
        }
        if (!prefabs[i]) {
            engine::Debug::LogError(std::string(kTag) + kind + " has no template for projectile kind " +
                                    std::to_string(i));
            // The kind keeps its empty list, so the kinds after it stay at their own index.
            continue;
        }
        for (int n = 0; n < size; ++n) {
            engine::GameObject* go = engine::Instantiate(prefabs[i]);
            if (!go) break;
            EnemyVariantEffect* shot = go->GetComponent<EnemyVariantEffect>();
            if (!shot) {
                engine::Debug::LogError(std::string(kTag) + prefabs[i].name() + " is no projectile; not pooled");
                engine::Destroy(go);
                // Every copy comes from the same template, so the remaining ones would lack the
                // component too.
                break;
            }
            // Inactive means free: SpawnProjectile passes over a shot whose object is active.
            go->SetActive(false);
            projectilePool[i].emplace_back(shot);
        }
    }
}

EnemyVariantEffect* Boss::SpawnProjectile(int projectileIndex) {
    if (projectileIndex < 0 || projectileIndex >= static_cast<int>(projectilePool.size()) ||
        projectileIndex >= static_cast<int>(currentPoolIndices.size())) {
        engine::Debug::LogError(std::string(kTag) + "No projectile pool of kind " + std::to_string(projectileIndex));
        return nullptr;
    }
    // Hands out the first idle shot from the cursor on, wrapping round the list. With three shots,
    // the cursor at 1 and shots 1 and 2 active, it steps 1, 2, 0 and returns shot 0. The cursor
    // stays on the shot it found; the next call steps past it if it is active by then.
    auto& list = projectilePool[static_cast<size_t>(projectileIndex)];
    // A projectile destroyed behind the pool's back leaves it.
    std::erase_if(list, [](const engine::Ref<EnemyVariantEffect>& e) { return !e; });
    int& cursor = currentPoolIndices[static_cast<size_t>(projectileIndex)];
    // The erase above may have shortened the list to below the cursor.
    if (cursor >= static_cast<int>(list.size())) cursor = 0;
    // Adds one shot when none is idle. It uses the prefabs of this boss object, not the
    // description that filled the pool, and MaxPoolSize does not limit this growth. Null comes
    // back when the kind has no usable prefab.
    auto make = [&]() -> EnemyVariantEffect* {
        const size_t k = static_cast<size_t>(projectileIndex);
        if (k >= projectilePrefabs.size() || !projectilePrefabs[k]) return nullptr;
        engine::GameObject* go = engine::Instantiate(projectilePrefabs[k]);
        EnemyVariantEffect* made = go ? go->GetComponent<EnemyVariantEffect>() : nullptr;
        if (!made) return nullptr;
        made->Init({}, false);
        list.emplace_back(made);
        return made;
    };
    // The search below indexes the list and takes a remainder by its size, so it needs at least
    // one entry.
    if (list.empty()) return make();
    const int start = cursor;
    while (list[static_cast<size_t>(cursor)]->gameObject()->activeSelf()) {
        cursor = (cursor + 1) % static_cast<int>(list.size());
        // Back at the start after a full lap: every shot is in play.
        if (cursor == start) return make();
    }
    EnemyVariantEffect* shot = list[static_cast<size_t>(cursor)].get();
    shot->Init({}, false);
    return shot;
}

void Boss::DropFromPool(const EnemyVariantEffect* projectile) {
    // Takes the shot out of whichever pool holds it and leaves the object itself alone. A shot
    // that is in no pool is ignored.
    if (!projectile) return;
    for (size_t k = 0; k < projectilePool.size(); ++k) {
        auto& list = projectilePool[k];
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == projectile; });
        if (it == list.end()) continue;
        list.erase(it);
        // Needed only when the cursor now lies past the end. Otherwise it may point one shot
        // further on, which does no harm, as the search covers the whole list.
        if (k < currentPoolIndices.size() && currentPoolIndices[k] >= static_cast<int>(list.size()))
            currentPoolIndices[k] = 0;
        return;
    }
}

void Boss::MoveProjectile(EnemyVariantEffect* shot, const engine::Vector3& direction, float speed, float holdTime) {
    if (!shot) return;
    // Room grows from none to 32 and then doubles, 32 to 64, so that launches seldom allocate.
    if (movers.capacity() == movers.size()) movers.reserve(std::max<size_t>(32, movers.size() * 2));
    // The -1 says the shot has not moved in any frame yet; the time before it is when the hold
    // ends.
    movers.push_back({shot, direction, speed, engine::Time::time + holdTime, -1});
    // A shot without a hold makes its first step at once, because Update may already have run
    // StepProjectiles in this frame. The frame mark keeps a later StepProjectiles in the same
    // frame from moving it twice. At speed 6 and a frame of 1/60 s, a unit direction carries it
    // 0.1.
    if (holdTime <= 0) {
        Mover& m = movers.back();
        engine::Transform* t = shot->transform();
        t->SetPosition(t->position() + m.direction * (m.speed * engine::Time::deltaTime));
        m.movedFrame = engine::Time::frameCount;
    }
}

void Boss::StepProjectiles() {
    const float dt = engine::Time::deltaTime;
    const int frame = engine::Time::frameCount;
    // A shot out of play (its lifetime, a "DeathBox", the clearing) ends its flight.
    std::erase_if(movers, [](const Mover& m) { return !m.shot || !m.shot->gameObject()->activeInHierarchy(); });
    for (Mover& m : movers) {
        // Skips a shot that took its step at launch in this frame and one that is still held. The
        // loop uses m.shot without a test, so the erase above has to come first.
        if (m.movedFrame == frame || engine::Time::time < m.startAt) continue;
        m.movedFrame = frame;
        engine::Transform* t = m.shot->transform();
        t->SetPosition(t->position() + m.direction * (m.speed * dt));
    }
}

// ---- The fight ----

void Boss::Init(std::optional<EnemyType> type, bool isElite, bool movesForwards) {
    Damageable::Init(type, isElite, movesForwards);
    position = transform()->position();
    instance = this;
    // Matches what Third gives for a boss hurt but still above two thirds; CalculateDamageTaken
    // sets it anew with each hit.
    currentHealthThird = 2;
    currentIntroState = IntroState::Waiting;
    deathFinishedAnimTrigger = engine::Animator::StringToHash("DeathFinished");
    lootDropped = false;
    playerSlowedForFight = false;
    // Below zero means "not yet"; Die takes any other diedAt as a death already dealt with.
    diedAt = showerEndedAt = fightStartedAt = -1;
}

void Boss::Update() {
    // Runs before the state is looked at, so shots fly on during the entrance and after the boss's
    // death.
    StepProjectiles();
    position = transform()->position();
    if (currentIntroState == IntroState::Waiting) {
        // A boss killed before its fight began (a grenade) starts no fight any more: the player would stop
        // before it and never be let go.
        const CameraRig* rig = CameraRig::instance.get();
        // With the boss at z = 100 and a trigger distance of 20, the fight starts once the
        // camera's parent has passed z = 80.
        if (!InDeathState() && rig && rig->cameraParent &&
            rig->cameraParent->position().z > position.z - distanceAheadOfPlayerToTriggerFight)
            StartBossFight();
    } else {
        // Also reached during the entrance and after death, since neither puts the state back to
        // Waiting.
        Tick();
    }
    if (engine::Debug::isDebugBuild && engine::Input::GetKeyDown(engine::KeyCode::B)) health = 1;
}

void Boss::StartBossFight() {
    // Leaving Waiting keeps Update from starting the fight again in the next frame.
    currentIntroState = IntroState::Intro;
    fightStartedAt = engine::Time::time;
    if (Player* player = Player::instance.get()) {
        player->StartBossFight();
        // Remembered so that the end of the cash shower releases only a player whom this fight had
        // stopped.
        playerSlowedForFight = true;
    }
}

void Boss::IntroComplete() {
    if (InDeathState()) return;   // killed during its entrance: the fight is already over
    // From here on TakeDamage lets hits through. Without a current chapter only the starting
    // layout is left out; the fight and its bar go on.
    currentIntroState = IntroState::Gameplay;
    if (const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull())
        SpawnLayout(chapter->bossFightStartKit);
    if (UI_Distance* bar = UI_Distance::instance.get()) bar->OnBossFightEntered();
}

void Boss::TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage, float falloffMult,
                      bool forceCrit) {
    // Hits that come this way count for nothing during the wait and the entrance. Die can still be
    // reached earlier by other ways and therefore handles the Waiting state itself.
    if (currentIntroState != IntroState::Gameplay) return;
    Damageable::TakeDamage(projectileIndex, damage, maxDamage, addCritDamage, falloffMult, forceCrit);
}

double Boss::Third(double health, double maxHealth) {
    // Numbers the third that the health lies in: 70 of 100 gives 2.1 and so 2, 60 gives 1 and 30
    // gives 0. The divisor is a little under a third, so full health gives 3 and not 2.
    return static_cast<double>(std::floor(static_cast<float>((health / maxHealth) / 0.3333333)));
}

void Boss::CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) {
    const double max = MaxHealth();
    const double before = Third(health, max);
    // Full health counts as third 3, so the first scratch would look like a crossing into third 2.
    // This flag keeps that hit from spawning a layout.
    const bool hurtBefore = std::abs(health - max) > 0.01;
    Damageable::CalculateDamageTaken(damage, fromProjectile, isCritical);
    const double after = Third(health, max);
    currentHealthThird = static_cast<int>(after);
    // A hit from 70 % to 60 % goes from third 2 to 1 and reports 2; one from 40 % to 30 % reports
    // 1. A single hit from 70 % to 30 % reports only 1, the lower boundary, and a killing hit
    // reports nothing.
    if (hurtBefore && before != after && health > 0) OnHealthThirdDepleted(currentHealthThird + 1);
    if (UI_Distance* bar = UI_Distance::instance.get()) bar->UpdateBossHealth(static_cast<float>(health / max));
}

void Boss::OnHealthThirdDepleted(int depletedHealthThird) {
    const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
    if (!chapter) return;
    // 2 stands for the boundary at two thirds; any other value picks the layout for one third.
    SpawnLayout(depletedHealthThird == 2 ? chapter->bossTwoThirdsHealthKit : chapter->bossOneThirdHealthKit);
}

void Boss::FreezeGrenadeEffect() {
    if (InDeathState() || currentIntroState != IntroState::Gameplay) return;
    Damageable::FreezeGrenadeEffect();
    // Stops the animation where it is; Unfreeze sets the speed back to 1.
    if (engine::Animator* anim = Anim()) anim->speed = 0;
    const ConsumablesManager* consumables = ConsumablesManager::Instance();
    // The boss may be gone when the delay ends, so the callback holds a reference it can test.
    engine::Ref<Boss> self(this);
    StartCoroutine(OrvUtils::Delay(consumables ? consumables->bossFreezeDuration : 7, [self] {
        if (self) self->Unfreeze();
    }));
}

void Boss::Unfreeze() {
    isFrozen = false;
    if (engine::Animator* anim = Anim()) anim->speed = 1;
    SetNormalColour();
}

void Boss::OnTriggerEnter(engine::Collider* other) {
    // Touching a living boss hurts the player in every state, the entrance included.
    if (!other || other->gameObject()->tag != "Player" || InDeathState()) return;
    if (Player* player = Player::instance.get()) player->TakeDamage(nullptr);
}

// ---- Death ----

void Boss::Die(bool criticalHit) {
    if (InDeathState() || diedAt >= 0) return;   // one death, one shower
    Damageable::Die(criticalHit);
    diedAt = engine::Time::time;
    // Killed before the fight began (a grenade from afar): the fight is over all the same.
    if (currentIntroState == IntroState::Waiting) currentIntroState = IntroState::Gameplay;
    // The shower, not the death animation, is what releases the player, so it starts with the
    // death itself.
    StartCoroutine(SpawnCashPickups());
    if (EnemySpawnManager* director = EnemySpawnManager::instance.get()) director->ClearKitFlag();
    if (UI_Distance* bar = UI_Distance::instance.get()) bar->OnBossDefeated();
    if (UI_HUD* hud = UI_HUD::instance.get()) hud->OnBossDefeated();
}

void Boss::WaitForDeathAnimation(std::string animationName) {
    engine::Ref<Boss> self(this);
    // The end of the animation and the time limit both call this. Whichever comes first drops the
    // loot, and lootDropped turns the other away.
    auto drop = [self] {
        if (self) self->OnDeathAnimationComplete();
    };
    // A second call replaces the waits of the first, so at most one pair is pending.
    if (deathWait) StopCoroutine(deathWait);
    if (deathLimit) StopCoroutine(deathLimit);
    if (engine::Animator* anim = Anim())
        deathWait = StartCoroutine(OrvUtils::WaitForAnimationNonTimed(anim, this, drop, std::move(animationName)));
    // The reward never waits on an animation that does not report its end.
    deathLimit = StartCoroutine(OrvUtils::Delay(DeathAnimationTimeLimit, drop));
}

void Boss::OnDeathAnimationComplete() {
    if (lootDropped) return;
    // Set before the loot is spawned, so a repeated call drops nothing more; Init clears it.
    lootDropped = true;
    if (deathWait) StopCoroutine(deathWait);
    if (deathLimit) StopCoroutine(deathLimit);
    if (LootManager* loot = LootManager::instance.get())
        loot->TrySpawnZombieLoot(transform(), std::nullopt, false, LootItem(Rarity::Epic, LootType::Weapon, ""));
}

std::vector<engine::Vector2> Boss::CashDirections() const {
    // A negative count is treated as none and gives an empty list.
    const int n = std::max(0, numberOfCashPickupsDropped);
    std::vector<engine::Vector2> dirs;
    if (n == 0) return dirs;
    engine::Vector2 first = engine::Random::insideUnitCircle();
    // A vector of almost no length has no direction to normalize, so a fixed one takes its place.
    if (first.sqrMagnitude() < 1e-12f) first = engine::Vector2(1, 0);
    dirs.push_back(first.normalized());
    const float x0 = cashPickupSpawnLocation ? cashPickupSpawnLocation->position().x : transform()->position().x;
    for (int j = 1; j < n; ++j) {
        // Spreads the launches evenly round the circle: with 4 pickups the turns are 90, 180 and
        // 270 degrees from the first.
        engine::Vector2 d = OrvUtils::Rotate(dirs[0], 360.0f / static_cast<float>(n) * static_cast<float>(j));
        // Mirrors a launch that would end outside the lane. From x0 = 2 with a distance of 1.5,
        // d.x = 0.8 would end at 3.2, past 2.75; turned to -0.8 it ends at 0.8.
        if (std::abs(x0 + d.x * cashPickupLaunchDistance) > kLaneEdge) d.x = -d.x;
        dirs.push_back(d);
    }
    // Shuffled, so the pickups do not fall one after the other round the circle.
    return OrvUtils::Shuffled(dirs);
}

float Boss::CashShowerDuration() const {
    const engine::AnimationCurve& curve = cashPickupLaunchCurve.curve;
    // The time of the curve's last key is the length of one flight; an empty curve has none.
    const float flight = curve.length() > 0 ? curve[curve.length() - 1].time : 0;
    // Each flight ends before the next delay begins, so the times add up. Five pickups with a
    // delay of 0.2 s, a flight of 0.6 s and a closing delay of 1 s take 5 * 0.8 + 1 = 5 s. It must
    // stay in step with SpawnCashPickups.
    return static_cast<float>(std::max(0, numberOfCashPickupsDropped)) * (delayBetweenCashPickupsdropped + flight) +
           delayOnResumeLevelAfterLastCashDrop;
}

engine::Routine Boss::SpawnCashPickups() {
    const std::vector<engine::Vector2> dirs = CashDirections();
    const int n = static_cast<int>(dirs.size());
    // One slot per pickup, filled as it is made, so OnDestroy can clear away those left over.
    spawnedCashPickups.assign(static_cast<size_t>(n), nullptr);
    const EnvironmentManager* builder = EnvironmentManager::instance.get();
    for (int i = 0; i < n; ++i) {
        co_await engine::WaitForSeconds(delayBetweenCashPickupsdropped);
        if (!builder || !builder->cashPickupPrefab) {
            engine::Debug::LogError(std::string(kTag) + "No cash pickup template; the shower drops nothing");
            // Leaves only the loop: the closing delay, the player's release and the animator's
            // trigger still follow.
            break;
        }
        const engine::Vector3 at = cashPickupSpawnLocation ? cashPickupSpawnLocation->position() : transform()->position();
        engine::GameObject* go = engine::Instantiate(builder->cashPickupPrefab, at, engine::Quaternion::identity);
        if (!go) continue;
        if (Powerup* pickup = go->GetComponent<Powerup>()) {
            pickup->InitProp();
            // Shares the worth of the whole shower equally. With an upgrade cost of 300, 2
            // upgrades and 4 pickups, each holds 150.
            pickup->overrideCashAmount = ProgressionManager::GetUpgradeCashCost() *
                                         numberOfUpgradesPurchaseableWithPickups / static_cast<double>(n);
        }
        spawnedCashPickups[static_cast<size_t>(i)] = go;
        // Awaited, so a pickup finishes its flight before the next one's delay starts.
        co_await MoveCashPickup(go, dirs[static_cast<size_t>(i)]);
    }
    co_await engine::WaitForSeconds(delayOnResumeLevelAfterLastCashDrop);
    showerEndedAt = engine::Time::time;
    // A boss killed before its fight began never stopped the player, so there is nobody to
    // release.
    if (Player* player = Player::instance.get(); player && playerSlowedForFight) player->StopBossFight();
    if (engine::Animator* anim = Anim()) anim->SetTrigger(deathFinishedAnimTrigger);
}

engine::Routine Boss::MoveCashPickup(engine::Ref<engine::GameObject> pickup, engine::Vector2 direction) {
    // The pickup may be destroyed during its flight, so the reference is tested here and again
    // after each wait.
    if (!pickup) co_return;
    const engine::Vector3 start = pickup->transform()->position();
    const float startTime = engine::Time::time;
    const engine::AnimationCurve& curve = cashPickupLaunchCurve.curve;
    const float duration = curve.length() > 0 ? curve[curve.length() - 1].time : 0;
    for (;;) {
        const float t = engine::Time::time - startTime;
        if (!pickup || cashPickupLaunchCurve.IsTimePastEnd(t)) break;
        // The way across the ground grows evenly with time, while the curve gives the height at t
        // seconds. After 0.2 s of a 0.8 s flight, k is 0.25 and a quarter of the launch distance
        // is covered. A curve without duration counts as the full way.
        const float k = duration > 0 ? t / duration : 1;
        // The direction is flat: its y runs along the lane's z, and only the curve raises the
        // pickup.
        cashPosTemp = {start.x + k * direction.x * cashPickupLaunchDistance, start.y + cashPickupLaunchCurve.Evaluate(t),
                       start.z + k * direction.y * cashPickupLaunchDistance};
        pickup->transform()->SetPosition(cashPosTemp);
        co_await engine::NextFrame{};
    }
}

void Boss::DestroyPooledProjectiles() {
    // Entries whose projectile is already gone are passed over. The cursors are cleared along with
    // the lists, because SpawnProjectile needs both to have the same kinds.
    for (auto list = projectilePool.rbegin(); list != projectilePool.rend(); ++list)
        for (auto e = list->rbegin(); e != list->rend(); ++e)
            if (EnemyVariantEffect* shot = e->get()) engine::Destroy(shot->gameObject());
    projectilePool.clear();
    currentPoolIndices.clear();
}

void Boss::OnDestroy() {
    // The pools are shared by all bosses, so they end with this one and OnLevelLoad has to fill
    // them again.
    DestroyPooledProjectiles();
    for (const auto& pickup : spawnedCashPickups)
        if (engine::GameObject* go = pickup.get()) engine::Destroy(go);
}

}  // namespace game
