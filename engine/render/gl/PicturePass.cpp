/*
 * Copies pixels from the current read framebuffer into a texture with Keep, and draws that texture
 * over the window with Show. Keep creates the GL objects through Build; Show creates nothing and
 * relies on an earlier successful Keep. The kept size links the two, as Show draws only when asked
 * for exactly that size.
 */
#include "engine/render/gl/PicturePass.h"

#include <string>

#include "engine/render/RenderLog.h"
#include "engine/render/gl/ShaderSources.h"

namespace yc {

PicturePass::~PicturePass() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool PicturePass::Build() {
    // Both outcomes stick: after a failed build, later calls return false at once without
    // compiling again.
    if (built_ || failed_) return built_;
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (Result<> made = program_.Build("picture", shaders::kPictureVertex, shaders::kPictureFragment); !made) {
        failed_ = true;
        RenderLog::WarningOnce(("a still world is drawn again each frame: " + made.Error()).c_str());
        return false;
    }
    glUseProgram(static_cast<GLuint>(program));
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Read with texelFetch only, so no filtering and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    built_ = true;
    return true;
}

bool PicturePass::Keep(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || !Build()) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Storage is allocated again only when the size changes; repeated copies at 800 by 600
    // overwrite the same texels.
    if (widthPx != textureWidth_ || heightPx != textureHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        textureWidth_ = widthPx;
        textureHeight_ = heightPx;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, widthPx, heightPx);
    glBindTexture(GL_TEXTURE_2D, 0);
    keptWidth_ = widthPx;
    keptHeight_ = heightPx;
    return true;
}

bool PicturePass::Show(int widthPx, int heightPx, RenderStats& stats) const {
    // Before the first copy the kept size is 0 by 0, which a 0 by 0 request would match; the first
    // test rules that out.
    if (keptWidth_ == 0 || widthPx != keptWidth_ || heightPx != keptHeight_) return false;
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    ++stats.triangles;
    return true;
}

}  // namespace yc
