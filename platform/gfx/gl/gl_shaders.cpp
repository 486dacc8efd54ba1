#include "platform/gfx/gl/gl_shaders.h"

#include "platform/gfx/types.h"

namespace platform::gfx::gl {

namespace {

std::string Num(int v) { return std::to_string(v); }

// A stage argument as a vec4 expression.
std::string Argument(int arg, int stage) {
  std::string v;
  switch (arg & kTaSelectMask) {
    case kTaDiffuse: v = "v_color"; break;
    case kTaCurrent: v = "current"; break;
    case kTaTexture: v = "tex" + Num(stage); break;
    case kTaTFactor: v = "u_tfactor"; break;
    default: v = "vec4(0.0)"; break;
  }
  if (arg & kTaAlphaReplicate) v = "vec4((" + v + ").a)";
  if (arg & kTaComplement) v = "(vec4(1.0) - " + v + ")";
  return v;
}

// A stage operation over two argument expressions.
std::string Operation(int op, const std::string& a, const std::string& b, int stage) {
  switch (op) {
    case kTopSelectArg1: return a;
    case kTopSelectArg2: return b;
    case kTopModulate2x: return "(" + a + " * " + b + " * 2.0)";
    case kTopModulate4x: return "(" + a + " * " + b + " * 4.0)";
    case kTopAdd: return "(" + a + " + " + b + ")";
    case kTopAddSigned: return "(" + a + " + " + b + " - 0.5)";
    case kTopAddSigned2x: return "((" + a + " + " + b + " - 0.5) * 2.0)";
    case kTopSubtract: return "(" + a + " - " + b + ")";
    case kTopAddSmooth: return "(" + a + " + " + b + " - " + a + " * " + b + ")";
    case kTopBlendDiffuseAlpha: return "mix(" + b + ", " + a + ", v_color.a)";
    case kTopBlendTextureAlpha: return "mix(" + b + ", " + a + ", tex" + Num(stage) + ".a)";
    case kTopBlendFactorAlpha: return "mix(" + b + ", " + a + ", u_tfactor.a)";
    case kTopBlendCurrentAlpha: return "mix(" + b + ", " + a + ", current.a)";
    default: return "(" + a + " * " + b + ")";
  }
}

// Whether an operation of two values in [0, 1] gives a value in [0, 1]
// exactly (every texture, vertex colour and factor is in [0, 1]: the device
// has fixed-point formats only), so its result needs no clamp.
bool StaysInRange(int op) { return op == kTopSelectArg1 || op == kTopSelectArg2 || op == kTopModulate; }

const char* Comparison(int func) {
  switch (func) {
    case kCmpLess: return "<";
    case kCmpEqual: return "==";
    case kCmpLessEqual: return "<=";
    case kCmpGreater: return ">";
    case kCmpNotEqual: return "!=";
    case kCmpGreaterEqual: return ">=";
    default: return nullptr;
  }
}

GLuint Compile(GLenum type, const std::string& source, std::string* why) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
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

std::string VertexShaderSource(const ProgramKey& key) {
  std::string s =
      "#version 330 core\n"
      "layout(location = 0) in vec4 a_position;\n"  // x, y, z, rhw (or x, y, z)
      "layout(location = 1) in vec4 a_color;\n"     // the bytes B, G, R, A
      "layout(location = 2) in vec2 a_uv0;\n"
      "layout(location = 3) in vec2 a_uv1;\n"
      "uniform vec4 u_viewport;\n"   // x, y, width, height in target pixels, row 0 at the top
      "uniform mat4 u_transform;\n"  // world * view * projection, row vectors
      "out vec4 v_color;\nout vec2 v_uv0;\nout vec2 v_uv1;\n"
      "void main() {\n"
      "  v_color = a_color.zyxw;\n  v_uv0 = a_uv0;\n  v_uv1 = a_uv1;\n";
  if (key.pretransformed) {
    // Pixel centres lie on whole numbers here and on halves in GL.
    s += "  float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;\n"
         "  vec2 ndc = (a_position.xy + 0.5 - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0;\n"
         "  gl_Position = vec4(ndc * w, (a_position.z * 2.0 - 1.0) * w, w);\n";
  } else {
    // Up in clip space is row 0 of the target; then the half-pixel shift
    // and the depth range of the original pipeline.
    s += "  vec4 clip = u_transform * vec4(a_position.xyz, 1.0);\n"
         "  clip.y = -clip.y;\n"
         "  clip.xy += clip.w / u_viewport.zw;\n"
         "  clip.z = clip.z * 2.0 - clip.w;\n"
         "  gl_Position = clip;\n";
  }
  s += "}\n";
  return s;
}

std::string FragmentShaderSource(const ProgramKey& key) {
  std::string s =
      "#version 330 core\n"
      "in vec4 v_color;\nin vec2 v_uv0;\nin vec2 v_uv1;\n"
      "uniform sampler2D u_texture0;\nuniform sampler2D u_texture1;\n"
      "uniform vec4 u_tfactor;\nuniform int u_alpha_ref;\n"
      "layout(location = 0) out vec4 o_color;\n"
      "void main() {\n"
      "  vec4 current = v_color;\n";
  for (int i = 0; i < 2; ++i) {
    const uint8_t* st = key.stage[i];
    if (st[0] == kTopDisable) break;
    const std::string n = Num(i);
    if (st[6]) {
      const std::string uv = st[7] == 0 ? "v_uv0" : st[7] == 1 ? "v_uv1" : "vec2(0.0)";
      s += "  vec4 tex" + n + " = texture(u_texture" + n + ", " + uv + ");\n";
    } else {
      s += "  vec4 tex" + n + " = vec4(1.0);\n";  // no texture reads white
    }
    const std::string rgb = Operation(st[0], Argument(st[1], i), Argument(st[2], i), i);
    const std::string alpha =
        st[3] == kTopDisable ? "current" : Operation(st[3], Argument(st[4], i), Argument(st[5], i), i);
    const std::string combined = "vec4((" + rgb + ").rgb, (" + alpha + ").a)";
    // The clamp costs the rasteriser work on every pixel; the common
    // operations cannot leave the range.
    if (StaysInRange(st[0]) && (st[3] == kTopDisable || StaysInRange(st[3]))) s += "  current = " + combined + ";\n";
    else s += "  current = clamp(" + combined + ", 0.0, 1.0);\n";
  }
  if (key.alphaFunc == kCmpNever) {
    s += "  discard;\n";
  } else if (const char* op = Comparison(key.alphaFunc)) {
    s += "  if (!(int(current.a * 255.0 + 0.5) " + std::string(op) + " u_alpha_ref)) discard;\n";
  }
  s += "  o_color = current;\n}\n";
  return s;
}

GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* why) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, why);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, why);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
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
    return 0;
  }
  return program;
}

bool BuildProgram(const ProgramKey& key, Program* out, std::string* why) {
  const GLuint program = LinkProgram(VertexShaderSource(key), FragmentShaderSource(key), why);
  if (!program) return false;
  *out = Program{};
  out->program = program;
  out->viewport = glGetUniformLocation(program, "u_viewport");
  out->transform = glGetUniformLocation(program, "u_transform");
  out->tfactor = glGetUniformLocation(program, "u_tfactor");
  out->alphaRef = glGetUniformLocation(program, "u_alpha_ref");
  // Samplers name their units once; the program is bound by the caller's
  // state cache afterwards, so this binds it directly and leaves it bound.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture0"), 0);
  glUniform1i(glGetUniformLocation(program, "u_texture1"), 1);
  return true;
}

void DeleteProgram(Program* program) {
  if (program->program) glDeleteProgram(program->program);
  program->program = 0;
}

}  // namespace platform::gfx::gl
