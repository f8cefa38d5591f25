#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ObjectPool.h"

namespace Zandrel {

// A pool entry wrapping one pop-up (BagHudItemObject, DiamondHudItemObject); releasing it
// destroys the pop-up's object when it still exists.
template <typename TItem>
class HudItemObject : public PoolObject<TItem> {
public:
    explicit HudItemObject(TItem* item) : PoolObject<TItem>(item) {}

    void Release(bool /*isShutdown*/) override {
        if (TItem* item = this->Target()) {
            item->gameObject()->GetEngine().Destroy(item->gameObject());
        }
    }
};

}  // namespace Zandrel
