#pragma once
// Raw OpenGL doing exactly what the renderer's frames did, as the reference
// of the drawing benches: the frames are first drawn on the recording
// renderer, which keeps every clear and draw with its target, texture,
// blending and vertices, and the pictures of the textures drawn with; the
// raw side then replays those triangles each frame through one streamed
// buffer and the minimal program of raw_gl.h (untransformed vertices are
// transformed once while recording, so the raw side draws screen vertices
// only). Render targets become textures of the renderer's 32-bit format
// with a framebuffer each.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"

namespace bench {

// One clear or draw of a recorded frame.
struct ReplayOp {
  bool clear = false;
  uint32_t target = 0;  // the render target's texture id; 0: the screen
  uint32_t colour = 0;  // of a clear, 0xAARRGGBB
  uint32_t texture = 0;
  bool blend = true;
  bool alphaTest = false;
  bool minLinear = true, magLinear = true;  // else by the nearest texel
  GLenum source = GL_SRC_ALPHA, destination = GL_ONE_MINUS_SRC_ALPHA;
  GLenum mode = GL_TRIANGLES;
  std::vector<RawVertex> vertices;
  std::vector<uint16_t> indices;
};
using ReplayFrame = std::vector<ReplayOp>;

struct Recording {
  struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
  };
  std::vector<ReplayFrame> frames;
  // The textures drawn with, by id, as they were when the recording ended.
  std::map<uint32_t, Picture> pictures;
  // The render targets drawn into, by id, with their sizes.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> targets;

  size_t Draws(size_t frame) const {
    size_t n = 0;
    for (const ReplayOp& op : frames[frame % frames.size()]) n += op.clear ? 0 : 1;
    return n;
  }
};

namespace replay_detail {

inline GLenum GlBlend(uint32_t d3d) {
  namespace pg = platform::gfx;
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

inline GLenum GlMode(platform::gfx::PrimitiveType type) {
  using T = platform::gfx::PrimitiveType;
  switch (type) {
    case T::kTriangleStrip: return GL_TRIANGLE_STRIP;
    case T::kTriangleFan: return GL_TRIANGLE_FAN;
    case T::kLineList: return GL_LINES;
    case T::kLineStrip: return GL_LINE_STRIP;
    case T::kPointList: return GL_POINTS;
    default: return GL_TRIANGLES;
  }
}

// An untransformed vertex through world, view and projection (row vectors)
// and the viewport, to the screen vertex the raw side draws.
inline RawVertex ToScreen(const platform::gfx::RecordedVertex& v, const platform::gfx::DrawState& s) {
  const auto mul = [](const float in[4], const platform::gfx::Matrix& m, float out[4]) {
    for (int c = 0; c < 4; ++c) out[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + in[3] * m.m[3][c];
  };
  float p[4] = {v.x, v.y, v.z, 1.0f}, a[4], b[4], c[4];
  mul(p, s.world, a);
  mul(a, s.view, b);
  mul(b, s.projection, c);
  const float w = c[3] != 0.0f ? c[3] : 1.0f;
  const float x = static_cast<float>(s.viewport.x) + (c[0] / w + 1.0f) * 0.5f * static_cast<float>(s.viewport.width);
  const float y = static_cast<float>(s.viewport.y) + (1.0f - c[1] / w) * 0.5f * static_cast<float>(s.viewport.height);
  return {x - 0.5f, y - 0.5f, c[2] / w, 1.0f / w, v.color, v.u, v.v};
}

// The ops of what the recording device holds now.
inline ReplayFrame Capture(const platform::gfx::RecordingDevice& device, Recording& out) {
  namespace pg = platform::gfx;
  ReplayFrame frame;
  uint32_t target = 0;
  for (const pg::RecordedCall& c : device.Calls()) {
    if (c.kind == pg::CallKind::kSetRenderTarget) target = c.object;
    if (c.kind == pg::CallKind::kClear) {
      ReplayOp op;
      op.clear = true;
      op.target = target;
      op.colour = c.b;
      frame.push_back(std::move(op));
    }
    if (c.kind != pg::CallKind::kDraw) continue;
    const pg::RecordedDraw& d = device.Draws()[c.a];
    ReplayOp op;
    op.target = d.state.renderTarget;
    op.texture = d.state.texture[0];
    op.blend = d.state.alphaBlend != 0;
    op.alphaTest = d.state.alphaTest != 0;
    op.minLinear = d.state.minFilter[0] >= pg::kFilterLinear;
    op.magLinear = d.state.magFilter[0] >= pg::kFilterLinear;
    op.source = GlBlend(d.state.srcBlend);
    op.destination = GlBlend(d.state.destBlend);
    op.mode = GlMode(d.type);
    const bool transformed = (d.state.fvf & pg::kFvfXyzRhw) != 0;
    const bool coloured = (d.state.fvf & pg::kFvfDiffuse) != 0;
    for (uint32_t k = 0; k < d.vertexCount; ++k) {
      const pg::RecordedVertex v = d.Vertex(k);
      RawVertex r = transformed ? RawVertex{v.x, v.y, v.z, v.rhw, v.color, v.u, v.v} : ToScreen(v, d.state);
      if (!coloured) r.colour = 0xFFFFFFFFu;
      op.vertices.push_back(r);
    }
    if (d.indexed) {
      // Indices beyond 16 bits are spelled out as vertices.
      const bool narrow = std::all_of(d.indices.begin(), d.indices.end(), [](uint32_t i) { return i < 65536u; });
      if (narrow) {
        for (uint32_t i : d.indices) op.indices.push_back(static_cast<uint16_t>(i));
      } else {
        std::vector<RawVertex> spelled;
        for (uint32_t i : d.indices) spelled.push_back(i < op.vertices.size() ? op.vertices[i] : RawVertex{});
        op.vertices.swap(spelled);
      }
    }
    if (op.target != 0 && !out.targets.count(op.target))
      for (const pg::RecordedResource& r : device.Resources())
        if (r.id == op.target) out.targets[op.target] = {r.width, r.height};
    frame.push_back(std::move(op));
  }
  return frame;
}

}  // namespace replay_detail

// Draws `count` frames on the recording renderer and keeps them: setUp
// prepares the frames' scene on it (false with the reason), frame(i) draws
// frame i (without presenting), tearDown lets the scene go while the
// renderer still exists. False with the reason.
inline bool RecordFrames(int count, const std::function<bool(Dx9Graphics&, std::string&)>& setUp,
                         const std::function<void(Dx9Graphics&, int)>& frame, const std::function<void()>& tearDown,
                         Recording& out, std::string& why) {
  Dx9Graphics* g = OpenRecordingRenderer(why);
  if (!g) return false;
  auto& device = *static_cast<platform::gfx::RecordingDevice*>(g->Device());
  const bool ready = setUp(*g, why);
  for (int i = 0; ready && i < count; ++i) {
    device.ClearRecord();
    frame(*g, i);
    out.frames.push_back(replay_detail::Capture(device, out));
  }
  // The pictures as the frames left them, before the scene lets them go.
  for (const ReplayFrame& f : out.frames)
    for (const ReplayOp& op : f) {
      if (op.clear || op.texture == 0 || out.pictures.count(op.texture) || out.targets.count(op.texture)) continue;
      Recording::Picture p;
      if (device.ReadTexture(op.texture, &p.pixels, &p.width, &p.height)) out.pictures[op.texture] = std::move(p);
    }
  tearDown();
  // The pictures of the recording device go with it; the next renderer
  // loads its own and registers its image kinds again.
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  DX9Surface::ForgetFormatsRegistered();
  Graphics::SetHost(nullptr);
  if (ready && out.frames.empty()) why = "no frames were recorded";
  return ready && !out.frames.empty();
}

// The raw side of a recording: its own window and context, the pictures as
// textures, the targets with their framebuffers; Frame replays the next
// recorded frame.
class RawReplay {
 public:
  bool Open(const Recording& recording, std::string& why) {
    recording_ = &recording;
    gl_ = std::make_unique<RawGl>();
    if (!gl_->Open(kWidth, kHeight, why) || !side_.Take()) return false;
    disable_ = reinterpret_cast<void (*)(GLenum)>(SDL_GL_GetProcAddress("glDisable"));
    auto scissor = reinterpret_cast<void (*)(GLint, GLint, GLsizei, GLsizei)>(SDL_GL_GetProcAddress("glScissor"));
    // Clears reach the screen's pixels only, as the renderer's do.
    if (scissor) {
      scissor(0, 0, kWidth, kHeight);
      gl_->Enable(GL_SCISSOR_TEST);
    }
    white_ = gl_->MakeTexture(1, 1, {0xFFFFFFFFu});
    for (const auto& [id, p] : recording.pictures)
      textures_[id] = gl_->MakeTexture(static_cast<int>(p.width), static_cast<int>(p.height), p.pixels);
    for (const auto& [id, size] : recording.targets) {
      const GLuint texture = gl_->MakeTexture(4, 4, std::vector<uint32_t>(16, 0));
      gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(size.first), static_cast<GLsizei>(size.second),
                      0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
      GLuint framebuffer = 0;
      gl_->GenFramebuffers(1, &framebuffer);
      gl_->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      gl_->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
      textures_[id] = texture;
      framebuffers_[id] = framebuffer;
    }
    return true;
  }

  // The next recorded frame, drawn and finished.
  void Frame() {
    side_.Use();
    RawGl& gl = *gl_;
    const ReplayFrame& frame = recording_->frames[next_++ % recording_->frames.size()];
    bool screen = false;
    auto bindTarget = [&](uint32_t target) {
      if (target != 0) {
        const auto it = framebuffers_.find(target);
        gl.BindFramebuffer(GL_FRAMEBUFFER, it == framebuffers_.end() ? 0 : it->second);
      } else if (!screen) {
        gl.BeginFrame(0.0f, 0.0f, 0.0f);
        screen = true;
      } else {
        gl.UseScreen();
      }
    };
    for (const ReplayOp& op : frame) {
      if (op.clear) {
        const float r = ((op.colour >> 16) & 0xFF) / 255.0f, g = ((op.colour >> 8) & 0xFF) / 255.0f,
                    b = (op.colour & 0xFF) / 255.0f, a = ((op.colour >> 24) & 0xFF) / 255.0f;
        if (op.target == 0 && !screen) {
          gl.BeginFrame(r, g, b);
          screen = true;
          continue;
        }
        bindTarget(op.target);
        gl.ClearColor(r, g, b, a);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        continue;
      }
      bindTarget(op.target);
      if (op.blend) gl.Enable(GL_BLEND);
      else if (disable_) disable_(GL_BLEND);
      gl.BlendFunc(op.source, op.destination);
      gl.AlphaTest(op.alphaTest);
      const auto it = textures_.find(op.texture);
      const GLuint texture = it == textures_.end() ? white_ : it->second;
      gl.Filter(texture, op.minLinear, op.magLinear);
      gl.Draw(texture, op.mode, op.vertices.data(), op.vertices.size(),
              op.indices.empty() ? nullptr : op.indices.data(), op.indices.size());
    }
    if (!screen) gl.BeginFrame(0.0f, 0.0f, 0.0f);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.EndFrame();
  }

  // The raw side's window and context go, first of the two sides.
  void Close() { gl_.reset(); }
  const GlSide& Side() const { return side_; }

 private:
  const Recording* recording_ = nullptr;
  std::unique_ptr<RawGl> gl_;
  GlSide side_;
  void (*disable_)(GLenum) = nullptr;
  GLuint white_ = 0;
  std::map<uint32_t, GLuint> textures_, framebuffers_;
  size_t next_ = 0;
};

// Both sides of a renderer-against-raw pair over one kind of scene: the
// frames are recorded on a scene of their own (`current` points at it while
// it exists, as the benches' frame functions find their scene through it),
// then `scene` is set up on the real renderer, its glFinish taken, and the
// raw side opened on the recording. Prints what failed and answers false.
template <class Scene>
bool OpenReplayPair(int count, Scene*& current, Scene& scene,
                    const std::function<bool(Scene&, Dx9Graphics&, std::string&)>& setUp,
                    const std::function<void(Scene&, Dx9Graphics&)>& frame, const std::function<void(Scene&)>& tearDown,
                    Recording& recording, GlSide& rendererSide, RawReplay& raw) {
  std::string why;
  {
    Scene recorded;
    current = &recorded;
    if (!RecordFrames(
            count, [&](Dx9Graphics& g, std::string& w) { return setUp(recorded, g, w); },
            [&](Dx9Graphics& g, int) { frame(recorded, g); }, [&] { tearDown(recorded); }, recording, why)) {
      std::fprintf(stderr, "recording: %s\n", why.c_str());
      return false;
    }
  }
  current = &scene;
  Dx9Graphics* g = OpenRenderer(why);
  if (!g || !rendererSide.Take() || !setUp(scene, *g, why)) {
    std::fprintf(stderr, "set-up failed: %s\n", why.c_str());
    return false;
  }
  scene.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  if (!raw.Open(recording, why)) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return false;
  }
  return true;
}

// What the raw side replays each frame, printed beside a bench's figures.
inline void PrintReplayLoad(const Recording& recording) {
  size_t draws = 0, vertices = 0;
  for (const ReplayFrame& f : recording.frames)
    for (const ReplayOp& op : f)
      if (!op.clear) {
        ++draws;
        vertices += op.vertices.size();
      }
  const double frames = static_cast<double>(std::max<size_t>(recording.frames.size(), 1));
  std::printf("raw OpenGL replays the recorded frames' draws: %.1f a frame, %.0f vertices a frame\n",
              static_cast<double>(draws) / frames, static_cast<double>(vertices) / frames);
}

}  // namespace bench
