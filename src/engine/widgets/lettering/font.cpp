/*
 * Measures letters, turns them into distance fields, and draws emoji as textures with a rim.
 * SDL_ttf renders a glyph, its alpha is read as coverage, and Distances turns that into signed
 * distances, which serve both the letters' fields and the emoji's rim. Measures of letters are
 * kept for the run, while each call for an emoji paints a new texture. Cells count rows downwards,
 * but points in ems have y upwards, so the two are flipped wherever they meet.
 */
#include "engine/widgets/lettering/font.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/per_run.h"

namespace mall::font {
namespace {

constexpr const char* kLetterFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiPointSize = 109;  // the only size that the font's bitmaps come in
constexpr float kCellsPerEm = DistanceField::kCellsPerEm;
constexpr SDL_Color kSolidWhite{255, 255, 255, 255};
// Emoji get a dark rim, like stickers, so that they stand out on any colour.
constexpr int kRimPixels = 5;
constexpr Color kRimColor = Color::Hex(0x2B2F5C);

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class Face {
public:
    Face(const char* file, int size, const char* package) {
        // SDL_ttf counts its starts, so each face pairs its own TTF_Init with one TTF_Quit and the
        // two faces can come and go in any order.
        TTF_Init();
        font_ = TTF_OpenFont(file, size);
        if (!font_) {
            // A constructor that throws gets no destructor call, so the start has to be undone
            // here.
            TTF_Quit();
            throw std::runtime_error(fmt::format("Cannot open {}: install the package {}", file, package));
        }
        // Hinting would bend the outlines to the pixels of this one size, while the results are
        // kept in ems.
        TTF_SetFontHinting(font_, TTF_HINTING_NONE);
    }
    ~Face() {
        // The font must be closed while the library is still running.
        TTF_CloseFont(font_);
        TTF_Quit();
    }
    // A copy would close the same font twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    TTF_Font* Get() const { return font_; }

private:
    TTF_Font* font_;
};

struct Letters {
    Face face{kLetterFile, static_cast<int>(kCellsPerEm), "fonts-quicksand"};
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<char32_t, DistanceField> fields;
};

struct Emoji {
    Face face{kEmojiFile, kEmojiPointSize, "fonts-noto-color-emoji"};
};

PerRun<Letters> letters;
PerRun<Emoji> emojis;

// Blended surfaces hold 0xAARRGGBB.
Color ColorAt(const SDL_Surface& surface, int x, int y) {
    // Anything outside the surface reads as clear, so callers can scan a margin around the ink
    // without checks of their own.
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) return kClear;
    // The pitch is in bytes and may be wider than the picture, so it is the pitch over 4, not the
    // width, that steps a row.
    const std::uint32_t argb = static_cast<const std::uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x];
    return Color::Hex(argb, static_cast<float>(argb >> 24) / 255);
}

// Turns coverage into distances. Each cell on the edge finds the edge's exact place from its coverage and gradient;
// two sweeps then hand every other cell the nearest such place among its neighbours'.
std::vector<float> Distances(const std::vector<float>& coverage, int width, int height) {
    // Far beyond any cell here, so a cell that never hears of an edge ends up at the full reach.
    constexpr Vec2 kNowhere{1e4f, 1e4f};
    auto covered = [&](int x, int y) { return coverage[y * width + x]; };
    std::vector<Vec2> nearest(coverage.size(), kNowhere);

    // The outermost cells are left out here and in the sweeps, because each cell reads its
    // neighbours on all sides.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            Vec2 inward{covered(x + 1, y) - covered(x - 1, y), covered(x, y + 1) - covered(x, y - 1)};
            float slope = glm::length(inward);
            // The edge is where coverage is a half. A cell covered 0.2 looks 0.3 of a cell inward,
            // one covered 0.8 the same way back. Flat cells have no direction to go by and start
            // nothing; the threshold also keeps the division away from zero.
            if (slope > 0.45f) nearest[y * width + x] = Vec2(x, y) + inward / slope * (0.5f - covered(x, y));
        }
    }

    auto sweep = [&](int step) {
        for (int y = step > 0 ? 1 : height - 2; y > 0 && y < height - 1; y += step) {
            // Each row is passed both ways, so that a place can travel left as well as right
            // before the next row reads it.
            for (int way : {step, -step}) {
                for (int x = way > 0 ? 1 : width - 2; x > 0 && x < width - 1; x += way) {
                    int cell = y * width + x, previousRow = cell - step * width;
                    auto away = [at = Vec2(x, y)](Vec2 point) { return glm::dot(point - at, point - at); };
                    for (int other : {cell - way, previousRow - 1, previousRow, previousRow + 1}) {
                        // Hands on the place itself, not a distance summed from step to step, so
                        // the length measured at the end is a straight line.
                        if (away(nearest[other]) < away(nearest[cell])) nearest[cell] = nearest[other];
                    }
                }
            }
        }
    };
    sweep(1);
    sweep(-1);

    std::vector<float> distances(coverage.size());
    for (int cell = 0; cell < width * height; ++cell) {
        float cells = glm::distance(nearest[cell], Vec2(cell % width, cell / width));
        // From cells to ems, and no further than the reach.
        float ems = std::min(cells / kCellsPerEm, DistanceField::kReach);
        // Positive inside the letter, negative outside.
        distances[cell] = coverage[cell] >= 0.5f ? ems : -ems;
    }
    return distances;
}

DistanceField BuildField(TTF_Font* face, char32_t letter) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(face, letter, &minX, &maxX, &minY, &maxY, nullptr);
    Surface surface(TTF_RenderGlyph32_Blended(face, letter, kSolidWhite), SDL_FreeSurface);
    // A letter without ink, such as a space, has an empty field.
    if (!surface || maxX <= minX || maxY <= minY) return {};

    // As wide as the reach, so that the distance can fall all the way off before the field ends.
    constexpr int kMargin = static_cast<int>(DistanceField::kReach * kCellsPerEm);
    DistanceField field{.inkMin = Vec2(minX, minY) / kCellsPerEm,
                        .inkMax = Vec2(maxX, maxY) / kCellsPerEm,
                        .topLeft = Vec2(minX - kMargin, maxY + kMargin) / kCellsPerEm,
                        .width = maxX - minX + 2 * kMargin,
                        .height = maxY - minY + 2 * kMargin};

    // The surface starts at the pen and the font's ascent, or further out where the ink does.
    int left = std::max(minX, 0) - kMargin;
    // With an ascent of 40 and ink up to 30, the ink starts at row 10; the margin then moves the
    // start further up. It may go below zero, where ColorAt answers clear.
    int top = std::max(TTF_FontAscent(face) - maxY, 0) - kMargin;
    std::vector<float> coverage;
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            coverage.push_back(ColorAt(*surface, left + x, top + y).a);
        }
    }
    field.cells = Distances(coverage, field.width, field.height);
    return field;
}

}  // namespace

float DistanceField::At(Vec2 point) const {
    // Half a cell comes off because values belong to cell centres: a point half a cell in from the
    // top left corner lands exactly on cell 0, 0.
    Vec2 cell = Vec2(point.x - topLeft.x, topLeft.y - point.y) * kCellsPerEm - 0.5f;
    int x = static_cast<int>(std::floor(cell.x)), y = static_cast<int>(std::floor(cell.y));
    // The blend also needs the cell to the right and the row below, so the last of each is shut
    // out. Beyond the field a point counts as fully outside.
    if (x < 0 || y < 0 || x >= width - 1 || y >= height - 1) return -kReach;
    const float* upper = &cells[y * width + x];
    const float* lower = upper + width;
    Vec2 part = cell - Vec2(x, y);
    // Blends along the upper and lower row, then between the two.
    return glm::mix(glm::mix(upper[0], upper[1], part.x), glm::mix(lower[0], lower[1], part.x), part.y);
}

bool HasLetter(char32_t character) { return TTF_GlyphIsProvided32(letters->face.Get(), character) != 0; }

bool HasEmoji(char32_t character) { return TTF_GlyphIsProvided32(emojis->face.Get(), character) != 0; }

float Advance(char32_t letter) {
    // Finds the entry or makes it in one lookup, so a letter is measured only the first time.
    auto [entry, isNew] = letters->advances.try_emplace(letter);
    if (isNew) {
        int advance = 0;
        TTF_GlyphMetrics32(letters->face.Get(), letter, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) / kCellsPerEm;
    }
    return entry->second;
}

const DistanceField& FieldOf(char32_t letter) {
    auto [entry, isNew] = letters->fields.try_emplace(letter);
    if (isNew) entry->second = BuildField(letters->face.Get(), letter);
    // The reference holds as the map grows, since an unordered_map does not move its elements.
    // Empty fields are kept as well and not built again.
    return entry->second;
}

TexturePtr DrawEmoji(std::string_view emoji) {
    // The copy adds the closing zero that the C call needs and a string_view need not have.
    Surface surface(TTF_RenderUTF8_Blended(emojis->face.Get(), std::string(emoji).c_str(), kSolidWhite),
                    SDL_FreeSurface);
    if (!surface) throw std::runtime_error(fmt::format("Cannot draw the emoji \"{}\": {}", emoji, TTF_GetError()));

    // A square with space for the rim and one more pixel on each side, as Distances leaves the
    // outermost cells without an edge. A glyph of 136 by 128 gives a side of 148, with left at -6
    // and top at -10.
    const int side = std::max(surface->w, surface->h) + 2 * (kRimPixels + 1);
    const int left = (surface->w - side) / 2, top = (surface->h - side) / 2;
    std::vector<float> coverage;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) coverage.push_back(ColorAt(*surface, left + x, top + y).a);
    }
    const std::vector<float> distances = Distances(coverage, side, side);

    return Texture::Paint(side, side, {.mipmaps = true}, [&](Vec2 uv) {
        const glm::ivec2 cell = uv * static_cast<float>(side);
        const Color ink = ColorAt(*surface, left + cell.x, top + cell.y);
        // Distances go back from ems to pixels. The rim is solid at the glyph's edge, half clear 5
        // pixels out and gone at 5.5. The reach has to span more than that, or clamped distances
        // would leave some rim over the whole square.
        const float rim = Clamp01(distances[cell.y * side + cell.x] * kCellsPerEm + kRimPixels + 0.5f);
        // The ink lies over the rim colour by its own alpha. Taking the larger alpha keeps the ink
        // from being thinned where the rim fades.
        return Lerp(kRimColor, ink, ink.a).WithAlpha(std::max(rim, ink.a));
    });
}

}  // namespace mall::font
