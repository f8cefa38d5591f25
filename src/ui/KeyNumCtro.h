#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class GameObject;
class Transform;

// Shows the first Number of the elements below it and hides the rest (a row of stars, say).
// The elements are those active below it when it wakes, at all depths, in hierarchy order.
// Layouts attach it as "behaviour KeyNumCtro".
class KeyNumCtro : public Behaviour {
public:
    int Number = 0;
    // Elements destroyed since are skipped.
    std::vector<ObjectRef<GameObject>> keyTranform;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<KeyNumCtro>(); }
    void Awake() override;

    void SetKeyNum(int keynum);

private:
    void Collect();
    bool m_collected = false;
};

}  // namespace Zandrel
