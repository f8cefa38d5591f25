#pragma once

#include "items/ItemContracts.h"
#include "items/SceneObstacle.h"

namespace Zandrel {

// Magma that costs energy on entry and drains it again while the character stands in it (the
// player repeats the question every physics step of the contact). Bound by the level reader to
// its scene object.
class SceneMagma : public SceneObstacle, public IAddItemByCount {
public:
    ItemType IGetItemType() override { return ItemType::Magma; }
    // "Bubble.SubEnergyMagma", read at every question.
    int IGetItemCount() override;
};

}  // namespace Zandrel
