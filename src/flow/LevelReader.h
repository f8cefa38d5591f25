#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class CameraFollower;
class GameObject;
class Spline;
class Transform;

// Turns a loaded level scene into a playable level: binds the item behaviours to the scene's
// named objects and keeps the few objects other code asks for. The names are the contract
// between level authors and the game (LevelChecker checks a scene against them).
class LevelReader : public Behaviour {
public:
    static constexpr const char* ObjectName = "LevelReader";
    // The tag of the object that carries the track spline.
    static constexpr const char* SplineTag = "Track";
    static constexpr const char* CameraFollowerTag = "CameraFollower";
    // Labels x1.1 .. x10.9 past the end line.
    static constexpr int MultiplierLabelCount = 99;
    static constexpr float MultiplierLabelSpacing = 1.5f;

    // Called each time a level scene has loaded: activates it and binds it once.
    static void init();
    // The reader of the current level; nullptr once its scene is unloaded.
    static LevelReader* instance();

    void Awake() override;

    // Why the level cannot be played, naming its scene file; empty when it is bound.
    const std::string& Problem() const { return m_Problem; }
    Spline* spline() const { return m_Spline.Get(); }
    CameraFollower* cameraFollower() const { return m_CameraFollower.Get(); }
    Transform* LightTransform() const;
    Transform* Slice() const;

private:
    // False when the level lacks an object the game cannot play without, or its track cannot
    // be built.
    bool Bind();
    // Logs and keeps the first reason; always false.
    bool Refuse(std::string_view reason);
    // The object, or nullptr after refusing the level for the want of it.
    GameObject* Require(GameObject* found, std::string_view what);
    void BindItems(GameObject* end);
    void BuildMultiplierLabels(GameObject* numList);
    void ApplyTheme(GameObject* follower);

    ObjectRef<Spline> m_Spline;
    ObjectRef<CameraFollower> m_CameraFollower;
    ObjectRef<GameObject> m_Light;
    ObjectRef<GameObject> m_Slice;
    std::string m_Problem;
};

}  // namespace Zandrel
