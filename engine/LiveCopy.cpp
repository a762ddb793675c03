/*
 * Duplicates a live object tree in two passes. CopyTree builds objects, poses and fresh components
 * depth first, recording which copy stands for which original; Make then fills in the fields
 * through the registry's tables, with the finished map to redirect references. FinishConstruction
 * runs last, when the whole copy is in place.
 */
#include "engine/LiveCopy.h"

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// One component and its copy, waiting for the field pass. Both pointers are borrowed from their
// objects.
struct Pair {
    const Component* from;
    Component* to;
};

GameObject* CopyTree(Scene& scene, GameObject* original, Transform* parent, CopyMap& map, std::vector<Pair>& made) {
    GameObject* go = scene.CreateGameObject(original->name, parent, true);
    go->tag = original->tag;
    go->layer = original->layer;
    go->SetActive(original->activeSelf());
    Transform *from = original->transform(), *to = go->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    map.objects[original] = go;
    // The transform is mapped so references to it can be redirected, but it isn't added to made:
    // its pose was copied by hand above.
    map.components[from] = to;
    for (const auto& c : original->Components()) {
        if (c.get() == from || c->IsDestroyed()) continue;
        // The component's own factory comes first. The registry's is the fallback, and only for an
        // entry of the exact dynamic type, so a derived component is never rebuilt as another
        // class.
        std::shared_ptr<Component> copy = c->MakeSameType();
        if (!copy)
            if (const ComponentRegistry::Entry* e = ComponentRegistry::EntryOf(c.get()); e && e->type == typeid(*c))
                copy = e->create();
        if (!copy) {
            Debug::LogWarning("[Scene] Instantiate: the " + c->TypeName() + " of '" + original->name +
                              "' can't be made again (it takes constructor arguments); the copy goes without it");
            continue;
        }
        copy->SetEnabled(c->enabled());
        Component* added = go->AddComponentInstance(std::move(copy));
        map.components[c.get()] = added;
        made.push_back({c.get(), added});
    }
    for (int i = 0; i < from->childCount(); ++i) {
        GameObject* child = from->GetChild(i)->gameObject();
        if (!child->IsDestroyed()) CopyTree(scene, child, to, map, made);
    }
    return go;
}

}  // namespace

GameObject* LiveCopy::Make(GameObject* original, Transform* parent) {
    Scene& scene = Scene::Current();
    CopyMap map;
    std::vector<Pair> made;
    GameObject* root = CopyTree(scene, original, parent, map, made);
    // Fields once every object of the copy exists, so references can land on it.
    for (const Pair& p : made)
        if (const ComponentRegistry::Entry* e = ComponentRegistry::EntryOf(p.from)) {
            Component* from = const_cast<Component*>(p.from);
            e->table().Copy(e->cast(p.to), e->cast(from), map);
        }
    root->name = original->name + "(Clone)";
    // Without a parent, local values would lose the original's ancestors. An original at local (1,
    // 0, 0) under an unrotated, unscaled parent at (5, 0, 0) needs its copy at (6, 0, 0).
    if (!parent) {
        root->transform()->SetPosition(original->transform()->position());
        root->transform()->SetRotation(original->transform()->rotation());
    }
    scene.FinishConstruction(root);
    return root;
}

}  // namespace engine
