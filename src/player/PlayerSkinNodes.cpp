/*
 * Dresses the character by switching the children of two nodes on and off, so a worn item is just
 * an active child whose name parses to its id. InitShopSkinNode has to run first, because it finds
 * the nodes the rest works on; while a node is missing, the switching skips it. The preview
 * setters compare with cached ids that start at NoItem, not at the stored selection, so the first
 * real choice goes through even for an item already worn.
 */
#include "player/PlayerSkinNodes.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "items/CameraFollower.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/Log.h"
#include "player/PlayerEntity.h"

namespace Zandrel {

namespace {

// The value the preview's view port is asked with; the shop view ignores it.
constexpr float ShopViewPortValue = 0.1f;

// The whole name must be a number: "12" gives 12, while "12a" stops early and "Hat" fails at once,
// and both give nullopt. An empty or overflowing number does too.
std::optional<int> ItemId(const Transform& child) {
    const std::string& name = child.gameObject()->Name();
    int id = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (error != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

void PlayerSkinNodes::InitShopSkinNode() {
    m_HatNode = FindChildByChild(m_player.gameObject(), "Hat");
    m_WeaponNode = FindChildByChild(m_player.gameObject(), "Weapon");
    if (!m_namesChecked) {
        ReportUnnamedChildren(HatNode());
        ReportUnnamedChildren(WeaponNode());
        m_namesChecked = true;
    }
    const UserComponent& user = GameEntry::User();
    InitSkin(HatNode(), user.GetSelectedShoppingHatId());
    InitSkin(WeaponNode(), user.GetSelectedShoppingWeaponId());
}

void PlayerSkinNodes::ReportUnnamedChildren(Transform* node) const {
    for (size_t i = 0; node && i < node->ChildCount(); ++i) {
        if (!ItemId(*node->GetChild(i))) {
            Log::Warning(
                "{0}: the child '{1}' of '{2}' is not named by an item id; it is never "
                "shown.",
                AssetUtility::GetEntityAsset(m_player.EntityAssetName()),
                node->GetChild(i)->gameObject()->Name(), node->gameObject()->Name());
        }
    }
}

void PlayerSkinNodes::InitSkin(Transform* node, int id) {
    for (size_t i = 0; node && i < node->ChildCount(); ++i) {
        Transform* child = node->GetChild(i);
        // An empty optional equals no int, so a child without an id is switched off whatever is
        // asked for. An id that no child carries leaves the node bare.
        child->gameObject()->SetActive(ItemId(*child) == id);
    }
}

// Switches the nodes themselves, not their children, so the item picked by InitSkin is still
// picked when the body returns. None hides them just as Bubble does.
void PlayerSkinNodes::ShowSkinNodeByBodyState(MyPlayerState state) {
    const bool body = state == MyPlayerState::Body;
    for (GameObject* node : {m_HatNode.Get(), m_WeaponNode.Get()}) {
        if (node && node->ActiveSelf() != body) {
            node->SetActive(body);
        }
    }
}

void PlayerSkinNodes::HideSkin() {
    InitSkin(HatNode(), DefaultHatId);
    InitSkin(WeaponNode(), DefaultWeaponId);
}

bool PlayerSkinNodes::SetShopSelectId(int id) {
    // After a bag was chosen the same character id passes this check, because the bag id is not
    // NoItem; it is cleared below, so a second call returns false.
    if (id == _CachedShopPlayerID && _CachedBagId == NoItem) {
        return false;
    }
    m_player.ShowIdleAnim();
    _CachedShopPlayerID = id;
    _CachedBagId = NoItem;
    ShopViewPort();
    return true;
}

bool PlayerSkinNodes::SetHatSelectId(int id) {
    if (id == _CachedHatId) {
        return false;
    }
    m_player.ShowIdleAnim();
    _CachedHatId = id;
    // NoItem is cached but not passed on: InitSkin would find no child for it and take off the hat
    // last shown.
    if (_CachedHatId != NoItem) {
        InitSkin(HatNode(), _CachedHatId);
    }
    ShopViewPort();
    return true;
}

bool PlayerSkinNodes::SetWeaponSelectId(int id) {
    if (id == _CachedWeaponId) {
        return false;
    }
    if (id != DefaultWeaponId) {
        m_player.ShowTakeWeaponAnim();
    }
    _CachedWeaponId = id;
    if (_CachedWeaponId != NoItem) {
        InitSkin(WeaponNode(), _CachedWeaponId);
    }
    ShopViewPort();
    return true;
}

bool PlayerSkinNodes::SetBagSelectId(int id) {
    if (id == _CachedBagId) {
        return false;
    }
    _CachedBagId = id;
    return true;
}

bool PlayerSkinNodes::ClearAllShopData() {
    // Forgetting both ids lets the next preview choose the same item again; with the old id
    // cached, its setter would return false and show nothing.
    _CachedHatId = NoItem;
    _CachedWeaponId = NoItem;
    if (CameraFollower* camera = m_player.CameraFollower.Get()) {
        camera->CPIViewPort();
    }
    m_player.ShowIdleAnim();
    return true;
}

Transform* PlayerSkinNodes::HatNode() const {
    GameObject* node = m_HatNode.Get();
    return node ? node->transform() : nullptr;
}

Transform* PlayerSkinNodes::WeaponNode() const {
    GameObject* node = m_WeaponNode.Get();
    return node ? node->transform() : nullptr;
}

void PlayerSkinNodes::ShopViewPort() {
    if (CameraFollower* camera = m_player.CameraFollower.Get()) {
        camera->ShopViewPort(ShopViewPortValue);
    }
}

}  // namespace Zandrel
