#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/MaterialPropertyBlock.h"

namespace engine {

class Material;

// Something drawn with materials. Nothing is drawn: the materials and the property block are state the game
// sets and reads.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first material, none without.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Setting the one it has already (a target hit again while it flashes) leaves it as it is.
    void SetSharedMaterial(const std::shared_ptr<Material>& m);
    void SetSharedMaterial(std::shared_ptr<Material>&& m);
    // This renderer's own copy of its first material, made on first use and kept (as the engine's did);
    // setting a shared material afterwards drops the copy.
    Material* material();

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.isEmpty(); }

    std::string TypeName() const override { return "Renderer"; }
    static void Describe(Fields<Renderer>& f);

private:
    MaterialPropertyBlock propertyBlock;
    bool ownsFirst = false;   // sharedMaterials[0] is this renderer's own copy
};

class MeshRenderer final : public Renderer {
public:
    std::string TypeName() const override { return "MeshRenderer"; }
};

class SkinnedMeshRenderer final : public Renderer {
public:
    std::string TypeName() const override { return "SkinnedMeshRenderer"; }
};

}  // namespace engine
