#include "app/render/WorldText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/render/Framebuffer.h"
#include "flow/ProcedurePreload.h"
#include "platform/engine/TextMesh.h"

namespace Zandrel {

namespace {

// Line heights a text is rasterised at; the smallest that is not below its height on the
// screen, so it is never stretched much, nor shrunk by more than about a third.
constexpr std::array<int, 10> PixelSizes = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192};
// Smaller than this on the screen a text is a smudge and is left out.
constexpr float SmallestLine = 3;
// An empty edge around the text: sampling past a mask's edge repeats the edge.
constexpr int Border = 1;
constexpr size_t MaxKeptMasks = 600;
constexpr int MaxSquash = 8;

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Pixels on the screen that a world vector from a point spans.
float OnScreen(const Camera& camera, Vector3 from, Vector3 along) {
    Vector3 a = camera.ToView(from), b = camera.ToView(from + along);
    if (b.z < camera.Near) {
        return along.Magnitude() * camera.FocalPixels() / a.z;
    }
    float dx = b.x / b.z - a.x / a.z, dy = b.y / b.z - a.y / a.z;
    return std::sqrt(dx * dx + dy * dy) * camera.FocalPixels();
}

// A text seen at a slant is much shorter on the screen than it is wide: its mask keeps every
// row's ink by averaging this many rows into one (a power of two), so thin strokes do not
// flicker in and out between samples.
int SquashFor(float lineHeight, float tallOnScreen) {
    int squash = 1;
    while (squash < MaxSquash && static_cast<float>(squash * 2) * tallOnScreen <= lineHeight) {
        squash *= 2;
    }
    return squash;
}

CoverageMask Squashed(CoverageMask mask, int squash) {
    if (squash == 1) {
        return mask;
    }
    CoverageMask out{mask.Width, (mask.Height + squash - 1) / squash, {}};
    out.Values.resize(static_cast<size_t>(out.Width) * out.Height);
    for (int y = 0; y < out.Height; ++y) {
        for (int x = 0; x < out.Width; ++x) {
            int sum = 0;
            for (int row = y * squash; row < std::min(mask.Height, (y + 1) * squash); ++row) {
                sum += mask.Values[static_cast<size_t>(row) * mask.Width + x];
            }
            out.Values[static_cast<size_t>(y) * out.Width + x] = static_cast<uint8_t>(sum / squash);
        }
    }
    return out;
}

int PixelSizeFor(float screenLine) {
    for (int size : PixelSizes) {
        if (static_cast<float>(size) >= screenLine) {
            return size;
        }
    }
    return PixelSizes.back();
}

}  // namespace

void WorldText::Draw(const TextMesh& text, const Matrix4x4& localToWorld, const Camera& camera,
                     Rasterizer& rasterizer) {
    if (text.Text.empty() || text.Size <= 0 || text.Color.a <= 0) {
        return;
    }
    Vector3 centre = localToWorld.MultiplyPoint(Vector3::Zero());
    Vector3 right = localToWorld.MultiplyVector(Vector3::Right()) * text.Size;
    Vector3 up = localToWorld.MultiplyVector(Vector3::Up()) * text.Size;
    if (camera.ToView(centre).z < camera.Near) {
        return;
    }
    float across = OnScreen(camera, centre, right), tall = OnScreen(camera, centre, up);
    float line = std::max(across, tall);
    if (line < SmallestLine) {
        return;
    }
    int pixelSize = PixelSizeFor(line);
    float lineHeight = static_cast<float>(Font().LineHeight(pixelSize));
    const Mask& mask = MaskOf(text.Text, pixelSize, SquashFor(lineHeight, tall));
    // The mask in lines: its size over the font's line height.
    Vector3 width = right * (static_cast<float>(mask.Coverage.Width) / lineHeight);
    Vector3 height = up * -(static_cast<float>(mask.Coverage.Height * mask.Squash) / lineHeight);
    rasterizer.DrawMask(mask.Coverage, centre - (width + height) * 0.5f, width, height, text.Color);
}

void WorldText::DropOldMasks() {
    if (m_masks.size() >= MaxKeptMasks) {
        m_masks.clear();
    }
}

const WorldText::Mask& WorldText::MaskOf(std::string_view text, int pixelSize, int squash) {
    auto found = m_masks.find(Lookup{text, pixelSize, squash});
    if (found != m_masks.end()) {
        return found->second;
    }
    Mask mask{Squashed(Rasterise(text, pixelSize), squash), squash};
    return m_masks.emplace(Key{std::string(text), pixelSize, squash}, std::move(mask))
        .first->second;
}

FontText& WorldText::Font() {
    if (!m_font) {
        m_font.emplace(ProcedurePreload::FontName);
    }
    return *m_font;
}

CoverageMask WorldText::Rasterise(std::string_view text, int pixelSize) {
    FontText& font = Font();
    const std::vector<std::string_view> lines = Lines(text);
    int lineHeight = font.LineHeight(pixelSize);
    int widest = 0;
    for (std::string_view line : lines) {
        widest = std::max(widest, font.TextWidth(line, pixelSize));
    }
    Framebuffer canvas(widest + 2 * Border,
                       lineHeight * static_cast<int>(lines.size()) + 2 * Border);
    canvas.Clear({0, 0, 0, 1});
    for (size_t i = 0; i < lines.size(); ++i) {
        int left = Border + (widest - font.TextWidth(lines[i], pixelSize)) / 2;
        font.Draw(canvas, lines[i], left, Border + lineHeight * static_cast<int>(i), pixelSize,
                  Color::White());
    }
    CoverageMask mask{canvas.Width(), canvas.Height(), {}};
    mask.Values.resize(static_cast<size_t>(mask.Width) * mask.Height);
    for (int y = 0; y < mask.Height; ++y) {
        for (int x = 0; x < mask.Width; ++x) {
            // White over black: any channel is the coverage.
            mask.Values[static_cast<size_t>(y) * mask.Width + x] =
                static_cast<uint8_t>(canvas.Pixel(x, y) & 0xFF);
        }
    }
    return mask;
}

}  // namespace Zandrel
