#pragma once

#include "items/ItemContracts.h"
#include "items/SceneItem.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class SkinnedMeshRenderer;

// A floating bubble that raises the energy once, wobbling its blend shapes while it waits.
// Bound by the level reader to its scene object.
class SceneBubble : public SceneItem,
                    public IAddItemByCount,
                    public ISetActive,
                    public IShowEffect {
public:
    void Start() override;

    ItemType IGetItemType() override { return ItemType::Bubble; }
    // "Bubble.AddEnergy", read at every question so a changed configuration applies at once.
    int IGetItemCount() override;
    bool IsDead() const override { return m_IsDead; }
    void IOnSetActive(Vector3 pos) override;
    void IOnShowEff() override;

    static constexpr int WobbleShapeCount = 3;

private:
    void Wobble();
    void WobbleShape(int shape);

    bool m_IsDead = false;
    ObjectRef<SkinnedMeshRenderer> m_Renderer;
};

}  // namespace Zandrel
