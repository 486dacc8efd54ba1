#pragma once
// The one program that stands in for the fixed-function pipeline: a vertex
// shader for pre-transformed and transformed vertices, a fragment shader
// for the two texture stages and the alpha test. Uniform locations are
// looked up once.

#include <string>

#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx::gl {

// Attribute slots.
constexpr GLuint kAttribPosition = 0;
constexpr GLuint kAttribColor = 1;
constexpr GLuint kAttribUv0 = 2;
constexpr GLuint kAttribUv1 = 3;

struct FixedFunctionProgram {
  GLuint program = 0;
  GLint pretransformed = -1;
  GLint viewport = -1;
  GLint transform = -1;
  GLint stage_ops[2] = {-1, -1};   // ivec4: colour op, arg1, arg2, texture present
  GLint alpha_ops[2] = {-1, -1};   // ivec3: alpha op, arg1, arg2 (+ uv set)
  GLint tfactor = -1;
  GLint alpha_test = -1;           // ivec2: function (0 off), reference
  GLint sampler[2] = {-1, -1};
};

// Compiles and links; false with the compiler's words in *why.
bool BuildFixedFunctionProgram(FixedFunctionProgram* out, std::string* why);
void DeleteFixedFunctionProgram(FixedFunctionProgram* program);

}  // namespace platform::gfx::gl
