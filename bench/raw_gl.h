#pragma once
// Raw OpenGL 3.3 for the benches that compare the renderer with the bare
// drawing of the same triangles: a hidden window of the bench's size with
// its own context, the entry points loaded from it, a program that draws
// pre-transformed vertices (pixel positions with centres on whole numbers,
// a BGRA colour, one texture coordinate pair) textured, blended and
// alpha-tested (or not) as the renderer draws them, into an off-screen target shown
// like a back buffer.

#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/glcorearb.h>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

// The layout of the renderer's screen vertex: 28 bytes.
struct RawVertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};

// The OpenGL 3.3 entry points the benches call, loaded from the current
// context.
struct GlEntryPoints {
  // False when one is missing.
  bool Load() {
    bool ok = true;
    auto get = [&ok](auto& f, const char* name) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_GL_GetProcAddress(name));
      if (!f) ok = false;
    };
    get(Clear, "glClear");
    get(ClearColor, "glClearColor");
    get(Finish, "glFinish");
    get(Enable, "glEnable");
    get(BlendFunc, "glBlendFunc");
    get(Viewport, "glViewport");
    get(GenTextures, "glGenTextures");
    get(BindTexture, "glBindTexture");
    get(TexImage2D, "glTexImage2D");
    get(TexParameteri, "glTexParameteri");
    get(ActiveTexture, "glActiveTexture");
    get(CreateShader, "glCreateShader");
    get(ShaderSource, "glShaderSource");
    get(CompileShader, "glCompileShader");
    get(CreateProgram, "glCreateProgram");
    get(AttachShader, "glAttachShader");
    get(LinkProgram, "glLinkProgram");
    get(UseProgram, "glUseProgram");
    get(GetUniformLocation, "glGetUniformLocation");
    get(Uniform2f, "glUniform2f");
    get(Uniform1i, "glUniform1i");
    get(GenVertexArrays, "glGenVertexArrays");
    get(BindVertexArray, "glBindVertexArray");
    get(GenBuffers, "glGenBuffers");
    get(BindBuffer, "glBindBuffer");
    get(BufferData, "glBufferData");
    get(BufferSubData, "glBufferSubData");
    get(VertexAttribPointer, "glVertexAttribPointer");
    get(EnableVertexAttribArray, "glEnableVertexAttribArray");
    get(DrawArrays, "glDrawArrays");
    get(DrawElements, "glDrawElements");
    get(GenFramebuffers, "glGenFramebuffers");
    get(BindFramebuffer, "glBindFramebuffer");
    get(FramebufferTexture2D, "glFramebufferTexture2D");
    get(BlitFramebuffer, "glBlitFramebuffer");
    return ok;
  }

  PFNGLCLEARPROC Clear = nullptr;
  PFNGLCLEARCOLORPROC ClearColor = nullptr;
  PFNGLFINISHPROC Finish = nullptr;
  PFNGLENABLEPROC Enable = nullptr;
  PFNGLBLENDFUNCPROC BlendFunc = nullptr;
  PFNGLVIEWPORTPROC Viewport = nullptr;
  PFNGLGENTEXTURESPROC GenTextures = nullptr;
  PFNGLBINDTEXTUREPROC BindTexture = nullptr;
  PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
  PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
  PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORM2FPROC Uniform2f = nullptr;
  PFNGLUNIFORM1IPROC Uniform1i = nullptr;
  PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
  PFNGLGENBUFFERSPROC GenBuffers = nullptr;
  PFNGLBINDBUFFERPROC BindBuffer = nullptr;
  PFNGLBUFFERDATAPROC BufferData = nullptr;
  PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
  PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
  PFNGLDRAWELEMENTSPROC DrawElements = nullptr;
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
  PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
};

class RawGl : public GlEntryPoints {
 public:
  RawGl() = default;
  ~RawGl() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
  }
  RawGl(const RawGl&) = delete;
  RawGl& operator=(const RawGl&) = delete;

  // The window (shown when asked), context and program; false with the
  // reason.
  bool Open(int width, int height, std::string& why, bool shown = false) {
    width_ = width;
    height_ = height;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("raw", 0, 0, width, height, SDL_WINDOW_OPENGL | (shown ? 0 : SDL_WINDOW_HIDDEN));
    if (!window_) {
      why = SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      why = SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
    if (!Load()) {
      why = "missing OpenGL entry points";
      return false;
    }
    const char* vs =
        "#version 330 core\n"
        "layout(location=0) in vec4 pos; layout(location=1) in vec4 col; layout(location=2) in vec2 uv;\n"
        "uniform vec2 size; out vec4 c; out vec2 t;\n"
        "void main() { vec2 p = (pos.xy + 0.5) / size * 2.0 - 1.0; gl_Position = vec4(p.x, -p.y, 0.0, 1.0);\n"
        "  c = col.bgra; t = uv; }\n";
    const char* tested =
        "#version 330 core\n"
        "in vec4 c; in vec2 t; uniform sampler2D tex; out vec4 o;\n"
        "void main() { vec4 r = texture(tex, t) * c; if (r.a <= 2.0 / 255.0) discard; o = r; }\n";
    const char* untested =
        "#version 330 core\n"
        "in vec4 c; in vec2 t; uniform sampler2D tex; out vec4 o;\n"
        "void main() { o = texture(tex, t) * c; }\n";
    auto make = [&](const char* fs) {
      const GLuint program = CreateProgram();
      for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
        const GLuint shader = CreateShader(type);
        ShaderSource(shader, 1, &source, nullptr);
        CompileShader(shader);
        AttachShader(program, shader);
      }
      LinkProgram(program);
      UseProgram(program);
      Uniform2f(GetUniformLocation(program, "size"), static_cast<float>(width), static_cast<float>(height));
      Uniform1i(GetUniformLocation(program, "tex"), 0);
      return program;
    };
    untested_ = make(untested);
    tested_ = make(tested);
    alphaTested_ = true;

    GenTextures(1, &target_);
    BindTexture(GL_TEXTURE_2D, target_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The off-screen target the frame is drawn into, shown like a back buffer.
    GenFramebuffers(1, &framebuffer_);
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);

    GenVertexArrays(1, &vao_);
    BindVertexArray(vao_);
    GenBuffers(1, &vbo_);
    GenBuffers(1, &ibo_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    Layout();
    for (GLuint i = 0; i < 3; ++i) EnableVertexAttribArray(i);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Viewport(0, 0, width, height);
    return true;
  }

  // The vertex layout, read from the array buffer bound now.
  void Layout() {
    VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(0));
    VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), reinterpret_cast<void*>(16));
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(20));
  }

  // A linear-filtered texture of 0xAARRGGBB pixels, left bound.
  GLuint MakeTexture(int width, int height, const std::vector<uint32_t>& pixels) {
    GLuint texture = 0;
    GenTextures(1, &texture);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, texture);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
  }

  void BeginFrame(float red, float green, float blue) {
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ClearColor(red, green, blue, 1.0f);
    Clear(GL_COLOR_BUFFER_BIT);
  }

  // The off-screen target of the frame bound again, without clearing it.
  void UseScreen() { BindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

  // Whether later draws drop the pixels of (almost) no alpha, as the
  // renderer's alpha test does; on from the start.
  void AlphaTest(bool on) {
    if (on == alphaTested_) return;
    UseProgram(on ? tested_ : untested_);
    alphaTested_ = on;
  }

  // Whether a texture made here samples linearly (else by the nearest
  // texel) when minified and when magnified, as a draw of the renderer did;
  // set only when it changes.
  void Filter(GLuint texture, bool minLinear, bool magLinear) {
    auto [it, added] = filters_.try_emplace(texture, std::pair{true, true});
    if (it->second == std::pair{minLinear, magLinear}) return;
    BindTexture(GL_TEXTURE_2D, texture);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minLinear ? GL_LINEAR : GL_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    it->second = {minLinear, magLinear};
  }

  // Streams the vertices (and indices, when given) and draws them.
  void Draw(GLuint texture, GLenum mode, const RawVertex* vertices, size_t count, const uint16_t* indices = nullptr,
            size_t indexCount = 0) {
    BindTexture(GL_TEXTURE_2D, texture);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(RawVertex)), vertices, GL_STREAM_DRAW);
    if (indices) {
      BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)), indices,
                 GL_STREAM_DRAW);
      DrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    } else {
      DrawArrays(mode, 0, static_cast<GLsizei>(count));
    }
  }

  // The target shown in the window, and the frame finished.
  void EndFrame() {
    BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window_);
    Finish();
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  GLuint target_ = 0, framebuffer_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint tested_ = 0, untested_ = 0;
  bool alphaTested_ = true;
  std::map<GLuint, std::pair<bool, bool>> filters_;
};

}  // namespace bench
