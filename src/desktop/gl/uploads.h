// The graphics card's copies of meshes and textures: made at first use, and dropped after their originals.
#pragma once

#include <map>
#include <memory>

#include "desktop/gl/objects.h"
#include "engine/graphics/mesh.h"

namespace mall::gl {

// Describes the bound buffer to the bound vertex array.
void DescribeMeshVertices();

class Uploads {
public:
    struct Geometry {
        VertexArray layout;
        Buffer vertices;
        Buffer indices;
        int indexCount = 0;
    };

    const Geometry& GeometryOf(const MeshPtr& mesh, int slot);
    // To the active texture unit, brought up to date. None binds plain white.
    void Bind(const TexturePtr& texture);

    void DropUnused();

private:
    struct Picture {
        TextureName name;
        std::uint64_t version = 0;
    };

    // Keyed by owner, so that a new original at a dead one's address is never taken for it.
    template <class Original, class Copy>
    using Copies = std::map<std::weak_ptr<Original>, Copy, std::owner_less<>>;

    Copies<const Mesh, std::map<int, Geometry>> meshes_;
    Copies<Texture, Picture> pictures_;
    TexturePtr white_ = Texture::Paint(1, 1, {}, [](Vec2) { return kWhite; });
};

}  // namespace mall::gl
