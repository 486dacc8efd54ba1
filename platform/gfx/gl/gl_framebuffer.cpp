#include "platform/gfx/gl/gl_framebuffer.h"

#include "platform/gfx/gl/gl_check.h"

namespace platform::gfx::gl {

GLuint CreateTextureFramebuffer(StateCache& cache, GLuint texture, std::string* why) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  cache.BindDrawFramebuffer(fbo);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (why) *why = "framebuffer incomplete (status " + std::to_string(status) + ")";
    DeleteFramebuffer(cache, fbo);
    return 0;
  }
  return fbo;
}

void DeleteFramebuffer(StateCache& cache, GLuint framebuffer) {
  if (!framebuffer) return;
  cache.ForgetFramebuffer(framebuffer);
  glDeleteFramebuffers(1, &framebuffer);
}

void ClearFramebuffer(StateCache& cache, GLuint framebuffer, int32_t x, int32_t y, int32_t width, int32_t height,
                      const float rgba[4]) {
  if (width <= 0 || height <= 0) return;
  cache.BindDrawFramebuffer(framebuffer);
  cache.Enable(GL_SCISSOR_TEST, true);
  cache.Scissor(x, y, width, height);
  cache.ColorMask(true, true, true, true);
  cache.ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  CheckErrors("clear");
}

void PresentFramebuffer(StateCache& cache, GLuint framebuffer, int32_t width, int32_t height, int32_t windowWidth,
                        int32_t windowHeight) {
  if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
  cache.BindReadFramebuffer(framebuffer);
  cache.BindDrawFramebuffer(0);
  cache.Enable(GL_SCISSOR_TEST, false);
  cache.ColorMask(true, true, true, true);
  const GLenum filter = (width == windowWidth && height == windowHeight) ? GL_NEAREST : GL_LINEAR;
  // Our row 0 is the top of the picture; the window's row 0 is its bottom.
  glBlitFramebuffer(0, 0, width, height, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT, filter);
  CheckErrors("present blit");
}

}  // namespace platform::gfx::gl
