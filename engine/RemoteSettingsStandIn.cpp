/*
 * Serves remote settings from a map in memory, filled from JSON text or from a file in the save
 * folder. Loading replaces the values without notifying anyone; FireUpdate raises the
 * notification, at once or through the service queue. Typed reads all go through Find, which
 * counts them, and fall back to the caller's default when the kind does not match.
 */
#include "engine/RemoteSettingsStandIn.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/ServiceQueue.h"

namespace engine {

std::shared_ptr<RemoteSettingsStandIn> RemoteSettingsStandIn::Install() {
    auto s = std::make_shared<RemoteSettingsStandIn>();
    RemoteSettings::Use(s);
    return s;
}

void RemoteSettingsStandIn::Remove(std::string_view key) {
    // Looking up first lets a string_view serve as the key, and an absent key is left without
    // effect.
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

bool RemoteSettingsStandIn::LoadFromJson(std::string_view json) {
    // Parsing runs with exceptions off, so malformed text comes back as a discarded document and
    // takes the same path as a wrong top-level type.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("[RemoteSettings] the remote settings are not a JSON object; keeping the current values");
        return false;
    }
    // Values gather in a separate map and replace the old ones only at the end. A failed load
    // changes nothing, while a successful one also drops keys that the new text lacks.
    std::map<std::string, Value, std::less<>> read;
    for (const auto& [key, v] : doc.items()) {
        if (v.is_boolean()) {
            // The kind stored here decides which typed read will succeed later. An integer such as
            // 3000000000 exceeds int and is stored as a float, so GetInt gives its default for it
            // while GetFloat returns the number.
            read[key] = v.get<bool>();
        } else if (v.is_number_integer()) {
            // Whole numbers that do not fit an int are still numbers.
            if (v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(
                                                                            std::numeric_limits<int>::max())
                                       : v.get<long long>() >= std::numeric_limits<int>::min() &&
                                             v.get<long long>() <= std::numeric_limits<int>::max())
                read[key] = static_cast<int>(v.get<long long>());
            else
                read[key] = v.get<float>();
        } else if (v.is_number_float()) {
            // A number with no float value is skipped by itself; the other keys still load.
            if (auto f = JsonReader::Float(v))
                read[key] = *f;
            else
                Debug::LogWarning("[RemoteSettings] '" + key + "' is out of the float range; left out");
        } else if (v.is_string()) {
            read[key] = v.get<std::string>();
        } else {
            Debug::LogWarning("[RemoteSettings] '" + key + "' holds no bool, number or text; left out");
        }
    }
    values = std::move(read);
    return true;
}

bool RemoteSettingsStandIn::LoadFromSaveFolder() {
    // False covers an unset root, an absent or unreadable file and text that is not a JSON object;
    // the current values stay in each case.
    if (PersistentData::Root().empty() || !PersistentData::Exists(FileName)) return false;
    auto text = PersistentData::ReadAllText(FileName);
    if (!text) return false;
    return LoadFromJson(*text);
}

void RemoteSettingsStandIn::FireUpdate() {
    // Counted before the listeners run, so a listener that reads the count finds this update
    // included.
    ++updatesFired;
    Updated.Invoke();
}

void RemoteSettingsStandIn::FireUpdateLater(int frames) {
    // The queued call holds only a weak reference: it does not keep the service alive, and does
    // nothing if the service is gone by then.
    ServiceQueue::Post(frames, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->FireUpdate();
    });
}

const RemoteSettingsStandIn::Value* RemoteSettingsStandIn::Find(std::string_view key) const {
    // Key checks and kind queries count as reads too, as do lookups that find nothing.
    ++reads;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool RemoteSettingsStandIn::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<RemoteSettings::ValueType> RemoteSettingsStandIn::GetValueType(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    // The case numbers follow the order of the alternatives in Value, so reordering those means
    // changing this switch as well.
    switch (v->index()) {
        case 0: return ValueType::Bool;
        case 1: return ValueType::Int;
        case 2: return ValueType::Float;
        default: return ValueType::String;
    }
}

int RemoteSettingsStandIn::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    // Only a stored int matches: a float 2.0 or the text "2" gives the default.
    if (auto* i = v ? std::get_if<int>(v) : nullptr) return *i;
    return defaultValue;
}

float RemoteSettingsStandIn::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (auto* f = std::get_if<float>(v)) return *f;
    // An int 3 reads as 3.0, the one conversion between kinds; bools and text still give the
    // default.
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return defaultValue;
}

std::string RemoteSettingsStandIn::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(defaultValue);
}

bool RemoteSettingsStandIn::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = Find(key);
    if (auto* b = v ? std::get_if<bool>(v) : nullptr) return *b;
    return defaultValue;
}

}  // namespace engine
