// The darkness layer and the water on a 1366 x 768 virtual screen, headless
// (SDL_VIDEODRIVER=offscreen), each beside raw OpenGL 3.3 drawing the same
// triangles:
//   darkness  a full-screen picture under the darkness layer with 16 moving
//             lights: the layer cleared and the 16 glows drawn into its
//             render target, then the picture and the multiplying quad;
//   water     full-screen water of 137 x 77 cells (one every 10 pixels),
//             disturbed every few frames: the background drawn into its
//             texture cache, one wave step, the rippled mesh drawn.
// Each effect's frames are first recorded on the recording device (every
// clear and draw with its target, texture, blending, alpha test and
// filtering); the raw side replays those triangles with that state into a
// render target of its own, of the 32-bit format the renderer gives the
// effects' targets, and its back buffer. The two sides have a context each
// in one process and draw in turns, block by block, so a change of the
// machine's load falls on both alike; each verdict is on the totals and the
// trimmed mean of the block ratios: the effects within 1.1x of raw OpenGL. Run on two cores: LP_NUM_THREADS=0
// (set when not given) and, for the process, taskset -c 0,1.
//
// Usage: bench_light_water [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "gfx/dx9_graphics.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/software_rasterizer.h"
#include "vfx/vfx_lighting.h"
#include "vfx/vfx_water.h"

namespace {

namespace pg = platform::gfx;
using bench::kHeight;
using bench::kWidth;
using bench::RawVertex;

constexpr int kWarmUp = 5;
constexpr int kLights = 16;
constexpr int kWaterColumns = 137, kWaterRows = 77;
// One wave step a frame.
constexpr float kWaterStep = 0.034f;
constexpr int kBackgroundWidth = 1024, kBackgroundHeight = 512, kGlowSide = 256;
constexpr uint32_t kClear = 0xFF203040u;

std::vector<uint32_t> Background() {
  std::vector<uint32_t> p(static_cast<size_t>(kBackgroundWidth) * kBackgroundHeight);
  for (int y = 0; y < kBackgroundHeight; ++y)
    for (int x = 0; x < kBackgroundWidth; ++x)
      p[static_cast<size_t>(y) * kBackgroundWidth + x] = ((x / 32 + y / 32) % 2) ? 0xFF3060D0u : 0xFFE0C040u;
  return p;
}

std::vector<uint32_t> Glow() {
  std::vector<uint32_t> p(static_cast<size_t>(kGlowSide) * kGlowSide);
  const float r = kGlowSide / 2.0f;
  for (int y = 0; y < kGlowSide; ++y)
    for (int x = 0; x < kGlowSide; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      const auto a = static_cast<uint32_t>(std::clamp(1.5f * (1.0f - d), 0.0f, 1.0f) * 255.0f);
      p[static_cast<size_t>(y) * kGlowSide + x] = (a << 24) | 0xFFFFFFu;
    }
  return p;
}

// The pictures as files the effects load by name, in a folder of their own
// made the working folder.
class Pictures {
 public:
  Pictures() : saved_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pz2bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    std::filesystem::current_path(path_);
    Write("background.png", kBackgroundWidth, kBackgroundHeight, Background());
    Write("glow.png", kGlowSide, kGlowSide, Glow());
  }
  ~Pictures() {
    std::filesystem::current_path(saved_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  static void Write(const char* name, int w, int h, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> png;
    pg::EncodePng(pixels.data(), w, h, w * 4, true, &png);
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
  }
  std::filesystem::path saved_, path_;
};

// ------------------------------------------------------------------ the effects' frames

// One effect's frame: what it draws into its target before the scene, and
// what it draws in the scene after the clear.
struct Effect {
  virtual ~Effect() = default;
  virtual void Before(int frame) = 0;
  virtual void Scene(int frame) = 0;
};

class Darkness : public Effect {
 public:
  Darkness() {
    background_.Load("background.png", {0, 0}, {1, 1}, false);
    background_.pos = {0, 0};
    background_.size = {1, 1};
    scene_.Init(2048, 1024, 16);
    for (int i = 0; i < kLights; ++i) lights_.push_back(scene_.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu));
  }
  bool Ready() const { return scene_.GetTarget() && background_.HasImage(); }
  // The lights circle round the screen, each on its own ring.
  void Before(int frame) override {
    for (int i = 0; i < kLights; ++i) {
      const float a = 0.05f * static_cast<float>(frame) + 0.3926991f * static_cast<float>(i);
      const float r = 0.1f + 0.02f * static_cast<float>(i);
      lights_[static_cast<size_t>(i)]->position = {0.5f + r * std::cos(a), 0.5f + r * std::sin(a) * 1.5f};
    }
    scene_.DrawLights({0, 0}, 1.0f);
  }
  void Scene(int /*frame*/) override {
    background_.Draw();
    scene_.Present();
  }

 private:
  ui::UISprite background_;
  vfx::LightingScene scene_;
  std::vector<vfx::SceneLight*> lights_;
};

class Water : public Effect {
 public:
  Water() : water_({0, 0}, {1, 1}) { ready_ = water_.Create(kWaterColumns, kWaterRows, "background.png"); }
  bool Ready() const { return ready_ && water_.Background().HasImage(); }
  void Before(int frame) override {
    if (frame % 6 == 0) {
      const float a = 0.7f * static_cast<float>(frame);
      water_.Disturb({0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)}, 75.0f);
    }
    if (water_.BeginBackground({0, 0})) water_.EndBackground();
    water_.Update(kWaterStep, {0, 0});
  }
  void Scene(int /*frame*/) override { water_.Render({0, 0}, 1.0f); }

 private:
  vfx::VFXWater water_;
  bool ready_ = false;
};

// ------------------------------------------------------------------ recording

enum class Texture { kNone, kTarget, kBackground, kGlow };

// One clear or draw of a frame, as the raw side replays it.
struct Op {
  bool clear = false;
  bool toTarget = false;  // the effect's render target, else the back buffer
  uint32_t colour = 0;
  Texture texture = Texture::kNone;
  bool blend = true;
  bool alphaTest = false;
  bool minLinear = true, magLinear = true;  // else by the nearest texel
  GLenum source = GL_SRC_ALPHA, destination = GL_ONE_MINUS_SRC_ALPHA;
  std::vector<RawVertex> vertices;
  std::vector<uint16_t> indices;
};
using Frame = std::vector<Op>;

GLenum GlBlend(uint32_t d3d) {
  switch (d3d) {
    case pg::kBlendZero: return GL_ZERO;
    case pg::kBlendOne: return GL_ONE;
    case pg::kBlendSrcColor: return GL_SRC_COLOR;
    case pg::kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case pg::kBlendSrcAlpha: return GL_SRC_ALPHA;
    case pg::kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case pg::kBlendDestAlpha: return GL_DST_ALPHA;
    case pg::kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case pg::kBlendDestColor: return GL_DST_COLOR;
    case pg::kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_SRC_ALPHA;
  }
}

// The effect's frames on the recording device; false with the reason.
template <class E>
bool Record(int frames, std::vector<Frame>& out, std::string& why) {
  Dx9Graphics* g = bench::OpenRecordingRenderer(why);
  if (!g) return false;
  auto& device = *static_cast<pg::RecordingDevice*>(g->Device());
  bool ok = false;
  {
    E effect;
    ok = effect.Ready();
    for (int i = 0; ok && i < frames; ++i) {
      device.ClearRecord();
      effect.Before(i);
      g->ResetRenderStates();
      g->Clear(kClear, 0.0f, 0, 1, false, false);
      effect.Scene(i);
      // Textures by size: the render target, the background, the glow.
      auto kind = [&device](uint32_t id) {
        for (const pg::RecordedResource& r : device.Resources())
          if (r.id == id) {
            if (r.width == 2048 && r.height == 1024) return Texture::kTarget;
            if (r.width == kBackgroundWidth && r.height == kBackgroundHeight) return Texture::kBackground;
            if (r.width == kGlowSide && r.height == kGlowSide) return Texture::kGlow;
          }
        return Texture::kNone;
      };
      Frame frame;
      uint32_t target = 0;
      for (const pg::RecordedCall& c : device.Calls()) {
        if (c.kind == pg::CallKind::kSetRenderTarget) target = c.object;
        if (c.kind == pg::CallKind::kClear) {
          Op op;
          op.clear = true;
          op.toTarget = target != 0;
          op.colour = c.b;
          frame.push_back(std::move(op));
        }
        if (c.kind != pg::CallKind::kDraw) continue;
        const pg::RecordedDraw& d = device.Draws()[c.a];
        Op op;
        op.toTarget = d.state.renderTarget != 0;
        op.texture = kind(d.state.texture[0]);
        op.blend = d.state.alphaBlend != 0;
        // The raw side draws with the renderer's own state.
        op.alphaTest = d.state.alphaTest != 0;
        op.minLinear = d.state.minFilter[0] >= pg::kFilterLinear;
        op.magLinear = d.state.magFilter[0] >= pg::kFilterLinear;
        op.source = GlBlend(d.state.srcBlend);
        op.destination = GlBlend(d.state.destBlend);
        for (uint32_t k = 0; k < d.vertexCount; ++k) {
          const pg::RecordedVertex v = d.Vertex(k);
          op.vertices.push_back({v.x, v.y, v.z, v.rhw, v.color, v.u, v.v});
        }
        if (d.indexed)
          for (uint32_t k : d.indices) op.indices.push_back(static_cast<uint16_t>(k));
        frame.push_back(std::move(op));
      }
      out.push_back(std::move(frame));
    }
  }
  if (!ok) why = "the effect did not get its target or pictures on the recording device";
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  return ok;
}

// ------------------------------------------------------------------ timing

// The raw side: its context, the two pictures, the effect's render target
// (32-bit, as the renderer makes the effects' targets) and the frames it
// replays.
struct RawSide {
  bench::GlSide side;
  std::unique_ptr<bench::RawGl> gl;
  void (*disable)(GLenum) = nullptr;
  GLuint background = 0, glow = 0, target = 0, framebuffer = 0;
};

bool OpenRaw(RawSide& r, std::string& why) {
  r.gl = std::make_unique<bench::RawGl>();
  bench::RawGl& gl = *r.gl;
  if (!gl.Open(kWidth, kHeight, why) || !r.side.Take()) return false;
  r.disable = reinterpret_cast<void (*)(GLenum)>(SDL_GL_GetProcAddress("glDisable"));
  auto scissor = reinterpret_cast<void (*)(GLint, GLint, GLsizei, GLsizei)>(SDL_GL_GetProcAddress("glScissor"));
  // Clears reach the screen's pixels only, as the renderer's do.
  if (scissor) {
    scissor(0, 0, kWidth, kHeight);
    gl.Enable(GL_SCISSOR_TEST);
  }
  r.background = gl.MakeTexture(kBackgroundWidth, kBackgroundHeight, Background());
  r.glow = gl.MakeTexture(kGlowSide, kGlowSide, Glow());
  // The effect's render target: 2048 x 1024 at 32 bits a pixel, the format
  // the renderer gives the targets the effects ask for, drawn into over the
  // screen's pixels as the renderer does.
  r.target = gl.MakeTexture(4, 4, std::vector<uint32_t>(16, 0));
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2048, 1024, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  gl.GenFramebuffers(1, &r.framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.target, 0);
  return true;
}

void RawFrame(RawSide& r, const Frame& recorded) {
  r.side.Use();
  bench::RawGl& gl = *r.gl;
  auto texture = [&](Texture t) {
    switch (t) {
      case Texture::kTarget: return r.target;
      case Texture::kBackground: return r.background;
      case Texture::kGlow: return r.glow;
      default: return GLuint{0};
    }
  };
  bool backBuffer = false;
  for (const Op& op : recorded) {
    if (op.clear) {
      const float red = ((op.colour >> 16) & 0xFF) / 255.0f, green = ((op.colour >> 8) & 0xFF) / 255.0f,
                  blue = (op.colour & 0xFF) / 255.0f;
      if (!op.toTarget) {
        gl.BeginFrame(red, green, blue);
        backBuffer = true;
      } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
        gl.ClearColor(red, green, blue, ((op.colour >> 24) & 0xFF) / 255.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
      }
      continue;
    }
    if (op.toTarget) {
      gl.BindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
    } else if (!backBuffer) {
      gl.BeginFrame(0, 0, 0);
      backBuffer = true;
    }
    if (op.blend) gl.Enable(GL_BLEND);
    else if (r.disable) r.disable(GL_BLEND);
    gl.BlendFunc(op.source, op.destination);
    gl.AlphaTest(op.alphaTest);
    const GLuint picture = texture(op.texture);
    if (picture) gl.Filter(picture, op.minLinear, op.magLinear);
    gl.Draw(picture, GL_TRIANGLES, op.vertices.data(), op.vertices.size(),
            op.indices.empty() ? nullptr : op.indices.data(), op.indices.size());
  }
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.EndFrame();
}

// The renderer's side of one effect beside the raw side's replay of its
// recorded frames, in turns; each side counts its own frames.
template <class E>
bool RunPair(Dx9Graphics& g, const bench::GlSide& rendererSide, RawSide& raw, const std::vector<Frame>& recorded,
             int blocks, int frames, bench::PairTimes& times, std::string& why) {
  rendererSide.Use();
  E effect;
  if (!effect.Ready()) {
    why = "the effect did not get its target or pictures";
    return false;
  }
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  int mine = 0;
  size_t theirs = 0;
  auto rendererFrame = [&] {
    rendererSide.Use();
    const int i = mine++;
    effect.Before(i);
    g.BeginScene();
    g.ResetRenderStates();
    g.Clear(kClear, 0.0f, 0, 1, false, false);
    effect.Scene(i);
    g.EndScene();
    g.Present();
    if (finish) finish();
  };
  auto rawFrame = [&] { RawFrame(raw, recorded[theirs++ % recorded.size()]); };
  for (int i = 0; i < kWarmUp; ++i) {
    rendererFrame();
    rawFrame();
  }
  times = bench::RunInterleaved(rendererFrame, rawFrame, blocks, frames);
  rendererSide.Use();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  Pictures pictures;
  std::string why;
  // Every frame either side draws: the warm-up, one block of each to warm
  // up, then the timed blocks.
  const int drawn = kWarmUp + (blocks + 1) * frames;
  std::vector<Frame> darkness, water;
  if (!Record<Darkness>(drawn, darkness, why) || !Record<Water>(drawn, water, why)) {
    std::fprintf(stderr, "recording: %s\n", why.c_str());
    return 1;
  }
  Dx9Graphics* g = bench::OpenRenderer(why);
  bench::GlSide rendererSide;
  if (!g || !rendererSide.Take()) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  RawSide raw;
  if (!OpenRaw(raw, why)) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  bench::PairTimes darknessTimes, waterTimes;
  const bool ran = RunPair<Darkness>(*g, rendererSide, raw, darkness, blocks, frames, darknessTimes, why) &&
                   RunPair<Water>(*g, rendererSide, raw, water, blocks, frames, waterTimes, why);
  raw.gl.reset();
  rendererSide.Use();
  if (!ran) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  size_t waterIndices = 0;
  for (const Op& op : water[0]) waterIndices = std::max(waterIndices, op.indices.size());
  std::printf("%dx%d screen, LP_NUM_THREADS=%s\n", kWidth, kHeight, std::getenv("LP_NUM_THREADS"));
  std::printf("darkness: %d lights, %zu draws a frame\n", kLights, darkness[0].size());
  bench::ReportPair("darkness", "raw GL", "darkness / raw GL", bench::kDrawingGoal, darknessTimes);
  std::printf("water: %dx%d cells, %zu indices\n", kWaterColumns, kWaterRows, waterIndices);
  return bench::ClosePair("water", "raw GL", "water / raw GL", bench::kDrawingGoal, waterTimes);
}
