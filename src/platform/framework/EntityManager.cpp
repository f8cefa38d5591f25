/*
 * Shows, attaches and hides entities by id, and keeps reusable ones for later shows. A show takes
 * a kept logic from its shelf or builds a new object, records it, then runs OnInit and OnShow and
 * queues the success event. A hide takes the record out, hides attached children, runs OnHide,
 * then shelves or destroys the object. Records sit in show order in m_entities while m_positions,
 * sorted by id, holds their indexes, so both must change together. Hooks may call back into the
 * manager or destroy objects, so liveness is checked again after them.
 */
#include "platform/framework/EntityManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/Log.h"

namespace Zandrel {

EntityManager::EntityManager(Engine& engine) : m_engine(engine) {
    GameObject* root = engine.CreateGameObject("Entity Instances");
    engine.DontDestroyOnLoad(root);
    m_root = root;
}

// Shown entities are hidden first, so their OnHide runs while the root still stands. Where the
// engine has already destroyed the objects, the records' refs read null and Hide just drops the
// records without touching m_engine.
EntityManager::~EntityManager() {
    HideAll(true);
    // After an engine shutdown the root is gone, and so may be the engine.
    if (GameObject* root = m_root.Get()) {
        m_engine.Destroy(root);
    }
}

void EntityManager::ShowEntity(int entityId, const EntityLogicFactory& logic,
                               std::string_view assetName, std::string_view groupName, int priority,
                               std::shared_ptr<EntityUserData> userData) {
    if (HasEntity(entityId)) {
        Fail(entityId, assetName, Format("Entity id '{0}' is already exist.", entityId));
        return;
    }
    // HasEntity is also false for a record whose object was destroyed elsewhere. Such a leftover
    // must go before AddRecord, or the id would have two records.
    EraseRecord(entityId);
    if (!m_root) {
        Fail(entityId, assetName,
             Format("Can not show entity '{0}': the entity root is gone.", entityId));
        return;
    }
    // A kept logic skips Build, so neither the asset loader nor Attach runs for it.
    EntityLogic* created = TakeKept(assetName, logic.LogicClass);
    if (created == nullptr) {
        std::string error;
        created = Build(entityId, logic, assetName, error);
        if (created == nullptr) {
            Fail(entityId, assetName, std::move(error));
            return;
        }
    }
    // Set before the hooks run, since a reused logic still carries the values of its previous
    // show.
    created->m_manager = this;
    created->m_id = entityId;
    created->m_assetName = assetName;
    created->m_groupName = groupName;
    // Recorded before OnInit so that the hooks can already find, attach or hide this entity by its
    // id.
    AddRecord({entityId, created, priority});
    created->OnInit(userData);
    // OnInit may have hidden the entity again; OnShow and the success event are then skipped. The
    // same check follows OnShow.
    if (HasEntity(entityId)) {
        created->OnShow(userData);
    }
    if (HasEntity(entityId)) {
        m_engine.Events().Fire<ShowEntitySuccessEventArgs>(this, created, entityId, userData);
    }
}

void EntityManager::KeepReady(const EntityLogicFactory& logic, std::string_view assetName,
                              size_t count) {
    // Without a class to file them under, TakeKept could never find the built entities.
    if (!m_root || logic.LogicClass == nullptr) {
        return;
    }
    std::vector<ObjectRef<EntityLogic>>& kept = ShelfFor(KeptName(assetName), *logic.LogicClass);
    // Dead refs do not count as ready, but they still take up room. With 5 refs of which 3 are
    // alive and a count of 8, room is made for 5 + 8 - 3 = 10 and five entities are built.
    size_t ready = std::count_if(kept.begin(), kept.end(),
                                 [](const ObjectRef<EntityLogic>& one) { return one.Get(); });
    if (ready < count) {
        kept.reserve(kept.size() + count - ready);
    }
    for (; ready < count; ++ready) {
        std::string error;
        // No id is given out yet, so 0 stands in; Build uses it just for its error text.
        EntityLogic* made = Build(0, logic, assetName, error);
        if (made == nullptr) {
            Log::Error("{0}", error);
            return;
        }
        // The class is known to be unfit only once an instance exists, so the first one is thrown
        // away and nothing is kept.
        if (!made->Reusable()) {
            m_engine.Destroy(made->gameObject());
            return;
        }
        // Keep picks the shelf by this name, so it must be set before the call.
        made->m_assetName = KeptName(assetName);
        Keep(*made);
    }
    // Room for the shown ones too, when every kept one is out at once.
    m_entities.reserve(m_entities.size() + KeptCount());
    // One position goes with each record, so both lists get the same room.
    m_positions.reserve(m_entities.capacity());
}

// On failure the half-built object is destroyed here, so the caller has nothing to undo. The
// loader runs before Attach, so the logic is added to an object that already has its model.
EntityLogic* EntityManager::Build(int entityId, const EntityLogicFactory& logic,
                                  std::string_view assetName, std::string& error) {
    GameObject* object = m_engine.CreateGameObject(std::string(assetName), m_root->transform());
    std::string assetError;
    if (m_assetLoader && !m_assetLoader(assetName, *object, assetError)) {
        m_engine.Destroy(object);
        error = Format("Can not load entity asset '{0}': {1}", assetName, assetError);
        return nullptr;
    }
    EntityLogic* created = logic.Attach ? logic.Attach(*object) : nullptr;
    if (created == nullptr) {
        m_engine.Destroy(object);
        error = Format("Can not attach the logic of entity '{0}' ('{1}').", entityId, assetName);
    }
    return created;
}

// The event waits in the bus until the next delivery, so it gets its own copy of the name. The
// message is logged before it is moved into the event.
void EntityManager::Fail(int entityId, std::string_view assetName, std::string message) {
    Log::Error("{0}", message);
    m_engine.Events().Fire<ShowEntityFailureEventArgs>(this, entityId, std::string(assetName),
                                                       std::move(message));
}

void EntityManager::HideEntity(int entityId) {
    if (!HasEntity(entityId)) {
        Log::Warning("Can not find entity '{0}'.", entityId);
        return;
    }
    Hide(entityId, false);
}

void EntityManager::HideAllLoadedEntities() {
    HideAll(false);
}

bool EntityManager::HasEntity(int entityId) const {
    return Find(entityId) != nullptr;
}

// The pointer is good until the entity is hidden or its object destroyed; hold an ObjectRef to
// keep it longer.
EntityLogic* EntityManager::GetEntity(int entityId) const {
    const Record* record = Find(entityId);
    return record ? record->Logic.Get() : nullptr;
}

size_t EntityManager::KeptCount() const {
    size_t count = 0;
    for (const Shelf& shelf : m_shelves) {
        count += std::count_if(shelf.Kept.begin(), shelf.Kept.end(),
                               [](const ObjectRef<EntityLogic>& kept) { return kept.Get(); });
    }
    return count;
}

size_t EntityManager::KeptObjectCount() const {
    size_t count = 0;
    for (const Shelf& shelf : m_shelves) {
        for (const ObjectRef<EntityLogic>& kept : shelf.Kept) {
            if (kept) {
                count += kept->gameObject()->transform()->HierarchyCount();
            }
        }
    }
    return count;
}

size_t EntityManager::Count() const {
    return std::count_if(m_entities.begin(), m_entities.end(),
                         [](const Record& record) { return record.Logic.Get() != nullptr; });
}

// An unknown id gives 0, which cannot be told from a real priority of 0.
int EntityManager::GetPriority(int entityId) const {
    const Record* record = Find(entityId);
    return record ? record->Priority : 0;
}

void EntityManager::AttachEntity(int childId, int parentId, std::string_view parentPath,
                                 std::shared_ptr<EntityUserData> userData) {
    EntityLogic* child = GetEntity(childId);
    EntityLogic* parent = GetEntity(parentId);
    if (child == nullptr || parent == nullptr || childId == parentId) {
        Log::Error("Can not attach entity '{0}' to entity '{1}'.", childId, parentId);
        return;
    }
    Transform* target = parent->transform();
    if (!parentPath.empty()) {
        if (Transform* found = FindChildByChild(target, parentPath)) {
            target = found;
        } else {
            Log::Warning("Can not find '{0}' on entity '{1}'; attaching to its root.", parentPath,
                         parentId);
        }
    }
    child->transform()->SetParent(target);
    // Reading the parent back shows whether the move took effect. If it did not, ParentId stays as
    // it was and OnAttachTo is not called.
    if (child->transform()->Parent() != target) {
        Log::Error("Can not attach entity '{0}' to entity '{1}'.", childId, parentId);
        return;
    }
    // The parent change may have hidden the child.
    if (Record* record = RecordOf(childId)) {
        // Hide finds the children of an entity by this field. A later attach overwrites it, so an
        // entity is hidden with its latest parent.
        record->ParentId = parentId;
    }
    child->OnAttachTo(parent, target, userData);
}

// A record with a dead object counts as no entity here; RecordOf still returns it, which Hide
// needs to clear it away.
const EntityManager::Record* EntityManager::Find(int entityId) const {
    auto position = PositionOf(entityId);
    if (position == m_positions.end() || position->Id != entityId) {
        return nullptr;
    }
    const Record& record = m_entities[position->At];
    return record.Logic.Get() != nullptr ? &record : nullptr;
}

EntityManager::Record* EntityManager::RecordOf(int entityId) {
    auto position = PositionOf(entityId);
    return position == m_positions.end() || position->Id != entityId ? nullptr
                                                                     : &m_entities[position->At];
}

// Needs m_positions sorted by id. With ids 3, 7 and 9, asking for 5 gives the position of 7, so
// callers must check for the end and then compare the id.
std::vector<EntityManager::Position>::const_iterator EntityManager::PositionOf(int entityId) const {
    return std::lower_bound(m_positions.begin(), m_positions.end(), entityId,
                            [](const Position& position, int id) { return position.Id < id; });
}

void EntityManager::AddRecord(const Record& record) {
    // Inserted before the push_back, while m_entities.size() is still the index the new record
    // will take. The id must not be recorded already.
    m_positions.insert(PositionOf(record.Id), {record.Id, m_entities.size()});
    m_entities.push_back(record);
}

bool EntityManager::EraseRecord(int entityId) {
    auto position = PositionOf(entityId);
    if (position == m_positions.end() || position->Id != entityId) {
        return false;
    }
    // Copied out because the erase below invalidates the iterator.
    const size_t at = position->At;
    m_positions.erase(position);
    m_entities.erase(m_entities.begin() + static_cast<std::ptrdiff_t>(at));
    // Records behind the gap moved down by one. Taking out index 1 of four turns indexes 2 and 3
    // into 1 and 2, while 0 stays.
    for (Position& later : m_positions) {
        if (later.At > at) {
            --later.At;
        }
    }
    return true;
}

// The record goes first, so an attachment loop cannot bring us back here; children are hidden
// before their parent's OnHide, while the parent is still whole.
void EntityManager::Hide(int entityId, bool isShutdown) {
    const Record* record = RecordOf(entityId);
    if (record == nullptr) {
        return;
    }
    // Copied because EraseRecord invalidates the record pointer. The ref also tells later whether
    // a hook destroyed the logic.
    ObjectRef<EntityLogic> logic = record->Logic;
    const std::string_view assetName = logic ? KeptName(logic->EntityAssetName()) : "";
    EraseRecord(entityId);
    // Ids are collected first, as each nested Hide changes m_entities. A child that a sibling's
    // hook has already hidden is no longer recorded, and its Hide returns at once.
    std::vector<int> children;
    for (const Record& record : m_entities) {
        if (record.ParentId == entityId) {
            children.push_back(record.Id);
        }
    }
    for (int child : children) {
        Hide(child, isShutdown);
    }
    if (EntityLogic* alive = logic.Get()) {
        alive->OnHide(isShutdown);
    }
    // Asked again because OnHide may have destroyed the object.
    if (EntityLogic* alive = logic.Get()) {
        if (!isShutdown && alive->Reusable() && m_root) {
            Keep(*alive);
        } else {
            m_engine.Destroy(alive->gameObject());
        }
    }
    // At shutdown the bus may already be gone with the engine.
    if (!isShutdown) {
        // The name is a view into m_assetNames, so it stays valid until delivery even if the logic
        // is destroyed, as long as the manager lives.
        m_engine.Events().Fire<HideEntityCompleteEventArgs>(this, entityId, assetName);
    }
}

EntityLogic* EntityManager::TakeKept(std::string_view assetName, const std::type_info* logicClass) {
    if (logicClass == nullptr) {
        return nullptr;
    }
    Shelf* shelf = FindShelf(assetName, *logicClass);
    if (shelf == nullptr) {
        return nullptr;
    }
    // The last one kept first: the ones kept ready wait behind those just hidden. Those
    // destroyed behind the manager's back are dropped on the way.
    std::vector<ObjectRef<EntityLogic>>& kept = shelf->Kept;
    while (!kept.empty() && !kept.back()) {
        kept.pop_back();
    }
    if (kept.empty()) {
        return nullptr;
    }
    EntityLogic* logic = kept.back().Get();
    kept.pop_back();
    // The logic still holds the id and group of its previous show here; ShowEntity writes the new
    // ones after this returns.
    logic->gameObject()->SetActive(true);
    return logic;
}

EntityManager::Shelf* EntityManager::FindShelf(std::string_view assetName,
                                               const std::type_info& logicClass) {
    auto shelf = std::find_if(m_shelves.begin(), m_shelves.end(), [&](const Shelf& one) {
        // Classes are compared by value, not by address, since one type may have more than one
        // type_info object.
        return one.AssetName == assetName && *one.LogicClass == logicClass;
    });
    return shelf == m_shelves.end() ? nullptr : &*shelf;
}

// The shelf stores the view itself, so keptName must come from KeptName and not from a caller's
// string. The returned reference holds until another shelf is added, which may move them all.
std::vector<ObjectRef<EntityLogic>>& EntityManager::ShelfFor(std::string_view keptName,
                                                             const std::type_info& logicClass) {
    if (Shelf* shelf = FindShelf(keptName, logicClass)) {
        return shelf->Kept;
    }
    m_shelves.push_back({keptName, &logicClass, {}});
    return m_shelves.back().Kept;
}

// The set copies a name the first time it is seen. Its nodes do not move when others are added, so
// the views handed out last as long as the manager.
std::string_view EntityManager::KeptName(std::string_view assetName) {
    auto found = m_assetNames.find(assetName);
    if (found == m_assetNames.end()) {
        found = m_assetNames.emplace(assetName).first;
    }
    return *found;
}

// Back under the root first: the entity it hung under may be destroyed while this one waits.
void EntityManager::Keep(EntityLogic& logic) {
    GameObject* object = logic.gameObject();
    object->transform()->SetParent(m_root->transform(), false);
    object->SetActive(false);
    // Recycling makes existing refs to the object and logic let go, so the shelf's own ref has to
    // be made after it.
    m_engine.Recycle(object);
    m_engine.Recycle(&logic);
    std::vector<ObjectRef<EntityLogic>>& kept =
        ShelfFor(KeptName(logic.EntityAssetName()), typeid(logic));
    // Only when full: then dropping the destroyed ones may spare the shelf a new block.
    if (kept.size() == kept.capacity()) {
        std::erase_if(kept, [](const ObjectRef<EntityLogic>& one) { return !one; });
    }
    kept.push_back(&logic);
}

void EntityManager::HideAll(bool isShutdown) {
    // Starts from the front each time because one Hide may also remove attached children. Hide
    // takes out records with dead objects too, otherwise one of those at the front would keep the
    // loop from ending.
    while (!m_entities.empty()) {
        Hide(m_entities.front().Id, isShutdown);
    }
}

}  // namespace Zandrel
