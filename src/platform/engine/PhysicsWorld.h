#pragma once

namespace Zandrel {

class Engine;

// Colliders, trigger contacts, character controllers and rigid bodies, stepped once per fixed
// step right after FixedUpdate.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : m_engine(engine) {}

    void Step(float fixedDeltaSeconds);

private:
    Engine& m_engine;
};

}  // namespace Zandrel
