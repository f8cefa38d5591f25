/*
 * Works in two steps: placing projects a point above each object's meshes onto the picture and
 * stores rectangles in m_boxes, and painting blends those rectangles without looking at the game
 * again. Each bar is a dark back followed by its fill, and that order must be kept because the
 * fill goes on top. Placing has to come before painting in a frame, or the bars of the last
 * placement are drawn.
 */
#include "app/render/HealthBars.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"
#include "player/MyPlayerEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

constexpr Color Back{0.08f, 0.08f, 0.1f, 0.75f};
// World size of a bar, and how small it may get on the screen before it is kept at that size.
constexpr float WorldWidth = 1.5f;
constexpr int SmallestWidth = 48;
constexpr int LargestWidth = 160;
// Metres between the top of the shape and the bar.
constexpr float Gap = 0.3f;

// Half the size of a kind's unit shape along y.
float HalfHeight(MeshKind kind) {
    // Capsules and cylinders reach from -1 to 1 along y, the other kinds from -0.5 to 0.5.
    return kind == MeshKind::Capsule || kind == MeshKind::Cylinder ? 1.0f : 0.5f;
}

// The highest world y the shown meshes of the object and its children reach.
void Top(const GameObject& object, std::optional<float>& top) {
    // Returning here leaves out the children of an inactive object too.
    if (!object.ActiveSelf()) {
        return;
    }
    if (const auto* mesh = object.GetComponent<MeshRenderer>();
        mesh && mesh->IsActiveAndEnabled() && mesh->Kind != MeshKind::Ribbon) {
        const Matrix4x4 m = object.transform()->LocalToWorldMatrix();
        const float half = HalfHeight(mesh->Kind);
        // The three bits of corner pick the signs of x, y and z: 5 is +x, -y, +z. All eight are
        // tried because a rotation can make any of them the highest.
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? half : -half,
                          corner & 4 ? 0.5f : -0.5f};
            float y = m.MultiplyPoint(local).y;
            top = top ? std::max(*top, y) : y;
        }
    }
    const Transform* transform = object.transform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        Top(*transform->GetChild(i)->gameObject(), top);
    }
}

}  // namespace

bool HealthBars::Shown() {
    return GameEntry::IsCreated() && UIExtension::HasUIForm(UIFormId::BattleForm);
}

void HealthBars::Place(const GameObject* boss, const Camera& camera, const Framebuffer& frame) {
    // Cleared before the early returns, so that bars vanish when the form closes or the player is
    // gone.
    m_boxes.clear();
    if (!Shown()) {
        return;
    }
    GameBase* mode = Game::GetInstance()->CurrentGame();
    const MyPlayerEntity* player = mode ? mode->Player() : nullptr;
    if (!player) {
        return;
    }
    PlaceOver(*player->gameObject(), player->GetPlayerProgress(), PlayerFill, camera, frame);
    // Both fractions come from the player; boss only supplies the place.
    if (boss) {
        PlaceOver(*boss, player->GetBossProgress(), BossFill, camera, frame);
    }
}

void HealthBars::PlaceOver(const GameObject& object, float fraction, Color fill,
                           const Camera& camera, const Framebuffer& frame) {
    std::optional<float> top;
    Top(object, top);
    if (!top) {
        return;
    }
    Vector3 over = object.transform()->Position();
    over.y = *top + Gap;
    const Vector3 view = camera.ToView(over);
    // With a positive Near this also keeps the divisions by view.z below away from zero and
    // negative depths.
    if (view.z < camera.Near) {
        return;
    }
    const float focal = camera.FocalPixels();
    // At a focal length of 1000, depth 10 gives 150 pixels, while depth 5 gives 300, cut to 160.
    const int width =
        std::clamp(static_cast<int>(WorldWidth * focal / view.z), SmallestWidth, LargestWidth);
    const int height = std::max(6, width / 8);
    const int centreX =
        static_cast<int>(std::lround(0.5f * frame.Width() + view.x * focal / view.z));
    // View y points up but rows count down, hence the minus.
    const int bottom =
        static_cast<int>(std::lround(0.5f * frame.Height() - view.y * focal / view.z));
    const int left = centreX - width / 2, upper = bottom - height;
    m_boxes.push_back({{left, upper, left + width, bottom}, Back});
    // Leaves a one-pixel rim of the back on each side: a bar 150 wide has 148 to fill, so half is
    // 74.
    const int inner = width - 2;
    const int filled = static_cast<int>(std::lround(inner * std::clamp(fraction, 0.0f, 1.0f)));
    m_boxes.push_back({{left + 1, upper + 1, left + 1 + filled, bottom - 1}, fill});
}

void HealthBars::Paint(Framebuffer& frame, PixelRect part) const {
    for (const Box& box : m_boxes) {
        // A box outside part gives an empty or reversed rectangle, for which BlendRect draws
        // nothing. Parts painted in one frame must not overlap, since the translucent back would
        // be blended twice.
        frame.BlendRect(std::max(box.Area.X0, part.X0), std::max(box.Area.Y0, part.Y0),
                        std::min(box.Area.X1, part.X1), std::min(box.Area.Y1, part.Y1), box.Tint);
    }
}

}  // namespace Zandrel
