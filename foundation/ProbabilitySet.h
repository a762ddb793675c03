#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

// A weighted choice over items whose weights (percent, meant to total 100) belong to the set.
// A draw walks the weights in order: item i wins when the drawn r lies in
// [weights before i, weights up to i), so a tie at a boundary goes to the later item; an r past every
// weight falls through to the first item (out index -1). A set whose weights total 0 has no item to give.
template <class T>
class ProbabilitySet {
public:
    std::vector<T> objects;
    std::vector<float> weightings;
    int count = 0;
    float overflow = 0;
    int forcedOption = -1;   // >= 0: every draw that honours it gives this index

    ProbabilitySet() = default;
    explicit ProbabilitySet(T _startItem) : objects{std::move(_startItem)}, weightings{100.f}, count(1) {}

    void Add(T newObject) {
        objects.push_back(std::move(newObject));
        weightings.push_back(0.f);
        ++count;
        CutToCount();
    }

    // Drops the last item; its weight goes to the first.
    void Remove() {
        if (count <= 0 || objects.empty() || weightings.empty()) return;
        float w = weightings.back();
        objects.pop_back();
        weightings.pop_back();
        --count;
        if (!weightings.empty()) weightings.front() += w;
    }

    void RemoveAt(int i) {
        if (i < 0 || i >= count || i >= static_cast<int>(objects.size()) || i >= static_cast<int>(weightings.size()))
            return;
        --count;
        objects.erase(objects.begin() + i);
        weightings.erase(weightings.begin() + i);
        ValidateWeightings();
    }

    void Clear() {
        objects.clear();
        weightings.clear();
        count = 0;
    }

    // Rescales the weights to total 100, keeping their proportions. Weights totalling 0 have no proportions
    // and stay as they are.
    void ValidateWeightings() {
        int n = Usable();
        if (n <= 0) return;
        float sum = Sum(n);
        if (sum == 0.f) return;
        float deficit = 100.f - sum;
        for (int i = 0; i < n; ++i) weightings[i] += deficit * (weightings[i] / sum);
    }

    void EvenlyDistribute() {
        if (count <= 0) return;
        float each = 100.f / static_cast<float>(count);
        for (int i = 0, n = Usable(); i < n; ++i) weightings[i] = each;
    }

    // 0 when the draw falls through, -1 when the weights total 0.
    int GetRandomIndex(bool ignoreForcedOption = false) const {
        int index = -1;
        if (!Draw(index, ignoreForcedOption, nullptr)) return -1;
        return index < 0 ? 0 : index;
    }

    std::optional<T> GetRandom(bool ignoreForcedOption = false) const {
        int index = -1;
        return GetRandom(index, ignoreForcedOption);
    }

    // index: the chosen index, -1 when the draw fell through (then the first item) or there is no item.
    std::optional<T> GetRandom(int& index, bool ignoreForcedOption = false) const {
        if (!Draw(index, ignoreForcedOption, nullptr)) return std::nullopt;
        return objects[static_cast<size_t>(index < 0 ? 0 : index)];
    }

    // A draw over the items not listed; a forced option still wins even when listed.
    std::optional<T> GetRandom(int& index, bool ignoreForcedOption, const std::vector<int>& indicesToIgnore) const {
        if (!Draw(index, ignoreForcedOption, &indicesToIgnore)) return std::nullopt;
        return objects[static_cast<size_t>(index < 0 ? 0 : index)];
    }

    static void Describe(engine::Fields<ProbabilitySet>& f) {
        f.Field("objects", &ProbabilitySet::objects);
        f.Field("weightings", &ProbabilitySet::weightings);
        f.Field("count", &ProbabilitySet::count);
        f.Field("overflow", &ProbabilitySet::overflow);
        f.Field("forcedOption", &ProbabilitySet::forcedOption);
    }

private:
    void CutToCount() {
        size_t n = static_cast<size_t>(std::max(count, 0));
        if (objects.size() > n) objects.resize(n);
        if (weightings.size() > n) weightings.resize(n);
    }

    // Stored sets may disagree with their own count; never read past either list.
    int Usable() const {
        int n = std::min({count, static_cast<int>(objects.size()), static_cast<int>(weightings.size())});
        if (n != count)
            engine::Debug::LogError("[ProbabilitySet] count " + std::to_string(count) + " does not match its " +
                                    std::to_string(objects.size()) + " objects and " +
                                    std::to_string(weightings.size()) + " weightings");
        return std::max(n, 0);
    }

    float Sum(int n) const {
        float sum = 0;
        for (int i = 0; i < n; ++i) sum += weightings[i];
        return sum;
    }

    static bool Listed(const std::vector<int>* ignore, int i) {
        return ignore && std::find(ignore->begin(), ignore->end(), i) != ignore->end();
    }

    // False when there is no item to give. Otherwise index is the choice, -1 for a fall-through.
    bool Draw(int& index, bool ignoreForcedOption, const std::vector<int>* ignore) const {
        int n = Usable();
        if (!ignoreForcedOption) {
            index = forcedOption;
            if (forcedOption >= 0) {
                if (forcedOption < n) return true;
                engine::Debug::LogError("[ProbabilitySet] forced option " + std::to_string(forcedOption) +
                                        " is outside the set of " + std::to_string(n));
            }
        }
        index = -1;
        if (n <= 0 || Sum(n) == 0.f) return false;

        float total = 100.f;
        if (ignore)
            for (int i : *ignore)
                if (i >= 0 && i < n) total -= weightings[i];
        float r = engine::Random::Range(0.f, total);
        for (int i = 0; i < n; ++i) {
            if (Listed(ignore, i)) continue;
            r -= weightings[i];
            if (r < 0) {
                index = i;
                return true;
            }
        }
        return true;
    }
};

}  // namespace game
