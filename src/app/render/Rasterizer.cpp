#include "app/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zandrel {

namespace {

// A clipped triangle has at most one corner more than it started with.
constexpr int MaxClipped = 4;

}  // namespace

Rasterizer::Rasterizer(Framebuffer& target) : m_target(target) {
    SetCamera(m_camera);
}

void Rasterizer::SetCamera(const Camera& camera) {
    m_camera = camera;
    m_focal = camera.FocalPixels();
}

void Rasterizer::SetLight(Vector3 direction, Color color, float intensity, float ambient) {
    m_lightDirection = direction.Normalized();
    m_lightColor = color;
    m_lightIntensity = intensity;
    m_ambient = ambient;
}

void Rasterizer::SetFog(const RenderSettings& settings) {
    m_fogSettings = settings;
    m_fog = settings.Fog && settings.FogDensity > 0;
    m_fogColor = Framebuffer::Pack(settings.FogColor);
    for (int i = 0; i < FogTableSize; ++i) {
        float amount = FogAmount((static_cast<float>(i) + 0.5f) * FogStep);
        m_fogTable[i] = static_cast<uint16_t>(std::lround(amount * 256));
    }
}

float Rasterizer::FogAmount(float depth) const {
    if (!m_fog) {
        return 0;
    }
    // There is no fog range to be linear over, so linear fog is drawn like exponential fog.
    float density = m_fogSettings.FogDensity * std::max(depth, 0.0f);
    float visible = m_fogSettings.Mode == FogMode::ExponentialSquared ? std::exp(-density * density)
                                                                      : std::exp(-density);
    return 1 - visible;
}

Color Rasterizer::Shade(Vector3 normal, Color color) const {
    float diffuse = std::max(0.0f, -Vector3::Dot(normal, m_lightDirection)) * m_lightIntensity;
    float light = (1 - m_ambient) * diffuse;
    return {color.r * (m_ambient + light * m_lightColor.r),
            color.g * (m_ambient + light * m_lightColor.g),
            color.b * (m_ambient + light * m_lightColor.b), color.a};
}

Rasterizer::ScreenVertex Rasterizer::Project(Vector3 view) const {
    float inverse = 1 / view.z;
    return {0.5f * static_cast<float>(m_target.Width()) + view.x * m_focal * inverse,
            0.5f * static_cast<float>(m_target.Height()) - view.y * m_focal * inverse, inverse};
}

void Rasterizer::DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color,
                              bool cullBackFace) {
    if (color.a <= 0) {
        return;
    }
    if (Vector3::Dot(normal, a - m_camera.Position) > 0) {
        if (cullBackFace) {
            return;
        }
        normal = -normal;
    }
    Vector3 view[3] = {m_camera.ToView(a), m_camera.ToView(b), m_camera.ToView(c)};
    float nearZ = m_camera.Near;
    if (view[0].z < nearZ && view[1].z < nearZ && view[2].z < nearZ) {
        return;
    }
    // Keeps the part in front of the near plane, corner by corner.
    Vector3 clipped[MaxClipped];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        Vector3 from = view[i], to = view[(i + 1) % 3];
        bool fromIn = from.z >= nearZ, toIn = to.z >= nearZ;
        if (fromIn) {
            clipped[count++] = from;
        }
        if (fromIn != toIn) {
            float t = (nearZ - from.z) / (to.z - from.z);
            clipped[count++] = from + (to - from) * t;
        }
    }
    uint32_t packed = Framebuffer::Pack(Shade(normal, color));
    uint32_t alpha256 = static_cast<uint32_t>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 256));
    ScreenVertex first = Project(clipped[0]);
    ScreenVertex previous = Project(clipped[1]);
    for (int i = 2; i < count; ++i) {
        ScreenVertex next = Project(clipped[i]);
        FillTriangle(first, previous, next, packed, alpha256);
        previous = next;
    }
}

void Rasterizer::FillTriangle(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, uint32_t color,
                              uint32_t alpha256) {
    float area = (v1.X - v0.X) * (v2.Y - v0.Y) - (v2.X - v0.X) * (v1.Y - v0.Y);
    if (std::abs(area) < 1e-6f) {
        return;
    }
    // One over depth is linear on the screen: its plane through the three corners.
    float perX = ((v1.InverseDepth - v0.InverseDepth) * (v2.Y - v0.Y) -
                  (v2.InverseDepth - v0.InverseDepth) * (v1.Y - v0.Y)) /
                 area;
    float perY = ((v2.InverseDepth - v0.InverseDepth) * (v1.X - v0.X) -
                  (v1.InverseDepth - v0.InverseDepth) * (v2.X - v0.X)) /
                 area;
    if (v1.Y < v0.Y)
        std::swap(v0, v1);
    if (v2.Y < v0.Y)
        std::swap(v0, v2);
    if (v2.Y < v1.Y)
        std::swap(v1, v2);
    if (v2.Y - v0.Y <= 0) {
        return;
    }
    // Pixel centres at +0.5: a row is drawn when its centre lies within the triangle.
    int yStart = std::max(0, static_cast<int>(std::ceil(v0.Y - 0.5f)));
    int yEnd = std::min(m_target.Height(), static_cast<int>(std::ceil(v2.Y - 0.5f)));
    float longSlope = (v2.X - v0.X) / (v2.Y - v0.Y);
    for (int y = yStart; y < yEnd; ++y) {
        float centreY = static_cast<float>(y) + 0.5f;
        float longX = v0.X + (centreY - v0.Y) * longSlope;
        float shortX;
        if (centreY < v1.Y) {
            shortX = v0.X + (centreY - v0.Y) * (v1.X - v0.X) / (v1.Y - v0.Y);
        } else {
            float height = v2.Y - v1.Y;
            shortX = height > 0 ? v1.X + (centreY - v1.Y) * (v2.X - v1.X) / height : v1.X;
        }
        float rowStart = v0.InverseDepth + (centreY - v0.Y) * perY - v0.X * perX;
        FillSpan(y, std::min(longX, shortX), std::max(longX, shortX), rowStart, perX, color,
                 alpha256);
    }
}

void Rasterizer::FillSpan(int y, float xLeft, float xRight, float inverseDepthAtRowStart,
                          float inverseDepthPerX, uint32_t color, uint32_t alpha256) {
    int width = m_target.Width();
    float left = std::clamp(std::ceil(xLeft - 0.5f), 0.0f, static_cast<float>(width));
    float right = std::clamp(std::ceil(xRight - 0.5f), 0.0f, static_cast<float>(width));
    int xStart = static_cast<int>(left), xEnd = static_cast<int>(right);
    uint32_t* pixels = m_target.Row(y);
    float* depths = m_target.InverseDepthRow(y);
    float inverseDepth =
        inverseDepthAtRowStart + (static_cast<float>(xStart) + 0.5f) * inverseDepthPerX;
    bool opaque = alpha256 >= 256;
    for (int x = xStart; x < xEnd; ++x, inverseDepth += inverseDepthPerX) {
        if (inverseDepth <= depths[x]) {
            continue;
        }
        uint32_t shaded = color;
        if (m_fog) {
            float step = 1 / (inverseDepth * FogStep);
            int index = step < FogTableSize - 1 ? static_cast<int>(step) : FogTableSize - 1;
            shaded = Framebuffer::Blend(color, m_fogColor, m_fogTable[index]);
        }
        if (opaque) {
            pixels[x] = shaded;
            depths[x] = inverseDepth;
        } else {
            pixels[x] = Framebuffer::Blend(pixels[x], shaded, alpha256);
        }
    }
}

}  // namespace Zandrel
