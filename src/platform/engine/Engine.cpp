#include "platform/engine/Engine.h"

#include <algorithm>
#include <utility>

#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// After a stall at most this much game time goes to fixed steps in one frame (five steps of
// 0.02 s): the simulation falls behind instead of spiralling into ever longer frames.
constexpr double kMaxFixedTimePerFrame = 0.1;
// Frame deltas are floats; 0.02f summed a few times must still make whole steps.
constexpr double kFixedEpsilon = 1e-7;

std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// The last of LiveEngines, kept beside it: game code asks for it many times a frame.
Engine* g_current = nullptr;

// Moves the elements matching `dead` from `list` to the end of `graveyard`, keeping order.
template <typename T, typename Predicate>
void MoveOut(std::vector<std::unique_ptr<T>>& list, std::vector<std::unique_ptr<T>>& graveyard,
             Predicate dead) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (dead(*list[i])) {
            graveyard.push_back(std::move(list[i]));
        } else if (kept++ != i) {
            list[kept - 1] = std::move(list[i]);
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

template <typename Match>
GameObject* FindActiveIn(GameObject* object, const Match& match) {
    if (!object->ActiveSelf()) {
        return nullptr;
    }
    if (match(*object)) {
        return object;
    }
    Transform* transform = object->transform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        if (GameObject* found = FindActiveIn(transform->GetChild(i)->gameObject(), match)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Engine::Engine() : m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    m_activeScene = CreateScene("Main");
    LiveEngines().push_back(this);
    g_current = this;
}

Engine::~Engine() {
    // Give everything its OnDisable/OnDestroy while the engine is still whole.
    std::vector<Scene*> scenes;
    for (auto& scene : m_scenes) {
        scenes.push_back(scene.get());
    }
    scenes.push_back(m_persistentScene.get());
    for (Scene* scene : scenes) {
        const std::vector<GameObject*> roots = scene->RootObjects();
        for (GameObject* root : roots) {
            Destroy(root);
        }
    }
    std::erase(LiveEngines(), this);
    g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine* Engine::Current() {
    return g_current;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    m_objects.push_back(
        std::make_unique<GameObject>(GameObject::ConstructionKey{}, *this, std::move(name)));
    GameObject* created = m_objects.back().get();
    if (parent != nullptr && parent->gameObject()->IsDestroyed()) {
        Log::Warning("CreateGameObject: parent of '{0}' is destroyed; made a root instead",
                     created->Name());
        parent = nullptr;
    }
    created->m_transform.Attach(parent, m_activeScene);
    return created;
}

void Engine::Destroy(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    object->m_transform.Detach();
    // The whole subtree is marked first, so callbacks below already see all of it as gone.
    MarkDestroyed(object);
    RunDestroyMoments(object);
    m_hasDestroyed = true;
}

void Engine::Destroy(Behaviour* behaviour) {
    if (behaviour == nullptr || behaviour->IsDestroyed()) {
        return;
    }
    behaviour->m_destroyed = true;
    behaviour->gameObject()->ForgetFoundComponents();
    *behaviour->m_alive = false;
    m_routines.StopAll(behaviour);
    behaviour->Refresh();
    if (behaviour->m_awoken) {
        behaviour->OnDestroy();
    }
    m_hasDestroyed = true;
}

void Engine::Recycle(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    Renew(object->m_alive);
    m_routines.StopAll(object);
    for (Transform* child : object->m_transform.m_children) {
        Recycle(child->gameObject());
    }
}

void Engine::Recycle(Behaviour* behaviour) {
    if (behaviour == nullptr || behaviour->IsDestroyed()) {
        return;
    }
    Renew(behaviour->m_alive);
    m_routines.StopAll(behaviour);
}

void Engine::Renew(std::shared_ptr<bool>& alive) {
    *alive = false;
    alive = MakePooledShared<bool>(true);
}

Scene* Engine::CreateScene(std::string name) {
    m_scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return m_scenes.back().get();
}

void Engine::SetActiveScene(Scene* scene) {
    if (scene == nullptr || !scene->IsLoaded() || scene == m_persistentScene.get()) {
        Log::Warning("SetActiveScene ignored: not a loaded scene");
        return;
    }
    m_activeScene = scene;
}

void Engine::UnloadScene(Scene* scene) {
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                           [scene](const auto& loaded) { return loaded.get() == scene; });
    if (it == m_scenes.end()) {
        Log::Warning("UnloadScene ignored: not a loaded scene (or the never-unloaded one)");
        return;
    }
    // Freed with the destroyed objects, in case a callback still holds it this frame.
    scene->m_loaded = false;
    m_unloadedScenes.push_back(std::move(*it));
    m_scenes.erase(it);
    // Switched before destroying, so objects made by OnDestroy land in a loaded scene.
    if (m_activeScene == scene) {
        m_activeScene = m_scenes.empty() ? CreateScene("Main") : m_scenes.front().get();
    }
    const std::vector<GameObject*> roots = scene->RootObjects();
    for (GameObject* root : roots) {
        Destroy(root);
    }
}

Scene* Engine::GetSceneByName(std::string_view name) const {
    for (const auto& scene : m_scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return m_persistentScene->Name() == name ? m_persistentScene.get() : nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    Transform* root = object->transform()->Root();
    root->Detach();
    root->Attach(nullptr, m_persistentScene.get());
}

GameObject* Engine::FindActiveObject(std::string_view name) const {
    for (const Found& found : m_foundByName) {
        if (found.Name == name) {
            return found.Object;
        }
    }
    GameObject* object =
        FindActive([&](const GameObject& candidate) { return candidate.Name() == name; });
    m_foundByName.push_back({std::string(name), object});
    return object;
}

GameObject* Engine::FindActiveObjectWithTag(std::string_view tag) const {
    for (const Found& found : m_foundByTag) {
        if (found.Name == tag) {
            return found.Object;
        }
    }
    GameObject* object =
        FindActive([&](const GameObject& candidate) { return candidate.Tag() == tag; });
    m_foundByTag.push_back({std::string(tag), object});
    return object;
}

template <typename Match>
GameObject* Engine::FindActive(const Match& match) const {
    for (const auto& scene : m_scenes) {
        for (GameObject* root : scene->RootObjects()) {
            if (GameObject* found = FindActiveIn(root, match)) {
                return found;
            }
        }
    }
    for (GameObject* root : m_persistentScene->RootObjects()) {
        if (GameObject* found = FindActiveIn(root, match)) {
            return found;
        }
    }
    return nullptr;
}

void Engine::SetTimeScale(float timeScale) {
    m_time.TimeScale = std::max(timeScale, 0.0f);
}

RoutineHandle Engine::StartRoutine(GameObject* owner, Routine routine) {
    if (owner != nullptr && owner->IsDestroyed()) {
        Log::Warning("StartRoutine on destroyed '{0}' ignored", owner->Name());
        return {};
    }
    return m_routines.Start(owner, nullptr, std::move(routine));
}

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
    if (owner == nullptr || owner->IsDestroyed()) {
        Log::Warning("StartCoroutine on a missing or destroyed behaviour ignored");
        return {};
    }
    return m_routines.Start(owner->gameObject(), owner, std::move(routine));
}

void Engine::Tick(float realDeltaSeconds) {
    if (m_inFrame) {
        Log::Error("Tick called from inside a frame; ignored");
        return;
    }
    m_inFrame = true;
    AdvanceTime(realDeltaSeconds);
    m_routines.BeginFrame();
    // One frame, always in this order:
    //  1. input: the front end fed the Keyboard and touch before calling Tick; finger events
    //     reach their handlers now, then the plug-in messages posted since the last frame
    //  2. fixed steps, once per 0.02 s of scaled time: FixedUpdate, then physics (bodies,
    //     character controllers, trigger begin/stay/end)
    //  3. event bus: events fired since the last delivery reach their handlers
    //  4. Start for behaviours enabled since last frame, then Update
    //  5. routines that are due (wait seconds, wait frames)
    //  6. tweens
    //  7. LateUpdate
    //  8. end-of-frame routines
    //  9. free destroyed objects, clear the keyboard's per-frame flags, count the frame
    m_touch.DispatchPending();
    m_plugins.DeliverPending(*this, m_time.UnscaledDeltaTime);
    RunFixedSteps();
    m_events.DeliverPending();
    RunStarts();
    RunMoment<&Behaviour::Update>(m_updates);
    m_routines.ResumeDue();
    m_tweens.Update(m_time.DeltaTime, m_time.UnscaledDeltaTime);
    RunMoment<&Behaviour::LateUpdate>(m_lateUpdates);
    m_routines.ResumeEndOfFrame();
    m_routines.EndFrame();
    FreeDestroyed();
    m_keyboard.EndFrame();
    ++m_time.FrameCount;
    m_inFrame = false;
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) {
        Tick(deltaSeconds);
    }
}

void Engine::AdvanceTime(float realDeltaSeconds) {
    const float delta = std::max(realDeltaSeconds, 0.0f);
    m_time.UnscaledDeltaTime = delta;
    m_time.DeltaTime = delta * m_time.TimeScale;
    m_time.UnscaledTotalTime += delta;
    m_time.TotalTime += m_time.DeltaTime;
}

void Engine::RunFixedSteps() {
    m_fixedAccumulator += std::min<double>(m_time.DeltaTime, kMaxFixedTimePerFrame);
    const double step = m_time.FixedDeltaTime;
    while (m_fixedAccumulator + kFixedEpsilon >= step) {
        RunMoment<&Behaviour::FixedUpdate>(m_fixedUpdates);
        m_physics.Step(static_cast<float>(step));
        m_fixedAccumulator -= step;
    }
}

bool Engine::EarlierThan(const Behaviour* behaviour, uint64_t order) {
    return behaviour->m_order < order;
}

bool Engine::LaterThan(uint64_t order, const Behaviour* behaviour) {
    return order < behaviour->m_order;
}

template <typename Visit>
void Engine::ForEachMomentList(uint8_t moments, const Visit& visit) {
    const std::pair<uint8_t, MomentList*> lists[] = {
        {Behaviour::FixedUpdateMoment, &m_fixedUpdates},
        {Behaviour::UpdateMoment, &m_updates},
        {Behaviour::LateUpdateMoment, &m_lateUpdates}};
    for (auto [moment, list] : lists) {
        if (moments & moment) {
            visit(*list);
        }
    }
}

void Engine::Register(Behaviour* behaviour) {
    m_startsDue.push_back(behaviour);
    behaviour->m_order = ++m_attachCount;
    ForEachMomentList(behaviour->m_moments, [](MomentList& list) {
        if (++list.attached > list.running.capacity()) {
            list.running.reserve(2 * list.attached);
        }
    });
}

void Engine::JoinMoments(Behaviour* behaviour) {
    ForEachMomentList(behaviour->m_moments, [behaviour](MomentList& list) {
        std::vector<Behaviour*>& running = list.running;
        running.insert(
            std::upper_bound(running.begin(), running.end(), behaviour->m_order, LaterThan),
            behaviour);
        ++list.changes;
    });
}

void Engine::LeaveMoments(Behaviour* behaviour) {
    ForEachMomentList(behaviour->m_moments, [behaviour](MomentList& list) {
        std::vector<Behaviour*>& running = list.running;
        const auto found =
            std::lower_bound(running.begin(), running.end(), behaviour->m_order, EarlierThan);
        if (found != running.end() && *found == behaviour) {
            running.erase(found);
            ++list.changes;
        }
    });
}

void Engine::RunStarts() {
    if (m_startsDue.empty()) {
        return;
    }
    // In attach order, as a walk over every behaviour not started would go: one that a Start
    // makes due starts in this pass when it comes later in that order and was attached before
    // the pass; the rest wait for the next frame.
    m_starting.swap(m_startsDue);
    std::sort(m_starting.begin(), m_starting.end(), AttachedEarlier);
    const uint64_t lastAttached = m_attachCount;
    for (size_t i = 0; i < m_starting.size(); ++i) {
        Behaviour* behaviour = m_starting[i];
        if (behaviour->m_activeAndEnabled && !behaviour->m_started) {
            behaviour->m_started = true;
            JoinMoments(behaviour);
            behaviour->Start();
            TakeStartsDueAfter(i, lastAttached);
        }
    }
    m_starting.clear();
}

bool Engine::AttachedEarlier(const Behaviour* a, const Behaviour* b) {
    return a->m_order < b->m_order;
}

void Engine::TakeStartsDueAfter(size_t at, uint64_t lastAttached) {
    const uint64_t from = m_starting[at]->m_order;
    auto later = std::partition(m_startsDue.begin(), m_startsDue.end(), [&](const Behaviour* b) {
        return b->m_order <= from || b->m_order > lastAttached;
    });
    if (later == m_startsDue.end()) {
        return;
    }
    m_starting.insert(m_starting.end(), later, m_startsDue.end());
    m_startsDue.erase(later, m_startsDue.end());
    std::sort(m_starting.begin() + static_cast<std::ptrdiff_t>(at) + 1, m_starting.end(),
              AttachedEarlier);
}

template <void (Behaviour::*Moment)()>
void Engine::RunMoment(MomentList& list) {
    // A callback may make others join or leave: the pass goes on after the last one it ran,
    // so one that joins later in the order runs this pass and one that leaves does not. Those
    // attached meanwhile join once they have started, next frame.
    std::vector<Behaviour*>& running = list.running;
    size_t i = 0;
    while (i < running.size()) {
        Behaviour* behaviour = running[i];
        const uint64_t changes = list.changes;
        (behaviour->*Moment)();
        if (list.changes == changes) {
            ++i;
        } else {
            i = static_cast<size_t>(
                std::upper_bound(running.begin(), running.end(), behaviour->m_order, LaterThan) -
                running.begin());
        }
    }
}

void Engine::MarkDestroyed(GameObject* object) {
    object->m_destroyed = true;
    *object->m_alive = false;
    for (const auto& behaviour : object->m_behaviours) {
        *behaviour->m_alive = false;
    }
    m_routines.StopAll(object);
    for (Transform* child : object->m_transform.m_children) {
        MarkDestroyed(child->gameObject());
    }
}

void Engine::RunDestroyMoments(GameObject* object) {
    for (size_t i = 0; i < object->m_behaviours.size(); ++i) {
        Behaviour* behaviour = object->m_behaviours[i].get();
        behaviour->Refresh();
        // One destroyed on its own already had its OnDestroy.
        if (behaviour->m_awoken && !behaviour->m_destroyed) {
            behaviour->OnDestroy();
        }
    }
    ForEachChildOf(object->m_transform,
                   [this](Transform* child) { RunDestroyMoments(child->gameObject()); });
}

void Engine::FreeDestroyed() {
    if (!m_hasDestroyed) {
        return;
    }
    m_hasDestroyed = false;
    for (std::vector<Behaviour*>* list :
         {&m_startsDue, &m_fixedUpdates.running, &m_updates.running, &m_lateUpdates.running}) {
        std::erase_if(*list, [](const Behaviour* b) { return b->IsDestroyed(); });
    }
    m_physics.ForgetDestroyed();
    // Collected first and freed last: a destructor must not find the lists half rebuilt.
    for (auto& object : m_objects) {
        if (!object->IsDestroyed()) {
            MoveOut(object->m_behaviours, m_deadBehaviours,
                    [](const Behaviour& b) { return b.m_destroyed; });
        }
    }
    MoveOut(m_objects, m_deadObjects, [](const GameObject& o) { return o.IsDestroyed(); });
    m_deadBehaviours.clear();
    m_deadObjects.clear();
    m_unloadedScenes.clear();
}

}  // namespace Zandrel
