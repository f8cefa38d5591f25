#pragma once

#include "data/DefaultIds.h"
#include "platform/engine/ObjectRef.h"
#include "player/PlayerState.h"

namespace Zandrel {

class GameObject;
class PlayerEntity;
class Transform;

// The hat and weapon the character wears: the children of its "Hat" and "Weapon" nodes, one
// per item, each named by its item's id; wearing an item shows the child of that name. In a
// run the chosen items show with the body and hide with the bubbles, and the defaults take
// over at the battle line. While the shop is open the character is its preview: choosing an
// item shows it, plays an idle and turns the camera to the shop view.
class PlayerSkinNodes {
public:
    // A preview id that shows nothing chosen yet.
    static constexpr int NoItem = -1;

    explicit PlayerSkinNodes(PlayerEntity& player) : m_player(player) {}

    // Finds the nodes and dresses the character in the stored hat and weapon (0, nothing
    // chosen, shows none). A child whose name is not an id is reported, once, naming it.
    void InitShopSkinNode();
    // Shows exactly the node's child named id.
    static void InitSkin(Transform* node, int id);
    // The items show with the body only.
    void ShowSkinNodeByBodyState(MyPlayerState state);
    // The battle is fought with the default hat and weapon.
    void HideSkin();

    // Each returns whether anything changed; the same id twice changes nothing the second
    // time. Choosing the character again after a bag still resets the preview.
    bool SetShopSelectId(int id);
    bool SetHatSelectId(int id);
    // Every weapon but the default is taken up with its own animation.
    bool SetWeaponSelectId(int id);
    bool SetBagSelectId(int id);
    // Ends the preview: the camera returns to the run's view; the items last shown stay on.
    bool ClearAllShopData();

    Transform* HatNode() const;
    Transform* WeaponNode() const;
    int CachedShopPlayerID() const { return _CachedShopPlayerID; }
    int CachedHatId() const { return _CachedHatId; }
    int CachedWeaponId() const { return _CachedWeaponId; }
    int CachedBagId() const { return _CachedBagId; }

private:
    void ShopViewPort();
    void ReportUnnamedChildren(Transform* node) const;

    PlayerEntity& m_player;
    bool m_namesChecked = false;
    ObjectRef<GameObject> m_HatNode;
    ObjectRef<GameObject> m_WeaponNode;
    int _CachedShopPlayerID = NoItem;
    int _CachedHatId = NoItem;
    int _CachedWeaponId = NoItem;
    int _CachedBagId = NoItem;
};

}  // namespace Zandrel
