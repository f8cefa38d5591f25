#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A group of effect objects placed in a level: hidden from the start, shown with sound 1017
// when the player is the first thing to run into the group. Whatever touches it first decides;
// if that is not on the "Player" layer, the group stays hidden for good.
class FXListComp : public Behaviour {
public:
    static constexpr int EnterSoundId = 1017;

    // Hides every direct child.
    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    bool hasOpen = false;

private:
    void SetChildrenActive(bool active);
};

}  // namespace Zandrel
