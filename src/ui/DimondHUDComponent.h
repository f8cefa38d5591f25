#pragma once

#include "platform/engine/Vector3.h"
#include "ui/DiamondHudItem.h"
#include "ui/HudComponentBase.h"

namespace Zandrel {

class Transform;

// The diamond pop-ups: ShowDiamonHud shows the diamond icon over a world point and flies it to
// the game data's DiamondsPos; each is given back to the pool once its animation ends.
class DimondHUDComponent : public HudComponentBase<DiamondHudItem> {
public:
    static constexpr int SortingOrder = 50;

    static DimondHUDComponent* Create(Transform& parent);

    void ShowDiamonHud(Vector3 position);
    void Update() override;
};

}  // namespace Zandrel
