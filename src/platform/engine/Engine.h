#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/PluginBridge.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventBus.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/TweenManager.h"

namespace Zandrel {

// Owns the scenes, every object and behaviour, the clock, the routines, the keyboard and the
// event bus, and runs them one frame per Tick. A headless run calls Tick with a fixed delta,
// so the same seed and input repeat exactly.
//
// Destroy is safe at any moment, from inside any callback: the object and its subtree get
// OnDisable/OnDestroy at once and never another moment, but their memory is only freed at the
// end of the frame (see ObjectRef.h for how to hold references).
//
// Destroying the engine destroys every object first, so OnDisable/OnDestroy still run then.
//
// Objects and behaviours added during a phase take part from the next frame on: each phase
// walks the behaviours that existed when it began, and a behaviour's Start waits for the next
// frame's update phase.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine constructed last that is still alive, so game code need not pass it around.
    static Engine* Current();

    // A root of the active scene, or the parent's last child at the parent's origin.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Behaviour* behaviour);
    // Lets go of the object and its subtree as Destroy would for what refers to the objects
    // (ObjectRefs to them turn nullptr, their routines stop, tweens on them end) but keeps
    // them, so that their owner can use them again without building them anew. They get no
    // moment. References to their behaviours stay, so the physics still knows their bodies
    // and colliders; recycle a behaviour on its own to cut those to it.
    void Recycle(GameObject* object);
    // ObjectRefs to the behaviour turn nullptr and its routines stop; it stays attached. For
    // game logic, which no engine list holds on to.
    void Recycle(Behaviour* behaviour);

    Scene* CreateScene(std::string name);
    Scene* ActiveScene() const { return m_activeScene; }
    // New roots go to the active scene.
    void SetActiveScene(Scene* scene);
    // Destroys the scene's objects. Unloading the active scene makes the first loaded one
    // active (a fresh "Main" scene when none is left).
    void UnloadScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Moves the object's whole hierarchy into the scene that is never unloaded.
    void DontDestroyOnLoad(GameObject* object);
    Scene* DontDestroyOnLoadScene() const { return m_persistentScene.get(); }
    // Depth first through the loaded scenes in load order, the never-unloaded one last;
    // objects not active in the hierarchy are not found. The answers are kept until an object
    // is made, destroyed, renamed, moved to another parent or switched on or off, since the
    // game asks for the same names every frame.
    GameObject* FindActiveObject(std::string_view name) const;
    // The same walk, for the first object with that tag; its answers are kept the same way,
    // and until an object's tag is set.
    GameObject* FindActiveObjectWithTag(std::string_view tag) const;

    const Time& GetTime() const { return m_time; }
    // Negative scales count as 0 (paused).
    void SetTimeScale(float timeScale);
    Keyboard& GetKeyboard() { return m_keyboard; }
    Zandrel::RenderSettings& RenderSettings() { return m_renderSettings; }
    EventBus& Events() { return m_events; }
    PhysicsWorld& Physics() { return m_physics; }
    TweenManager& Tweens() { return m_tweens; }
    TouchInput& Touch() { return m_touch; }
    // The phone's plug-ins; their messages reach their objects at the input step of a frame.
    PluginBridge& Plugins() { return m_plugins; }

    // A routine ends when it finishes, is stopped, or its owner is destroyed. A null owner
    // makes a routine that lives as long as the engine. Routines keep running while their
    // owner is inactive.
    RoutineHandle StartRoutine(GameObject* owner, Routine routine);
    // Owned by the behaviour and its object: ends when either is destroyed.
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineHandle handle) { m_routines.Stop(handle); }
    // Every routine whose owner is this object, its behaviours' included.
    void StopAllRoutines(GameObject* owner) { m_routines.StopAll(owner); }
    bool IsRoutineRunning(RoutineHandle handle) const { return m_routines.IsRunning(handle); }
    // Room for that many routines at once, so that starting them allocates nothing.
    void ReserveRoutines(size_t count) { m_routines.Reserve(count); }

    void Tick(float realDeltaSeconds);
    void RunFrames(int count, float deltaSeconds);

    // What is alive now, to check that nothing piles up as levels come and go; objects and
    // routines that end in a frame count until it is over.
    size_t ObjectCount() const { return m_objects.size(); }
    size_t RoutineCount() const { return m_routines.Count(); }

private:
    template <typename Match>
    GameObject* FindActive(const Match& match) const;
    friend class Behaviour;
    friend class GameObject;
    friend class Transform;

    struct Found {
        std::string Name;
        GameObject* Object;
    };

    // Visits the children the transform has when the call begins, even when a visit moves or
    // adds children. The copies share one stack kept between frames, so walks allocate nothing
    // once it has grown.
    template <typename Visit>
    void ForEachChildOf(const Transform& transform, const Visit& visit) {
        const size_t begin = m_childWalk.size();
        m_childWalk.insert(m_childWalk.end(), transform.m_children.begin(),
                           transform.m_children.end());
        const size_t end = m_childWalk.size();
        for (size_t i = begin; i < end; ++i) {
            visit(m_childWalk[i]);
        }
        m_childWalk.resize(begin);
    }
    // Forgets the objects found by name and by tag.
    void HierarchyChanged() {
        m_foundByName.clear();
        m_foundByTag.clear();
    }
    // The behaviours of one per-frame moment that are active, enabled and started, in attach
    // order: most attached ones wait inactive (kept bubbles, the level's far items), and the
    // moment runs over these alone.
    struct MomentList {
        std::vector<Behaviour*> running;
        // How many were ever attached with the moment: room is kept for all, so that joining
        // allocates nothing.
        size_t attached = 0;
        // Grows whenever one joins or leaves, so that a pass under way finds its place again.
        uint64_t changes = 0;
    };

    // For the searches of a running list by attach order.
    static bool EarlierThan(const Behaviour* behaviour, uint64_t order);
    static bool LaterThan(uint64_t order, const Behaviour* behaviour);
    // Visits the lists of the moments given (Behaviour::Moment bits).
    template <typename Visit>
    void ForEachMomentList(uint8_t moments, const Visit& visit);
    void Register(Behaviour* behaviour);
    // A behaviour became (or stopped being) active, enabled and started.
    void JoinMoments(Behaviour* behaviour);
    void LeaveMoments(Behaviour* behaviour);
    void AdvanceTime(float realDeltaSeconds);
    void RunFixedSteps();
    void RunStarts();
    void TakeStartsDueAfter(size_t at, uint64_t lastAttached);
    static bool AttachedEarlier(const Behaviour* a, const Behaviour* b);
    // The moment is a template argument, so that each pass makes a plain virtual call.
    template <void (Behaviour::*Moment)()>
    static void RunMoment(MomentList& list);
    void MarkDestroyed(GameObject* object);
    // Clears the flag every reference shares and gives the target a new one.
    static void Renew(std::shared_ptr<bool>& alive);
    void RunDestroyMoments(GameObject* object);
    void FreeDestroyed();

    Time m_time;
    double m_fixedAccumulator = 0;
    Keyboard m_keyboard;
    Zandrel::RenderSettings m_renderSettings;
    PhysicsWorld m_physics{*this};
    TweenManager m_tweens;
    TouchInput m_touch;
    PluginBridge m_plugins;
    EventBus m_events;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    // What FreeDestroyed takes out, kept between frames so that freeing allocates nothing.
    std::vector<std::unique_ptr<Behaviour>> m_deadBehaviours;
    std::vector<std::unique_ptr<GameObject>> m_deadObjects;
    // The behaviours not started yet that were attached or became active and enabled since the
    // last pass, in any order and maybe twice: the level's inactive items are left out until
    // they switch on. The pass's own list, in attach order, is kept between frames.
    std::vector<Behaviour*> m_startsDue;
    std::vector<Behaviour*> m_starting;
    MomentList m_fixedUpdates;
    MomentList m_updates;
    MomentList m_lateUpdates;
    // Counts attached behaviours, to order them.
    uint64_t m_attachCount = 0;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<std::unique_ptr<Scene>> m_unloadedScenes;
    std::unique_ptr<Scene> m_persistentScene;
    Scene* m_activeScene = nullptr;
    mutable std::vector<Found> m_foundByName;
    mutable std::vector<Found> m_foundByTag;
    std::vector<Transform*> m_childWalk;
    // Declared after the objects so routine frames die first.
    RoutineScheduler m_routines{m_time};
    bool m_hasDestroyed = false;
    bool m_inFrame = false;
};

}  // namespace Zandrel
