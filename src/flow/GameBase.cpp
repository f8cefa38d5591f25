/*
 * Gives a mode its event wiring and common clean-up. Initialize subscribes it to entity, scene,
 * form, user data and touch events and keeps each handle; Unsubscribe gives them back, from
 * Shutdown or at the latest from the destructor. Complete clears entities, forms and sounds but
 * leaves the subscriptions, so the mode can still hear about what it hides.
 */
#include "flow/GameBase.h"

#include "core/GameEntry.h"
#include "data/UserEvents.h"
#include "flow/SceneManagerComponent.h"
#include "platform/engine/Engine.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/SceneEvents.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIFormEvents.h"
#include "platform/framework/UIManager.h"

namespace Zandrel {

GameBase::~GameBase() {
    // The handlers are bound to this object, so none may stay registered once it is gone.
    Unsubscribe();
}

void GameBase::Initialize(std::shared_ptr<GameArgs> /*args*/) {
    // Both sources must be set before the first Subscribe. Call Unsubscribe before initializing
    // again: m_fingerDown holds a single handle, and a second one would overwrite it.
    m_events = &GameEntry::Event();
    m_touch = &Engine::Current()->Touch();
    Subscribe(HideEntityCompleteEventArgs::EventId(), &GameBase::OnHideEntityComplete);
    Subscribe(ShowEntitySuccessEventArgs::EventId(), &GameBase::OnShowEntitySuccess);
    Subscribe(ShowEntityFailureEventArgs::EventId(), &GameBase::OnShowEntityFailure);
    Subscribe(LoadSceneSuccessEventArgs::EventId(), &GameBase::OnLoadSceneSuccess);
    Subscribe(LoadSceneFailureEventArgs::EventId(), &GameBase::OnLoadSceneFailure);
    Subscribe(UnloadSceneSuccessEventArgs::EventId(), &GameBase::OnUnLoadSceneSuccess);
    m_fingerDown = m_touch->OnFingerDown([this](const Finger& finger) { OnFingerDown(finger); });
    Subscribe(UserDataChangedEvent::EventId(), &GameBase::OnUserDataChanged);
    Subscribe(CloseUIFormCompleteEventArgs::EventId(), &GameBase::OnUIFormClosed);
}

void GameBase::Shutdown(std::shared_ptr<GameArgs> /*args*/) {
    Unsubscribe();
}

void GameBase::Complete(std::shared_ptr<GameArgs> /*args*/) {
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::UI().CloseAllLoadedUIForms();
    GameEntry::Sound().StopAllLoadedSounds();
}

// Starts no load; it only notes the level name, and null data leaves the earlier name in place.
void GameBase::LoadScene(const std::string& name, const void* data) {
    if (data) {
        currentLevelName = name;
    }
}

void GameBase::UnloadScene(const std::string& name) {
    GameEntry::SceneManager().UnLoadScene(name);
}

void GameBase::OnShowEntityFailure(void* /*sender*/, const GameEventArgs& e) {
    // The cast holds because this handler is subscribed under that event's id alone.
    const auto& failure = static_cast<const ShowEntityFailureEventArgs&>(e);
    Log::Warning("Show entity failure with error message '{0}'.", failure.ErrorMessage);
}

void GameBase::Subscribe(int eventId, void (GameBase::*handler)(void*, const GameEventArgs&)) {
    // The id is kept beside the handle because removal needs both.
    m_subscriptions.push_back({eventId, m_events->Subscribe(eventId, this, handler)});
}

// In subscription order; a second call finds nothing left to remove.
void GameBase::Unsubscribe() {
    for (const Subscription& subscription : m_subscriptions) {
        m_events->Unsubscribe(subscription.eventId, subscription.handle);
    }
    m_subscriptions.clear();
    // Touch has its own source and handle, outside the list above; 0 means not subscribed.
    if (m_fingerDown != 0) {
        m_touch->Unsubscribe(m_fingerDown);
        m_fingerDown = 0;
    }
}

}  // namespace Zandrel
