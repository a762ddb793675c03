#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace engine {

// A mesh as data: its vertex positions and its texture-coordinate channels. Nothing is drawn. Meshes shipped
// as data live under the resource folder "Meshes" as JSON ({ "name": "Grass", "vertices": [[0, 0, 0], ...] })
// and are shared: every field that names one gets the same mesh.
class Mesh {
public:
    static constexpr int kChannels = 8;

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertexList; }
    void SetVertices(std::vector<Vector3> points);
    int vertexCount() const { return static_cast<int>(vertexList.size()); }
    // Channel 0 to 7; another channel is logged and ignored (reads give nothing).
    void SetUVs(int channel, const std::vector<Vector3>& uvs);
    const std::vector<Vector3>& GetUVs(int channel) const;
    // Goes up with every change, as a mesh's upload to the device would.
    int version() const { return changes; }

    static std::shared_ptr<Mesh> Load(std::string_view resourcePath);
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& description, const std::string& where);
    static void ClearCache();

private:
    std::vector<Vector3> vertexList;
    std::array<std::vector<Vector3>, kChannels> channels;
    int changes = 0;
};

// Holds the mesh its object shows.
class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    std::string TypeName() const override { return "MeshFilter"; }
    static void Describe(Fields<MeshFilter>& f);
};

}  // namespace engine
