#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/Log.h"
#include "platform/framework/ObjectPool.h"
#include "platform/ui/UIRect.h"
#include "ui/HudItemObject.h"

namespace Zandrel {

// What the two HUD components share: pop-ups copied from a template into a root element,
// kept in an object pool of their own when hidden, and a list of those on screen in showing
// order. The pool is made, full, when the component starts; without a root it does not start.
template <typename TItem>
class HudComponentBase : public Behaviour {
public:
    // Set in the set-up, before the component starts.
    ObjectRef<TItem> m_HPBarItemTemplate;
    ObjectRef<UIRect> m_HPBarInstanceRoot;
    int m_InstancePoolCapacity = 16;

    void Start() override {
        if (!m_HPBarInstanceRoot) {
            Log::Error("You must set HP bar instance root first.");
            return;
        }
        m_HPBarItemObjectPool = std::make_unique<ObjectPool<TItem>>(
            "HPBarItem", static_cast<size_t>(m_InstancePoolCapacity));
        // Made now and given back as a shown one would be, so a pop-up in play builds nothing.
        m_ActiveHPBarItems.reserve(m_HPBarItemObjectPool->Capacity());
        for (size_t i = 0; i < m_HPBarItemObjectPool->Capacity(); ++i) {
            TItem* item = MakeHPBarItem();
            if (item == nullptr) {
                break;
            }
            item->Reset();
            m_HPBarItemObjectPool->Unspawn(item);
        }
    }

    // Pop-ups on screen, in showing order.
    const std::vector<ObjectRef<TItem>>& ActiveItems() const { return m_ActiveHPBarItems; }
    // nullptr before the component started.
    const ObjectPool<TItem>* Pool() const { return m_HPBarItemObjectPool.get(); }

protected:
    // A free pop-up of the pool, or a new copy of the template under the root; nullptr before
    // the component started.
    TItem* CreateHPBarItem() {
        if (!m_HPBarItemObjectPool || !m_HPBarItemTemplate || !m_HPBarInstanceRoot) {
            return nullptr;
        }
        if (TItem* reused = m_HPBarItemObjectPool->Spawn()) {
            return reused;
        }
        return MakeHPBarItem();
    }

    // A new copy of the template under the root, registered in use; nullptr without a template.
    TItem* MakeHPBarItem() {
        if (!m_HPBarItemTemplate || !m_HPBarInstanceRoot) {
            return nullptr;
        }
        GameObject* copy =
            m_HPBarItemTemplate->gameObject()->Clone(m_HPBarInstanceRoot->transform());
        TItem* item = copy ? copy->GetComponent<TItem>() : nullptr;
        if (item == nullptr) {
            return nullptr;
        }
        copy->transform()->SetLocalScale(Vector3::One());
        m_HPBarItemObjectPool->Register(std::make_unique<HudItemObject<TItem>>(item), true);
        return item;
    }

    // A new pop-up, appended to those on screen; nullptr when none could be had.
    TItem* ShowItem() {
        TItem* item = CreateHPBarItem();
        if (item != nullptr) {
            m_ActiveHPBarItems.push_back(item);
        }
        return item;
    }

    // From the last shown to the first, hides and gives back each pop-up that is done.
    template <typename Done>
    void RecycleDone(const Done& done) {
        for (size_t i = m_ActiveHPBarItems.size(); i-- > 0;) {
            TItem* item = m_ActiveHPBarItems[i].Get();
            if (item != nullptr && !done(*item)) {
                continue;
            }
            m_ActiveHPBarItems.erase(m_ActiveHPBarItems.begin() + static_cast<long>(i));
            if (item != nullptr) {
                item->Reset();
                m_HPBarItemObjectPool->Unspawn(item);
            }
        }
    }

private:
    std::unique_ptr<ObjectPool<TItem>> m_HPBarItemObjectPool;
    std::vector<ObjectRef<TItem>> m_ActiveHPBarItems;
};

}  // namespace Zandrel
