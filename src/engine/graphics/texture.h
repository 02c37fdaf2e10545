// A picture in memory, shared by whoever shows it. The renderer keeps its own copy in step with the changes made here
// and lets go of it when the last TexturePtr does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"

namespace mall {

// One byte a channel; the colour is not multiplied by alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Pixel&) const = default;
};

inline constexpr Pixel kWhitePixel{255, 255, 255, 255};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// Row 0 is the top one: uv (0, 0) is the top left corner and (1, 1) the bottom right.
class Texture {
public:
    struct Options {
        bool repeat = false;   // tile instead of clamping at the edges
        bool mipmaps = false;  // stays smooth when shown much smaller, but every change costs a rebuild
    };

    // Starts fully transparent.
    Texture(int width, int height);
    Texture(int width, int height, Options options);

    // Asks `paint` for the colour at the centre of every pixel, given as uv.
    static TexturePtr Paint(int width, int height, Options options, const std::function<Color(Vec2 uv)>& paint);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Options& Sampling() const { return options_; }

    Pixel At(int x, int y) const;
    std::span<const Pixel> Pixels() const { return pixels_; }

    void Set(int x, int y, Pixel pixel);
    // Copies a block, given row by row, to where (x, y) is its top left corner. Throws if it does not fit.
    void Write(int x, int y, int width, int height, std::span<const Pixel> block);

    // Every change raises the version and stamps the rows it touched, so a copy can fetch only what it lacks.
    std::uint64_t Version() const { return version_; }
    std::uint64_t RowVersion(int y) const { return rowVersions_[y]; }

private:
    int width_;
    int height_;
    Options options_;
    std::vector<Pixel> pixels_;
    std::uint64_t version_ = 1;
    std::vector<std::uint64_t> rowVersions_;
};

}  // namespace mall
