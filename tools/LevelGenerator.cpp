#include "tools/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

#include "flow/Constant.h"
#include "flow/LevelChecker.h"
#include "flow/LevelReader.h"
#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

struct Palette {
    std::string_view Ground;
    std::string_view Track;
    std::string_view PropA;
    std::string_view PropB;
    std::string_view Light;
};

// Indexed by SceneTheme id - 1: meadow, desert, volcano.
constexpr Palette Palettes[LevelGenerator::ThemeCount] = {
    {"#6DBE45", "#E8E2D0", "#3E8E41", "#A8D86E", "#FFF4E0"},
    {"#E3C07A", "#F4E6C8", "#C98B4A", "#8DB255", "#FFE8C0"},
    {"#4A3A3A", "#9A8C84", "#2E2226", "#7A3B2E", "#FFB08A"},
};

// The rig starts in the running view (the "CPI" view port), so the first frames do not swoop.
constexpr float StartArmPitch = 22;
constexpr float StartCameraPointY = 5.5f;
constexpr float StartCameraPointZ = -11.5f;

// Room behind the battle line for the boss's flight and the multiplier labels.
constexpr float FlightRoom = 160;
constexpr float GroundMargin = 30;
constexpr float PropSpacing = 12;

// To whole 1/perUnit steps; dividing last keeps e.g. 1.05 the float nearest to 1.05.
float Round(float value, float perUnit) {
    const float rounded = std::round(value * perUnit) / perUnit;
    return rounded == 0 ? 0 : rounded;
}

Float3 Rounded(Float3 v) {
    return {Round(v[0], 1000), Round(v[1], 1000), Round(v[2], 1000)};
}

Color Hex(std::string_view text) {
    return Color::FromHex(text).value_or(Color::White());
}

TrackPose Advance(TrackPose start, const TrackSegment& segment, float distance) {
    const float yaw = start.Yaw * std::numbers::pi_v<float> / 180;
    const Float3 forward = {std::sin(yaw), 0, std::cos(yaw)};
    const Float3 right = {std::cos(yaw), 0, -std::sin(yaw)};
    float ahead = distance;
    float aside = 0;
    if (segment.Angle != 0) {
        const float curvature = segment.Angle * std::numbers::pi_v<float> / 180 / segment.Length;
        const float turned = curvature * distance;
        ahead = std::sin(turned) / curvature;
        aside = (1 - std::cos(turned)) / curvature;
    }
    return {start.X + forward[0] * ahead + right[0] * aside,
            start.Z + forward[2] * ahead + right[2] * aside,
            start.Yaw + segment.Angle * distance / segment.Length};
}

TrackPose PoseAt(const LevelDescription& level, float distance) {
    TrackPose pose;
    for (const TrackSegment& segment : level.Track) {
        if (distance <= segment.Length) {
            return Advance(pose, segment, distance);
        }
        pose = Advance(pose, segment, segment.Length);
        distance -= segment.Length;
    }
    return pose;
}

// Metres of track past the battle line; the boss stands 6 m past it.
constexpr float BattleRunOut = 3;

std::vector<Float3> TrackPoints(const LevelDescription& level) {
    std::vector<Float3> points = {{0, 0, 0}};
    TrackPose pose;
    for (const TrackSegment& segment : level.Track) {
        const int steps =
            std::max(1, static_cast<int>(std::ceil(segment.Length / LevelGenerator::PointSpacing)));
        for (int k = 1; k <= steps; ++k) {
            const TrackPose at = Advance(pose, segment, segment.Length * k / steps);
            points.push_back(Rounded({at.X, 0, at.Z}));
        }
        pose = Advance(pose, segment, segment.Length);
    }
    // The track runs on straight past the battle line, so the character reaches it and stops
    // there; the boss stands a few metres further.
    const float runOut = level.Battle + BattleRunOut;
    const int steps =
        std::max(1, static_cast<int>(std::ceil(runOut / LevelGenerator::PointSpacing)));
    for (int k = 1; k <= steps; ++k) {
        points.push_back(Rounded({pose.X, 0, pose.Z + runOut * k / steps}));
    }
    return points;
}

// ---- object builders ----

SceneObjectDesc Empty(std::string name, Float3 position = {}, Float3 rotation = {}) {
    SceneObjectDesc object;
    object.Name = std::move(name);
    object.Position = Rounded(position);
    object.Rotation = {Round(rotation[0], 100), Round(rotation[1], 100), Round(rotation[2], 100)};
    return object;
}

SceneObjectDesc Shape(std::string name, MeshKind kind, std::string_view color, Float3 position,
                      Float3 scale, Float3 rotation = {}) {
    SceneObjectDesc object = Empty(std::move(name), position, rotation);
    object.Scale = Rounded(scale);
    object.Mesh = MeshDesc{kind, Hex(color), kind != MeshKind::Plane};
    return object;
}

ColliderDesc Trigger(Float3 center, Float3 size) {
    ColliderDesc collider;
    collider.Center = center;
    collider.Size = size;
    collider.Trigger = true;
    return collider;
}

// The collider that fills a unit mesh shape: capsules and cylinders are 1 across and 2 tall,
// a plane gets a box 1 tall above it.
ColliderDesc FittingCollider(MeshKind kind) {
    ColliderDesc collider;
    collider.Trigger = true;
    switch (kind) {
        case MeshKind::Sphere:
            collider.Type = ColliderType::Sphere;
            break;
        case MeshKind::Capsule:
            collider.Type = ColliderType::Capsule;
            break;
        case MeshKind::Cylinder:
            collider.Size = {1, 2, 1};
            break;
        case MeshKind::Plane:
            collider.Center = {0, 0.5f, 0};
            break;
        default:
            break;
    }
    return collider;
}

// An item drawn by its own mesh, scaled to its size, with a trigger that fits the mesh.
struct SimpleItem {
    MeshKind Kind;
    std::string_view Color;
    // World size: capsules and cylinders give their full height as y.
    Float3 Size;
    // Height of the object's centre above the track.
    float CenterY;
};

SceneObjectDesc Simple(std::string name, const SimpleItem& item, Float3 ground, float yaw,
                       float pitch = 0) {
    const bool tall = item.Kind == MeshKind::Capsule || item.Kind == MeshKind::Cylinder;
    const Float3 scale = {item.Size[0], tall ? item.Size[1] / 2 : item.Size[1], item.Size[2]};
    SceneObjectDesc object = Shape(std::move(name), item.Kind, item.Color,
                                   {ground[0], item.CenterY, ground[2]}, scale, {pitch, yaw, 0});
    object.Collider = FittingCollider(item.Kind);
    return object;
}

// A child of a scaled object given in world units, so its size does not follow the parent.
SceneObjectDesc Unscaled(SceneObjectDesc child, const SceneObjectDesc& parent) {
    for (int i = 0; i < 3; ++i) {
        child.Position[i] = Round(child.Position[i] / parent.Scale[i], 1000);
        child.Scale[i] = Round(child.Scale[i] / parent.Scale[i], 1000);
    }
    return child;
}

// A part that glows in its own colour, such as a flame or molten rock.
SceneObjectDesc Glowing(SceneObjectDesc part) {
    part.Mesh->Emission = 1;
    return part;
}

// The root of an item built of parts: it stands height over the track facing yaw and holds
// the item's trigger; its parts are its children, sized in world units.
SceneObjectDesc Assembly(std::string name, Float3 ground, float yaw, float height,
                         ColliderDesc collider) {
    SceneObjectDesc root = Empty(std::move(name), {ground[0], height, ground[2]}, {0, yaw, 0});
    collider.Trigger = true;
    root.Collider = collider;
    return root;
}

ColliderDesc Capsule(float radius, float height) {
    ColliderDesc collider;
    collider.Type = ColliderType::Capsule;
    collider.Radius = radius;
    collider.Height = height;
    return collider;
}

// Parts side by side: one at each x, the same otherwise.
void AddRow(SceneObjectDesc& parent, const SceneObjectDesc& part, std::initializer_list<float> xs) {
    for (float x : xs) {
        SceneObjectDesc copy = part;
        copy.Position[0] = Round(x, 1000);
        parent.Children.push_back(std::move(copy));
    }
}

// The door in the middle of a fence, hidden while the character passes as bubbles: a panel
// with two straps and a handle, standing on the ground (the fence's centre is height up).
SceneObjectDesc AirDoor(float height, std::string_view panelColor) {
    const float tall = 2 * height - 0.3f;
    SceneObjectDesc door = Empty("AirDoor", {0, 0.1f - height + tall / 2, 0});
    door.Children.push_back(Shape("Panel", MeshKind::Box, panelColor, {}, {0.96f, tall, 0.06f}));
    for (float y : {-tall / 4, tall / 4}) {
        door.Children.push_back(
            Shape("Strap", MeshKind::Box, "#2F3A46", {0, y, 0}, {1, 0.08f, 0.1f}));
    }
    door.Children.push_back(
        Shape("Handle", MeshKind::Sphere, "#E8C14A", {0.34f, 0, 0}, {0.1f, 0.1f, 0.16f}));
    return door;
}

// Two posts and a top and bottom rail around a fence of this size, centred on its root.
void AddFenceFrame(SceneObjectDesc& fence, Float3 size, std::string_view color) {
    const float halfX = size[0] / 2, halfY = size[1] / 2;
    AddRow(fence, Shape("Post", MeshKind::Box, color, {}, {0.14f, size[1], 0.14f}),
           {-halfX + 0.07f, halfX - 0.07f});
    fence.Children.push_back(
        Shape("TopRail", MeshKind::Box, color, {0, halfY - 0.05f, 0}, {size[0], 0.1f, 0.1f}));
    fence.Children.push_back(
        Shape("BottomRail", MeshKind::Box, color, {0, -halfY + 0.1f, 0}, {size[0], 0.08f, 0.08f}));
}

struct Placement {
    std::string Name;
    Float3 Ground;
    float Yaw = 0;
    float Lane = 0;
    int Type = 0;
    // Metres along the track.
    float Distance = 0;
};

using ItemBuilder = std::function<SceneObjectDesc(const Placement&, float width)>;

SceneObjectDesc Bubble(const Placement& at, float) {
    return Simple(at.Name, {MeshKind::Sphere, "#3F8CFF", {0.9f, 0.9f, 0.9f}, 1.05f}, at.Ground,
                  at.Yaw);
}

SceneObjectDesc Tube(const Placement& at, float) {
    SceneObjectDesc tube = Empty(at.Name, {at.Ground[0], 1, at.Ground[2]}, {0, at.Yaw, 0});
    ColliderDesc collider;
    collider.Type = ColliderType::Capsule;
    collider.Radius = 0.35f;
    collider.Height = 1.5f;
    collider.Trigger = true;
    tube.Collider = collider;
    tube.Children.push_back(Shape("Water", MeshKind::Capsule, "#33E0F0", {}, {0.7f, 0.75f, 0.7f}));
    return tube;
}

// A road block: two boards of red and white blocks on two legs.
SceneObjectDesc Barrier(const Placement& at, float) {
    const Float3 size = {1.8f, 1.2f, 0.5f};
    SceneObjectDesc barrier = Assembly(at.Name, at.Ground, at.Yaw, 0.6f, Trigger({}, size));
    AddRow(barrier, Shape("Leg", MeshKind::Box, "#6B6F75", {}, {0.14f, 1.2f, 0.14f}),
           {-0.75f, 0.75f});
    AddRow(barrier, Shape("Foot", MeshKind::Box, "#4A4E55", {0, -0.55f, 0}, {0.3f, 0.1f, 0.5f}),
           {-0.75f, 0.75f});
    for (float y : {0.3f, -0.15f}) {
        // Dark behind the white blocks, so they never melt into a pale track.
        barrier.Children.push_back(
            Shape("Backing", MeshKind::Box, "#3A3A40", {0, y, 0.03f}, {1.84f, 0.36f, 0.1f}));
        for (int i = 0; i < 5; ++i) {
            const float x = -0.72f + 0.36f * static_cast<float>(i);
            barrier.Children.push_back(Shape("Board", MeshKind::Box,
                                             i % 2 == 0 ? "#E03A3A" : "#F4F4F4", {x, y, 0},
                                             {0.36f, 0.32f, 0.12f}));
        }
    }
    return barrier;
}

// Iron bars each side of a steel door, with spear tips over the top rail.
SceneObjectDesc IronFence(const Placement& at, float) {
    const Float3 size = {2.2f, 2.2f, 0.2f};
    SceneObjectDesc fence = Assembly(at.Name, at.Ground, at.Yaw, 1.1f, Trigger({}, size));
    AddFenceFrame(fence, size, "#4A4E55");
    const std::initializer_list<float> bars = {-0.9f, -0.7f, 0.7f, 0.9f};
    AddRow(fence, Shape("Bar", MeshKind::Cylinder, "#5C6169", {}, {0.07f, 1, 0.07f}), bars);
    AddRow(fence, Shape("Tip", MeshKind::Cone, "#5C6169", {0, 1.2f, 0}, {0.14f, 0.22f, 0.14f}),
           bars);
    fence.Children.push_back(AirDoor(1.1f, "#5B7FA6"));
    return fence;
}

// A lattice of thin wires each side of its door.
SceneObjectDesc MeshFence(const Placement& at, float) {
    const Float3 size = {2.6f, 2.4f, 0.08f};
    SceneObjectDesc fence = Assembly(at.Name, at.Ground, at.Yaw, 1.2f, Trigger({}, size));
    AddFenceFrame(fence, size, "#9AA0A6");
    AddRow(fence, Shape("Wire", MeshKind::Box, "#C9CED3", {}, {0.03f, 2.3f, 0.03f}),
           {-1.05f, -0.85f, -0.65f, 0.65f, 0.85f, 1.05f});
    for (float y : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
        AddRow(fence, Shape("Wire", MeshKind::Box, "#C9CED3", {0, y, 0}, {0.7f, 0.03f, 0.03f}),
               {-0.9f, 0.9f});
    }
    fence.Children.push_back(AirDoor(1.2f, "#6FA8DC"));
    return fence;
}

// A glowing pool inside a rim of dark crust, with hotter spots.
SceneObjectDesc Magma(const Placement& at, float) {
    SceneObjectDesc pool =
        Simple(at.Name, {MeshKind::Plane, "#FF7A1A", {2.4f, 1, 4}, 0.02f}, at.Ground, at.Yaw);
    pool.Mesh->Emission = 1;
    const SceneObjectDesc crust[] = {
        Shape("Crust", MeshKind::Box, "#4A1C10", {-1.25f, 0, 0}, {0.2f, 0.1f, 4.2f}),
        Shape("Crust", MeshKind::Box, "#4A1C10", {1.25f, 0, 0}, {0.2f, 0.1f, 4.2f}),
        Shape("Crust", MeshKind::Box, "#4A1C10", {0, 0, -2.05f}, {2.7f, 0.1f, 0.2f}),
        Shape("Crust", MeshKind::Box, "#4A1C10", {0, 0, 2.05f}, {2.7f, 0.1f, 0.2f}),
    };
    for (const SceneObjectDesc& part : crust) {
        pool.Children.push_back(Unscaled(part, pool));
    }
    const SceneObjectDesc spots[] = {
        Shape("Hot", MeshKind::Sphere, "#FFD54A", {-0.5f, 0, 0.9f}, {0.7f, 0.06f, 0.6f}),
        Shape("Hot", MeshKind::Sphere, "#FFD54A", {0.55f, 0, -0.8f}, {0.5f, 0.06f, 0.9f}),
        Shape("Hot", MeshKind::Sphere, "#FFE98A", {0.2f, 0, 0.1f}, {0.35f, 0.05f, 0.35f}),
    };
    for (const SceneObjectDesc& part : spots) {
        pool.Children.push_back(Glowing(Unscaled(part, pool)));
    }
    return pool;
}

// A musketeer: a blue coat, a plumed hat and a musket aimed down the track.
SceneObjectDesc Npc(const Placement& at, float) {
    SceneObjectDesc npc = Assembly(at.Name, at.Ground, at.Yaw + 180, 0.9f, Capsule(0.4f, 1.8f));
    npc.Animator = "Npc";
    npc.Children.push_back(
        Shape("Coat", MeshKind::Capsule, "#2F4F9F", {0, -0.2f, 0}, {0.7f, 0.55f, 0.55f}));
    npc.Children.push_back(Shape("Sash", MeshKind::Box, "#F2F2F2", {0, -0.1f, 0.27f},
                                 {0.1f, 0.8f, 0.04f}, {0, 0, 30}));
    AddRow(npc, Shape("Boot", MeshKind::Box, "#2A1E16", {0, -0.8f, 0.05f}, {0.22f, 0.2f, 0.34f}),
           {-0.16f, 0.16f});
    npc.Children.push_back(
        Shape("Head", MeshKind::Sphere, "#F1C9A0", {0, 0.55f, 0}, {0.42f, 0.42f, 0.42f}));
    SceneObjectDesc hat = Empty("Hat", {0, 0.74f, 0});
    hat.Children.push_back(Shape("Brim", MeshKind::Cylinder, "#2B2B35", {}, {0.78f, 0.02f, 0.78f}));
    hat.Children.push_back(
        Shape("Crown", MeshKind::Cylinder, "#2B2B35", {0, 0.12f, 0}, {0.38f, 0.12f, 0.38f}));
    hat.Children.push_back(Shape("Plume", MeshKind::Capsule, "#E0402E", {0.2f, 0.2f, -0.05f},
                                 {0.09f, 0.16f, 0.09f}, {0, 0, -35}));
    npc.Children.push_back(std::move(hat));
    // Held across the chest, the barrel up over the left shoulder.
    SceneObjectDesc musket = Empty("Musket", {0.05f, -0.05f, 0.34f}, {0, 0, 38});
    musket.Children.push_back(
        Shape("Barrel", MeshKind::Cylinder, "#3A3A40", {0, 0.35f, 0}, {0.06f, 0.5f, 0.06f}));
    musket.Children.push_back(
        Shape("Stock", MeshKind::Box, "#6B4226", {0, -0.3f, 0}, {0.1f, 0.4f, 0.1f}));
    npc.Children.push_back(std::move(musket));
    for (Float3 hand : {Float3{-0.1f, 0.15f, 0.38f}, Float3{0.23f, -0.28f, 0.38f}}) {
        npc.Children.push_back(
            Shape("Hand", MeshKind::Sphere, "#F1C9A0", hand, {0.13f, 0.13f, 0.13f}));
    }
    return npc;
}

// A sign across the track on two posts, its hint written on the side the character comes from.
SceneObjectDesc DialogBox(const Placement& at, float width) {
    // Spans the track so that the character cannot miss it.
    Float3 ground = at.Ground;
    const float yaw = at.Yaw * std::numbers::pi_v<float> / 180;
    ground[0] -= at.Lane * std::cos(yaw);
    ground[2] += at.Lane * std::sin(yaw);
    SceneObjectDesc dialog =
        Assembly(at.Name, ground, at.Yaw, 0, Trigger({0, 0.8f, 0}, {width, 1.6f, 0.15f}));
    // Low enough that the camera behind the character looks over it.
    AddRow(dialog, Shape("Post", MeshKind::Box, "#8B5A2B", {0, 0.85f, 0}, {0.15f, 1.7f, 0.15f}),
           {-width / 2 + 0.1f, width / 2 - 0.1f});
    dialog.Children.push_back(
        Shape("Frame", MeshKind::Box, "#FFB020", {0, 0.95f, 0.03f}, {width - 0.2f, 1.3f, 0.08f}));
    dialog.Children.push_back(
        Shape("Board", MeshKind::Box, "#FFF3C4", {0, 0.95f, -0.02f}, {width - 0.45f, 1.1f, 0.06f}));
    SceneObjectDesc hint = Empty("Hint", {0, 0.95f, -0.06f});
    hint.Text = TextDesc{at.Type == 1 ? "Release" : "Hold", 0.5f, Hex("#3A2A10")};
    dialog.Children.push_back(std::move(hint));
    return dialog;
}

// Slanting black stripes over a yellow strip across the track.
SceneObjectDesc Warningbar(const Placement& at, float width) {
    constexpr float depth = 0.8f, pitch = 0.7f;
    SceneObjectDesc bar =
        Assembly(at.Name, at.Ground, at.Yaw, 0.03f, Trigger({}, {width, 0.06f, depth}));
    bar.Children.push_back(Shape("Strip", MeshKind::Box, "#FFD23F", {}, {width, 0.06f, depth}));
    const int stripes = static_cast<int>((width - 0.6f) / pitch) + 1;
    for (int i = 0; i < stripes; ++i) {
        const float x = pitch * (static_cast<float>(i) - static_cast<float>(stripes - 1) / 2);
        bar.Children.push_back(Shape("Stripe", MeshKind::Box, "#1A1A1A", {x, 0.005f, 0},
                                     {0.25f, 0.06f, 0.85f}, {0, 45, 0}));
    }
    return bar;
}

// A drawbridge of planks between two stone posts, stood up across the track until lowered.
SceneObjectDesc Bridge(float lane, float width) {
    SceneObjectDesc bridge = Empty("Bridge", {-lane, 0, 10});
    SceneObjectDesc deck = Shape("Deck", MeshKind::Box, "#8B5A2B", {0, 2.5f, 0}, {width, 5, 0.3f});
    for (float y : {1.0f, 2.5f, 4.0f}) {
        deck.Children.push_back(Unscaled(
            Shape("Beam", MeshKind::Box, "#5E3A1A", {0, y - 2.5f, -0.18f}, {width, 0.3f, 0.1f}),
            deck));
    }
    bridge.Children.push_back(std::move(deck));
    return bridge;
}

SceneObjectDesc Press(const Placement& at, float width) {
    SceneObjectDesc press = Empty(at.Name, at.Ground, {0, at.Yaw, 0});
    press.Collider = Trigger({0, 0.5f, 0}, {1.6f, 1, 1.6f});
    press.Children.push_back(
        Shape("Base", MeshKind::Cylinder, "#5A5F66", {0, 0.05f, 0}, {1.6f, 0.05f, 1.6f}));
    press.Children.push_back(
        Shape("BlueBtn", MeshKind::Cylinder, "#3F7FFF", {0, 0.2f, 0}, {1, 0.1f, 1}));
    SceneObjectDesc green =
        Shape("GreenBtn", MeshKind::Cylinder, "#46D160", {0, 0.13f, 0}, {1, 0.03f, 1});
    green.Active = false;
    press.Children.push_back(std::move(green));
    press.Children.push_back(Bridge(at.Lane, width));
    AddRow(press, Shape("BridgePost", MeshKind::Box, "#8A8A8A", {0, 2.75f, 10}, {0.3f, 5.5f, 0.3f}),
           {-at.Lane - width / 2 - 0.2f, -at.Lane + width / 2 + 0.2f});
    return press;
}

// A floor fan: a grille under a hub with three pitched blades, which its behaviour turns.
SceneObjectDesc Fan(const Placement& at, float) {
    SceneObjectDesc fan = Empty(at.Name, at.Ground, {0, at.Yaw, 0});
    fan.Collider = Trigger({0, 1, 0}, {1.8f, 2, 1.8f});
    fan.Children.push_back(
        Shape("Base", MeshKind::Cylinder, "#D8DDE3", {0, 0.1f, 0}, {1.8f, 0.1f, 1.8f}));
    fan.Children.push_back(
        Shape("Grille", MeshKind::Cylinder, "#3A3F46", {0, 0.21f, 0}, {1.6f, 0.01f, 1.6f}));
    SceneObjectDesc blade = Empty("FanBlade", {0, 0.32f, 0});
    blade.Children.push_back(Shape("Hub", MeshKind::Cylinder, "#F2F2F2", {}, {0.3f, 0.06f, 0.3f}));
    for (int i = 0; i < 3; ++i) {
        const float angle = 120 * static_cast<float>(i);
        const float radians = angle * std::numbers::pi_v<float> / 180;
        blade.Children.push_back(Shape("Blade", MeshKind::Box, "#FFFFFF",
                                       {0.45f * std::cos(radians), 0, 0.45f * std::sin(radians)},
                                       {0.75f, 0.03f, 0.26f}, {15, -angle, 0}));
    }
    fan.Children.push_back(std::move(blade));
    return fan;
}

// A pad on a coiled spring over a base plate.
SceneObjectDesc Spring(const Placement& at, float) {
    SceneObjectDesc spring = Empty(at.Name, at.Ground, {0, at.Yaw, 0});
    spring.Collider = Trigger({0, 0.5f, 0}, {1.4f, 1, 1.4f});
    spring.Children.push_back(
        Shape("Base", MeshKind::Cylinder, "#2E8B4A", {0, 0.04f, 0}, {1.4f, 0.04f, 1.4f}));
    spring.Children.push_back(
        Shape("Coil", MeshKind::Coil, "#C8CDD2", {0, 0.17f, 0}, {0.9f, 0.22f, 0.9f}));
    spring.Children.push_back(
        Shape("SpringBtn", MeshKind::Cylinder, "#E8453C", {0, 0.3f, 0}, {1.1f, 0.04f, 1.1f}));
    return spring;
}

// A plate of steel spikes.
SceneObjectDesc Pricks(const Placement& at, float) {
    SceneObjectDesc pricks =
        Assembly(at.Name, at.Ground, at.Yaw, 0.15f, Trigger({}, {1.6f, 0.3f, 1.6f}));
    pricks.Children.push_back(
        Shape("Plate", MeshKind::Box, "#3A3A40", {0, -0.11f, 0}, {1.6f, 0.08f, 1.6f}));
    for (float z : {-0.5f, 0.0f, 0.5f}) {
        AddRow(pricks,
               Shape("Spike", MeshKind::Cone, "#B8BEC6", {0, 0.15f, z}, {0.3f, 0.45f, 0.3f}),
               {-0.5f, 0, 0.5f});
    }
    return pricks;
}

// The pipe's behaviour reads the local z of "TargetZ" as the distance along the track where
// the ride puts the character down, so it holds that distance rather than a place in the pipe.
SceneObjectDesc RideEnd(float trackDistance) {
    return Empty("TargetZ", {0, 0, trackDistance});
}

// A pipe lying along the track with rims at both ends and a dark mouth to ride into.
SceneObjectDesc Waterpipe(const Placement& at, float) {
    constexpr float length = LevelGenerator::WaterpipeLength;
    SceneObjectDesc pipe = Empty(at.Name, at.Ground, {0, at.Yaw, 0});
    pipe.Collider = Trigger({0, 1.2f, 0.5f}, {2, 2.4f, 1});
    pipe.Animator = "Waterpipe";
    pipe.Children.push_back(Shape("Pipe", MeshKind::Cylinder, "#1FA59A", {0, 1.2f, length / 2},
                                  {2, length / 2, 2}, {90, 0, 0}));
    pipe.Children.push_back(
        Shape("Sphere2", MeshKind::Sphere, "#BFF5F0", {0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}));
    pipe.Children.push_back(RideEnd(at.Distance + length));
    for (float z : {0.0f, length}) {
        pipe.Children.push_back(Shape("Rim", MeshKind::Cylinder, "#14776F", {0, 1.2f, z},
                                      {2.3f, 0.15f, 2.3f}, {90, 0, 0}));
    }
    pipe.Children.push_back(Shape("Mouth", MeshKind::Cylinder, "#0B2F33", {0, 1.2f, -0.16f},
                                  {1.7f, 0.01f, 1.7f}, {90, 0, 0}));
    return pipe;
}

// Dark iron bars, each tipped with a flame.
SceneObjectDesc FireFence(const Placement& at, float) {
    const Float3 size = {2, 1.6f, 0.3f};
    SceneObjectDesc fence = Assembly(at.Name, at.Ground, at.Yaw, 0.8f, Trigger({}, size));
    AddRow(fence, Shape("Post", MeshKind::Box, "#3A2A2A", {}, {0.14f, 1.6f, 0.14f}),
           {-0.93f, 0.93f});
    fence.Children.push_back(
        Shape("BottomRail", MeshKind::Box, "#3A2A2A", {0, -0.7f, 0}, {2, 0.12f, 0.2f}));
    const std::initializer_list<float> bars = {-0.72f, -0.48f, -0.24f, 0, 0.24f, 0.48f, 0.72f};
    AddRow(fence, Shape("Bar", MeshKind::Cylinder, "#7A2818", {0, -0.1f, 0}, {0.07f, 0.6f, 0.07f}),
           bars);
    AddRow(fence,
           Glowing(Shape("Ember", MeshKind::Cone, "#FFD23F", {0, 0.62f, 0}, {0.22f, 0.3f, 0.22f})),
           bars);
    AddRow(fence,
           Glowing(Shape("Flame", MeshKind::Cone, "#FF5A14", {0, 0.8f, 0}, {0.15f, 0.45f, 0.15f})),
           bars);
    return fence;
}

SceneObjectDesc Money(const Placement& at, float) {
    // Stands on its edge like a coin.
    return Simple(at.Name, {MeshKind::Cylinder, "#FFC83D", {0.8f, 0.1f, 0.8f}, 1}, at.Ground,
                  at.Yaw, 90);
}

const ItemBuilder& BuilderFor(std::string_view kind) {
    static const std::pair<std::string_view, ItemBuilder> builders[] = {
        {"Bubble", Bubble},
        {"Tube", Tube},
        {"Barrier", Barrier},
        {"IronFence", IronFence},
        {"MeshFence", MeshFence},
        {"Magma", Magma},
        {"Npc", Npc},
        {"DialogBox", DialogBox},
        {"Warningbar", Warningbar},
        {"Press", Press},
        {"Fan", Fan},
        {"Spring", Spring},
        {"Pricks", Pricks},
        {"Waterpipe", Waterpipe},
        {"FireFence", FireFence},
        {"Money", Money},
    };
    return std::find_if(std::begin(builders), std::end(builders),
                        [&](const auto& entry) { return entry.first == kind; })
        ->second;
}

// NPCs and dialog boxes carry their side and type in their names. An NPC faces the oncoming
// player and "NPC1" flies off to its own left, the track's right: each flies off its own side.
std::string ItemName(const ItemPlacement& item, size_t index) {
    if (item.Kind == "Npc") {
        return item.Lane < 0 ? "NPC2" : "NPC1";
    }
    if (item.Kind == "DialogBox") {
        return Format("DialogBox{0}", item.Type);
    }
    return Format("{0} {1}", item.Kind, index);
}

SceneObjectDesc Group(const LevelDescription& level, std::string_view kind) {
    SceneObjectDesc group = Empty(std::string(kind));
    size_t index = 0;
    for (const ItemPlacement& item : level.Items) {
        if (item.Kind != kind) {
            continue;
        }
        for (int i = 0; i < item.Count; ++i) {
            const float distance = item.At + item.Every * static_cast<float>(i);
            const TrackPose pose = LevelGenerator::RouteAt(level, distance);
            const Placement at{ItemName(item, ++index),
                               pose.Right(item.Lane),
                               pose.Yaw,
                               item.Lane,
                               item.Type,
                               distance};
            group.Children.push_back(BuilderFor(kind)(at, level.Width));
        }
    }
    return group;
}

SceneObjectDesc Line(std::string name, float z, float width, std::string_view color) {
    SceneObjectDesc line = Empty(std::move(name), {0, 0, z});
    line.Collider = Trigger({0, 1.5f, 0}, {width + 2, 3, 0.5f});
    // A plane, which the renderer keeps over the track it lies on.
    line.Children.push_back(Shape("Mark", MeshKind::Plane, color, {0, 0.02f, 0}, {width, 1, 0.6f}));
    return line;
}

constexpr std::string_view BossSkin = "#6E9E4E";

// A limb that the animation poses and that goes limp when the boss is thrown: a kinematic
// rigid body carrying its parts.
SceneObjectDesc Limb(std::string name, Float3 position, float mass) {
    SceneObjectDesc limb = Empty(std::move(name), position);
    limb.Rigidbody = RigidbodyDesc{mass, true, true};
    return limb;
}

SceneObjectDesc BossHead() {
    SceneObjectDesc head = Limb("Head", {0, 1.55f, 0.05f}, 2);
    head.Children.push_back(Shape("Skull", MeshKind::Sphere, BossSkin, {}, {1.3f, 1.25f, 1.2f}));
    AddRow(head, Shape("Eye", MeshKind::Sphere, "#F4F0E0", {0, 0.15f, 0.5f}, {0.3f, 0.26f, 0.2f}),
           {-0.28f, 0.28f});
    AddRow(head,
           Glowing(Shape("Pupil", MeshKind::Sphere, "#E0241A", {0, 0.13f, 0.59f},
                         {0.13f, 0.13f, 0.08f})),
           {-0.28f, 0.28f});
    for (float side : {-1.0f, 1.0f}) {
        head.Children.push_back(Shape("Brow", MeshKind::Box, "#2A3A1E",
                                      {0.28f * side, 0.33f, 0.53f}, {0.36f, 0.08f, 0.1f},
                                      {0, 0, 18 * side}));
        head.Children.push_back(Shape("Horn", MeshKind::Cone, "#EDE3C8",
                                      {0.45f * side, 0.75f, -0.05f}, {0.26f, 0.6f, 0.26f},
                                      {0, 0, -25 * side}));
    }
    return head;
}

// An arm hanging from a shoulder (side -1 left, 1 right) down to its hand.
SceneObjectDesc BossArm(std::string name, float side) {
    SceneObjectDesc arm = Limb(std::move(name), {1.3f * side, 0.05f, 0.1f}, 1);
    arm.Children.push_back(
        Shape("Arm", MeshKind::Capsule, BossSkin, {}, {0.5f, 0.6f, 0.5f}, {0, 0, 12 * side}));
    arm.Children.push_back(Shape("Hand", MeshKind::Sphere, BossSkin, {0.12f * side, -0.65f, 0.1f},
                                 {0.55f, 0.55f, 0.55f}));
    return arm;
}

// Held up in the hand, its head leaning back over the shoulder.
SceneObjectDesc Hammer(Float3 hand) {
    SceneObjectDesc hammer = Empty("Hammer", hand, {-20, 0, 0});
    hammer.Children.push_back(
        Shape("Handle", MeshKind::Cylinder, "#6B4226", {0, 1, 0}, {0.16f, 1.1f, 0.16f}));
    hammer.Children.push_back(
        Shape("HammerHead", MeshKind::Box, "#7A7F88", {0, 2.1f, 0}, {0.6f, 0.6f, 1.1f}));
    hammer.Children.push_back(Shape("Spike", MeshKind::Cone, "#B8BEC6", {0, 2.1f, 0.75f},
                                    {0.3f, 0.4f, 0.3f}, {90, 0, 0}));
    return hammer;
}

// A horned brute in a purple tunic with a war hammer, 4.4 m tall, its centre at position and
// facing back down the track. Its head and arms are the limbs the ragdoll throws.
SceneObjectDesc Boss(Float3 position) {
    SceneObjectDesc boss = Empty("Boss1", position, {0, 180, 0});
    boss.Collider = Capsule(1.2f, 4.4f);
    boss.Animator = "Boss";
    AddRow(boss, Shape("Leg", MeshKind::Capsule, "#3B1F5A", {0, -1.6f, 0}, {0.6f, 0.6f, 0.6f}),
           {-0.5f, 0.5f});
    boss.Children.push_back(
        Shape("Body", MeshKind::Capsule, "#5B2C83", {0, -0.1f, 0}, {2, 1.1f, 1.6f}));
    boss.Children.push_back(
        Shape("Belt", MeshKind::Cylinder, "#2A1A10", {0, -0.6f, 0}, {2.05f, 0.08f, 1.65f}));
    boss.Children.push_back(
        Shape("Clasp", MeshKind::Box, "#E8C14A", {0, -0.6f, 0.82f}, {0.4f, 0.28f, 0.08f}));
    AddRow(boss,
           Shape("Shoulder", MeshKind::Sphere, "#43306B", {0, 0.75f, 0}, {0.75f, 0.6f, 0.75f}),
           {-1.0f, 1.0f});
    boss.Children.push_back(BossHead());
    boss.Children.push_back(BossArm("ArmL", -1));
    SceneObjectDesc right = BossArm("ArmR", 1);
    right.Children.push_back(Hammer({0.12f, -0.65f, 0.1f}));
    boss.Children.push_back(std::move(right));
    return boss;
}

// Stands at the track's end, which faces +z: the boss's flight and the labels run along +z.
SceneObjectDesc End(const LevelDescription& level) {
    const TrackPose end = PoseAt(level, level.TrackLength());
    SceneObjectDesc root = Empty("END", {end.X, 0, end.Z});
    const float bossZ = level.Battle + 6;
    root.Children.push_back(Line("EndLine", 0, level.Width, "#FFFFFF"));
    root.Children.push_back(Line("BattleLine", level.Battle, level.Width, "#E03A3A"));
    root.Children.push_back(Boss({0, 2.2f, bossZ}));
    root.Children.push_back(
        Shape("Slice", MeshKind::Box, "#F0F0F0", {0, 0.02f, bossZ}, {2.5f, 0.02f, 1}));
    SceneObjectDesc numList = Empty("NumList", {0, 0, bossZ});
    SceneObjectDesc label = Empty("Num", {level.Width / 2 + 1, 0.05f, 0}, {90, 0, 0});
    label.Text = TextDesc{"x1.0", 0.8f, Color::White()};
    numList.Children.push_back(std::move(label));
    root.Children.push_back(std::move(numList));
    return root;
}

SceneObjectDesc LightObject(const Palette& palette) {
    SceneObjectDesc light = Empty("Light", {0, 10, 0}, {50, -30, 0});
    light.Light = LightDesc{Hex(palette.Light), 1};
    return light;
}

SceneObjectDesc CameraRig(int theme) {
    SceneObjectDesc rig = Empty("CameraFollower");
    rig.Tag = LevelReader::CameraFollowerTag;
    rig.Presets = PresetList{{"SceneTheme", static_cast<float>(theme)}};
    SceneObjectDesc arm = Empty("Arm", {}, {StartArmPitch, 0, 0});
    arm.Children.push_back(Empty("CameraPoint", {0, StartCameraPointY, StartCameraPointZ}));
    rig.Children.push_back(std::move(arm));
    return rig;
}

SceneObjectDesc TrackObject(const LevelDescription& level, const Palette& palette) {
    SceneObjectDesc track = Empty("Track");
    track.Tag = LevelReader::SplineTag;
    track.Mesh = MeshDesc{MeshKind::Ribbon, Hex(palette.Track), false};
    track.Spline = SplineDesc{TrackPoints(level), false, {}};
    track.Presets = PresetList{{"Width", level.Width}};
    return track;
}

// One solid slab under the whole level, the end section's flight room included.
SceneObjectDesc Ground(const std::vector<Float3>& points, const Palette& palette) {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const Float3& p : points) {
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minZ = std::min(minZ, p[2]);
        maxZ = std::max(maxZ, p[2] + FlightRoom);
    }
    SceneObjectDesc ground = Shape(
        "Ground", MeshKind::Box, palette.Ground, {(minX + maxX) / 2, -0.5f, (minZ + maxZ) / 2},
        {maxX - minX + 2 * GroundMargin, 1, maxZ - minZ + 2 * GroundMargin});
    ground.Mesh->CastShadows = false;
    ground.Collider = ColliderDesc{};
    return ground;
}

// Blocks on alternate sides of the track, sizes varied by a fixed pattern.
SceneObjectDesc Scenery(const LevelDescription& level, const Palette& palette) {
    SceneObjectDesc scenery = Empty("Scenery");
    int index = 0;
    for (float at = PropSpacing / 2; at < level.TrackLength(); at += PropSpacing, ++index) {
        const float side = index % 2 == 0 ? -1.f : 1.f;
        const float lane = side * (level.Width / 2 + 3 + static_cast<float>(index % 3));
        const float height = 1.5f + 0.5f * static_cast<float>(index * 7 % 5);
        const TrackPose pose = PoseAt(level, at);
        Float3 position = pose.Right(lane);
        position[1] = height / 2;
        scenery.Children.push_back(Shape(Format("Prop {0}", index + 1), MeshKind::Box,
                                         index % 3 == 0 ? palette.PropB : palette.PropA, position,
                                         {1.5f, height, 1.5f}, {0, pose.Yaw, 0}));
    }
    return scenery;
}

// ---- gaps ----

// A rectangle on the ground plane.
struct Area {
    float MinX, MaxX, MinZ, MaxZ;
};

// Launchers stand this far apart across the track: closer than a spring's width plus the
// character's, so a character anywhere on the track touches one.
constexpr float LauncherSpacing = 1.5f;
// The dead volume below a gap starts this far below the ground's top and is this deep.
constexpr float BoundaryTop = -0.3f;
constexpr float BoundaryDepth = 4;

// The hole a gap cuts through the ground; gaps lie where the track heads along +z.
Area Hole(const LevelDescription& level, const TrackGap& gap) {
    const TrackPose start = PoseAt(level, gap.At);
    const float half = level.Width / 2 + LevelGenerator::GapMargin;
    return {start.X - half, start.X + half, start.Z, start.Z + gap.Length};
}

// The description's items and, before each gap, a row of its launchers across the track.
LevelDescription WithLaunchers(LevelDescription level) {
    for (const TrackGap& gap : level.Gaps) {
        const int count = static_cast<int>(std::ceil(level.Width / LauncherSpacing));
        for (int i = 0; i < count; ++i) {
            ItemPlacement launcher;
            launcher.Kind = gap.Launcher;
            launcher.At = gap.At - LevelGenerator::GapLaunchLead;
            launcher.Lane =
                (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * LauncherSpacing;
            level.Items.push_back(launcher);
        }
    }
    return level;
}

// The ground's slab less the holes, as pieces of the same slab: bands between the holes'
// edges along z, each split around the holes that cross it.
SceneObjectDesc WithHoles(SceneObjectDesc slab, const LevelDescription& level) {
    if (level.Gaps.empty()) {
        return slab;
    }
    const Area whole = {slab.Position[0] - slab.Scale[0] / 2, slab.Position[0] + slab.Scale[0] / 2,
                        slab.Position[2] - slab.Scale[2] / 2, slab.Position[2] + slab.Scale[2] / 2};
    std::vector<Area> holes;
    std::vector<float> edges = {whole.MinZ, whole.MaxZ};
    for (const TrackGap& gap : level.Gaps) {
        holes.push_back(Hole(level, gap));
        edges.insert(edges.end(), {holes.back().MinZ, holes.back().MaxZ});
    }
    std::sort(edges.begin(), edges.end());
    std::sort(holes.begin(), holes.end(),
              [](const Area& a, const Area& b) { return a.MinX < b.MinX; });
    SceneObjectDesc ground = Empty(slab.Name);
    const auto add = [&](float minX, float maxX, float minZ, float maxZ) {
        SceneObjectDesc piece = slab;
        piece.Name = Format("{0} {1}", slab.Name, ground.Children.size() + 1);
        piece.Position = Rounded({(minX + maxX) / 2, slab.Position[1], (minZ + maxZ) / 2});
        piece.Scale = Rounded({maxX - minX, slab.Scale[1], maxZ - minZ});
        ground.Children.push_back(std::move(piece));
    };
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        float x = whole.MinX;
        for (const Area& hole : holes) {
            if (hole.MinZ <= edges[i] && hole.MaxZ >= edges[i + 1]) {
                add(x, hole.MinX, edges[i], edges[i + 1]);
                x = hole.MaxX;
            }
        }
        add(x, whole.MaxX, edges[i], edges[i + 1]);
    }
    return ground;
}

void Append(std::vector<Float3>& road, Float3 point) {
    if (road.empty() || road.back() != point) {
        road.push_back(point);
    }
}

// The track keeps its whole spline, which the character follows; its ribbon is drawn as
// roads that stop at each gap's edges. Gaps are longer than the points' spacing, so a point
// of the track lies in each.
SceneObjectDesc WithBreaks(SceneObjectDesc track, const LevelDescription& level) {
    if (level.Gaps.empty()) {
        return track;
    }
    std::vector<Area> holes;
    for (const TrackGap& gap : level.Gaps) {
        holes.push_back(Hole(level, gap));
    }
    std::vector<std::vector<Float3>> roads(1);
    const Area* inside = nullptr;
    for (const Float3& point : track.Spline->Points) {
        const auto hole = std::find_if(holes.begin(), holes.end(), [&](const Area& area) {
            return point[0] > area.MinX && point[0] < area.MaxX && point[2] > area.MinZ &&
                   point[2] < area.MaxZ;
        });
        const Area* now = hole == holes.end() ? nullptr : &*hole;
        if (now != nullptr && now != inside) {
            const float x = (now->MinX + now->MaxX) / 2;
            Append(roads.back(), Rounded({x, 0, now->MinZ}));
            roads.push_back({Rounded({x, 0, now->MaxZ})});
        }
        inside = now;
        if (now == nullptr) {
            Append(roads.back(), point);
        }
    }
    for (size_t i = 0; i < roads.size(); ++i) {
        SceneObjectDesc road = Empty(Format("Road {0}", i + 1));
        road.Mesh = track.Mesh;
        road.Spline = SplineDesc{roads[i], false, {}};
        road.Presets = track.Presets;
        track.Children.push_back(std::move(road));
    }
    track.Mesh.reset();
    return track;
}

// Below each gap, a volume on the "Boundary" layer that kills whoever falls in, over a dark
// floor that shows the hole.
SceneObjectDesc Boundaries(const LevelDescription& level) {
    SceneObjectDesc boundaries = Empty("Boundaries");
    for (const TrackGap& gap : level.Gaps) {
        const Area hole = Hole(level, gap);
        const Float3 size = {hole.MaxX - hole.MinX, BoundaryDepth, hole.MaxZ - hole.MinZ};
        SceneObjectDesc volume =
            Empty(Format("Boundary {0}", boundaries.Children.size() + 1),
                  {(hole.MinX + hole.MaxX) / 2, 0, (hole.MinZ + hole.MaxZ) / 2});
        volume.Layer = Constant::Layer::BoundaryLayerId();
        // A little inside the hole, so that it never touches the ground around it.
        volume.Collider = Trigger({0, BoundaryTop - BoundaryDepth / 2, 0},
                                  {size[0] - 0.1f, size[1], size[2] - 0.1f});
        volume.Children.push_back(
            Shape("Pit", MeshKind::Box, "#1E1A18", {0, -1.05f, 0}, {size[0], 0.1f, size[2]}));
        boundaries.Children.push_back(std::move(volume));
    }
    return boundaries;
}

// ---- forks ----

// How far the side road runs right of the track, and how many degrees it turns from the
// track's heading, at a distance along the fork: out and back on a cosine.
struct ForkOffset {
    float Aside = 0;
    float Turn = 0;
};

ForkOffset OffsetAt(const TrackFork& fork, float distance) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float u = (distance - fork.At) / fork.Length;
    const float slope = fork.Aside * pi * std::sin(2 * pi * u) / fork.Length;
    return {fork.Aside * (1 - std::cos(2 * pi * u)) / 2, std::atan(slope) * 180 / pi};
}

size_t NearestPoint(const std::vector<Float3>& points, const TrackPose& pose) {
    const auto away = [&](const Float3& point) {
        return std::hypot(point[0] - pose.X, point[2] - pose.Z);
    };
    const auto nearest =
        std::min_element(points.begin(), points.end(),
                         [&](const Float3& a, const Float3& b) { return away(a) < away(b); });
    return static_cast<size_t>(nearest - points.begin());
}

// A wall across the closed way, halfway along the fork.
SceneObjectDesc Barricade(const LevelDescription& level, const TrackFork& fork,
                          const Palette& palette) {
    const TrackPose middle = PoseAt(level, fork.At + fork.Length / 2);
    return Shape("Barricade", MeshKind::Box, palette.PropA, {middle.X, 0.6f, middle.Z},
                 {level.Width, 1.2f, 0.6f}, {0, middle.Yaw, 0});
}

// Each fork's side road, "Fork N" below the track: a ribbon whose spline leaves the track's
// point nearest the fork's start and joins it again at the point nearest its end, with a
// junction at each end; the track's junction comes first, so the character takes the fork.
SceneObjectDesc WithForks(SceneObjectDesc track, const LevelDescription& level,
                          const Palette& palette) {
    SplineDesc& spline = *track.Spline;
    for (size_t i = 0; i < level.Forks.size(); ++i) {
        const TrackFork& fork = level.Forks[i];
        const size_t leave = NearestPoint(spline.Points, PoseAt(level, fork.At));
        const size_t rejoin = NearestPoint(spline.Points, PoseAt(level, fork.At + fork.Length));
        std::vector<Float3> points = {spline.Points[leave]};
        const int steps =
            std::max(2, static_cast<int>(std::ceil(fork.Length / LevelGenerator::PointSpacing)));
        for (int k = 1; k < steps; ++k) {
            const float distance = fork.At + fork.Length * static_cast<float>(k) / steps;
            const TrackPose pose = LevelGenerator::RouteAt(level, distance);
            points.push_back(Rounded({pose.X, 0, pose.Z}));
        }
        points.push_back(spline.Points[rejoin]);
        const std::string name = Format("Fork {0}", i + 1);
        SceneObjectDesc road = Empty(name);
        road.Mesh = MeshDesc{MeshKind::Ribbon, Hex(palette.Track), false};
        road.Spline = SplineDesc{points, false, {{points.size() - 1, {{track.Name, rejoin}}}}};
        road.Presets = track.Presets;
        road.Children.push_back(Barricade(level, fork, palette));
        spline.Connections.push_back({leave, {{track.Name + "/" + name, 0}}});
        track.Children.push_back(std::move(road));
    }
    return track;
}

// Scenery beside the track, less the blocks that would stand on a side road.
SceneObjectDesc WithoutPropsOnForks(SceneObjectDesc scenery, const LevelDescription& level) {
    const auto onRoad = [&](const SceneObjectDesc& prop) {
        for (const TrackFork& fork : level.Forks) {
            for (float d = fork.At; d <= fork.At + fork.Length; d += 1) {
                const TrackPose road = LevelGenerator::RouteAt(level, d);
                if (std::hypot(prop.Position[0] - road.X, prop.Position[2] - road.Z) <
                    level.Width / 2 + 1.5f) {
                    return true;
                }
            }
        }
        return false;
    };
    std::erase_if(scenery.Children, onRoad);
    return scenery;
}

}  // namespace

Float3 TrackPose::Right(float lane) const {
    const float yaw = Yaw * std::numbers::pi_v<float> / 180;
    return {X + lane * std::cos(yaw), 0, Z - lane * std::sin(yaw)};
}

TrackPose LevelGenerator::PoseAt(const LevelDescription& description, float distance) {
    return Zandrel::PoseAt(description, distance);
}

TrackPose LevelGenerator::RouteAt(const LevelDescription& description, float distance) {
    TrackPose pose = Zandrel::PoseAt(description, distance);
    for (const TrackFork& fork : description.Forks) {
        if (distance > fork.At && distance < fork.At + fork.Length) {
            const ForkOffset offset = OffsetAt(fork, distance);
            const Float3 road = pose.Right(offset.Aside);
            pose = {road[0], road[2], pose.Yaw + offset.Turn};
        }
    }
    return pose;
}

SceneDocument LevelGenerator::Generate(const LevelDescription& description) {
    const Palette& palette = Palettes[description.Theme - 1];
    SceneDocument document;
    document.Name = description.Name;
    SceneObjectDesc track = TrackObject(description, palette);
    document.Objects.push_back(LightObject(palette));
    document.Objects.push_back(CameraRig(description.Theme));
    document.Objects.push_back(WithHoles(Ground(track.Spline->Points, palette), description));
    document.Objects.push_back(WithoutPropsOnForks(Scenery(description, palette), description));
    document.Objects.push_back(
        WithBreaks(WithForks(std::move(track), description, palette), description));
    if (!description.Gaps.empty()) {
        document.Objects.push_back(Boundaries(description));
    }
    const LevelDescription placed = WithLaunchers(description);
    for (std::string_view kind : LevelChecker::ItemGroups()) {
        SceneObjectDesc group = Group(placed, kind);
        if (!group.Children.empty()) {
            document.Objects.push_back(std::move(group));
        }
    }
    document.Objects.push_back(End(description));
    return document;
}

}  // namespace Zandrel
