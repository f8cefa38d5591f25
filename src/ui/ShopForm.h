#pragma once

#include <any>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/framework/EventBus.h"
#include "ui/FormBase.h"
#include "ui/RewardedVideo.h"

namespace Zandrel {

class CellView;
class CommonButton;
class Controller;
class GameObject;
class OpacityGroup;
class ScrollListView;
class UIText;

// The shop's tabs.
enum class ShopPage {
    hat = 1,
    weapon = 2,
};

// The shop, over the waiting level: hats and weapons, one tab each, in pages of items. A random
// unlock costs a fixed price in gold and wins one of the locked items of the page on screen; a
// rewarded video adds gold; tapping an owned item dresses the character in it and saves the
// choice. While it is open the character is the preview, the level's light is turned and the
// forms it covers are hidden.
class ShopForm : public FormBase {
public:
    ShopPage shopPage = ShopPage::weapon;
    // The prices, read from the configuration on every open.
    int RandomUnLockGold = 3000;
    int VideoGoldAddOnce = 1500;
    // The price of the last character item selected.
    int BuyGoldOnce = 300;
    // Whether a video may be asked for.
    bool Canclick = false;

    void OnCloseBtnClick();
    void OnHatBtnClick();
    void OnWeaponBtnClick();
    void OnRandomUnlockClick();
    void OnVideoBtnClick();

    // The random unlock button shown, and the mask that blocks the shop hidden; or the reverse.
    void ShowRandomUnlockBtn(bool show);
    // The page on screen shows its selected item again.
    void RefreshPageView();

    Zandrel::Controller* controller() const { return m_controller.Get(); }
    ScrollListView* scrollView() const { return m_scrollView.Get(); }
    // The page on screen; nullptr when it has none.
    CellView* CurrentPage() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void FindElements();
    CommonButton* RequiredButton(const char* name);
    void SwitchTab(ShopPage page);
    void OnUserDataChanged(void* sender, const GameEventArgs& e);
    void OnUnlockGoldRefresh(void* sender, const GameEventArgs& e);
    void reloadData();
    void TurnLight(float yDegrees);
    void HideCoveredForms();
    void ShowCoveredForms();

    ObjectRef<ScrollListView> m_scrollView;
    ObjectRef<Zandrel::Controller> m_controller;
    ObjectRef<UIText> diamondText;
    ObjectRef<UIText> RandomBuyGoldLable;
    ObjectRef<UIText> VideoGold;
    ObjectRef<UIText> BuyGold;
    ObjectRef<CommonButton> CloseBtn;
    ObjectRef<CommonButton> HatBtn;
    ObjectRef<CommonButton> WeaponBtn;
    ObjectRef<CommonButton> RandomUnlock;
    ObjectRef<CommonButton> VideoBtn;
    ObjectRef<CommonButton> Mask;
    RewardedVideo m_video;
    // The forms hidden under the shop, shown again when it closes.
    std::vector<ObjectRef<OpacityGroup>> m_covered;
    EventSubscription m_userDataChanged = 0;
    EventSubscription m_unlockGoldRefresh = 0;
};

}  // namespace Zandrel
