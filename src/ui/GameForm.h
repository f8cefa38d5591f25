#pragma once

#include <any>
#include <optional>

#include "platform/engine/Color.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/PooledFunction.h"
#include "platform/engine/Vector3.h"
#include "platform/framework/EventBus.h"
#include "platform/tween/Tween.h"
#include "ui/FormBase.h"

namespace Zandrel {

class CommonButton;
class GameObject;
class OpacityGroup;
class Sequence;
class Transform;
class UIImage;
class UIRect;
class UIText;

// The form over the track while a level is played: the start guide (a swinging finger and the
// level number) until the run starts, the growth widget over the player's head (a bar of the
// growth progress and the stage title, which pops up large on a stage change and punches on
// every energy change), the gold balance, and the hold and release guides the dialog boxes on
// the track ask for, each looping until the player does what it says. It only reacts to events
// and to its frame update.
class GameForm : public FormBase {
public:
    // Where the finger swings, in local x of the start guide.
    static constexpr float FingerFromX = 90;
    static constexpr float FingerSweep = 210;

    void OnAddBtnClick();
    void OnHideBtnClick();

    // Seconds of frame updates summed since the form was made; never reset.
    float ElapseSeconds() const { return elapseSecondsAddit; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    struct Subscription {
        int EventId;
        EventSubscription Handle;
    };

    void OnPlayerEvent(void* sender, const GameEventArgs& e);
    void OnUserDataChanged(void* sender, const GameEventArgs& e);
    void OnPlayerWaterChanged(void* sender, const GameEventArgs& e);
    void OnCheckDialogEvent(void* sender, const GameEventArgs& e);

    void reloadData();
    void UpdateProgress();
    void UpdateFinger(float t);
    void FollowHead();
    // The world point's place in rect's own space, seen through the main camera; none while
    // there is no camera or the point is behind it.
    std::optional<Vector3> World2Screen(UIRect& rect, Vector3 worldPosition) const;
    void ShowHoldOnAni();
    void ShowHoldOffAni();
    // Shows the guide and plays its endless sequence until done says the player did what it
    // asks; then fades the guide out over 0.8 s and kills the sequence, whose kill runs
    // reset and hides the guide.
    void PlayGuide(GameObject* guide, std::shared_ptr<Sequence> sequence, bool (*done)(),
                   PooledFunction<void()> reset);
    void PopStageTitle();

    ObjectRef<CommonButton> addBtn;
    ObjectRef<CommonButton> hideBtn;
    ObjectRef<GameObject> progressT;
    ObjectRef<UIImage> bar;
    ObjectRef<GameObject> finger;
    ObjectRef<UIText> waterTitle;
    ObjectRef<UIText> waterBigTitle;
    ObjectRef<UIText> m_LevelText;
    ObjectRef<GameObject> m_DialogHold;
    ObjectRef<GameObject> m_HoldOnAni;
    ObjectRef<GameObject> m_HoldOffAni;
    ObjectRef<GameObject> m_MoneyNode;
    ObjectRef<UIText> m_MoneyNum;
    ObjectRef<UIText> diamondText;

    Color waterLerpTitleColor{0, 0, 0, 0};
    float elapseSecondsAddit = 0;
    // The growth widget's punch; a new energy change restarts it from its start.
    TweenPtr progressPunchTweenr;
    std::vector<Subscription> m_Subscriptions;
};

}  // namespace Zandrel
