#pragma once

#include "items/ItemContracts.h"
#include "items/SceneObstacle.h"

namespace Zandrel {

// An iron fence that costs energy and knocks back only the solid body; its air door opens
// while a bubble passes. Bound by the level reader to its scene object.
class SceneIronFence : public SceneObstacle,
                       public IAddItemByCount,
                       public IShowEffect,
                       public ISetAirDoor,
                       public IShouldFeedback {
public:
    ItemType IGetItemType() override { return ItemType::IronFence; }
    // "Bubble.SubEnergy", read at every question.
    int IGetItemCount() override;
    void IOnShowEff() override;
    void IOnSetActive(bool isOpen) override { OpenAirDoor(isOpen); }
    bool IVibrate() override { return true; }
};

}  // namespace Zandrel
