#pragma once

#include "data/DefaultEntityData.h"

namespace Zandrel {

// Shows an Effect: at Position, or stuck to the entity OwnerId at LocalPosition.
class EffectEntityData : public DefaultEntityData {
public:
    using DefaultEntityData::DefaultEntityData;

    static constexpr float DefaultKeepTime = 3;

    // Seconds from show until the effect hides itself; 0 or less keeps it until someone else
    // hides it.
    float KeepTime() const { return m_KeepTime; }
    void SetKeepTime(float keepTime) { m_KeepTime = keepTime; }

private:
    float m_KeepTime = DefaultKeepTime;
};

}  // namespace Zandrel
