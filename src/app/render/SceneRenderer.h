#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/render/Camera.h"
#include "app/render/FontText.h"
#include "app/render/Framebuffer.h"
#include "app/render/HealthBars.h"
#include "app/render/MeshBuilder.h"
#include "app/render/Rasterizer.h"
#include "app/render/UIRenderer.h"
#include "app/render/WorkerPool.h"
#include "app/render/WorldText.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/RenderSettings.h"

namespace Zandrel {

class Effect;
class Engine;
class GameObject;
class MeshRenderer;
class Scene;
class Spline;
class TextMesh;
class UICanvas;

// Draws a frame of the game: every active mesh and text of the engine's loaded scenes (the
// level, the entities and whatever survives scene changes) as seen by the camera, lit by the
// scene's light (a glowing material less so) and fogged by its render settings over their
// background colour, and every shown effect as a burst of particles that fly apart and fade
// over its keep time; then, in a battle, the hit point bars over the fighters' heads; then the
// element trees of every root canvas (the open forms' among them), and each open form that has
// no layout as a translucent panel titled with its name.
// A plane is taken to lie on something, so it is drawn a little nearer than it is and never
// fights the surface under it.
// A frame is drawn in pieces on threads kept between frames (the faces of runs of the items,
// then bands of rows); the picture is the same on any number of threads.
// Redraw draws only what changed since the frame before: while everything the scene is drawn
// from stays the same, its picture is kept and only the rows where interface elements changed
// are painted again, over the kept scene.
class SceneRenderer {
public:
    // The track's ribbon is drawn this far over its spline, so it never fights the ground.
    static constexpr float RibbonLift = 0.02f;
    static constexpr int PiecesPerThread = 4;

    // threads: how many fill the picture, the calling one among them.
    explicit SceneRenderer(int threads = 1);

    void Draw(Engine& engine, const Camera& camera, Framebuffer& frame);
    // The same picture as Draw, into a frame that holds the last picture this drew and nothing
    // else; returns the part that may differ from it (the rest is as it was), empty when
    // nothing changed.
    PixelRect Redraw(Engine& engine, const Camera& camera, Framebuffer& frame);
    // Of the last Draw, after culling whole objects (not single faces).
    size_t TrianglesDrawn() const { return m_trianglesDrawn; }

private:
    struct Item {
        const std::vector<Triangle>* Mesh;
        bool CullBackFaces;
        // Only for the track's ribbon, which is built from its spline. Both are read while
        // collecting: the workers that draw must not look up components.
        const Spline* Ribbon;
        float RibbonWidth;
        Matrix4x4 LocalToWorld;
        Color Tint;
        float Emission;
        // The share of its depth it is drawn nearer (Rasterizer::SetDepthBias).
        float DepthBias;
        float ViewDepth;
    };
    struct Text {
        const TextMesh* Mesh;
        Matrix4x4 LocalToWorld;
    };
    // What is made ready from one run of the items.
    struct Piece {
        Rasterizer::FaceList Opaque;
        Rasterizer::FaceList Translucent;
        std::vector<Triangle> Ribbon;
        size_t Triangles = 0;
        // The changes of the cost of filling its faces from row to row, one more than the rows.
        std::vector<float> RowCosts;
    };

    // What the scene's picture was drawn from, besides its items.
    struct Setting {
        Camera View;
        RenderSettings Render;
        int FrameWidth;
        int FrameHeight;
        bool HasLight;
        Vector3 LightDirection;
        Color LightColor;
        float LightIntensity;
    };
    struct TextLook {
        const TextMesh* Mesh;
        Matrix4x4 LocalToWorld;
        size_t TextStart;
        size_t TextLength;
        float Size;
        Color Tint;
    };

    // Gathers what the frame shows, in drawing order.
    void CollectAll(Engine& engine, const Camera& camera);
    void CollectScenes(Engine& engine);
    void Collect(GameObject& object, const Camera& camera);
    void AddMesh(const MeshRenderer& renderer, const Camera& camera);
    void AddBurst(const Effect& effect, const Camera& camera);
    void AddItem(const Item& item);
    void SetUp(Rasterizer& rasterizer, const Camera& camera) const;
    // How many pieces a job of the frame is cut into: a few per thread, so that threads that
    // are quicker take more of them.
    int Pieces() const;
    // Where each piece's run of the items starts, so the runs have about as many triangles.
    void Split(const std::vector<Item>& items, std::vector<size_t>& starts) const;
    // Makes the items' and texts' faces ready, and sets the filler's fog beside them.
    void PrepareFaces(Framebuffer& frame, const Camera& camera, Rasterizer& filler,
                      const RenderSettings& settings);
    void PrepareTexts(Framebuffer& frame, const Camera& camera);
    void DrawItem(const Item& item, Rasterizer& rasterizer, Piece& piece);
    void DrawRibbon(const Item& item, Rasterizer& rasterizer, Piece& piece);
    // The rows of a piece of the picture.
    PixelRect Band(const Framebuffer& frame, int index) const;
    // Where each band of the scene's fill (withForms, and of the bars and forms painted over it)
    // starts, so that the bands cost about the same.
    void SplitFill(const Framebuffer& frame, bool withForms);
    void FillScene(const Rasterizer& rasterizer, Color background, Framebuffer& frame,
                   bool withForms);
    void DrawFormsWithoutLayout(Framebuffer& frame);
    void LayOutForms(const Framebuffer& frame);
    void PaintForms(Framebuffer& frame);
    // Keeps the scene's picture for Redraw.
    void KeepScene(const Framebuffer& frame);
    // The part again: the kept scene's picture, then the laid out canvases over it.
    void RepaintForms(Framebuffer& frame, PixelRect part);
    void LeaveFormsFor(const Framebuffer& frame, Vector2 touchScreen);
    bool HasFormsWithoutLayout() const;
    // Whether the scene would be drawn from the same things as the kept picture was; keeps
    // them for the next frame.
    bool SameSceneAsKept(const Setting& setting);
    bool SameItems(const std::vector<Item>& now, const std::vector<Item>& kept) const;
    bool SameTexts() const;
    void KeepRibbons();

    std::vector<Scene*> m_scenes;
    std::vector<UICanvas*> m_canvases;
    std::vector<Item> m_opaque;
    std::vector<Item> m_translucent;
    std::vector<Text> m_texts;
    WorldText m_worldText;
    // Of the last frame: the ribbon's share when the items are split.
    size_t m_ribbonTriangles = 0;
    // The frame's faces, made ready in drawing order before they are filled.
    std::vector<Piece> m_pieces;
    std::vector<size_t> m_opaqueStarts;
    std::vector<size_t> m_translucentStarts;
    Rasterizer::FaceList m_textFaces;
    std::vector<float> m_textRowCosts;
    // The fill's fog weights, made again only when the fog changes.
    Rasterizer::FogTable m_fogTable;
    // Of the frame's fill: each row's cost, and where each band starts (and the last ends).
    std::vector<float> m_rowCosts;
    std::vector<int> m_fillStarts;
    WorkerPool m_workers;
    bool m_hasLight = false;
    Vector3 m_lightDirection;
    Color m_lightColor;
    float m_lightIntensity = 1;
    const GameObject* m_boss = nullptr;
    HealthBars m_bars;
    size_t m_trianglesDrawn = 0;
    // Opened when the first form is drawn, so frames without forms never touch the font.
    std::optional<FontText> m_titleFont;
    UIRenderer m_ui;
    // Redraw's picture of the scene alone, with what it was drawn from; valid while
    // m_sceneKept.
    bool m_sceneKept = false;
    std::vector<uint32_t> m_scenePicture;
    Setting m_keptSetting{};
    std::vector<Item> m_keptOpaque;
    std::vector<Item> m_keptTranslucent;
    std::vector<TextLook> m_textLooks;
    std::vector<TextLook> m_keptTextLooks;
    std::string m_textChars;
    std::string m_keptTextChars;
    // The track ribbons' spline points and widths, one after another.
    std::vector<Vector3> m_ribbonPoints;
    std::vector<Vector3> m_keptRibbonPoints;
    std::vector<float> m_ribbonWidths;
    std::vector<float> m_keptRibbonWidths;
};

}  // namespace Zandrel
