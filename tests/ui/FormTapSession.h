#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FormFinger.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIText.h"
#include "player/PlayerSession.h"
#include "ui/FormBase.h"
#include "ui/PluginCalls.h"
#include "ui/UIExtension.h"

namespace Zandrel::TestSupport {

// The shipped game with the first level waiting under its home form, driven by taps at the
// elements' screen positions; what the forms ask of the phone's plug-ins is recorded, and
// videos wait until the test answers them.
class FormTapSession : public PlayerSession {
protected:
    void SetUp() override {
        PluginCalls::Set(
            {[this](PluginCalls::VideoClosed closed) { Videos.push_back(std::move(closed)); },
             [this] { ++Interstitials; },
             [this](std::string_view method) { VendorCalls.emplace_back(method); },
             [this] { ++Vibrations; }});
        PlayerSession::SetUp();
    }

    void TearDown() override {
        PluginCalls::Set({});
        PlayerSession::TearDown();
    }

    // A tap on the element, and the frame that handles it. Stops the test when the tap could
    // not reach the element.
    void Tap(UIFormId form, std::string_view element) {
        if (!FormFinger::Press(GetEngine(), form, element)) {
            throw std::runtime_error("cannot tap " + std::string(element));
        }
        RunFrames(1);
    }

    static GameObject* Element(UIFormId form, std::string_view name) {
        FormBase* open = UIExtension::GetUIForm(form);
        Transform* found = open ? FindChildByChild(open->transform(), name) : nullptr;
        return found ? found->gameObject() : nullptr;
    }

    static bool Shown(UIFormId form, std::string_view name) {
        GameObject* element = Element(form, name);
        return element && element->ActiveInHierarchy();
    }

    static std::string Text(UIFormId form, std::string_view name) {
        GameObject* element = Element(form, name);
        UIText* label = element ? element->GetComponent<UIText>() : nullptr;
        return label ? label->PlainText() : "<no label " + std::string(name) + ">";
    }

    template <typename T>
    static T* Form(UIFormId id) {
        return dynamic_cast<T*>(UIExtension::GetUIForm(id));
    }

    // Answers the oldest video still waiting.
    void AnswerVideo(int code) {
        ASSERT_FALSE(Videos.empty());
        PluginCalls::VideoClosed closed = std::move(Videos.front());
        Videos.erase(Videos.begin());
        closed(code);
    }

    // A new process on the same data folder, as after the player closed the game.
    void Restart() {
        m_session.reset();
        GameSession::Setup setup{SessionAssets(), AssetsDir().parent_path() / "data", 7,
                                 FrameSeconds};
        m_session = std::make_unique<GameSession>(setup);
        std::string error;
        ASSERT_TRUE(m_session->Start(error)) << error;
        RunFrames(5);
    }

    std::vector<PluginCalls::VideoClosed> Videos;
    std::vector<std::string> VendorCalls;
    int Interstitials = 0;
    int Vibrations = 0;
};

}  // namespace Zandrel::TestSupport
