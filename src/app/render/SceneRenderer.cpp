#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <typeinfo>

#include "app/render/Rasterizer.h"
#include "core/GameEntry.h"
#include "flow/ProcedurePreload.h"
#include "items/Effect.h"
#include "items/EffectEntityData.h"
#include "items/SceneBoss.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Presets.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/framework/SceneManager.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIManager.h"
#include "platform/spline/Spline.h"
#include "platform/ui/UICanvas.h"
#include "player/PlayerBody.h"

namespace Zandrel {

namespace {

constexpr float Ambient = 0.45f;
constexpr float RibbonSpacing = 0.5f;
// The share of its depth a plane (and a text) is drawn nearer: 2 cm at 10 m, far above the
// depth buffer's precision and too little to show through anything standing on it.
constexpr float DecalBias = 0.002f;
// Every unit shape fits in a sphere of this radius.
constexpr float UnitRadius = 1.12f;

constexpr int PanelMargin = 32;
constexpr int PanelTop = 96;
constexpr int PanelHeight = 110;
constexpr int PanelGap = 12;
constexpr int TitleHeight = 34;
constexpr int TitlePixels = 24;

// An effect that stays until it is hidden bursts again every this many seconds.
constexpr float StayingBurstSeconds = 1;
// Particles shrink to this share of their size as they fly apart.
constexpr float ParticleEndSize = 0.4f;
// The golden angle, so particles spread evenly round the burst's axis.
constexpr float SpiralStep = 2.3999632f;

// The look of a burst, from its effect asset's presets.
struct BurstLook {
    Color Tint;
    int Count;
    // Metres from the centre the particles reach.
    float Spread;
    // Metres across at the start.
    float Size;
};

BurstLook ReadLook(const Presets& presets) {
    return {Color::FromHex(presets.GetString("Color")).value_or(Color::White()),
            std::clamp(static_cast<int>(presets.GetFloat("Count", 8)), 1, 64),
            presets.GetFloat("Spread", 1), presets.GetFloat("Size", 0.3f)};
}

// How far through its burst an effect is, 0 to 1.
float BurstPhase(const Effect& effect) {
    const EffectEntityData* data = effect.Data();
    float seconds = data && data->KeepTime() > 0 ? data->KeepTime() : StayingBurstSeconds;
    return std::clamp(std::fmod(effect.ElapseSeconds(), seconds) / seconds, 0.0f, 1.0f);
}

// Particle i of count flies this way: spread round the vertical, mostly upwards.
Vector3 ParticleDirection(int i, int count) {
    float y = 1 - 1.5f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    float across = std::sqrt(std::max(0.0f, 1 - y * y));
    float angle = SpiralStep * static_cast<float>(i);
    return {across * std::cos(angle), y, across * std::sin(angle)};
}

const std::vector<Triangle>& ParticleMesh() {
    static const std::vector<Triangle> mesh = MeshBuilder::Sphere(6, 4);
    return mesh;
}

// The property as the renderer shows it: its block's value over its material's.
Color MainColor(const MeshRenderer& renderer) {
    const MaterialPropertyBlock& block = renderer.GetPropertyBlock();
    return block.HasColor("_Color") ? block.GetColor("_Color") : renderer.Material.GetColor();
}

float Emission(const MeshRenderer& renderer) {
    const MaterialPropertyBlock& block = renderer.GetPropertyBlock();
    const char* name = MeshRenderer::EmissionProperty;
    return block.HasFloat(name) ? block.GetFloat(name) : renderer.Material.GetFloat(name, 0);
}

float Dissolve(const MeshRenderer& renderer) {
    const MaterialPropertyBlock& block = renderer.GetPropertyBlock();
    const char* name = PlayerBody::DissolveValue;
    return block.HasFloat(name) ? block.GetFloat(name) : renderer.Material.GetFloat(name, 0);
}

// The body's blend shapes as a stretch of its unit shape: fuller is wider, a gain pulse swells
// it a little, a loss pulse thins and shrinks it.
Vector3 BlendShapeScale(const SkinnedMeshRenderer& skinned) {
    auto weight = [&skinned](int shape) {
        return shape < skinned.BlendShapeCount ? skinned.GetBlendShapeWeight(shape) / 100 : 0.0f;
    };
    float full = weight(PlayerBody::FullnessShape);
    float gain = weight(PlayerBody::GainPulseShape);
    float loss = weight(PlayerBody::LossPulseShape);
    float across = std::max(0.1f, 1 + 0.6f * full + 0.2f * gain - 0.6f * loss);
    float tall = std::max(0.1f, 1 + 0.1f * gain - 0.4f * loss);
    return {across, tall, across};
}

float MaxScale(const Matrix4x4& m) {
    float largest = 0;
    for (int column = 0; column < 3; ++column) {
        Vector3 axis{m(0, column), m(1, column), m(2, column)};
        largest = std::max(largest, axis.Magnitude());
    }
    return largest;
}

// Whether a sphere may be seen at all by the camera.
bool MayBeSeen(const Camera& camera, Vector3 view, float radius) {
    if (view.z + radius < camera.Near) {
        return false;
    }
    float focal = camera.FocalPixels();
    float depth = std::max(view.z, camera.Near);
    float slack = radius * 1.5f;
    return std::abs(view.x) - slack <= depth * 0.5f * static_cast<float>(camera.Width) / focal &&
           std::abs(view.y) - slack <= depth * 0.5f * static_cast<float>(camera.Height) / focal;
}

// What Matrix4x4::TRS gives for no turn and an even size, without turning the axes by the
// identity: a burst places each of its particles so.
Matrix4x4 ScaledAt(Vector3 at, float size) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(0, 0) = size;
    m(1, 1) = size;
    m(2, 2) = size;
    m(0, 3) = at.x;
    m(1, 3) = at.y;
    m(2, 3) = at.z;
    return m;
}

// The unit normal through the inverse transpose, so uneven scales keep faces lit right.
Vector3 WorldNormal(const Matrix4x4& inverse, Vector3 n) {
    return Vector3{inverse(0, 0) * n.x + inverse(1, 0) * n.y + inverse(2, 0) * n.z,
                   inverse(0, 1) * n.x + inverse(1, 1) * n.y + inverse(2, 1) * n.z,
                   inverse(0, 2) * n.x + inverse(1, 2) * n.y + inverse(2, 2) * n.z}
        .Normalized();
}

}  // namespace

SceneRenderer::SceneRenderer(int threads) : m_workers(threads) {}

void SceneRenderer::CollectAll(Engine& engine, const Camera& camera) {
    m_opaque.clear();
    m_translucent.clear();
    m_canvases.clear();
    m_texts.clear();
    m_hasLight = false;
    m_boss = nullptr;
    CollectScenes(engine);
    for (Scene* scene : m_scenes) {
        for (GameObject* root : scene->RootObjects()) {
            Collect(*root, camera);
        }
    }
    // Near to far, so that what lies behind fails the depth test before it is shaded.
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const Item& a, const Item& b) { return a.ViewDepth < b.ViewDepth; });
    // Far to near, so nearer see-through things lie over farther ones.
    std::sort(m_translucent.begin(), m_translucent.end(),
              [](const Item& a, const Item& b) { return a.ViewDepth > b.ViewDepth; });
}

void SceneRenderer::Draw(Engine& engine, const Camera& camera, Framebuffer& frame) {
    m_sceneKept = false;
    CollectAll(engine, camera);
    const RenderSettings& settings = engine.RenderSettings();
    Rasterizer rasterizer(frame);
    SetUp(rasterizer, camera);
    PrepareFaces(frame, camera, rasterizer, settings);
    // Each band's battle bars and forms are painted right after its scene, in the same job,
    // while its pixels are still at hand.
    m_bars.Place(m_boss, camera, frame);
    const bool formsInBands = m_ui.CanPaintInBands();
    if (formsInBands) {
        LayOutForms(frame);
    }
    FillScene(rasterizer, settings.BackgroundColor, frame, formsInBands);
    if (!formsInBands) {
        m_bars.Paint(frame, frame.Bounds());
        LayOutForms(frame);
        PaintForms(frame);
    }
    LeaveFormsFor(frame, engine.Touch().ScreenSize);
    DrawFormsWithoutLayout(frame);
}

PixelRect SceneRenderer::Redraw(Engine& engine, const Camera& camera, Framebuffer& frame) {
    CollectAll(engine, camera);
    const RenderSettings& settings = engine.RenderSettings();
    // A battle's bars and the panels of forms without a layout are drawn over the scene from
    // things not kept, and the stand-in font cannot be painted in part: such frames are drawn
    // whole.
    const bool keepable =
        !HealthBars::Shown() && !HasFormsWithoutLayout() && m_ui.CanPaintInBands();
    const Setting setting{camera,     settings,         frame.Width(), frame.Height(),
                          m_hasLight, m_lightDirection, m_lightColor,  m_lightIntensity};
    const bool sceneKept = keepable && SameSceneAsKept(setting) && m_sceneKept;
    LayOutForms(frame);
    PixelRect changed = m_ui.Changes(frame.Bounds());
    if (!sceneKept) {
        Rasterizer rasterizer(frame);
        SetUp(rasterizer, camera);
        PrepareFaces(frame, camera, rasterizer, settings);
        FillScene(rasterizer, settings.BackgroundColor, frame, false);
        if (keepable) {
            KeepScene(frame);
        }
        m_bars.Place(m_boss, camera, frame);
        m_bars.Paint(frame, frame.Bounds());
        PaintForms(frame);
        DrawFormsWithoutLayout(frame);
        changed = frame.Bounds();
    } else if (!changed.IsEmpty()) {
        RepaintForms(frame, changed);
    }
    LeaveFormsFor(frame, engine.Touch().ScreenSize);
    m_sceneKept = keepable;
    return changed;
}

bool SceneRenderer::SameSceneAsKept(const Setting& setting) {
    const Setting& kept = m_keptSetting;
    const RenderSettings& a = setting.Render;
    const RenderSettings& b = kept.Render;
    bool same = SameBits(setting.View.Position, kept.View.Position) &&
                SameBits(setting.View.Rotation, kept.View.Rotation) &&
                setting.View.Width == kept.View.Width && setting.View.Height == kept.View.Height &&
                SameBits(setting.View.VerticalFovDegrees, kept.View.VerticalFovDegrees) &&
                SameBits(setting.View.Near, kept.View.Near) &&
                // The background is filled in as packed, which a slow fade may not change.
                Framebuffer::Pack(a.BackgroundColor) == Framebuffer::Pack(b.BackgroundColor) &&
                a.Fog == b.Fog && a.Mode == b.Mode && SameBits(a.FogColor, b.FogColor) &&
                SameBits(a.FogDensity, b.FogDensity) && setting.FrameWidth == kept.FrameWidth &&
                setting.FrameHeight == kept.FrameHeight && setting.HasLight == kept.HasLight &&
                SameBits(setting.LightDirection, kept.LightDirection) &&
                SameBits(setting.LightColor, kept.LightColor) &&
                SameBits(setting.LightIntensity, kept.LightIntensity);
    same = SameItems(m_opaque, m_keptOpaque) && SameItems(m_translucent, m_keptTranslucent) && same;
    KeepRibbons();
    same = same && m_ribbonPoints.size() == m_keptRibbonPoints.size() &&
           m_ribbonWidths.size() == m_keptRibbonWidths.size() &&
           std::equal(m_ribbonPoints.begin(), m_ribbonPoints.end(), m_keptRibbonPoints.begin(),
                      [](Vector3 p, Vector3 q) { return SameBits(p, q); }) &&
           std::equal(m_ribbonWidths.begin(), m_ribbonWidths.end(), m_keptRibbonWidths.begin(),
                      [](float p, float q) { return SameBits(p, q); });
    m_textLooks.clear();
    m_textChars.clear();
    for (const Text& text : m_texts) {
        m_textLooks.push_back({text.Mesh, text.LocalToWorld, m_textChars.size(),
                               text.Mesh->Text.size(), text.Mesh->Size, text.Mesh->Color});
        m_textChars += text.Mesh->Text;
    }
    same = same && SameTexts();
    m_keptSetting = setting;
    m_keptOpaque = m_opaque;
    m_keptTranslucent = m_translucent;
    std::swap(m_ribbonPoints, m_keptRibbonPoints);
    std::swap(m_ribbonWidths, m_keptRibbonWidths);
    std::swap(m_textLooks, m_keptTextLooks);
    std::swap(m_textChars, m_keptTextChars);
    return same;
}

bool SceneRenderer::SameItems(const std::vector<Item>& now, const std::vector<Item>& kept) const {
    auto same = [](const Item& a, const Item& b) {
        return a.Mesh == b.Mesh && a.CullBackFaces == b.CullBackFaces && a.Ribbon == b.Ribbon &&
               SameBits(a.LocalToWorld, b.LocalToWorld) && SameBits(a.Tint, b.Tint) &&
               SameBits(a.Emission, b.Emission) && SameBits(a.DepthBias, b.DepthBias) &&
               SameBits(a.ViewDepth, b.ViewDepth);
    };
    return std::equal(now.begin(), now.end(), kept.begin(), kept.end(), same);
}

bool SceneRenderer::SameTexts() const {
    auto same = [this](const TextLook& a, const TextLook& b) {
        return a.Mesh == b.Mesh && SameBits(a.LocalToWorld, b.LocalToWorld) &&
               std::string_view(m_textChars).substr(a.TextStart, a.TextLength) ==
                   std::string_view(m_keptTextChars).substr(b.TextStart, b.TextLength) &&
               SameBits(a.Size, b.Size) && SameBits(a.Tint, b.Tint);
    };
    return std::equal(m_textLooks.begin(), m_textLooks.end(), m_keptTextLooks.begin(),
                      m_keptTextLooks.end(), same);
}

// A ribbon is built from its track's spline and width, which no transform marks.
void SceneRenderer::KeepRibbons() {
    m_ribbonPoints.clear();
    m_ribbonWidths.clear();
    for (const std::vector<Item>* items : {&m_opaque, &m_translucent}) {
        for (const Item& item : *items) {
            if (!item.Ribbon) {
                continue;
            }
            const std::vector<Vector3>& points = item.Ribbon->ApproximationPoints();
            m_ribbonPoints.insert(m_ribbonPoints.end(), points.begin(), points.end());
            m_ribbonWidths.push_back(item.RibbonWidth);
        }
    }
}

void SceneRenderer::SetUp(Rasterizer& rasterizer, const Camera& camera) const {
    rasterizer.SetCamera(camera);
    if (m_hasLight) {
        rasterizer.SetLight(m_lightDirection, m_lightColor, m_lightIntensity, Ambient);
    } else {
        rasterizer.SetLight({0.3f, -1, 0.5f}, Color::White(), 1, Ambient);
    }
}

int SceneRenderer::Pieces() const {
    const int threads = m_workers.Threads();
    return threads == 1 ? 1 : threads * PiecesPerThread;
}

void SceneRenderer::Split(const std::vector<Item>& items, std::vector<size_t>& starts) const {
    const size_t pieces = static_cast<size_t>(Pieces());
    size_t total = 0;
    for (const Item& item : items) {
        total += item.Ribbon ? m_ribbonTriangles : item.Mesh->size();
    }
    starts.assign(1, 0);
    size_t sum = 0;
    for (size_t i = 0; i < items.size() && starts.size() < pieces; ++i) {
        sum += items[i].Ribbon ? m_ribbonTriangles : items[i].Mesh->size();
        while (starts.size() < pieces && sum * pieces >= total * starts.size()) {
            starts.push_back(i + 1);
        }
    }
    starts.resize(pieces, items.size());
    starts.push_back(items.size());
}

void SceneRenderer::PrepareFaces(Framebuffer& frame, const Camera& camera, Rasterizer& filler,
                                 const RenderSettings& settings) {
    const int pieces = Pieces();
    m_pieces.resize(static_cast<size_t>(pieces));
    Split(m_opaque, m_opaqueStarts);
    Split(m_translucent, m_translucentStarts);
    // The texts' masks are kept for later frames, so the texts are made ready in one job of
    // their own, the first, beside the runs of the items; the fill's fog table is the second.
    m_worldText.DropOldMasks();
    constexpr int OwnJobs = 2;
    auto prepare = [&](int job) {
        if (job == 0) {
            PrepareTexts(frame, camera);
            return;
        }
        if (job == 1) {
            filler.SetFog(settings, m_fogTable);
            return;
        }
        const size_t index = static_cast<size_t>(job - OwnJobs);
        Piece& piece = m_pieces[index];
        piece.Opaque.Clear();
        piece.Translucent.Clear();
        piece.Ribbon.clear();
        piece.Triangles = 0;
        Rasterizer rasterizer(frame);
        SetUp(rasterizer, camera);
        rasterizer.KeepIn(&piece.Opaque);
        for (size_t i = m_opaqueStarts[index]; i < m_opaqueStarts[index + 1]; ++i) {
            DrawItem(m_opaque[i], rasterizer, piece);
        }
        rasterizer.KeepIn(&piece.Translucent);
        for (size_t i = m_translucentStarts[index]; i < m_translucentStarts[index + 1]; ++i) {
            DrawItem(m_translucent[i], rasterizer, piece);
        }
        // The fill is split by cost, worked out here beside the other pieces.
        piece.RowCosts.assign(static_cast<size_t>(frame.Height()) + 1, 0.0f);
        rasterizer.AddRowCostChanges(piece.Opaque, piece.RowCosts);
        rasterizer.AddRowCostChanges(piece.Translucent, piece.RowCosts);
    };
    m_workers.Run(pieces + OwnJobs, prepare);
    m_trianglesDrawn = 0;
    m_ribbonTriangles = 0;
    for (const Piece& piece : m_pieces) {
        m_trianglesDrawn += piece.Triangles;
        m_ribbonTriangles = std::max(m_ribbonTriangles, piece.Ribbon.size());
    }
}

void SceneRenderer::PrepareTexts(Framebuffer& frame, const Camera& camera) {
    m_textFaces.Clear();
    Rasterizer rasterizer(frame);
    SetUp(rasterizer, camera);
    rasterizer.KeepIn(&m_textFaces);
    rasterizer.SetDepthBias(DecalBias);
    for (const Text& text : m_texts) {
        m_worldText.Draw(*text.Mesh, text.LocalToWorld, camera, rasterizer);
    }
    m_textRowCosts.assign(static_cast<size_t>(frame.Height()) + 1, 0.0f);
    rasterizer.AddRowCostChanges(m_textFaces, m_textRowCosts);
}

PixelRect SceneRenderer::Band(const Framebuffer& frame, int index) const {
    const int pieces = Pieces();
    return {0, frame.Height() * index / pieces, frame.Width(),
            frame.Height() * (index + 1) / pieces};
}

void SceneRenderer::SplitFill(const Framebuffer& frame, bool withForms) {
    const int height = frame.Height();
    const size_t pieces = static_cast<size_t>(Pieces());
    m_rowCosts = m_textRowCosts;
    for (const Piece& piece : m_pieces) {
        for (int y = 0; y <= height; ++y) {
            m_rowCosts[y] += piece.RowCosts[y];
        }
    }
    if (withForms) {
        m_ui.AddRowCostChanges(frame.Bounds(), m_rowCosts);
    }
    // Clearing a row costs about as much as filling an eighth of it.
    const float clearCost = static_cast<float>(frame.Width()) / 8;
    float change = 0, total = 0;
    for (int y = 0; y < height; ++y) {
        change += m_rowCosts[y];
        m_rowCosts[y] = change + clearCost;
        total += m_rowCosts[y];
    }
    m_fillStarts.assign(1, 0);
    float sum = 0;
    for (int y = 0; y < height && m_fillStarts.size() < pieces; ++y) {
        sum += m_rowCosts[y];
        while (m_fillStarts.size() < pieces &&
               sum * static_cast<float>(pieces) >=
                   total * static_cast<float>(m_fillStarts.size())) {
            m_fillStarts.push_back(y + 1);
        }
    }
    m_fillStarts.resize(pieces, height);
    m_fillStarts.push_back(height);
}

// Each band is cleared and filled with the faces in their drawing order: the opaque ones, the
// texts, then the see-through ones; then, withForms, the placed bars and the laid out forms are
// painted over it.
void SceneRenderer::FillScene(const Rasterizer& rasterizer, Color background, Framebuffer& frame,
                              bool withForms) {
    const uint32_t clear = Framebuffer::Pack(background);
    SplitFill(frame, withForms);
    auto fill = [&](int index) {
        const PixelRect band{0, m_fillStarts[index], frame.Width(), m_fillStarts[index + 1]};
        for (int y = band.Y0; y < band.Y1; ++y) {
            std::fill_n(frame.Row(y), frame.Width(), clear);
            std::fill_n(frame.InverseDepthRow(y), frame.Width(), 0.0f);
        }
        for (const Piece& piece : m_pieces) {
            rasterizer.Fill(piece.Opaque, band.Y0, band.Y1);
        }
        rasterizer.Fill(m_textFaces, band.Y0, band.Y1);
        for (const Piece& piece : m_pieces) {
            rasterizer.Fill(piece.Translucent, band.Y0, band.Y1);
        }
        if (withForms) {
            m_bars.Paint(frame, band);
            m_ui.Paint(frame, band);
        }
    };
    m_workers.Run(Pieces(), fill);
}

void SceneRenderer::CollectScenes(Engine& engine) {
    m_scenes.clear();
    auto add = [this](Scene* scene) {
        if (scene && std::find(m_scenes.begin(), m_scenes.end(), scene) == m_scenes.end()) {
            m_scenes.push_back(scene);
        }
    };
    if (GameEntry::IsCreated()) {
        // The framework names each engine scene after its file.
        for (const std::string& asset : GameEntry::Scene().GetLoadedSceneAssetNames()) {
            add(engine.GetSceneByName(std::filesystem::path(asset).stem().string()));
        }
    }
    add(engine.ActiveScene());
    add(engine.DontDestroyOnLoadScene());
}

void SceneRenderer::Collect(GameObject& object, const Camera& camera) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    // A canvas holds interface elements only; they are drawn over the scene.
    if (auto* canvas = object.GetComponent<UICanvas>(); canvas && canvas->IsRootCanvas()) {
        if (canvas->IsActiveAndEnabled()) {
            m_canvases.push_back(canvas);
        }
        return;
    }
    if (!m_hasLight) {
        if (Light* light = object.GetComponent<Light>(); light && light->IsActiveAndEnabled()) {
            m_hasLight = true;
            m_lightDirection = object.transform()->Forward();
            m_lightColor = light->Color;
            m_lightIntensity = light->Intensity;
        }
    }
    if (auto* effect = object.GetComponent<Effect>(); effect && effect->IsActiveAndEnabled()) {
        AddBurst(*effect, camera);
    }
    if (!m_boss && object.GetComponent<SceneBoss>()) {
        m_boss = &object;
    }
    if (auto* renderer = object.GetComponent<MeshRenderer>();
        renderer && renderer->IsActiveAndEnabled()) {
        AddMesh(*renderer, camera);
    }
    if (auto* text = object.GetComponent<TextMesh>(); text && text->IsActiveAndEnabled()) {
        m_texts.push_back({text, object.transform()->LocalToWorldMatrix()});
    }
    Transform* transform = object.transform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        Collect(*transform->GetChild(i)->gameObject(), camera);
    }
}

// Most of a long level is out of sight: it is culled before its colours are looked up by name.
void SceneRenderer::AddMesh(const MeshRenderer& renderer, const Camera& camera) {
    Matrix4x4 local = renderer.transform()->LocalToWorldMatrix();
    // The skinned renderer is final, so its type alone tells it, without a cast that searches
    // the class tree of every mesh.
    if (typeid(renderer) == typeid(SkinnedMeshRenderer)) {
        const auto& skinned = static_cast<const SkinnedMeshRenderer&>(renderer);
        local = local *
                Matrix4x4::TRS(Vector3::Zero(), Quaternion::Identity(), BlendShapeScale(skinned));
    }
    Vector3 view = camera.ToView(local.MultiplyPoint(Vector3::Zero()));
    bool ribbon = renderer.Kind == MeshKind::Ribbon;
    if (!ribbon && !MayBeSeen(camera, view, UnitRadius * MaxScale(local))) {
        return;
    }
    const Spline* spline = ribbon ? renderer.gameObject()->GetComponent<Spline>() : nullptr;
    if (ribbon && !spline) {
        return;
    }
    Color tint = MainColor(renderer);
    tint.a *= std::clamp(1 - Dissolve(renderer), 0.0f, 1.0f);
    if (tint.a <= 0.01f) {
        return;
    }
    const Presets* presets = ribbon ? renderer.gameObject()->GetComponent<Presets>() : nullptr;
    float width = presets ? presets->GetFloat("Width", 1) : 1;
    // A plane is taken to lie on something.
    float bias = renderer.Kind == MeshKind::Plane ? DecalBias : 0;
    AddItem({&MeshBuilder::Unit(renderer.Kind), MeshBuilder::IsClosed(renderer.Kind), spline, width,
             local, tint, Emission(renderer), bias, view.z});
}

// The particles leave fast and slow down, and fade for the whole burst.
void SceneRenderer::AddBurst(const Effect& effect, const Camera& camera) {
    const Presets* presets = effect.gameObject()->GetComponentInChildren<Presets>();
    if (!presets) {
        return;
    }
    BurstLook look = ReadLook(*presets);
    float t = BurstPhase(effect);
    float reached = look.Spread * (1 - (1 - t) * (1 - t) * (1 - t));
    float size = look.Size * (1 - (1 - ParticleEndSize) * t);
    Color tint = look.Tint;
    tint.a *= (1 - t) * (1 - t);
    if (tint.a <= 0.01f || size <= 0) {
        return;
    }
    Vector3 centre = presets->transform()->Position();
    for (int i = 0; i < look.Count; ++i) {
        Vector3 at = centre + ParticleDirection(i, look.Count) * reached;
        Vector3 view = camera.ToView(at);
        if (!MayBeSeen(camera, view, size)) {
            continue;
        }
        AddItem({&ParticleMesh(), true, nullptr, 0, ScaledAt(at, size), tint, 0, 0, view.z});
    }
}

void SceneRenderer::AddItem(const Item& item) {
    (item.Tint.a < 1 ? m_translucent : m_opaque).push_back(item);
}

void SceneRenderer::DrawItem(const Item& item, Rasterizer& rasterizer, Piece& piece) {
    rasterizer.SetEmission(item.Emission);
    rasterizer.SetDepthBias(item.DepthBias);
    if (item.Ribbon) {
        DrawRibbon(item, rasterizer, piece);
        return;
    }
    const std::vector<Triangle>& mesh = *item.Mesh;
    bool cull = item.CullBackFaces;
    const Matrix4x4& m = item.LocalToWorld;
    Matrix4x4 inverse = m.Inverse();
    for (const Triangle& triangle : mesh) {
        // A face turned away is known from one corner: the other two need not be moved.
        const Vector3 a = Rasterizer::MovePoint(m, triangle.A);
        const Vector3 normal = WorldNormal(inverse, triangle.Normal);
        if (cull && rasterizer.FacesAway(a, normal)) {
            continue;
        }
        rasterizer.DrawTriangle(a, Rasterizer::MovePoint(m, triangle.B),
                                Rasterizer::MovePoint(m, triangle.C), normal, item.Tint, cull);
    }
    piece.Triangles += mesh.size();
}

void SceneRenderer::DrawRibbon(const Item& item, Rasterizer& rasterizer, Piece& piece) {
    MeshBuilder::BuildRibbon(item.Ribbon->ApproximationPoints(), item.RibbonWidth, RibbonSpacing,
                             piece.Ribbon);
    Vector3 lift = Vector3::Up() * RibbonLift;
    for (const Triangle& t : piece.Ribbon) {
        rasterizer.DrawTriangle(t.A + lift, t.B + lift, t.C + lift, t.Normal, item.Tint, false);
    }
    piece.Triangles += piece.Ribbon.size();
}

void SceneRenderer::LayOutForms(const Framebuffer& frame) {
    SpriteCache* sprites = GameEntry::IsCreated() ? &GameEntry::UI().Sprites() : nullptr;
    m_ui.Clear();
    for (UICanvas* canvas : m_canvases) {
        m_ui.LayOut(*canvas,
                    {static_cast<float>(frame.Width()), static_cast<float>(frame.Height())},
                    sprites);
    }
}

void SceneRenderer::PaintForms(Framebuffer& frame) {
    auto paint = [&](int index) { m_ui.Paint(frame, Band(frame, index)); };
    if (m_ui.CanPaintInBands()) {
        m_workers.Run(Pieces(), paint);
    } else {
        m_ui.Paint(frame, frame.Bounds());
    }
}

void SceneRenderer::KeepScene(const Framebuffer& frame) {
    const size_t width = static_cast<size_t>(frame.Width());
    m_scenePicture.resize(width * static_cast<size_t>(frame.Height()));
    auto keep = [&](int index) {
        const PixelRect band = Band(frame, index);
        std::copy_n(frame.Row(band.Y0), width * static_cast<size_t>(band.Y1 - band.Y0),
                    &m_scenePicture[band.Y0 * width]);
    };
    m_workers.Run(Pieces(), keep);
}

// On this thread alone: waking the others costs more than a few rows take.
void SceneRenderer::RepaintForms(Framebuffer& frame, PixelRect part) {
    const size_t width = static_cast<size_t>(frame.Width());
    for (int y = part.Y0; y < part.Y1; ++y) {
        std::copy_n(&m_scenePicture[y * width + part.X0], part.X1 - part.X0,
                    frame.Row(y) + part.X0);
    }
    m_ui.Paint(frame, part);
}

// The game places its widgets and reads drags through the canvases' last layout, in the touch
// screen's pixels; a picture of another size must not leave its own behind.
void SceneRenderer::LeaveFormsFor(const Framebuffer& frame, Vector2 touchScreen) {
    const Vector2 picture{static_cast<float>(frame.Width()), static_cast<float>(frame.Height())};
    if (picture.x != touchScreen.x || picture.y != touchScreen.y) {
        for (UICanvas* canvas : m_canvases) {
            canvas->Rebuild(touchScreen);
        }
    }
}

bool SceneRenderer::HasFormsWithoutLayout() const {
    if (!GameEntry::IsCreated()) {
        return false;
    }
    const auto& forms = GameEntry::UI().GetAllLoadedUIForms();
    return std::any_of(forms.begin(), forms.end(),
                       [](const UIFormLogic* form) { return !form->HasLayout(); });
}

void SceneRenderer::DrawFormsWithoutLayout(Framebuffer& frame) {
    if (!GameEntry::IsCreated()) {
        return;
    }
    int top = PanelTop;
    for (const UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms()) {
        if (form->HasLayout()) {
            continue;
        }
        int left = PanelMargin, right = frame.Width() - PanelMargin;
        frame.BlendRect(left, top, right, top + PanelHeight, {0.08f, 0.1f, 0.16f, 0.45f});
        frame.BlendRect(left, top, right, top + TitleHeight, {0.1f, 0.2f, 0.45f, 0.8f});
        std::string name = std::filesystem::path(form->UIFormAssetName()).stem().string();
        if (!m_titleFont) {
            m_titleFont.emplace(ProcedurePreload::FontName);
        }
        int textTop = top + (TitleHeight - m_titleFont->LineHeight(TitlePixels)) / 2;
        m_titleFont->Draw(frame, name, left + 12, textTop, TitlePixels, Color::White());
        top += PanelHeight + PanelGap;
    }
}

}  // namespace Zandrel
