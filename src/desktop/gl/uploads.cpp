/*
 * Meshes are uploaded once per slot and kept unchanged, while textures are compared by version at
 * each Bind and only their newer rows are sent. Both maps hold weak keys, so a copy does not keep
 * its original alive. DropUnused erases the entries whose originals are gone, which also deletes
 * their GL objects and therefore needs the context.
 */
#include "desktop/gl/uploads.h"

#include <vector>

#include "desktop/gl/shaders.h"

namespace mall::gl {
namespace {

void Allocate(const Texture& texture) {
    const auto [repeat, mipmaps] = texture.Sampling();
    // Only reserves the space. The rows follow in Bind.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

// Filtering premultiplied colours keeps the unseen colour of clear pixels from bleeding into edges.
void SendRow(const Texture& texture, int y) {
    const auto source = texture.Pixels().subspan(static_cast<std::size_t>(y) * texture.Width(), texture.Width());
    std::vector<Pixel> row(source.begin(), source.end());
    for (Pixel& pixel : row) {
        // Whole-number division rounds down: 200 at alpha 128 becomes 25600 / 255 = 100. At alpha
        // 255 nothing changes.
        pixel.r = pixel.r * pixel.a / 255;
        pixel.g = pixel.g * pixel.a / 255;
        pixel.b = pixel.b * pixel.a / 255;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, texture.Width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
}

}  // namespace

void DescribeMeshVertices() {
    Attribute(shaders::kPosition, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Attribute(shaders::kUv, 2, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    Attribute(shaders::kColor, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
    Attribute(shaders::kNormal, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Attribute(shaders::kGlows, 1, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, glows));
}

const Uploads::Geometry& Uploads::GeometryOf(const MeshPtr& mesh, int slot) {
    // The entry is built in place, since GL names cannot be copied. Map entries do not move, so
    // the returned reference holds until the mesh is dropped.
    const auto [entry, isNew] = meshes_[mesh].try_emplace(slot);
    Geometry& geometry = entry->second;
    if (!isNew) return geometry;

    const Mesh::Slot& source = mesh->Slots().at(slot);
    geometry.indexCount = static_cast<int>(source.indices.size());
    // Has to come before the uploads: the index buffer and the inputs are recorded in the bound
    // vertex array.
    glBindVertexArray(geometry.layout);
    Upload(GL_ELEMENT_ARRAY_BUFFER, geometry.indices, source.indices, GL_STATIC_DRAW);
    Upload(GL_ARRAY_BUFFER, geometry.vertices, source.vertices, GL_STATIC_DRAW);
    DescribeMeshVertices();
    return geometry;
}

void Uploads::Bind(const TexturePtr& texture) {
    // White multiplies to no change, so callers need no separate case for a missing texture.
    if (!texture) return Bind(white_);
    Picture& picture = pictures_[texture];
    glBindTexture(GL_TEXTURE_2D, picture.name);
    if (picture.version == texture->Version()) return;

    if (picture.version == 0) Allocate(*texture);
    for (int y = 0; y < texture->Height(); ++y) {
        // With the copy at version 5, a row at 4 is skipped and a row at 7 is sent.
        if (texture->RowVersion(y) > picture.version) SendRow(*texture, y);
    }
    // The smaller levels are made from the full picture, so they wait until its rows are in.
    if (texture->Sampling().mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Set last, because the loop compares rows with the old version.
    picture.version = texture->Version();
}

void Uploads::DropUnused() {
    const auto isOrphan = [](const auto& entry) { return entry.first.expired(); };
    std::erase_if(meshes_, isOrphan);
    std::erase_if(pictures_, isOrphan);
}

}  // namespace mall::gl
