#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "data/UserSetting.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/json/Json.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/ScrollListView.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"
#include "ui/CellData.h"
#include "ui/CellView.h"
#include "ui/Controller.h"
#include "ui/ShopForm.h"
#include "ui/UIExtension.h"

namespace Zandrel::TestSupport {

// The shipped game waiting on its first level, with the shop opened over it as the home form's
// button opens it, and the phone's plug-ins a scripted stand-in. Taps and swipes are fingers at
// the elements' places on the screen.
class ShopSession : public PlayerSession {
protected:
    static constexpr const char* AdsClass = "com.pexasdk.PexaSDKPlug";

    void SetUp() override {
        PlayerSession::SetUp();
        m_plugins.AddClass(AdsClass);
        m_plugins.AddClass("com.kavetto.sdk.KvSDK");
        GetEngine().Plugins().SetBackend(&m_plugins);
        ASSERT_NE(OpenShop(), nullptr);
    }

    // Opened, as a player would, once the level's forms have faded in, and faded in itself.
    ShopForm* OpenShop() {
        RunSeconds(0.5f);
        UIExtension::OpenUIForm(UIFormId::ShopForm);
        RunSeconds(0.5f);
        return Shop();
    }

    ShopForm* Shop() const {
        return dynamic_cast<ShopForm*>(UIExtension::GetUIForm(UIFormId::ShopForm));
    }

    // The end of the app and a new start on the same data folder.
    void Restart() {
        m_session.reset();
        GameSession::Setup setup{SessionAssets(), AssetsDir().parent_path() / "data", 7,
                                 FrameSeconds};
        m_session = std::make_unique<GameSession>(setup);
        std::string error;
        ASSERT_TRUE(m_session->Start(error)) << error;
        GetEngine().Plugins().SetBackend(&m_plugins);
        RunFrames(5);
    }

    GameObject* Element(const std::string& name) const {
        return FindChildByChild(Shop()->gameObject(), name);
    }

    // The centre of the element on the screen (y down).
    static Vector2 ScreenCentre(const GameObject& element) {
        const UIRect* rect = element.GetComponent<UIRect>();
        const Rect2D local = rect->LocalRect();
        return rect->LocalToScreen().Apply((local.Min + local.Max) * 0.5f);
    }

    void Tap(Vector2 at) {
        GetEngine().Touch().FingerDown(0, at);
        RunFrames(1);
        GetEngine().Touch().FingerUp(0, at);
        RunFrames(1);
    }

    void Tap(const std::string& name) {
        GameObject* element = Element(name);
        ASSERT_NE(element, nullptr) << name;
        Tap(ScreenCentre(*element));
    }

    // A finger dragged by dx pixels across the grid from the point (its middle unless given),
    // and the page's slide let end.
    void Swipe(float dx) { Swipe(dx, ScreenCentre(*Element("Control"))); }
    void Swipe(float dx, Vector2 from) {
        TouchInput& touch = GetEngine().Touch();
        touch.FingerDown(0, from);
        RunFrames(1);
        for (int step = 1; step <= 4; ++step) {
            touch.FingerMove(0, {from.x + dx * step / 4, from.y});
            RunFrames(1);
        }
        touch.FingerUp(0, {from.x + dx, from.y});
        RunSeconds(0.5f);
    }

    ScrollListView& Grid() const { return *Shop()->scrollView(); }

    // The cell showing the item in the page on screen; nullptr when it shows elsewhere.
    RowCellView* CellOf(int itemId) const {
        CellView* page = Shop()->CurrentPage();
        for (const ObjectRef<RowCellView>& ref : page ? page->Rows() : EmptyRows()) {
            RowCellView* row = ref.Get();
            if (row && row->Data() && row->Data()->itemData.Id == itemId) {
                return row;
            }
        }
        return nullptr;
    }

    void TapItem(int itemId) {
        RowCellView* cell = CellOf(itemId);
        ASSERT_NE(cell, nullptr) << itemId;
        Tap(ScreenCentre(*cell->gameObject()));
    }

    static UserComponent& User() { return GameEntry::User(); }

    // Gold as a level's money would give it, saved.
    static void GiveGold(int gold) {
        User().AddDiamond(gold - User().GetDiamond());
        User().Save(true);
    }

    // The record a new start would read: the file on disk.
    UserSetting StoredRecord() const {
        SettingStore store(m_session->SettingsFile());
        store.Load();
        std::optional<Json> json = ParseJson(store.GetString("Setting.User", ""));
        return json ? UserSetting::FromJson(*json) : UserSetting{};
    }

    static UnlockStatue StatusOf(const std::vector<ItemSetting>& items, int id) {
        for (const ItemSetting& item : items) {
            if (item.Id == id) {
                return item.UnlockStatue;
            }
        }
        return UnlockStatue::None;
    }

    // Owns the hat in the record and shows the shop's hats again.
    void OwnHat(int id) {
        for (ItemSetting item : User().Data().HatSkinInfo) {
            if (item.Id == id) {
                item.UnlockStatue = UnlockStatue::Unlock;
                User().SetHatSkinInfoItem(item);
            }
        }
        Shop()->controller()->LoadHatData();
        RunFrames(1);
    }

    // Whether a button click sounded in the last frames; a click sound lasts a few frames.
    static bool Clicked() {
        return GameEntry::Sound().IsPlaying(AssetUtility::GetSoundAsset("ButtonClick"));
    }

    bool Shown(const std::string& name) const {
        GameObject* element = Element(name);
        return element && element->ActiveInHierarchy();
    }

    std::string Label(const std::string& name) const {
        GameObject* element = Element(name);
        UIText* text = element ? element->GetComponent<UIText>() : nullptr;
        return text ? text->PlainText() : "";
    }

    // The texts of the toasts shown so far.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> toasts;
        for (const PluginCall& call : m_plugins.Calls()) {
            if (call.MethodName == "ShowToast" && !call.Args.empty()) {
                toasts.push_back(std::get<std::string>(call.Args.front()));
            }
        }
        return toasts;
    }

    int Calls(const std::string& method) const {
        int count = 0;
        for (const PluginCall& call : m_plugins.Calls()) {
            count += call.MethodName == method;
        }
        return count;
    }

    // The vendor's answer to the next video asked for, frames later.
    void AnswerNextVideo(const std::string& text, int frames) {
        m_plugins.AnswerNextCall(AdsClass, "showVideo",
                                 {{{"PexaSDKManager", "onVideoRewardedCallback", text}, frames}});
    }

    ScriptedPlugins m_plugins;

    // Made before the session, so it hears everything.
    LogCapture m_log;

private:
    static const std::vector<ObjectRef<RowCellView>>& EmptyRows() {
        static const std::vector<ObjectRef<RowCellView>> none;
        return none;
    }
};

}  // namespace Zandrel::TestSupport
