#pragma once

#include <any>
#include <array>
#include <memory>

#include "flow/GameArgs.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/EventBus.h"
#include "ui/FormBase.h"
#include "ui/RewardedVideo.h"

namespace Zandrel {

class CommonButton;
class GameObject;
class UIText;

// The won-level form: a pointer swings over a multiplier dial; a rewarded video pays the
// level's award times the multiplier the pointer shows, and leaving without it pays a flat 10
// gold. Either way the form hands its result to the driver's CompleteGame.
class SuccessForm : public FormBase {
public:
    // The dial: the pointer's angle (degrees, anticlockwise from straight up) at most UpTo, and
    // above the zone before, gives Multiplier. Angles outside -89..89 give 0. The zones are not
    // symmetric about 0; the dial's artwork is drawn from this table.
    struct Zone {
        float UpTo;
        int Multiplier;
    };
    static constexpr float LowestAngle = -89;
    static constexpr std::array<Zone, 5> Zones = {Zone{-51, 2}, Zone{-14, 3}, Zone{17, 5},
                                                  Zone{52, 3}, Zone{89, 2}};
    // The pointer swings between -SwingDegrees and SwingDegrees.
    static constexpr float SwingDegrees = 88;
    // Radians of swing phase per second: a full swing there and back takes 2 pi / 3 s.
    static constexpr float SwingSpeed = 3;
    // Gold for leaving without the video.
    static constexpr int FlatReward = 10;

    static int GetAngleNumber(float angle);

    // The record given on open; none when the user data was not a GameResultArgs.
    std::shared_ptr<GameResultArgs> Data;
    // The level's award, the config int "Level.AwardMoney", read on every open.
    int LevelGold = 0;
    // The multiplier the pointer shows.
    int MutNum = 1;
    // The swing phase in radians; it carries on from one opening to the next.
    float addRotation = 0;
    // The pointer's angle set this frame, and read back in -180..180.
    float curAngle = 0;
    float t = 0;
    // The video has paid: the pointer and the multiplier stay where they are.
    bool isresult = false;
    // A video may be asked for.
    bool Canclick = false;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void OnUserDataChanged(void* sender, const GameEventArgs& e);
    void reloadData();
    void OnNextBtnClick();
    void OnVideoBtnClick();
    void OnVideoClosed(bool watched);
    void PointerAnim(float elapseSeconds);
    void CompleteGame();

    CommonButton* nextBtn = nullptr;
    CommonButton* videoBtn = nullptr;
    UIText* m_LevelText = nullptr;
    UIText* m_MultipleText = nullptr;
    UIText* m_GoldText = nullptr;
    GameObject* m_ArrowImg = nullptr;
    UIText* diamondText = nullptr;
    EventSubscription m_userDataChanged = 0;
    // Cancelled when the form closes, so an answer that comes later pays nothing.
    RewardedVideo m_video;
};

}  // namespace Zandrel
