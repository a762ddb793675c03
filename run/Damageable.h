#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyType.h"
#include "engine/AudioCues.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class UI_WorldSpaceFlyout;

// Base of every actor the player's weapons can hurt (the zombies and the bosses): health, bullet hits with
// the critical roll and damage numbers merged per shot, explosive hits, burning, freezing, the hit flash and
// stun, and the fixed order of effects when it dies. A subclass supplies its maximum health and the current
// and dying values of its own state machine.
class Damageable : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> zombieRenderer;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> hitMaterial;
    float deathShakePct = 0.5f;
    engine::Ref<engine::Transform> scorePopupPos;
    engine::Ref<engine::Transform> pfxPivot;
    engine::Template deathPFX;
    engine::Template deathPFXLowEnd;
    engine::Template bloodSplatPFX;
    engine::Template bloodSplatPFXLod;
    std::string deathAudioString = "Death_Generic";
    std::string deathAudioStringShotgun = "SFX_OnDeath_Shotgun";
    std::string deathAudioStringSpeedy = "SFX_OnDeath_Shotgun";
    std::string deathAudioStringCrit = "SFX_OnDeath_Crit";
    std::string deathVOAudioString = "Enemy_VO_Death";
    std::string hitAudio;
    std::string painVOAudio;
    std::string hitAudioShotgun = "SFX_OnHit_Shotgun";

    // The pose as the subclass keeps it; effects and radius attacks measure from position. From here to
    // lastFreezeTimer is what a frame reads: one line.
    alignas(64) engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
    double health = 0;
    double startingHealth = 0;
    bool enemyIsDead = false;   // the subclasses' own flag
    bool isFrozen = false;
    bool isBurning = false;
    float burnTimer = 0;        // towards the next burn tick; only a tick resets it
    float freezeTimer = 0;      // the hit stun, counted down by the subclass's movement
    float lastFreezeTimer = 0;
    // Shot index to the label that shows that shot's damage on this target, with the label's flight then: a
    // pooled label that ended or started again since no longer shows this number. A list that keeps its
    // storage, in no particular order: an entry leaves it as soon as its label ends, starts again or goes (the
    // label tells its holder where its entry sits), rather than at the holder's next Tick, so the label of an
    // entry always exists; a target going tells its labels. Written only here.
    struct ShotLabel {
        int shotIndex;
        int use;
        UI_WorldSpaceFlyout* label;
        int place;   // the label's place among the flights (UI_WorldSpaceFlyout::Place)
        bool Shows() const;
    };
    std::vector<ShotLabel> activePopups;
    std::vector<int> indexesToRemove;   // unused: entries leave when their labels end

    // While set, hits do everything but lower health. Cleared when the target goes back to its pool.
    bool Invulnerable() const { return invulnerable; }
    void Invulnerable(bool value) { invulnerable = value; }
    // Raised at the end of Die.
    const std::function<void()>& OnDeath() const { return onDeath; }
    void OnDeath(std::function<void()> callback) { onDeath = std::move(callback); }
    const engine::Template& DeathPfx() const;
    const engine::Template& BloodSplatPFX() const;

    virtual double MaxHealth() const = 0;
    virtual int CurrentState() const = 0;
    virtual int DeathState() const = 0;
    virtual void Init(std::optional<EnemyType> type, bool isElite, bool movesForwards);
    virtual void TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage,
                            float falloffMult, bool forceCrit);
    virtual void TakeExplosiveDamage(double percentageDamage, const engine::Vector3& fromPosition);
    virtual void FreezeGrenadeEffect();

    bool IsDying() const { return CurrentState() == DeathState(); }
    // Room in activePopups for this many numbers at once: a list with room for its high does not grow in a
    // fight's frame. Never shrinks it.
    void RoomForLabels(size_t entries);
    size_t LabelRoom() const { return activePopups.capacity(); }
    // One of this target's damage labels ended its flight or was started again: its entry, at `slot` of
    // activePopups as the label was told, leaves the list.
    void LabelEnded(const UI_WorldSpaceFlyout* label, int slot);
    // A label's end on its way: where its removal from the lists will read (AskForLabels), and then write,
    // asked for ahead.
    void AskForLabels() const;
    void AskForLabelEnd(int slot) const;
    void TakeBurnDamage(double damage);
    void TriggerDeath(bool isCritical) { Die(isCritical); }
    void FlashWhite();

    static void Describe(engine::Fields<Damageable>& f);

    ~Damageable() override;

protected:
    virtual void CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical);
    virtual void Die(bool criticalHit);
    // A boss burns by its own, smaller fraction.
    virtual bool BurnsAsBoss() const { return false; }

    void Tick();
    void SetNormalColour();
    void PlayDeathPFX();

    void OnDisable() override;

private:
    struct Cues {
        engine::AudioCues::CueId death = engine::AudioCues::NoCue, deathShotgun = engine::AudioCues::NoCue,
                                 deathCrit = engine::AudioCues::NoCue, deathVO = engine::AudioCues::NoCue,
                                 hit = engine::AudioCues::NoCue, pain = engine::AudioCues::NoCue,
                                 hitShotgun = engine::AudioCues::NoCue;
    };
    // The cue handles of the name fields, looked up at Init (and at first use) rather than at every hit:
    // a cue name changed after Init is heard from the next Init.
    const Cues& CueIds();
    void ResolveCues();
    static bool PlayerUsesShotgun();

    bool invulnerable = false;
    // The shot index of each entry of activePopups, at the same place: a hit by a new shot (nearly every
    // bullet) looks through these rather than through the entries.
    std::vector<int> popupShots;
    // No shot in popupShots is outside these (kept since the list was last empty): a shot beyond them, as
    // each new bullet's is when shots are counted up, is new without a look.
    int shotsLow = 0, shotsHigh = 0;
    std::function<void()> onDeath;
    Cues cues;
    bool cuesResolved = false;
};

}  // namespace game
