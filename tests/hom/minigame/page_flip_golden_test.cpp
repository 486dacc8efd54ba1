// The journal's page flips drawn half-way through a turn on the real OpenGL
// path, from a striped first page to a quartered second one, kept as golden
// pictures under tests/hom/golden (PZ_UPDATE_GOLDEN=1 writes them anew):
// "default" and "book" turn alike, "swipe" turns the other way.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gfx/dx9_graphics.h"
#include "gfx/gfx_fixture.h"
#include "gfx/golden_picture.h"
#include "hom/fx/hom_map_fx.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_book.h"

namespace page_flip_golden_test {

namespace {

using gfx_test::Picture;
using math::Vec2;

constexpr int32_t kWidth = 96;
constexpr int32_t kHeight = 96;

// A page showing one picture over the flip's area.
class PicturePage : public vfx::VFXBookObj {
 public:
  // Loads the picture at once by relative name, so the file must already be in the working folder.
  PicturePage(const std::string& file, Vec2 pos, Vec2 size) : pos_(pos), size_(size) {
    sprite_.Load(file, {0, 0}, {1, 1}, false);
  }
  void Render(const Vec2& offset) const override {
    // Render is const in the base class, but the sprite has to be placed before it is drawn. The
    // cast is defined because the pages here are not const objects.
    auto& s = const_cast<ui::UISprite&>(sprite_);
    s.pos = pos_ - offset;
    s.size = size_;
    s.Draw();
  }
  Vec2 GetPos() const override { return pos_; }
  Vec2 GetSize() const override { return size_; }

 private:
  ui::UISprite sprite_;
  Vec2 pos_, size_;
};

// Builds a square picture row by row, pixel (x, y) at y * side + x. The cast to size_t keeps the
// product out of 32-bit arithmetic.
std::vector<uint32_t> Pattern(uint32_t side, uint32_t (*colour)(uint32_t, uint32_t)) {
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) pixels[static_cast<size_t>(y) * side + x] = colour(x, y);
  return pixels;
}

class PageFlipGoldenTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    // A static flag shared by all sprites, so it is cleared before a PicturePage loads its file.
    ui::UISprite::SkipImageLoading = false;
    // Diagonal stripes: (0, 0) gives 0 and the light colour, (8, 0) gives 1 and the dark one.
    ASSERT_TRUE(tools::WritePng(
        "stripes.png",
        Pattern(64, [](uint32_t x, uint32_t y) { return ((x + y) / 8) % 2 ? 0xFF202040u : 0xFFB0B0D0u; }), 64, 64));
    ASSERT_TRUE(tools::WritePng(
        "quarters.png",
        Pattern(64,
                [](uint32_t x, uint32_t y) {
                  static const uint32_t kColours[4] = {0xFFD04030u, 0xFF30A050u, 0xFF3060D0u, 0xFFE0C040u};
                  // Bit 0 is the right half and bit 1 the lower half: (41, 10) gives 1, (41, 35)
                  // gives 3. Grid lines every 8 pixels overrule the quarter's colour and make
                  // bending visible.
                  const uint32_t q = (x >= 32 ? 1u : 0u) + (y >= 32 ? 2u : 0u);
                  return (x % 8 == 0 || y % 8 == 0) ? 0xFFF0F0F0u : kColours[q];
                }),
        64, 64));
  }

  // The flip of the kind turning forward or back, drawn after the given
  // part of a one-second turn.
  Picture HalfWay(const std::string& kind, bool forward) {
    std::unique_ptr<hom::HOMJournalPageFlip> made(hom::HOMJournalPageFlip::Kinds().Create(kind, nullptr));
    // A view of the object that made still owns.
    auto* flip = dynamic_cast<hom::HOMJournalBookFlip*>(made.get());
    EXPECT_NE(flip, nullptr) << kind;
    // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned, so
    // failures leave with an empty picture that the test checks for.
    if (!flip) return {};
    // Fractions of the window: 8 pixels of margin and 80 of page on each axis, leaving 8 on the
    // far side.
    const Vec2 pos(8.0f / kWidth, 8.0f / kHeight), size(80.0f / kWidth, 80.0f / kHeight);
    flip->SetArea(pos, size);
    flip->CreateEffect();
    EXPECT_TRUE(flip->book && flip->book->pageA && flip->book->pageB) << kind;
    if (!flip->book || !flip->book->pageA || !flip->book->pageB) return {};
    // Both pages are captured before the turn starts. The page objects are temporaries that end
    // with their statements.
    flip->book->CapturePageA(PicturePage("stripes.png", pos, size));
    flip->book->CapturePageB(PicturePage("quarters.png", pos, size));
    EXPECT_TRUE(flip->Start(forward, 1.0f));
    flip->Tick(0.5f);
    EXPECT_TRUE(flip->IsRunning());
    return DrawFrame(0xFF283038u, [&] { flip->Render({0.0f, 0.0f}, 1.0f); });
  }

  void Compare(const Picture& got, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(PZ_SOURCE_DATA) / "../tests/hom/golden" / name;
    ASSERT_EQ(got.size(), static_cast<size_t>(kWidth) * kHeight);
    // Being set is enough, whatever the value. The picture is then written and not compared.
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      std::filesystem::create_directories(golden.parent_path());
      ASSERT_TRUE(gfx_test::WritePicture(golden, kWidth, kHeight, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, kWidth, kHeight, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kWidth, 8, kWidth / 4)) << name;
  }

  // Built before SetUp runs, which writes the two pictures under relative names.
  gfx_test::WorkingFolder folder_;
};

TEST_F(PageFlipGoldenTest, DefaultAndBookTurnAlikeHalfWayAndTheSwipeTurnsTheOtherWay) {
  const Picture byDefault = HalfWay("default", true);
  const Picture book = HalfWay("book", true);
  const Picture bookBack = HalfWay("book", false);
  const Picture swipe = HalfWay("swipe", true);
  const Picture swipeBack = HalfWay("swipe", false);
  ASSERT_FALSE(byDefault.empty() || book.empty() || bookBack.empty() || swipe.empty() || swipeBack.empty());
  Compare(byDefault, "flip_default_half.png");
  // Held against the default's picture on purpose: one file for both is what shows that they turn
  // alike. When writing anew, this second call replaces the first one's file.
  Compare(book, "flip_default_half.png");
  Compare(bookBack, "flip_book_back_half.png");
  Compare(swipe, "flip_swipe_half.png");
  Compare(swipeBack, "flip_swipe_back_half.png");
  // The swipe turning forward is the natural swipe's turn back.
  std::unique_ptr<vfx::VFXBook> bare(vfx::VFXBookStyleFactory::Instance().Create("natural_swipe"));
  ASSERT_NE(bare, nullptr);
  const Vec2 pos(8.0f / kWidth, 8.0f / kHeight), size(80.0f / kWidth, 80.0f / kHeight);
  bare->Setup(pos, size);
  bare->CapturePageA(PicturePage("stripes.png", pos, size));
  bare->CapturePageB(PicturePage("quarters.png", pos, size));
  // Here the duration comes first and the flag second, the reverse of the journal flip's Start,
  // and true asks for the turn back.
  bare->Start(1.0f, true);
  bare->Tick(0.5f);
  // Unfiltered, as the journal draws its flips.
  const Picture styleBack = DrawFrame(0xFF283038u, [&] {
    graphics_->SetFiltering(false);
    bare->Render({0.0f, 0.0f}, 1.0f);
  });
  EXPECT_TRUE(gfx_test::PicturesMatch(swipe, styleBack, kWidth, 8, kWidth / 4));
  // These use the same limits as the golden comparison, so they show that the limits are tight
  // enough to tell the two directions apart.
  EXPECT_FALSE(gfx_test::PicturesMatch(book, bookBack, kWidth, 8, kWidth / 4)) << "a turn back is drawn otherwise";
  EXPECT_FALSE(gfx_test::PicturesMatch(swipe, swipeBack, kWidth, 8, kWidth / 4)) << "a swipe back is drawn otherwise";
}

}  // namespace

}  // namespace page_flip_golden_test
