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
// recorded on the recording device, frame by frame) into its own buffers
// each frame. The two sides have a context each in one process and draw in
// turns, block by block, so a change of the machine's load falls on both
// alike; each verdict is on the totals and the trimmed mean of the block
// ratios: the swirl within 1.25x of raw OpenGL, the page curl within 1.1x.
// Run on two cores:
// LP_NUM_THREADS=0 (set when not given) and taskset -c 0,1.
//
// Usage: bench_vfx_grids [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/side_pair.h"
#include "bench/smoke.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/software_rasterizer.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_vert_grid.h"

namespace {

namespace pg = platform::gfx;
using bench::kHeight;
using bench::kWidth;
using bench::RawVertex;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSwirlColumns = 139, kSwirlRows = 78;
// One cycle of the swirl (a few frames in the short run).
const int kStoredSwirlFrames = bench::SmokeOr(60, 4);
const math::Vec2 kPagePos(0.15f, 0.1f), kPageSize(0.7f, 0.8f);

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

// Both sides of both effects, set up in one process. Each side counts its
// own frames, so the two draw the same sequence of shapes.
struct Bench : bench::SidePair {
  std::unique_ptr<Image> picture, pageA, pageB;
  vfx::VFXSwirlGrid grid;
  std::unique_ptr<vfx::VFXBook> book;
  int swirlFrame = 0, curlFrame = 0;

  GLuint rawPicture = 0, rawPages[2] = {};
  std::vector<std::vector<RawVertex>> swirlVertices;
  std::vector<std::vector<uint16_t>> swirlIndices;
  std::vector<CurlFrame> curl;
  size_t rawSwirlFrame = 0, rawCurlFrame = 0;
};

void RendererFrame(Bench& b, const std::function<void()>& draw) {
  b.RendererFrame(0xFF203040u, [&draw](Dx9Graphics&) { draw(); });
}

void SwirlFrame(Bench& b) {
  RendererFrame(b, [&b] {
    PlaceSwirl(b.grid, b.swirlFrame++);
    b.graphics->SetTexture(0, b.picture.get());
    b.grid.Render({0, 0}, 1.0f);
  });
}

void CurlFrameOfRenderer(Bench& b) {
  RendererFrame(b, [&b] {
    TickBook(*b.book);
    b.book->Render({0, 0}, 1.0f);
  });
}

void RawSwirlFrame(Bench& b) {
  b.rawSide.Use();
  bench::RawGl& gl = *b.raw;
  gl.BeginFrame(0.125f, 0.1875f, 0.25f);
  const size_t k = b.rawSwirlFrame++ % b.swirlVertices.size();
  gl.Draw(b.rawPicture, GL_TRIANGLES, b.swirlVertices[k].data(), b.swirlVertices[k].size(), b.swirlIndices[k].data(),
          b.swirlIndices[k].size());
  gl.EndFrame();
}

void RawCurlFrame(Bench& b) {
  b.rawSide.Use();
  bench::RawGl& gl = *b.raw;
  gl.BeginFrame(0.125f, 0.1875f, 0.25f);
  for (const CurlDraw& d : b.curl[b.rawCurlFrame++ % b.curl.size()])
    gl.Draw(b.rawPages[d.page], d.mode, d.vertices.data(), d.vertices.size());
  gl.EndFrame();
}

// The renderer with the swirl and the book; the swirl's vertices and indices
// of one cycle kept for the raw side, from frames drawn before the timing.
bool OpenRendererSide(Bench& b, std::string& why) {
  if (!b.OpenRendererSide(why)) return false;
  b.picture = ImageOf(*b.graphics, 1024, 0x30A050u);
  b.grid.SetResolution(kSwirlColumns, kSwirlRows);
  b.grid.maxAngle = 540.0f;
  b.grid.Start(0.5f, false, true);
  for (int i = 0; i < kStoredSwirlFrames; ++i) {
    SwirlFrame(b);
    const auto& s = b.grid.ScreenVertices();
    b.swirlVertices.emplace_back(reinterpret_cast<const RawVertex*>(s.data()),
                                 reinterpret_cast<const RawVertex*>(s.data()) + s.size());
    b.swirlIndices.push_back(b.grid.Indices());
  }
  b.book = MakeBook(*b.graphics, b.pageA, b.pageB);
  return true;
}

// The same triangles through raw OpenGL: page images of the size the book's
// pages have.
bool OpenRawSide(Bench& b, std::string& why) {
  if (!b.OpenRawSide(why)) return false;
  b.rawPicture = b.raw->MakeTexture(1024, 1024, Picture(1024, 0x30A050u));
  b.rawPages[0] = b.raw->MakeTexture(1024, 1024, Picture(1024, 0x3060D0u));
  b.rawPages[1] = b.raw->MakeTexture(1024, 1024, Picture(1024, 0xD04030u));
  return true;
}

// The raw side goes first, with its context, then the renderer's objects.
void TearDown(Bench& b) {
  b.CloseRawSide();
  b.book.reset();
  b.pageA.reset();
  b.pageB.reset();
  b.picture.reset();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  Bench b;
  std::string why;
  // Every curl frame either side draws (two warm-up blocks, then the timed
  // ones), so the raw side replays exactly the renderer's sequence.
  if (!RecordCurl((blocks + 1) * frames, b.curl, why)) {
    std::fprintf(stderr, "recording the curl: %s\n", why.c_str());
    return 1;
  }
  if (!OpenRendererSide(b, why) || !OpenRawSide(b, why)) {
    return bench::SetUpFailed(why, [&b] { TearDown(b); });
  }
  const bench::PairTimes swirl =
      bench::RunInterleaved([&b] { SwirlFrame(b); }, [&b] { RawSwirlFrame(b); }, blocks, frames);
  const bench::PairTimes curl =
      bench::RunInterleaved([&b] { CurlFrameOfRenderer(b); }, [&b] { RawCurlFrame(b); }, blocks, frames);
  std::printf("%dx%d screen, LP_NUM_THREADS=%s\n", kWidth, kHeight, std::getenv("LP_NUM_THREADS"));
  std::printf("swirl grid %dx%d cells (%zu vertices, %zu indices)\n", kSwirlColumns, kSwirlRows,
              b.swirlVertices[0].size(), b.swirlIndices[0].size());
  bench::ReportPair("swirl", "raw GL", "swirl / raw GL", bench::kDrawingGoal, swirl);
  std::printf("page curl:\n");
  TearDown(b);
  return bench::ClosePair("curl", "raw GL", "curl / raw GL", bench::kDrawingGoal, curl);
}
