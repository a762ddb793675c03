/*
 * Copies the remote settings service's values into four typed caches and serves them to the game
 * with caller-supplied defaults. Each service update, and each recheck, rebuilds the caches, marks
 * them synced and then notifies the listeners, which read back through the static getters. The
 * ranged getters also keep unusable numbers away from their callers. One component holds the
 * service connection, while caches and listeners are shared by the process.
 */
#include "services/RemoteSettingsHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RemoteSettings.h"
#include "engine/Scene.h"
#include "foundation/Extensions.h"

namespace game {

HAVLOK_COMPONENT(RemoteSettingsHandler)

namespace {

using ValueType = engine::RemoteSettings::ValueType;

const char* TypeText(ValueType t) {
    switch (t) {
        case ValueType::Bool: return "a bool";
        case ValueType::Int: return "an int";
        case ValueType::Float: return "a float";
        default: return "a text";
    }
}

// Reads every key of one enum that the service holds with a value of the wanted kind. A value of another
// kind is left out, so its readers keep their defaults.
template <class Key, class T, class Read>
void ReadKeys(std::map<Key, T>& cache, ValueType wanted, Read read) {
    auto& service = engine::RemoteSettings::Service();
    for (Key key : EnumValues<Key>()) {
        std::string name = EnumName(key);
        auto type = service.GetValueType(name);
        if (!type) continue;
        // An int is accepted for a float key, so a remote 3 serves where 3.0 is wanted. The
        // reverse is refused: a float under an int key is logged and skipped.
        bool fits = *type == wanted || (wanted == ValueType::Float && *type == ValueType::Int);
        if (!fits) {
            engine::Debug::LogWarning("[RemoteSettingsHandler] the remote value of '" + name + "' is " +
                                      TypeText(*type) + ", not " + TypeText(wanted) + "; it is ignored");
            continue;
        }
        cache[key] = read(service, name);
    }
}

void MissingKey(const std::string& name) { engine::Debug::Log("This key does not exist in your data: " + name); }

}  // namespace

void RemoteSettingsHandler::Init() {
    // A second handler destroys itself before subscribing, so an update is not handled twice. If
    // the first one is gone, the newcomer takes its place.
    if (instanceCreated && firstInstance && firstInstance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instanceCreated = true;
    firstInstance = this;
    engine::Scene::Current().DontDestroyOnLoad(gameObject());
    serviceConnection = engine::RemoteSettings::Service().Updated.Add([] { HandleRemoteUpdate(); });
    // Reads what the service already holds, without waiting for its next update.
    HandleRemoteUpdate();
}

void RemoteSettingsHandler::HandleRemoteUpdate() {
    // The caches must be filled before the listeners run, because they call the getters at once;
    // IAPManager, for one, fetches its pack sizes there.
    PopulateDictionaries();
    IsSynced = true;
    UpdateRemoteVariables.Invoke();
}

void RemoteSettingsHandler::PopulateDictionaries() {
    // Emptied first, so a key that the service has dropped, or now holds as another kind, falls
    // back to its caller's default.
    intRemoteData.clear();
    floatRemoteData.clear();
    stringRemoteData.clear();
    boolRemoteData.clear();
    using Service = engine::RemoteSettings;
    // The fallbacks in these four reads are formal: ReadKeys calls a reader only for a key the
    // service holds with a fitting kind.
    ReadKeys(intRemoteData, ValueType::Int, [](const Service& s, const std::string& k) { return s.GetInt(k, 0); });
    ReadKeys(floatRemoteData, ValueType::Float,
             [](const Service& s, const std::string& k) { return s.GetFloat(k, 0.0f); });
    ReadKeys(stringRemoteData, ValueType::String,
             [](const Service& s, const std::string& k) { return s.GetString(k, ""); });
    ReadKeys(boolRemoteData, ValueType::Bool, [](const Service& s, const std::string& k) { return s.GetBool(k, false); });
}

void RemoteSettingsHandler::RecheckRemoteVars() { HandleRemoteUpdate(); }

int RemoteSettingsHandler::GetInt(Keys_Ints key, int defaultValue) {
    if (auto it = intRemoteData.find(key); it != intRemoteData.end()) return it->second;
    // Logged on every lookup that misses, not once per key.
    MissingKey(EnumName(key));
    return defaultValue;
}

float RemoteSettingsHandler::GetFloat(Keys_Floats key, float defaultValue) {
    if (auto it = floatRemoteData.find(key); it != floatRemoteData.end()) return it->second;
    MissingKey(EnumName(key));
    return defaultValue;
}

std::string RemoteSettingsHandler::GetString(Keys_Strings key, const std::string& defaultValue) {
    if (auto it = stringRemoteData.find(key); it != stringRemoteData.end()) return it->second;
    MissingKey(EnumName(key));
    return defaultValue;
}

bool RemoteSettingsHandler::GetBool(Keys_Bools key, bool defaultValue) {
    if (auto it = boolRemoteData.find(key); it != boolRemoteData.end()) return it->second;
    MissingKey(EnumName(key));
    return defaultValue;
}

// The current value is both the default for a missing key and the answer to a non-finite one. With
// a range of 1 to 10, a remote 12 is logged and returns 10. lo must not exceed hi, as std::clamp
// requires.
float RemoteSettingsHandler::GetFloatInRange(Keys_Floats key, float current, float lo, float hi,
                                             std::string_view owner) {
    const float value = GetFloat(key, current);
    auto say = [&](const std::string& what) {
        engine::Debug::LogWarning("[" + std::string(owner) + "] Remote " + EnumName(key) + " " +
                                  Extensions::InvariantText(value) + " " + what);
    };
    // Tested before clamping because NaN compares false with both bounds and would pass through
    // std::clamp unchanged. The current value is returned here without being clamped.
    if (!std::isfinite(value)) {
        say("is not a finite number; keeping " + Extensions::InvariantText(current));
        return current;
    }
    const float clamped = std::clamp(value, lo, hi);
    if (clamped != value)
        say("is out of range " + Extensions::InvariantText(lo) + " to " + Extensions::InvariantText(hi) + "; using " +
            Extensions::InvariantText(clamped));
    return clamped;
}

int RemoteSettingsHandler::GetIntInRange(Keys_Ints key, int current, int lo, int hi, std::string_view owner) {
    // A missing key yields the current value, which is then clamped like a remote one: current 0
    // with a range of 1 to 5 returns 1.
    const int value = GetInt(key, current);
    const int clamped = std::clamp(value, lo, hi);
    if (clamped != value)
        engine::Debug::LogWarning("[" + std::string(owner) + "] Remote " + EnumName(key) + " " + std::to_string(value) +
                                  " is out of range " + std::to_string(lo) + " to " + std::to_string(hi) +
                                  "; using " + std::to_string(clamped));
    return clamped;
}

// Drops every subscriber's listener, not just one owner's; the caches and IsSynced stay as they
// are.
void RemoteSettingsHandler::DeInit() { UpdateRemoteVariables.Clear(); }

}  // namespace game
