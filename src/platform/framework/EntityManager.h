#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/EntityLogic.h"

namespace Zandrel {

class Engine;

// Attaches an entity's logic to its new object; nullptr when it could not. One made by
// EntityManager::LogicOf also names the logic's class, which lets a hidden entity of that
// class be shown again.
struct EntityLogicFactory {
    EntityLogicFactory() = default;
    EntityLogicFactory(std::nullptr_t) {}
    template <typename F>
    requires std::is_invocable_r_v<EntityLogic*, F&, GameObject&> EntityLogicFactory(
        F attach, const std::type_info* logicClass = nullptr)
        : Attach(std::move(attach)), LogicClass(logicClass) {}

    std::function<EntityLogic*(GameObject& object)> Attach;
    const std::type_info* LogicClass = nullptr;
};
// Builds the entity's asset (its model and parts) under its new object; false, with the
// reason, when the asset cannot be read.
using EntityAssetLoader =
    std::function<bool(std::string_view assetName, GameObject& object, std::string& error)>;

// The framework's entities: each shown id gets an object named after its asset, under one
// root that survives scene changes, with its logic attached. Hiding destroys the object, or,
// when its logic is Reusable, switches it off and keeps it for the next show of that asset
// and logic class: whatever referred to the object or the logic lets go as if they had been
// destroyed. An entity attached to another is hidden with it.
class EntityManager {
public:
    explicit EntityManager(Engine& engine);
    // Hides whatever is still shown, telling the logic it is a shutdown.
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    template <typename T>
    static EntityLogicFactory LogicOf() {
        return {[](GameObject& object) -> EntityLogic* { return object.AddComponent<T>(); },
                &typeid(T)};
    }

    // Without a loader an entity is just its logic on an empty object.
    void SetAssetLoader(EntityAssetLoader loader) { m_assetLoader = std::move(loader); }

    // An id already shown is an error and changes nothing.
    void ShowEntity(int entityId, const EntityLogicFactory& logic, std::string_view assetName,
                    std::string_view groupName, int priority,
                    std::shared_ptr<EntityUserData> userData);
    void HideEntity(int entityId);
    // Builds hidden entities of the asset and Reusable logic class until that many are kept,
    // so that their shows build nothing; logs the reason and stops when one cannot be built.
    void KeepReady(const EntityLogicFactory& logic, std::string_view assetName, size_t count);
    void HideAllLoadedEntities();
    bool HasEntity(int entityId) const;
    // nullptr when no entity has that id.
    EntityLogic* GetEntity(int entityId) const;
    size_t Count() const;
    // Hidden entities kept for their next show, and the objects they hold.
    size_t KeptCount() const;
    size_t KeptObjectCount() const;
    int GetPriority(int entityId) const;
    // Puts the child under the parent's object, at parentPath (found like FindChildByChild)
    // or at the parent's root when the path is empty or not found, keeping its world
    // placement; then hands userData to the child's OnAttachTo.
    void AttachEntity(int childId, int parentId, std::string_view parentPath = "",
                      std::shared_ptr<EntityUserData> userData = nullptr);

private:
    struct Record {
        int Id;
        ObjectRef<EntityLogic> Logic;
        int Priority;
        // 0 when not attached to another entity.
        int ParentId = 0;
    };

    // Where an id's record is in m_entities.
    struct Position {
        int Id;
        size_t At;
    };

    // Skips records whose object was destroyed behind the manager's back (engine shutdown).
    const Record* Find(int entityId) const;
    // The id's record, whether its object is alive or not; nullptr when there is none.
    Record* RecordOf(int entityId);
    // The first position whose id is not below the given one.
    std::vector<Position>::const_iterator PositionOf(int entityId) const;
    void AddRecord(const Record& record);
    // Takes the id's record out, keeping the others in show order; false when there is none.
    bool EraseRecord(int entityId);
    // A new object under the root with the asset's model and the logic attached; nullptr, with
    // the reason, when the asset cannot be read or the logic not attached.
    EntityLogic* Build(int entityId, const EntityLogicFactory& logic, std::string_view assetName,
                       std::string& error);
    // Logs the reason and fires the show failure event.
    void Fail(int entityId, std::string_view assetName, std::string message);
    void Hide(int entityId, bool isShutdown);
    void HideAll(bool isShutdown);
    // The hidden entities of one asset and logic class.
    struct Shelf {
        std::string_view AssetName;
        const std::type_info* LogicClass;
        std::vector<ObjectRef<EntityLogic>> Kept;
    };
    // The shelf of the asset and logic class; null when there is none yet.
    Shelf* FindShelf(std::string_view assetName, const std::type_info& logicClass);
    // The kept entities of the asset (its name as kept in m_assetNames) and logic class; a new
    // shelf when there is none yet.
    std::vector<ObjectRef<EntityLogic>>& ShelfFor(std::string_view keptName,
                                                  const std::type_info& logicClass);
    // A hidden entity's logic, taken out of the kept ones, with its object on again; nullptr
    // when none was kept for the asset and class.
    EntityLogic* TakeKept(std::string_view assetName, const std::type_info* logicClass);
    void Keep(EntityLogic& logic);
    // The name kept in m_assetNames.
    std::string_view KeptName(std::string_view assetName);

    Engine& m_engine;
    EntityAssetLoader m_assetLoader;
    ObjectRef<GameObject> m_root;
    // In show order, one per id.
    std::vector<Record> m_entities;
    // By id, so that a lookup does not walk the records: kept with them on every show and hide.
    std::vector<Position> m_positions;
    // Hidden entities whose objects wait, switched off, to be shown again, by asset and logic
    // class, in the order kept; also refs to those destroyed behind the manager's back, until
    // a take reaches them or Keep finds the shelf full.
    std::vector<Shelf> m_shelves;
    // Every asset name hidden so far, once, for the hide events to point at.
    std::set<std::string, std::less<>> m_assetNames;
};

}  // namespace Zandrel
