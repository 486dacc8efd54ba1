#pragma once
// What the visual effects' tests share: the renderer on the recording device
// (every draw kept with its vertices, indices and state) in a fresh working
// folder where pictures are written by relative name, both random
// generators seeded; helpers that read the recorded draws back as triangles
// and measure what they cover.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image_cache.h"
#include "platform/gfx/fault_injector.h"

namespace vfx_test {

namespace pg = platform::gfx;
using anim_test::ExpectVec;
using anim_test::PngBytes;
using anim_test::WriteFile;

// Bytes of a PNG of the pixels (0xAARRGGBB, row by row).
inline std::string PngOf(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> png;
  pg::EncodePng(pixels.data(), w, h, w * 4, true, &png);
  return std::string(png.begin(), png.end());
}

// One recorded triangle: three vertices as drawn.
struct Triangle {
  pg::RecordedVertex v[3];
};

// The triangles of a recorded draw (lists, strips and fans; indexed or not).
inline std::vector<Triangle> TrianglesOf(const pg::RecordedDraw& d) {
  std::vector<uint32_t> order;
  if (d.indexed) order = d.indices;
  else
    for (uint32_t i = 0; i < d.vertexCount; ++i) order.push_back(i);
  std::vector<Triangle> out;
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) { out.push_back({{d.Vertex(a), d.Vertex(b), d.Vertex(c)}}); };
  switch (d.type) {
    case pg::PrimitiveType::kTriangleList:
      for (size_t i = 0; i + 2 < order.size(); i += 3) add(order[i], order[i + 1], order[i + 2]);
      break;
    case pg::PrimitiveType::kTriangleStrip:
      for (size_t i = 0; i + 2 < order.size(); ++i) add(order[i], order[i + 1], order[i + 2]);
      break;
    case pg::PrimitiveType::kTriangleFan:
      for (size_t i = 1; i + 1 < order.size(); ++i) add(order[0], order[i], order[i + 1]);
      break;
    default:
      break;
  }
  return out;
}

inline float SignedArea(const Triangle& t) {
  return 0.5f * ((t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) - (t.v[2].x - t.v[0].x) * (t.v[1].y - t.v[0].y));
}

inline uint32_t AlphaOf(uint32_t argb) { return argb >> 24; }

class VfxTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    num::Random::Global().Seed(1234);
    std::srand(99);
    Device().ClearRecord();
  }

  const std::vector<pg::RecordedDraw>& Draws() { return Device().Draws(); }

  // The device refuses every new texture, render targets included, and the
  // pool holds no target to hand out again; pictures a test draws are
  // loaded before.
  void RefuseRenderTargets() {
    Dx9Graphics::CurrentDevice()->Faults().FailAlways(pg::FaultPoint::kCreateTexture);
    graphics_->GetImageCachePool()->DeleteFree();
  }

  gfx_test::WorkingFolder folder_;
};

}  // namespace vfx_test
