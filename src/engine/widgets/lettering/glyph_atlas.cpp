/*
 * Draws letters from their distance fields into shared texture pages and keeps the results by
 * letter, size step and weight step. GlyphFor rounds a request to such a key; on a miss the letter
 * is drawn, given a place on the current page and copied there. Entries are never removed, so a
 * returned reference stays good while the atlas lasts.
 */
#include "engine/widgets/lettering/glyph_atlas.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/per_run.h"
#include "engine/widgets/lettering/font.h"

namespace mall {
namespace {

constexpr int kPageSide = 1024;
constexpr float kSmallestEm = 12, kLargestEm = 192;  // in pixels
// Sizes and weights come in steps, so that a text that grows smoothly reuses a few pictures.
constexpr float kSizesPerDoubling = 3;
constexpr float kWeightsPerEm = 200;

class Atlas {
public:
    const Glyph& Find(char32_t letter, float weight, float pixelsPerEm) {
        // Rounded up, so that within the limits a picture is shrunk rather than enlarged: 40
        // pixels gives step 16, drawn at 2^(16/3), about 40.3.
        const float sizeStep =
            std::ceil(std::log2(std::clamp(pixelsPerEm, kSmallestEm, kLargestEm)) * kSizesPerDoubling);
        const float weightStep = std::round(weight * kWeightsPerEm);
        auto [entry, isNew] = glyphs_.try_emplace({letter, sizeStep, weightStep});
        if (isNew) {
            entry->second =
                Draw(font::FieldOf(letter), weightStep / kWeightsPerEm, std::exp2(sizeStep / kSizesPerDoubling));
        }
        return entry->second;
    }

private:
    Glyph Draw(const font::DistanceField& field, float weight, float pixelsPerEm) {
        // A blank is cached too, as a glyph with no sprite.
        if (field.cells.empty()) return {};
        // A clear pixel all round keeps neighbours on the page from bleeding in.
        const Vec2 low = glm::floor((field.inkMin - weight) * pixelsPerEm) - 2.0f;
        const Vec2 high = glm::ceil((field.inkMax + weight) * pixelsPerEm) + 2.0f;
        const glm::ivec2 size = high - low;

        std::vector<Pixel> block;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // The centre of the pixel, in ems; rows run down while ems run up, hence high.y
                // and the minus.
                const Vec2 point = (Vec2(low.x, high.y) + Vec2(x + 0.5, -y - 0.5)) / pixelsPerEm;
                // Half a pixel inside the pushed-out edge is opaque and half a pixel outside is
                // clear, which smooths the edge over one pixel.
                block.push_back(
                    Pixel::From(kWhite.WithAlpha(Clamp01((field.At(point) + weight) * pixelsPerEm + 0.5f))));
            }
        }

        const glm::ivec2 corner = Reserve(size);
        page_->Write(corner.x, corner.y, size.x, size.y, block);
        const Vec2 pageSize(kPageSide);
        return {{page_, Vec2(corner) / pageSize, Vec2(corner + size) / pageSize},
                {low / pixelsPerEm, high / pixelsPerEm}};
    }

    // Pages fill shelf by shelf.
    glm::ivec2 Reserve(glm::ivec2 size) {
        if (cursor_.x + size.x > kPageSide) cursor_ = {0, shelfBottom_};
        if (!page_ || cursor_.y + size.y > kPageSide) {
            // Older pages live on through the sprites that point to them.
            page_ = std::make_shared<Texture>(kPageSide, kPageSide);
            cursor_ = {0, 0};
            shelfBottom_ = 0;
        }
        shelfBottom_ = std::max(shelfBottom_, cursor_.y + size.y);
        return std::exchange(cursor_, {cursor_.x + size.x, cursor_.y});
    }

    std::map<std::tuple<char32_t, float, float>, Glyph> glyphs_;
    TexturePtr page_;
    glm::ivec2 cursor_{0};
    int shelfBottom_ = 0;
};

PerRun<Atlas> atlas;

}  // namespace

const Glyph& GlyphFor(char32_t letter, float weight, float pixelsPerEm) {
    return atlas->Find(letter, weight, pixelsPerEm);
}

}  // namespace mall
