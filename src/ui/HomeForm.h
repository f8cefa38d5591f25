#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "platform/framework/EventBus.h"
#include "ui/FormBase.h"
#include "ui/RewardedVideo.h"

namespace Zandrel {

namespace PexaSDK {
class PexaAdsManager;
}

class CommonButton;
class GameObject;
class Transform;
class UIImage;
class UIText;

// The screen over the waiting level: gold, a strip of the five level numbers around the level
// reached with a fill bar, the shop, a growth video, a settings panel with the sound switch, the
// vendor's more-games link, and the privacy and user agreement links. A player who has not yet
// accepted the terms is shown the privacy guide. Two theme images carry hidden tap counters.
class HomeForm : public FormBase {
public:
    // The level strip shows this many levels.
    static constexpr int StripLength = 5;
    // Taps on "PrivacyText" or "UserAgreementText" a returning player makes before the page
    // opens on the next.
    static constexpr int CountedTaps = 3;
    // Taps on a theme image that fire its hidden action.
    static constexpr int PlugTaps = 5;
    static constexpr int PlugGold = 100000;
    // The button click of the sound table.
    static constexpr int ClickSoundId = 1018;

    // One of the vendor ad bridge's page or agreement calls.
    using VendorCall = void (PexaSDK::PexaAdsManager::*)() const;

    // A growth video may be asked for.
    bool Canclick = false;
    // Taps on "thame" and "thameNext" since the form was made; never reset.
    int PlugCount1 = 0;
    int PlugCount2 = 0;
    // Counted taps on the two settings links since the form opened.
    int PrivacyBtnClickCount = 0;
    int UserAgreeBtnClickCount = 0;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void OnUserDataChanged(void* sender, const GameEventArgs& e);
    void reloadData();
    void InitNewUI();
    void InitNewBtn();
    void InitLevelData();
    // Registers the handler on a button the layout must carry, replacing the earlier one; the
    // button, or nullptr with a warning when the layout lacks it.
    CommonButton* Listen(std::string_view name, void (HomeForm::*handler)());

    void OnShopBtnClick();
    void OnGrowupBtnClick();
    void OnSettingClick();
    void OnCloseSettingClick();
    void OnSoundOnClick();
    void OnSoundOffClick();
    void ShowSoundSwitch(bool on);
    void OnAgreeClick();
    void OnNotAgreeClick();
    void OnPrivacyTextClick();
    void OnUserAgreementTextClick();
    void OnPrivacyText1Click();
    void OnUserAgreementText1Click();
    void OnMoreGameClick();
    void OnThameClick();
    void OnThameNextClick();
    void ShowGuide(bool shown);
    // A counted link: opens the vendor's page at once for a new player, else on every tap after
    // CountedTaps counted ones.
    void CountedLink(int& count, VendorCall vendorPage);

    GameObject* Mask = nullptr;
    GameObject* PrivateGuide = nullptr;
    GameObject* SettingWall = nullptr;
    CommonButton* homeBtn = nullptr;
    UIText* diamondText = nullptr;
    UIImage* HomeLevelProgress = nullptr;
    std::vector<UIText*> CachedLevelTexts;
    // Looked up at every opening.
    GameObject* SoundOn = nullptr;
    GameObject* SoundOff = nullptr;
    EventSubscription m_userDataChanged = 0;
    // Cancelled when the form closes, so an answer that comes later grows nobody.
    RewardedVideo m_video;
};

}  // namespace Zandrel
