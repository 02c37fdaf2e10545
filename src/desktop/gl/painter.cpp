/*
 * Each camera gathers the queue, fills the one shadow map and then draws its world into the
 * multisampled buffer, over what earlier cameras left. The samples are resolved before the overlay
 * is drawn.
 */
#include "desktop/gl/painter.h"

#include "engine/errors.h"
#include "engine/graphics/camera.h"
#include "engine/widgets/canvas.h"

namespace mall::gl {

DrawStats Painter::Paint(int width, int height) {
    stats_ = {};
    if (!screen_ || !screen_->HasSize(width, height)) screen_.emplace(width, height);
    // Colours are already multiplied by their alpha, so the source is added whole.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);

    const auto cameras = Camera::All();
    // Otherwise the previous picture would show through.
    if (cameras.empty() || !cameras.front()->clears) Clear(kBlack, GL_COLOR_BUFFER_BIT);
    for (const Ref<Camera> camera : cameras) PaintWorld(*camera);
    screen_->Resolve();

    overlay_.Clear();
    Guarded([&] { Canvas::PaintOverlay(overlay_); });
    flats_.PaintOverlay(overlay_, Vec2(width, height));

    uploads_.DropUnused();
    return stats_;
}

void Painter::PaintWorld(const Camera& camera) {
    queue_.Gather(camera);
    shadowMap_.DrawInto();
    shadows_.Paint(queue_);

    // Also leads drawing from the shadow map back to the screen's samples.
    Clear(camera.backgroundColor, GL_DEPTH_BUFFER_BIT | (camera.clears ? GL_COLOR_BUFFER_BIT : 0));
    meshes_.Paint(queue_);
    flats_.PaintWorld(queue_);
}

void Painter::Clear(Color color, GLbitfield buffers) const {
    screen_->DrawIntoSamples();
    glClearColor(color.r, color.g, color.b, 1);
    glClear(buffers);
}

}  // namespace mall::gl
