#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace Zandrel {

template <typename Signature>
class PooledFunction;

template <typename T>
constexpr bool IsStdFunction = false;
template <typename Signature>
constexpr bool IsStdFunction<std::function<Signature>> = true;

// A copyable callable like std::function, for callbacks that are made every few frames (fades,
// timed actions): the callable lives in a block of the BlockPool, so a steady game makes them
// without touching the heap, whatever the lambda captures.
template <typename R, typename... Args>
class PooledFunction<R(Args...)> {
public:
    PooledFunction() = default;
    PooledFunction(std::nullptr_t) {}
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, PooledFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) PooledFunction(F&& callable) {
        using Callable = std::decay_t<F>;
        static_assert(alignof(Callable) <= alignof(std::max_align_t),
                      "the pool's blocks have the heap's alignment");
        // An empty std::function or a null pointer makes an empty one, as with std::function.
        if constexpr (std::is_pointer_v<Callable> || std::is_member_pointer_v<Callable> ||
                      IsStdFunction<Callable>) {
            if (!static_cast<bool>(callable)) {
                return;
            }
        }
        m_target = new (BlockPool::Take(sizeof(Callable))) Callable(std::forward<F>(callable));
        m_ops = &OpsOf<Callable>;
    }
    PooledFunction(const PooledFunction& other)
        : m_ops(other.m_ops), m_target(other.m_ops ? other.m_ops->copy(other.m_target) : nullptr) {}
    PooledFunction(PooledFunction&& other) noexcept
        : m_ops(std::exchange(other.m_ops, nullptr)),
          m_target(std::exchange(other.m_target, nullptr)) {}
    PooledFunction& operator=(PooledFunction other) noexcept {
        std::swap(m_ops, other.m_ops);
        std::swap(m_target, other.m_target);
        return *this;
    }
    ~PooledFunction() {
        if (m_ops) {
            m_ops->destroy(m_target);
        }
    }

    explicit operator bool() const { return m_ops != nullptr; }
    // Calling an empty one is a programming error, as with std::function.
    R operator()(Args... args) const {
        if (!m_ops) {
            throw std::bad_function_call();
        }
        return m_ops->invoke(m_target, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void* target, Args&&... args);
        void* (*copy)(const void* target);
        void (*destroy)(void* target) noexcept;
    };

    template <typename Callable>
    static R Invoke(void* target, Args&&... args) {
        return std::invoke(*static_cast<Callable*>(target), std::forward<Args>(args)...);
    }
    template <typename Callable>
    static void* Copy(const void* target) {
        return new (BlockPool::Take(sizeof(Callable)))
            Callable(*static_cast<const Callable*>(target));
    }
    template <typename Callable>
    static void Destroy(void* target) noexcept {
        static_cast<Callable*>(target)->~Callable();
        BlockPool::Give(target, sizeof(Callable));
    }
    template <typename Callable>
    static constexpr Ops OpsOf{&Invoke<Callable>, &Copy<Callable>, &Destroy<Callable>};

    const Ops* m_ops = nullptr;
    void* m_target = nullptr;
};

}  // namespace Zandrel
