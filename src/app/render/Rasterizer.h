#pragma once

#include <array>
#include <cstdint>

#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// Fills world-space triangles into a framebuffer seen through a camera: a depth test on one
// over view depth (exact under perspective), flat shading by one directional light plus
// ambient, fog by view depth, and clipping against the camera's near plane.
class Rasterizer {
public:
    explicit Rasterizer(Framebuffer& target);

    void SetCamera(const Camera& camera);
    // direction: where the light shines to. ambient: the share of light every face gets.
    void SetLight(Vector3 direction, Color color, float intensity, float ambient);
    void SetFog(const RenderSettings& settings);

    // normal: the face's unit world normal. A colour with alpha below 1 is blended over what is
    // drawn, depth tested but leaving the depth as it was. With cullBackFace a face turned away
    // from the camera is skipped; otherwise it is lit as seen from the camera's side.
    void DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color,
                      bool cullBackFace);

    // The fog's share (0..1) of a surface seen at this view depth.
    float FogAmount(float depth) const;

private:
    struct ScreenVertex {
        float X;
        float Y;
        float InverseDepth;
    };

    Color Shade(Vector3 normal, Color color) const;
    void FillTriangle(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, uint32_t color,
                      uint32_t alpha256);
    void FillSpan(int y, float xLeft, float xRight, float inverseDepthAtRowStart,
                  float inverseDepthPerX, uint32_t color, uint32_t alpha256);
    ScreenVertex Project(Vector3 view) const;

    // Fog amounts by view depth in steps of FogStep, out to the last entry.
    static constexpr int FogTableSize = 4096;
    static constexpr float FogStep = 0.25f;

    Framebuffer& m_target;
    Camera m_camera;
    float m_focal = 1;
    Vector3 m_lightDirection{0, -1, 0};
    Color m_lightColor = Color::White();
    float m_lightIntensity = 1;
    float m_ambient = 0.4f;
    uint32_t m_fogColor = 0;
    // Per entry: the fog's weight out of 256.
    std::array<uint16_t, FogTableSize> m_fogTable{};
    bool m_fog = false;
    RenderSettings m_fogSettings;
};

}  // namespace Zandrel
