#pragma once
// The fixed-function pipeline of the original device reproduced over the
// one program: turns the device's render, stage and sampler states into
// GL state and uniforms, binds the stage textures through sampler objects
// and lays out the vertex formats. Only what changed reaches GL.

#include <cstdint>
#include <string>

#include "platform/gfx/device_state.h"
#include "platform/gfx/gl/gl_shaders.h"
#include "platform/gfx/gl/gl_shared.h"

namespace platform::gfx::gl {

// The render target a draw goes to.
struct TargetInfo {
  GLuint framebuffer = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  bool ignores_alpha = false;  // alpha stays 1 (X8R8G8B8, R5G6B5)
};

class Pipeline {
 public:
  bool Init(const SharedPtr& shared, std::string* why);
  void Shutdown();
  ~Pipeline() { Shutdown(); }

  // Sets everything a draw of `state` into `target` needs, with vertices
  // read from `buffer` at `offset` bytes, `stride` apart. False when the
  // vertex format cannot be drawn.
  bool Prepare(const DeviceState& state, const TargetInfo& target, GLuint buffer, size_t offset, uint32_t stride);

 private:
  void ApplyOutput(const DeviceState& state, const TargetInfo& target);
  void ApplyStages(const DeviceState& state);
  void ApplySampler(uint32_t stage, const DeviceState& state);
  bool ApplyLayout(uint32_t fvf, GLuint buffer, size_t offset, uint32_t stride);
  void SetInt4(GLint location, int32_t cache[4], int32_t a, int32_t b, int32_t c, int32_t d);
  void SetFloat4(GLint location, float cache[4], const float v[4]);

  SharedPtr shared_;
  FixedFunctionProgram program_;
  GLuint vao_ = 0;
  GLuint samplers_[2] = {0, 0};
  // What the GL objects and uniforms hold now.
  uint32_t sampler_values_[2][kSamplerStateCount] = {};
  bool samplers_known_[2] = {false, false};
  int32_t u_stage_[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
  int32_t u_alpha_[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
  int32_t u_alpha_test_[4] = {-1, -1, -1, -1};
  int32_t u_pretransformed_ = -1;
  float u_viewport_[4] = {-1, -1, -1, -1};
  float u_tfactor_[4] = {-1, -1, -1, -1};
  float u_transform_[16] = {};
  bool transform_known_ = false;
  GLuint layout_buffer_ = 0xFFFFFFFFu;
  size_t layout_offset_ = 0;
  uint32_t layout_stride_ = 0;
  uint32_t layout_fvf_ = 0;
};

// The GL primitive of a primitive type.
GLenum PrimitiveMode(PrimitiveType type);

}  // namespace platform::gfx::gl
