/*
 * Keeps a copy of the GL state last set and compares each request with it. A setter passes the
 * comparison to Changed, which counts the call as issued or skipped; when the value differs, the
 * setter stores it and then calls GL. The copy is right only while GL is changed through these
 * setters, so a direct GL call must be followed by the matching Forget method or Invalidate. The
 * Forget methods put back a value that no real object name is expected to equal, which forces the
 * next bind through.
 */
#include "platform/gfx/gl/gl_state_cache.h"

#include <cstring>

namespace platform::gfx::gl {

// Assigning a fresh object also zeroes the counters, so they are carried across by hand and
// statistics survive a loss of the known state.
void StateCache::Invalidate() {
  const uint64_t issued = issued_, skipped = skipped_;
  *this = StateCache();
  issued_ = issued;
  skipped_ = skipped;
}

// Slot of a capability in caps_, or -1 for one that is not tracked. A new slot needs caps_
// enlarged as well.
int StateCache::CapIndex(GLenum cap) {
  switch (cap) {
    case GL_BLEND: return 0;
    case GL_CULL_FACE: return 1;
    case GL_SCISSOR_TEST: return 2;
    case GL_DEPTH_CLAMP: return 3;
    case GL_DEPTH_TEST: return 4;
    case GL_STENCIL_TEST: return 5;
    default: return -1;
  }
}

// A tracked capability is -1 until first set, so both on (1) and off (0) reach GL the first time.
// An untracked one goes to GL on every call and is not counted.
void StateCache::Enable(GLenum cap, bool on) {
  const int i = CapIndex(cap);
  if (i >= 0 && !Changed(caps_[i] != static_cast<int8_t>(on))) return;
  if (i >= 0) caps_[i] = static_cast<int8_t>(on);
  if (on) glEnable(cap);
  else glDisable(cap);
}

void StateCache::BlendFunc(GLenum src, GLenum dst, GLenum srcAlpha, GLenum dstAlpha) {
  if (!Changed(blend_[0] != src || blend_[1] != dst || blend_[2] != srcAlpha || blend_[3] != dstAlpha)) return;
  blend_[0] = src;
  blend_[1] = dst;
  blend_[2] = srcAlpha;
  blend_[3] = dstAlpha;
  glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
}

void StateCache::BlendEquation(GLenum rgb, GLenum alpha) {
  if (!Changed(equation_[0] != rgb || equation_[1] != alpha)) return;
  equation_[0] = rgb;
  equation_[1] = alpha;
  glBlendEquationSeparate(rgb, alpha);
}

void StateCache::ColorMask(bool r, bool g, bool b, bool a) {
  // Packs the four flags into one number from 0 to 15, so the initial -1 matches none of them.
  // Colour without alpha gives 1 + 2 + 4 = 7.
  const int8_t m = static_cast<int8_t>((r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0));
  if (!Changed(mask_ != m)) return;
  mask_ = m;
  glColorMask(r, g, b, a);
}

void StateCache::Viewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t v[4] = {x, y, width, height};
  if (!Changed(std::memcmp(v, viewport_, sizeof(v)) != 0)) return;
  std::memcpy(viewport_, v, sizeof(v));
  glViewport(x, y, width, height);
}

void StateCache::Scissor(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t v[4] = {x, y, width, height};
  if (!Changed(std::memcmp(v, scissor_, sizeof(v)) != 0)) return;
  std::memcpy(scissor_, v, sizeof(v));
  glScissor(x, y, width, height);
}

void StateCache::ClearColor(float r, float g, float b, float a) {
  const float v[4] = {r, g, b, a};
  // Compares bytes, not float values: 0.0 and -0.0 count as different, which costs one spare call
  // at most.
  if (!Changed(std::memcmp(v, clear_, sizeof(v)) != 0)) return;
  std::memcpy(clear_, v, sizeof(v));
  glClearColor(r, g, b, a);
}

void StateCache::CullFace(GLenum face) {
  if (!Changed(cull_face_ != face)) return;
  cull_face_ = face;
  glCullFace(face);
}

void StateCache::PolygonMode(GLenum mode) {
  if (!Changed(polygon_mode_ != mode)) return;
  polygon_mode_ = mode;
  glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void StateCache::UseProgram(GLuint program) {
  if (!Changed(program_ != program)) return;
  program_ = program;
  glUseProgram(program);
}

void StateCache::BindVertexArray(GLuint vao) {
  if (!Changed(vao_ != vao)) return;
  vao_ = vao;
  element_buffer_ = kUnknown;  // the element binding belongs to the vertex array
  glBindVertexArray(vao);
}

void StateCache::BindArrayBuffer(GLuint buffer) {
  if (!Changed(array_buffer_ != buffer)) return;
  array_buffer_ = buffer;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void StateCache::BindElementBuffer(GLuint buffer) {
  if (!Changed(element_buffer_ != buffer)) return;
  element_buffer_ = buffer;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void StateCache::ActiveUnit(uint32_t unit) {
  if (!Changed(active_unit_ != unit)) return;
  active_unit_ = unit;
  glActiveTexture(GL_TEXTURE0 + unit);
}

void StateCache::BindTexture(uint32_t unit, GLuint texture) {
  if (unit >= kUnits) return;
  // The unit is made active even when the texture is already bound there:
  // the uploads and read-backs that follow act on the active unit's texture.
  ActiveUnit(unit);
  if (!Changed(texture_[unit] != texture)) return;
  texture_[unit] = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

// A unit has separate 2D and cube bindings in GL, hence the separate array: binding a cube map
// leaves the 2D entry valid.
void StateCache::BindCubeTexture(uint32_t unit, GLuint texture) {
  if (unit >= kUnits) return;
  ActiveUnit(unit);
  if (!Changed(cube_[unit] != texture)) return;
  cube_[unit] = texture;
  glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
}

// glBindSampler takes the unit as an argument, so the active unit is neither needed nor changed. A
// unit out of range is dropped before it is counted.
void StateCache::BindSampler(uint32_t unit, GLuint sampler) {
  if (unit >= kUnits || !Changed(sampler_[unit] != sampler)) return;
  sampler_[unit] = sampler;
  glBindSampler(unit, sampler);
}

void StateCache::BindDrawFramebuffer(GLuint framebuffer) {
  if (!Changed(draw_fbo_ != framebuffer)) return;
  draw_fbo_ = framebuffer;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
}

void StateCache::BindReadFramebuffer(GLuint framebuffer) {
  if (!Changed(read_fbo_ != framebuffer)) return;
  read_fbo_ = framebuffer;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void StateCache::PixelStore(GLenum name, int32_t value) {
  int i;
  switch (name) {
    case GL_UNPACK_ALIGNMENT: i = 0; break;
    case GL_UNPACK_ROW_LENGTH: i = 1; break;
    case GL_UNPACK_SKIP_PIXELS: i = 2; break;
    case GL_UNPACK_SKIP_ROWS: i = 3; break;
    case GL_PACK_ALIGNMENT: i = 4; break;
    case GL_PACK_ROW_LENGTH: i = 5; break;
    case GL_PACK_SKIP_PIXELS: i = 6; break;
    case GL_PACK_SKIP_ROWS: i = 7; break;
    // Names without a slot go straight to GL, uncounted.
    default: glPixelStorei(name, value); return;
  }
  if (!Changed(pixel_store_[i] != value)) return;
  pixel_store_[i] = value;
  glPixelStorei(name, value);
}

// GL may hand a deleted name out again. Without this the new texture would look already bound and
// its bind would be skipped. Every unit is searched, as one texture can be bound on several.
void StateCache::ForgetTexture(GLuint texture) {
  for (uint32_t i = 0; i < kUnits; ++i) {
    if (texture_[i] == texture) texture_[i] = kUnknown;
    if (cube_[i] == texture) cube_[i] = kUnknown;
  }
}

void StateCache::ForgetBuffer(GLuint buffer) {
  if (array_buffer_ == buffer) array_buffer_ = kUnknown;
  if (element_buffer_ == buffer) element_buffer_ = kUnknown;
}

void StateCache::ForgetFramebuffer(GLuint framebuffer) {
  if (draw_fbo_ == framebuffer) draw_fbo_ = kUnknown;
  if (read_fbo_ == framebuffer) read_fbo_ = kUnknown;
}

}  // namespace platform::gfx::gl
