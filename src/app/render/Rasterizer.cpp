#include "app/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/engine/SameBits.h"

namespace Zandrel {

namespace {

// A clipped triangle has at most one corner more than it started with.
constexpr int MaxClipped = 4;

// The mask's coverage (0..255) at mask coordinates (u, v) in 0..1, blended from the four
// nearest texels so a mask drawn smaller or larger than its size stays smooth.
float Sample(const CoverageMask& mask, float u, float v) {
    // Past a texel beyond the edge every texel read is an edge texel, so a coordinate is kept
    // within a texel of the mask, where it fits an integer.
    float fx = std::clamp(u * static_cast<float>(mask.Width) - 0.5f, -1.0f,
                          static_cast<float>(mask.Width));
    float fy = std::clamp(v * static_cast<float>(mask.Height) - 0.5f, -1.0f,
                          static_cast<float>(mask.Height));
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    ix -= static_cast<float>(ix) > fx;
    iy -= static_cast<float>(iy) > fy;
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // Past its edge a mask repeats its edge texels.
    auto at = [&mask](int x, int y) -> float {
        x = std::clamp(x, 0, mask.Width - 1);
        y = std::clamp(y, 0, mask.Height - 1);
        return mask.Values[static_cast<size_t>(y) * mask.Width + x];
    };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Four pixels: their colours, depths, and which of them a face covers (all bits set).
using Words = uint32_t __attribute__((vector_size(16)));
using Depths = float __attribute__((vector_size(16)));
using Lanes = int32_t __attribute__((vector_size(16)));
constexpr int PixelsAtOnce = 4;
// Four pixels as two 16-bit lanes each.
using Shorts = uint16_t __attribute__((vector_size(16)));

template <typename Vector, typename Value>
Vector LoadLanes(const Value* values) {
    Vector lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

template <typename Vector, typename Value>
void StoreLanes(Value* values, Vector lanes) {
    std::memcpy(values, &lanes, sizeof lanes);
}

// Of a and b, where the mask's lanes are set and where they are not.
template <typename Vector>
Vector Select(Lanes mask, Vector a, Vector b) {
    return reinterpret_cast<Vector>((reinterpret_cast<Lanes>(a) & mask) |
                                    (reinterpret_cast<Lanes>(b) & ~mask));
}

// As std::clamp, lane by lane.
template <typename Vector, typename Value>
Vector ClampLanes(Vector value, Value low, Value high) {
    value = Select(value < low, Vector{} + low, value);
    return Select(high < value, Vector{} + high, value);
}

// The first column whose pixel centre lies at or right of x, within [0, width], for four x at
// once. Kept near the picture first, x fits an integer, so its ceiling is taken in integers.
Lanes FirstColumnsAt(Depths x, int width) {
    const Depths kept = ClampLanes(x - 0.5f, -1.0f, static_cast<float>(width) + 1);
    Lanes column = __builtin_convertvector(kept, Lanes);
    // A true comparison is -1.
    column -= __builtin_convertvector(column, Depths) < kept;
    return ClampLanes(column, 0, width);
}

// The plane through the three corners' values of one member, over the screen.
template <typename Vertex, typename Gradient>
bool PlaneOf(const Vertex (&v)[3], float Vertex::*member, Gradient& out) {
    float area = (v[1].X - v[0].X) * (v[2].Y - v[0].Y) - (v[2].X - v[0].X) * (v[1].Y - v[0].Y);
    if (std::abs(area) < 1e-6f) {
        return false;
    }
    float d1 = v[1].*member - v[0].*member, d2 = v[2].*member - v[0].*member;
    float perX = (d1 * (v[2].Y - v[0].Y) - d2 * (v[1].Y - v[0].Y)) / area;
    float perY = (d2 * (v[1].X - v[0].X) - d1 * (v[2].X - v[0].X)) / area;
    out = {v[0].*member, v[0].X, v[0].Y, perX, perY};
    return true;
}

// Where the face's depth is nearer than what is drawn, as a mask of lanes (a NaN depth too,
// as a depth that is not farther).
Words Nearer(Depths face, const float* depths) {
    return ~reinterpret_cast<Words>(face <= LoadLanes<Depths>(depths));
}

// The lanes before the count-th.
Words FirstLanes(int count) {
    const Lanes lanes{0, 1, 2, 3};
    return reinterpret_cast<Words>(lanes < Lanes{count, count, count, count});
}

Shorts AsShorts(Words words) {
    return reinterpret_cast<Shorts>(words);
}

// Each channel of over mixed over under's by its pixel's weight out of 256 (in both halves of
// its lane), as Framebuffer::Blend does it: red and blue, then green (and alpha), each in a
// 16-bit lane. under (256 - w) + over w is under 256 + (over - under) w, which lies within
// 16 bits however the lanes wrap on the way. The results are opaque.
Words Mix(Words under, Words over, Words weights) {
    const Shorts weight = AsShorts(weights | weights << 16);
    auto mixed = [&weight](Shorts below, Shorts above) {
        return ((below << 8) + (above - below) * weight) >> 8;
    };
    const Shorts redBlue = mixed(AsShorts(under & 0xFF00FF), AsShorts(over & 0xFF00FF));
    const Shorts greenAlpha =
        mixed(AsShorts(under >> 8 & 0xFF00FF), AsShorts(over >> 8 & 0xFF00FF));
    return reinterpret_cast<Words>(redBlue) | reinterpret_cast<Words>(greenAlpha) << 8 |
           0xFF000000u;
}

// The depths of a row's pixels, one step after the other from the row's first: where two
// surfaces cross, any other rounding would move the pixels where one shows through the other.
struct RowDepths {
    float Next;
    float PerX;

    float One() {
        const float depth = Next;
        Next += PerX;
        return depth;
    }
    Depths Four() {
        const float a = One(), b = One(), c = One(), d = One();
        return Depths{a, b, c, d};
    }
};

// The gradient's values at four points of a row, each as Gradient::At works it out.
template <typename Gradient>
Depths AtFour(const Gradient& gradient, Depths x, float y) {
    return gradient.AtCorner + gradient.PerX * (x - gradient.CornerX) +
           gradient.PerY * (y - gradient.CornerY);
}

// As Sample, at four points at once.
Depths SampleFour(const CoverageMask& mask, Depths u, Depths v) {
    const float width = static_cast<float>(mask.Width), height = static_cast<float>(mask.Height);
    const Depths fx = ClampLanes(u * width - 0.5f, -1.0f, width);
    const Depths fy = ClampLanes(v * height - 0.5f, -1.0f, height);
    Lanes ix = __builtin_convertvector(fx, Lanes), iy = __builtin_convertvector(fy, Lanes);
    // A true comparison is -1.
    ix += __builtin_convertvector(ix, Depths) > fx;
    iy += __builtin_convertvector(iy, Depths) > fy;
    const Depths tx = fx - __builtin_convertvector(ix, Depths);
    const Depths ty = fy - __builtin_convertvector(iy, Depths);
    const Lanes left = ClampLanes(ix, 0, mask.Width - 1);
    const Lanes right = ClampLanes(ix + 1, 0, mask.Width - 1);
    const Lanes top = ClampLanes(iy, 0, mask.Height - 1);
    const Lanes bottom = ClampLanes(iy + 1, 0, mask.Height - 1);
    Depths topLeft, topRight, bottomLeft, bottomRight;
    for (int lane = 0; lane < PixelsAtOnce; ++lane) {
        const uint8_t* upper = &mask.Values[static_cast<size_t>(top[lane]) * mask.Width];
        const uint8_t* lower = &mask.Values[static_cast<size_t>(bottom[lane]) * mask.Width];
        topLeft[lane] = upper[left[lane]];
        topRight[lane] = upper[right[lane]];
        bottomLeft[lane] = lower[left[lane]];
        bottomRight[lane] = lower[right[lane]];
    }
    const Depths upperRow = topLeft + (topRight - topLeft) * tx;
    const Depths lowerRow = bottomLeft + (bottomRight - bottomLeft) * tx;
    return upperRow + (lowerRow - upperRow) * ty;
}

// One colour for every pixel.
struct FlatShade {
    uint32_t Color;

    Words At(Depths) const { return Words{} + Color; }
    // As Mix over under by alpha256, with the colour's share worked out once for the face:
    // under (256 - w) + over w, each term and their sum within 16 bits.
    Words Over(Words under, Depths, uint32_t alpha256) const {
        const Shorts keep = Shorts{} + static_cast<uint16_t>(256 - alpha256);
        const Shorts weight = Shorts{} + static_cast<uint16_t>(alpha256);
        const Words over = Words{} + Color;
        const Shorts redBlue =
            (AsShorts(under & 0xFF00FF) * keep + AsShorts(over & 0xFF00FF) * weight) >> 8;
        const Shorts greenAlpha =
            (AsShorts(under >> 8 & 0xFF00FF) * keep + AsShorts(over >> 8 & 0xFF00FF) * weight) >> 8;
        return reinterpret_cast<Words>(redBlue) | reinterpret_cast<Words>(greenAlpha) << 8 |
               0xFF000000u;
    }
    uint32_t One(float) const { return Color; }
};

// The colour fogged by each pixel's depth: as Rasterizer::Fogged, four pixels at once.
struct FogShade {
    uint32_t Color;
    uint32_t FogColor;
    // The fog's weights out of 256, and where a depth lies among them.
    const uint16_t* Weights;
    float Scale;
    float Last;

    int Index(float inverseDepth) const {
        const float step = inverseDepth * Scale;
        return step < Last ? static_cast<int>(step) : static_cast<int>(Last);
    }
    uint32_t One(float inverseDepth) const {
        return Framebuffer::Blend(Color, FogColor, Weights[Index(inverseDepth)]);
    }
    Words Over(Words under, Depths inverseDepth, uint32_t alpha256) const {
        return Mix(under, At(inverseDepth), Words{} + alpha256);
    }
    Words At(Depths inverseDepth) const {
        // A lane past the face's pixels may hold any depth (not a number too), so it is kept
        // within the table.
        Depths step = inverseDepth * Scale;
        step = Select(step < Last, step, Depths{} + Last);
        step = Select(step < 0, Depths{}, step);
        const Lanes index = __builtin_convertvector(step, Lanes);
        const Words weights{Weights[index[0]], Weights[index[1]], Weights[index[2]],
                            Weights[index[3]]};
        return Mix(Words{} + Color, Words{} + FogColor, weights);
    }
};

// The colour and the depth over the lanes of the four pixels that are set in cover.
void CoverLanes(uint32_t* pixels, float* depths, Depths face, Words cover, Words shaded) {
    const Words old = LoadLanes<Words>(pixels);
    StoreLanes(pixels, (old & ~cover) | (shaded & cover));
    const Words oldDepth = LoadLanes<Words>(depths);
    StoreLanes(depths, (oldDepth & ~cover) | (reinterpret_cast<Words>(face) & cover));
}

// The shade blended by alpha over the lanes of the four pixels that are set in cover.
template <typename Shade>
void BlendShadeLanes(uint32_t* pixels, Words cover, const Shade& shade, Depths at,
                     uint32_t alpha256) {
    const Words under = LoadLanes<Words>(pixels);
    StoreLanes(pixels, (under & ~cover) | (shade.Over(under, at, alpha256) & cover));
}

// The colour and the depth over each pixel the face is nearer at. room: the pixels of the row
// from the first on, so that the last few are done four at a time too when the row has them.
// The shade is a copy, which the pixels written cannot alias, so it stays in registers.
template <typename Shade>
void CoverNearer(uint32_t* pixels, float* depths, RowDepths face, int count, int room,
                 const Shade shade) {
    int i = 0;
    for (; i + PixelsAtOnce <= count; i += PixelsAtOnce) {
        const Depths at = face.Four();
        CoverLanes(pixels + i, depths + i, at, Nearer(at, depths + i), shade.At(at));
    }
    if (i < count && i + PixelsAtOnce <= room) {
        const Depths at = face.Four();
        CoverLanes(pixels + i, depths + i, at, Nearer(at, depths + i) & FirstLanes(count - i),
                   shade.At(at));
        return;
    }
    for (; i < count; ++i) {
        const float at = face.One();
        if (!(at <= depths[i])) {
            pixels[i] = shade.One(at);
            depths[i] = at;
        }
    }
}

// The colour blended by alpha over each pixel the face is nearer at; depth is left alone.
template <typename Shade>
void BlendNearer(uint32_t* pixels, const float* depths, RowDepths face, int count, int room,
                 const Shade shade, uint32_t alpha256) {
    int i = 0;
    for (; i + PixelsAtOnce <= count; i += PixelsAtOnce) {
        const Depths at = face.Four();
        BlendShadeLanes(pixels + i, Nearer(at, depths + i), shade, at, alpha256);
    }
    if (i < count && i + PixelsAtOnce <= room) {
        const Depths at = face.Four();
        BlendShadeLanes(pixels + i, Nearer(at, depths + i) & FirstLanes(count - i), shade, at,
                        alpha256);
        return;
    }
    for (; i < count; ++i) {
        const float at = face.One();
        if (!(at <= depths[i])) {
            pixels[i] = Framebuffer::Blend(pixels[i], shade.One(at), alpha256);
        }
    }
}

// Gives the pixels the face is nearer at their shade, or blends it over them.
template <typename Shade>
void FillRun(uint32_t* pixels, float* depths, RowDepths face, int count, int room,
             const Shade& shade, uint32_t alpha256) {
    if (alpha256 >= 256) {
        CoverNearer(pixels, depths, face, count, room, shade);
    } else {
        BlendNearer(pixels, depths, face, count, room, shade, alpha256);
    }
}

}  // namespace

Rasterizer::Rasterizer(Framebuffer& target) : m_target(target) {
    SetCamera(m_camera);
}

void Rasterizer::SetCamera(const Camera& camera) {
    m_camera = camera;
    m_focal = camera.FocalPixels();
    m_worldToView = Matrix4x4::TRS(camera.Position, camera.Rotation, Vector3::One()).Inverse();
}

void Rasterizer::SetLight(Vector3 direction, Color color, float intensity, float ambient) {
    m_lightDirection = direction.Normalized();
    m_lightColor = color;
    m_lightIntensity = intensity;
    m_ambient = ambient;
}

void Rasterizer::SetFog(const RenderSettings& settings) {
    if (!m_ownFogTable) {
        m_ownFogTable = std::make_unique<FogTable>();
    }
    m_ownFogTable->Made = false;
    SetFog(settings, *m_ownFogTable);
}

void Rasterizer::SetFog(const RenderSettings& settings, FogTable& kept) {
    m_fogSettings = settings;
    m_fog = settings.Fog && settings.FogDensity > 0;
    m_fogColor = Framebuffer::Pack(settings.FogColor);
    m_fogTable = kept.Weights.data();
    if (kept.Made && kept.Fog == settings.Fog && kept.Mode == settings.Mode &&
        SameBits(kept.Density, settings.FogDensity)) {
        return;
    }
    for (int i = 0; i < FogTableSize; ++i) {
        float inverseDepth = (static_cast<float>(i) + 0.5f) * FogRange / FogTableSize;
        kept.Weights[i] = static_cast<uint16_t>(FogAmount(1 / inverseDepth) * 256 + 0.5f);
    }
    kept.Made = true;
    kept.Fog = settings.Fog;
    kept.Mode = settings.Mode;
    kept.Density = settings.FogDensity;
}

void Rasterizer::SetEmission(float emission) {
    m_emission = std::clamp(emission, 0.0f, 1.0f);
}

void Rasterizer::SetDepthBias(float share) {
    // One over depth grows as the depth shrinks.
    m_depthScale = 1 / (1 - std::clamp(share, 0.0f, 0.5f));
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
    auto channel = [this, light](float value, float lightColor) {
        float lit = value * (m_ambient + light * lightColor);
        return lit + (value - lit) * m_emission;
    };
    return {channel(color.r, m_lightColor.r), channel(color.g, m_lightColor.g),
            channel(color.b, m_lightColor.b), color.a};
}

Rasterizer::ScreenVertex Rasterizer::Project(const ViewVertex& corner) const {
    float inverse = m_depthScale / corner.View.z;
    return {0.5f * static_cast<float>(m_target.Width()) + corner.View.x * m_focal / corner.View.z,
            0.5f * static_cast<float>(m_target.Height()) - corner.View.y * m_focal / corner.View.z,
            inverse, corner.U * inverse, corner.V * inverse};
}

int Rasterizer::ClipNear(const ViewVertex (&corners)[3], ViewVertex* out) const {
    float nearZ = m_camera.Near;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& from = corners[i];
        const ViewVertex& to = corners[(i + 1) % 3];
        bool fromIn = from.View.z >= nearZ, toIn = to.View.z >= nearZ;
        if (fromIn) {
            out[count++] = from;
        }
        if (fromIn != toIn) {
            float t = (nearZ - from.View.z) / (to.View.z - from.View.z);
            out[count++] = {from.View + (to.View - from.View) * t, from.U + (to.U - from.U) * t,
                            from.V + (to.V - from.V) * t};
        }
    }
    return count;
}

void Rasterizer::DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color,
                              bool cullBackFace) {
    if (color.a <= 0) {
        return;
    }
    if (FacesAway(a, normal)) {
        if (cullBackFace) {
            return;
        }
        normal = -normal;
    }
    ViewVertex corners[3] = {{MovePoint(m_worldToView, a)},
                             {MovePoint(m_worldToView, b)},
                             {MovePoint(m_worldToView, c)}};
    uint32_t packed = Framebuffer::Pack(Shade(normal, color));
    uint32_t alpha256 = Framebuffer::Level(color.a, 256);
    const float nearZ = m_camera.Near;
    if (corners[0].View.z >= nearZ && corners[1].View.z >= nearZ && corners[2].View.z >= nearZ) {
        // Wholly in front, as most faces are: nothing to clip.
        const ScreenVertex face[3] = {Project(corners[0]), Project(corners[1]),
                                      Project(corners[2])};
        PrepareTriangle(face, packed, alpha256);
        return;
    }
    ViewVertex clipped[MaxClipped];
    int count = ClipNear(corners, clipped);
    for (int i = 2; i < count; ++i) {
        const ScreenVertex fan[3] = {Project(clipped[0]), Project(clipped[i - 1]),
                                     Project(clipped[i])};
        PrepareTriangle(fan, packed, alpha256);
    }
}

void Rasterizer::DrawMask(const CoverageMask& mask, Vector3 origin, Vector3 across, Vector3 down,
                          Color color) {
    if (color.a <= 0 || mask.Width <= 0 || mask.Height <= 0 ||
        Vector3::Dot(Vector3::Cross(across, down), m_camera.Position - origin) <= 0) {
        return;
    }
    const ViewVertex topLeft{m_camera.ToView(origin), 0, 0};
    const ViewVertex topRight{m_camera.ToView(origin + across), 1, 0};
    const ViewVertex bottomRight{m_camera.ToView(origin + across + down), 1, 1};
    const ViewVertex bottomLeft{m_camera.ToView(origin + down), 0, 1};
    const ViewVertex halves[2][3] = {{topLeft, topRight, bottomRight},
                                     {topLeft, bottomRight, bottomLeft}};
    uint32_t packed = Framebuffer::Pack(color);
    uint32_t alpha256 = Framebuffer::Level(color.a, 256);
    for (const auto& half : halves) {
        ViewVertex clipped[MaxClipped];
        int count = ClipNear(half, clipped);
        for (int i = 2; i < count; ++i) {
            const ScreenVertex fan[3] = {Project(clipped[0]), Project(clipped[i - 1]),
                                         Project(clipped[i])};
            PrepareMask(fan, mask, packed, alpha256);
        }
    }
}

void Rasterizer::KeepIn(FaceList* list) {
    m_kept = list;
}

bool Rasterizer::Prepare(const ScreenVertex (&v)[3], Prepared& face) const {
    ScreenVertex v0 = v[0], v1 = v[1], v2 = v[2];
    if (v1.Y < v0.Y)
        std::swap(v0, v1);
    if (v2.Y < v0.Y)
        std::swap(v0, v2);
    if (v2.Y < v1.Y)
        std::swap(v1, v2);
    if (v2.Y - v0.Y <= 0) {
        return false;
    }
    // Pixel centres at +0.5: a row is drawn when its centre lies within the triangle.
    face.FirstRow = std::max(0, static_cast<int>(std::ceil(v0.Y - 0.5f)));
    face.EndRow = std::min(m_target.Height(), static_cast<int>(std::ceil(v2.Y - 0.5f)));
    // A pixel of slack for the rounding of the rows' ends.
    float width = static_cast<float>(m_target.Width());
    float left = std::min({v0.X, v1.X, v2.X}), right = std::max({v0.X, v1.X, v2.X});
    if (face.FirstRow >= face.EndRow || right < -1 || left > width + 1) {
        return false;
    }
    face.Top = v0;
    face.Middle = v1;
    face.Bottom = v2;
    return true;
}

void Rasterizer::Keep(const Prepared& face) {
    if (m_kept) {
        m_kept->Add(face);
    } else {
        FillOne(face, 0, m_target.Height());
    }
}

void Rasterizer::Fill(const FaceList& list, int firstRow, int endRow) const {
    auto overlaps = [firstRow, endRow](std::pair<int, int> rows) {
        return rows.first < endRow && rows.second > firstRow;
    };
    for (size_t run = 0; run < list.RunRows.size(); ++run) {
        if (!overlaps(list.RunRows[run])) {
            continue;
        }
        const size_t end = std::min(list.Rows.size(), (run + 1) * FaceList::RunLength);
        for (size_t i = run * FaceList::RunLength; i < end; ++i) {
            if (overlaps(list.Rows[i])) {
                FillOne(list.Faces[i], firstRow, endRow);
            }
        }
    }
}

void Rasterizer::AddRowCostChanges(const FaceList& list, std::vector<float>& changes) const {
    // A row's setup costs about as much as this many of its pixels.
    constexpr float RowSetupPixels = 24;
    const float width = static_cast<float>(m_target.Width());
    // A mask's pixel is sampled from four texels, far dearer than a plain face's.
    constexpr float MaskPixels = 12;
    for (const Prepared& face : list.Faces) {
        float left = std::min({face.Top.X, face.Middle.X, face.Bottom.X});
        float right = std::max({face.Top.X, face.Middle.X, face.Bottom.X});
        float across = std::clamp(right, 0.0f, width) - std::clamp(left, 0.0f, width);
        float cost = RowSetupPixels + across * (face.Mask ? MaskPixels : 1);
        changes[face.FirstRow] += cost;
        changes[face.EndRow] -= cost;
    }
}

void Rasterizer::FillOne(const Prepared& face, int firstRow, int endRow) const {
    if (face.Mask) {
        FillMask(face, firstRow, endRow);
        return;
    }
    uint32_t weight = 0;
    if (!m_fog) {
        FillTriangle<false>(face, firstRow, endRow);
    } else if (OneFogOver(face, weight)) {
        // The whole face takes one fog, as a row that changes little does.
        Prepared fogged = face;
        fogged.Color = Framebuffer::Blend(face.Color, m_fogColor, weight);
        FillTriangle<false>(fogged, firstRow, endRow);
    } else {
        FillTriangle<true>(face, firstRow, endRow);
    }
}

template <typename Fours>
void Rasterizer::ScanFours(const Prepared& face, int firstRow, int endRow, Fours fours) const {
    const ScreenVertex &v0 = face.Top, &v1 = face.Middle, &v2 = face.Bottom;
    const int width = m_target.Width();
    const int yEnd = std::min(face.EndRow, endRow);
    const float longSlope = (v2.X - v0.X) / (v2.Y - v0.Y);
    const float upperHeight = v1.Y - v0.Y, lowerHeight = v2.Y - v1.Y;
    // Four rows at once, one in each lane, each worked out just as it would be alone.
    for (int y = std::max(face.FirstRow, firstRow); y < yEnd; y += PixelsAtOnce) {
        const Depths centreY = __builtin_convertvector(Lanes{0, 1, 2, 3} + y, Depths) + 0.5f;
        const Depths longX = v0.X + (centreY - v0.Y) * longSlope;
        const Depths upperX = v0.X + (centreY - v0.Y) * (v1.X - v0.X) / upperHeight;
        const Depths lowerX = lowerHeight > 0
                                  ? v1.X + (centreY - v1.Y) * (v2.X - v1.X) / lowerHeight
                                  : Depths{} + v1.X;
        const Depths shortX = Select(centreY < v1.Y, upperX, lowerX);
        // An edge that is not a number leaves the row empty.
        const Lanes numbers = (longX == longX) & (shortX == shortX);
        const Depths low = Select(numbers & (shortX < longX), shortX, longX);
        const Depths high = Select(numbers & (longX < shortX), shortX, longX);
        const Lanes left = FirstColumnsAt(Select(numbers, low, Depths{}), width);
        const Lanes right = FirstColumnsAt(Select(numbers, high, Depths{}), width);
        fours(y, left, right, std::min(PixelsAtOnce, yEnd - y));
    }
}

template <typename Span>
void Rasterizer::Scan(const Prepared& face, int firstRow, int endRow, Span span) const {
    ScanFours(face, firstRow, endRow, [&](int y, Lanes left, Lanes right, int rows) {
        for (int r = 0; r < rows; ++r) {
            if (left[r] < right[r]) {
                span(y + r, left[r], right[r]);
            }
        }
    });
}

int Rasterizer::FogIndex(float inverseDepth) {
    float step = inverseDepth * (FogTableSize / FogRange);
    return step < FogTableSize - 1 ? static_cast<int>(step) : FogTableSize - 1;
}

bool Rasterizer::OneFogWithin(float low, float high, int steps, uint32_t& weight) const {
    // Widened by what the steps to a pixel may round away: a float's rounding is at most 2^-24
    // of it.
    const float slack = static_cast<float>(steps + 2) * std::max(std::abs(low), std::abs(high)) *
                        std::ldexp(1.0f, -23);
    const uint32_t farther = FogWeight(std::max(low - slack, 0.0f));
    const uint32_t nearer = FogWeight(high + slack);
    const uint32_t least = std::min(farther, nearer), most = std::max(farther, nearer);
    weight = (least + most + 1) / 2;
    return most - least <= 2 * MaxFogError;
}

bool Rasterizer::OneFogAlong(float first, float perX, int count, uint32_t& weight) const {
    // The depth only grows or only shrinks along a row, and the fog's weight with it. The last
    // pixel's depth is worked out at once.
    const float last = first + perX * static_cast<float>(count - 1);
    return OneFogWithin(std::min(first, last), std::max(first, last), count, weight);
}

bool Rasterizer::OneFogOver(const Prepared& face, uint32_t& weight) const {
    // Each pixel's depth lies between its corners', but for the rounding of its row's start
    // and the steps across it.
    const float low =
        std::min({face.Top.InverseDepth, face.Middle.InverseDepth, face.Bottom.InverseDepth});
    const float high =
        std::max({face.Top.InverseDepth, face.Middle.InverseDepth, face.Bottom.InverseDepth});
    return OneFogWithin(low, high, m_target.Width() + RowStartSteps, weight);
}

uint32_t Rasterizer::FogWeight(float inverseDepth) const {
    return m_fogTable[FogIndex(inverseDepth)];
}

uint32_t Rasterizer::Fogged(uint32_t color, float inverseDepth) const {
    return Framebuffer::Blend(color, m_fogColor, FogWeight(inverseDepth));
}

void Rasterizer::PrepareTriangle(const ScreenVertex (&v)[3], uint32_t color, uint32_t alpha256) {
    Prepared face{};
    if (!PlaneOf(v, &ScreenVertex::InverseDepth, face.Depth) || !Prepare(v, face)) {
        return;
    }
    face.Color = color;
    face.Alpha256 = alpha256;
    Keep(face);
}

void Rasterizer::PrepareMask(const ScreenVertex (&v)[3], const CoverageMask& mask, uint32_t color,
                             uint32_t alpha256) {
    Prepared face{};
    if (!PlaneOf(v, &ScreenVertex::InverseDepth, face.Depth) ||
        !PlaneOf(v, &ScreenVertex::UOverDepth, face.U) ||
        !PlaneOf(v, &ScreenVertex::VOverDepth, face.V) || !Prepare(v, face)) {
        return;
    }
    face.Color = color;
    face.Alpha256 = alpha256;
    face.Mask = &mask;
    Keep(face);
}

template <bool Fog>
void Rasterizer::FillTriangle(const Prepared& face, int firstRow, int endRow) const {
    ScanFours(face, firstRow, endRow, [&](int y, Lanes left, Lanes right, int rows) {
        const int xStarts[PixelsAtOnce] = {left[0], left[1], left[2], left[3]};
        const int xEnds[PixelsAtOnce] = {right[0], right[1], right[2], right[3]};
        if (rows == PixelsAtOnce && face.Alpha256 >= 256 &&
            CoverFourRows<Fog>(face, y, xStarts, xEnds)) {
            return;
        }
        for (int r = 0; r < rows; ++r) {
            if (xStarts[r] < xEnds[r]) {
                FillRow<Fog>(face, y + r, xStarts[r], xEnds[r]);
            }
        }
    });
}

template <bool Fog>
bool Rasterizer::CoverFourRows(const Prepared& face, int y, const int (&xStarts)[4],
                               const int (&xEnds)[4]) const {
    constexpr int Rows = PixelsAtOnce;
    const float perX = face.Depth.PerX;
    int shortest = xEnds[0] - xStarts[0];
    for (int r = 1; r < Rows; ++r) {
        shortest = std::min(shortest, xEnds[r] - xStarts[r]);
    }
    if (shortest < SideBySideAtLeast) {
        return false;
    }
    Depths next;
    Words colors[Rows];
    for (int r = 0; r < Rows; ++r) {
        next[r] =
            face.Depth.At(static_cast<float>(xStarts[r]) + 0.5f, static_cast<float>(y + r) + 0.5f);
        uint32_t weight = 0;
        if (Fog && !OneFogAlong(next[r], perX, xEnds[r] - xStarts[r], weight)) {
            return false;
        }
        colors[r] =
            Words{} + (Fog ? Framebuffer::Blend(face.Color, m_fogColor, weight) : face.Color);
    }
    uint32_t* pixels[Rows];
    float* depths[Rows];
    for (int r = 0; r < Rows; ++r) {
        pixels[r] = m_target.Row(y + r) + xStarts[r];
        depths[r] = m_target.InverseDepthRow(y + r) + xStarts[r];
    }
    // Each row's depths still follow one step after the other, but the four rows step side by
    // side, one in each lane, and so need not wait for each other's steps.
    const int together = shortest / PixelsAtOnce * PixelsAtOnce;
    for (int i = 0; i < together; i += PixelsAtOnce) {
        Depths steps[PixelsAtOnce];
        for (Depths& step : steps) {
            step = next;
            next += perX;
        }
        const Depths front = __builtin_shufflevector(steps[0], steps[1], 0, 4, 1, 5);
        const Depths back = __builtin_shufflevector(steps[2], steps[3], 0, 4, 1, 5);
        const Depths frontRest = __builtin_shufflevector(steps[0], steps[1], 2, 6, 3, 7);
        const Depths backRest = __builtin_shufflevector(steps[2], steps[3], 2, 6, 3, 7);
        const Depths byRow[Rows] = {__builtin_shufflevector(front, back, 0, 1, 4, 5),
                                    __builtin_shufflevector(front, back, 2, 3, 6, 7),
                                    __builtin_shufflevector(frontRest, backRest, 0, 1, 4, 5),
                                    __builtin_shufflevector(frontRest, backRest, 2, 3, 6, 7)};
        for (int r = 0; r < Rows; ++r) {
            CoverLanes(pixels[r] + i, depths[r] + i, byRow[r], Nearer(byRow[r], depths[r] + i),
                       colors[r]);
        }
    }
    const int width = m_target.Width();
    for (int r = 0; r < Rows; ++r) {
        const FlatShade flat{colors[r][0]};
        FillRun(pixels[r] + together, depths[r] + together, RowDepths{next[r], perX},
                xEnds[r] - xStarts[r] - together, width - xStarts[r] - together, flat, 256);
    }
    return true;
}

template <bool Fog>
void Rasterizer::FillRow(const Prepared& face, int y, int xStart, int xEnd) const {
    const int count = xEnd - xStart;
    const int room = m_target.Width() - xStart;
    uint32_t* pixels = m_target.Row(y) + xStart;
    float* depths = m_target.InverseDepthRow(y) + xStart;
    const RowDepths depth{
        face.Depth.At(static_cast<float>(xStart) + 0.5f, static_cast<float>(y) + 0.5f),
        face.Depth.PerX};
    uint32_t weight = 0;
    if (!Fog || OneFogAlong(depth.Next, depth.PerX, count, weight)) {
        const FlatShade flat{Fog ? Framebuffer::Blend(face.Color, m_fogColor, weight) : face.Color};
        FillRun(pixels, depths, depth, count, room, flat, face.Alpha256);
        return;
    }
    const FogShade fogged{face.Color, m_fogColor, m_fogTable, FogTableSize / FogRange,
                          FogTableSize - 1};
    FillRun(pixels, depths, depth, count, room, fogged, face.Alpha256);
}

void Rasterizer::FillMask(const Prepared& face, int firstRow, int endRow) const {
    const Gradient &depth = face.Depth, &u = face.U, &w = face.V;
    const CoverageMask& mask = *face.Mask;
    const int width = m_target.Width();
    Scan(face, firstRow, endRow, [&](int y, int xStart, int xEnd) {
        uint32_t* pixels = m_target.Row(y);
        const float* depths = m_target.InverseDepthRow(y);
        const float centreY = static_cast<float>(y) + 0.5f;
        auto blend = [&](int x, float coverage, float inverseDepth) {
            if (coverage < 1) {
                return;
            }
            const uint32_t alpha = static_cast<uint32_t>(coverage) * face.Alpha256 / 255;
            const uint32_t shaded = m_fog ? Fogged(face.Color, inverseDepth) : face.Color;
            pixels[x] = Framebuffer::Blend(pixels[x], shaded, alpha);
        };
        int x = xStart;
        // Four pixels at once while the row has room for them, each worked out as it would be
        // alone.
        for (; x < xEnd && x + PixelsAtOnce <= width; x += PixelsAtOnce) {
            const Depths centreX = __builtin_convertvector(Lanes{0, 1, 2, 3} + x, Depths) + 0.5f;
            const Depths inverseDepth = AtFour(depth, centreX, centreY);
            const Lanes nearer =
                ~(inverseDepth <= LoadLanes<Depths>(depths + x)) & (Lanes{0, 1, 2, 3} < xEnd - x);
            if ((nearer[0] | nearer[1] | nearer[2] | nearer[3]) == 0) {
                continue;
            }
            const Depths coverage = SampleFour(mask, AtFour(u, centreX, centreY) / inverseDepth,
                                               AtFour(w, centreX, centreY) / inverseDepth);
            for (int lane = 0; lane < PixelsAtOnce; ++lane) {
                if (nearer[lane]) {
                    blend(x + lane, coverage[lane], inverseDepth[lane]);
                }
            }
        }
        for (; x < xEnd; ++x) {
            const float centreX = static_cast<float>(x) + 0.5f;
            const float inverseDepth = depth.At(centreX, centreY);
            if (inverseDepth <= depths[x]) {
                continue;
            }
            blend(x,
                  Sample(mask, u.At(centreX, centreY) / inverseDepth,
                         w.At(centreX, centreY) / inverseDepth),
                  inverseDepth);
        }
    });
}

}  // namespace Zandrel
