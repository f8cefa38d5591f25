#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class CameraFollower;
class GameObject;
class PlayerEntity;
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

    // Called each time a level scene has loaded: activates it and binds it once. Says why the
    // level cannot be played when it lacks an object the game cannot play without.
    static std::optional<std::string> init();
    // The reader of the current level; nullptr once its scene is unloaded.
    static LevelReader* instance();

    void Awake() override;

    Spline* spline() const { return m_Spline.Get(); }
    CameraFollower* cameraFollower() const { return m_CameraFollower.Get(); }
    Transform* LightTransform() const;
    Transform* Slice() const;
    // Once the player and its first cloud are shown: pooled blocks and routine entries for
    // what the run's fades, timed actions and tweens hold at once, and room in the player's
    // lists, sized by the cloud the level can grow and the effects that hang on the player.
    void KeepRunReady(PlayerEntity& player) const;

private:
    // The bound items that show effects or grow the player's cloud.
    struct LevelItemCounts {
        size_t Bubbles = 0;
        size_t Tubes = 0;
        size_t Barriers = 0;
        size_t Npcs = 0;
        size_t FireFences = 0;
        size_t Money = 0;
    };

    // Why the level cannot be played; none when it is bound.
    std::optional<std::string> Bind();
    void BindItems(GameObject* end);
    void KeepEntitiesReady(const LevelItemCounts& items);
    void BuildMultiplierLabels(Transform* list);
    void ApplyTheme(GameObject* follower);

    std::optional<std::string> m_unplayable;
    ObjectRef<Spline> m_Spline;
    ObjectRef<CameraFollower> m_CameraFollower;
    ObjectRef<GameObject> m_Light;
    ObjectRef<GameObject> m_Slice;
    // The most bubbles the player's cloud can have in this level, and the most effects that
    // hang on the player at once.
    int m_CloudBound = 0;
    int m_EffectsOnPlayer = 0;
};

}  // namespace Zandrel
