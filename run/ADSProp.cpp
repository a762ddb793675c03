/*
 * Prepares a mesh for the wind shader when its prop wakes, using the scene's ADSGlobalWind as the
 * shared list of meshes already done.
 */
#include "run/ADSProp.h"

#include "engine/ComponentRegistry.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"
#include "run/ADSGlobalWind.h"

namespace game {

HAVLOK_COMPONENT(ADSProp)

void ADSProp::Awake() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    ADSGlobalWind* wind = engine::Scene::Current().FindObjectOfType<ADSGlobalWind>();
    if (!wind) return;
    sharedMesh = filter->sharedMesh;
    // The mesh reference is kept even when another prop has prepared it.
    if (wind->HoldsMesh(sharedMesh.get())) return;
    wind->DynamicMeshes.push_back(sharedMesh);
    UpdateUV3();
}

void ADSProp::UpdateUV3() {
    if (sharedMesh) sharedMesh->SetUVs(3, sharedMesh->vertices());
}

}  // namespace game
