// The shop's icon of every hat and weapon of the ShopHat and ShopWeapon tables: each item as
// the character wears it (see its model in Entities/Player.entity), in the same colours, drawn
// flat under one ink outline round the whole item and thin ink lines between its parts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/sprites/SpritePalette.h"
#include "tools/sprites/SpriteRegistry.h"

namespace Zandrel {

namespace {

using namespace Shapes;

// The item coordinates below are plain pixels on this 150 by 150 square, so changing the size
// alone would not scale the drawings.
constexpr int IconSize = 150;
// Half of this, 3 pixels, shows outside the item's silhouette; the shadow is also moved down by
// the full width.
constexpr float InkWidth = 6;
constexpr float Line = 2.5f;
constexpr Vector2 Centre{IconSize / 2.0f, IconSize / 2.0f};

// Splits 0xRRGGBB into channels from 0 to 1: 0xFFC83D gives 255, 200 and 61, so about 1, 0.78 and
// 0.24.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

// One piece of an item; a detail has no ink line of its own.
struct Part {
    Shape Area;
    Color Fill;
    // When true, DrawParts lays the colour on flat, without the shading as well as without the
    // line.
    bool Detail = false;
};

// Everything above y (the sprite's y runs down).
Shape Above(float y) {
    // The box starts one icon size outside the left and top and is three wide, so its bottom edge
    // at y is the one edge that crosses the icon. For y = 98 it runs from -150 for 248 pixels.
    return RoundedRect(-IconSize, -IconSize, 3 * IconSize, IconSize + y, 0);
}

// Lit from above: lighter at the top of the icon, darker at its foot.
Paint Shaded(Color color) {
    // The gradient is fixed to the icon's rows 10 to 140, not to the part, so a small part shows
    // just the slice of it at its own height.
    return Paint::Linear({0, 10}, Color::Lerp(color, Palette::White, 0.3f), {0, 140},
                         Color::Lerp(color, Color{0, 0, 0, color.a}, 0.2f));
}

// Paints the parts in list order, later ones over earlier ones, on top of a silhouette made from
// their union. The list must not be empty, because the union starts from its first part.
void DrawParts(SpriteCanvas& canvas, const std::vector<Part>& parts) {
    Shape whole = parts.front().Area;
    for (size_t i = 1; i < parts.size(); ++i) {
        whole = Union(whole, parts[i].Area);
    }
    canvas.Fill(Translate(Grow(whole, InkWidth / 2), {0, InkWidth}), Palette::Shadow, InkWidth * 2);
    // Lies under the whole item; what the parts leave uncovered at the rim is the outer outline.
    canvas.Fill(Grow(whole, InkWidth / 2), Palette::Ink);
    for (const Part& part : parts) {
        if (part.Detail) {
            canvas.Fill(part.Area, part.Fill);
            continue;
        }
        canvas.Fill(Grow(part.Area, Line / 2), Palette::Ink);
        // Growing and shrinking by 1.25 centres a 2.5 pixel line on the part's edge. A part with a
        // half-width below 1.25 would shrink away to nothing, so seams such as a capsule of radius
        // 1.2 have to be details.
        canvas.Fill(Grow(part.Area, -Line / 2), Shaded(part.Fill));
    }
}

// Long items lie diagonally, their top to the upper right.
std::vector<Part> Slanted(std::vector<Part> parts) {
    // Turns the areas before DrawParts shades them, so the light still falls from the top of the
    // icon. A tip at (75, 12), 63 pixels above the centre, ends up near (111, 23).
    for (Part& part : parts) {
        part.Area = Rotate(part.Area, Centre, 35);
    }
    return parts;
}

Shape Mirrored(Shape shape) {
    // Reflects the sampled point about the middle column, so x = 14 reads the shape at 136. A
    // reflection keeps distances, so lines stay equally thick on both sides.
    return [shape](Vector2 p) { return shape({IconSize - p.x, p.y}); };
}

// A horn or curl thinning towards its tip along the points.
Shape Tapered(const std::vector<Vector2>& points, float rootRadius, float tipRadius) {
    // Needs at least two points. The first segment has the root radius and the last of several has
    // the tip radius: four points with radii 10 and 3 give segments of 10, 6.5 and 3. With two
    // points the loop, and its division by size - 2, is not reached.
    Shape shape = Capsule(points[0], points[1], rootRadius);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points.size() - 2);
        shape = Union(shape,
                      Capsule(points[i], points[i + 1], rootRadius + (tipRadius - rootRadius) * t));
    }
    return shape;
}

Shape Dome(Vector2 centre, float radiusX, float radiusY, float cutY) {
    // Cutting at or just below the centre keeps the widest part of the ellipse as the foot of the
    // dome.
    return Intersect(Ellipse(centre, radiusX, radiusY), Above(cutY));
}

const Color White = Hex(0xFAFAFA);
const Color Gold = Hex(0xFFC83D);

// Hats: their brims and crowns seen a little from above.

std::vector<Part> Cap(Color crown, Color visor, Color button) {
    // The visor comes first so that the crown covers its inner end; the turn of -6 degrees lifts
    // its outer end. PropellerCap adds its parts to this list and relies on the crown's axis at x
    // = 68.
    return {{Rotate(Ellipse({104, 94}, 38, 10), {104, 94}, -6), visor},
            {Dome({68, 96}, 48, 54, 98), crown},
            {Capsule({68, 48}, {68, 94}, 2), Color::Lerp(crown, Palette::Ink, 0.35f), true},
            {Circle({68, 42}, 7), button}};
}

std::vector<Part> StrawHat() {
    const Color straw = Hex(0xF2C94C);
    // The ring on the brim precedes the crown, which hides the ring's far side and leaves the near
    // side showing.
    return {{Ellipse({75, 98}, 68, 20), straw},
            {Outline(Ellipse({75, 98}, 54, 14), 1.2f), Hex(0xC9A02E), true},
            {RoundedRect(45, 50, 60, 48, 16), straw},
            {RoundedRect(45, 80, 60, 13, 2), Hex(0xE53935)}};
}

std::vector<Part> Beanie() {
    std::vector<Part> parts = {{Dome({75, 96}, 50, 62, 96), Hex(0x43A047)},
                               {RoundedRect(24, 86, 102, 28, 10), Hex(0x2E7D32)}};
    // The ribs are spread about x = 75 and, with their round ends, stay inside the band's rows 86
    // to 114.
    for (float x : {42.0f, 58.0f, 75.0f, 92.0f, 108.0f}) {
        parts.push_back({Capsule({x, 92}, {x, 108}, 1.5f), Hex(0x1B5E20), true});
    }
    // Added last, so the bobble and its line cover the top of the dome at y = 34.
    parts.push_back({Circle({75, 32}, 15), Hex(0xF5F5F5)});
    return parts;
}

std::vector<Part> Crown() {
    Shape points =
        Polygon({{26, 88}, {26, 42}, {50, 66}, {75, 32}, {100, 66}, {124, 42}, {124, 88}});
    // The band starts at y = 80, above the foot of the points at 88, and so hides that edge. The
    // balls sit 4 pixels above the three peaks.
    return {{points, Gold},
            {RoundedRect(22, 80, 106, 34, 8), Gold},
            {Circle({26, 38}, 7), Gold},
            {Circle({75, 28}, 8), Gold},
            {Circle({124, 38}, 7), Gold},
            {Circle({75, 97}, 10), Hex(0xE53935)},
            {Circle({44, 97}, 7), Hex(0x1E88E5)},
            {Circle({106, 97}, 7), Hex(0x1E88E5)}};
}

std::vector<Part> TopHat() {
    const Color felt = Hex(0x2B2B36);
    // The tube ends at y = 116, the brim's centre line, so the near half of the brim shows in
    // front of it. The sheen is a detail because its low alpha needs the felt beneath it and no
    // ink.
    return {{Ellipse({75, 116}, 62, 14), felt},
            {RoundedRect(42, 22, 66, 94, 8), felt},
            {RoundedRect(42, 92, 66, 14, 2), Hex(0xC62828)},
            {Capsule({54, 34}, {54, 84}, 3), Color{1, 1, 1, 0.2f}, true}};
}

std::vector<Part> VikingHelmet() {
    const Color horn = Hex(0xF3E5C0);
    Shape left = Tapered({{40, 82}, {26, 62}, {16, 40}, {14, 22}}, 10, 3);
    // The horns go first: their roots at (40, 82) and its mirror point lie within the dome, which
    // then covers them.
    std::vector<Part> parts = {{left, horn},
                               {Mirrored(left), horn},
                               {Dome({75, 100}, 47, 56, 100), Hex(0x9EA7B0)},
                               {Capsule({75, 48}, {75, 90}, 3), Hex(0x7B858F), true},
                               {RoundedRect(26, 90, 98, 18, 8), Hex(0x8D6E63)}};
    // The rivets pair up about x = 75 and leave the middle free, on the band's centre row 99.
    for (float x : {40.0f, 58.0f, 92.0f, 110.0f}) {
        parts.push_back({Circle({x, 99}, 3), Hex(0xD7CCC8), true});
    }
    return parts;
}

std::vector<Part> CowboyHat() {
    const Color leather = Hex(0xA0642D);
    Shape curl = Capsule({14, 96}, {20, 74}, 9);
    // The cutting ellipse reaches down to y = 46 while the crown's top is at 40, which leaves a
    // dent 6 pixels deep.
    Shape crown = Subtract(RoundedRect(44, 40, 62, 62, 18), Ellipse({75, 38}, 9, 8));
    // Brim and curls are joined into one part so that no ink line separates them.
    return {{Union(Union(Ellipse({75, 102}, 66, 17), curl), Mirrored(curl)), leather},
            {crown, leather},
            {RoundedRect(44, 86, 62, 11, 2), Hex(0x5D3A1A)}};
}

std::vector<Part> WizardHat() {
    const Color cloth = Hex(0x7E57C2);
    const Color star = Hex(0xFFD54F);
    // The bent tip of the cone ends at (116, 22), the centre of the ball that covers it. Moving
    // one means moving the other.
    return {{Ellipse({75, 120}, 62, 14), Hex(0x5E35B1)},
            {Polygon({{40, 118}, {78, 52}, {116, 22}, {92, 58}, {110, 118}}), cloth},
            {Circle({116, 22}, 8), star},
            {Star({64, 96}, 11, 4.5f, 5), star},
            {Star({88, 78}, 7, 3, 5), star}};
}

std::vector<Part> ChefHat() {
    // Joined into one area, the lobes get a single line round the puff instead of lines where they
    // overlap.
    Shape puff = Union(Union(Circle({48, 64}, 25), Circle({75, 48}, 29)),
                       Union(Circle({102, 64}, 25), RoundedRect(36, 60, 78, 36, 12)));
    // The puff reaches down to y = 96 and overlaps the band, which starts at 88, so it must be
    // drawn after it.
    std::vector<Part> parts = {{RoundedRect(40, 88, 70, 32, 6), Hex(0xE8E8EE)},
                               {puff, Hex(0xFFFFFF)}};
    for (float x : {56.0f, 75.0f, 94.0f}) {
        parts.push_back({Capsule({x, 94}, {x, 114}, 1.2f), Hex(0xB8B8C4), true});
    }
    return parts;
}

std::vector<Part> PartyHat() {
    Shape cone = Polygon({{38, 124}, {112, 124}, {75, 30}});
    const Color stripe = Hex(0xFFD54F);
    // The stripes span the full icon and are trimmed by the cone, so they follow its slanted sides
    // if its corners change.
    return {{cone, Hex(0xEC407A)},
            {Intersect(cone, RoundedRect(0, 58, 150, 14, 0)), stripe, true},
            {Intersect(cone, RoundedRect(0, 92, 150, 14, 0)), stripe, true},
            {Circle({75, 28}, 13), Hex(0x4DD0E1)}};
}

std::vector<Part> PirateHat() {
    const Color bone = Hex(0xFAFAFA);
    // The bones cross at (75, 80), and the skull drawn after them hides the crossing. The gold
    // strip likewise covers the cut edge of the dome.
    return {{Dome({75, 102}, 68, 60, 102), Hex(0x263238)},
            {RoundedRect(10, 94, 130, 10, 5), Gold},
            {Capsule({56, 88}, {94, 72}, 3.5f), bone},
            {Capsule({56, 72}, {94, 88}, 3.5f), bone},
            {Union(Circle({75, 66}, 13), RoundedRect(68, 70, 14, 12, 3)), bone},
            {Circle({70, 64}, 3), Palette::Ink, true},
            {Circle({80, 64}, 3), Palette::Ink, true}};
}

std::vector<Part> KnightHelmet() {
    // The dome ends at y = 72 and the box begins at 66, so the union has no gap between them.
    Shape helmet = Union(Dome({75, 72}, 48, 46, 72), RoundedRect(27, 66, 96, 56, 10));
    Shape plume = Tapered({{75, 30}, {88, 14}, {108, 10}, {122, 18}}, 10, 5);
    std::vector<Part> parts = {{plume, Hex(0xE53935)},
                               {helmet, Hex(0xB0BEC5)},
                               {Capsule({75, 32}, {75, 70}, 3), Hex(0xECEFF1), true},
                               {RoundedRect(40, 80, 70, 10, 4), Hex(0x37474F)}};
    for (float x : {60.0f, 75.0f, 90.0f}) {
        parts.push_back({Circle({x, 104}, 3), Hex(0x37474F), true});
    }
    return parts;
}

std::vector<Part> PropellerCap() {
    std::vector<Part> parts = Cap(Hex(0x1E88E5), Hex(0xFFD54F), Hex(0x455A64));
    // The order matters from here: the blades end at x = 66 and 70, and the hub, added last with a
    // radius of 6 about 68, covers the gap and the top of the shaft.
    parts.push_back({Capsule({68, 40}, {68, 26}, 3), Hex(0x455A64)});
    parts.push_back({Ellipse({44, 24}, 22, 7), Hex(0xE53935)});
    parts.push_back({Ellipse({92, 24}, 22, 7), Hex(0xFFD54F)});
    parts.push_back({Circle({68, 24}, 6), Hex(0x455A64)});
    return parts;
}

std::vector<Part> BunnyEars() {
    const Color pink = Hex(0xF48FB1);
    Shape ear = Rotate(Ellipse({52, 56}, 16, 42), {52, 56}, -12);
    Shape inner = Rotate(Ellipse({52, 60}, 8, 30), {52, 60}, -12);
    // Keeps the upper half of a ring as the headband. Because Ellipse scales by its smaller
    // radius, the band is 7 pixels thick at the top but about 7 * 50 / 34 = 10 at the sides.
    Shape band = Intersect(Outline(Ellipse({75, 122}, 50, 34), 7), Above(122));
    // The band comes after the ears so that it covers their lower ends.
    return {{ear, White},
            {Mirrored(ear), White},
            {inner, pink, true},
            {Mirrored(inner), pink, true},
            {band, pink}};
}

// Weapons: upright as held, then laid diagonally.

std::vector<Part> WaterGun() {
    // The grip turns about a point behind the body, so its foot swings left while its top stays
    // hidden. This item is not passed through Slanted and keeps its level barrel.
    return {{Rotate(RoundedRect(34, 76, 24, 44, 8), {46, 80}, 15), Hex(0x0277BD)},
            {RoundedRect(24, 54, 90, 32, 10), Hex(0x29B6F6)},
            {RoundedRect(110, 61, 20, 18, 4), Hex(0xFFD54F)},
            {Circle({54, 46}, 18), Hex(0xFF9800)},
            {Capsule({68, 88}, {72, 98}, 3), Hex(0xFFD54F)},
            {Ellipse({140, 70}, 5, 4), Hex(0x81D4FA)}};
}

std::vector<Part> WoodenSword() {
    const Color wood = Hex(0xD7A26B);
    // Blade and point overlap by a pixel and form one part, so no line divides them. The guard
    // follows the grip to cover its upper end.
    return Slanted(
        {{Union(RoundedRect(66, 30, 18, 70, 3), Polygon({{66, 31}, {84, 31}, {75, 12}})), wood},
         {Capsule({75, 22}, {75, 94}, 1.2f), Hex(0xB07C48), true},
         {RoundedRect(69, 104, 12, 26, 4), Hex(0x5D3A1A)},
         {RoundedRect(48, 98, 54, 10, 5), Hex(0x8D5524)},
         {Circle({75, 134}, 7), Hex(0x8D5524)}});
}

std::vector<Part> Trident() {
    std::vector<Part> parts = {{Capsule({75, 62}, {75, 138}, 4), Hex(0x26A69A)},
                               {RoundedRect(50, 56, 50, 9, 4), Gold}};
    // Each pair is a prong's x and the top of its shaft; the point rises 14 pixels higher, to 16
    // for the outer prongs and 8 for the middle one.
    const std::pair<float, float> prongs[] = {{52, 30}, {98, 30}, {75, 22}};
    for (auto [x, top] : prongs) {
        parts.push_back({Union(Capsule({x, 58}, {x, top}, 4),
                               Polygon({{x - 7, top + 2}, {x + 7, top + 2}, {x, top - 14}})),
                         Gold});
    }
    return Slanted(parts);
}

std::vector<Part> Hammer() {
    // The handle's top at y = 62 is inside the head, which is drawn over it; the two end plates
    // then cover the head's sides.
    return Slanted({{Capsule({75, 62}, {75, 136}, 6), Hex(0x8D6E63)},
                    {RoundedRect(68, 114, 14, 24, 4), Hex(0x5D4037)},
                    {RoundedRect(38, 30, 74, 40, 8), Hex(0x90A4AE)},
                    {RoundedRect(28, 26, 14, 48, 4), Hex(0x546E7A)},
                    {RoundedRect(108, 26, 14, 48, 4), Hex(0x546E7A)}});
}

std::vector<Part> IceSpear() {
    // The collar comes last because shaft and blade meet beneath it, between y = 54 and 62.
    return Slanted({{Capsule({75, 56}, {75, 138}, 4), Hex(0xCFD8DC)},
                    {RoundedRect(70, 112, 10, 22, 3), Hex(0x0097A7)},
                    {Polygon({{75, 6}, {91, 34}, {75, 58}, {59, 34}}), Hex(0xB2EBF2)},
                    {Polygon({{75, 12}, {80, 34}, {75, 52}, {70, 34}}), White, true},
                    {RoundedRect(65, 54, 20, 8, 3), Hex(0x4DD0E1)}});
}

std::vector<Part> ThunderStaff() {
    const Color metal = Hex(0xFFB300);
    Shape bolt = Polygon({{78, 22}, {67, 40}, {75, 40}, {70, 52}, {83, 33}, {75, 33}});
    // The collar at the end of the list covers the feet of both arms and the top of the shaft. The
    // bolt is a detail, so it lies on the disc without a line.
    return Slanted({{Capsule({75, 58}, {75, 138}, 5), Hex(0x5E35B1)},
                    {Capsule({64, 62}, {56, 40}, 4), metal},
                    {Capsule({86, 62}, {94, 40}, 4), metal},
                    {Circle({75, 36}, 19), Hex(0xFFEB3B)},
                    {bolt, White, true},
                    {RoundedRect(62, 58, 26, 8, 4), metal}});
}

std::vector<Part> Lollipop() {
    const Color candy = Hex(0xF06292);
    // The stick starts at y = 90, under the candy that reaches 98. The white ring covers radii 23
    // to 31, leaving candy colour on both sides of it.
    return {{Capsule({75, 90}, {75, 140}, 4), White},
            {Circle({75, 56}, 42), candy},
            {Outline(Circle({75, 56}, 27), 8), White, true},
            {Circle({75, 56}, 10), Hex(0xEC407A), true},
            {Ellipse({56, 36}, 9, 5), Color{1, 1, 1, 0.55f}, true}};
}

std::vector<Part> MagicWand() {
    const Color star = Hex(0xFFD54F);
    // The loose stars turn with the wand: the one at (112, 22) lands near (136, 53), so their
    // places must be judged after the turn.
    return Slanted({{Capsule({75, 66}, {75, 138}, 4), Hex(0x263238)},
                    {RoundedRect(70, 62, 10, 12, 2), White},
                    {Star({75, 38}, 32, 13, 5), star},
                    {Star({112, 22}, 9, 2.5f, 4), star},
                    {Star({38, 62}, 7, 2, 4), star}});
}

using Maker = std::vector<Part> (*)();

SpriteRecipe Icon(const std::string& name, Maker make) {
    // The recipe's function holds just the maker's pointer, so the parts are built when the icon
    // is drawn and not while the list below is set up.
    return {name, IconSize, IconSize, [make](SpriteCanvas& canvas) { DrawParts(canvas, make()); }};
}

// Cap takes colours while a Maker takes no arguments, so this wrapper supplies them.
std::vector<Part> RedCap() {
    return Cap(Hex(0xE53935), Hex(0xC62828), Hex(0xFFFFFF));
}

// Creating this object passes the list on, with no further call here. A new item needs a maker
// without arguments and an entry under its own name.
const SpriteRegistration Icons({
    Icon("shop/hat/5001", RedCap),       Icon("shop/hat/5002", StrawHat),
    Icon("shop/hat/5003", Beanie),       Icon("shop/hat/5004", Crown),
    Icon("shop/hat/5005", TopHat),       Icon("shop/hat/5006", VikingHelmet),
    Icon("shop/hat/5007", CowboyHat),    Icon("shop/hat/5008", WizardHat),
    Icon("shop/hat/5009", ChefHat),      Icon("shop/hat/5010", PartyHat),
    Icon("shop/hat/5011", PirateHat),    Icon("shop/hat/5012", KnightHelmet),
    Icon("shop/hat/5013", PropellerCap), Icon("shop/hat/5014", BunnyEars),
    Icon("shop/weapon/6001", WaterGun),  Icon("shop/weapon/6002", WoodenSword),
    Icon("shop/weapon/6003", Trident),   Icon("shop/weapon/6004", Hammer),
    Icon("shop/weapon/6005", IceSpear),  Icon("shop/weapon/6006", ThunderStaff),
    Icon("shop/weapon/6007", Lollipop),  Icon("shop/weapon/6008", MagicWand),
});

}  // namespace

}  // namespace Zandrel
