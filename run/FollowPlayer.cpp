/*
 * Places an object relative to the player's node, from LateUpdate and so after the frame's
 * updates.
 */
#include "run/FollowPlayer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(FollowPlayer)

void FollowPlayer::Describe(engine::Fields<FollowPlayer>& f) {
    f.Field("followOffset", &FollowPlayer::followOffset);
    f.Field("spawnPos", &FollowPlayer::spawnPos);
    f.Field("isEnemySpawner", &FollowPlayer::isEnemySpawner);
}

void FollowPlayer::SetPosition() {
    const Player* player = Player::instance.get();
    if (!player) return;
    const engine::Vector3 node = player->GetNodePositon();
    if (isEnemySpawner) {
        // The sideways part is dropped: node (2, 0, 40) with offset (0, 0, 30) gives (0, 0, 70),
        // where a plain follower stands at (2, 0, 70).
        spawnPos = engine::Vector3(0, 0, node.z) + followOffset;
        transform()->SetPosition(spawnPos);
    } else {
        transform()->SetPosition(node + followOffset);
    }
}

}  // namespace game
