#include "app/AutoplayFinger.h"

#include <cmath>

#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/touch/TouchInput.h"
#include "player/MyPlayerEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

// Steering is relative: this many pixels of drag move the target one unit sideways.
constexpr float PixelsPerUnit = 90;
constexpr float LookAhead = 14;
constexpr float LaneLimit = 1.8f;
constexpr float LaneStep = 0.2f;
// The finger stays near the bottom middle of the screen, below any form's buttons.
constexpr float FingerY = 1000;
// A person tapping fast: 8 taps a second at most, 5 at least.
constexpr double FastestTap = 1.0 / 8;
constexpr double SlowestTap = 1.0 / 5;

struct Family {
    const char* Group;
    float Value;
    bool SolidOnly;
};

constexpr Family Families[] = {
    {"Bubble", 1, false},    {"Tube", 3, false},       {"Money", 0.5f, false},
    {"Barrier", -6, false},  {"FireFence", -6, false}, {"Npc", -4, false},
    {"Magma", -5, false},    {"MeshFence", -3, false}, {"Warningbar", -2, false},
    {"IronFence", -6, true}, {"Pricks", -6, true},
};

Vector3 RightAt(const Spline& spline, float distance) {
    return Vector3::Cross(Vector3::Up(), spline.GetTangentAtDistance(distance)).Normalized();
}

float LateralOf(const Spline& spline, Vector3 point, float distance) {
    return Vector3::Dot(point - spline.GetPointAtDistance(distance), RightAt(spline, distance));
}

// What the battle form's attack button does: the current player attacks, if there is one.
void PressAttackButton() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    if (MyPlayerEntity* player = mode ? mode->Player() : nullptr) {
        player->Attack();
    }
}

}  // namespace

void AutoplayFinger::Reset(Engine& engine) {
    if (m_down) {
        engine.Touch().FingerUp(0, {m_fingerX, FingerY});
    }
    m_items.clear();
    m_itemsFound = false;
    m_down = false;
    m_nextTap = 0;
}

void AutoplayFinger::FindItems(const Spline& spline) {
    Engine& engine = *Engine::Current();
    for (const Family& family : Families) {
        GameObject* group = engine.FindActiveObject(family.Group);
        if (!group) {
            continue;
        }
        Transform* groupTransform = group->transform();
        for (size_t i = 0; i < groupTransform->ChildCount(); ++i) {
            Vector3 position = groupTransform->GetChild(i)->Position();
            float distance = spline.GetNearestDistance(position);
            m_items.push_back(
                {distance, LateralOf(spline, position, distance), family.Value, family.SolidOnly});
        }
    }
    m_itemsFound = true;
}

// The lane with the best worth ahead; ties go to the lane nearest the current one.
float AutoplayFinger::BestLane(float distance, float current) const {
    float best = current;
    float bestScore = -1e9f;
    for (float lane = -LaneLimit; lane <= LaneLimit + 1e-3f; lane += LaneStep) {
        float score = -0.05f * std::abs(lane - current);
        for (const Item& item : m_items) {
            float ahead = item.Distance - distance;
            if (ahead < 0.5f || ahead > LookAhead || item.SolidOnly) {
                continue;
            }
            float reach = item.Value > 0 ? 0.8f : 1.3f;
            if (std::abs(item.Lateral - lane) < reach) {
                score += item.Value * (1 - ahead / (LookAhead * 1.5f));
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

bool AutoplayFinger::SolidOnlyAhead(float distance, float lane) const {
    for (const Item& item : m_items) {
        float ahead = item.Distance - distance;
        if (item.SolidOnly && ahead > -1 && ahead < 3 && std::abs(item.Lateral - lane) < 1.5f) {
            return true;
        }
    }
    return false;
}

void AutoplayFinger::Fight(Engine& engine) {
    if (m_down) {
        engine.Touch().FingerUp(0, {m_fingerX, FingerY});
        m_down = false;
    }
    const double now = engine.GetTime().TotalTime;
    if (now < m_nextTap) {
        return;
    }
    PressAttackButton();
    m_nextTap = now + FastestTap + (SlowestTap - FastestTap) * m_taps.NextDouble();
}

void AutoplayFinger::Frame(Engine& engine) {
    if (UIExtension::HasUIForm(UIFormId::BattleForm)) {
        Fight(engine);
        return;
    }
    LevelReader* reader = LevelReader::instance();
    Spline* spline = reader ? reader->spline() : nullptr;
    GameObject* root = engine.FindActiveObject("PlayerRoot");
    SplineFollower* follower = root ? root->GetComponent<SplineFollower>() : nullptr;
    GameObject* node = root ? FindChildByChild(root, "EmptyNode") : nullptr;
    if (!spline || !follower || !node) {
        return;
    }
    if (!m_itemsFound) {
        FindItems(*spline);
    }
    TouchInput& touch = engine.Touch();
    float distance = follower->Position;
    float current = node->transform()->LocalPosition().x;
    float lane = BestLane(distance, current);
    bool lift = SolidOnlyAhead(distance, current);
    if (lift) {
        if (m_down) {
            touch.FingerUp(0, {m_fingerX, FingerY});
            m_down = false;
        }
        return;
    }
    if (!m_down) {
        m_fingerX = touch.ScreenSize.x * 0.5f;
        touch.FingerDown(0, {m_fingerX, FingerY});
        m_down = true;
        return;
    }
    // Half the gap a frame: the target settles without overshooting its clamp.
    m_fingerX += (lane - current) * PixelsPerUnit * 0.5f;
    touch.FingerMove(0, {m_fingerX, FingerY});
}

}  // namespace Zandrel
