/*
 * The shadow map is a depth texture that is drawn into and then compared against by the mesh
 * shader. The screen buffer pairs a multisampled framebuffer for the world with a single-sampled
 * one, which receives the resolved picture and is the source for the window and for Read.
 * Constructors and draw methods leave their framebuffer bound, so the last call decides where
 * drawing goes.
 */
#include "desktop/gl/targets.h"

#include <stdexcept>
#include <vector>

namespace mall::gl {
namespace {

constexpr int kSamples = 4;  // every GLES 3 driver has this many

// Checks the framebuffer that is bound, so the attachments must be made before the call.
void RequireComplete() {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The graphics driver cannot draw a picture of this size");
    }
}

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return how much of the light passes instead of a depth. With linear
    // filtering, neighbouring comparisons are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Uploads binds pictures to the active unit; left on this one, they would push out the shadow
    // map.
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    RequireComplete();
}

void ShadowMap::DrawInto() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

ScreenBuffer::ScreenBuffer(int width, int height) : width_(width), height_(height) {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_);
    Attach(sampleColors_, GL_COLOR_ATTACHMENT0, GL_RGBA8, kSamples);
    Attach(sampleDepths_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, kSamples);
    RequireComplete();
    glBindFramebuffer(GL_FRAMEBUFFER, final_);
    // No samples means an ordinary buffer, the kind that glReadPixels can read. Its format has to
    // equal that of the sampled colours for the resolve to work.
    Attach(finalColors_, GL_COLOR_ATTACHMENT0, GL_RGBA8, 0);
    RequireComplete();
}

void ScreenBuffer::DrawIntoSamples() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_);
    glViewport(0, 0, width_, height_);
}

void ScreenBuffer::Resolve() const {
    Copy(samples_, final_);
    glViewport(0, 0, width_, height_);
}

TexturePtr ScreenBuffer::Read() const {
    std::vector<Pixel> pixels(static_cast<std::size_t>(width_) * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blending can leave any alpha behind, but the picture is meant to be opaque.
    for (Pixel& pixel : pixels) pixel.a = kWhitePixel.a;

    auto picture = std::make_shared<Texture>(width_, height_);
    for (int y = 0; y < height_; ++y) {
        // GL hands over the bottom row first, so the rows are turned over: at a height of 3, row 0
        // goes to row 2.
        picture->Write(0, height_ - 1 - y, width_, 1, std::span(pixels).subspan(static_cast<std::size_t>(y) * width_));
    }
    return picture;
}

void ScreenBuffer::Attach(const Renderbuffer& buffer, GLenum attachment, GLenum format, int samples) const {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void ScreenBuffer::Copy(GLuint from, GLuint to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Both rectangles are the same, as a resolve from several samples requires.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace mall::gl
