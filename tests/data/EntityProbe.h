#pragma once

#include "data/Entity.h"
#include "data/EntityData.h"

namespace Zandrel::TestSupport {

// A game entity that shows how Entity placed it: OnInit puts it somewhere else first.
class EntityProbe : public Entity {
public:
    const std::shared_ptr<EntityData>& Data() const { return m_EntityData; }

protected:
    void OnInit(const std::shared_ptr<EntityUserData>& userData) override {
        Entity::OnInit(userData);
        transform()->SetPosition({9, 9, 9});
        transform()->SetLocalScale({2, 2, 2});
    }
};

}  // namespace Zandrel::TestSupport
