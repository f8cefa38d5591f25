#include "app/render/WorldText.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/render/Framebuffer.h"
#include "platform/engine/TextMesh.h"

namespace Zandrel {

namespace {

constexpr const char* Font = "LiberationSans SDF";
// Line heights a text is rasterised at; the smallest that is not below its height on the
// screen, so it is never stretched much, nor shrunk by more than about a third.
constexpr std::array<int, 10> PixelSizes = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192};
// Smaller than this on the screen a text is a smudge and is left out.
constexpr float SmallestLine = 3;
// An empty edge around the text, so sampling between texels fades out at its border.
constexpr int Border = 1;
// Texts change (a label, a dialog's hint), so the kept masks are dropped now and then.
constexpr size_t MaxKeptMasks = 600;

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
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
    float depth = camera.ToView(centre).z;
    if (depth < camera.Near) {
        return;
    }
    float line = std::max(right.Magnitude(), up.Magnitude()) * camera.FocalPixels() / depth;
    if (line < SmallestLine) {
        return;
    }
    int pixelSize = PixelSizeFor(line);
    const CoverageMask& mask = MaskOf(text.Text, pixelSize);
    // The mask in lines: its size over the font's line height.
    float lineHeight = static_cast<float>(m_font->LineHeight(pixelSize));
    Vector3 across = right * (static_cast<float>(mask.Width) / lineHeight);
    Vector3 down = up * -(static_cast<float>(mask.Height) / lineHeight);
    rasterizer.DrawMask(mask, centre - (across + down) * 0.5f, across, down, text.Color);
}

const CoverageMask& WorldText::MaskOf(std::string_view text, int pixelSize) {
    auto found = m_masks.find(Lookup{text, pixelSize});
    if (found != m_masks.end()) {
        return found->second;
    }
    if (m_masks.size() >= MaxKeptMasks) {
        m_masks.clear();
    }
    CoverageMask mask = Rasterise(text, pixelSize);
    return m_masks.emplace(Key{std::string(text), pixelSize}, std::move(mask)).first->second;
}

CoverageMask WorldText::Rasterise(std::string_view text, int pixelSize) {
    if (!m_font) {
        m_font.emplace(Font);
    }
    const std::vector<std::string_view> lines = Lines(text);
    int lineHeight = m_font->LineHeight(pixelSize);
    int widest = 0;
    for (std::string_view line : lines) {
        widest = std::max(widest, m_font->TextWidth(line, pixelSize));
    }
    Framebuffer canvas(widest + 2 * Border,
                       lineHeight * static_cast<int>(lines.size()) + 2 * Border);
    canvas.Clear({0, 0, 0, 1});
    for (size_t i = 0; i < lines.size(); ++i) {
        int left = Border + (widest - m_font->TextWidth(lines[i], pixelSize)) / 2;
        m_font->Draw(canvas, lines[i], left, Border + lineHeight * static_cast<int>(i), pixelSize,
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
