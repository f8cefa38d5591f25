#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// An 8-bit coverage picture (0 empty, 255 full), row 0 at the top: text ready to be laid
// into the world.
struct CoverageMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Values;
};

// Fills world-space triangles into a framebuffer seen through a camera: a depth test on one
// over view depth (exact under perspective), flat shading by one directional light plus
// ambient, fog by view depth, and clipping against the camera's near plane.
class Rasterizer {
private:
    struct ScreenVertex {
        float X;
        float Y;
        float InverseDepth;
        // Mask coordinates over depth, so they interpolate exactly under perspective.
        float UOverDepth = 0;
        float VOverDepth = 0;
    };
    // A value linear over the screen, kept relative to a corner so large screen coordinates
    // of a clipped corner cost no precision.
    struct Gradient {
        float AtCorner;
        float CornerX;
        float CornerY;
        float PerX;
        float PerY;
        float At(float x, float y) const {
            return AtCorner + PerX * (x - CornerX) + PerY * (y - CornerY);
        }
    };

public:
    // A face made ready to fill: its corners on the screen, top first, the rows it covers and
    // what its pixels get.
    struct Prepared {
        ScreenVertex Top;
        ScreenVertex Middle;
        ScreenVertex Bottom;
        int FirstRow;
        int EndRow;
        Gradient Depth;
        uint32_t Color;
        uint32_t Alpha256;
        // Only for a mask: it, and its coordinates over depth.
        const CoverageMask* Mask;
        Gradient U;
        Gradient V;
    };

    // Faces made ready, in the order they were drawn, with the rows each covers kept apart
    // too, and those each run of RunLength faces covers, so that a band passes over the faces
    // outside it quickly: the faces of a run mostly come from one item and lie close together.
    struct FaceList {
        static constexpr size_t RunLength = 32;
        std::vector<Prepared> Faces;
        std::vector<std::pair<int, int>> Rows;
        std::vector<std::pair<int, int>> RunRows;

        void Clear() {
            Faces.clear();
            Rows.clear();
            RunRows.clear();
        }
        void Add(const Prepared& face) {
            if (Faces.size() % RunLength == 0) {
                RunRows.emplace_back(face.FirstRow, face.EndRow);
            }
            std::pair<int, int>& run = RunRows.back();
            run.first = std::min(run.first, face.FirstRow);
            run.second = std::max(run.second, face.EndRow);
            Faces.push_back(face);
            Rows.emplace_back(face.FirstRow, face.EndRow);
        }
    };

    // Fog amounts by one over view depth, so a pixel finds its fog without a division: steps
    // of FogRange / FogTableSize from far away to half a metre, nearer ones taking the last.
    static constexpr int FogTableSize = 16384;
    static constexpr float FogRange = 2;
    // Per entry: the fog's weight out of 256; with the fog it was made for.
    struct FogTable {
        bool Made = false;
        bool Fog = false;
        FogMode Mode = FogMode::Exponential;
        float Density = 0;
        std::array<uint16_t, FogTableSize> Weights{};
    };

    explicit Rasterizer(Framebuffer& target);

    // As Matrix4x4::MultiplyPoint, to the bit, but inline: it runs for every corner of every
    // face.
    static Vector3 MovePoint(const Matrix4x4& m, Vector3 p) {
        return Vector3{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z,
                       m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z,
                       m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z} +
               Vector3{m(0, 3), m(1, 3), m(2, 3)};
    }

    // With a list, the faces drawn next are kept there in order, made ready, instead of being
    // filled at once; Fill draws them later, a band of rows at a time. Without one (nullptr)
    // they are filled at once.
    void KeepIn(FaceList* list);
    // Fills the kept faces' pixels in the rows [firstRow, endRow), face after face in the order
    // they were drawn. Bands that do not overlap may be filled at the same time from several
    // threads.
    void Fill(const FaceList& list, int firstRow, int endRow) const;
    // Adds to each row's entry of changes (one more than the rows) the change of the cost of
    // filling the kept faces from the row before: the cost of a row is the sum of changes up
    // to it. A face costs a setup for each row it covers and a share for each pixel across it.
    void AddRowCostChanges(const FaceList& list, std::vector<float>& changes) const;

    void SetCamera(const Camera& camera);
    // direction: where the light shines to. ambient: the share of light every face gets.
    void SetLight(Vector3 direction, Color color, float intensity, float ambient);
    void SetFog(const RenderSettings& settings);
    // The same, with the weights in a table kept between rasterizers: made again only when the
    // fog it was made for differs; the table must outlive this one's filling.
    void SetFog(const RenderSettings& settings, FogTable& kept);
    // For the triangles drawn next: 0 lights them by the scene, 1 shows their colour as it is.
    void SetEmission(float emission);
    // For the triangles drawn next: drawn as if this share of their depth nearer, so a flat
    // mark lying on a surface wins over it at every pixel instead of fighting it.
    void SetDepthBias(float share);

    // Whether a face with this corner and unit world normal is turned away from the camera.
    bool FacesAway(Vector3 corner, Vector3 normal) const {
        return Vector3::Dot(normal, corner - m_camera.Position) > 0;
    }
    // normal: the face's unit world normal. A colour with alpha below 1 is blended over what is
    // drawn, depth tested but leaving the depth as it was. With cullBackFace a face turned away
    // from the camera is skipped; otherwise it is lit as seen from the camera's side.
    void DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color,
                      bool cullBackFace);
    // Lays a mask on the flat quad whose top left corner is origin and whose top and left
    // edges are across and down: its colour blended by coverage, unlit, fogged, depth tested
    // with the bias above and leaving the depth as it was. It reads the right way round when
    // seen from the side Cross(across, down) points to, and is not drawn from behind.
    void DrawMask(const CoverageMask& mask, Vector3 origin, Vector3 across, Vector3 down,
                  Color color);

    // The fog's share (0..1) of a surface seen at this view depth.
    float FogAmount(float depth) const;

private:
    // A view-space corner with its mask coordinates.
    struct ViewVertex {
        Vector3 View;
        float U = 0;
        float V = 0;
    };
    Color Shade(Vector3 normal, Color color) const;
    // The part of the triangle in front of the near plane, as a fan of count corners.
    int ClipNear(const ViewVertex (&corners)[3], ViewVertex* out) const;
    ScreenVertex Project(const ViewVertex& corner) const;
    // Sorts the corners top first and finds the rows covered; false when there are none.
    bool Prepare(const ScreenVertex (&v)[3], Prepared& face) const;
    void Keep(const Prepared& face);
    void PrepareTriangle(const ScreenVertex (&v)[3], uint32_t color, uint32_t alpha256);
    void PrepareMask(const ScreenVertex (&v)[3], const CoverageMask& mask, uint32_t color,
                     uint32_t alpha256);
    // Calls fours(y, xStarts, xEnds, rows) for each four rows from y in [firstRow, endRow)
    // (fewer at the end), with the pixels whose centres lie inside each, a row in each lane.
    template <typename Fours>
    void ScanFours(const Prepared& face, int firstRow, int endRow, Fours fours) const;
    // Calls span(y, xStart, xEnd) for each row in [firstRow, endRow) and the pixels whose
    // centres lie inside it.
    template <typename Span>
    void Scan(const Prepared& face, int firstRow, int endRow, Span span) const;
    void FillOne(const Prepared& face, int firstRow, int endRow) const;
    template <bool Fog>
    void FillTriangle(const Prepared& face, int firstRow, int endRow) const;
    // Covers the pixels [xStarts[r], xEnds[r]) of the rows y + r of an opaque face, when each
    // row has at least SideBySideAtLeast of them and takes one fog; false, drawing nothing,
    // otherwise.
    template <bool Fog>
    bool CoverFourRows(const Prepared& face, int y, const int (&xStarts)[4],
                       const int (&xEnds)[4]) const;
    // The pixels [xStart, xEnd) of row y.
    template <bool Fog>
    void FillRow(const Prepared& face, int y, int xStart, int xEnd) const;
    void FillMask(const Prepared& face, int firstRow, int endRow) const;
    // Where the fog's weight at this depth lies in the table.
    static int FogIndex(float inverseDepth);
    // Whether one fog weight (out of 256) serves every pixel of a row whose depth starts at
    // first and steps by perX count times, each pixel's own weight within MaxFogError of it
    // (and so its colour within as many levels); that weight.
    bool OneFogAlong(float first, float perX, int count, uint32_t& weight) const;
    // The same for every pixel of a face.
    bool OneFogOver(const Prepared& face, uint32_t& weight) const;
    // The same for pixels whose depths lie within [low, high] but for the rounding of as many
    // steps.
    bool OneFogWithin(float low, float high, int steps, uint32_t& weight) const;
    // What working out a row's first depth may round away, in steps.
    static constexpr int RowStartSteps = 16;
    // The fog's weight out of 256 at this depth.
    uint32_t FogWeight(float inverseDepth) const;
    uint32_t Fogged(uint32_t color, float inverseDepth) const;

    // A row whose fog's weight changes little along it takes one weight, which is cheaper than
    // one for each pixel and, by at most a level of each channel, no different to see.
    static constexpr uint32_t MaxFogError = 1;
    // Rows shorter than this are filled one after the other.
    static constexpr int SideBySideAtLeast = 8;

    Framebuffer& m_target;
    Camera m_camera;
    // The camera's ToView as a matrix, which is quicker for every corner of every face.
    Matrix4x4 m_worldToView;
    float m_focal = 1;
    Vector3 m_lightDirection{0, -1, 0};
    Color m_lightColor = Color::White();
    float m_lightIntensity = 1;
    float m_ambient = 0.4f;
    float m_emission = 0;
    float m_depthScale = 1;
    uint32_t m_fogColor = 0;
    // Made by the first SetFog without a kept table.
    std::unique_ptr<FogTable> m_ownFogTable;
    const uint16_t* m_fogTable = nullptr;
    bool m_fog = false;
    RenderSettings m_fogSettings;
    FaceList* m_kept = nullptr;
};

}  // namespace Zandrel
