#pragma once

#include <memory>

#include "data/Entity.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/PooledFunction.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

struct Finger;
class GameObject;
class MyPlayerEntity;
class PlayerRootData;
class Spline;
class SplineFollower;
class SplinePathSelector;
class Transform;

// The invisible root that runs the level's spline at the character's speed. Finger drags
// move its child "EmptyNode" sideways within the road; the character chases that node. It
// can be stopped, knocked back along the track and moved to a distance along it.
class PlayerRootEntity : public Entity {
public:
    // Pixels of drag per unit sideways.
    static constexpr float PixelsPerUnit = 90;
    // Seconds the node takes to close its gap to the target, as a rate.
    static constexpr float SideCatchUp = 0.05f;
    static constexpr float RepelDistance = 6;
    static constexpr float RepelSeconds = 0.8f;
    static constexpr float RepelPause = 0.5f;

    const PlayerRootData* Data() const { return m_Data.get(); }

    void FixedUpdate() override;

    // Carries this player: it stands at the start of the track.
    void AddRender(MyPlayerEntity* player);
    // Stops or restarts the run along the spline.
    void SetStop(bool value);
    // Jumps to a distance along the track.
    void SetPositon(float distance);
    // Slides back 6 units over 0.8 s, pauses 0.5 s, then runs on and calls onComplete.
    void SetRepel(PooledFunction<void()> onComplete);

    Transform* EmptyNode() const;
    SplineFollower* SplineController() const { return m_SplineController.Get(); }
    MyPlayerEntity* Player() const { return m_Player.Get(); }
    // How far the steering target may go either side of the track's middle.
    float SideLimit() const { return roadWidth * 0.5f - playerWidth * 0.5f; }

    int currentFingerIndex = 0;
    float roadWidth = 5;
    float playerWidth = 1;
    float MoveSpeed = 5;
    float BuffSpeed = 0;
    bool stop = false;
    // Only x is used: the node's sideways target.
    Vector3 positionOnTouch;
    Vector3 MoveDir;
    Vector3 WordRotation;
    bool IsTouch = false;
    bool IsRepel = false;

protected:
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown) override;

private:
    void SetUpPathSelector();
    void SetUpSpline();
    void SubscribeFingers();
    void UnsubscribeFingers();
    void OnFingerDown(const Finger& finger);
    void OnFingerUpdate(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    void Move(float targetX, float dt);
    // The yaw of the root's world rotation, worked out again only when the rotation changes:
    // on a straight stretch of track it stays put.
    float Yaw();

    std::shared_ptr<PlayerRootData> m_Data;
    ObjectRef<SplineFollower> m_SplineController;
    // Takes the first path at a junction of the track.
    ObjectRef<SplinePathSelector> m_PathSelector;
    ObjectRef<Spline> m_Spline;
    ObjectRef<MyPlayerEntity> m_Player;
    ObjectRef<GameObject> m_EmptyNode;
    Vector3 m_CachedPositon;
    bool m_hasYaw = false;
    Quaternion m_yawRotation;
    float m_yaw = 0;
    int m_FingerDown = 0;
    int m_FingerUpdate = 0;
    int m_FingerUp = 0;
};

}  // namespace Zandrel
