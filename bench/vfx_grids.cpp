// The visual effects' two heaviest draws on a 1366 x 768 virtual screen,
// headless (SDL_VIDEODRIVER=offscreen), each beside raw OpenGL 3.3 drawing
// the same triangles:
//   swirl  a full-screen swirl grid at its finest resolution (139 x 78
//          cells: the most one 16-bit indexed draw holds), swirling out and
//          back over a second: updated, given its texture and drawn every
//          frame;
//   curl   the page curl of two captured pages over 0.7 x 0.8 of the
//          screen, ticked and drawn every frame, turning back and forth.
// The raw side streams the vertices and indices the effect drew (the curl's
// recorded once on the recording device) into its own buffers each frame.
// Prints frames a second of both (the best of three rounds) and their
// ratio; the goal is the effects within 1.25x of raw OpenGL. Run on two cores: LP_NUM_THREADS=2 (set when
// not given) and, for the processes, taskset -c 0,1.
//
// Usage: bench_vfx_grids [frames=300]

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/recording_device.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_vert_grid.h"

namespace {

namespace pg = platform::gfx;
using bench::kHeight;
using bench::kWidth;
using bench::RawVertex;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmUp = 5;
constexpr int kSwirlColumns = 139, kSwirlRows = 78;
constexpr int kStoredSwirlFrames = 60;
const math::Vec2 kPagePos(0.15f, 0.1f), kPageSize(0.7f, 0.8f);

using bench::BestRate;

std::vector<uint32_t> Picture(int side, uint32_t tint) {
  std::vector<uint32_t> p(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      p[static_cast<size_t>(y) * side + x] = ((x / 32 + y / 32) % 2) ? 0xFF000000u | tint : 0xFFE0E0E0u;
  return p;
}

std::unique_ptr<Image> ImageOf(Graphics& g, int side, uint32_t tint) {
  const std::vector<uint32_t> pixels = Picture(side, tint);
  std::vector<uint8_t> png;
  pg::EncodePng(pixels.data(), side, side, side * 4, true, &png);
  return std::unique_ptr<Image>(g.ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
}

// Draws a picture over the page's rectangle.
class PicturePage : public vfx::VFXBookObj {
 public:
  explicit PicturePage(Image* image) : image_(image) {}
  void Render(const math::Vec2& offset) const override {
    Graphics* g = Graphics::Instance();
    g->SetTexture(0, image_);
    ScreenVertex* v = GetScratchVertices();
    BuildScreenQuad(kPagePos - offset, kPageSize, {0, 0}, {1, 1}, 0xFFFFFFFFu, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
  }

 private:
  Image* image_;
};

// The turn runs back and forth.
void TickBook(vfx::VFXBook& book) {
  book.Tick(kStep);
  if (!book.running) book.Start(2.0f, !book.reverse);
}

// The swirl runs out over half a second and back in over the next, the
// same shape every kStoredSwirlFrames frames, so the raw side can replay
// the frames it was given.
void PlaceSwirl(vfx::VFXSwirlGrid& grid, int frame) {
  const int half = kStoredSwirlFrames / 2, k = (frame % kStoredSwirlFrames + kStoredSwirlFrames) % kStoredSwirlFrames;
  grid.reverse = k >= half;
  grid.timer.remaining = grid.timer.start * (1.0f - static_cast<float>(k % half) / static_cast<float>(half));
  grid.Update(0.0f);
}

// A book set up with two captured pages on the current renderer.
std::unique_ptr<vfx::VFXBook> MakeBook(Graphics& g, std::unique_ptr<Image>& a, std::unique_ptr<Image>& b) {
  a = ImageOf(g, 256, 0x3060D0u);
  b = ImageOf(g, 256, 0xD04030u);
  std::unique_ptr<vfx::VFXBook> book(vfx::VFXBookStyleFactory::Instance().Create("book"));
  book->Setup(kPagePos, kPageSize);
  book->CapturePageA(PicturePage(a.get()));
  book->CapturePageB(PicturePage(b.get()));
  book->Start(2.0f, false);
  return book;
}

// One recorded draw of the curl: which page, the mode, the vertices.
struct CurlDraw {
  int page;  // 0: page A, 1: page B
  GLenum mode;
  std::vector<RawVertex> vertices;
};
using CurlFrame = std::vector<CurlDraw>;

// The curl's draws of every frame, made on the recording device.
bool RecordCurl(int frames, std::vector<CurlFrame>& out, std::string& why) {
  Dx9Graphics* g = bench::OpenRecordingRenderer(why);
  if (!g) return false;
  auto& device = *static_cast<pg::RecordingDevice*>(g->Device());
  std::unique_ptr<Image> a, b;
  std::unique_ptr<vfx::VFXBook> book = MakeBook(*g, a, b);
  std::map<uint32_t, int> pages;
  for (int i = 0; i < frames; ++i) {
    TickBook(*book);
    device.ClearRecord();
    book->Render({0, 0}, 1.0f);
    CurlFrame frame;
    for (const pg::RecordedDraw& d : device.Draws()) {
      CurlDraw draw;
      draw.page = pages.emplace(d.state.texture[0], static_cast<int>(pages.size())).first->second;
      draw.mode = d.type == pg::PrimitiveType::kTriangleFan ? GL_TRIANGLE_FAN : GL_TRIANGLES;
      for (uint32_t k = 0; k < d.vertexCount; ++k) {
        const pg::RecordedVertex v = d.Vertex(k);
        draw.vertices.push_back({v.x, v.y, v.z, v.rhw, v.color, v.u, v.v});
      }
      frame.push_back(std::move(draw));
    }
    out.push_back(std::move(frame));
  }
  book.reset();
  a.reset();
  b.reset();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  return pages.size() == 2;
}

struct Rates {
  double swirl = 0, curl = 0;
};

// Frames a second through the renderer on OpenGL; keeps the swirl's
// vertices and indices of its first frames for the raw side.
Rates RunRenderer(int frames, std::vector<std::vector<RawVertex>>& swirlVertices,
                  std::vector<std::vector<uint16_t>>& swirlIndices, std::string& why) {
  Rates rates;
  Dx9Graphics* g = bench::OpenRenderer(why);
  if (!g) return rates;
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  auto timed = [&](const std::function<void(int)>& draw) {
    auto frame = [&](int i) {
      g->BeginScene();
      g->ResetRenderStates();
      g->Clear(0xFF203040u, 0.0f, 0, 1, false, false);
      draw(i);
      g->EndScene();
      g->Present();
      if (finish) finish();
    };
    for (int i = 0; i < kWarmUp; ++i) frame(i - kWarmUp);
    return BestRate(frames, frame);
  };

  std::unique_ptr<Image> picture = ImageOf(*g, 1024, 0x30A050u);
  vfx::VFXSwirlGrid grid;
  grid.SetResolution(kSwirlColumns, kSwirlRows);
  grid.maxAngle = 540.0f;
  grid.Start(0.5f, false, true);
  rates.swirl = timed([&](int i) {
    PlaceSwirl(grid, i);
    g->SetTexture(0, picture.get());
    grid.Render({0, 0}, 1.0f);
    if (i >= 0 && i < kStoredSwirlFrames) {
      const auto& s = grid.ScreenVertices();
      swirlVertices.emplace_back(reinterpret_cast<const RawVertex*>(s.data()),
                                 reinterpret_cast<const RawVertex*>(s.data()) + s.size());
      swirlIndices.push_back(grid.Indices());
    }
  });

  std::unique_ptr<Image> a, b;
  std::unique_ptr<vfx::VFXBook> book = MakeBook(*g, a, b);
  rates.curl = timed([&](int) {
    TickBook(*book);
    book->Render({0, 0}, 1.0f);
  });
  book.reset();
  a.reset();
  b.reset();
  picture.reset();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  return rates;
}

// The same triangles through raw OpenGL.
Rates RunRaw(int frames, const std::vector<std::vector<RawVertex>>& swirlVertices,
             const std::vector<std::vector<uint16_t>>& swirlIndices, const std::vector<CurlFrame>& curl,
             std::string& why) {
  Rates rates;
  bench::RawGl gl;
  if (!gl.Open(kWidth, kHeight, why)) return rates;
  auto timed = [&](const std::function<void(int)>& draw) {
    auto frame = [&](int i) {
      gl.BeginFrame(0.125f, 0.1875f, 0.25f);
      draw(i);
      gl.EndFrame();
    };
    for (int i = 0; i < kWarmUp; ++i) frame(i - kWarmUp);
    return BestRate(frames, frame);
  };
  const GLuint picture = gl.MakeTexture(1024, 1024, Picture(1024, 0x30A050u));
  rates.swirl = timed([&](int i) {
    const size_t k = static_cast<size_t>(i + kStoredSwirlFrames) % swirlVertices.size();
    gl.Draw(picture, GL_TRIANGLES, swirlVertices[k].data(), swirlVertices[k].size(), swirlIndices[k].data(),
            swirlIndices[k].size());
  });
  // Page images of the size the book's pages have.
  const GLuint pages[2] = {gl.MakeTexture(1024, 1024, Picture(1024, 0x3060D0u)),
                           gl.MakeTexture(1024, 1024, Picture(1024, 0xD04030u))};
  rates.curl = timed([&](int i) {
    // The book ticked through the warm-up frames as well.
    for (const CurlDraw& d : curl[static_cast<size_t>(i + kWarmUp) % curl.size()])
      gl.Draw(pages[d.page], d.mode, d.vertices.data(), d.vertices.size());
  });
  return rates;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = bench::StartFrameBench(argc, argv);
  if (frames <= 0) return frames < 0 ? 2 : 1;
  std::string why;
  std::vector<CurlFrame> curl;
  if (!RecordCurl(frames + kWarmUp, curl, why)) {
    std::fprintf(stderr, "recording the curl: %s\n", why.c_str());
    return 1;
  }
  std::vector<std::vector<RawVertex>> swirlVertices;
  std::vector<std::vector<uint16_t>> swirlIndices;
  const Rates ours = RunRenderer(frames, swirlVertices, swirlIndices, why);
  if (ours.swirl <= 0.0 || ours.curl <= 0.0 || swirlVertices.empty()) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  const Rates raw = RunRaw(frames, swirlVertices, swirlIndices, curl, why);
  if (raw.swirl <= 0.0 || raw.curl <= 0.0) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  std::printf("%dx%d screen, %d frames, LP_NUM_THREADS=%s\n", kWidth, kHeight, frames, std::getenv("LP_NUM_THREADS"));
  std::printf("swirl grid %dx%d cells (%zu vertices, %zu indices)\n", kSwirlColumns, kSwirlRows,
              swirlVertices[0].size(), swirlIndices[0].size());
  for (auto [name, mine, bare] : {std::tuple{"swirl", ours.swirl, raw.swirl}, {"curl ", ours.curl, raw.curl}}) {
    const double ratio = bare / mine;
    std::printf("%s  effect %8.1f frames/s   raw GL %8.1f frames/s   ratio %.3f (goal at most 1.25) %s\n", name,
                mine, bare, ratio, ratio <= 1.25 ? "MET" : "NOT MET");
  }
  SDL_Quit();
  return 0;
}
