#pragma once
// The fixed-function pipeline of the original device reproduced over
// programs written per stage setting: turns the device's render, stage and
// sampler states into GL state, a program and its uniforms, binds the stage
// textures through sampler objects and lays out the vertex formats. Only
// what changed reaches GL.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/device_state.h"
#include "platform/gfx/gl/gl_shaders.h"
#include "platform/gfx/gl/gl_shared.h"

namespace platform::gfx::gl {

// The render target a draw goes to.
struct TargetInfo {
  GLuint framebuffer = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  bool ignoresAlpha = false;  // alpha stays 1 (X8R8G8B8, R5G6B5)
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
  // Programs made so far (for tests).
  size_t ProgramCount() const { return programs_.size(); }

 private:
  void ApplyOutput(const DeviceState& state, const TargetInfo& target);
  // Binds the stage textures and fills in their part of the key.
  void ApplyStages(const DeviceState& state, ProgramKey* key);
  void ApplySampler(uint32_t stage, const DeviceState& state);
  bool ApplyLayout(uint32_t fvf, GLuint buffer, size_t offset, uint32_t stride);
  // The program of the key, made on first use; null when it cannot be.
  Program* UseProgram(const ProgramKey& key);
  static void SetFloat4(GLint location, float cache[4], const float v[4]);

  SharedPtr shared_;
  std::unordered_map<std::string, std::unique_ptr<Program>> programs_;
  std::string current_key_;
  Program* current_ = nullptr;
  GLuint vao_ = 0;
  GLuint samplers_[2] = {0, 0};
  // What the GL objects and uniforms hold now.
  uint32_t sampler_values_[2][kSamplerStateCount] = {};
  bool samplers_known_[2] = {false, false};
  GLuint layout_buffer_ = 0xFFFFFFFFu;
  size_t layout_offset_ = 0;
  uint32_t layout_stride_ = 0;
  uint32_t layout_fvf_ = 0;
};

// The GL primitive of a primitive type.
GLenum PrimitiveMode(PrimitiveType type);

}  // namespace platform::gfx::gl
