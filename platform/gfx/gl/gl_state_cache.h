#pragma once
// What the device last told OpenGL, so a state that is already set costs
// no call. Every GL state change of the device goes through here; objects
// being deleted are forgotten so a recycled name is bound again.

#include <cstdint>

#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx::gl {

class StateCache {
 public:
  static constexpr uint32_t kUnits = 8;
  // The unit uploads and read-backs bind textures on, away from the two
  // drawing stages.
  static constexpr uint32_t kWorkUnit = 7;

  // Forgets everything: the next setting of each state reaches GL.
  void Invalidate();

  void Enable(GLenum cap, bool on);
  void BlendFunc(GLenum src, GLenum dst, GLenum srcAlpha, GLenum dstAlpha);
  void BlendEquation(GLenum rgb, GLenum alpha);
  void ColorMask(bool r, bool g, bool b, bool a);
  void Viewport(int32_t x, int32_t y, int32_t width, int32_t height);
  void Scissor(int32_t x, int32_t y, int32_t width, int32_t height);
  void ClearColor(float r, float g, float b, float a);
  void CullFace(GLenum face);
  void PolygonMode(GLenum mode);
  void UseProgram(GLuint program);
  void BindVertexArray(GLuint vao);
  void BindArrayBuffer(GLuint buffer);
  void BindElementBuffer(GLuint buffer);
  // Bind on the unit and leave that unit active.
  void BindTexture(uint32_t unit, GLuint texture);  // GL_TEXTURE_2D
  void BindCubeTexture(uint32_t unit, GLuint texture);
  void BindSampler(uint32_t unit, GLuint sampler);
  void BindDrawFramebuffer(GLuint framebuffer);
  void BindReadFramebuffer(GLuint framebuffer);
  void PixelStore(GLenum name, int32_t value);

  void ForgetProgram() { program_ = kUnknown; }
  void ForgetTexture(GLuint texture);
  void ForgetBuffer(GLuint buffer);
  void ForgetFramebuffer(GLuint framebuffer);

  GLuint DrawFramebuffer() const { return draw_fbo_; }
  GLuint TextureOn(uint32_t unit) const { return unit < kUnits ? texture_[unit] : 0; }

  // Calls made and calls spared since the last reset of the counters.
  uint64_t Issued() const { return issued_; }
  uint64_t Skipped() const { return skipped_; }
  void ResetCounters() { issued_ = skipped_ = 0; }

 private:
  bool Changed(bool differs) {
    if (differs) ++issued_;
    else ++skipped_;
    return differs;
  }
  void ActiveUnit(uint32_t unit);
  static int CapIndex(GLenum cap);

  static constexpr GLuint kUnknown = 0xFFFFFFFFu;
  int8_t caps_[6] = {-1, -1, -1, -1, -1, -1};
  GLenum blend_[4] = {0, 0, 0, 0};
  GLenum equation_[2] = {0, 0};
  int8_t mask_ = -1;
  int32_t viewport_[4] = {-1, -1, -1, -1};
  int32_t scissor_[4] = {-1, -1, -1, -1};
  float clear_[4] = {-1, -1, -1, -1};
  GLenum cull_face_ = 0;
  GLenum polygon_mode_ = 0;
  GLuint program_ = kUnknown;
  GLuint vao_ = kUnknown;
  GLuint array_buffer_ = kUnknown;
  GLuint element_buffer_ = kUnknown;
  uint32_t active_unit_ = kUnknown;
  GLuint texture_[kUnits] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
  GLuint cube_[kUnits] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
  GLuint sampler_[kUnits] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
  GLuint draw_fbo_ = kUnknown;
  GLuint read_fbo_ = kUnknown;
  int32_t pixel_store_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  uint64_t issued_ = 0;
  uint64_t skipped_ = 0;
};

}  // namespace platform::gfx::gl
