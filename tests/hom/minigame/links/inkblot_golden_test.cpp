// The ink-blot minigames' picture item drawn through real OpenGL: the
// striped FROM picture over the quartered TO picture with one blob grown
// half-way, through the render-target splash and through the splash without
// render targets, kept as golden pictures under tests/hom/golden
// (PZ_UPDATE_GOLDEN=1 writes them anew); and the final fade of FROM.
// Each test writes its pictures into a folder of its own: copies of the
// program run side by side, and one that read a picture while another was
// rewriting it drew black where the picture should have been.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/gfx_fixture.h"
#include "gfx/golden_picture.h"
#include "hom/fx/hom_splash_fx.h"
#include "hom/minigame/links/hom_minigame_inkblot.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_splash.h"

namespace inkblot_golden_test {

namespace {

using gfx_test::Picture;

constexpr int32_t kSide = 96;

std::vector<uint32_t> Pattern(uint32_t side, uint32_t (*colour)(uint32_t, uint32_t)) {
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) pixels[static_cast<size_t>(y) * side + x] = colour(x, y);
  return pixels;
}

class InkBlotGoldenTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kSide, kSide));
    ui::UISprite::SkipImageLoading = false;
    num::Random::Global().Seed(7);
    ASSERT_TRUE(tools::WritePng(
        "stripes.png",
        Pattern(64, [](uint32_t x, uint32_t y) { return ((x + y) / 8) % 2 ? 0xFF202040u : 0xFFB0B0D0u; }), 64, 64));
    ASSERT_TRUE(tools::WritePng("quarters.png",
                                Pattern(64,
                                        [](uint32_t x, uint32_t y) {
                                          static const uint32_t kColours[4] = {0xFFD04030u, 0xFF30A050u, 0xFF3060D0u,
                                                                               0xFFE0C040u};
                                          return kColours[(x >= 32 ? 1u : 0u) + (y >= 32 ? 2u : 0u)];
                                        }),
                                64, 64));
    std::filesystem::create_directories("img");
    ASSERT_TRUE(tools::WritePng("img/circle.png", Pattern(32, [](uint32_t x, uint32_t y) {
                                  const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
                                  return dx * dx + dy * dy < 256.0f ? 0xFFFFFFFFu : 0u;
                                }),
                                32, 32));
  }

  // The picture item over the whole screen with one blob at (0.25, 0.25),
  // grown half-way, through the splash given.
  // With a corner and a size, the pictures fill only that part of the
  // screen and the blob sits at the item's own point given.
  std::unique_ptr<hom::HOMMinigameInkBlotItem> Item(vfx::VFXSplash* splash, math::Vec2 corner = {0.0f, 0.0f},
                                                    math::Vec2 size = {1.0f, 1.0f},
                                                    math::Vec2 blobAt = {0.25f, 0.25f}) {
    auto item = std::make_unique<hom::HOMMinigameInkBlotItem>(nullptr);
    EXPECT_TRUE(item->fromSprite.Load("stripes.png", {0, 0}, {1, 1}, false));
    EXPECT_TRUE(item->toSprite.Load("quarters.png", {0, 0}, {1, 1}, false));
    item->Position = corner;
    item->Size = item->fromSize = item->toSize = size;
    item->splash = splash;
    splash->SetImages(&item->fromSprite, &item->toSprite);
    vfx::VFXSplashPrimitive* blob = splash->AddPrimitive("circle");
    blob->Setup(0.0f, 2.0f, 1.0f);
    blob->SetPosition(blobAt);
    item->Tick(0.5f);
    return item;
  }

  // A picture that did not load draws as black or not at all: say so
  // rather than leave it to the pixels.
  void TearDown() override {
    for (const testing_util::LogCapture::Line& line : logs_.Lines())
      EXPECT_GT(line.level, static_cast<uint32_t>(MSG_ERROR)) << line.text;
    RendererTest::TearDown();
  }

  void Compare(const Picture& got, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(PZ_SOURCE_DATA) / "../tests/hom/golden" / name;
    ASSERT_EQ(got.size(), static_cast<size_t>(kSide) * kSide);
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      std::filesystem::create_directories(golden.parent_path());
      ASSERT_TRUE(gfx_test::WritePicture(golden, kSide, kSide, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, kSide, kSide, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kSide, 8, kSide / 4)) << name;
  }

  gfx_test::WorkingFolder folder_;
  testing_util::LogCapture logs_;
};

TEST_F(InkBlotGoldenTest, TheBlotShowsTheToPictureWithAndWithoutRenderTargets) {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto w = static_cast<int32_t>(screen.width), h = static_cast<int32_t>(screen.height);
  auto masked = Item(new hom::HOMSplashFX(w, h));
  ASSERT_TRUE(masked->GetSplash()->IsReady());
  const Picture withTarget = DrawFrame(0xFF283038u, [&] { masked->Draw({0, 0}, {0, 0}, 1.0f); });
  Compare(withTarget, "inkblot_half.png");
  auto gridded = Item(new hom::HOMAltSplashFX(w, h));
  const Picture withoutTarget = DrawFrame(0xFF283038u, [&] { gridded->Draw({0, 0}, {0, 0}, 1.0f); });
  Compare(withoutTarget, "inkblot_half_grid.png");
  // Both show the TO picture under the blob and FROM elsewhere: a good
  // number of pixels have TO's colours, the four corners none.
  auto isTo = [](uint32_t c) {
    for (uint32_t want : {0xD04030u, 0x30A050u, 0x3060D0u, 0xE0C040u})
      if (gfx_test::ColourNear(c, want, 40)) return true;
    return false;
  };
  for (const Picture* p : {&withTarget, &withoutTarget}) {
    size_t shown = 0;
    for (uint32_t c : *p) shown += isTo(c) ? 1 : 0;
    EXPECT_GT(shown, 200u);
    for (size_t corner : {size_t{0}, size_t{kSide - 1}, size_t{kSide * (kSide - 1)}, size_t{kSide * kSide - 1}})
      EXPECT_FALSE(isTo(p->at(corner))) << corner;
  }
}

// A picture in the middle of the screen with a blob on its top-left corner,
// half of it past the edge: the part past the edge shows what lay under the
// picture (the clear colour), never black, in both splashes; the part inside
// shows TO's top-left quarter.
TEST_F(InkBlotGoldenTest, ABlobPastThePicturesEdgeShowsWhatLiesUnderIt) {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto w = static_cast<int32_t>(screen.width), h = static_cast<int32_t>(screen.height);
  constexpr uint32_t kUnder = 0xFF283038u;
  const math::Vec2 corner(0.25f, 0.25f), size(0.5f, 0.5f), blobAt(-0.1f, -0.1f);
  auto masked = Item(new hom::HOMSplashFX(w, h), corner, size, blobAt);
  auto gridded = Item(new hom::HOMAltSplashFX(w, h), corner, size, blobAt);
  // The blob (32 pixels across at this growth) is drawn by its top-left
  // corner at 0.15 of the screen: its centre is at pixel 30, the picture
  // begins at pixel 24.
  for (auto* item : {masked.get(), gridded.get()}) {
    // The blob is laid out at the view the splash was last drawn at.
    DrawFrame(kUnder, [&] { item->Draw({0, 0}, {0, 0}, 1.0f); });
    item->Tick(0.0f);
    const Picture got = DrawFrame(kUnder, [&] { item->Draw({0, 0}, {0, 0}, 1.0f); });
    if (const char* keep = std::getenv("PZ_KEEP_SHOTS"))
      gfx_test::WritePicture(std::filesystem::path(keep) / (item == masked.get() ? "edge_masked.png" : "edge_grid.png"),
                             kSide, kSide, got);
    SCOPED_TRACE(item == masked.get() ? "with a render target" : "without");
    ASSERT_EQ(got.size(), static_cast<size_t>(kSide) * kSide);
    auto at = [&](int32_t x, int32_t y) { return got[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)]; };
    for (const auto& [x, y] : {std::pair{21, 21}, std::pair{22, 30}, std::pair{30, 22}, std::pair{5, 5}})
      EXPECT_TRUE(gfx_test::ColourNear(at(x, y), kUnder & 0xFFFFFFu, 12))
          << std::hex << at(x, y) << std::dec << " at " << x << "," << y;
    if (item == masked.get()) {
      EXPECT_TRUE(gfx_test::ColourNear(at(30, 30), 0xD04030u, 40)) << std::hex << at(30, 30);
    }
    // Far from the blob the FROM picture covers its rectangle.
    EXPECT_FALSE(gfx_test::ColourNear(at(60, 60), kUnder & 0xFFFFFFu, 12));
  }
}

TEST_F(InkBlotGoldenTest, TheFromPictureFadesOverASecondOnceRevealed) {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  auto item = Item(new hom::HOMAltSplashFX(static_cast<int32_t>(screen.width), static_cast<int32_t>(screen.height)));
  EXPECT_EQ(item->fromSprite.colour >> 24, 0xFFu);
  item->StartReveal();
  item->Tick(0.25f);
  EXPECT_NEAR(static_cast<float>(item->fromSprite.colour >> 24) / 255.0f, 0.75f, 0.01f);
  item->Tick(0.5f);
  EXPECT_NEAR(static_cast<float>(item->fromSprite.colour >> 24) / 255.0f, 0.25f, 0.01f);
}

}  // namespace

}  // namespace inkblot_golden_test
