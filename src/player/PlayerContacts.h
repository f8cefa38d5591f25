#pragma once

namespace Zandrel {

class Collider;
class GameObject;
class PlayerEntity;

// How the player asks a touched item for its contracts, in their fixed order, and what it
// does with the answers. Every handler acts on the player whose collider was touched.
class PlayerContacts {
public:
    static void Enter(PlayerEntity& player, Collider* other);
    static void Stay(PlayerEntity& player, Collider* other);
    static void Exit(PlayerEntity& player, Collider* other);

    static constexpr float MagmaDrainDelay = 0.5f;

private:
    // "On the collider or above": the first T on the object or any of its ancestors.
    template <typename T>
    static T* FindAbove(GameObject* object);
    static void TakeItem(PlayerEntity& player, GameObject* object);
    static void HoldRoot(PlayerEntity& player, float seconds);
    static void ArmMagmaDrain(PlayerEntity& player, int count);
};

}  // namespace Zandrel
