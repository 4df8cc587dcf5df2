/*
 * Owns a framebuffer with one colour and one depth renderbuffer, and frees all three when
 * destroyed. Create builds and checks them; a caller then binds the target, draws, reads the
 * pixels back and unbinds. Binding also changes the viewport, which Unbind does not restore, so
 * the caller sets its own again.
 */
#include "engine/render/RenderTexture.h"

#include <utility>

#include "engine/render/gl/Gl.h"

namespace yc {

std::optional<RenderTexture> RenderTexture::Create(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return std::nullopt;
    GLuint buffers[2] = {};
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, widthPx, heightPx);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, widthPx, heightPx);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    Unbind();
    // Ownership is taken before the completeness check, so the failing path needs no cleanup of
    // its own.
    RenderTexture target(widthPx, heightPx, framebuffer, buffers[0], buffers[1]);
    if (!complete) return std::nullopt;  // target's destructor frees what was made
    return target;
}

RenderTexture::RenderTexture(int width, int height, unsigned framebuffer, unsigned colour, unsigned depth)
    : width_(width), height_(height), framebuffer_(framebuffer), colour_(colour), depth_(depth) {}

// The source is left with zero names, so its destructor deletes nothing that now belongs to this
// object.
RenderTexture::RenderTexture(RenderTexture&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      framebuffer_(std::exchange(other.framebuffer_, 0)),
      colour_(std::exchange(other.colour_, 0)),
      depth_(std::exchange(other.depth_, 0)) {}

RenderTexture::~RenderTexture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    const GLuint buffers[2] = {colour_, depth_};
    if (colour_ || depth_) glDeleteRenderbuffers(2, buffers);
}

void RenderTexture::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTexture::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

Bitmap RenderTexture::Read() const {
    Bitmap pixels(width_, height_);
    // Only the read binding changes here; the framebuffer being drawn into stays bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.MutableBytes().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL returns the bottom row first, while the bitmap is handed out top row first.
    pixels.FlipRows();
    return pixels;
}

}  // namespace yc
