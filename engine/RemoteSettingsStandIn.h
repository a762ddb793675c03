#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/RemoteSettings.h"

namespace engine {

// Stand-in for the remote settings service. Its values come from the save folder's remote-settings.json
// (a JSON object of key: value; true/false are bools, whole numbers ints, other numbers floats, texts
// strings) or are set by tests; an update is fired by whoever plays the server: now or on a later frame.
class RemoteSettingsStandIn final : public RemoteSettings, public std::enable_shared_from_this<RemoteSettingsStandIn> {
public:
    static constexpr const char* FileName = "remote-settings.json";

    // A fresh, empty stand-in, installed as the service.
    static std::shared_ptr<RemoteSettingsStandIn> Install();

    void SetBool(std::string_view key, bool value) { Set(key, value); }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void Remove(std::string_view key);
    void Clear() { values.clear(); }

    // Replaces the values by those of the JSON object. A malformed text is logged and changes nothing.
    bool LoadFromJson(std::string_view json);
    // The same from remote-settings.json in the save folder; false, changing nothing, when it is absent.
    bool LoadFromSaveFolder();

    void FireUpdate();
    void FireUpdateLater(int frames = 1);

    mutable int reads = 0;   // typed reads and key tests answered
    int updatesFired = 0;

    bool HasKey(std::string_view key) const override;
    std::optional<ValueType> GetValueType(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    bool GetBool(std::string_view key, bool defaultValue = false) const override;

private:
    using Value = std::variant<bool, int, float, std::string>;
    void Set(std::string_view key, Value value) { values.insert_or_assign(std::string(key), std::move(value)); }
    const Value* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values;
};

}  // namespace engine
