#include "platform/gfx/gl/gl_framebuffer.h"

#include "base/log.h"
#include "platform/gfx/gl/gl_check.h"
#include "platform/gfx/gl/gl_shaders.h"
#include "platform/gfx/picture_fit.h"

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

namespace {

// The window's drawable cleared where the picture leaves bars.
void ClearBars(StateCache& cache, const PictureRect& at, int32_t windowWidth, int32_t windowHeight) {
  if (at.x == 0 && at.y == 0 && at.width == windowWidth && at.height == windowHeight) return;
  cache.BindDrawFramebuffer(0);
  cache.Enable(GL_SCISSOR_TEST, false);
  cache.ColorMask(true, true, true, true);
  cache.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void PresentFramebuffer(StateCache& cache, GLuint framebuffer, int32_t width, int32_t height, int32_t windowWidth,
                        int32_t windowHeight) {
  if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
  const PictureRect at = FitPicture(width, height, windowWidth, windowHeight);
  ClearBars(cache, at, windowWidth, windowHeight);
  cache.BindReadFramebuffer(framebuffer);
  cache.BindDrawFramebuffer(0);
  cache.Enable(GL_SCISSOR_TEST, false);
  cache.ColorMask(true, true, true, true);
  const GLenum filter = (width == at.width && height == at.height) ? GL_NEAREST : GL_LINEAR;
  // Our row 0 is the top of the picture; the window's row 0 is its bottom.
  glBlitFramebuffer(0, 0, width, height, at.x, windowHeight - at.y, at.x + at.width, windowHeight - at.y - at.height,
                    GL_COLOR_BUFFER_BIT, filter);
  CheckErrors("present blit");
}

namespace {

// One triangle that covers the viewport, from the vertex number alone; the
// picture's row 0 is its top, the window's row 0 its bottom. Every w is 1,
// so interpolating without perspective gives the same coordinates and
// spares a software rasteriser a division at every pixel, which made this
// pass cost more a frame than the blit.
constexpr const char* kPresentVertex =
    "#version 330 core\n"
    "noperspective out vec2 v_uv;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);\n"
    "  v_uv = vec2(p.x + 1.0, 1.0 - p.y) * 0.5;\n"
    "  gl_Position = vec4(p, 0.0, 1.0);\n"
    "}\n";
constexpr const char* kPresentFragment =
    "#version 330 core\n"
    "noperspective in vec2 v_uv;\n"
    "uniform sampler2D u_picture;\n"
    "layout(location = 0) out vec4 o_color;\n"
    "void main() { o_color = texture(u_picture, v_uv); }\n";

}  // namespace

bool PresentPass::Build(StateCache& cache) {
  std::string why;
  program_ = LinkProgram(kPresentVertex, kPresentFragment, &why);
  if (!program_) {
    failed_ = true;
    LOG(MSG_WARNING) << "The window shows the picture through a framebuffer blit: " << why;
    return false;
  }
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_picture"), static_cast<GLint>(StateCache::kWorkUnit));
  cache.ForgetProgram();
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool PresentPass::Draw(StateCache& cache, GLuint texture, int32_t width, int32_t height, int32_t windowWidth,
                       int32_t windowHeight) {
  if (failed_ || !texture || width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0) return false;
  if (!program_ && !Build(cache)) return false;
  const PictureRect at = FitPicture(width, height, windowWidth, windowHeight);
  ClearBars(cache, at, windowWidth, windowHeight);
  // Texel for pixel at the same size, as the blit did; filtered when scaled.
  const GLint filter = (width == at.width && height == at.height) ? GL_NEAREST : GL_LINEAR;
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, filter);
  cache.BindDrawFramebuffer(0);
  cache.Enable(GL_SCISSOR_TEST, false);
  cache.Enable(GL_BLEND, false);
  cache.Enable(GL_CULL_FACE, false);
  cache.Enable(GL_DEPTH_TEST, false);
  cache.Enable(GL_STENCIL_TEST, false);
  cache.ColorMask(true, true, true, true);
  cache.PolygonMode(GL_FILL);
  // GL counts the viewport's rows from the drawable's bottom.
  cache.Viewport(at.x, windowHeight - at.y - at.height, at.width, at.height);
  cache.UseProgram(program_);
  cache.BindTexture(StateCache::kWorkUnit, texture);
  cache.BindSampler(StateCache::kWorkUnit, sampler_);
  // The program reads no attribute, so the bound vertex layout stays.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CheckErrors("present");
  return true;
}

void PresentPass::Release(StateCache& cache) {
  if (sampler_) {
    cache.BindSampler(StateCache::kWorkUnit, 0);
    glDeleteSamplers(1, &sampler_);
    sampler_ = 0;
  }
  if (program_) {
    cache.ForgetProgram();
    glDeleteProgram(program_);
    program_ = 0;
  }
  failed_ = false;
}

}  // namespace platform::gfx::gl
