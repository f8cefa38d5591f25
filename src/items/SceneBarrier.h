#pragma once

#include "items/ItemContracts.h"
#include "items/SceneObstacle.h"

namespace Zandrel {

// A barrier that costs energy in either form and knocks the running character back.
// Bound by the level reader to its scene object.
class SceneBarrier : public SceneObstacle,
                     public IAddItemByCount,
                     public IShowEffect,
                     public IShouldFeedback {
public:
    ItemType IGetItemType() override { return ItemType::Barrier; }
    // "Bubble.SubEnergy", read at every question so a changed configuration applies at once.
    int IGetItemCount() override;
    void IOnShowEff() override;
    bool IVibrate() override { return true; }
};

}  // namespace Zandrel
