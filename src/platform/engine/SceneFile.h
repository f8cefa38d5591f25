#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Color.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Presets.h"

namespace Zandrel {

class Engine;
class GameObject;
class Scene;
class Transform;

// A level scene as it stands in its file (see assets/GameMain/Scenes/README.md): a plain
// tree that the reader fills, the writer prints and Instantiate turns into objects.
using Float3 = std::array<float, 3>;

struct MeshDesc {
    MeshKind Kind = MeshKind::Box;
    Zandrel::Color Color;
    bool CastShadows = true;
    // 0 to 1, the material's MeshRenderer::EmissionProperty.
    float Emission = 0;
    bool operator==(const MeshDesc&) const = default;
};

struct ColliderDesc {
    ColliderType Type = ColliderType::Box;
    Float3 Center{};
    Float3 Size{1, 1, 1};
    float Radius = 0.5f;
    float Height = 2;
    bool Trigger = false;
    bool operator==(const ColliderDesc&) const = default;
};

// A way on from a junction: a point of the spline on another object, named by its path of
// names from a root of the scene ("Track/Fork 1"), each the first of that name.
struct SplinePathDesc {
    std::string Object;
    size_t Point = 0;
    bool operator==(const SplinePathDesc&) const = default;
};

// A junction at one of the spline's points, with the paths on from it.
struct SplineConnectionDesc {
    size_t Point = 0;
    std::vector<SplinePathDesc> Paths;
    bool operator==(const SplineConnectionDesc&) const = default;
};

struct SplineDesc {
    std::vector<Float3> Points;
    bool Closed = false;
    std::vector<SplineConnectionDesc> Connections;
    bool operator==(const SplineDesc&) const = default;
};

struct TextDesc {
    std::string Text;
    float Size = 1;
    Zandrel::Color Color;
    bool operator==(const TextDesc&) const = default;
};

struct LightDesc {
    Zandrel::Color Color;
    float Intensity = 1;
    bool operator==(const LightDesc&) const = default;
};

struct RigidbodyDesc {
    float Mass = 1;
    bool Kinematic = false;
    bool Gravity = true;
    bool operator==(const RigidbodyDesc&) const = default;
};

struct SceneObjectDesc {
    std::string Name;
    std::string Tag = "Untagged";
    int Layer = 0;
    bool Active = true;
    Float3 Position{};
    // Euler angles in degrees.
    Float3 Rotation{};
    Float3 Scale{1, 1, 1};
    std::optional<MeshDesc> Mesh;
    std::optional<ColliderDesc> Collider;
    std::optional<SplineDesc> Spline;
    std::optional<TextDesc> Text;
    std::optional<LightDesc> Light;
    // The animation description's asset name.
    std::optional<std::string> Animator;
    std::optional<RigidbodyDesc> Rigidbody;
    std::optional<PresetList> Presets;
    std::vector<SceneObjectDesc> Children;
    bool operator==(const SceneObjectDesc&) const = default;
};

struct SceneDocument {
    std::string Name;
    std::vector<SceneObjectDesc> Objects;
    bool operator==(const SceneDocument&) const = default;
};

// Either a document or the error that stopped the reading.
struct SceneReadResult {
    std::optional<SceneDocument> Document;
    // "Level3.scene: END/Boss1: \"position\" must be an array of 3 numbers"
    std::string Error;
};

namespace SceneFile {

inline constexpr int FormatVersion = 1;
// Limits that keep a broken or hostile file from eating the stack or the memory.
inline constexpr size_t MaxFileBytes = 64 * 1024 * 1024;
inline constexpr int MaxDepth = 64;
inline constexpr size_t MaxObjects = 100000;
// Spline points, and numbers in one preset.
inline constexpr size_t MaxArrayLength = 100000;

// Checks every member; never throws, whatever the text. fileName only goes into the error.
SceneReadResult Read(std::string_view text, std::string_view fileName);

// Two-space indented JSON (an array of plain values on one line), members in a fixed order,
// object members left out when they hold their default. Colours keep 8 bits per channel.
std::string Write(const SceneDocument& document);

// Creates the document's objects as roots of scene, each with its transform and components.
// Behaviours wake only once the whole tree exists (objects inactive in the file do not wake).
// The active scene is left as it was. Returns the roots, none when scene is not a loaded one.
std::vector<GameObject*> Instantiate(const SceneDocument& document, Engine& engine, Scene& scene);

// Creates one object tree as the last child of parent (an entity's model, say).
GameObject* InstantiateUnder(const SceneObjectDesc& desc, Engine& engine, Transform* parent);

}  // namespace SceneFile

}  // namespace Zandrel
