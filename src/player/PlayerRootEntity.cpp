#include "player/PlayerRootEntity.h"

#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Spline.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"
#include "player/PlayerRootData.h"

namespace Zandrel {

void PlayerRootEntity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnShow(userData);
    m_data = std::dynamic_pointer_cast<PlayerRootData>(userData);
    if (!m_data) {
        return;
    }
    PlaceAtTrackStart();
    if (GameBase* mode = Game::GetInstance()->CurrentGame()) {
        mode->ShowPlayer(Id(), this);
    }
}

void PlayerRootEntity::PlaceAtTrackStart() {
    LevelReader* reader = LevelReader::instance();
    Spline* spline = reader ? reader->spline() : nullptr;
    if (!spline || spline->PointCount() < 2) {
        return;
    }
    Vector3 start = spline->GetPoint(0);
    transform()->SetPosition(start);
    transform()->SetRotation(Quaternion::LookRotation(spline->GetPoint(1) - start));
    Log::Info("Player root shown at the track start ({0:F1}, {1:F1}, {2:F1}).", start.x, start.y,
              start.z);
}

}  // namespace Zandrel
