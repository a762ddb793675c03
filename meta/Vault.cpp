/*
 * Holds the vault's cash and level, the state of its running upgrade, and the limit on stored
 * consumables. Level, pending flag, end time and the existing-player mark live in the preferences
 * and are read from there on each call, while Cash is kept in memory between LoadCash and
 * SaveCash. Init loads the cash, settles the starting level, and only then fills the cached copies
 * of the upgrade state. Consumables are counted in ConsumablesManager; the vault only decides
 * whether one more fits.
 */
#include "meta/Vault.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "meta/ConsumablesManager.h"
#include "run/ChapterManager.h"
#include "foundation/Extensions.h"
#include "foundation/OrvUtils.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SavedKeys.h"

namespace game {

HAVLOK_COMPONENT(Vault)

void Vault::Describe(engine::Fields<Vault>& f) {
    f.Field("startingConsumableCapacity", &Vault::startingConsumableCapacity);
    f.Field("consumableCapacityperLevel", &Vault::consumableCapacityperLevel);
    f.Field("vaultBaseUpgradeTimeMins", &Vault::vaultBaseUpgradeTimeMins);
    f.Field("vaultMinuteAdjustmentInterval", &Vault::vaultMinuteAdjustmentInterval);
    f.Field("vaultMaxUpgradeTimeMins", &Vault::vaultMaxUpgradeTimeMins);
    f.Field("costLevelIncreasePerUpgrade", &Vault::costLevelIncreasePerUpgrade);
}

void Vault::Init() {
    Inst = this;
    LoadCash();
    // Players who had progressed before the vault existed get a vault of their level, once.
    const ChapterManager* chapters = ChapterManager::instance.get();
    // The mark is tested first and set right after, so a later start cannot overwrite a level the
    // vault has since reached. A player still at chapter 0 and safe house 0 keeps the stored or
    // default level.
    if (!ExistingPlayerChecked() && chapters &&
        (chapters->currentChapterIndex > 0 || chapters->currentSafeHouseIndex > 0))
        Level(chapters->ChapterIndependentSafeHouseIndex());
    ExistingPlayerChecked(true);
    cachedPendingUpgrade = PendingUpgrade();
    cachedUpgradeEndTime = UpgradeEndTime();
}

// With the default tuning, level 3 gives room for 5 + 3 * 1 = 8 consumables of all kinds together.
int Vault::ConsumableCapacity() const { return startingConsumableCapacity + Level() * consumableCapacityperLevel; }

int Vault::CurrentTotalConsumables() {
    using C = ConsumablesManager::Consumable;
    int total = 0;
    for (C kind : {C::Grenade, C::FreezeGrenade, C::Mercenary, C::FieryBullets, C::Shield})
        total += ConsumablesManager::GetConsumableAmount(kind);
    return total;
}

bool Vault::TryAddConsumable(int kind) {
    using C = ConsumablesManager::Consumable;
    // Checked while kind is still a plain int, before the cast below. The test relies on Grenade
    // having the lowest and Shield the highest value of the storable kinds.
    if (kind < static_cast<int>(C::Grenade) || kind > static_cast<int>(C::Shield)) {
        engine::Debug::LogError("[Vault] " + std::to_string(kind) + " is not a consumable to store");
        return false;
    }
    if (!HasConsumableRoom()) return false;
    ConsumablesManager::AddConsumableAmount(1, static_cast<C>(kind));
    return true;
}

int Vault::Level() { return PrefsWrapper::GetInt(SavedKeys::Vault_Level.key, SavedKeys::Vault_Level.intDefault); }
void Vault::Level(int value) { PrefsWrapper::SetInt(SavedKeys::Vault_Level.key, value); }

bool Vault::PendingUpgrade() const {
    // Only a stored 1 counts as pending; other numbers read as false.
    return PrefsWrapper::GetInt(SavedKeys::Vault_PendingUpgrade.key, SavedKeys::Vault_PendingUpgrade.intDefault) == 1;
}
void Vault::PendingUpgrade(bool value) {
    PrefsWrapper::SetInt(SavedKeys::Vault_PendingUpgrade.key, value ? 1 : 0);
    cachedPendingUpgrade = value;
}

engine::DateTime Vault::UpgradeEndTime() const {
    const std::string text = PrefsWrapper::GetString(SavedKeys::Vault_UpgradeEndTime.key, "");
    return text.empty() ? engine::DateTime::MinValue : OrvUtils::ToExactDateTime(text, engine::DateTime::MinValue);
}
void Vault::UpgradeEndTime(const engine::DateTime& value) {
    PrefsWrapper::SetString(SavedKeys::Vault_UpgradeEndTime.key, OrvUtils::ToExactString(value));
    // The cached copy follows each write, so readers of the field see the new time without parsing
    // the saved text again.
    cachedUpgradeEndTime = value;
}

bool Vault::ExistingPlayerChecked() {
    return PrefsWrapper::GetInt(SavedKeys::Vault_ExistingPlayerChecked.key,
                                SavedKeys::Vault_ExistingPlayerChecked.intDefault) == 1;
}
void Vault::ExistingPlayerChecked(bool value) {
    PrefsWrapper::SetInt(SavedKeys::Vault_ExistingPlayerChecked.key, value ? 1 : 0);
}

void Vault::LoadCash() {
    const std::string text =
        PrefsWrapper::GetString(SavedKeys::Vault_Cash.key, SavedKeys::Vault_Cash.textDefault);
    const std::optional<double> value = Extensions::TryParseDouble(text);
    // Parsing alone is not enough: an infinity or NaN would stay in Cash through every later sum.
    // The fallback to 0 is in memory only, and the saved text stays until SaveCash replaces it.
    if (!value || !std::isfinite(*value)) {
        engine::Debug::LogError("[Vault] Unreadable saved cash '" + text + "', counting it as 0");
        Cash = 0;
        return;
    }
    Cash = *value;
}

void Vault::SaveCash() {
    PrefsWrapper::SetString(SavedKeys::Vault_Cash.key, Extensions::InvariantText(Cash));
}

}  // namespace game
