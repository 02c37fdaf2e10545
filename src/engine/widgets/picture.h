// What an image shows: a sprite, a colour emoji, or a sprite that some function makes. The last two are made when
// first drawn, once for the run, so a game without a window never pays for them. A plain value; the default is blank.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "engine/graphics/sprite.h"

namespace mall {

class Picture {
public:
    using Maker = Sprite (*)();

    Picture() = default;
    Picture(Sprite sprite) : source_(std::move(sprite)) {}
    Picture(Maker make) : source_(make) {}
    static Picture Emoji(std::string emoji);

    const Sprite& Resolve() const;

    explicit operator bool() const { return *this != Picture(); }
    bool operator==(const Picture&) const = default;

private:
    std::variant<Sprite, Maker, std::string> source_;
};

}  // namespace mall
