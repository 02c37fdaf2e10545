/*
 * Draws a mesh into a sprite with a small software rasterizer. Portrait turns, scales and lights
 * each vertex, then passes the triangles to an Easel, which keeps the nearest colour for each
 * pixel by means of a depth buffer. Finish copies the pixels to a texture once all triangles are
 * in. The projection has no perspective, so depth and colour can be blended linearly across a
 * triangle.
 */
#include "content/models/portrait.h"

#include <array>
#include <cmath>
#include <limits>

namespace mall::models {

namespace {

// About twice the size it is shown at: the mipmaps smooth its edges.
constexpr int kSide = 512;
// From the upper left on the viewer's side, and close to length 1, so that the dot product stays
// near 0 to 1.
constexpr Vec3 kTowardsLight{-0.36f, 0.6f, -0.71f};
// Together they come to 1.04, so surfaces that face the light reach the cap of 1.
constexpr float kAmbient = 0.74f, kDiffuse = 0.3f;

struct Corner {
    float x, y, depth;  // in pixels, from the top left
    Color color;
};

// Twice the signed area of the triangle from the edge to the point.
float Side(const Corner& from, const Corner& to, float x, float y) {
    return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
}

class Easel {
public:
    void Fill(const Corner& a, const Corner& b, const Corner& c) {
        const float area = Side(a, b, c.x, c.y);
        // A triangle seen edge-on covers nothing, and its area is the divisor below.
        if (area == 0) return;
        const auto [left, right] = Span(a.x, b.x, c.x);
        const auto [top, bottom] = Span(a.y, b.y, c.y);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const auto x = static_cast<float>(column), y = static_cast<float>(row);
                // Weights of the three corners, which add up to 1; at corner a they are 1, 0 and
                // 0. Dividing by the signed area makes them positive inside for either winding, so
                // back faces are drawn too.
                const float ofA = Side(b, c, x, y) / area, ofB = Side(c, a, x, y) / area, ofC = Side(a, b, x, y) / area;
                if (ofA < 0 || ofB < 0 || ofC < 0) continue;

                const int index = row * kSide + column;
                const float depth = a.depth * ofA + b.depth * ofB + c.depth * ofC;
                // Smaller is nearer, as the view is from -Z. At equal depth the triangle drawn
                // first stays.
                if (depth >= depths_[index]) continue;
                depths_[index] = depth;
                pixels_[index] = Pixel::From((a.color * ofA + b.color * ofB + c.color * ofC).WithAlpha(1));
            }
        }
    }

    Sprite Finish() const {
        const auto texture = std::make_shared<Texture>(kSide, kSide, Texture::Options{.mipmaps = true});
        texture->Write(0, 0, kSide, kSide, pixels_);
        return {.texture = texture};
    }

private:
    static std::pair<int, int> Span(float a, float b, float c) {
        // Cut to the picture. Corners between 600 and 700 give 600 to 511, an empty range, so the
        // loop does not run.
        return {std::max(0, static_cast<int>(std::min({a, b, c}))),
                std::min(kSide - 1, static_cast<int>(std::max({a, b, c})))};
    }

    std::vector<Pixel> pixels_ = std::vector<Pixel>(kSide * kSide);
    std::vector<float> depths_ = std::vector<float>(kSide * kSide, std::numeric_limits<float>::max());
};

}  // namespace

Sprite Portrait(const Mesh& mesh, const PortraitView& view) {
    // The tilt about X comes last, so it tips the model towards or away from the viewer however
    // far it was turned about Y.
    const Quat turn = Euler(view.turn.x, 0, 0) * Euler(0, view.turn.y, view.turn.z);
    const auto project = [&](const MeshVertex& vertex) {
        const Vec3 point = turn * (vertex.position - view.centre) / view.span;
        const float facing = std::max(0.0f, glm::dot(turn * vertex.normal, kTowardsLight));
        const float light = vertex.glows ? 1 : std::min(1.0f, kAmbient + kDiffuse * facing);
        // With a span of 2, a point one unit right of the centre lands at (0.5 + 0.5) * 512, the
        // right edge. Y is flipped because rows count downwards.
        return Corner{(0.5f + point.x) * kSide, (0.5f - point.y) * kSide, point.z, vertex.color.ToColor() * light};
    };

    Easel easel;
    for (const Mesh::Slot& slot : mesh.Slots()) {
        const auto corner = [&](std::size_t index) { return project(slot.vertices[slot.indices[index]]); };
        // Takes the indices in threes, so their number must be a multiple of three.
        for (std::size_t first = 0; first < slot.indices.size(); first += 3) {
            easel.Fill(corner(first), corner(first + 1), corner(first + 2));
        }
    }
    return easel.Finish();
}

}  // namespace mall::models
