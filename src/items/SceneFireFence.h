#pragma once

#include "items/ItemContracts.h"
#include "items/SceneObstacle.h"

namespace Zandrel {

// A fire fence that costs energy in either form; it asks for feedback, but the running
// character has no reaction to it. Bound by the level reader to its scene object.
class SceneFireFence : public SceneObstacle,
                       public IAddItemByCount,
                       public IShowEffect,
                       public IShouldFeedback {
public:
    ItemType IGetItemType() override { return ItemType::FireFence; }
    // "Bubble.SubFireFence", read at every question.
    int IGetItemCount() override;
    void IOnShowEff() override;
    bool IVibrate() override { return true; }
};

}  // namespace Zandrel
