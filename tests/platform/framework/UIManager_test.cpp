/*
 * Checks how UIManager opens, covers, pauses, updates, reuses and closes forms, and how it ends
 * before or after its engine. Forms that log their lifecycle hooks let a test compare the exact
 * order of calls, while subscribers copy the manager's open, fail and close events into a list.
 * Hooks such as OnOpen run within the call, but events reach the subscribers in a later engine
 * tick, so tests tick before reading them. A second fixture writes layout files to a temporary
 * folder and checks that forms are built from them.
 */
#include "platform/framework/UIManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/Format.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/UIFormEvents.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIText.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using Strings = std::vector<std::string>;

// Writes "Name.Hook" for every hook but OnUpdate, which it counts.
class RecordingForm : public UIFormLogic {
public:
    // The log is held by reference and written to when the form closes, so it must outlive the
    // form.
    RecordingForm(Strings& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    int Updates = 0;
    // Holds what the latest recorded hook was given; a hook without user data leaves it empty.
    std::any LastUserData;

protected:
    void OnInit(const std::any& userData) override { Record("OnInit", userData); }
    void OnOpen(const std::any& userData) override { Record("OnOpen", userData); }
    void OnClose(bool isShutdown, const std::any& userData) override {
        Record(isShutdown ? "OnClose(shutdown)" : "OnClose", userData);
    }
    void OnPause() override { Record("OnPause"); }
    void OnResume() override { Record("OnResume"); }
    void OnCover() override { Record("OnCover"); }
    void OnReveal() override { Record("OnReveal"); }
    void OnUpdate(float, float) override { ++Updates; }
    void OnDepthChanged(int groupDepth, int depthInGroup) override {
        // The group's depth comes first: (1,0) is the lowest form in the group at depth 1.
        Record(Format("OnDepthChanged({0},{1})", groupDepth, depthInGroup));
    }

private:
    void Record(const std::string& hook, const std::any& userData = {}) {
        m_log.push_back(m_name + "." + hook);
        LastUserData = userData;
    }

    Strings& m_log;
    std::string m_name;
};

// One event flattened into plain fields, so the three kinds can sit in one list in the order they
// arrived. Form stays null except for an open event.
struct SeenEvent {
    std::string Kind;
    int SerialId;
    std::string AssetName;
    std::string GroupName;
    std::any UserData;
    std::string ErrorMessage;
    UIFormLogic* Form = nullptr;
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* asset : {"A", "B", "C"}) {
            // The factory names the form after its asset, so its log lines read "A.OnInit". It
            // copies the asset pointer and not the text, which works because string literals live
            // as long as the program.
            ui->RegisterFormLogic(asset, [this, asset](GameObject& object) {
                return object.AddComponent<RecordingForm>(log, asset);
            });
        }
        ui->AddUIGroup("Default", 0);
        ui->AddUIGroup("Dialog", 1);
        Watch<OpenUIFormSuccessEventArgs>("open", [](const auto& e, SeenEvent& seen) {
            seen = {"open",     e.SerialId, e.UIFormAssetName, e.UIGroupName,
                    e.UserData, "",         e.UIForm.Get()};
        });
        Watch<OpenUIFormFailureEventArgs>("fail", [](const auto& e, SeenEvent& seen) {
            seen = {"fail", 0, e.UIFormAssetName, e.UIGroupName, e.UserData, e.ErrorMessage};
        });
        Watch<CloseUIFormCompleteEventArgs>("close", [](const auto& e, SeenEvent& seen) {
            seen = {"close", e.SerialId, e.UIFormAssetName, e.UIGroupName, e.UserData, ""};
        });
    }

    // Subscribes to the event type T and lets copy fill in a SeenEvent. Subscribing by T's own id
    // is what makes the cast to T right, so the two must stay together.
    template <typename T, typename F>
    void Watch(const char* kind, F copy) {
        engine.Events().Subscribe(T::EventId(), [this, kind, copy](void*, const GameEventArgs& e) {
            SeenEvent seen;
            copy(static_cast<const T&>(e), seen);
            seen.Kind = kind;
            events.push_back(seen);
        });
    }

    RecordingForm* Form(int serialId) const {
        return dynamic_cast<RecordingForm*>(ui->GetUIForm(serialId));
    }

    // Takes the log so far, leaving it empty.
    Strings TakeLog() { return std::exchange(log, {}); }

    // The forms write to the log up to the manager's shutdown, so the log goes last.
    Strings log;
    std::vector<SeenEvent> events;
    Engine engine;
    // Made from the engine, so it is declared after it and destroyed before it. The pointer lets a
    // test end the manager early.
    std::unique_ptr<UIManager> ui = std::make_unique<UIManager>(engine);
};

TEST_F(UIManagerTest, OpenGivesSerialIdsAndTellsOnALaterFrame) {
    EXPECT_EQ(ui->OpenUIForm("A", "Default", 0, false, 11), 1);
    EXPECT_EQ(ui->OpenUIForm("B", "Default", 0, false, 22), 2);
    EXPECT_EQ(ui->OpenUIForm("A", "Dialog", 0, false, 33), 3);
    EXPECT_TRUE(events.empty());

    // The events of the three opens were held back until now and arrive in the order of the calls,
    // within this one tick.
    engine.Tick(0.1f);
    ASSERT_EQ(events.size(), 3u);
    const Strings assets = {"A", "B", "A"};
    const Strings groups = {"Default", "Default", "Dialog"};
    for (int i = 0; i < 3; ++i) {
        const SeenEvent& seen = events[i];
        EXPECT_EQ(seen.Kind, "open");
        EXPECT_EQ(seen.SerialId, i + 1);
        EXPECT_EQ(seen.AssetName, assets[i]);
        EXPECT_EQ(seen.GroupName, groups[i]);
        EXPECT_EQ(std::any_cast<int>(seen.UserData), 11 * (i + 1));
        EXPECT_EQ(seen.Form, ui->GetUIForm(i + 1));
    }
    EXPECT_NE(ui->GetUIForm(1), ui->GetUIForm(3)) << "an open form is never reused";
    EXPECT_EQ(ui->GetUIForm(1)->gameObject()->Name(), "A");
    EXPECT_EQ(ui->GetUIForm(3)->transform()->Parent()->gameObject()->Name(), "Dialog");
}

TEST_F(UIManagerTest, ReopeningAClosedFormReusesItsInstance) {
    int first = ui->OpenUIForm("A", "Default");
    // This pointer is used after the close, which works because the manager keeps the closed
    // instance.
    RecordingForm* form = Form(first);
    ASSERT_NE(form, nullptr);
    ui->CloseUIForm(first, std::string("bye"));
    EXPECT_FALSE(ui->HasUIForm(first));
    EXPECT_FALSE(form->IsOpen());
    EXPECT_FALSE(form->gameObject()->ActiveSelf());
    EXPECT_EQ(std::any_cast<std::string>(form->LastUserData), "bye");
    EXPECT_EQ(ui->InstanceCount(), 1u) << "a closed instance is kept";

    int second = ui->OpenUIForm("A", "Dialog", 0, false, 5);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Form(second), form);
    EXPECT_EQ(ui->InstanceCount(), 1u);
    EXPECT_TRUE(form->gameObject()->ActiveSelf());
    EXPECT_EQ(form->UIGroupName(), "Dialog");
    EXPECT_EQ(form->transform()->Parent()->gameObject()->Name(), "Dialog");
    // There is one OnInit for two opens, so set-up done there is not repeated on reuse. The depth
    // goes from (0,0) to (1,0) because Dialog was added at depth 1.
    EXPECT_EQ(TakeLog(), (Strings{"A.OnInit", "A.OnOpen", "A.OnDepthChanged(0,0)", "A.OnClose",
                                  "A.OnOpen", "A.OnDepthChanged(1,0)"}));

    // The events are open, close and open. The close still carries the first serial id, though the
    // same instance was reopened as 2 before the tick.
    engine.Tick(0.1f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].Kind, "close");
    EXPECT_EQ(events[1].SerialId, first);
    EXPECT_EQ(events[1].AssetName, "A");
    EXPECT_EQ(std::any_cast<std::string>(events[1].UserData), "bye");
}

TEST_F(UIManagerTest, OpeningIntoAnUnknownGroupFails) {
    TestSupport::LogCapture capture;
    // The failure is told in three ways: 0 is returned, a warning is logged at once, and an event
    // with the caller's user data follows on the tick.
    EXPECT_EQ(ui->OpenUIForm("A", "Popup", 0, false, 9), 0);
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Popup"));
    EXPECT_TRUE(log.empty()) << "no logic was made";

    engine.Tick(0.1f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, "fail");
    EXPECT_EQ(events[0].AssetName, "A");
    EXPECT_NE(events[0].ErrorMessage.find("Popup"), std::string::npos) << events[0].ErrorMessage;
    EXPECT_EQ(std::any_cast<int>(events[0].UserData), 9);
    EXPECT_EQ(ui->OpenUIForm("A", "Default"), 1) << "the failure used no serial id";
}

TEST_F(UIManagerTest, AFactoryThatMakesNoLogicFailsTheOpen) {
    ui->RegisterFormLogic("Broken", [](GameObject&) { return nullptr; });
    TestSupport::LogCapture capture;
    EXPECT_EQ(ui->OpenUIForm("Broken", "Default"), 0);
    engine.Tick(0.1f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, "fail");
    EXPECT_FALSE(ui->HasUIForm("Broken"));
}

TEST_F(UIManagerTest, AnAssetWithoutRegisteredLogicGetsAPlainOne) {
    int serialId = ui->OpenUIForm("Assets/GameMain/UI/UIForms/Plain.form", "Default");
    UIFormLogic* form = ui->GetUIForm(serialId);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dynamic_cast<RecordingForm*>(form), nullptr);
    // The object takes the file name without folder and extension, while the form keeps the full
    // asset name.
    EXPECT_EQ(form->gameObject()->Name(), "Plain");
    EXPECT_EQ(form->UIFormAssetName(), "Assets/GameMain/UI/UIForms/Plain.form");
}

TEST_F(UIManagerTest, CloseAllClosesEveryOpenFormNewestFirst) {
    for (const char* asset : {"A", "B", "C"}) {
        ui->OpenUIForm(asset, "Default");
    }
    TakeLog();
    ui->CloseAllLoadedUIForms();
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
    Strings closes;
    // Closing a form can also log hooks of those below it, such as OnReveal, so just the closes
    // are compared.
    for (const std::string& line : TakeLog()) {
        if (line.ends_with(".OnClose")) {
            closes.push_back(line);
        }
    }
    EXPECT_EQ(closes, (Strings{"C.OnClose", "B.OnClose", "A.OnClose"}));
    engine.Tick(0.1f);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const SeenEvent& seen) { return seen.Kind == "close"; }),
              3);
}

TEST_F(UIManagerTest, ACoveringFormPausesThoseBelowWhenAsked) {
    int a = ui->OpenUIForm("A", "Default");
    EXPECT_EQ(TakeLog(), (Strings{"A.OnInit", "A.OnOpen", "A.OnDepthChanged(0,0)"}));

    // The new form gets its own hooks before the one below hears of it, and covering comes before
    // pausing. Closing undoes this in reverse: resume, then reveal.
    int b = ui->OpenUIForm("B", "Default", 0, true);
    EXPECT_EQ(TakeLog(),
              (Strings{"B.OnInit", "B.OnOpen", "B.OnDepthChanged(0,1)", "A.OnCover", "A.OnPause"}));
    EXPECT_TRUE(Form(a)->IsPaused());

    ui->OpenUIForm("C", "Dialog");
    EXPECT_EQ(TakeLog(), (Strings{"C.OnInit", "C.OnOpen", "C.OnDepthChanged(1,0)"}))
        << "another group covers nothing";

    ui->CloseUIForm(b);
    EXPECT_EQ(TakeLog(), (Strings{"B.OnClose", "A.OnResume", "A.OnReveal"}));
    EXPECT_FALSE(Form(a)->IsPaused());
    EXPECT_FALSE(Form(a)->IsCovered());
}

// The pause argument is left out here, and its default is not to pause, so the form below is
// covered and nothing more.
TEST_F(UIManagerTest, ACoveringFormThatDoesNotPauseOnlyCovers) {
    int a = ui->OpenUIForm("A", "Default");
    ui->OpenUIForm("B", "Default");
    EXPECT_TRUE(Form(a)->IsCovered());
    EXPECT_FALSE(Form(a)->IsPaused());
}

// The count is 3 after three open frames, still 3 while B pauses A, 5 after B is closed, and still
// 5 once A is closed.
TEST_F(UIManagerTest, UpdatesRunEachFrameWhileOpenAndNotPaused) {
    int a = ui->OpenUIForm("A", "Default");
    RecordingForm* form = Form(a);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(form->Updates, 3);

    int b = ui->OpenUIForm("B", "Default", 0, true);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(form->Updates, 3) << "paused";
    ui->CloseUIForm(b);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(form->Updates, 5);

    ui->CloseUIForm(a);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(form->Updates, 5) << "closed";
}

TEST_F(UIManagerTest, LooksFormsUpByAssetAndSerialId) {
    int first = ui->OpenUIForm("A", "Default");
    int second = ui->OpenUIForm("A", "Default");
    ui->OpenUIForm("B", "Default");
    EXPECT_TRUE(ui->HasUIForm("A"));
    EXPECT_FALSE(ui->HasUIForm("C"));
    // Two open forms share the asset A, and the lookup by name gives the one opened first. When
    // that is closed, the second takes its place.
    EXPECT_EQ(ui->GetUIForm("A"), ui->GetUIForm(first));
    EXPECT_EQ(ui->GetUIForm("C"), nullptr);
    EXPECT_EQ(ui->GetUIForm(99), nullptr);
    EXPECT_FALSE(ui->IsLoadingUIForm(first));

    ui->CloseUIForm(first);
    EXPECT_EQ(ui->GetUIForm("A"), ui->GetUIForm(second));
    std::vector<UIFormLogic*> loaded = ui->GetAllLoadedUIForms();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->SerialId(), second);
    EXPECT_EQ(loaded[1]->UIFormAssetName(), "B");

    TestSupport::LogCapture capture;
    ui->CloseUIForm(first);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, Format("'{0}'", first)));
}

// AddUIGroup refuses a taken or empty name by returning false. The depth does not help: Default is
// refused with 5, though no group has that depth.
TEST_F(UIManagerTest, GroupNamesAreUniqueAndNotEmpty) {
    EXPECT_TRUE(ui->HasUIGroup("Default"));
    EXPECT_FALSE(ui->HasUIGroup("Popup"));
    EXPECT_FALSE(ui->AddUIGroup("Default", 5));
    EXPECT_FALSE(ui->AddUIGroup("", 2));
    EXPECT_TRUE(ui->AddUIGroup("Popup", 2));
    EXPECT_TRUE(ui->HasUIGroup("Popup"));
}

// The form is not just kept but still updated on the next frame, so it does not depend on the
// active scene.
TEST_F(UIManagerTest, FormsSurviveTheSceneBeingUnloaded) {
    int a = ui->OpenUIForm("A", "Default");
    engine.UnloadScene(engine.ActiveScene());
    engine.Tick(0.1f);
    ASSERT_NE(Form(a), nullptr);
    EXPECT_EQ(Form(a)->Updates, 1);
}

TEST_F(UIManagerTest, ShuttingDownClosesOpenFormsWithoutEvents) {
    ui->OpenUIForm("A", "Default");
    int b = ui->OpenUIForm("B", "Default");
    ui->CloseUIForm(b);
    // Deliver and drop the events of the opens and the close first, so that an event found in the
    // list later must stem from the shutdown.
    engine.Tick(0.1f);
    events.clear();
    TakeLog();

    ui.reset();
    // B was already closed, so the shutdown does not close it a second time.
    EXPECT_EQ(TakeLog(), Strings{"A.OnClose(shutdown)"});
    engine.Tick(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine.FindActiveObject("UI Form Instances"), nullptr);
}

}  // namespace
}  // namespace Zandrel

namespace Zandrel {
namespace {

// The game session tears the engine down before the hub.
TEST(UIManagerShutdownTest, OutlivingTheEngineIsSafe) {
    Strings log;
    auto engine = std::make_unique<Engine>();
    auto ui = std::make_unique<UIManager>(*engine);
    ui->RegisterFormLogic(
        "A", [&log](GameObject& object) { return object.AddComponent<RecordingForm>(log, "A"); });
    ui->AddUIGroup("Default", 0);
    ui->OpenUIForm("A", "Default");
    // The engine goes first here, the reverse of the fixture's order. The manager outlives what it
    // was built on, so it must list no forms afterwards.
    engine.reset();
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
    // Drops whatever the engine's end has logged; what counts is that ending the manager calls no
    // hook.
    log.clear();
    ui.reset();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Zandrel

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

// Notes whether its layout's "Title" was there when it was initialised.
class LookingForm : public UIFormLogic {
public:
    bool SawTitle = false;

protected:
    void OnInit(const std::any&) override {
        SawTitle = FindChildByChild(gameObject(), "Title") != nullptr;
    }
};

// Form layouts in a folder of their own.
class UIManagerLayoutTest : public ::testing::Test {
protected:
    // The process id in the folder's name keeps parallel runs from sharing files. m_resources is
    // built from m_dir, so m_dir must be declared before it.
    UIManagerLayoutTest()
        : m_dir(fs::temp_directory_path() / ("zandrel-ui-layouts-" + std::to_string(::getpid()))),
          m_resources(m_dir) {
        // The resource root stands for the leading "Assets" of an asset name:
        // "Assets/GameMain/UI/UIForms/Laid.form" is looked for at GameMain/UI/UIForms/Laid.form
        // below the root.
        fs::create_directories(m_dir / "GameMain/UI/UIForms");
        Write("Laid.form",
              "zandrel-layout 1\nelement Panel\n  image\n    color #FF0000\n"
              "  element Title\n    text\n      value home_title\n");
        // The size entry gives one number where two are needed, which makes this layout
        // unreadable.
        Write("Broken.form", "zandrel-layout 1\nelement Panel\n  size 1\n");
        // The manager is given an address, so the root has to outlive it; being declared earlier,
        // it is destroyed later.
        m_ui.SetResourceRoot(&m_resources);
        m_ui.AddUIGroup("Default", 0);
        for (const char* asset : {"Laid", "Broken", "Bare"}) {
            m_ui.RegisterFormLogic(Asset(asset), UIManager::LogicOf<LookingForm>());
        }
        m_engine.Events().Subscribe(
            OpenUIFormFailureEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
                m_failures.push_back(
                    static_cast<const OpenUIFormFailureEventArgs&>(e).ErrorMessage);
            });
    }
    ~UIManagerLayoutTest() override { fs::remove_all(m_dir); }

    static std::string Asset(const std::string& name) {
        return "Assets/GameMain/UI/UIForms/" + name + ".form";
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a form is opened.
        std::ofstream(m_dir / "GameMain/UI/UIForms" / name) << text;
    }

    fs::path m_dir;
    ResourceRoot m_resources;
    Engine m_engine;
    UIManager m_ui{m_engine};
    std::vector<std::string> m_failures;
};

TEST_F(UIManagerLayoutTest, AFormIsBuiltFromItsLayoutBeforeItsInit) {
    int serialId = m_ui.OpenUIForm(Asset("Laid"), "Default");
    auto* form = dynamic_cast<LookingForm*>(m_ui.GetUIForm(serialId));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->SawTitle);
    EXPECT_TRUE(form->HasLayout());
    GameObject* title = FindChildByChild(form->gameObject(), "Title");
    EXPECT_EQ(title->GetComponent<UIText>()->Text(), "home_title");
    // The form lies on the manager's canvas, which a tap on the panel reaches.
    EXPECT_EQ(UICanvas::RootOf(*title->transform()), m_ui.Canvas());
    // The point must hit the panel alone; the title inside it adds no hit of its own.
    std::vector<GameObject*> hits;
    m_ui.PointerEvents()->RaycastAll({360, 640}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->Name(), "Panel");
}

// A missing file is no error, unlike one that cannot be parsed: the form opens with no children
// and reports that it has no layout.
TEST_F(UIManagerLayoutTest, AFormWithoutALayoutFileOpensEmpty) {
    int serialId = m_ui.OpenUIForm(Asset("Bare"), "Default");
    ASSERT_NE(serialId, 0);
    EXPECT_FALSE(m_ui.GetUIForm(serialId)->HasLayout());
    EXPECT_EQ(m_ui.GetUIForm(serialId)->transform()->ChildCount(), 0u);
}

TEST_F(UIManagerLayoutTest, ALayoutThatCannotBeReadFailsTheOpening) {
    EXPECT_EQ(m_ui.OpenUIForm(Asset("Broken"), "Default"), 0);
    m_engine.Tick(0.02f);
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_EQ(m_failures[0], Asset("Broken") + ":3: \"size\" takes 2 numbers from -10000 to 10000");
    EXPECT_FALSE(m_ui.HasUIForm(Asset("Broken")));
}

}  // namespace
}  // namespace Zandrel
