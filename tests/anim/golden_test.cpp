// A particle system and a biped frame drawn headless through the real
// OpenGL device (SDL_VIDEODRIVER=offscreen) and compared with the pictures
// they must give, kept as small PNG files under golden/. Running with
// PZ_UPDATE_GOLDEN=1 writes the pictures drawn in their place (check them
// by eye before keeping them).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "anim/biped_data.h"
#include "anim/biped_instance.h"
#include "anim/part2d_system.h"
#include "anim_fixture.h"
#include "core/hash.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"

namespace {

namespace pg = platform::gfx;
using anim_test::WriteFile;
using math::Vec2;

constexpr int32_t kSize = 64;
using Picture = std::vector<uint32_t>;

std::string GoldenPath(const std::string& name) { return std::string(PZ_ANIM_GOLDEN_DIR) + "/" + name; }

// Every pixel within the tolerance on every colour channel, but for a few
// pixels on edges, where rasterisers may round differently.
::testing::AssertionResult Matches(const Picture& got, const Picture& want, int tolerance, int allowedMisses) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size();
  int misses = 0;
  std::string report;
  for (size_t i = 0; i < want.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = (got[i] >> shift) & 0xFF, b = (want[i] >> shift) & 0xFF;
      if (std::abs(a - b) > tolerance) {
        if (++misses <= 5) {
          char line[96];
          std::snprintf(line, sizeof(line), " (%zu,%zu) got %06X want %06X;", i % kSize, i / kSize,
                        got[i] & 0xFFFFFF, want[i] & 0xFFFFFF);
          report += line;
        }
        break;
      }
    }
  }
  if (misses > allowedMisses) return ::testing::AssertionFailure() << misses << " pixels differ:" << report;
  return ::testing::AssertionSuccess();
}

class AnimGoldenTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    std::string why;
    auto system = pg::CreateHeadlessGlSystem(kSize, kSize, &why);
    // The golden pictures need real OpenGL: a run without it fails.
    ASSERT_TRUE(system) << "no OpenGL 3.3 context (" << why << "); run with SDL_VIDEODRIVER=offscreen";
    host_.baseWidth = kSize;
    host_.baseHeight = kSize;
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(kSize, kSize, false));
    num::Random::Global().Seed(7);
  }

  Picture Frame(const std::function<void()>& draw) {
    Dx9Graphics& g = *graphics_;
    EXPECT_TRUE(g.BeginScene());
    g.ResetRenderStates();
    g.Clear(0xFF202830u, 0.0f, 0, 1, false, false);
    g.SetFiltering(false);
    draw();
    g.EndScene();
    pg::SurfacePtr back;
    EXPECT_EQ(g.Device()->GetBackBuffer(&back), pg::kOk);
    Picture pixels;
    EXPECT_EQ(pg::ReadSurfaceArgb(*back, &pixels, nullptr, nullptr), pg::kOk);
    EXPECT_TRUE(g.Present());
    return pixels;
  }

  void Compare(const Picture& got, const std::string& name) {
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      std::vector<uint8_t> png;
      Picture opaque = got;
      for (uint32_t& p : opaque) p |= 0xFF000000u;
      ASSERT_TRUE(pg::EncodePng(opaque.data(), kSize, kSize, kSize * 4, true, &png));
      WriteFile(GoldenPath(name), std::string(png.begin(), png.end()));
      return;
    }
    const std::string bytes = anim_test::ReadFile(GoldenPath(name));
    ASSERT_FALSE(bytes.empty()) << "missing " << GoldenPath(name);
    pg::ImageRecord record;
    ASSERT_TRUE(pg::DecodeImage(bytes.data(), bytes.size(), &record));
    ASSERT_EQ(record.width, static_cast<uint32_t>(kSize));
    ASSERT_EQ(record.height, static_cast<uint32_t>(kSize));
    ASSERT_FALSE(record.levels.empty());
    Picture want(static_cast<size_t>(kSize) * kSize);
    std::memcpy(want.data(), record.levels[0].bytes.data(), want.size() * 4);
    EXPECT_TRUE(Matches(got, want, 6, 24));
  }

  gfx_test::WorkingFolder folder_;
};

TEST_F(AnimGoldenTest, ParticlesDrawAsColouredStripsWithTheirBlending) {
  // A soft round sprite: opaque in the middle, transparent at the corners.
  std::vector<uint32_t> dot(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 16.0f - 0.5f, dy = (static_cast<float>(y) + 0.5f) / 16.0f - 0.5f;
      const bool inside = dx * dx + dy * dy < 0.2f;
      dot[static_cast<size_t>(y) * 16 + x] = inside ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
  std::vector<uint8_t> png;
  pg::EncodePng(dot.data(), 16, 16, 64, true, &png);
  WriteFile("dot.png", std::string(png.begin(), png.end()));
  WriteFile("fx.p2d",
            "Part2D = {\n"
            " { Image = 'dot.png', MaxC = 8, LockRect = 1, SizeFromMin = { 0.25, 0.25 }, SizeFromMax = { 0.25, 0.25 },\n"
            "   SizeToMin = { 0.125, 0.125 }, SizeToMax = { 0.125, 0.125 }, Lifespan = { 2, 2 },\n"
            "   MinSpeed = { 0, 0.05 }, MaxSpeed = { 0, 0.05 }, Color = { { 1, 0.2, 0.2, 1 }, { 0.2, 0.4, 1, 1 } } },\n"
            " { Image = 'dot.png', MaxC = 4, Additive = 1, LockRect = 1, SizeFromMin = { 0.375, 0.375 },\n"
            "   SizeFromMax = { 0.375, 0.375 }, SizeToMin = { 0.375, 0.375 }, SizeToMax = { 0.375, 0.375 },\n"
            "   MinSpeed = { 0.05, 0 }, MaxSpeed = { 0.05, 0 }, Color = { { 0.1, 0.6, 0.1, 1 } } } }\n");
  part2d::Part2DSystem system;
  ASSERT_TRUE(system.Load("fx.p2d"));
  part2d::Part2DGroup& shrinking = *system.GetGroup(0);
  shrinking.SpawnParticle({0.25f, 0.25f});
  shrinking.SpawnParticle({0.75f, 0.25f})->life.remaining = 1.0f;  // halfway: smaller, bluer
  part2d::Part2DGroup& glow = *system.GetGroup(1);
  glow.SpawnParticle({0.5f, 0.7f});
  glow.SpawnParticle({0.65f, 0.7f});  // overlaps: additive adds up
  const Picture got = Frame([&] { system.Render({0, 0}, 1.0f); });
  Compare(got, "particles.png");
}

TEST_F(AnimGoldenTest, ABipedFrameHangsItsBonesFromTheirPivots) {
  // A bone image 8 x 32: a yellow half at the pivot end (bottom) and a
  // green half at the far end, so the picture shows which way it points.
  std::vector<uint32_t> bone(8 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 8; ++x) bone[static_cast<size_t>(y) * 8 + x] = y < 16 ? 0xFF30C040u : 0xFFF0D020u;
  std::vector<uint8_t> png;
  pg::EncodePng(bone.data(), 8, 32, 32, true, &png);
  WriteFile("bone.png", std::string(png.begin(), png.end()));
  auto* a = new bones::BipedAnimation();
  a->name = "golden_figure";
  a->frameCount = 2;
  a->length = 2 * 0.033333335f;
  struct Spec {
    const char* name;
    float x, y, rotation0, rotation1;
    int16_t sort;
  } specs[] = {
      {"body", 0, 0, 0, 0, 1},       // points up from the pivot
      {"arm", 0, -16, 90, 45, 2},     // frame 0 points left, frame 1 halfway up
      {"leg", 4, 0, 200, 180, 0},     // points down, slightly turned
  };
  for (const Spec& s : specs) {
    bones::BipedBone b;
    b.name = s.name;
    b.nameHash = util::HashNoCase(s.name);
    b.defaultImage = "bone.png";
    b.height = 32;
    b.sortLeft = b.sortRight = s.sort;
    b.keyCount = 2;
    b.keys = {{s.rotation0, s.x, s.y, bones::BipedKey::kVisible, {0, 0, 0}},
              {s.rotation1, s.x, s.y, bones::BipedKey::kVisible, {0, 0, 0}}};
    a->bones.push_back(b);
  }
  a->boneCount = 3;
  bones::BipedAnimSet::Instance().Add(a->name, a);
  bones::BipedInstance figure;
  ASSERT_TRUE(figure.SetAnimation("golden_figure"));
  figure.LoadBoneImages();
  figure.position = {0.5f, 0.5f};
  figure.time = 0.5f;  // halfway between the two keys
  const Picture got = Frame([&] { figure.Render({0, 0}); });
  Compare(got, "biped.png");
}

}  // namespace
