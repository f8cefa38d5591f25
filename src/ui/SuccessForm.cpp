/*
 * Turns a swinging pointer into a gold multiplier and ends the level once the player takes a
 * reward. Each frame OnUpdate moves the pointer and looks up MutNum from its angle. The next
 * button pays a flat sum and completes at once; a watched video freezes the pointer, pays
 * LevelGold times MutNum and completes after a short delay. OnOpen resets the flags and subscribes
 * to balance changes, and OnClose drops the subscription and any video still awaited.
 */
#include "ui/SuccessForm.h"

#include <cmath>

#include "bridge/ADComponent.h"
#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "flow/Game.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/ui/UIText.h"
#include "ui/CommonButton.h"
#include "ui/FormElements.h"
#include "ui/UIExtension.h"
#include "ui/VideoRewards.h"

namespace Zandrel {

namespace {

// The next button waits this long after opening, so a hurried tap does not skip the video.
constexpr float NextButtonDelay = 1;
// Between a paid video and the level's completion, so the player sees the gold arrive.
constexpr float CompleteAfterVideo = 0.5f;

// Labels are optional parts of the layout, so a null one is skipped.
void SetNumber(UIText* label, int number) {
    if (label != nullptr) {
        label->SetText(Format("{0}", number));
    }
}

}  // namespace

// Walks the zones in rising order and takes the first whose upper bound is not below the angle, so
// Zones must stay sorted. For example, -51 gives 2, -50 gives 3 and 17 gives 5, since a bound
// belongs to its own zone.
int SuccessForm::GetAngleNumber(float angle) {
    if (angle < LowestAngle) {
        return 0;
    }
    for (const Zone& zone : Zones) {
        if (angle <= zone.UpTo) {
            return zone.Multiplier;
        }
    }
    return 0;
}

void SuccessForm::OnInit(const std::any& userData) {
    FormBase::OnInit(userData);
    Transform& form = *transform();
    nextBtn = FormElements::AddedButton(form, "nextBtn");
    videoBtn = FormElements::AddedButton(form, "videoBtn");
    m_LevelText = FormElements::Part<UIText>(form, "levelText");
    m_MultipleText = FormElements::Part<UIText>(form, "multipleText");
    m_GoldText = FormElements::Part<UIText>(form, "goldText");
    m_ArrowImg = FormElements::Element(form, "arrowImg");
    // The dial stays still under the pointer; it is only looked for, so a layout without it
    // is told.
    FormElements::Element(form, "turntableImg");
    diamondText = FormElements::Part<UIText>(form, "diamondText");
    if (nextBtn) {
        nextBtn->AddClickListen([this] { OnNextBtnClick(); });
    }
    if (videoBtn) {
        videoBtn->AddClickListen([this] { OnVideoBtnClick(); });
    }
}

void SuccessForm::OnOpen(const std::any& userData) {
    FormBase::OnOpen(userData);
    m_userDataChanged = GameEntry::Event().Subscribe(UserDataChangedEvent::EventId(), this,
                                                     &SuccessForm::OnUserDataChanged);
    // The pointer form of any_cast yields null instead of throwing. The held type must be exactly
    // this shared_ptr; anything else leaves Data empty.
    const auto* args = std::any_cast<std::shared_ptr<GameResultArgs>>(&userData);
    Data = args ? *args : nullptr;
    isresult = false;
    UIExtension::SetLocalText(m_LevelText, "success_level",
                              {GameEntry::User().GetLevelIndexForUI()});
    if (nextBtn) {
        nextBtn->gameObject()->SetActive(false);
        // The delayed call may run after the button has been destroyed, so it holds a reference it
        // can test and not the raw pointer.
        ObjectRef<CommonButton> next = nextBtn;
        Game::GetInstance()->DelayToDo(NextButtonDelay, [next] {
            if (CommonButton* button = next.Get()) {
                button->gameObject()->SetActive(true);
            }
        });
    }
    LevelGold = VideoRewards::LevelGold();
    SetNumber(m_GoldText, LevelGold);
    Canclick = true;
    GameEntry::AD().ShowInterstitial();
    reloadData();
}

void SuccessForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    FormBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // Written before PointerAnim recomputes MutNum, so the label shows the multiplier found on the
    // previous frame.
    SetNumber(m_MultipleText, LevelGold * MutNum);
    PointerAnim(elapseSeconds);
}

void SuccessForm::OnClose(bool isShutdown, const std::any& userData) {
    FormBase::OnClose(isShutdown, userData);
    Debug::Log("SUCCECC_CLOSE");
    StopAllCoroutines();
    m_video.Cancel();
    GameEntry::Event().Unsubscribe(UserDataChangedEvent::EventId(), m_userDataChanged);
}

void SuccessForm::OnUserDataChanged(void* /*sender*/, const GameEventArgs& /*e*/) {
    reloadData();
}

void SuccessForm::reloadData() {
    SetNumber(diamondText, GameEntry::User().GetDiamond());
}

void SuccessForm::OnNextBtnClick() {
    // Paid first, so the gold is already in the balance when the level completes.
    GameEntry::User().AddDiamond(FlatReward);
    CompleteGame();
}

void SuccessForm::OnVideoBtnClick() {
    if (!Canclick) {
        return;
    }
    // Blocks a second request while one is pending. It is cleared before Play because the answer
    // may come during that call.
    Canclick = false;
    m_video.Play([this](bool watched) { OnVideoClosed(watched); });
}

void SuccessForm::OnVideoClosed(bool watched) {
    // An unwatched video pays nothing and gives the button back; isresult is still false, so the
    // pointer keeps swinging.
    if (!watched) {
        Canclick = true;
        return;
    }
    // From here PointerAnim leaves the angle alone and MutNum keeps its value. Canclick stays
    // false, so this opening cannot pay for another video.
    isresult = true;
    // Saved at once: the completion that would save it is half a second away.
    VideoRewards::PaySuccessVideo(LevelGold, MutNum);
    reloadData();
    ObjectRef<SuccessForm> self = this;
    Game::GetInstance()->DelayToDo(CompleteAfterVideo, [self] {
        if (SuccessForm* form = self.Get()) {
            form->CompleteGame();
        }
    });
}

void SuccessForm::PointerAnim(float elapseSeconds) {
    if (!isresult && m_ArrowImg != nullptr) {
        addRotation += elapseSeconds * SwingSpeed;
        // The sine slows the pointer towards both ends. At a phase of pi/6 it stands at 0.5 * 88 =
        // 44 degrees, which gives 3.
        curAngle = std::sin(addRotation) * SwingDegrees;
        Transform* arrow = m_ArrowImg->transform();
        arrow->SetLocalRotation(Quaternion::Euler(0, 0, curAngle));
        // The zones need a signed angle: a turn of -30 read as 330 would lie beyond the last zone
        // and give 0, where -30 gives 3.
        t = Kv::MathUtil::ClampEuler(arrow->LocalRotation().EulerAngles().z);
    }
    MutNum = GetAngleNumber(t);
}

void SuccessForm::CompleteGame() {
    Game::GetInstance()->CompleteGame(Data);
}

}  // namespace Zandrel
