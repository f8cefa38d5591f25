#pragma once

#include "platform/engine/Vector3.h"

namespace Zandrel {

// What a track item counts as when the player asks it for a count.
enum class ItemType {
    Diamond = 100,
    Bubble = 101,
    Tube = 102,
    Barrier = 1000,
    IronFence = 1001,
    MeshFence = 1002,
    FireFence = 1003,
    Magma = 1004,
    Musketeer = 1005,
    Fan = 1006,
    Sping = 1007,
    Button = 1008,
    WarningBar = 1009,
    Pricks = 1010,
    Money = 10000,
};

// What a marker or mechanism reports when the player touches it.
enum class CheckPointType {
    None = 0,
    StagePoint = 1,
    EndPoint = 2,
    BattlePoint = 3,
    DialogPoint = 4,
    ButtonPoint = 5,
    SpringPoint = 6,
    FanPoint = 7,
    WaterpipePoint = 8,
};

// The contracts an item offers the player's contact handling. Items answer at the moment
// they are asked and may act on being asked, so callers never ask speculatively.

// An item that gives or takes a count of energy or gold.
class IAddItemByCount {
public:
    virtual ~IAddItemByCount() = default;
    virtual ItemType IGetItemType() = 0;
    virtual int IGetItemCount() = 0;
};

// An item that asks the running player for a reaction (knock-back, strike).
class IShouldFeedback {
public:
    virtual ~IShouldFeedback() = default;
    virtual bool IVibrate() = 0;
    virtual ItemType IGetItemType() = 0;
};

// A marker or mechanism along the track.
class ICheckPoint {
public:
    virtual ~ICheckPoint() = default;
    virtual CheckPointType IGetCheckPointTye() = 0;
};

// An item taken once: a dead one is ignored by every later contact.
class ISetActive {
public:
    virtual ~ISetActive() = default;
    virtual bool IsDead() const = 0;
    virtual void IOnSetActive(Vector3 pos) = 0;
};

// A fence whose door opens for a bubble.
class ISetAirDoor {
public:
    virtual ~ISetAirDoor() = default;
    virtual void IOnSetActive(bool isOpen) = 0;
};

// An item that plays its effect on contact.
class IShowEffect {
public:
    virtual ~IShowEffect() = default;
    virtual void IOnShowEff() = 0;
};

// An item that holds the track follower for a while.
class IStopMove {
public:
    virtual ~IStopMove() = default;
    virtual float IStopInterval() = 0;
};

}  // namespace Zandrel
