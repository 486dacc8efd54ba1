#pragma once
// Programs that stand in for the fixed-function pipeline. Each program is
// written for one setting of the stages (operations, arguments, textures,
// coordinate sets), the alpha-test function and the vertex kind, as
// straight-line GLSL: a software rasteriser runs it per pixel, so nothing
// is decided there that was known before the draw. The pipeline keeps the
// programs it has made.

#include <cstdint>
#include <string>

#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx::gl {

// Attribute slots.
constexpr GLuint kAttribPosition = 0;
constexpr GLuint kAttribColor = 1;
constexpr GLuint kAttribUv0 = 2;
constexpr GLuint kAttribUv1 = 3;

// What a program is written for.
struct ProgramKey {
  uint8_t pretransformed = 1;
  // Per stage: colour op, arg 1, arg 2, alpha op, arg 1, arg 2, texture
  // bound (0/1), coordinate set (0, 1, or 2 for none). A colour op of 1
  // (disable) ends the stages.
  uint8_t stage[2][8] = {};
  uint8_t alphaFunc = 0;  // 0: no alpha test

  std::string Bytes() const { return std::string(reinterpret_cast<const char*>(this), sizeof(*this)); }
};

struct Program {
  GLuint program = 0;
  GLint viewport = -1;
  GLint transform = -1;
  GLint tfactor = -1;
  GLint alphaRef = -1;
  // What the uniforms hold now.
  float viewportValue[4] = {-1, -1, -1, -1};
  float tfactorValue[4] = {-1, -1, -1, -1};
  int32_t alphaRefValue = -1;
  float transformValue[16] = {};
  bool transformKnown = false;
};

// The GLSL of a key (for tests and the log).
std::string VertexShaderSource(const ProgramKey& key);
std::string FragmentShaderSource(const ProgramKey& key);

// Compiles and links; false with the compiler's words in *why.
bool BuildProgram(const ProgramKey& key, Program* out, std::string* why);
// Compiles and links a program from its two sources; 0 with the compiler's
// words in *why.
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* why);
void DeleteProgram(Program* program);

}  // namespace platform::gfx::gl
