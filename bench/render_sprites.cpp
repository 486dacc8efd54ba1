// N textured, alpha-blended sprites a frame on a 1366 x 768 virtual screen,
// drawn headless (SDL_VIDEODRIVER=offscreen): once through the renderer
// (quad builder, texture bind and one array draw per sprite, as the UI
// sprites draw) and once through a minimal raw OpenGL 3.3 loop that does the
// same work (one streamed draw per sprite into an off-screen target, blended
// and alpha-tested, shown in the window), both on the same machine. Prints
// both frame rates and their ratio; the goal is the renderer within 1.25x of
// raw OpenGL.
//
// Usage: bench_render_sprites [sprites=2000] [frames=200] [both|renderer|raw]

#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/glcorearb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr int kSpriteSize = 64;

struct Sprite {
  float x, y;  // top-left, screen fractions
  uint32_t colour;
};

std::vector<Sprite> MakeSprites(int n) {
  std::vector<Sprite> sprites(static_cast<size_t>(n));
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (Sprite& s : sprites) {
    s.x = static_cast<float>(next() % (kWidth - kSpriteSize)) / kWidth;
    s.y = static_cast<float>(next() % (kHeight - kSpriteSize)) / kHeight;
    s.colour = 0xC0000000u | (next() & 0x00FFFFFFu) | 0x00404040u;
  }
  return sprites;
}

// A round sprite: opaque inside, soft edge, transparent corners.
std::vector<uint32_t> SpritePixels() {
  std::vector<uint32_t> p(kSpriteSize * kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const float dx = (x + 0.5f) / kSpriteSize - 0.5f, dy = (y + 0.5f) / kSpriteSize - 0.5f;
      const float d = 1.0f - (dx * dx + dy * dy) * 4.0f;
      const uint32_t a = d <= 0 ? 0 : static_cast<uint32_t>(d > 1 ? 255 : d * 255);
      p[static_cast<size_t>(y) * kSpriteSize + x] = (a << 24) | 0x00FFFFFFu;
    }
  return p;
}

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The raw OpenGL entry points, loaded from the current context.
struct Gl {
  PFNGLCLEARPROC Clear;
  PFNGLCLEARCOLORPROC ClearColor;
  PFNGLFINISHPROC Finish;
  PFNGLENABLEPROC Enable;
  PFNGLBLENDFUNCPROC BlendFunc;
  PFNGLVIEWPORTPROC Viewport;
  PFNGLGENTEXTURESPROC GenTextures;
  PFNGLBINDTEXTUREPROC BindTexture;
  PFNGLTEXIMAGE2DPROC TexImage2D;
  PFNGLTEXPARAMETERIPROC TexParameteri;
  PFNGLACTIVETEXTUREPROC ActiveTexture;
  PFNGLCREATESHADERPROC CreateShader;
  PFNGLSHADERSOURCEPROC ShaderSource;
  PFNGLCOMPILESHADERPROC CompileShader;
  PFNGLCREATEPROGRAMPROC CreateProgram;
  PFNGLATTACHSHADERPROC AttachShader;
  PFNGLLINKPROGRAMPROC LinkProgram;
  PFNGLUSEPROGRAMPROC UseProgram;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
  PFNGLUNIFORM2FPROC Uniform2f;
  PFNGLUNIFORM1IPROC Uniform1i;
  PFNGLGENVERTEXARRAYSPROC GenVertexArrays;
  PFNGLBINDVERTEXARRAYPROC BindVertexArray;
  PFNGLGENBUFFERSPROC GenBuffers;
  PFNGLBINDBUFFERPROC BindBuffer;
  PFNGLBUFFERDATAPROC BufferData;
  PFNGLBUFFERSUBDATAPROC BufferSubData;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
  PFNGLDRAWARRAYSPROC DrawArrays;
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
  PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer;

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
    get(GenFramebuffers, "glGenFramebuffers");
    get(BindFramebuffer, "glBindFramebuffer");
    get(FramebufferTexture2D, "glFramebufferTexture2D");
    get(BlitFramebuffer, "glBlitFramebuffer");
    return ok;
  }
};

// --- Through the renderer ---------------------------------------------------

class Host : public gfx::GraphicsHost {
 public:
  int32_t BaseWidth() override { return kWidth; }
  int32_t BaseHeight() override { return kHeight; }
};

double RunRenderer(const std::vector<Sprite>& sprites, int frames, std::string& why) {
  Host host;
  Graphics::SetHost(&host);
  auto system = platform::gfx::CreateHeadlessGlSystem(kWidth, kHeight, &why);
  if (!system) return 0.0;
  auto* g = new Dx9Graphics(std::move(system));
  Graphics::SetInstance(g);
  g->RegisterImageFormats();
  if (!g->Init() || !g->OpenDisplay(kWidth, kHeight, false)) {
    why = "the renderer did not open its display";
    Graphics::Destroy();
    return 0.0;
  }
  const std::vector<uint32_t> pixels = SpritePixels();
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), kSpriteSize, kSpriteSize, kSpriteSize * 4, true, &png);
  std::unique_ptr<Image> image(g->ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
  Gl gl;
  gl.Load();

  const math::Vec2 size(static_cast<float>(kSpriteSize) / kWidth, static_cast<float>(kSpriteSize) / kHeight);
  auto frame = [&]() {
    g->BeginScene();
    g->ResetRenderStates();
    g->Clear(0xFF203040u, 0.0f, 0, 1, false, false);
    for (const Sprite& s : sprites) {
      g->SetTexture(0, image.get());
      ScreenVertex* v = GetScratchVertices();
      BuildScreenQuad({s.x, s.y}, size, {0, 0}, {1, 1}, s.colour, v);
      g->DrawArray(v, 6, Graphics::kTriangleList);
    }
    g->EndScene();
    g->Present();
    gl.Finish();
  };
  for (int i = 0; i < 5; ++i) frame();
  const double start = Seconds();
  for (int i = 0; i < frames; ++i) frame();
  const double elapsed = Seconds() - start;
  image.reset();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  return frames / elapsed;
}

// --- Raw OpenGL ---------------------------------------------------------------

struct RawVertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};

// ringOfSmallBuffers: instead of one buffer filled at growing offsets, each
// sprite goes through the next of 30 small buffers given new storage, the
// way the device streams the renderer's draws; it shows what that pattern
// costs on its own.
double RunRawGl(const std::vector<Sprite>& sprites, int frames, bool ringOfSmallBuffers, std::string& why) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window =
      SDL_CreateWindow("raw", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    why = SDL_GetError();
    return 0.0;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    why = SDL_GetError();
    SDL_DestroyWindow(window);
    return 0.0;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);
  Gl gl;
  if (!gl.Load()) {
    why = "missing OpenGL entry points";
    return 0.0;
  }

  // Pixel positions with centres on whole numbers, as the renderer's
  // vertices have them; the colour's bytes are B, G, R, A.
  const char* vs =
      "#version 330 core\n"
      "layout(location=0) in vec4 pos; layout(location=1) in vec4 col; layout(location=2) in vec2 uv;\n"
      "uniform vec2 size; out vec4 c; out vec2 t;\n"
      "void main() { vec2 p = (pos.xy + 0.5) / size * 2.0 - 1.0; gl_Position = vec4(p.x, -p.y, 0.0, 1.0);\n"
      "  c = col.bgra; t = uv; }\n";
  const char* fs =
      "#version 330 core\n"
      "in vec4 c; in vec2 t; uniform sampler2D tex; out vec4 o;\n"
      "void main() { vec4 r = texture(tex, t) * c; if (r.a <= 2.0 / 255.0) discard; o = r; }\n";
  GLuint program = gl.CreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    gl.AttachShader(program, shader);
  }
  gl.LinkProgram(program);
  gl.UseProgram(program);
  gl.Uniform2f(gl.GetUniformLocation(program, "size"), static_cast<float>(kWidth), static_cast<float>(kHeight));
  gl.Uniform1i(gl.GetUniformLocation(program, "tex"), 0);

  const std::vector<uint32_t> pixels = SpritePixels();
  GLuint texture;
  gl.GenTextures(1, &texture);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteSize, kSpriteSize, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                pixels.data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  // The off-screen target the frame is drawn into, shown like a back buffer.
  GLuint target, framebuffer;
  gl.GenTextures(1, &target);
  gl.BindTexture(GL_TEXTURE_2D, target);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  gl.GenFramebuffers(1, &framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  gl.BindTexture(GL_TEXTURE_2D, texture);

  GLuint vao, vbo, ring[30];
  gl.GenBuffers(30, ring);
  gl.GenVertexArrays(1, &vao);
  gl.BindVertexArray(vao);
  gl.GenBuffers(1, &vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(sprites.size() * 6 * sizeof(RawVertex));
  gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  auto layout = [&gl]() {
    gl.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(0));
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), reinterpret_cast<void*>(16));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(20));
  };
  layout();
  for (GLuint i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Viewport(0, 0, kWidth, kHeight);

  const float w = kSpriteSize, h = kSpriteSize;
  auto frame = [&]() {
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.ClearColor(0.125f, 0.1875f, 0.25f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // A fresh store each frame, one streamed quad and one draw per sprite.
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    GLint first = 0;
    size_t next = 0;
    for (const Sprite& s : sprites) {
      const float x0 = s.x * kWidth - 0.5f, y0 = s.y * kHeight - 0.5f;
      const RawVertex v[6] = {{x0, y0 + h, 0, 1, s.colour, 0, 1},     {x0, y0, 0, 1, s.colour, 0, 0},
                              {x0 + w, y0 + h, 0, 1, s.colour, 1, 1}, {x0 + w, y0, 0, 1, s.colour, 1, 0},
                              {x0 + w, y0 + h, 0, 1, s.colour, 1, 1}, {x0, y0, 0, 1, s.colour, 0, 0}};
      if (ringOfSmallBuffers) {
        gl.BindBuffer(GL_ARRAY_BUFFER, ring[next++ % 30]);
        gl.BufferData(GL_ARRAY_BUFFER, 32 * sizeof(RawVertex), nullptr, GL_DYNAMIC_DRAW);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, sizeof(v), v);
        layout();
        gl.DrawArrays(GL_TRIANGLES, 0, 6);
        continue;
      }
      gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * sizeof(RawVertex), sizeof(v), v);
      gl.DrawArrays(GL_TRIANGLES, first, 6);
      first += 6;
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window);
    gl.Finish();
  };
  for (int i = 0; i < 5; ++i) frame();
  const double start = Seconds();
  for (int i = 0; i < frames; ++i) frame();
  const double elapsed = Seconds() - start;
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  return frames / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  const int sprites = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
  const std::string which = argc > 3 ? argv[3] : "both";
  if (sprites <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: %s [sprites] [frames]\n", argv[0]);
    return 2;
  }
  // The renderer's start-up report is not wanted here.
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s (run with SDL_VIDEODRIVER=offscreen)\n", SDL_GetError());
    return 1;
  }
  const std::vector<Sprite> list = MakeSprites(sprites);
  std::string why;
  const double ours = which == "raw" ? 1.0 : RunRenderer(list, frames, why);
  if (ours <= 0.0) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  const double raw = which == "renderer" ? 1.0 : RunRawGl(list, frames, false, why);
  if (raw <= 0.0) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  const double ring = which == "both" ? RunRawGl(list, frames, true, why) : 0.0;
  std::printf("%d sprites of %dx%d on a %dx%d screen, %d frames\n", sprites, kSpriteSize, kSpriteSize, kWidth,
              kHeight, frames);
  std::printf("renderer : %8.1f frames/s (%.3f ms a frame)\n", ours, 1000.0 / ours);
  std::printf("raw GL   : %8.1f frames/s (%.3f ms a frame)\n", raw, 1000.0 / raw);
  std::printf("ratio    : %.3f (raw GL rate / renderer rate; goal at most 1.25)\n", raw / ours);
  if (ring > 0.0)
    std::printf("raw GL streaming each sprite through a ring of 30 small buffers, as the device does: %.1f frames/s\n",
                ring);
  SDL_Quit();
  return 0;
}
