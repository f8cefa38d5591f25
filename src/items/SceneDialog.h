#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A tutorial dialog box that asks the player to release the finger (type 1) or to hold it
// (any other type). Its type comes from its name ("DialogBox2" is 2) and its hint text from
// the dictionary. Bound by the level reader, on the first level only, to its scene object.
class SceneDialog : public Behaviour, public ICheckPoint, public ISetActive {
public:
    static constexpr const char* ReleaseKey = "dialog_release";
    static constexpr const char* HoldKey = "dialog_hold";

    void Awake() override;

    // DialogPoint, telling the game form which hint to show. Asking is the contact.
    CheckPointType IGetCheckPointTye() override;
    bool IsDead() const override { return m_IsDead; }
    void IOnSetActive(Vector3 pos) override;

    int DialogType = 1;

private:
    void ShowHint();

    bool m_IsDead = false;
};

}  // namespace Zandrel
