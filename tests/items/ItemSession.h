#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/PlayerSession.h"

namespace Zandrel::TestSupport {

// The player session with the track items built by hand: a trigger object, its named parts,
// and a run in a chosen form.
class ItemSession : public PlayerSession {
public:
    // A trigger box on the track with no behaviour yet, so parts can be added before the
    // behaviour looks them up.
    GameObject* AddTrigger(Vector3 position, Vector3 size = Vector3::One()) {
        GameObject* object = GetEngine().CreateGameObject("TestItem");
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<Collider>();
        collider->Type = ColliderType::Box;
        collider->Size = size;
        collider->IsTrigger = true;
        return object;
    }

    GameObject* AddPart(GameObject* item, std::string_view name, Vector3 localPosition = {}) {
        GameObject* part = GetEngine().CreateGameObject(std::string(name), item->transform());
        part->transform()->SetLocalPosition(localPosition);
        return part;
    }

protected:
    // Starts the run with the finger held (body) or lifted at once (bubble), and waits until
    // the player shows that form.
    void StartRunAs(MyPlayerState form) {
        GetEngine().Touch().FingerDown(1, {360, 900});
        if (form == MyPlayerState::Bubble) {
            GetEngine().Touch().FingerUp(1, {360, 900});
        }
        RunSeconds(0.2f);
        ASSERT_EQ(Player()->MyPlayerState, form);
    }

    // Runs for the time and reports whether the root was knocked back at any frame of it.
    bool RunWatchingKnockBack(float seconds) {
        bool repelled = false;
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds + 0.5f); ++frame) {
            RunFrames(1);
            repelled = repelled || Root()->IsRepel;
        }
        return repelled;
    }

    // Runs for the time and reports the highest the player got.
    float RunWatchingHeight(float seconds) {
        float highest = Player()->transform()->Position().y;
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds + 0.5f); ++frame) {
            RunFrames(1);
            highest = std::max(highest, Player()->transform()->Position().y);
        }
        return highest;
    }
};

}  // namespace Zandrel::TestSupport
