#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Zandrel {

class EntityManager;
class Transform;

// Base of whatever data is handed to an entity when it is shown; entities cast it to theirs.
class EntityUserData {
public:
    virtual ~EntityUserData() = default;
};

// The behaviour that carries an entity's logic. The EntityManager attaches it to the entity's
// object and calls the hooks: OnInit when the entity is made, OnShow when it is shown,
// OnUpdate every frame while it is shown and active, OnHide when it is hidden (isShutdown
// when the manager itself goes away), OnAttachTo when it is hung under another entity.
// A logic that is Reusable is kept with its object when hidden and may be shown again for a
// later entity of the same asset; it then gets OnInit and OnShow as a new one would.
class EntityLogic : public Behaviour {
public:
    // The id the entity was shown with.
    int Id() const { return m_id; }
    // The manager that shows it.
    EntityManager* Manager() const { return m_manager; }
    const std::string& EntityAssetName() const { return m_assetName; }
    const std::string& EntityGroupName() const { return m_groupName; }

    // True when OnInit and OnShow set up everything an earlier show may have left behind on
    // the object (OnHide may put back what they cannot), so the object can serve again.
    virtual bool Reusable() const { return false; }

    // Entities use OnUpdate; this feeds it the engine's frame times.
    void Update() final;

protected:
    virtual void OnInit(const std::shared_ptr<EntityUserData>& userData);
    virtual void OnShow(const std::shared_ptr<EntityUserData>& userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    virtual void OnHide(bool isShutdown);
    // Now a child of parentTransform, which belongs to parentEntity; userData is what the
    // attach was given.
    virtual void OnAttachTo(EntityLogic* parentEntity, Transform* parentTransform,
                            const std::shared_ptr<EntityUserData>& userData);

private:
    friend class EntityManager;

    EntityManager* m_manager = nullptr;
    int m_id = 0;
    std::string m_assetName;
    std::string m_groupName;
};

}  // namespace Zandrel
