/*
 * Both programs get the view's uniforms once per Paint, and keep them while UseLook switches
 * between them. The solid parts are then drawn with blending off, and the see-through ones over
 * them with blending on and depth writes off. DrawBatches puts one instance per part into a shared
 * buffer, cuts the list into runs of matching neighbours and makes one instanced call for each
 * run. Uploads supplies the geometry and textures, while morphed vertices go through a layout and
 * buffers kept here.
 */
#include "desktop/gl/mesh_painter.h"

#include "desktop/gl/shaders.h"
#include "desktop/gl/targets.h"

namespace mall::gl {
namespace {

using Part = RenderQueue::Part;

constexpr float kShadowLiftInTexels = 1.2f;

void SetView(const Program& program, const RenderQueue::View& view) {
    const Lighting& lighting = view.lighting;
    program.Use();
    program.Set("viewProjection", view.viewProjection);
    program.Set("eye", Vec4(view.position, 1));
    program.Set("toSun", Vec4(-Normalized(lighting.sunDirection), 0));
    program.Set("sunColor", lighting.sunColor);
    program.Set("skyColor", lighting.skyColor);
    program.Set("groundColor", lighting.groundColor);
    program.Set("fogColor", lighting.fogColor);
    program.Set("fogRange", Vec4(lighting.fogStart, lighting.fogEnd, 0, 0));
    program.Set("sunViewProjection", view.sunViewProjection);
    program.Set("shadowMap", ShadowMap::kTextureUnit);
    // This is a step in texture coordinates, while the lift below is a distance in the world: a
    // texel size of 0.05 gives a lift of 0.06.
    program.Set("shadowTexel", 1.0f / RenderQueue::kShadowMapSize);
    program.Set("shadowLift", view.shadowTexelSize * kShadowLiftInTexels);
}

}  // namespace

MeshPainter::MeshPainter(Uploads& uploads, DrawStats& stats)
    : uploads_(uploads),
      stats_(stats),
      plain_(shaders::kMeshVertex, shaders::kMeshFragment),
      textured_(shaders::kMeshVertex, shaders::kMeshFragment, "#define TEXTURED") {}

void MeshPainter::Paint(const RenderQueue& queue) {
    SetView(plain_, queue.GetView());
    SetView(textured_, queue.GetView());

    glDisable(GL_BLEND);
    DrawBatches(queue.Solid());

    glEnable(GL_BLEND);
    // See-through parts are still tested against the solid ones but do not hide each other. The
    // mask must be back on afterwards, because glClear obeys it and the next depth clear would do
    // nothing.
    glDepthMask(GL_FALSE);
    DrawBatches(queue.SeeThrough());
    glDepthMask(GL_TRUE);
}

void MeshPainter::DrawBatches(Parts parts) {
    instances_.clear();
    // An instance has the same index as its part, so a run's first index also finds its data in
    // the buffer.
    for (const Part& part : parts) instances_.push_back({part.matrix, part.look.color});
    Upload(GL_ARRAY_BUFFER, instanceBuffer_, instances_);

    glEnable(GL_CULL_FACE);
    for (std::size_t first = 0, end = 0; first < parts.size(); first = end) {
        const Part& part = parts[first];
        // If parts 0 to 2 match and 3 and 4 match, the runs are [0, 3) and [3, 5).
        for (end = first + 1; end < parts.size() && parts[end].BatchesWith(part);) ++end;

        UseLook(part.look);
        const int indexCount = BindGeometry(part);
        BindInstances(first);
        // Mirroring reverses the winding on the screen, so the front face flips too; otherwise
        // culling would remove the wrong side.
        glFrontFace(part.mirrored ? GL_CCW : GL_CW);
        const auto instanceCount = static_cast<int>(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
        stats_.CountCall(indexCount, instanceCount);
    }
}

void MeshPainter::UseLook(const Look& look) {
    const Program& program = look.texture ? textured_ : plain_;
    program.Use();
    program.Set("unlit", look.unlit ? 1.0f : 0.0f);
    SetEnabled(GL_DEPTH_TEST, !look.onTop);
    if (!look.texture) return;

    uploads_.Bind(look.texture);
    program.Set("uvTransform", Vec4(look.tiling, look.offset));
    program.Set("masked", look.masked ? 1.0f : 0.0f);
    program.Set("color1", look.color1);
    program.Set("color2", look.color2);
    program.Set("color3", look.color3);
    program.Set("backgroundColor", look.backgroundColor);
}

int MeshPainter::BindGeometry(const Part& part) {
    const bool morphs = !part.weights.empty();
    // A first use binds the mesh's own layout, so the layout to draw with has to be bound after
    // this call.
    const Uploads::Geometry& atRest = uploads_.GeometryOf(part.mesh, part.slot);
    glBindVertexArray(morphs ? morphedLayout_ : atRest.layout);
    if (!morphs) return atRest.indexCount;

    part.Morph(morphed_);
    // The index binding belongs to the bound vertex array. Morphing replaces the vertices alone
    // and shares the indices of the mesh at rest.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, atRest.indices);
    Upload(GL_ARRAY_BUFFER, morphedBuffer_, morphed_);
    DescribeMeshVertices();
    return atRest.indexCount;
}

void MeshPainter::BindInstances(std::size_t first) const {
    // The draw call takes no first instance, so the attributes themselves start further into the
    // buffer. They are set again for each run, as the bound vertex array records them.
    const std::size_t start = first * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    Attribute(shaders::kTint, 4, GL_FLOAT, sizeof(Instance), start + offsetof(Instance, tint), 1);
    // A mat4 input takes four locations in a row, one per column: 6 to 9.
    for (int column = 0; column < 4; ++column) {
        Attribute(shaders::kModel + column, 4, GL_FLOAT, sizeof(Instance), start + column * sizeof(Vec4), 1);
    }
}

}  // namespace mall::gl
