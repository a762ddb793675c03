/*
 * Keeps a renderer's material list and tracks whether its first entry is shared or a private copy.
 * Both setters write that entry and clear ownsFirst; material() copies the entry once and sets the
 * flag, so later calls return the same copy until a setter runs.
 */
#include "engine/Renderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Material.h"

namespace engine {

HAVLOK_COMPONENT(engine::MeshRenderer)
HAVLOK_COMPONENT(engine::SkinnedMeshRenderer)

void Renderer::Describe(Fields<Renderer>& f) { f.Field("sharedMaterials", &Renderer::sharedMaterials); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // A reference is returned, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<Material> none;
    return sharedMaterials.empty() ? none : sharedMaterials.front();
}

namespace {
// The same material held the same way: assigning it would change nothing, and costs two counts.
bool SameHold(const std::shared_ptr<Material>& a, const std::shared_ptr<Material>& b) {
    // Equal pointers can still have different control blocks; owner_before in both directions
    // tells those apart.
    return a == b && !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

void Renderer::SetSharedMaterial(const std::shared_ptr<Material>& m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(m);
    else if (!SameHold(sharedMaterials.front(), m))
        sharedMaterials.front() = m;
    ownsFirst = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material>&& m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else if (!SameHold(sharedMaterials.front(), m))
        sharedMaterials.front() = std::move(m);
    ownsFirst = false;
}

Material* Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
    if (!ownsFirst) {
        // Other holders keep the original object; the copy replaces it in this renderer's list
        // alone.
        auto copy = std::make_shared<Material>(*sharedMaterials.front());
        copy->name += " (Instance)";
        sharedMaterials.front() = std::move(copy);
        ownsFirst = true;
    }
    return sharedMaterials.front().get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }

}  // namespace engine
