/*
 * Drives the shop from its buttons: a tab click loads a list into the controller, and a purchase
 * or video works on the page currently scrolled to. OnInit finds the elements and wires the clicks
 * once; OnOpen and OnClose are a pair, and whatever one subscribes, turns or hides the other
 * undoes. Gold labels follow events rather than the click handlers. Elements are held as ObjectRef
 * and looked up at each use, so a missing one costs its own function and leaves the others
 * running. Callbacks hold the form the same way, because a roll or a video can answer late.
 */
#include "ui/ShopForm.h"

#include "bridge/ADComponent.h"
#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "data/DefaultIds.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "flow/LevelReader.h"
#include "items/CurrentPlayer.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollListView.h"
#include "platform/ui/UIText.h"
#include "player/MyPlayerEntity.h"
#include "ui/CellView.h"
#include "ui/CommonButton.h"
#include "ui/Controller.h"
#include "ui/UIExtension.h"
#include "ui/VideoRewards.h"

namespace Zandrel {

namespace {

// The light's turn while the shop is open, so the preview is lit from its front.
constexpr float ShopLightYaw = 90;
// Image names for the two tab buttons; SwitchTab gives exactly one of them the selected picture.
constexpr const char* SelectedTabSprite = "shop/button_2";
constexpr const char* TabSprite = "shop/button_1";

// A button the layout lacks is skipped, so callers need no check of their own.
void SetShown(const ObjectRef<CommonButton>& button, bool shown) {
    if (CommonButton* found = button.Get()) {
        found->gameObject()->SetActive(shown);
    }
}

void SetLabel(const ObjectRef<UIText>& label, const std::string& text) {
    if (UIText* found = label.Get()) {
        found->SetText(text);
    }
}

}  // namespace

// FindElements has to come first: the listeners, the hiding and the first tab switch all work on
// the references it fills.
void ShopForm::OnInit(const std::any& userData) {
    FormBase::OnInit(userData);
    FindElements();
    ObjectRef<ShopForm> self = this;
    // Takes a member function so that the required buttons share one guard: the click reaches the
    // handler only while the form still exists. A button that was not found gets no listener.
    auto listen = [self](const ObjectRef<CommonButton>& button, void (ShopForm::*handler)()) {
        if (CommonButton* found = button.Get()) {
            found->OnClick().push_back([self, handler] {
                if (ShopForm* form = self.Get()) {
                    (form->*handler)();
                }
            });
        }
    };
    listen(CloseBtn, &ShopForm::OnCloseBtnClick);
    listen(HatBtn, &ShopForm::OnHatBtnClick);
    listen(WeaponBtn, &ShopForm::OnWeaponBtnClick);
    listen(RandomUnlock, &ShopForm::OnRandomUnlockClick);
    SetShown(RandomUnlock, false);
    SetShown(Mask, false);
    // Opens on the hat tab. shopPage starts as weapon, so SwitchTab does not take this for a click
    // on the current tab; if the field started as hat, the first list would never load. The switch
    // also shows the random unlock button hidden just above.
    OnHatBtnClick();
    // The video button is optional, unlike the required ones: its absence is not logged, and an
    // element without a CommonButton is given one.
    if (GameObject* video = FindChildByChild(gameObject(), "VideoBtn")) {
        CommonButton* button = video->GetComponent<CommonButton>();
        VideoBtn = button ? button : video->AddComponent<CommonButton>();
        VideoBtn->AddClickListen([self] {
            if (ShopForm* form = self.Get()) {
                form->OnVideoBtnClick();
            }
        });
    }
}

// Looks each part up by its name in the layout. A text that is missing stays null without a
// message and SetLabel passes over it, while missing buttons are logged by RequiredButton.
void ShopForm::FindElements() {
    GameObject* form = gameObject();
    auto label = [form](const char* name) -> UIText* {
        GameObject* found = FindChildByChild(form, name);
        return found ? found->GetComponent<UIText>() : nullptr;
    };
    m_scrollView = form->GetComponentInChildren<ScrollListView>(true);
    diamondText = label("diamondText");
    RandomBuyGoldLable = label("RandomBuyGoldLable");
    BuyGold = label("BuyGold");
    VideoGold = label("videoGold");
    if (GameObject* control = FindChildByChild(form, "Control")) {
        m_controller = control->GetComponent<Zandrel::Controller>();
    }
    Mask = RequiredButton("Mask");
    CloseBtn = RequiredButton("CloseBtn");
    HatBtn = RequiredButton("HatBtn");
    WeaponBtn = RequiredButton("WeaponBtn");
    RandomUnlock = RequiredButton("RandomUnlock");
    // Either part missing leaves the form open but without items: CurrentPage then has no list to
    // ask, or SwitchTab has no controller to load.
    if (!m_scrollView || !m_controller) {
        Log::Error(
            "{0}: the shop needs a scroll list with a Controller on 'Control'; it shows no "
            "items.",
            UIFormAssetName());
    }
}

// The shop cannot work without these; a layout that lacks one is told, and the rest works.
CommonButton* ShopForm::RequiredButton(const char* name) {
    GameObject* found = FindChildByChild(gameObject(), name);
    CommonButton* button = found ? found->GetComponent<CommonButton>() : nullptr;
    if (!button) {
        Log::Error("{0}: the shop has no element '{1}' with a CommonButton.", UIFormAssetName(),
                   name);
    }
    return button;
}

// Prices are read before the labels that print them, and the saved choice is handed to the
// character's skin before the page is refreshed, since the page shows its selected item from there
// on.
void ShopForm::OnOpen(const std::any& userData) {
    FormBase::OnOpen(userData);
    const ConfigManager& config = GameEntry::Config();
    RandomUnLockGold = config.GetInt(ConfigKeys::ShopRandomUnlock);
    VideoGoldAddOnce = config.GetInt(ConfigKeys::ShopVideoAdd);
    SetLabel(VideoGold, Format("+{0}", VideoGoldAddOnce));
    SetLabel(RandomBuyGoldLable, Format("{0}", RandomUnLockGold));
    EventBus& events = GameEntry::Event();
    // The returned subscriptions are kept because OnClose needs them to unsubscribe; without that,
    // events would still be sent to a closed shop.
    m_userDataChanged =
        events.Subscribe(UserDataChangedEvent::EventId(), this, &ShopForm::OnUserDataChanged);
    m_unlockGoldRefresh =
        events.Subscribe(UnlockGoldRefreshEvent::EventId(), this, &ShopForm::OnUnlockGoldRefresh);
    // Events report only later changes, so the current balance has to be written once by hand.
    reloadData();
    if (MyPlayerEntity* player = CurrentPlayer()) {
        const int chosen = GameEntry::User().GetPlayerIdSelected();
        // A saved id of 0 means nothing has been chosen yet, and the default character item stands
        // in for it.
        player->Skin().SetShopSelectId(chosen != 0 ? chosen : DefaultPlayerId);
        RefreshPageView();
    }
    TurnLight(ShopLightYaw);
    HideCoveredForms();
    // Set on every open, because closing during a video cancels the request and its answer may
    // never set the flag again.
    Canclick = true;
    GameEntry::AD().ShowInterstitial();
}

// Undoes OnOpen. The character may already be gone at this point, so its preview data is cleared
// only when one is found.
void ShopForm::OnClose(bool isShutdown, const std::any& userData) {
    FormBase::OnClose(isShutdown, userData);
    StopAllCoroutines();
    // A video answered after the shop has gone pays nothing.
    m_video.Cancel();
    EventBus& events = GameEntry::Event();
    events.Unsubscribe(UserDataChangedEvent::EventId(), m_userDataChanged);
    events.Unsubscribe(UnlockGoldRefreshEvent::EventId(), m_unlockGoldRefresh);
    if (MyPlayerEntity* player = CurrentPlayer()) {
        player->Skin().ClearAllShopData();
    }
    TurnLight(0);
    ShowCoveredForms();
}

// The preview shows through the shop, and the buttons and labels of the forms below it would
// clutter the picture.
void ShopForm::HideCoveredForms() {
    // Starts from an empty list, so that ShowCoveredForms touches only forms hidden by this
    // opening.
    m_covered.clear();
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms()) {
        auto* below = dynamic_cast<FormBase*>(form);
        OpacityGroup* group = below ? below->GroupAlpha() : nullptr;
        // Leaves out the shop itself, forms without an opacity group and forms of other UI groups;
        // a dialog in another group therefore stays visible over the shop.
        if (!group || below == this || below->UIGroupName() != UIGroupName()) {
            continue;
        }
        m_covered.emplace_back(group);
        // The opening fade is stopped before the alpha is set, since a fade still running would
        // raise it again on a later frame.
        below->StopOpeningFade();
        group->Alpha = 0;
    }
}

// Sets full opacity rather than a remembered value, which also completes a form whose opening fade
// was cut short. Forms destroyed in the meantime are skipped.
void ShopForm::ShowCoveredForms() {
    for (const ObjectRef<OpacityGroup>& group : m_covered) {
        if (OpacityGroup* found = group.Get()) {
            found->Alpha = 1;
        }
    }
    m_covered.clear();
}

// Changes only the yaw and keeps the light's pitch and roll, so a light at (50, 0, 0) goes to (50,
// 90, 0). Without a level or a light nothing happens.
void ShopForm::TurnLight(float yDegrees) {
    LevelReader* reader = LevelReader::instance();
    Transform* light = reader ? reader->LightTransform() : nullptr;
    if (light) {
        Vector3 euler = light->LocalRotation().EulerAngles();
        light->SetLocalRotation(Quaternion::Euler(euler.x, yDegrees, euler.z));
    }
}

void ShopForm::OnCloseBtnClick() {
    CellView::ButtonClickFadeBack();
    Close(true);
    GameEntry::Native().VibrateNormal();
}

void ShopForm::OnHatBtnClick() {
    SwitchTab(ShopPage::hat);
}

void ShopForm::OnWeaponBtnClick() {
    SwitchTab(ShopPage::weapon);
}

// A click on the tab already shown returns before the click feedback and the reload, so the list
// keeps its place. Otherwise the pictures, the field and the list change together, and the random
// unlock button becomes available for the new tab.
void ShopForm::SwitchTab(ShopPage page) {
    if (shopPage == page) {
        return;
    }
    CellView::ButtonClickFadeBack();
    const bool hats = page == ShopPage::hat;
    if (CommonButton* tab = HatBtn.Get()) {
        UIExtension::SetImageSprite(hats ? SelectedTabSprite : TabSprite, tab->gameObject());
    }
    if (CommonButton* tab = WeaponBtn.Get()) {
        UIExtension::SetImageSprite(hats ? TabSprite : SelectedTabSprite, tab->gameObject());
    }
    shopPage = page;
    if (Zandrel::Controller* grid = m_controller.Get()) {
        hats ? grid->LoadHatData() : grid->LoadWeaponData();
    }
    ShowRandomUnlockBtn(true);
}

// The price is saved with the item the roll unlocks, so an end of the app during the roll
// keeps the gold.
void ShopForm::OnRandomUnlockClick() {
    CellView::ButtonClickFadeBack();
    CellView* page = CurrentPage();
    UserComponent& user = GameEntry::User();
    // Both refusals come before the payment, so neither costs gold. The balance may equal the
    // price: 3000 gold at a price of 3000 passes and leaves 0. Being short of gold is reported
    // first, even when the page has nothing left to unlock.
    if (user.GetDiamond() < RandomUnLockGold) {
        GameEntry::Native().ShowToast(UIExtension::LocalText("gold_Noenough"),
                                      NativeComponent::LongToast);
        return;
    }
    if (!page || page->IsAllUnLock()) {
        GameEntry::Native().ShowToast(UIExtension::LocalText("all_Unlock"),
                                      NativeComponent::LongToast);
        return;
    }
    user.AddDiamond(-RandomUnLockGold);
    // The button goes and the mask comes up before the roll starts, so the player cannot pay twice
    // for one roll. The page gives them back through the callback below.
    ShowRandomUnlockBtn(false);
    ObjectRef<ShopForm> self = this;
    page->RandomUnlock({[self](bool show) {
        if (ShopForm* form = self.Get()) {
            form->ShowRandomUnlockBtn(show);
        }
    }});
}

void ShopForm::OnVideoBtnClick() {
    if (!Canclick) {
        return;
    }
    // Cleared before the request, because the video may answer before Play returns; clearing it
    // afterwards would leave the button dead.
    Canclick = false;
    ObjectRef<ShopForm> self = this;
    m_video.Play([self](bool watched) {
        ShopForm* form = self.Get();
        if (!form) {
            return;
        }
        // Only a watched video pays, but either answer makes the button usable again. The amount
        // is read from the form at this moment, not when the button was tapped.
        if (watched) {
            VideoRewards::PayShopVideo(form->VideoGoldAddOnce);
        }
        form->Canclick = true;
    });
}

void ShopForm::OnUserDataChanged(void*, const GameEventArgs&) {
    reloadData();
}

void ShopForm::reloadData() {
    SetLabel(diamondText, Format("{0}", GameEntry::User().GetDiamond()));
}

void ShopForm::OnUnlockGoldRefresh(void*, const GameEventArgs& e) {
    // The cast is unchecked and relies on this handler being subscribed under
    // UnlockGoldRefreshEvent's id alone.
    BuyGoldOnce = static_cast<const UnlockGoldRefreshEvent&>(e).GoldCount;
    SetLabel(BuyGold, Format("{0}", BuyGoldOnce));
}

// Button and mask are switched in one place so that they are never shown together.
void ShopForm::ShowRandomUnlockBtn(bool show) {
    SetShown(RandomUnlock, show);
    SetShown(Mask, !show);
}

void ShopForm::RefreshPageView() {
    if (CellView* page = CurrentPage()) {
        page->RefreshPageView();
    }
}

// Looked up afresh on each call, because scrolling changes the page index. The result is null
// without a list, without a cell at that index or when the cell has no CellView, so callers must
// check it.
CellView* ShopForm::CurrentPage() const {
    ScrollListView* view = m_scrollView.Get();
    GameObject* page = view ? view->GetCellViewAtDataIndex(view->CurrentPageIndex) : nullptr;
    return page ? page->GetComponent<CellView>() : nullptr;
}

}  // namespace Zandrel
