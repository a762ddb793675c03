/*
 * Lays kits end to end: the first starts behind the player and each later one at the end node of
 * the kit before it. Awake turns the scene's lists into maps by environment kind, while the random
 * choice draws from allKits alone. Both public starting calls go through SpawnInitial, which
 * relies on SpawnKit to take kits from a pool and append them to activeKits in order.
 */
#include "run/EnvKitSpawner.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/SaveData.h"
#include "run/DesignManager.h"
#include "run/Kit.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(EnvKitSpawner)

namespace {
constexpr float kFirstKitBehindPlayer = 20;

// A kind given twice is an authoring fault: the first entry stands.
template <class Value>
void AddByKind(std::map<EnvironmentType, Value>& into, EnvironmentType kind, const Value& value, const char* list) {
    // emplace leaves an existing entry untouched, which is what makes the first one stand.
    if (!into.emplace(kind, value).second)
        engine::Debug::LogError(std::string("[EnvKitSpawner] ") + list + " names the kind " +
                                std::to_string(static_cast<int>(kind)) + " twice; the first stands");
}
}  // namespace

void EnvKitSpawner::Describe(engine::Fields<EnvKitSpawner>& f) {
    f.Base<BaseKitSpawner>();
    f.Field("allKits", &EnvKitSpawner::allKits);
    f.Field("allKitData", &EnvKitSpawner::allKitData);
    f.Field("toGraveyard", &EnvKitSpawner::toGraveyard);
    f.Field("fromGraveyard", &EnvKitSpawner::fromGraveyard);
    f.Field("playerStandingPos", &EnvKitSpawner::playerStandingPos);
}

// Each list is cleared once copied, so from here on the maps hold the only copy.
void EnvKitSpawner::Awake() {
    if (!instance) instance = this;
    for (const EnvKitData& data : allKitData) AddByKind(kitData, data.envType, data.kits, "allKitData");
    allKitData.clear();
    for (const TransitionKit& t : toGraveyard) AddByKind(transitionToGraveyard, t.envType, t.kit, "toGraveyard");
    toGraveyard.clear();
    for (const TransitionKit& t : fromGraveyard) AddByKind(transitionFromGraveyard, t.envType, t.kit, "fromGraveyard");
    fromGraveyard.clear();
}

// An empty list gives an empty template, which SpawnKit reports and answers with null. Range
// leaves out its upper end, so the index stays inside the list.
engine::Template EnvKitSpawner::SelectKitToSpawn() const {
    if (allKits.empty()) return {};
    return allKits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allKits.size())))];
}

engine::GameObject* EnvKitSpawner::SpawnRandomKit() { return SpawnKit(SelectKitToSpawn(), engine::Vector3::zero); }

// Spawns a first kit, the middle ones and a last one: 3 middle kits make five in all, and 0 makes
// two.
void EnvKitSpawner::SpawnInitial(int middleKits) {
    firstCheck = false;
    const int saved = SaveData::GetCurrentKitDifficulty();
    // The saved number is checked before the cast, so a negative or too large value never becomes
    // a kind.
    if (saved < 0 || saved >= static_cast<int>(EnvironmentType::Count)) {
        engine::Debug::LogError("[EnvKitSpawner] Saved kit kind " + std::to_string(saved) +
                                " is not a kind; starting in the forest");
        currentEnvironmentType = EnvironmentType::Forest;
    } else {
        currentEnvironmentType = static_cast<EnvironmentType>(saved);
    }
    SpawnRandomKit();
    currentKitCounter = 0;
    for (int i = 0; i < middleKits; ++i) SpawnRandomKit();
    if (DesignManager::instance) DesignManager::instance->miniBossSpawned = true;
    // Set before the last spawn because SpawnKit clears it again when the current kind is the
    // graveyard.
    graveyardKitActive = true;
    if (engine::GameObject* last = SpawnRandomKit())
        if (Kit* kit = last->GetComponent<Kit>()) kit->type = currentEnvironmentType;
    // The second kit in the row, as the first begins behind the player. Null when fewer than two
    // kits are active.
    currentKit = activeKits.size() > 1 && activeKits[1] ? activeKits[1]->GetComponent<Kit>() : nullptr;
}

void EnvKitSpawner::SpawnInitialKits() { SpawnInitial(3); }

void EnvKitSpawner::SpawnInitialBossMinigameKits() { SpawnInitial(0); }

// The position argument is ignored; placement follows from the kits already active.
engine::GameObject* EnvKitSpawner::SpawnKit(const engine::Template& _kitToSpawn, const engine::Vector3&) {
    if (!_kitToSpawn) {
        engine::Debug::LogError("[EnvKitSpawner] No kit to spawn");
        return nullptr;
    }
    // Pools are keyed by template name and made on first use, so templates sharing a name would
    // share a pool.
    RecycleStack& pool = recycleStacks[_kitToSpawn.name()];
    engine::GameObject* go = pool.RetrieveOrCreate(_kitToSpawn, true, false);
    if (!go) return nullptr;
    go->transform()->SetParent(kitParent.get(), false);
    // Read before the new kit is appended, or the kit would be placed against itself.
    const engine::GameObject* previous = activeKits.empty() ? nullptr : activeKits.back().get();
    const Kit* previousKit = previous ? previous->GetComponent<Kit>() : nullptr;
    // The first kit is placed in the parent's space: with the player's node at z 5 it starts at z
    // -15. Later kits use the world position of the end node. If the previous kit has gone or has
    // no end node, the new one stays where it is.
    if (activeKits.empty()) {
        const Player* player = Player::instance.get();
        engine::Vector3 start = player ? player->GetNodePositon() : engine::Vector3::zero;
        start.z -= kFirstKitBehindPlayer;
        go->transform()->SetLocalPosition(start);
    } else if (previousKit && previousKit->endNode) {
        go->transform()->SetPosition(previousKit->endNode->position());
    }
    // Gives the object the same name as its pool's key.
    go->name = _kitToSpawn.name();
    activeKits.emplace_back(go);
    if (currentEnvironmentType == EnvironmentType::Graveyard) graveyardKitActive = false;
    return go;
}

}  // namespace game
