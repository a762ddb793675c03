#include "run/Damageable.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "enemies/EnemyManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Prefetch.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "foundation/OrvUtils.h"
#include "meta/ConsumablesManager.h"
#include "meta/SideQuests.h"
#include "run/CharacterArt.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "run/PowerupManager.h"
#include "run/Weapon.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_WorldSpaceFlyout.h"

namespace game {

namespace {
engine::Transform* EffectParent() { return PFXManager::instance ? PFXManager::instance->transform() : nullptr; }

// The first place of `shot` in the list, or its size. A hit by a new shot (nearly every bullet) looks
// through all of a front zombie's shown numbers, so they are compared eight at a time where the machine can.
size_t FindShot(const std::vector<int>& shots, int shot) {
    const int* at = shots.data();
    const size_t n = shots.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(shot);
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i)), want);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i + 4)), want);
        const unsigned hits = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(a))) |
                              static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(b))) << 4;
        if (hits != 0) return i + static_cast<size_t>(std::countr_zero(hits));
    }
#endif
    for (; i < n; ++i)
        if (at[i] == shot) return i;
    return n;
}

// For each place of a ring of shot indices, the highest shot that ever opened a number on any target there:
// below it, a shot never did, so no target has it in its list. Each bullet's first hit (nearly every hit) is
// known new without a look through a front zombie's shown numbers, however its hits come out of order.
constexpr size_t kShotRing = 1024;
int shotsShown[kShotRing];
bool shotsShownSet = false;

int& ShotShownAt(int shot) {
    if (!shotsShownSet) {
        std::fill(std::begin(shotsShown), std::end(shotsShown), std::numeric_limits<int>::min());
        shotsShownSet = true;
    }
    return shotsShown[static_cast<uint32_t>(shot) % kShotRing];
}

bool SuperChargeActive() {
    return PowerupManager::Instance && PowerupManager::Instance->currentActivePowerup == PowerUpType::SuperCharge;
}
}  // namespace

void Damageable::Describe(engine::Fields<Damageable>& f) {
    f.Field("zombieRenderer", &Damageable::zombieRenderer);
    f.Field("hitMaterial", &Damageable::hitMaterial);
    f.Field("deathShakePct", &Damageable::deathShakePct);
    f.Field("scorePopupPos", &Damageable::scorePopupPos);
    f.Field("pfxPivot", &Damageable::pfxPivot);
    f.Field("deathPFX", &Damageable::deathPFX);
    f.Field("deathPFXLowEnd", &Damageable::deathPFXLowEnd);
    f.Field("bloodSplatPFX", &Damageable::bloodSplatPFX);
    f.Field("bloodSplatPFXLod", &Damageable::bloodSplatPFXLod);
    f.Field("deathAudioString", &Damageable::deathAudioString);
    f.Field("deathAudioStringShotgun", &Damageable::deathAudioStringShotgun);
    f.Field("deathAudioStringSpeedy", &Damageable::deathAudioStringSpeedy);
    f.Field("deathAudioStringCrit", &Damageable::deathAudioStringCrit);
    f.Field("deathVOAudioString", &Damageable::deathVOAudioString);
    f.Field("hitAudio", &Damageable::hitAudio);
    f.Field("painVOAudio", &Damageable::painVOAudio);
    f.Field("hitAudioShotgun", &Damageable::hitAudioShotgun);
}

bool Damageable::ShotLabel::Shows() const { return label && label->Flight() == use; }

Damageable::~Damageable() {
    // Its labels may outlive it: they must not tell it when they end.
    for (const ShotLabel& entry : activePopups)
        if (entry.label) entry.label->HolderGone(this);
}

const engine::Template& Damageable::DeathPfx() const { return GameManager::isLowEnd ? deathPFXLowEnd : deathPFX; }

const engine::Template& Damageable::BloodSplatPFX() const {
    return GameManager::isLowEnd ? bloodSplatPFXLod : bloodSplatPFX;
}

void Damageable::ResolveCues() {
    using engine::AudioCues;
    cues.death = AudioCues::Cue(deathAudioString);
    cues.deathShotgun = AudioCues::Cue(deathAudioStringShotgun);
    cues.deathCrit = AudioCues::Cue(deathAudioStringCrit);
    cues.deathVO = AudioCues::Cue(deathVOAudioString);
    cues.hit = AudioCues::Cue(hitAudio);
    cues.pain = AudioCues::Cue(painVOAudio);
    cues.hitShotgun = AudioCues::Cue(hitAudioShotgun);
    cuesResolved = true;
}

const Damageable::Cues& Damageable::CueIds() {
    if (!cuesResolved) ResolveCues();
    return cues;
}

bool Damageable::PlayerUsesShotgun() {
    const Player* player = Player::instance.get();
    const CharacterArt* body = player ? player->CurrentCharacterArt() : nullptr;
    const Weapon* weapon = body ? body->CurrentWeapon() : nullptr;
    return weapon && weapon->WeaponType() == Weapon::Type::Shotgun;
}

void Damageable::Init(std::optional<EnemyType>, bool, bool) {
    if (zombieRenderer) normalMaterial = zombieRenderer->sharedMaterial();
    health = startingHealth = MaxHealth();
    isFrozen = false;
    isBurning = false;
    SetNormalColour();
    ResolveCues();
}

void Damageable::SetNormalColour() {
    if (!zombieRenderer) return;
    const EnemyManager* roster = EnemyManager::instance.get();
    zombieRenderer->SetSharedMaterial(isFrozen && roster ? roster->freezeMAT : normalMaterial);
}

void Damageable::FlashWhite() {
    if (zombieRenderer) zombieRenderer->SetSharedMaterial(hitMaterial);
    Invoke(&Damageable::SetNormalColour, 0.05f);
}

void Damageable::TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage, float, bool) {
    const Cues& cue = CueIds();
    FlashWhite();
    if (cue.pain != engine::AudioCues::NoCue && engine::Random::value() >= 0.5f) engine::AudioCues::PlaySound(cue.pain);

    const DesignManager* design = DesignManager::instance.get();
    if (SuperChargeActive() && design) damage *= design->superChargeDamageMultiplier;
    if (ConsumablesManager* consumables = ConsumablesManager::Instance(); consumables && consumables->isFireBullets)
        isBurning = true;

    const float chance = design ? design->CriticalHitChance() : 0.1f;
    const bool critical = engine::Random::value() <= chance;
    float labelScale = maxDamage > 0 ? static_cast<float>(damage / maxDamage) : 1.0f;
    if (critical) {
        damage += addCritDamage;
        labelScale *= design ? design->criticalHitMultiplier : 2.0f;
    }

    // The pellets of one shot, and every laser tick, add up in one number per target.
    // The list's end is written if the shot is new: asked for while the label is started.
    engine::PrefetchForWrite(activePopups.data() + activePopups.size());
    engine::PrefetchForWrite(popupShots.data() + popupShots.size());
    int& shownHigh = ShotShownAt(projectileIndex);
    const bool mayHave = !popupShots.empty() && projectileIndex >= shotsLow && projectileIndex <= shotsHigh &&
                         shownHigh >= projectileIndex;
    const size_t merged = mayHave ? FindShot(popupShots, projectileIndex) : popupShots.size();
    if (merged < activePopups.size() && activePopups[merged].Shows()) {
        activePopups[merged].label->AddToTextValue(damage);
    } else {
        const engine::Vector3 at = scorePopupPos ? scorePopupPos->position() : position;
        UI_WorldSpaceFlyout* label = PopupTextManager::ShowPopupTextWorldSpace(
            critical ? PopupTextManager::PopupType::Critical : PopupTextManager::PopupType::Normal, at, labelScale, 0,
            damage);
        if (label) {
            // A label taken from the pool tells its last holder, perhaps this target, to drop it (normally it
            // did when it ended): the list may have moved.
            size_t slot = merged;
            if (slot < popupShots.size() && popupShots[slot] != projectileIndex) slot = FindShot(popupShots, projectileIndex);
            slot = std::min(slot, popupShots.size());
            const ShotLabel entry{projectileIndex, label->Flight(), label, label->Place()};
            shownHigh = std::max(shownHigh, projectileIndex);
            if (popupShots.empty()) shotsLow = shotsHigh = projectileIndex;
            shotsLow = std::min(shotsLow, projectileIndex);
            shotsHigh = std::max(shotsHigh, projectileIndex);
            if (slot < activePopups.size()) {
                activePopups[slot] = entry;
            } else {
                activePopups.push_back(entry);
                popupShots.push_back(projectileIndex);
            }
            label->ShownFor(this, static_cast<int>(slot));
        }
    }
    CalculateDamageTaken(damage, true, critical);
}

void Damageable::TakeExplosiveDamage(double percentageDamage, const engine::Vector3&) {
    const double damage = startingHealth * percentageDamage;
    if (scorePopupPos)
        PopupTextManager::ShowPopupTextWorldSpace(PopupTextManager::PopupType::Critical, scorePopupPos->position(), 1, 0,
                                                  OrvUtils::Abbreviate(damage));
    FlashWhite();
    CalculateDamageTaken(damage, false, true);
}

void Damageable::FreezeGrenadeEffect() {
    if (IsDying()) return;
    isFrozen = true;
    if (zombieRenderer && EnemyManager::instance) zombieRenderer->SetSharedMaterial(EnemyManager::instance->freezeMAT);
}

void Damageable::CalculateDamageTaken(double damage, bool, bool isCritical) {
    if (!invulnerable) health -= damage;
    // Most targets have no splat: their pivot is not read for one.
    if (const engine::Template& splat = BloodSplatPFX(); !isBurning && splat && pfxPivot)
        PFXManager::PlayPFX(splat, pfxPivot->position(), EffectParent());
    const Cues& cue = CueIds();
    engine::AudioCues::PlaySound(PlayerUsesShotgun() ? cue.hitShotgun : cue.hit);
    if (health <= 0 && !IsDying()) {
        Die(isCritical);
        return;
    }
    if (!EnemyManager::instance || !EnemyManager::instance->debugDontFreezeOnHit) freezeTimer = 0.4f;
}

void Damageable::Die(bool criticalHit) {
    if (IsDying()) return;
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (MainCamera::instance) MainCamera::instance->AddShake(deathShakePct, false);
    Haptics::Play(EnemyManager::instance ? EnemyManager::instance->enemyDeathHapticType : HapticTypes::Selection);
    isFrozen = false;
    isBurning = false;
    SideQuests::ActionPerformed(SideQuest::ActionType::KillZombies);

    const Cues& cue = CueIds();
    const bool shotgun = PlayerUsesShotgun();
    engine::AudioCues::PlaySound(cue.death);
    engine::AudioCues::PlaySound(criticalHit ? cue.deathCrit : shotgun ? cue.deathShotgun : cue.death);
    engine::AudioCues::PlaySound(cue.deathVO);
    if (shotgun) {
        static const engine::AudioCues::CueId shotgunVO = engine::AudioCues::Cue("Enemy_VO_DeathShotgun");
        engine::AudioCues::PlaySound(shotgunVO);
    }
    if (SuperChargeActive()) {
        static const engine::AudioCues::CueId zap = engine::AudioCues::Cue("Pickup_Damage_Zap");
        engine::AudioCues::PlaySound(zap);
    }
    PlayDeathPFX();
    if (onDeath) onDeath();
    SetNormalColour();
}

void Damageable::PlayDeathPFX() {
    if (DeathPfx()) PFXManager::PlayPFX(DeathPfx(), position, EffectParent());
}

void Damageable::Tick() {
    if (IsDying()) return;
    if (isBurning) {
        const ConsumablesManager* consumables = ConsumablesManager::Instance();
        const float fraction = consumables ? (BurnsAsBoss() ? consumables->bossFireTickDamage : consumables->fireTickDamage)
                                           : (BurnsAsBoss() ? 0.001f : 0.05f);
        TakeBurnDamage(startingHealth * fraction);
    }
    // The entries of labels that ended are gone already: each label tells its holder when it ends.
}

void Damageable::LabelEnded(const UI_WorldSpaceFlyout* label, int slot) {
    size_t at = static_cast<size_t>(slot);
    if (slot < 0 || at >= activePopups.size() || activePopups[at].label != label) {
        // Not where the label was told: look for it (a label is in at most one entry).
        at = 0;
        while (at < activePopups.size() && activePopups[at].label != label) ++at;
        if (at == activePopups.size()) return;
    }
    // The last entry takes its place, kept for its label by the label's place.
    const size_t last = activePopups.size() - 1;
    if (at != last) {
        activePopups[at] = activePopups[last];
        popupShots[at] = popupShots[last];
        if (activePopups[at].label) PopupTextManager::EntryMoved(activePopups[at].place, *this, static_cast<int>(at));
    }
    activePopups.pop_back();
    popupShots.pop_back();
}

void Damageable::AskForLabels() const {
    engine::Prefetch(&activePopups);
    engine::Prefetch(&popupShots);
}

void Damageable::AskForLabelEnd(int slot) const {
    // The last entry and its shot take the ended one's place.
    const size_t n = activePopups.size();
    if (n == 0 || popupShots.size() != n) return;
    engine::PrefetchForWrite(activePopups.data() + n - 1);
    engine::PrefetchForWrite(popupShots.data() + n - 1);
    if (slot >= 0 && static_cast<size_t>(slot) < n) engine::PrefetchForWrite(popupShots.data() + slot);
}

void Damageable::RoomForLabels(size_t entries) {
    activePopups.reserve(entries);
    popupShots.reserve(entries);
}

void Damageable::TakeBurnDamage(double damage) {
    const ConsumablesManager* consumables = ConsumablesManager::Instance();
    const float tickRate = consumables ? consumables->fireTickRate : 1.0f;
    if (burnTimer < tickRate) burnTimer += engine::Time::deltaTime;
    if (burnTimer < tickRate) return;
    if (!GameManager::isLowEnd && scorePopupPos)
        PopupTextManager::ShowPopupTextWorldSpace(PopupTextManager::PopupType::Normal, scorePopupPos->position(), 1, 0,
                                                  OrvUtils::Abbreviate(damage));
    CalculateDamageTaken(damage, false, false);
    burnTimer = 0;
}

void Damageable::OnDisable() {
    // A target going back to its pool must not come out of it still shielded by a tutorial step.
    invulnerable = false;
}

}  // namespace game
