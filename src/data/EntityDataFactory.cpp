/*
 * Turns a Player row into the data an entity is shown with. The PlayerEntityData overloads build
 * on each other: the shortest copies the row's values, the next adds the position, the longest
 * adds the root. A missing row gives nullptr at the bottom, so each layer checks before it writes.
 */
#include "data/EntityDataFactory.h"

#include "core/GameEntry.h"
#include "data/DRPlayer.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerRootData.h"

namespace Zandrel {

namespace {

// A table that is not loaded is reported like a missing row.
const DRPlayer* FindPlayerRow(int playerId) {
    const DataTable<DRPlayer>* table = GameEntry::DataTable().GetDataTable<DRPlayer>();
    const DRPlayer* row = table ? table->GetDataRow(playerId) : nullptr;
    if (row == nullptr) {
        Log::Error("玩家配置表数据 编号 '{0}' 不存在", playerId);
    }
    return row;
}

}  // namespace

std::shared_ptr<PlayerEntityData> EntityDataFactory::PlayerEntityData(int playerId) {
    const DRPlayer* row = FindPlayerRow(playerId);
    if (row == nullptr) {
        return nullptr;
    }
    // The namespace is needed: inside this class the plain name means the function. The row's
    // EntityId goes to the constructor, while the player id is kept apart in PlayerId.
    auto data = std::make_shared<Zandrel::PlayerEntityData>(row->EntityId);
    // Points into the table, so the row must outlive the data.
    data->DRPlayer = row;
    data->MoveSpeed = row->MoveSpeed;
    data->InitBubbleNum = row->InitBubbleNum;
    data->MaxBubbleNum = row->MaxBubbleNum;
    data->PlayerId = playerId;
    return data;
}

std::shared_ptr<PlayerEntityData> EntityDataFactory::PlayerEntityData(int playerId,
                                                                      Vector3 position) {
    auto data = PlayerEntityData(playerId);
    if (data) {
        data->SetPosition(position);
    }
    return data;
}

std::shared_ptr<PlayerEntityData> EntityDataFactory::PlayerEntityData(
    int playerId, Vector3 position, int id, ObjectRef<PlayerRootEntity> root) {
    auto data = PlayerEntityData(playerId, position);
    if (data) {
        data->m_root = std::move(root);
        data->m_TargetId = id;
    }
    return data;
}

std::shared_ptr<PlayerRootData> EntityDataFactory::PlayerRootData(int typeId, int playerId) {
    const DRPlayer* row = FindPlayerRow(playerId);
    if (row == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<Zandrel::PlayerRootData>(typeId);
    data->DRPlayer = row;
    return data;
}

}  // namespace Zandrel
