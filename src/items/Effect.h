#pragma once

#include <memory>

#include "data/Entity.h"

namespace Zandrel {

class EffectEntityData;

// A short-lived hit, burst, dust or glow: shown where its EffectEntityData says, stuck to its
// owner entity when it has one that exists, and hidden again once its keep time has passed
// (counted in frame time from the show).
class Effect : public Entity {
public:
    // nullptr when it was shown with other data.
    const EffectEntityData* Data() const { return m_Data.get(); }
    float ElapseSeconds() const { return m_ElapseSeconds; }
    // Its show sets all it has: place, owner, data and the time kept.
    bool Reusable() const override { return true; }

protected:
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::shared_ptr<EffectEntityData> m_Data;
    float m_ElapseSeconds = 0;
};

}  // namespace Zandrel
