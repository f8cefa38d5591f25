#pragma once

#include "items/ItemContracts.h"
#include "items/SceneObstacle.h"

namespace Zandrel {

// A tube of water that raises the energy by the larger amount, once; its contents shrink
// away but the tube stays. Bound by the level reader to its scene object.
class SceneTube : public SceneObstacle,
                  public IAddItemByCount,
                  public ISetActive,
                  public IShowEffect {
public:
    ItemType IGetItemType() override { return ItemType::Tube; }
    // "Bubble.AddEnergyBest", read at every question.
    int IGetItemCount() override;
    bool IsDead() const override { return m_IsDead; }
    void IOnSetActive(Vector3 pos) override;
    void IOnShowEff() override;

    static constexpr float ShrinkSeconds = 0.6f;

private:
    bool m_IsDead = false;
};

}  // namespace Zandrel
