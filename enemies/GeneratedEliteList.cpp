/*
 * Saves the generated elites as JSON and reads them back, storing each template by name. Reading
 * needs the current roster, since KnownTemplate turns a saved name back into a template by
 * searching it. A malformed document fails with an error text, while a bad field inside an entry
 * only falls back to its default.
 */
#include "enemies/GeneratedEliteList.h"

#include <nlohmann/json.hpp>

#include "enemies/EliteData.h"
#include "engine/JsonReader.h"

namespace game {

namespace {

// The elite template of that name among the roster's; none for any other name.
engine::Template KnownTemplate(const std::string& name, const std::vector<EliteData>& known) {
    if (name.empty()) return {};
    for (const EliteData& entry : known)
        for (const engine::Template& t : entry.prefabs)
            if (t && t.name() == name) return t;
    return {};
}

}  // namespace

std::string GeneratedEliteList::ToJson() const {
    // Starts as an array so that an empty list is written as [] and not as null, which FromJson
    // would reject.
    nlohmann::json items = nlohmann::json::array();
    for (const GeneratedElite& e : list) {
        // A null prefab is not a string, so reading it back gives an empty template again.
        nlohmann::json prefab = e.prefab ? nlohmann::json(e.prefab.name()) : nlohmann::json(nullptr);
        // The rarity is stored as its number, so reordering the enum would change what existing
        // saves mean.
        items.push_back({{"rarity", static_cast<int>(e.rarity)}, {"prefab", std::move(prefab)}});
    }
    return nlohmann::json{{"list", std::move(items)}}.dump();
}

std::optional<GeneratedEliteList> GeneratedEliteList::FromJson(const std::string& text,
                                                               const std::vector<EliteData>& known,
                                                               std::string& error) {
    std::optional<nlohmann::json> doc = engine::JsonReader::Parse(text, error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto it = doc->find("list");
    // A missing list counts as an empty one and succeeds; only a wrong type is an error.
    if (it == doc->end()) return GeneratedEliteList{};
    if (!it->is_array()) {
        error = "\"list\" is not an array";
        return std::nullopt;
    }
    GeneratedEliteList out;
    out.list.reserve(it->size());
    for (const nlohmann::json& item : *it) {
        GeneratedElite e;
        if (item.is_object()) {
            auto r = item.find("rarity");
            if (r != item.end() && r->is_number_integer()) {
                const long long v = r->get<long long>();
                // The range is checked before the cast, so an unknown number leaves the rarity at
                // Common.
                if (v >= static_cast<int>(Rarity::Common) && v <= static_cast<int>(Rarity::Legendary))
                    e.rarity = static_cast<Rarity>(v);
            }
            auto p = item.find("prefab");
            if (p != item.end() && p->is_string()) e.prefab = KnownTemplate(p->get<std::string>(), known);
        }
        // An entry that is not an object keeps its place, so the later elite indices stay where they were.
        out.list.push_back(std::move(e));
    }
    return out;
}

}  // namespace game
