#include "platform/gfx/gl/gl_shaders.h"

namespace platform::gfx::gl {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_position;  // x, y, z, rhw (or x, y, z)
layout(location = 1) in vec4 a_color;     // the bytes B, G, R, A
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;

uniform int u_pretransformed;
uniform vec4 u_viewport;   // x, y, width, height in target pixels, row 0 at the top
uniform mat4 u_transform;  // world * view * projection, row vectors

out vec4 v_color;
out vec2 v_uv0;
out vec2 v_uv1;

void main() {
  v_color = a_color.zyxw;
  v_uv0 = a_uv0;
  v_uv1 = a_uv1;
  if (u_pretransformed != 0) {
    // Pixel centres lie on whole numbers here and on halves in GL.
    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;
    vec2 ndc = (a_position.xy + 0.5 - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, (a_position.z * 2.0 - 1.0) * w, w);
  } else {
    vec4 clip = u_transform * vec4(a_position.xyz, 1.0);
    // Up in clip space is row 0 of the target, then the half-pixel shift
    // and the depth range of the original pipeline.
    clip.y = -clip.y;
    clip.xy += clip.w / u_viewport.zw;
    clip.z = clip.z * 2.0 - clip.w;
    gl_Position = clip;
  }
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv0;
in vec2 v_uv1;

uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform ivec4 u_stage0;   // colour op, colour arg 1, colour arg 2, texture bound
uniform ivec4 u_stage1;
uniform ivec4 u_alpha0;   // alpha op, alpha arg 1, alpha arg 2, uv set (-1: none)
uniform ivec4 u_alpha1;
uniform vec4 u_tfactor;
uniform ivec2 u_alpha_test;  // function (0: off), reference 0..255

layout(location = 0) out vec4 o_color;

vec4 Argument(int arg, vec4 current, vec4 tex) {
  int which = arg & 15;
  vec4 v = which == 0 ? v_color : which == 1 ? current : which == 2 ? tex : which == 3 ? u_tfactor : vec4(0.0);
  if ((arg & 32) != 0) v = vec4(v.a);
  if ((arg & 16) != 0) v = vec4(1.0) - v;
  return v;
}

vec4 Operate(int op, vec4 a, vec4 b, vec4 current, vec4 tex) {
  if (op == 2) return a;
  if (op == 3) return b;
  if (op == 5) return a * b * 2.0;
  if (op == 6) return a * b * 4.0;
  if (op == 7) return a + b;
  if (op == 8) return a + b - 0.5;
  if (op == 9) return (a + b - 0.5) * 2.0;
  if (op == 10) return a - b;
  if (op == 11) return a + b - a * b;
  if (op == 12) return mix(b, a, v_color.a);
  if (op == 13) return mix(b, a, tex.a);
  if (op == 14) return mix(b, a, u_tfactor.a);
  if (op == 16) return mix(b, a, current.a);
  return a * b;
}

vec4 Stage(ivec4 colour, ivec4 alpha, vec4 current, vec4 tex) {
  vec4 rgb = Operate(colour.x, Argument(colour.y, current, tex), Argument(colour.z, current, tex), current, tex);
  float a = alpha.x == 1 ? current.a
                         : Operate(alpha.x, Argument(alpha.y, current, tex), Argument(alpha.z, current, tex),
                                   current, tex).a;
  return clamp(vec4(rgb.rgb, a), 0.0, 1.0);
}

vec2 Uv(int set) { return set == 0 ? v_uv0 : set == 1 ? v_uv1 : vec2(0.0); }

bool Passes(int func, float alpha, int reference) {
  int a = int(alpha * 255.0 + 0.5);
  if (func == 1) return false;
  if (func == 2) return a < reference;
  if (func == 3) return a == reference;
  if (func == 4) return a <= reference;
  if (func == 5) return a > reference;
  if (func == 6) return a != reference;
  if (func == 7) return a >= reference;
  return true;
}

void main() {
  vec4 current = v_color;
  if (u_stage0.x != 1) {
    vec4 tex = u_stage0.w != 0 ? texture(u_texture0, Uv(u_alpha0.w)) : vec4(1.0);
    current = Stage(u_stage0, u_alpha0, current, tex);
    if (u_stage1.x != 1) {
      tex = u_stage1.w != 0 ? texture(u_texture1, Uv(u_alpha1.w)) : vec4(1.0);
      current = Stage(u_stage1, u_alpha1, current, tex);
    }
  }
  if (u_alpha_test.x != 0 && !Passes(u_alpha_test.x, current.a, u_alpha_test.y)) discard;
  o_color = current;
}
)";

GLuint Compile(GLenum type, const char* source, std::string* why) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    *why = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool BuildFixedFunctionProgram(FixedFunctionProgram* out, std::string* why) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, why);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, why);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    *why = std::string("link: ") + log;
    glDeleteProgram(program);
    return false;
  }
  out->program = program;
  out->pretransformed = glGetUniformLocation(program, "u_pretransformed");
  out->viewport = glGetUniformLocation(program, "u_viewport");
  out->transform = glGetUniformLocation(program, "u_transform");
  out->stage_ops[0] = glGetUniformLocation(program, "u_stage0");
  out->stage_ops[1] = glGetUniformLocation(program, "u_stage1");
  out->alpha_ops[0] = glGetUniformLocation(program, "u_alpha0");
  out->alpha_ops[1] = glGetUniformLocation(program, "u_alpha1");
  out->tfactor = glGetUniformLocation(program, "u_tfactor");
  out->alpha_test = glGetUniformLocation(program, "u_alpha_test");
  out->sampler[0] = glGetUniformLocation(program, "u_texture0");
  out->sampler[1] = glGetUniformLocation(program, "u_texture1");
  return true;
}

void DeleteFixedFunctionProgram(FixedFunctionProgram* program) {
  if (program->program) glDeleteProgram(program->program);
  program->program = 0;
}

}  // namespace platform::gfx::gl
