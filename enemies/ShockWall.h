#pragma once
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

// The frame of a shock wall, shared by the plain and the splitting wall: sparks on the edge points, a step
// back towards the player and a wider box.
struct ShockWall {
    template <class Wall>
    static void Step(Wall& wall, float vertSpeed, float expandRate) {
        const float dt = engine::Time::deltaTime;
        if (wall.leftEdgePFX && wall.leftEdgeTrans) wall.leftEdgePFX->SetPosition(wall.leftEdgeTrans->position());
        if (wall.rightEdgePFX && wall.rightEdgeTrans) wall.rightEdgePFX->SetPosition(wall.rightEdgeTrans->position());
        engine::Transform* t = wall.transform();
        t->SetPosition(t->position() + engine::Vector3::back * (vertSpeed * dt));
        if (engine::Transform* box = wall.boxTransform.get())
            box->SetLocalScale(engine::Vector3(box->localScale().x + expandRate * dt, wall.ySize, wall.zSize));
    }
};

}  // namespace game
