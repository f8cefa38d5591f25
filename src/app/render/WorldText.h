#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/render/Camera.h"
#include "app/render/FontText.h"
#include "app/render/Rasterizer.h"
#include "platform/engine/Matrix4x4.h"

namespace Zandrel {

class TextMesh;

// Draws the texts that stand in the world (TextMesh) through FontText: each lies on its
// object's x-y plane, centred on the object's origin, its lines Size units tall (times the
// object's scale) and centred one under the other. It reads from left to right when looked at
// along the object's forward (+z) axis and is not drawn from behind. Each text is rasterised
// at a pixel size close to its size on the screen (its rows merged when it is seen at a slant),
// and kept for later frames.
class WorldText {
public:
    // Texts change (a label, a dialog's hint), so the kept masks are dropped now and then:
    // only here, before a frame, since the faces of a frame point at their masks until filled.
    void DropOldMasks();
    void Draw(const TextMesh& text, const Matrix4x4& localToWorld, const Camera& camera,
              Rasterizer& rasterizer);

private:
    struct Key {
        std::string Text;
        int PixelSize;
        int Squash;
    };
    struct Lookup {
        std::string_view Text;
        int PixelSize;
        int Squash;
    };
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            if (a.PixelSize != b.PixelSize || a.Squash != b.Squash) {
                return a.PixelSize != b.PixelSize ? a.PixelSize < b.PixelSize : a.Squash < b.Squash;
            }
            return std::string_view(a.Text) < std::string_view(b.Text);
        }
    };
    // A text's coverage, each of its rows standing for Squash rows of the font's.
    struct Mask {
        CoverageMask Coverage;
        int Squash;
    };

    const Mask& MaskOf(std::string_view text, int pixelSize, int squash);
    CoverageMask Rasterise(std::string_view text, int pixelSize);
    FontText& Font();

    // Opened when the first text is drawn, so frames without text never touch the font.
    std::optional<FontText> m_font;
    std::map<Key, Mask, KeyLess> m_masks;
};

}  // namespace Zandrel
