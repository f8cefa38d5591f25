/*
 * Carries the character along the track. A spline follower moves this object forward, while its
 * child EmptyNode slides sideways and serves as the point the character chases. A finger down
 * starts the game and drags shift a sideways target; FixedUpdate then eases the node towards that
 * target and gives the follower its speed, but only once the game has started and stop is not set.
 * OnShow prepares the path, the speed and the touch subscriptions before the game mode shows the
 * character, and OnHide ends the subscriptions.
 */
#include "player/PlayerRootEntity.h"

#include <algorithm>

#include "data/DRPlayer.h"
#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Presets.h"
#include "platform/engine/SameBits.h"
#include "platform/framework/Log.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePathSelector.h"
#include "platform/touch/TouchInput.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerRootData.h"

namespace Zandrel {

namespace {

// The level author gives the road's width on the track object.
constexpr const char* RoadWidthPreset = "Width";

}  // namespace

void PlayerRootEntity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnShow(userData);
    positionOnTouch = Vector3::Zero();
    WordRotation = Vector3::Zero();
    // Comes before SetUpSpline, which hands the selector to the follower.
    SetUpPathSelector();
    SetUpSpline();
    m_Data = std::dynamic_pointer_cast<PlayerRootData>(userData);
    if (!m_Data || !m_Data->DRPlayer) {
        // Data without a Player row is dropped as well, so a set m_Data means that its DRPlayer
        // was there.
        m_Data = nullptr;
        Log::Error("The player root's entity data is not a PlayerRootData with a Player row.");
        return;
    }
    MoveSpeed = m_Data->DRPlayer->MoveSpeed;
    SubscribeFingers();
    positionOnTouch = Vector3::Zero();
    // Found before the character is shown: its show takes the node as its target.
    m_EmptyNode = FindChildByChild(gameObject(), "EmptyNode");
    if (Transform* node = EmptyNode()) {
        node->SetLocalPosition(Vector3::Zero());
    }
    stop = false;
    IsTouch = false;
    IsRepel = false;
    if (SplineFollower* follower = m_SplineController.Get()) {
        follower->Play();
    }
    if (GameBase* mode = Game::GetInstance()->CurrentGame()) {
        mode->ShowPlayer(Id(), this);
    }
}

void PlayerRootEntity::SetUpPathSelector() {
    auto* selector = gameObject()->GetComponent<SplinePathSelector>();
    m_PathSelector = selector ? selector : gameObject()->AddComponent<SplinePathSelector>();
}

void PlayerRootEntity::SetUpSpline() {
    auto* follower = gameObject()->GetComponent<SplineFollower>();
    m_SplineController = follower ? follower : gameObject()->AddComponent<SplineFollower>();
    LevelReader* reader = LevelReader::instance();
    Spline* spline = reader ? reader->spline() : nullptr;
    m_Spline = spline;
    if (!spline || !m_SplineController) {
        Log::Warning("The player root has no spline or no spline controller.");
        return;
    }
    follower = m_SplineController.Get();
    follower->spline = spline;
    follower->ClampMode = SplineClampMode::Clamp;
    follower->PathSelector = m_PathSelector.Get();
    // The follower rests at the start with speed 0, and Place() puts the object there at once, so
    // the position logged below is the real start. The speed stays 0 until Move first gets past
    // its checks.
    follower->Speed = 0;
    follower->Position = 0;
    follower->Place();
    Vector3 start = transform()->Position();
    Log::Info("Player root shown at the track start ({0:F1}, {1:F1}, {2:F1}).", start.x, start.y,
              start.z);
    if (const auto* presets = spline->gameObject()->GetComponent<Presets>()) {
        roadWidth = presets->GetFloat(RoadWidthPreset, roadWidth);
    }
}

void PlayerRootEntity::OnHide(bool isShutdown) {
    Entity::OnHide(isShutdown);
    UnsubscribeFingers();
}

void PlayerRootEntity::SubscribeFingers() {
    // Drops subscriptions left from an earlier show; otherwise each finger event would be handled
    // twice and drags would count double.
    UnsubscribeFingers();
    TouchInput& touch = Engine::Current()->Touch();
    ObjectRef<PlayerRootEntity> self = this;
    auto route = [self](void (PlayerRootEntity::*handler)(const Finger&)) {
        return [self, handler](const Finger& finger) {
            if (PlayerRootEntity* root = self.Get()) {
                (root->*handler)(finger);
            }
        };
    };
    m_FingerDown = touch.OnFingerDown(route(&PlayerRootEntity::OnFingerDown));
    m_FingerUp = touch.OnFingerUp(route(&PlayerRootEntity::OnFingerUp));
    m_FingerUpdate = touch.OnFingerUpdate(route(&PlayerRootEntity::OnFingerUpdate));
}

void PlayerRootEntity::UnsubscribeFingers() {
    Engine* engine = Engine::Current();
    if (!engine) {
        return;
    }
    // An id of 0 means no subscription. Setting it back to 0 makes a second call harmless, which
    // SubscribeFingers and OnHide rely on.
    for (int* subscription : {&m_FingerDown, &m_FingerUp, &m_FingerUpdate}) {
        if (*subscription != 0) {
            engine->Touch().Unsubscribe(*subscription);
            *subscription = 0;
        }
    }
}

void PlayerRootEntity::AddRender(MyPlayerEntity* player) {
    m_Player = player;
    Spline* spline = m_Spline.Get();
    if (!player || !spline || spline->ApproximationPoints().empty()) {
        return;
    }
    player->transform()->SetPosition(spline->ApproximationPoints().front());
}

void PlayerRootEntity::SetStop(bool value) {
    stop = value;
    if (SplineFollower* follower = m_SplineController.Get()) {
        value ? follower->Pause() : follower->Play();
    }
}

void PlayerRootEntity::SetPositon(float distance) {
    if (SplineFollower* follower = m_SplineController.Get()) {
        follower->Position = distance;
        follower->Place();
    }
}

void PlayerRootEntity::SetRepel(PooledFunction<void()> onComplete) {
    SplineFollower* follower = m_SplineController.Get();
    if (!follower) {
        return;
    }
    // Blocks drags until the pause is over. The follower's position is then faded back by
    // RepelDistance, held still for RepelPause and released. IsRepel is cleared before onComplete
    // runs, so the completion may start another repel.
    IsRepel = true;
    float from = follower->Position;
    ObjectRef<PlayerRootEntity> self = this;
    Game::GetInstance()->FadeValue(
        from, from - RepelDistance, RepelSeconds,
        [self](float position) {
            if (PlayerRootEntity* root = self.Get()) {
                root->SetPositon(position);
            }
        },
        [self, onComplete = std::move(onComplete)] {
            PlayerRootEntity* root = self.Get();
            if (!root) {
                return;
            }
            root->SetStop(true);
            Game::GetInstance()->DelayToDo(RepelPause, [self, onComplete] {
                if (PlayerRootEntity* alive = self.Get()) {
                    alive->SetStop(false);
                    alive->IsRepel = false;
                    if (onComplete) {
                        onComplete();
                    }
                }
            });
        });
}

Transform* PlayerRootEntity::EmptyNode() const {
    GameObject* node = m_EmptyNode.Get();
    return node ? node->transform() : nullptr;
}

void PlayerRootEntity::FixedUpdate() {
    Move(positionOnTouch.x, Engine::Current()->GetTime().FixedDeltaTime);
}

void PlayerRootEntity::Move(float targetX, float dt) {
    Transform* node = EmptyNode();
    if (stop || !Game::GetInstance()->GameStart || !node) {
        return;
    }
    Vector3 p = node->LocalPosition();
    // The speed is proportional to the gap, so a step closes the share dt / SideCatchUp of it. If
    // dt is a fifth of SideCatchUp, a gap of 1 shrinks to 0.8, then 0.64: quick at first, then
    // soft.
    MoveDir.x = (targetX - p.x) / SideCatchUp;
    m_CachedPositon = {p.x + MoveDir.x * dt, p.y, p.z};
    node->SetLocalPosition(m_CachedPositon);
    if (SplineFollower* follower = m_SplineController.Get()) {
        // Written again at each step, so a change of MoveSpeed or BuffSpeed takes effect at the
        // next one.
        follower->Speed = MoveSpeed + BuffSpeed;
    }
    WordRotation = {0, Yaw(), 0};
}

float PlayerRootEntity::Yaw() {
    const Quaternion rotation = transform()->Rotation();
    // The Euler angles are worked out only when the rotation differs from the stored one. m_hasYaw
    // covers the first call, when nothing is stored yet.
    if (!m_hasYaw || !SameBits(rotation, m_yawRotation)) {
        m_hasYaw = true;
        m_yawRotation = rotation;
        m_yaw = rotation.EulerAngles().y;
    }
    return m_yaw;
}

// Checked every frame: a fixed step does not run in every frame and would miss the keys.
void PlayerRootEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    Keyboard& keyboard = Engine::Current()->GetKeyboard();
    if (keyboard.GetKeyDown(KeyCode::W)) {
        MoveSpeed += 1;
    }
    if (keyboard.GetKeyDown(KeyCode::S)) {
        MoveSpeed = std::max(0.0f, MoveSpeed - 1);
    }
}

void PlayerRootEntity::OnFingerDown(const Finger& finger) {
    // An index of 0 stands for no finger, so a second finger cannot take over while one is
    // steering.
    if (finger.StartedOverGui || finger.IsOverGui || currentFingerIndex != 0) {
        return;
    }
    Game::GetInstance()->StartGame();
    currentFingerIndex = finger.Index;
    if (Transform* node = EmptyNode()) {
        // The target starts at the node's present place, so a touch alone does not make the
        // character swerve.
        positionOnTouch = node->LocalPosition();
    }
}

void PlayerRootEntity::OnFingerUpdate(const Finger& finger) {
    if (IsRepel || finger.IsOverGui || finger.Index != currentFingerIndex) {
        return;
    }
    positionOnTouch.x += finger.ScreenDelta.x / PixelsPerUnit;
    // Clamping the target itself makes a drag back answer at once: with a limit of 2, dragging 1
    // past the edge stays at 2, and 0.5 back gives 1.5.
    positionOnTouch.x = std::clamp(positionOnTouch.x, -SideLimit(), SideLimit());
    IsTouch = true;
}

void PlayerRootEntity::OnFingerUp(const Finger& finger) {
    if (finger.IsOverGui || finger.StartedOverGui) {
        return;
    }
    currentFingerIndex = 0;
    IsTouch = false;
    // The target becomes the place the node last moved to, so the sideways glide ends with the
    // touch.
    positionOnTouch = m_CachedPositon;
}

}  // namespace Zandrel
