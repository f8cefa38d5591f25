#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Spikes that cost energy only to the solid body; a bubble floats over them.
// Bound by the level reader to its scene object.
class ScenePricks : public Behaviour, public IAddItemByCount {
public:
    ItemType IGetItemType() override { return ItemType::Pricks; }
    // "Bubble.SubPricks", read at every question.
    int IGetItemCount() override;
};

}  // namespace Zandrel
