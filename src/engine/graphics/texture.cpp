/*
 * Holds a picture as one row-by-row vector of byte pixels and records at which version each row
 * last changed. Set is a one-pixel Write, so both share its bounds check and its stamping. Paint
 * stores its pixels directly while the texture is still its own, so a painted texture comes out at
 * version 1 like a blank one.
 */
#include "engine/graphics/texture.h"

#include <algorithm>
#include <stdexcept>

namespace mall {
namespace {

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Anything above 1 becomes 255; negatives
// and NaN fail the comparison and become 0.
std::uint8_t ToByte(float channel) {
    return channel > 0 ? static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
}

}  // namespace

Pixel Pixel::From(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Texture::Texture(int width, int height) : Texture(width, height, {}) {}

Texture::Texture(int width, int height, Options options) : width_(width), height_(height), options_(options) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A texture needs at least one pixel");
    pixels_.resize(static_cast<std::size_t>(width) * height);
    rowVersions_.resize(height, version_);
}

TexturePtr Texture::Paint(int width, int height, Options options, const std::function<Color(Vec2)>& paint) {
    auto texture = std::make_shared<Texture>(width, height, options);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->pixels_[y * width + x] = Pixel::From(paint((Vec2(x, y) + 0.5f) / Vec2(width, height)));
        }
    }
    return texture;
}

Pixel Texture::At(int x, int y) const { return pixels_.at(y * width_ + x); }

void Texture::Set(int x, int y, Pixel pixel) { Write(x, y, 1, 1, {&pixel, 1}); }

void Texture::Write(int x, int y, int width, int height, std::span<const Pixel> block) {
    const bool fits = std::min({x, y, width, height}) >= 0 && x + width <= width_ && y + height <= height_;
    if (!fits || std::ssize(block) < width * height) throw std::out_of_range("The block does not fit the texture");
    // Raised once per block, after the check, so a refused block changes nothing. Writing rows 2
    // and 3 of a fresh texture leaves both stamped 2 and the others 1.
    ++version_;
    for (int row = 0; row < height; ++row) {
        std::ranges::copy(block.subspan(row * width, width), pixels_.begin() + (y + row) * width_ + x);
        rowVersions_[y + row] = version_;
    }
}

}  // namespace mall
