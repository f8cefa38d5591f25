#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/framework/Log.h"

namespace Zandrel {

// One entry of an ObjectPool: it wraps one reusable engine object or behaviour (its target).
// A subclass says what releasing the entry frees, usually by destroying the target.
template <typename T>
class PoolObject {
public:
    explicit PoolObject(T* target) : m_target(target) {}
    virtual ~PoolObject() = default;

    // nullptr once the target is destroyed.
    T* Target() const { return m_target.Get(); }
    bool IsInUse() const { return m_inUse; }

    // When the entry is taken from the pool, and when it is given back.
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // The pool drops the entry; isShutdown when the whole pool goes away.
    virtual void Release(bool isShutdown) = 0;

private:
    template <typename>
    friend class ObjectPool;

    ObjectRef<T> m_target;
    bool m_inUse = false;
};

// Reusable objects made from a template by its owner: Spawn hands out a free entry's target;
// when there is none the owner makes a new object and Registers it. Each entry is used by one
// owner at a time. At most Capacity entries are kept: one given back while more exist is
// released at once. An entry whose target was destroyed behind the pool's back is dropped when
// it is next looked at. Destroying the pool releases every entry with isShutdown.
template <typename T>
class ObjectPool {
public:
    ObjectPool(std::string name, size_t capacity) : m_name(std::move(name)), m_capacity(capacity) {}
    ~ObjectPool() {
        for (auto& entry : m_entries) {
            entry->Release(true);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return m_name; }
    size_t Capacity() const { return m_capacity; }
    size_t Count() const { return m_entries.size(); }
    size_t CanSpawnCount() const {
        return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                 [](const auto& e) { return !e->m_inUse; }));
    }

    // A free entry's target, now in use (the one given back longest ago first); nullptr when
    // every entry is in use.
    T* Spawn() {
        DropDestroyed();
        for (auto& entry : m_entries) {
            if (!entry->m_inUse) {
                entry->m_inUse = true;
                entry->OnSpawn();
                return entry->Target();
            }
        }
        return nullptr;
    }

    // Adds an entry, in use when spawned (its owner took its target already).
    void Register(std::unique_ptr<PoolObject<T>> entry, bool spawned) {
        if (!entry || !entry->Target()) {
            Log::Warning("Object pool '{0}' was given an entry without a target.", m_name);
            return;
        }
        entry->m_inUse = spawned;
        if (spawned) {
            entry->OnSpawn();
        }
        m_entries.push_back(std::move(entry));
    }

    // Gives the target's entry back; false, with a warning, when no entry of this pool has it
    // in use.
    bool Unspawn(T* target) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [target](const auto& entry) {
            return entry->m_inUse && target != nullptr && entry->Target() == target;
        });
        if (it == m_entries.end()) {
            Log::Warning("Can not find target in object pool '{0}'.", m_name);
            return false;
        }
        (*it)->m_inUse = false;
        (*it)->OnUnspawn();
        if (m_entries.size() > m_capacity) {
            std::unique_ptr<PoolObject<T>> released = std::move(*it);
            m_entries.erase(it);
            released->Release(false);
            return true;
        }
        // To the back, so entries are reused in the order they were given back.
        std::rotate(it, it + 1, m_entries.end());
        return true;
    }

private:
    void DropDestroyed() {
        std::erase_if(m_entries, [](const auto& entry) {
            if (entry->Target()) {
                return false;
            }
            entry->Release(false);
            return true;
        });
    }

    std::string m_name;
    size_t m_capacity;
    std::vector<std::unique_ptr<PoolObject<T>>> m_entries;
};

}  // namespace Zandrel
