#pragma once

#include "items/ItemContracts.h"
#include "items/SceneItem.h"

namespace Zandrel {

// Money on the track: pays gold once and vanishes. Bound by the level reader to its scene
// object.
class SceneMoney : public SceneItem, public IAddItemByCount, public ISetActive, public IShowEffect {
public:
    ItemType IGetItemType() override { return ItemType::Money; }
    // "Scene.Money", read at every question.
    int IGetItemCount() override;
    bool IsDead() const override { return m_IsDead; }
    void IOnSetActive(Vector3 pos) override;
    void IOnShowEff() override;

private:
    bool m_IsDead = false;
};

}  // namespace Zandrel
