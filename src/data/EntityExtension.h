#pragma once

#include <memory>
#include <string_view>

#include "platform/framework/EntityManager.h"

namespace Zandrel {

class BubbleEntity;
class BubbleEntityData;
class Effect;
class EffectEntityData;
class Entity;
class EntityData;
class MyPlayerEntity;
class PlayerEntityData;
class PlayerRootData;
class PlayerRootEntity;

// The game's show and hide operations over the entity manager. The typed Show operations take
// their logic class as a template argument, defaulting to the game's class for that kind.
class EntityExtension {
public:
    // Looks up the Entity row of the data's TypeId for the asset; warns and shows nothing when
    // the data is absent or the row is missing.
    static void ShowEntity(EntityManager& entityComponent, const EntityLogicFactory& logic,
                           std::string_view entityGroup, int priority,
                           std::shared_ptr<EntityData> data);
    template <typename TLogic>
    static void ShowEntity(EntityManager& entityComponent, std::string_view entityGroup,
                           int priority, std::shared_ptr<EntityData> data) {
        ShowEntity(entityComponent, EntityManager::LogicOf<TLogic>(), entityGroup, priority,
                   std::move(data));
    }

    template <typename TLogic = PlayerRootEntity>
    static void ShowPlayerRoot(EntityManager& entityComponent,
                               std::shared_ptr<PlayerRootData> data) {
        ShowEntity<TLogic>(entityComponent, "Default", 90, std::move(data));
    }
    template <typename TLogic = MyPlayerEntity>
    static void ShowPlayer(EntityManager& entityComponent, std::shared_ptr<PlayerEntityData> data) {
        ShowEntity<TLogic>(entityComponent, "Default", 90, std::move(data));
    }
    template <typename TLogic = Effect>
    static void ShowEffect(EntityManager& entityComponent, std::shared_ptr<EffectEntityData> data) {
        ShowEntity<TLogic>(entityComponent, "Default", 80, std::move(data));
    }
    template <typename TLogic = BubbleEntity>
    static void ShowBubble(EntityManager& entityComponent, std::shared_ptr<BubbleEntityData> data) {
        ShowEntity<TLogic>(entityComponent, "Default", 80, std::move(data));
    }

    // Builds hidden entities of the Entity row's asset until that many wait to be shown, so
    // that their shows in play build nothing; warns when the row is missing.
    static void KeepReady(EntityManager& entityComponent, const EntityLogicFactory& logic,
                          int typeId, int count);
    template <typename TLogic>
    static void KeepReady(EntityManager& entityComponent, int typeId, int count) {
        KeepReady(entityComponent, EntityManager::LogicOf<TLogic>(), typeId, count);
    }

    static void HideEntity(EntityManager& entityComponent, const Entity& entity);
    // Hangs the entity under the owner's child at parentPath (the owner's root when empty);
    // the entity's OnAttachTo gets userData (a DefaultEntityData places it, see Entity).
    static void AttachEntity(EntityManager& entityComponent, const Entity& entity, int ownerId,
                             std::string_view parentPath = "",
                             std::shared_ptr<EntityUserData> userData = nullptr);
    // nullptr when no game entity is shown under that id.
    static Entity* GetGameEntity(EntityManager& entityComponent, int entityId);
    // -1, -2, -3, ... in creation order, never reused while the app runs.
    static int GenerateSerialId();
    // Tests that check exact ids start the count again.
    static void ResetSerialIdForTests();

private:
    static int s_SerialId;
};

}  // namespace Zandrel
