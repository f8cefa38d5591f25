#pragma once

#include "ui/BagHudItem.h"
#include "ui/HudComponentBase.h"

namespace Zandrel {

class Transform;

// The count pop-ups: the player floats the signed change of its energy over its right-hand
// anchor with ShowBagHud. Each follows its anchor until its animation ends (or the main camera
// is gone) and is then given back to the pool.
class HUDComponent : public HudComponentBase<BagHudItem> {
public:
    // Above the game form, below the forms opened over it.
    static constexpr int SortingOrder = 50;

    // Makes the component on a root element of its own under parent, with the template of its
    // pop-ups.
    static HUDComponent* Create(Transform& parent);

    void ShowBagHud(Transform* anchor, int count);
    void Update() override;
};

}  // namespace Zandrel
