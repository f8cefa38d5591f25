#pragma once

#include <memory>

namespace Zandrel {

// How game code holds on to engine objects: a raw GameObject* or Behaviour* is only safe until
// the end of the frame its target is destroyed in (the engine frees the memory then). Anything
// kept across frames, or that may outlive its target, is held as an ObjectRef and read through
// Get(), which turns nullptr the moment the target is destroyed.
//
// Works for GameObject and any Behaviour: the target owns an "alive" flag that the engine
// clears on destruction, and the handle shares it.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* target) : m_target(target) {
        if (target != nullptr) {
            m_alive = target->AliveFlag();
        }
    }

    T* Get() const { return m_alive && *m_alive ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* m_target = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace Zandrel
