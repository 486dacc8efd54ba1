// The visual effects drawn headless through the real OpenGL path
// (SDL_VIDEODRIVER=offscreen), read back and compared with the pictures
// they must give, within a small tolerance: a splash half-way with and
// without render targets, the 38 named fades half-way on one sheet, each
// page-turn style half-way, shards in flight, a blurred capture and eyes
// looking at a point. Set PZ_UPDATE_GOLDEN=1 to write the pictures anew
// after a deliberate change (and look at them before keeping them).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "gfx/golden_picture.h"
#include "gfx/image_cache.h"
#include "vfx/vfx_blur.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_eyes.h"
#include "vfx/vfx_fades.h"
#include "vfx/vfx_shatter.h"
#include "vfx/vfx_splash.h"
#include "vfx_fixture.h"
#include "vfx_golden_fixture.h"

namespace {

using math::Vec2;
using Picture = gfx_test::Picture;

using vfx_golden::Disc;
using vfx_golden::Pattern;
using vfx_golden::VfxGoldenTest;

// The old picture (stripes) and the new one (quarters) across the screen,
// one blob at the middle grown half-way.
TEST_F(VfxGoldenTest, ASplashHalfWayWithAndWithoutRenderTargets) {
  ASSERT_NO_FATAL_FAILURE(Open(256, 192));
  ui::UISprite from, to;
  from.Load("stripes.png", {0, 0}, {1, 1}, false);
  to.Load("quarters.png", {0, 0}, {1, 1}, false);
  for (ui::UISprite* s : {&from, &to}) {
    s->pos = {0, 0};
    s->size = {1, 1};
  }
  auto blob = [](vfx::VFXSplash& splash) {
    vfx::VFXSplashPrimitive* p = splash.AddPrimitive("circle");
    p->Setup(0.0f, 2.0f, 1.0f);  // 128 pixels across at the end
    p->SetPosition({0.25f, 0.2f});
  };
  vfx::VFXSplash masked(256, 192);
  masked.SetImages(&from, &to);
  ASSERT_TRUE(masked.IsReady());
  blob(masked);
  masked.Update(0.5f);
  const Picture withTarget = Frame([&] { masked.Render({0, 0}, 1.0f); });
  Compare(withTarget, "splash_half.png");

  vfx::VFXSplashNoRT gridded(256, 192);
  gridded.SetImages(&from, &to);
  blob(gridded);
  gridded.Update(0.5f);
  const Picture withoutTarget = Frame([&] { gridded.Render({0, 0}, 1.0f); });
  Compare(withoutTarget, "splash_half_grid.png");

  // Half-way the blob is 64 pixels across: its top-left quarter shows the
  // new picture's red at the blob's middle in both; the corners the old one.
  for (const Picture* p : {&withTarget, &withoutTarget}) {
    EXPECT_TRUE(gfx_test::ColourNear(At(*p, 64 + 30, 38 + 30), 0xD04030, 24)) << std::hex << At(*p, 94, 68);
    EXPECT_FALSE(gfx_test::ColourNear(At(*p, 250, 186), 0xE0C040, 40));
  }
}

// Every named fade at progress 0.5 in a cell of its own, in registry order.
TEST_F(VfxGoldenTest, TheThirtyEightFadesHalfWay) {
  ASSERT_NO_FATAL_FAILURE(Open(320, 160));
  ui::UISprite picture;
  picture.Load("quarters.png", {0, 0}, {1, 1}, false);
  const Picture sheet = Frame([&] {
    vfx::FadeFactory& factory = vfx::FadeFactory::Instance();
    for (int i = 0; i < factory.Count(); ++i) {
      std::unique_ptr<vfx::Fade> fade(factory.Create(factory.GetNameAt(i), 8, 6));
      // Cells of 40 x 32 pixels with a 4-pixel gap, 8 to a row.
      const Vec2 pos(static_cast<float>((i % 8) * 40 + 2) / 320.0f, static_cast<float>((i / 8) * 32 + 2) / 160.0f);
      picture.BindTexture();
      fade->Draw(0.5f, pos, {36.0f / 320.0f, 28.0f / 160.0f}, {0, 0}, {1, 1});
    }
  });
  Compare(sheet, "fades_half.png");
}

// Draws one picture over the rectangle it is asked for.
class PicturePage : public vfx::VFXBookObj {
 public:
  PicturePage(const std::string& file, Vec2 pos, Vec2 size) : pos_(pos), size_(size) {
    sprite_.Load(file, {0, 0}, {1, 1}, false);
  }
  void Render(const Vec2& offset) const override {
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

// Each style, forward, half-way through its turn from stripes to quarters;
// the page curl also backwards.
TEST_F(VfxGoldenTest, EachPageTurnStyleHalfWay) {
  ASSERT_NO_FATAL_FAILURE(Open(288, 192));
  struct Style {
    const char* name;
    bool reverse;
  };
  const Style styles[] = {{"book", false}, {"book", true},  {"swipe", false},
                          {"natural_swipe", false}, {"sweep", false}, {"fade", false}};
  std::vector<std::unique_ptr<vfx::VFXBook>> books;
  for (int i = 0; i < 6; ++i) {
    const Vec2 pos(static_cast<float>((i % 3) * 96 + 8) / 288.0f, static_cast<float>((i / 3) * 96 + 8) / 192.0f);
    const Vec2 size(80.0f / 288.0f, 80.0f / 192.0f);
    std::unique_ptr<vfx::VFXBook> book(vfx::VFXBookStyleFactory::Instance().Create(styles[i].name));
    book->Setup(pos, size);
    ASSERT_TRUE(book->pageA && book->pageB);
    book->CapturePageA(PicturePage("stripes.png", pos, size));
    book->CapturePageB(PicturePage("quarters.png", pos, size));
    book->Start(1.0f, styles[i].reverse);
    book->Tick(0.5f);
    books.push_back(std::move(book));
  }
  const Picture sheet = Frame([&] {
    for (auto& book : books) book->Render({0, 0}, 1.0f);
  });
  Compare(sheet, "book_styles_half.png");
}

TEST_F(VfxGoldenTest, ShardsInFlight) {
  ASSERT_NO_FATAL_FAILURE(Open(192, 192));
  ui::UISprite picture;
  picture.Load("quarters.png", {0, 0}, {1, 1}, false);
  picture.size = {0.5f, 0.5f};
  vfx::VFXShatterRectFX rects(true);
  rects.SetSprite(picture, 4, 4);
  rects.position = {0.05f, 0.05f};
  vfx::VFXShatterTriFX triangles(false);
  triangles.SetSprite(picture, 3, 3);
  triangles.position = {0.45f, 0.45f};
  for (vfx::VFXShatterFXBase* fx : {static_cast<vfx::VFXShatterFXBase*>(&rects),
                                    static_cast<vfx::VFXShatterFXBase*>(&triangles)}) {
    fx->gravity = {0.0f, 0.3f};
    fx->Explode({0.15f, 0.25f}, {2.0f, 2.0f}, {20.0f, 60.0f}, {0.0f, 0.1f});
    for (int i = 0; i < 5; ++i) fx->Update(0.1f);
  }
  const Picture got = Frame([&] {
    rects.Render({0, 0}, 1.0f);
    triangles.Render({0, 0}, 1.0f);
  });
  Compare(got, "shards_flight.png");
}

TEST_F(VfxGoldenTest, ABlurredCapture) {
  ASSERT_NO_FATAL_FAILURE(Open(128, 128));
  ui::UISprite picture;
  picture.Load("quarters.png", {0, 0}, {1, 1}, false);
  vfx::VFXBlur blur;
  blur.Init(128, 128, 32, 0.5f, 5);
  ASSERT_TRUE(blur.BeginCapture(0xFF000000u));
  // The scene at the capture scale: the picture fills the 64 x 64 block.
  picture.pos = {0, 0};
  picture.size = {0.5f, 0.5f};
  picture.Draw();
  blur.EndCapture();
  blur.position = {0.0f, 0.0f};
  blur.size = {1.0f, 1.0f};
  const Picture got = Frame([&] { blur.Render({0, 0}, 1.0f); });
  Compare(got, "blur_capture.png");
  // Smoothed: no light grid line survives between two quarters, and the
  // picture darkens towards its borders.
  EXPECT_FALSE(gfx_test::ColourNear(At(got, 32, 16), 0xF0F0F0, 20));
  EXPECT_LT((At(got, 0, 84) >> 8) & 0xFF, (At(got, 20, 84) >> 8) & 0xFF);
}

TEST_F(VfxGoldenTest, EyesLookingAtAPoint) {
  ASSERT_NO_FATAL_FAILURE(Open(128, 96));
  vfx_test::WriteFile("eye.png", Disc(32, 0xF0F0F0u));
  vfx_test::WriteFile("pupil.png", Disc(16, 0x203070u));
  vfx_test::WriteFile("lid.png", Pattern(32, 32, [](uint32_t, uint32_t y) {
                        return y < 8 ? 0xFFA06040u : 0x00000000u;
                      }));
  vfx::VFXEyes eyes;
  eyes.Setup("eye.png", "pupil.png", "lid.png", {0.5f, 0.5f}, false, false);
  eyes.AddEye({-0.15f, 0.0f});
  eyes.AddEye({0.15f, 0.0f});
  eyes.LookAt({0.9f, 0.9f}, false);
  eyes.Update(0.5f);
  eyes.Update(0.6f);  // the move has ended
  const Picture got = Frame([&] { eyes.Render({0, 0}, 1.0f); });
  Compare(got, "eyes_look.png");
}

}  // namespace
