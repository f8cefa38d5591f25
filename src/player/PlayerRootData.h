#pragma once

#include "data/DefaultEntityData.h"

namespace Zandrel {

class DRPlayer;

// Shows a PlayerRootEntity (entity type 4000) for the character of DRPlayer.
class PlayerRootData : public DefaultEntityData {
public:
    using DefaultEntityData::DefaultEntityData;

    const Zandrel::DRPlayer* DRPlayer = nullptr;
};

}  // namespace Zandrel
