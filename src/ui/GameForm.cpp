/*
 * Drives the in-level form from two sides: event handlers set texts and targets and start tweens,
 * while the frame update eases the shown values towards those targets. OnInit looks the elements
 * up and keeps them as ObjectRefs; OnOpen puts a reused form back to its starting state and
 * subscribes, and OnClose gives the subscriptions back. The stage colour links the two sides:
 * OnOpen and the stage event write it, UpdateProgress eases the title and the bar to it. Both
 * dialog guides build their own sequence but share PlayGuide, which ends them through the
 * sequence's kill callback.
 */
#include "ui/GameForm.h"

#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/ConfigKeys.h"
#include "data/DRWaterLevel.h"
#include "data/DataTableHelper.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "flow/Game.h"
#include "items/CurrentPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRootEntity.h"
#include "ui/CommonButton.h"
#include "ui/UIExtension.h"
#include "ui/WorldToUI.h"

namespace Zandrel {

namespace {

// Bubbles the developer buttons add or take away.
constexpr int DeveloperBubbles = 10;
// Per-frame pull of the bar and the title colour towards their targets, and of the growth
// widget towards the head (across faster than up and down).
constexpr float GrowthPull = 0.1f;
constexpr float FollowPullX = 0.3f;
constexpr float FollowPullY = 0.1f;
// Seconds a guide takes to fade once the player did what it asks.
constexpr float GuideFadeOut = 0.8f;
// Seconds of the instant set-ups and resets of the guides.
constexpr float Instant = 0.01f;

template <typename T>
T* Find(GameObject* root, std::string_view name) {
    GameObject* found = FindChildByChild(root, name);
    return found ? found->GetComponent<T>() : nullptr;
}

Transform* TransformOf(GameObject* root, std::string_view name) {
    GameObject* found = FindChildByChild(root, name);
    return found ? found->transform() : nullptr;
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

OpacityGroup* GroupOf(GameObject* object) {
    return object ? object->GetComponent<OpacityGroup>() : nullptr;
}

// A tween of the object's opacity group, found by the group as its target.
TweenPtr FadeGroup(GameObject* object, float alpha, float duration) {
    // The accessors hold an ObjectRef, not a pointer, because the tween can outlive the element:
    // then they read 0 and write nothing. An object without an opacity group still gets a tween,
    // one that changes nothing, so callers can chain on the result without a test.
    ObjectRef<OpacityGroup> group = GroupOf(object);
    TweenPtr fade = Tweens::Fade([group] { return group ? group->Alpha : 0.0f; },
                                 [group](float value) {
                                     if (OpacityGroup* g = group.Get()) {
                                         g->Alpha = value;
                                     }
                                 },
                                 alpha, duration);
    // PlayGuide's kill callback stops leftover fades by this target; a fade without it would not
    // be found there.
    fade->SetTarget(group.Get());
    return fade;
}

// Ends the hold guide. A missing player counts as done, so the guide does not loop on with nobody
// to obey it; a living player without a root is not done, because no touch can be read.
bool PlayerTouchesOrIsDead() {
    MyPlayerEntity* player = CurrentPlayer();
    PlayerRootEntity* root = player ? player->Root() : nullptr;
    return player == nullptr || player->State == PlayerState::Dead || (root && root->IsTouch);
}

// Ends the release guide. This is not the opposite of PlayerTouchesOrIsDead: with a dead or
// missing player both are true, and with a living player that has no root both are false.
bool PlayerLetGoOrIsDead() {
    MyPlayerEntity* player = CurrentPlayer();
    PlayerRootEntity* root = player ? player->Root() : nullptr;
    return player == nullptr || player->State == PlayerState::Dead || (root && !root->IsTouch);
}

// A title colour that cannot be parsed is logged and replaced by otherwise. Both callers pass the
// current target colour, so a bad table row leaves the colour as it was.
Color StageColor(const DRWaterLevel& stage, Color otherwise) {
    std::optional<Color> color = Color::FromHex(stage.TitleColor);
    if (!color) {
        Log::Warning("Water level '{0}' has the title colour '{1}', which is not a web colour.",
                     stage.Id(), stage.TitleColor);
    }
    return color.value_or(otherwise);
}

}  // namespace

void GameForm::OnInit(const std::any& userData) {
    FormBase::OnInit(userData);
    GameObject* root = gameObject();
    addBtn = Find<CommonButton>(root, "addBtn");
    hideBtn = Find<CommonButton>(root, "hideBtn");
    progressT = FindChildByChild(root, "progress");
    bar = Find<UIImage>(root, "bar");
    finger = FindChildByChild(root, "finger");
    waterTitle = Find<UIText>(root, "waterTitle");
    waterBigTitle = Find<UIText>(root, "waterBigTitle");
    m_LevelText = Find<UIText>(root, "levelText");
    m_DialogHold = FindChildByChild(root, "dialogHold");
    m_HoldOnAni = FindChildByChild(root, "holdOnAni");
    m_HoldOffAni = FindChildByChild(root, "holdOffAni");
    m_MoneyNode = FindChildByChild(root, "moneyNode");
    m_MoneyNum = Find<UIText>(root, "moneyNum");
    diamondText = Find<UIText>(root, "diamondText");
    // Click handlers are appended, so they belong here and not in OnOpen: adding them again at
    // each opening of a reused form would make one click act several times.
    if (CommonButton* button = addBtn.Get()) {
        button->OnClick().push_back([this] { OnAddBtnClick(); });
    }
    if (CommonButton* button = hideBtn.Get()) {
        button->OnClick().push_back([this] { OnHideBtnClick(); });
    }
    SetActive(m_MoneyNode.Get(), false);
}

void GameForm::OnOpen(const std::any& userData) {
    FormBase::OnOpen(userData);
    EventBus& events = GameEntry::Event();
    // Unsubscribing takes both the event id and the handle, so each subscription is stored as a
    // pair for OnClose to walk through.
    auto subscribe = [&](int eventId, void (GameForm::*handler)(void*, const GameEventArgs&)) {
        m_Subscriptions.push_back({eventId, events.Subscribe(eventId, this, handler)});
    };
    subscribe(PlayerEventData::EventId(), &GameForm::OnPlayerEvent);
    subscribe(UserDataChangedEvent::EventId(), &GameForm::OnUserDataChanged);
    subscribe(PlayerWaterChangeEvent::EventId(), &GameForm::OnPlayerWaterChanged);
    subscribe(PlayerCheckDialogEvent::EventId(), &GameForm::OnCheckDialogEvent);
    // A reused form still holds the last level's fill; from 0 the bar grows to the current
    // progress in UpdateProgress.
    if (UIImage* fill = bar.Get()) {
        fill->FillAmount = 0;
    }
    UIText* level = m_LevelText.Get();
    SetActive(level ? level->gameObject() : nullptr, true);
    const bool guides = !Game::GetInstance()->IsCPI;
    GameObject* fingerObject = finger.Get();
    // The finger's parent is switched rather than the finger, so whatever else hangs below that
    // parent appears and goes with it. OnUpdate hides the same parent once the run starts.
    SetActive(fingerObject ? fingerObject->transform()->Parent()->gameObject() : nullptr, guides);
    SetActive(progressT.Get(), guides);
    // At a level's start there is no player yet, and it starts at the first stage. A reused
    // form would otherwise show the last level's stage until the first change.
    MyPlayerEntity* player = CurrentPlayer();
    if (const DRWaterLevel* stage =
            DataTableHelper::GetDRWaterLevelByIndex(player ? player->CurrentLeveIndex : 1)) {
        // Sets the target only. The title keeps the colour it last showed and eases to this one in
        // UpdateProgress, which does nothing until there is a player.
        waterLerpTitleColor = StageColor(*stage, waterLerpTitleColor);
        UIExtension::SetLocalText(waterTitle.Get(), stage->LevelTitle);
    }
    if (UIText* title = waterTitle.Get()) {
        title->FontSize = GameEntry::Config().GetFloat(ConfigKeys::FashionSamllTitleFontSize);
    }
    UIExtension::SetLocalText(level, "home_level", {GameEntry::User().GetLevelIndexForUI()});
    SetActive(m_DialogHold.Get(), false);
    SetActive(m_HoldOnAni.Get(), false);
    SetActive(m_HoldOffAni.Get(), false);
    // Later refreshes come from the user data event, which the form does not hear while it is
    // closed, so the balance is read afresh at each opening.
    reloadData();
}

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    FormBase::OnUpdate(elapseSeconds, realElapseSeconds);
    elapseSecondsAddit += elapseSeconds;
    UpdateProgress();
    UpdateFinger(elapseSecondsAddit);
    if (CurrentPlayer() != nullptr) {
        // Runs on every frame of the run, not just the first; hiding what is already hidden
        // changes nothing. Being inside the player test, the start guide stays up until there is a
        // player as well as a started game.
        if (Game::GetInstance()->GameStart) {
            GameObject* fingerObject = finger.Get();
            SetActive(fingerObject ? fingerObject->transform()->Parent()->gameObject() : nullptr,
                      false);
            UIText* level = m_LevelText.Get();
            SetActive(level ? level->gameObject() : nullptr, false);
        }
        FollowHead();
    }
    // Development shortcuts; a phone has no keyboard.
    Keyboard& keys = gameObject()->GetEngine().GetKeyboard();
    if (keys.GetKeyDown(KeyCode::U)) {
        ShowHoldOnAni();
    }
    if (keys.GetKeyDown(KeyCode::D)) {
        ShowHoldOffAni();
    }
}

void GameForm::OnClose(bool isShutdown, const std::any& userData) {
    FormBase::OnClose(isShutdown, userData);
    StopAllCoroutines();
    EventBus& events = GameEntry::Event();
    for (const Subscription& subscription : m_Subscriptions) {
        events.Unsubscribe(subscription.EventId, subscription.Handle);
    }
    // OnOpen appends to this list, so without the clear the next closing would hand back handles
    // that were already given up.
    m_Subscriptions.clear();
}

void GameForm::OnAddBtnClick() {
    if (MyPlayerEntity* player = CurrentPlayer()) {
        player->AddBubbleEntity(DeveloperBubbles, player);
    }
}

void GameForm::OnHideBtnClick() {
    if (MyPlayerEntity* player = CurrentPlayer()) {
        player->HideBubbleEntity(DeveloperBubbles);
    }
}

void GameForm::reloadData() {
    if (UIText* gold = diamondText.Get()) {
        gold->SetText(Format("{0}", GameEntry::User().GetDiamond()));
    }
}

// Needs the player, the bar and the title together; with one of them missing neither the fill nor
// the colours move in that frame.
void GameForm::UpdateProgress() {
    MyPlayerEntity* player = CurrentPlayer();
    UIImage* fill = bar.Get();
    UIText* title = waterTitle.Get();
    if (player == nullptr || fill == nullptr || title == nullptr) {
        return;
    }
    // Each call closes a tenth of the remaining gap: from 0 towards a progress of 1 the fill goes
    // 0.1, 0.19, 0.271 and so on, quick at first and then ever slower. A drop in progress is
    // followed the same way downwards.
    fill->FillAmount += (player->WaterLevelProgress - fill->FillAmount) * GrowthPull;
    title->Color = Color::Lerp(title->Color, waterLerpTitleColor, GrowthPull);
    // The bar copies the already eased title colour instead of easing on its own, which keeps the
    // two identical throughout a change.
    fill->Color = title->Color;
}

void GameForm::UpdateFinger(float t) {
    if (GameObject* moving = finger.Get()) {
        Vector3 at = moving->transform()->LocalPosition();
        // Maps the loop value onto the swing: 0 gives x = 90, 0.5 gives 195 and 1 gives 300. Only
        // x is replaced, so the layout decides the finger's height.
        at.x = Kv::MathUtil::LinearLoop01(t, 0, 0) * FingerSweep + FingerFromX;
        moving->transform()->SetLocalPosition(at);
    }
}

void GameForm::FollowHead() {
    MyPlayerEntity* player = CurrentPlayer();
    GameObject* widget = progressT.Get();
    UIRect* rect = gameObject()->GetComponent<UIRect>();
    Transform* head = player ? player->GetHUDPosition(HUDPlace::Top) : nullptr;
    if (widget == nullptr || rect == nullptr || head == nullptr) {
        return;
    }
    // The result is in the space of the form's own rect but is used below as the widget's local
    // position, so the widget's parent has to share that space. When there is no result the widget
    // stays where it was last put.
    std::optional<Vector3> target = World2Screen(*rect, head->Position());
    if (!target) {
        return;
    }
    Vector3 at = widget->transform()->LocalPosition();
    // With the target 100 units away on both axes, one frame moves the widget 30 across and 10 up
    // or down. It trails the head instead of sticking to it, and vertical jolts are damped more.
    at.x += (target->x - at.x) * FollowPullX;
    at.y += (target->y - at.y) * FollowPullY;
    widget->transform()->SetLocalPosition(at);
}

std::optional<Vector3> GameForm::World2Screen(UIRect& rect, Vector3 worldPosition) const {
    std::optional<Vector2> local = WorldToUI(rect, worldPosition);
    return local ? std::optional<Vector3>(Vector3{local->x, local->y, 0}) : std::nullopt;
}

// Handles stage changes only and drops the other player event types. The cast relies on OnOpen
// having subscribed this handler under PlayerEventData's id. A stage index without a table row
// leaves the titles and the colour untouched.
void GameForm::OnPlayerEvent(void*, const GameEventArgs& e) {
    const auto& event = static_cast<const PlayerEventData&>(e);
    PlayerEntity* player = event.Player.Get();
    if (event.EType != PlayerEventType::LeveChanged || player == nullptr) {
        return;
    }
    const DRWaterLevel* stage = DataTableHelper::GetDRWaterLevelByIndex(player->CurrentLeveIndex);
    if (stage == nullptr) {
        return;
    }
    UIExtension::SetLocalText(waterTitle.Get(), stage->LevelTitle);
    // Has to come before PopStageTitle, which paints the large title with this colour at once; the
    // small title eases to it over the following frames.
    waterLerpTitleColor = StageColor(*stage, waterLerpTitleColor);
    UIExtension::SetLocalText(waterBigTitle.Get(), stage->LevelTitle);
    PopStageTitle();
}

// Plays one pop of 0.9 s: the title grows from 0 to 0.2 s, stays until 0.6 s, fades until 0.9 s
// and is then hidden. The steps are appended, so changing one duration shifts those after it.
void GameForm::PopStageTitle() {
    UIText* big = waterBigTitle.Get();
    if (big == nullptr) {
        return;
    }
    // How large the new stage's title grows, and how long it stays before it fades.
    constexpr float PopScale = 2;
    constexpr float PopSeconds = 0.2f;
    constexpr float StaySeconds = 0.4f;
    constexpr float FadeSeconds = 0.3f;
    // Assigning the whole colour also replaces the alpha, which the previous pop left at 0.
    big->Color = waterLerpTitleColor;
    big->gameObject()->SetActive(true);
    Transform* transform = big->transform();
    // The previous pop ended at double size; without this the next one would have nothing left to
    // grow.
    transform->SetLocalScale(Vector3::One());
    // The fade and the completion callback run long after this method has returned, so they hold
    // an ObjectRef and skip their work once the label is gone.
    ObjectRef<UIText> label = big;
    std::shared_ptr<Sequence> pop = Tweens::CreateSequence();
    TweenPtr grow = Tweens::Scale(transform, {PopScale, PopScale, PopScale}, PopSeconds);
    grow->SetEase(Ease::InOutBack);
    pop->Append(grow);
    pop->AppendInterval(StaySeconds);
    pop->Append(Tweens::Fade([label] { return label ? label->Color.a : 0.0f; },
                             [label](float alpha) {
                                 if (UIText* text = label.Get()) {
                                     text->Color.a = alpha;
                                 }
                             },
                             0, FadeSeconds));
    pop->OnComplete([label] {
        if (UIText* text = label.Get()) {
            text->gameObject()->SetActive(false);
        }
    });
}

void GameForm::OnUserDataChanged(void*, const GameEventArgs&) {
    reloadData();
}

void GameForm::OnPlayerWaterChanged(void*, const GameEventArgs&) {
    GameObject* widget = progressT.Get();
    if (widget == nullptr) {
        return;
    }
    // The punch: out by 0.3 and back once, over 0.1 s.
    if (progressPunchTweenr && progressPunchTweenr->IsActive()) {
        // The running punch is ended before a new one starts, so that two punches do not work on
        // the widget's scale together when energy changes come in quick succession.
        progressPunchTweenr->Kill(true);
    }
    progressPunchTweenr = Tweens::PunchScale(widget->transform(), {0.3f, 0.3f, 0.3f}, 0.1f, 1, 1);
}

void GameForm::OnCheckDialogEvent(void*, const GameEventArgs& e) {
    const int checkType = static_cast<const PlayerCheckDialogEvent&>(e).CheckType;
    Debug::Log(Format("dialogType::{0}", checkType));
    // Just the value 2 asks for the hold guide; every other value leads to the release guide.
    if (checkType == 2) {
        ShowHoldOnAni();
    } else {
        ShowHoldOffAni();
    }
}

void GameForm::ShowHoldOnAni() {
    GameObject* guide = m_HoldOnAni.Get();
    GameObject* root = gameObject();
    Transform* hand1 = TransformOf(root, "holdOnHand1");
    Transform* icon = TransformOf(root, "holdOnIcon");
    GameObject* hand1Object = FindChildByChild(root, "holdOnHand1");
    GameObject* hand2Object = FindChildByChild(root, "holdOnHand2");
    // hand1Object needs no test of its own: hand1 is the transform of the element with the same
    // name, so both exist or neither does.
    if (guide == nullptr || hand1 == nullptr || icon == nullptr || hand2Object == nullptr) {
        return;
    }
    // One round lasts 1.91 s, and the first argument of each Insert is its start time within the
    // round. The second hand vanishes at once; from 0.01 to 0.61 s the first hand turns to 28
    // degrees and the icon doubles, with the second hand fading in over the last 0.2 s. The pose
    // holds until 1.31 s, then everything goes back while both hands fade out. Moving one step
    // means moving those meant to coincide with it.
    std::shared_ptr<Sequence> press = Tweens::CreateSequence();
    press->Insert(0, FadeGroup(hand2Object, 0, Instant));
    press->Insert(0.01f, Tweens::LocalRotate(hand1, {0, 0, 28}, 0.6f));
    press->Insert(0.01f, Tweens::Scale(icon, {2, 2, 2}, 0.6f));
    press->Insert(0.41f, FadeGroup(hand2Object, 1, 0.2f));
    press->Insert(1.31f, Tweens::LocalRotate(hand1, {0, 0, 0}, 0.6f));
    press->Insert(1.31f, Tweens::Scale(icon, {1, 1, 1}, 0.6f));
    press->Insert(1.31f, FadeGroup(hand2Object, 0, 0.2f));
    press->Insert(1.31f, FadeGroup(hand1Object, 0, 0.6f));
    ObjectRef<GameObject> hand1Ref = hand1Object;
    ObjectRef<GameObject> hand2Ref = hand2Object;
    ObjectRef<GameObject> iconRef = icon->gameObject();
    // The reset runs when the sequence is killed, perhaps after the elements are gone, so it gets
    // ObjectRefs. If one of the three is missing, none is reset.
    PlayGuide(guide, press, &PlayerTouchesOrIsDead, [hand1Ref, hand2Ref, iconRef] {
        if (hand1Ref && hand2Ref && iconRef) {
            Tweens::LocalRotate(hand1Ref->transform(), {0, 0, 0}, Instant);
            Tweens::Scale(iconRef->transform(), {1, 1, 1}, Instant);
            FadeGroup(hand1Ref.Get(), 1, Instant);
            FadeGroup(hand2Ref.Get(), 1, Instant);
        }
    });
}

void GameForm::ShowHoldOffAni() {
    GameObject* guide = m_HoldOffAni.Get();
    GameObject* root = gameObject();
    Transform* mask = TransformOf(root, "holdOffMask");
    GameObject* hand1Object = FindChildByChild(root, "holdOffHand1");
    GameObject* hand2Object = FindChildByChild(root, "holdOffHand2");
    if (guide == nullptr || mask == nullptr || hand1Object == nullptr || hand2Object == nullptr) {
        return;
    }
    // One round lasts 1.01 s. After the first hand is hidden, the mask grows to full size and that
    // hand turns to 17 degrees over a second, while in the first 0.4 s the second hand fades out
    // and the first fades in.
    std::shared_ptr<Sequence> release = Tweens::CreateSequence();
    release->Insert(0, FadeGroup(hand1Object, 0, Instant));
    release->Insert(0.01f, Tweens::Scale(mask, {1, 1, 1}, 1));
    release->Insert(0.01f, Tweens::LocalRotate(hand1Object->transform(), {0, 0, 17}, 1));
    release->Insert(0.01f, FadeGroup(hand2Object, 0, 0.4f));
    release->Insert(0.01f, FadeGroup(hand1Object, 1, 0.4f));
    ObjectRef<GameObject> hand1Ref = hand1Object;
    ObjectRef<GameObject> hand2Ref = hand2Object;
    ObjectRef<GameObject> maskRef = mask->gameObject();
    PlayGuide(guide, release, &PlayerLetGoOrIsDead, [hand1Ref, hand2Ref, maskRef] {
        if (hand1Ref && hand2Ref && maskRef) {
            // The next showing starts with the mask small and the hand turned.
            Tweens::LocalRotate(hand1Ref->transform(), {0, 0, 28}, Instant);
            // For the first showing the mask's small size comes from the layout; from then on it
            // comes from here, so the two should agree.
            Tweens::Scale(maskRef->transform(), {0.3f, 0.3f, 0.3f}, Instant);
            FadeGroup(hand1Ref.Get(), 1, Instant);
            FadeGroup(hand2Ref.Get(), 1, Instant);
        }
    });
}

// Takes over a sequence the caller has already filled. The done test is polled from the sequence's
// own update, not from the form's, and the sequence loops without end, so killing it is the way a
// guide finishes.
void GameForm::PlayGuide(GameObject* guide, std::shared_ptr<Sequence> sequence, bool (*done)(),
                         PooledFunction<void()> reset) {
    guide->SetActive(true);
    FadeGroup(guide, 1, Instant);
    ObjectRef<GameObject> guideRef = guide;
    // The sequence owns its callbacks; a shared pointer to it inside one of them would form a
    // cycle and keep it alive for good.
    std::weak_ptr<Sequence> playing = sequence;
    sequence->SetLoops(-1, LoopType::Restart);
    sequence->OnUpdate([guideRef, playing, done] {
        if (!done()) {
            return;
        }
        // Starts another fade on each update for which done holds, until the first fade completes
        // after 0.8 s and kills the sequence. Once a fade has started the guide is bound to end,
        // even if the player stops doing what was asked in the meantime. Later completions either
        // find the sequence gone or kill it again.
        FadeGroup(guideRef.Get(), 0, GuideFadeOut)->OnComplete([playing] {
            if (std::shared_ptr<Sequence> sequence = playing.lock()) {
                sequence->Kill();
            }
        });
    });
    sequence->OnKill([guideRef, reset = std::move(reset)] {
        reset();
        if (GameObject* shown = guideRef.Get()) {
            // The fade-outs started after the first one would go on darkening the next showing.
            Tweens::Kill(GroupOf(shown));
            // Must follow the kill by target: this fade has the same target and would be stopped
            // along with the old ones if it were started first.
            FadeGroup(shown, 1, Instant);
            shown->SetActive(false);
        }
    });
}

}  // namespace Zandrel
