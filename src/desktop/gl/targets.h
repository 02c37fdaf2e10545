// What the passes draw into.
#pragma once

#include "desktop/gl/objects.h"
#include "engine/graphics/texture.h"

namespace mall::gl {

class ShadowMap {
public:
    // Stays bound to this texture unit.
    static constexpr int kTextureUnit = 1;

    explicit ShadowMap(int size);
    // Clears it, too.
    void DrawInto() const;

private:
    int size_;
    TextureName depth_;
    Framebuffer framebuffer_;
};

// The world is drawn with several samples to a pixel. Widgets bring their own soft edges, and go over the result.
class ScreenBuffer {
public:
    ScreenBuffer(int width, int height);

    bool HasSize(int width, int height) const { return width == width_ && height == height_; }

    void DrawIntoSamples() const;
    // Averages the samples into the final picture, and draws into that from now on.
    void Resolve() const;

    void CopyToWindow() const { Copy(final_, 0); }
    TexturePtr Read() const;

private:
    void Attach(const Renderbuffer& buffer, GLenum attachment, GLenum format, int samples) const;
    void Copy(GLuint from, GLuint to) const;

    int width_;
    int height_;
    Renderbuffer sampleColors_, sampleDepths_, finalColors_;
    Framebuffer samples_, final_;
};

}  // namespace mall::gl
