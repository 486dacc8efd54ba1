// A keyframed scene of 60 sprite objects on a 1366 x 768 virtual screen,
// headless (SDL_VIDEODRIVER=offscreen), beside raw OpenGL 3.3 drawing the
// same pictures in the same places:
//   scene   the scene read from its file, ticked (every object evaluates its
//           keyframes: position on a spline, scale, rotation, colour) and
//           drawn through the renderer, every frame;
//   raw GL  the same quads, recorded from the scene frame by frame on the
//           recording device beforehand, uploaded each frame into one
//           streamed buffer at once and drawn one draw per sprite with the
//           same six textures.
// Both sides draw whole frames (clear, draw, finish) on their own GL
// contexts in one process, in blocks taken in turns, so a change of the
// machine's load falls on both alike. The closing lines give both frame
// times and their ratio; the goal is the scene within 1.1x of raw OpenGL.
// Run on two cores: LP_NUM_THREADS=0 (set when not given) and taskset -c 0,1.
//
// Usage: bench_video_scene [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/software_rasterizer.h"
#include "res/resman.h"

namespace {

namespace fs = std::filesystem;
namespace pg = platform::gfx;
using bench::RawVertex;

constexpr int kObjects = 60;
constexpr int kPictures = 6;
constexpr int kSide = 64;
constexpr float kStep = 1.0f / 60.0f;
// Frames of the scene recorded for the raw side; it replays them in a ring.
constexpr int kRecorded = 600;

std::vector<uint32_t> PicturePixels(int i) {
  static const uint32_t kTints[kPictures] = {0xD04030u, 0x30A050u, 0x3060D0u, 0xE0C040u, 0xA040C0u, 0x40C0C0u};
  std::vector<uint32_t> p(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // A soft-edged disc with a light ring: blended edges, transparent corners.
      const float dx = (x + 0.5f) / kSide - 0.5f, dy = (y + 0.5f) / kSide - 0.5f;
      const float d = (dx * dx + dy * dy) * 4.0f;
      const uint32_t a = d >= 1.0f ? 0u : static_cast<uint32_t>(255.0f * (d > 0.8f ? (1.0f - d) * 5.0f : 1.0f));
      const uint32_t rgb = (d > 0.4f && d < 0.5f) ? 0xF0F0F0u : kTints[i];
      p[static_cast<size_t>(y) * kSide + x] = (a << 24) | rgb;
    }
  return p;
}

std::string PictureName(int i) { return "img/bench_" + std::to_string(i) + ".png"; }

// The scene file: object i shows picture i % 6 and moves over three
// keyframes on a spline, turning, growing and fading a little, looping.
std::string SceneText() {
  std::string text = "VideoSettings = { Looping = true }\nVideoObjects = {\n";
  char line[1024];
  for (int i = 0; i < kObjects; ++i) {
    const float x = 0.08f + 0.084f * static_cast<float>(i % 11), y = 0.1f + 0.15f * static_cast<float>(i / 11);
    const std::string image = PictureName(i % kPictures);
    std::snprintf(line, sizeof(line),
                  "  { Type = 'sprite', Name = 'o%d', ID = %d, Pos = { %.3f, %.3f }, Vis = 'sprite', VisImage = '%s',"
                  " UseSpline = 1, Timeline = {\n"
                  "    { Frame = 0, Pos = { %.3f, %.3f }, Scale = 1.2, Rotation = 0, Image = '%s' },\n"
                  "    { Frame = 45, Pos = { %.3f, %.3f }, Scale = 1.5, Rotation = 90, Color = { 1, 1, 1, 0.7 },"
                  " Image = '%s', Easing1 = 'sine[inout]' },\n"
                  "    { Frame = 90, Pos = { %.3f, %.3f }, Scale = 1.2, Rotation = 180, Image = '%s' },\n"
                  "  } },\n",
                  i, i, x, y, image.c_str(), x, y, image.c_str(), x + 0.04f, y + 0.05f, image.c_str(), x, y,
                  image.c_str());
    text += line;
  }
  return text + "}\n";
}

bool WriteData(std::string& why) {
  fs::create_directories("img");
  fs::create_directories("cutscenes");
  for (int i = 0; i < kPictures; ++i) {
    const std::vector<uint32_t> pixels = PicturePixels(i);
    std::vector<uint8_t> png;
    pg::EncodePng(pixels.data(), kSide, kSide, kSide * 4, true, &png);
    std::ofstream(PictureName(i), std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                          static_cast<std::streamsize>(png.size()));
  }
  std::ofstream("cutscenes/bench_scene.lua") << SceneText();
  if (!fs::exists("cutscenes/bench_scene.lua")) {
    why = "cannot write the scene into the scratch folder";
    return false;
  }
  return true;
}

// One recorded sprite draw: its picture and its quad.
struct SpriteDraw {
  int picture;
  std::vector<RawVertex> vertices;
};
using RecordedFrame = std::vector<SpriteDraw>;

cutscene::Video* AcquireScene() { return cutscene::VideoProvider::Instance().Acquire("bench_scene"); }

void ReleaseScene(cutscene::Video* scene) {
  cutscene::VideoProvider::Instance().Release(scene);
  cutscene::VFXEntryCache::Instance().Shutdown();
  res::ResMan::Instance().Clear();
}

// The scene's draws of kRecorded frames, made on the recording device; the
// pictures told apart by their textures in the first frame (object i shows
// picture i % 6).
bool Record(std::vector<RecordedFrame>& out, std::string& why) {
  Dx9Graphics* g = bench::OpenRecordingRenderer(why);
  if (!g) return false;
  auto& device = *static_cast<pg::RecordingDevice*>(g->Device());
  cutscene::Video* scene = AcquireScene();
  if (!scene) {
    why = "the scene did not load";
    return false;
  }
  std::map<uint32_t, int> pictures;
  bool ok = true;
  for (int f = 0; f < kRecorded && ok; ++f) {
    scene->Tick(kStep, false);
    device.ClearRecord();
    scene->Render({}, 1.0f);
    const auto& draws = device.Draws();
    if (draws.size() != static_cast<size_t>(kObjects)) {
      why = "the scene drew " + std::to_string(draws.size()) + " sprites";
      ok = false;
      break;
    }
    RecordedFrame frame;
    for (size_t d = 0; d < draws.size(); ++d) {
      const uint32_t texture = draws[d].state.texture[0];
      if (f == 0 && d < static_cast<size_t>(kPictures)) pictures[texture] = static_cast<int>(d);
      const auto it = pictures.find(texture);
      if (it == pictures.end() || it->second != static_cast<int>(d % kPictures)) {
        why = "a sprite drew an unexpected texture";
        ok = false;
        break;
      }
      SpriteDraw sprite{it->second, {}};
      for (uint32_t k = 0; k < draws[d].vertexCount; ++k) {
        const pg::RecordedVertex v = draws[d].Vertex(k);
        sprite.vertices.push_back({v.x, v.y, v.z, v.rhw, v.color, v.u, v.v});
      }
      frame.push_back(std::move(sprite));
    }
    out.push_back(std::move(frame));
  }
  ReleaseScene(scene);
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  // The next renderer registers its own image loaders.
  DX9Surface::ForgetFormatsRegistered();
  return ok;
}

// The two sides, each on its own context.
struct Bench {
  Dx9Graphics* graphics = nullptr;
  SDL_Window* rendererWindow = nullptr;
  SDL_GLContext rendererContext = nullptr;
  cutscene::Video* scene = nullptr;
  void (*finish)() = nullptr;

  std::unique_ptr<bench::RawGl> raw;
  SDL_Window* rawWindow = nullptr;
  SDL_GLContext rawContext = nullptr;
  GLuint textures[kPictures] = {};
  GLuint buffer = 0;
  std::vector<RawVertex> vertices;
  std::vector<RecordedFrame> recorded;
  size_t rawFrame = 0;
  bool rawCurrent = false;
  int drawn = 0;  // sprites the scene drew in its last frame
};

Bench* g_bench = nullptr;

void UseRenderer() {
  if (!g_bench->rawCurrent) return;
  SDL_GL_MakeCurrent(g_bench->rendererWindow, g_bench->rendererContext);
  g_bench->rawCurrent = false;
}

void UseRaw() {
  if (g_bench->rawCurrent) return;
  SDL_GL_MakeCurrent(g_bench->rawWindow, g_bench->rawContext);
  g_bench->rawCurrent = true;
}

void SceneFrame() {
  Bench& b = *g_bench;
  UseRenderer();
  b.scene->Tick(kStep, false);
  b.graphics->BeginScene();
  b.graphics->ResetRenderStates();
  b.graphics->Clear(0xFF203040u, 0.0f, 0, 1, false, false);
  b.graphics->SetFiltering(true);
  b.scene->Render({}, 1.0f);
  b.drawn = b.graphics->primitivesThisFrame / 2;
  b.graphics->EndScene();
  b.graphics->Present();
  b.finish();
}

void RawFrame() {
  Bench& b = *g_bench;
  UseRaw();
  bench::RawGl& gl = *b.raw;
  gl.BeginFrame(0.125f, 0.1875f, 0.25f);
  // The frame's quads gathered and uploaded at once into a fresh store (a
  // write into a store that earlier draws still read makes the software
  // rasteriser finish them first), then one draw per sprite with its texture.
  const RecordedFrame& frame = b.recorded[b.rawFrame++ % b.recorded.size()];
  b.vertices.clear();
  for (const SpriteDraw& d : frame) b.vertices.insert(b.vertices.end(), d.vertices.begin(), d.vertices.end());
  gl.BindBuffer(GL_ARRAY_BUFFER, b.buffer);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(RawVertex)), b.vertices.data(),
                GL_STREAM_DRAW);
  GLint first = 0;
  for (const SpriteDraw& d : frame) {
    const auto count = static_cast<GLsizei>(d.vertices.size());
    gl.BindTexture(GL_TEXTURE_2D, b.textures[d.picture]);
    gl.DrawArrays(GL_TRIANGLES, first, count);
    first += count;
  }
  gl.EndFrame();
}

bool SetUp(Bench& b, std::string& why) {
  if (!Record(b.recorded, why)) return false;
  b.graphics = bench::OpenRenderer(why);
  if (!b.graphics) return false;
  b.rendererWindow = SDL_GL_GetCurrentWindow();
  b.rendererContext = SDL_GL_GetCurrentContext();
  b.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  if (!b.rendererWindow || !b.rendererContext || !b.finish) {
    why = "no current GL context after the renderer opened";
    return false;
  }
  b.scene = AcquireScene();
  if (!b.scene) {
    why = "the scene did not load";
    return false;
  }
  b.raw = std::make_unique<bench::RawGl>();
  if (!b.raw->Open(bench::kWidth, bench::kHeight, why)) return false;
  b.rawWindow = SDL_GL_GetCurrentWindow();
  b.rawContext = SDL_GL_GetCurrentContext();
  b.rawCurrent = true;
  for (int i = 0; i < kPictures; ++i) b.textures[i] = b.raw->MakeTexture(kSide, kSide, PicturePixels(i));
  // The raw side's own vertex buffer, read by the layout of its vertex array.
  b.raw->GenBuffers(1, &b.buffer);
  b.raw->BindBuffer(GL_ARRAY_BUFFER, b.buffer);
  b.raw->Layout();
  return true;
}

void TearDown(Bench& b) {
  UseRenderer();
  if (b.scene) ReleaseScene(b.scene);
  b.scene = nullptr;
  b.raw.reset();
  SDL_GL_MakeCurrent(b.rendererWindow, b.rendererContext);
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  std::string pattern = (fs::temp_directory_path() / "pz2bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path home = fs::current_path(), scratch = pattern;
  fs::current_path(scratch);
  std::string why;
  Bench b;
  g_bench = &b;
  const bool ready = WriteData(why) && SetUp(b, why);
  int code = 1;
  if (ready) {
    const bench::PairTimes times = bench::RunInterleaved(&SceneFrame, &RawFrame, blocks, frames);
    std::printf("%d sprite objects of %dx%d pixels (%d pictures), %dx%d screen, LP_NUM_THREADS=%s\n", kObjects,
                kSide, kSide, kPictures, bench::kWidth, bench::kHeight, std::getenv("LP_NUM_THREADS"));
    TearDown(b);
    code = bench::ClosePair("scene", "raw GL", "scene / raw GL", bench::kDrawingGoal, times);
    if (b.drawn != kObjects) {
      std::fprintf(stderr, "the scene drew %d sprites a frame, not %d: the figures do not count\n", b.drawn, kObjects);
      code = 1;
    }
  } else {
    std::fprintf(stderr, "set-up failed: %s\n", why.c_str());
    TearDown(b);
    if (Graphics::Instance()) Graphics::Destroy();
  }
  fs::current_path(home);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return code;
}
