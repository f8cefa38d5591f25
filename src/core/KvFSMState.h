#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Zandrel::Kv::Fsm {

template <typename TOwner, typename TStateKey>
class KvFSM;

// A handler is held by pointer so that the same handler can be found again to unsubscribe it.
template <typename TOwner, typename TStateKey>
using FSMEventHandler = std::shared_ptr<
    std::function<void(KvFSM<TOwner, TStateKey>& fsm, void* sender, const std::any& data)>>;

template <typename TOwner, typename TStateKey, typename F>
FSMEventHandler<TOwner, TStateKey> MakeFSMEventHandler(F&& function) {
    using Function = typename FSMEventHandler<TOwner, TStateKey>::element_type;
    return std::make_shared<Function>(std::forward<F>(function));
}

// Base of every state of a KvFSM. States see their owner and machine in every callback.
template <typename TOwner, typename TStateKey>
class KvFSMState {
public:
    using Fsm = KvFSM<TOwner, TStateKey>;
    using Handler = FSMEventHandler<TOwner, TStateKey>;

    KvFSMState() = default;
    explicit KvFSMState(bool isGlobalState) : m_IsGolbalState(isGlobalState) {}
    virtual ~KvFSMState() = default;

    bool IsGolbalState() const { return m_IsGolbalState; }

    virtual void OnInit(TOwner* /*owner*/, Fsm& /*fsm*/) {}
    virtual void OnEnter(TOwner* /*owner*/, Fsm& /*fsm*/) {}
    virtual void OnUpdate(TOwner* /*owner*/, Fsm& /*fsm*/, float /*dt*/) {}
    virtual void OnExit(TOwner* /*owner*/, Fsm& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(TOwner* /*owner*/, Fsm& /*fsm*/) { UnsubscribeAllEvent(); }

    // Runs the handlers subscribed under eventId, first-subscribed first.
    void OnEvent(Fsm& fsm, void* sender, int eventId, const std::any& userData) {
        auto entry = fSMEventHandlers.find(eventId);
        if (entry == fSMEventHandlers.end()) {
            return;
        }
        // A copy, so handlers may subscribe or unsubscribe while the chain runs.
        std::vector<Handler> chain = entry->second;
        for (const Handler& handler : chain) {
            (*handler)(fsm, sender, userData);
        }
    }

protected:
    void SubscribeEvent(int eventId, Handler handler) {
        fSMEventHandlers[eventId].push_back(std::move(handler));
    }

    // Removes the last occurrence of handler; the id's entry stays, possibly empty.
    void UnsubscribeEvent(int eventId, const Handler& handler) {
        auto entry = fSMEventHandlers.find(eventId);
        if (entry == fSMEventHandlers.end()) {
            return;
        }
        std::vector<Handler>& chain = entry->second;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (*it == handler) {
                chain.erase(std::next(it).base());
                return;
            }
        }
    }

    void UnsubscribeAllEvent() { fSMEventHandlers.clear(); }

    void ChangeState(Fsm& fsm, TStateKey key) { fsm.ChangeState(key); }

    const std::map<int, std::vector<Handler>>& EventHandlers() const { return fSMEventHandlers; }

private:
    std::map<int, std::vector<Handler>> fSMEventHandlers;
    bool m_IsGolbalState = false;
};

}  // namespace Zandrel::Kv::Fsm
