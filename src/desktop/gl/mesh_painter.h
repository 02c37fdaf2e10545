// Draws the meshes of a render queue. Neighbouring parts that differ only in place and tint go in one call.
#pragma once

#include <vector>

#include "desktop/draw_stats.h"
#include "desktop/gl/uploads.h"
#include "engine/graphics/render_queue.h"

namespace mall::gl {

class MeshPainter {
public:
    using Parts = std::span<const RenderQueue::Part>;

    MeshPainter(Uploads& uploads, DrawStats& stats);

    void Paint(const RenderQueue& queue);

private:
    struct Instance {
        Mat4 model;
        Color tint;
    };

    void DrawBatches(Parts parts);
    void UseLook(const Look& look);
    // Returns the number of indices to draw.
    int BindGeometry(const RenderQueue::Part& part);
    void BindInstances(std::size_t first) const;

    Uploads& uploads_;
    DrawStats& stats_;
    Program plain_, textured_;
    std::vector<Instance> instances_;
    Buffer instanceBuffer_;
    std::vector<MeshVertex> morphed_;
    VertexArray morphedLayout_;
    Buffer morphedBuffer_;
};

}  // namespace mall::gl
