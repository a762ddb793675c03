#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

namespace engine {

class Texture2D;

// Named shader values (colours, floats, textures) keyed by property id, as materials and property blocks
// hold them. Few properties per owner, so a short list beats a map; setting a value again allocates nothing.
class ShaderProperties {
public:
    void SetColor(int id, const Color& value) { Set(colors, id, value); }
    void SetFloat(int id, float value) { Set(floats, id, value); }
    void SetTexture(int id, std::shared_ptr<const Texture2D> value) { Set(textures, id, std::move(value)); }
    void SetVector(int id, const Vector4& value) { Set(vectors, id, value); }
    // The offset of the texture named by id (its own entry, beside the texture itself).
    void SetTextureOffset(int id, const Vector2& value) { Set(offsets, id, value); }

    bool HasColor(int id) const { return Find(colors, id) != nullptr; }
    bool HasFloat(int id) const { return Find(floats, id) != nullptr; }
    bool HasTexture(int id) const { return Find(textures, id) != nullptr; }
    bool HasVector(int id) const { return Find(vectors, id) != nullptr; }
    // Black, 0, none, zero and (0, 0) when not set.
    Color GetColor(int id) const;
    float GetFloat(int id) const;
    std::shared_ptr<const Texture2D> GetTexture(int id) const;
    Vector4 GetVector(int id) const;
    Vector2 GetTextureOffset(int id) const;

    bool empty() const {
        return colors.empty() && floats.empty() && textures.empty() && vectors.empty() && offsets.empty();
    }
    void Clear();

private:
    template <class T>
    static void Set(std::vector<std::pair<int, T>>& list, int id, T value) {
        for (auto& entry : list)
            if (entry.first == id) {
                entry.second = std::move(value);
                return;
            }
        list.emplace_back(id, std::move(value));
    }
    template <class T>
    static const T* Find(const std::vector<std::pair<int, T>>& list, int id) {
        for (auto& entry : list)
            if (entry.first == id) return &entry.second;
        return nullptr;
    }

    std::vector<std::pair<int, Color>> colors;
    std::vector<std::pair<int, float>> floats;
    std::vector<std::pair<int, std::shared_ptr<const Texture2D>>> textures;
    std::vector<std::pair<int, Vector4>> vectors;
    std::vector<std::pair<int, Vector2>> offsets;
};

}  // namespace engine
