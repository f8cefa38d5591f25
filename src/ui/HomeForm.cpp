/*
 * Runs the home screen: gold balance, level strip, privacy guide, settings wall, shop and the
 * video reward. OnInit finds the elements and caches the strip's labels; OnOpen subscribes to user
 * data changes and redraws everything from the current user record, so nothing shown depends on
 * the previous opening. The guide and the settings wall share one Mask, which each switches along
 * with itself. Vendor pages and the agreement answers all go through CallVendor, which does
 * nothing without a bridge.
 */
#include "ui/HomeForm.h"

#include "bridge/NativeComponent.h"
#include "bridge/PexaAdsManager.h"
#include "core/GameEntry.h"
#include "data/SoundExtension.h"
#include "data/SoundSwitch.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "flow/Game.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingStore.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/CommonButton.h"
#include "ui/FormElements.h"
#include "ui/UIExtension.h"
#include "ui/VideoRewards.h"

namespace Zandrel {

namespace {

// Walks depth first, a label before its own children, and skips an inactive child with everything
// below it. The order matters: InitLevelData numbers the labels in the order collected here, so
// the layout's child order decides which label shows which level.
void CollectActiveLabels(Transform& at, std::vector<UIText*>& labels) {
    for (size_t i = 0; i < at.ChildCount(); ++i) {
        Transform* child = at.GetChild(i);
        if (!child->gameObject()->ActiveSelf()) {
            continue;
        }
        if (UIText* label = child->gameObject()->GetComponent<UIText>()) {
            labels.push_back(label);
        }
        CollectActiveLabels(*child, labels);
    }
}

void SetShown(GameObject* element, bool shown) {
    if (element != nullptr) {
        element->SetActive(shown);
    }
}

// The vendor's pages and the agreement answer go to its ad bridge, when it is there.
void CallVendor(HomeForm::VendorCall call) {
    if (const PexaSDK::PexaAdsManager* vendor = PexaSDK::PexaAdsManager::Instance) {
        (vendor->*call)();
    }
}

}  // namespace

void HomeForm::OnInit(const std::any& userData) {
    FormBase::OnInit(userData);
    Transform& form = *transform();
    Mask = FormElements::Element(form, "Mask");
    PrivateGuide = FormElements::Element(form, "PrivateGuide");
    SettingWall = FormElements::Element(form, "SettingWall");
    homeBtn = FormElements::AddedButton(form, "homeBtn");
    diamondText = FormElements::Part<UIText>(form, "diamondText");
    HomeLevelProgress = FormElements::Part<UIImage>(form, "HomeLevelProgress");
    if (GameObject* levelTexts = FormElements::Element(form, "LevelTexts")) {
        CollectActiveLabels(*levelTexts->transform(), CachedLevelTexts);
    }
    if (CommonButton* button = FormElements::AddedButton(form, "thame")) {
        button->OnClick().push_back([this] { OnThameClick(); });
    }
    if (CommonButton* button = FormElements::AddedButton(form, "thameNext")) {
        button->OnClick().push_back([this] { OnThameNextClick(); });
    }
    if (CommonButton* button = FormElements::AddedButton(form, "shopBtn")) {
        button->OnClick().push_back([this] { OnShopBtnClick(); });
    }
    if (CommonButton* button = FormElements::AddedButton(form, "growupBtn")) {
        button->AddClickListen([this] { OnGrowupBtnClick(); });
    }
}

void HomeForm::OnOpen(const std::any& userData) {
    FormBase::OnOpen(userData);
    // Frees the growth button again, because OnClose may have cancelled a video whose callback
    // would have done so.
    Canclick = true;
    m_userDataChanged = GameEntry::Event().Subscribe(UserDataChangedEvent::EventId(), this,
                                                     &HomeForm::OnUserDataChanged);
    InitNewUI();
    InitNewBtn();
    if (homeBtn) {
        homeBtn->gameObject()->SetActive(false);
    }
    reloadData();
    InitLevelData();
    PrivacyBtnClickCount = 0;
    UserAgreeBtnClickCount = 0;
}

void HomeForm::OnClose(bool isShutdown, const std::any& userData) {
    FormBase::OnClose(isShutdown, userData);
    // The video callback uses this form, so a pending one is cancelled when the form closes.
    m_video.Cancel();
    GameEntry::Event().Unsubscribe(UserDataChangedEvent::EventId(), m_userDataChanged);
}

void HomeForm::OnUserDataChanged(void* /*sender*/, const GameEventArgs& /*e*/) {
    reloadData();
}

void HomeForm::reloadData() {
    if (diamondText != nullptr) {
        diamondText->SetText(Format("{0}", GameEntry::User().GetDiamond()));
    }
}

void HomeForm::InitNewUI() {
    SetShown(SettingWall, false);
    // Sets the Mask in either case, so for a player who is not new it also clears a Mask left by a
    // settings wall that was open at the last closing.
    ShowGuide(GameEntry::User().IsNewPlayer());
}

void HomeForm::InitNewBtn() {
    Transform& form = *transform();
    // These two elements get a CommonButton if they have none; those passed to Listen must bring
    // their own, or a warning is logged and the tap does nothing.
    if (CommonButton* button = FormElements::AddedButton(form, "PrivacyText")) {
        button->AddClickListen([this] { OnPrivacyTextClick(); });
    }
    if (CommonButton* button = FormElements::AddedButton(form, "UserAgreementText")) {
        button->AddClickListen([this] { OnUserAgreementTextClick(); });
    }
    Listen("PrivacyText1", &HomeForm::OnPrivacyText1Click);
    Listen("UserAgreementText1", &HomeForm::OnUserAgreementText1Click);
    Listen("Agree", &HomeForm::OnAgreeClick);
    Listen("NotAgree", &HomeForm::OnNotAgreeClick);
    Listen("SettingBtn", &HomeForm::OnSettingClick);
    Listen("CloseSetting", &HomeForm::OnCloseSettingClick);
    CommonButton* on = Listen("SoundOn", &HomeForm::OnSoundOnClick);
    CommonButton* off = Listen("SoundOff", &HomeForm::OnSoundOffClick);
    SoundOn = on ? on->gameObject() : nullptr;
    SoundOff = off ? off->gameObject() : nullptr;
    Listen("MoreGameBtn", &HomeForm::OnMoreGameClick);
}

// Hands the button back so that InitNewBtn can keep the objects of the two sound buttons; nullptr
// when the element or its button is missing.
CommonButton* HomeForm::Listen(std::string_view name, void (HomeForm::*handler)()) {
    CommonButton* button = FormElements::Part<CommonButton>(*transform(), name);
    if (button) {
        button->AddClickListen([this, handler] { (this->*handler)(); });
    }
    return button;
}

// With a strip of five, level 7 has place 2, so the fill is 1/5 and the labels start at 7 + 1 - 2
// = 6. Level 6 starts the same block with an empty strip. Level 10 has place 0, which would
// otherwise give a negative fill, so it is treated apart: the strip is full and the labels start
// at 10 - 4 = 6.
void HomeForm::InitLevelData() {
    int level = GameEntry::User().GetLevelIndexForUI();
    int place = level % StripLength;
    // The strip shows the block of five that holds the level; the fifth of a block fills it.
    float fill = place == 0 ? 1.0f : static_cast<float>(place - 1) / StripLength;
    int first = place == 0 ? level - (StripLength - 1) : level + 1 - place;
    if (HomeLevelProgress != nullptr) {
        HomeLevelProgress->FillAmount = fill;
    }
    for (size_t i = 0; i < CachedLevelTexts.size(); ++i) {
        CachedLevelTexts[i]->SetText(Format("{0}", first + static_cast<int>(i)));
    }
}

void HomeForm::OnShopBtnClick() {
    SoundExtension::PlaySound(ClickSoundId);
    // The cast fixes the pointer type: forms receive their user data as std::any, which gives a
    // value back only under the exact type it was stored with.
    UIExtension::OpenUIForm(UIFormId::ShopForm, static_cast<FormBase*>(this));
    GameEntry::Native().VibrateNormal();
}

// Canclick drops further taps while a video is pending. The callback sets it again whether or not
// the video was watched, but the reward is granted only if it was.
void HomeForm::OnGrowupBtnClick() {
    if (!Canclick) {
        return;
    }
    Canclick = false;
    m_video.Play([this](bool watched) {
        if (watched) {
            VideoRewards::GrantGrowthVideo();
        }
        Canclick = true;
    });
}

void HomeForm::OnSettingClick() {
    SetShown(SettingWall, true);
    SetShown(Mask, true);
    ShowSoundSwitch(Game::GetInstance()->IsSoundOn);
}

void HomeForm::OnCloseSettingClick() {
    SetShown(SettingWall, false);
    SetShown(Mask, false);
}

// The SoundOn button is the one visible while sound is on, so tapping it switches the sound off;
// OnSoundOffClick is the mirror image. The flag in Game, the sound switch and the buttons have to
// change together.
void HomeForm::OnSoundOnClick() {
    Game::GetInstance()->IsSoundOn = false;
    SoundSwitch::Set(false);
    ShowSoundSwitch(false);
}

void HomeForm::OnSoundOffClick() {
    Game::GetInstance()->IsSoundOn = true;
    SoundSwitch::Set(true);
    ShowSoundSwitch(true);
}

void HomeForm::ShowSoundSwitch(bool on) {
    SetShown(SoundOn, on);
    SetShown(SoundOff, !on);
}

void HomeForm::OnAgreeClick() {
    GameEntry::User().SetOldPlayer();
    ShowGuide(false);
    CallVendor(&PexaSDK::PexaAdsManager::AgreeAgreement);
}

// Unlike OnAgreeClick this does not call SetOldPlayer, so the new-player state that decides
// whether the guide opens is left as it was.
void HomeForm::OnNotAgreeClick() {
    ShowGuide(false);
    CallVendor(&PexaSDK::PexaAdsManager::NotAgreeAgreement);
}

void HomeForm::ShowGuide(bool shown) {
    SetShown(PrivateGuide, shown);
    SetShown(Mask, shown);
}

void HomeForm::OnPrivacyTextClick() {
    CountedLink(PrivacyBtnClickCount, &PexaSDK::PexaAdsManager::JumpToPrivacyPolicyView);
}

void HomeForm::OnUserAgreementTextClick() {
    CountedLink(UserAgreeBtnClickCount, &PexaSDK::PexaAdsManager::JumpToUserAgreementView);
}

// A new player gets the page at the first tap. For others CountedTaps taps are only counted and
// the next one opens the page and restarts the count: a limit of 3 would mean that the fourth tap
// opens it. Each link passes its own counter, and OnOpen zeroes both.
void HomeForm::CountedLink(int& count, VendorCall vendorPage) {
    if (GameEntry::User().IsNewPlayer()) {
        CallVendor(vendorPage);
    } else if (count < CountedTaps) {
        ++count;
    } else {
        CallVendor(vendorPage);
        count = 0;
    }
}

void HomeForm::OnPrivacyText1Click() {
    CallVendor(&PexaSDK::PexaAdsManager::JumpToPrivacyPolicyView);
}

void HomeForm::OnUserAgreementText1Click() {
    CallVendor(&PexaSDK::PexaAdsManager::JumpToUserAgreementView);
}

void HomeForm::OnMoreGameClick() {
    CallVendor(&PexaSDK::PexaAdsManager::JumpLeisureSubject);
}

void HomeForm::OnThameClick() {
    // Counts before testing, so the first tap is 1 and the action comes at PlugTaps, twice
    // PlugTaps and so on. OnOpen does not reset this count, so taps add up across openings.
    if (++PlugCount1 % PlugTaps == 0) {
        // Every stored key goes: the saved record and the sound and language settings. The
        // record in memory stays until it is next saved.
        GameEntry::Setting().RemoveAllSettings();
        Log::Info("All stored settings removed.");
    }
}

void HomeForm::OnThameNextClick() {
    // Works like OnThameClick but with a counter of its own, so taps on the two elements do not
    // add up.
    if (++PlugCount2 % PlugTaps == 0) {
        GameEntry::User().AddDiamond(PlugGold);
    }
}

}  // namespace Zandrel
