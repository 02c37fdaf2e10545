/*
 * Resolves a picture to a sprite by the kind of its source, making emoji and function-made sprites
 * on first use and keeping them in maps shared by equal sources.
 */
#include "engine/widgets/picture.h"

#include <unordered_map>

#include "engine/per_run.h"
#include "engine/widgets/lettering/font.h"

namespace mall {
namespace {

PerRun<std::unordered_map<Picture::Maker, Sprite>> made;
PerRun<std::unordered_map<std::string, Sprite>> emojis;

const Sprite& SpriteOf(const Sprite& sprite) { return sprite; }

const Sprite& SpriteOf(Picture::Maker make) {
    Sprite& sprite = (*made)[make];
    // An empty result counts as not yet made, so such a maker runs again each time.
    if (!sprite) sprite = make();
    return sprite;
}

const Sprite& SpriteOf(const std::string& emoji) {
    Sprite& sprite = (*emojis)[emoji];
    if (!sprite) sprite.texture = font::DrawEmoji(emoji);
    return sprite;
}

}  // namespace

Picture Picture::Emoji(std::string emoji) {
    Picture picture;
    picture.source_ = std::move(emoji);
    return picture;
}

const Sprite& Picture::Resolve() const {
    return std::visit([](const auto& source) -> const Sprite& { return SpriteOf(source); }, source_);
}

}  // namespace mall
