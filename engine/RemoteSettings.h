#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Callback.h"

namespace engine {

// The remote settings service: typed values by key text and a notification after every update.
class RemoteSettings {
public:
    enum class ValueType { Bool, Int, Float, String };

    virtual ~RemoteSettings() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The kind of the key's value; nullopt when the key is absent.
    virtual std::optional<ValueType> GetValueType(std::string_view key) const = 0;
    // Typed reads give the default for an absent key or a value of another kind (an int reads as a float).
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue = false) const = 0;

    // Raised after each update of the values.
    Callback<> Updated;

    // The installed service; until one is installed, a stand-in with the save folder's values.
    static RemoteSettings& Service();
    static void Use(std::shared_ptr<RemoteSettings> service);
};

}  // namespace engine
