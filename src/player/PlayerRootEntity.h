#pragma once

#include <memory>

#include "data/Entity.h"

namespace Zandrel {

class PlayerRootData;

// The invisible root that carries the character along the track. Shown at the start of the
// level's spline; its show asks the mode to show the character on it.
class PlayerRootEntity : public Entity {
public:
    const PlayerRootData* Data() const { return m_data.get(); }

protected:
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;

private:
    void PlaceAtTrackStart();

    std::shared_ptr<PlayerRootData> m_data;
};

}  // namespace Zandrel
