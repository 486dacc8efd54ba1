// The room's still layers kept as pictures, drawn on the real OpenGL path
// and read back: the frame laid from the pictures is the frame of every
// layer drawn in turn, while the layers stand still, after one is hidden,
// after one is taken out of the room, after one moves, and after the room
// scrolls; and once the layers have settled a frame lays its pictures
// without drawing them again.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_metrics.h"
#include "anim/pack_cache.h"
#include "core/data_files.h"
#include "core/random.h"
#include "gfx/gfx_fixture.h"
#include "gfx/golden_picture.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"

namespace room_layer_cache_test {

namespace {

using gfx_test::Picture;

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 96;
// Blending a run into a picture and laying it rounds once more than
// blending each layer onto the screen.
constexpr int kRounding = 2;

class LayerCacheTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    util::ScreenMetrics::Instance().Update(kWidth, kHeight);
    ui::UISprite::SkipImageLoading = false;
    hom::HOMItemRoomCalls::Install(&calls_);
    hom::HOMRoom::SetLayerCaching(true);
    hom::HOMRoomLayerCache::ForgetKnownRuns();
    ForgetSavedItems();
  }
  void TearDown() override {
    room_.reset();
    hom::HOMItemRoomCalls::Uninstall(&calls_);
    hom::HOMRoom::SetLayerCaching(true);
    hom::HOMRoomLayerCache::ForgetKnownRuns();
    util::ScreenMetrics::Instance().Reset();
    ForgetSavedItems();
  }
  // A layer hidden in one test is noted in the item store, and a layer of
  // the same name in the next would start hidden.
  static void ForgetSavedItems() {
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->Clear();
  }

  // A picture of the size, each pixel from its place.
  void WritePicture(const std::string& name, uint32_t w, uint32_t h, uint32_t (*pixel)(uint32_t, uint32_t)) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = pixel(x, y);
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    ASSERT_TRUE(tools::WritePng(name, pixels, w, h));
  }

  // A picture layer at a rectangle of the screen (fractions), drawn after
  // the ones added before it.
  hom::HOMItemSprite* Add(const std::string& name, const std::string& picture, math::Vec2 pos, math::Vec2 size) {
    auto* item = new hom::HOMItemSprite(room_.get());
    item->Init(name, "", 0, 0, 0, 0, 0, picture);
    item->Position = item->HomePosition = pos;
    item->Size = item->HomeSize = size;
    room_->GetItems().Add(item);
    EXPECT_TRUE(item->sprite.HasImage()) << picture;
    return item;
  }

  // The room as a frame shows it, with its layers kept as pictures or not.
  Picture Frame(bool cached) {
    hom::HOMRoom::SetLayerCaching(cached);
    Picture p = DrawFrame(0xFF102030u, [&] { room_->Render(view_, 1.0f); });
    if (cached) counts_ = room_->GetLayerCache().LastFrame();
    hom::HOMRoom::SetLayerCaching(true);
    return p;
  }

  // The next frames until the still layers lay from their pictures (the
  // mover moving a pixel each frame); false when they never do.
  bool Settle() {
    for (int i = 0; i < 6; ++i) {
      Step();
      Frame(true);
      if (Counts().runsLaid > 0 && Counts().runsFilled == 0) return true;
    }
    return false;
  }
  // Settle, counting the runs whose pixels were read back on the way; -1
  // when the layers never lay from their pictures.
  int ReadBacksUntilSettled() {
    int readBacks = 0;
    for (int i = 0; i < 6; ++i) {
      Step();
      Frame(true);
      readBacks += Counts().runsReadBack;
      if (Counts().runsLaid > 0 && Counts().runsFilled == 0) return readBacks;
    }
    return -1;
  }
  void Step() {
    if (mover_) mover_->Position.x += 1.0f / kWidth;
  }
  // Cached and drawn directly, in the same state.
  ::testing::AssertionResult CachedMatchesDirect() {
    const Picture cached = Frame(true);
    const Picture direct = Frame(false);
    return gfx_test::PicturesMatch(cached, direct, kWidth, kRounding);
  }
  // What the last frame drawn with the cache did.
  const hom::HOMRoomLayerCache::Counts& Counts() const { return counts_; }
  // The top-left part of a target, the screen's unless told, read back.
  static Picture Read(ImageCache* target, int32_t width = kWidth, int32_t height = kHeight) {
    Picture p;
    if (uint32_t* pixels = target->ReadPixels()) {
      for (int32_t y = 0; y < height; ++y)
        p.insert(p.end(), pixels + static_cast<size_t>(y) * target->width,
                 pixels + static_cast<size_t>(y) * target->width + width);
      delete[] pixels;
    }
    return p;
  }

  // The room drawn into a transition's page (a picture of the screen's size
  // rounded up to powers of two), from its pictures where it can be or in
  // render-to-cache mode's two passes; the screen's part of the page, alpha
  // included.
  Picture Page(bool laid) {
    Picture page;
    DrawFrame(0xFF000000u, [&] {
      ImageCache* image = AllocateImageCache(256, 128, 32, __FILE__, "Page", __LINE__);
      ASSERT_NE(image, nullptr);
      ASSERT_TRUE(image->BeginRender());
      image->Clear(0x00FFFFFFu);
      if (laid) {
        pageOpaque_ = room_->RenderScreenPage(view_, 1.0f);
      } else {
        room_->SetRenderToCache(true);
        room_->Render(view_, 1.0f);
        room_->SetRenderToCache(false);
      }
      image->EndRender();
      uint32_t* pixels = image->ReadPixels();
      ASSERT_NE(pixels, nullptr);
      for (int32_t y = 0; y < kHeight; ++y)
        page.insert(page.end(), pixels + static_cast<size_t>(y) * image->width,
                    pixels + static_cast<size_t>(y) * image->width + kWidth);
      delete[] pixels;
      ReleaseImageCache(image);
    });
    if (laid) pageCounts_ = room_->GetLayerCache().LastPage();
    return page;
  }
  // The page laid from the pictures is the two-pass page: the same colours,
  // opaque everywhere.
  ::testing::AssertionResult LaidPageMatchesTwoPass() {
    const Picture laid = Page(true);
    const Picture twoPass = Page(false);
    for (size_t i = 0; i < laid.size() && i < twoPass.size(); ++i)
      if ((laid[i] >> 24) != (twoPass[i] >> 24))
        return ::testing::AssertionFailure() << "alpha at (" << i % kWidth << "," << i / kWidth << "): "
                                             << (laid[i] >> 24) << " against " << (twoPass[i] >> 24);
    return gfx_test::PicturesMatch(laid, twoPass, kWidth, kRounding);
  }
  hom::HOMRoomLayerCache::Counts pageCounts_;
  // The last laid page says it is opaque over every pixel (and may be
  // copied onto the screen without blending).
  bool pageOpaque_ = false;

  // Behind the mover: the background, a veil and a soft-edged disc; in
  // front of it two overlapping panes and a small mark.
  void Build() {
    WritePicture("pics/back.png", 256, 128,
                 [](uint32_t x, uint32_t y) { return 0xFF000000u | (x << 16) | ((y * 2) << 8) | ((x + y) & 0xFF); });
    WritePicture("pics/veil.png", 64, 64, [](uint32_t x, uint32_t y) {
      return (((x * 4) & 0xFF) << 24) | 0x00C04020u | ((y * 3) & 0xFF);
    });
    WritePicture("pics/disc.png", 32, 32, [](uint32_t x, uint32_t y) {
      const int dx = static_cast<int>(x) - 16, dy = static_cast<int>(y) - 16;
      const int d = dx * dx + dy * dy;
      const uint32_t a = d < 100 ? 0xFFu : (d < 256 ? static_cast<uint32_t>(255 - (d - 100)) : 0u);
      return (a << 24) | 0x0030E060u;
    });
    WritePicture("pics/pane.png", 32, 32, [](uint32_t x, uint32_t y) { return 0x90000000u | (x << 19) | (y << 3); });
    WritePicture("pics/mark.png", 8, 8, [](uint32_t, uint32_t) { return 0xFFFFFF00u; });
    room_ = std::make_unique<hom::HOMRoom>();
    back_ = Add("back", "pics/back.png", {0.0f, 0.0f}, {1.0f, 1.0f});
    veil_ = Add("veil", "pics/veil.png", {0.1f, 0.1f}, {0.4f, 0.6f});
    disc_ = Add("disc", "pics/disc.png", {0.3f, 0.3f}, {0.2f, 0.35f});
    mover_ = Add("mover", "pics/mark.png", {0.05f, 0.4f}, {0.05f, 0.08f});
    paneA_ = Add("paneA", "pics/pane.png", {0.5f, 0.4f}, {0.3f, 0.4f});
    paneB_ = Add("paneB", "pics/pane.png", {0.56f, 0.48f}, {0.3f, 0.4f});
    Add("mark", "pics/mark.png", {0.62f, 0.5f}, {0.05f, 0.08f});
  }

  gfx_test::WorkingFolder folder_;
  hom::RoomItemCalls calls_;
  std::unique_ptr<hom::HOMRoom> room_;
  math::Vec2 view_{0.0f, 0.0f};
  hom::HOMRoomLayerCache::Counts counts_;
  hom::HOMItemSprite *back_ = nullptr, *veil_ = nullptr, *disc_ = nullptr, *mover_ = nullptr, *paneA_ = nullptr, *paneB_ = nullptr;
};

TEST_F(LayerCacheTest, TheLaidFrameIsTheFrameOfEveryLayerDrawnInTurn) {
  Build();
  ASSERT_TRUE(Settle()) << "the still layers never lay from their pictures";
  // The two runs either side of the mover, none drawn again.
  EXPECT_EQ(Counts().runsLaid, 2);
  EXPECT_EQ(Counts().layersCached, 6);
  EXPECT_EQ(Counts().runsOpaque, 1) << "the ground's run alone";
  EXPECT_TRUE(CachedMatchesDirect()) << "still";
  Step();
  EXPECT_TRUE(CachedMatchesDirect()) << "the mover a pixel on";
  EXPECT_EQ(Counts().runsFilled, 0) << "the mover is drawn by itself";
  const Picture before = Frame(true);

  // Each change below shows at once and is the direct frame's.
  disc_->SetVisible(false);
  EXPECT_TRUE(CachedMatchesDirect()) << "the disc hidden";
  EXPECT_FALSE(gfx_test::PicturesMatch(Frame(true), before, kWidth, kRounding)) << "the disc is gone";
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(CachedMatchesDirect()) << "settled without the disc";

  room_->GetItems().Remove(paneB_, true);
  paneB_ = nullptr;
  EXPECT_TRUE(CachedMatchesDirect()) << "a pane taken out";
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(CachedMatchesDirect()) << "settled without the pane";

  veil_->Position.y += 3.0f / kHeight;
  EXPECT_TRUE(CachedMatchesDirect()) << "the veil moved";
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(CachedMatchesDirect()) << "settled where the veil went";

  veil_->Alpha = 0.5f;
  EXPECT_TRUE(CachedMatchesDirect()) << "the veil half faded";
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(CachedMatchesDirect()) << "settled with the veil half faded";

  view_ = {4.0f / kWidth, 0.0f};
  EXPECT_TRUE(CachedMatchesDirect()) << "the room scrolled";
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(CachedMatchesDirect()) << "settled again";
}

// A layer that changes every frame is never kept; the layers either side of
// it are, and with nothing still the cache draws every layer itself.
TEST_F(LayerCacheTest, ALayerThatKeepsChangingIsDrawnEachFrameAndSplitsTheRuns) {
  Build();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Counts().layersDrawn, 1) << "the mover alone";
  // A pane fades: it is drawn by itself from its first frame on, the run
  // behind it is laid as it was, the rest of the run in front of it is
  // drawn into a picture once and laid from then on.
  for (int i = 0; i < 4; ++i) {
    paneA_->Alpha -= 0.1f;
    Step();
    EXPECT_TRUE(CachedMatchesDirect()) << i;
    EXPECT_EQ(Counts().layersDrawn, 2) << i;
    EXPECT_EQ(Counts().runsFilled, i == 0 ? 1 : 0) << i;
    EXPECT_EQ(Counts().runsLaid, i == 0 ? 1 : 2) << i;
  }
}

// A room over the room (a minigame's close-up): once its opaque picture is
// laid, it tells where it covered, and the room below, told so, leaves its
// picture layers there undrawn; the frame is the frame of everything drawn.
TEST_F(LayerCacheTest, WhatAnOpaqueRoomAboveCoversIsNotDrawnBelow) {
  Build();
  mover_->Position = {0.6f, 0.6f};
  WritePicture("pics/lid.png", 128, 64, [](uint32_t x, uint32_t y) { return 0xFF000000u | (x << 17) | (y << 2); });
  hom::HOMRoom lid;
  auto* cover = new hom::HOMItemSprite(&lid);
  cover->Init("lid", "", 0, 0, 0, 0, 0, "pics/lid.png");
  cover->Position = cover->HomePosition = {0.45f, 0.35f};
  cover->Size = cover->HomeSize = {0.5f, 0.6f};
  lid.GetItems().Add(cover);
  int32_t area[4] = {0, 0, 0, 0};
  bool told = false;
  const auto frame = [&](bool cached) {
    hom::HOMRoom::SetLayerCaching(cached);
    // The mover keeps moving under the lid: it is drawn by itself.
    if (cached) mover_->Position.x += 1.0f / kWidth;
    Picture p = DrawFrame(0xFF102030u, [&] {
      if (told) room_->CoverNextFrame(area[0], area[1], area[2], area[3]);
      room_->Render(view_, 1.0f);
      if (cached) counts_ = room_->GetLayerCache().LastFrame();
      lid.Render({0.0f, 0.0f}, 1.0f);
    });
    hom::HOMRoom::SetLayerCaching(true);
    return p;
  };
  for (int i = 0; i < 4 && !told; ++i) {
    frame(true);
    told = lid.TakeOpaqueArea(area[0], area[1], area[2], area[3]);
  }
  ASSERT_TRUE(told) << "the lid's opaque picture is told";
  EXPECT_FALSE(lid.TakeOpaqueArea(area[0], area[1], area[2], area[3])) << "once";
  // Inside the lid's quad, all but its edges.
  const float quad[4] = {0.45f * kWidth, 0.35f * kHeight, 0.95f * kWidth, 0.95f * kHeight};
  EXPECT_GE(area[0], quad[0]);
  EXPECT_GE(area[1], quad[1]);
  EXPECT_LE(area[2], quad[2]);
  EXPECT_LE(area[3], quad[3]);
  EXPECT_GT(static_cast<float>((area[2] - area[0]) * (area[3] - area[1])),
            0.8f * (quad[2] - quad[0]) * (quad[3] - quad[1]));
  const Picture covered = frame(true);
  EXPECT_EQ(counts_.layersCovered, 1) << "the mover under the lid";
  told = false;
  const Picture direct = frame(false);
  EXPECT_TRUE(gfx_test::PicturesMatch(covered, direct, kWidth, kRounding));
}

// A transition's page of the room: once the still layers lay from their
// pictures over a ground that covers the screen, the page is laid from them
// too, but for what changed since the last frame; a ground that leaves part
// of the screen uncovered draws the page in the two passes.
TEST_F(LayerCacheTest, APageOfTheRoomIsLaidFromItsPicturesWhereTheyStillShowTheRoom) {
  Build();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(LaidPageMatchesTwoPass()) << "settled";
  EXPECT_TRUE(pageOpaque_);
  EXPECT_EQ(pageCounts_.runsLaid, 2);
  EXPECT_EQ(pageCounts_.layersDrawn, 1) << "the mover alone";

  // The front run's pane fades after the last frame: that run's layers are
  // drawn, the ground is still laid.
  paneA_->Alpha = 0.5f;
  EXPECT_TRUE(LaidPageMatchesTwoPass()) << "a pane faded since the last frame";
  EXPECT_EQ(pageCounts_.runsLaid, 1);
  EXPECT_EQ(pageCounts_.layersDrawn, 4) << "the mover, the panes and the mark";

  // The disc, in the ground's run, hidden since the last frame: the ground
  // is no longer what its picture shows.
  disc_->SetVisible(false);
  EXPECT_TRUE(LaidPageMatchesTwoPass()) << "the disc hidden since the last frame";
  EXPECT_EQ(pageCounts_.runsLaid, 0);

  // A ground that leaves a strip of the screen bare.
  back_->Size.x = 0.8f;
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(LaidPageMatchesTwoPass()) << "a ground short of the screen";
  EXPECT_EQ(pageCounts_.runsLaid, 0);
  EXPECT_FALSE(pageOpaque_) << "its bare strip lets the screen through";
}

// A room left gives its pictures back and, come in again, is built anew:
// what its first visit read back of the ground stands while the ground
// shows the same pictures the same way. Its first page, before it has any
// picture, draws each layer once, not twice, and is still the two-pass
// page; its first pictures are not read back. A ground moved since is
// found out afresh.
TEST_F(LayerCacheTest, ARoomComeInAgainKnowsWhatItsGroundCoversFromItsFirstVisit) {
  Build();
  EXPECT_GE(ReadBacksUntilSettled(), 1) << "the first visit reads its ground back";
  const int opaque = Counts().runsOpaque;
  EXPECT_GE(opaque, 1);

  room_.reset();
  Build();
  EXPECT_TRUE(LaidPageMatchesTwoPass()) << "the first page of the visit again";
  EXPECT_EQ(pageCounts_.runsLaid, 0) << "no picture yet";
  EXPECT_EQ(pageCounts_.layersDrawn, 7) << "every layer, once";
  EXPECT_TRUE(pageOpaque_);
  EXPECT_EQ(ReadBacksUntilSettled(), 0);
  EXPECT_EQ(Counts().runsOpaque, opaque);
  EXPECT_TRUE(CachedMatchesDirect());

  // The veil, in the ground's run, a pixel to the right on the next visit.
  room_.reset();
  Build();
  veil_->Position.x += 1.0f / kWidth;
  EXPECT_TRUE(LaidPageMatchesTwoPass());
  EXPECT_EQ(pageCounts_.layersDrawn, 0) << "drawn in two passes";
  EXPECT_GE(ReadBacksUntilSettled(), 1);
  EXPECT_TRUE(CachedMatchesDirect());
}

// A picture of the screen's pixels that another target takes (a water
// surface's picture of what lies behind it): the pictures are drawn before
// the target begins, then laid in it with the other layers; what the target
// holds is what drawing every layer into it gives, still, as the mover
// moves, after a layer behind it is hidden and after one moves.
TEST_F(LayerCacheTest, ATargetOfTheScreensPixelsTakesTheLaidLayersAsDrawnOnes) {
  Build();
  ImageCache* target = AllocateImageCache(kWidth, kHeight, 32, __FILE__, "layer cache test", __LINE__);
  ASSERT_NE(target, nullptr);
  hom::HOMRoomLayerCache cache;
  // The target's pixels after a frame drawn into it, kept as pictures or not.
  const auto into = [&](bool cached) {
    hom::HOMRoom::SetLayerCaching(cached);
    DrawFrame(0xFF000000u, [&] {
      cache.Prepare(room_->GetItems(), view_, 1.0f);
      ASSERT_TRUE(target->BeginRender());
      target->Clear(0xFF102030u);
      cache.DrawPrepared(room_->GetItems(), view_, 1.0f);
      target->EndRender();
    });
    if (cached) counts_ = cache.LastFrame();
    hom::HOMRoom::SetLayerCaching(true);
    return Read(target);
  };
  const auto same = [&](const char* when) {
    Step();
    const Picture cached = into(true);
    EXPECT_GT(counts_.runsLaid + counts_.runsFilled, 0) << when << ": the cache keeps pictures in a target";
    EXPECT_TRUE(gfx_test::PicturesMatch(cached, into(false), kWidth, kRounding)) << when;
  };
  for (int i = 0; i < 4; ++i) {
    Step();
    into(true);
  }
  EXPECT_GT(counts_.runsLaid, 0) << "laid from its pictures";
  EXPECT_EQ(counts_.runsFilled, 0);
  same("still");
  disc_->SetVisible(false);
  same("the disc hidden");
  veil_->Position.y += 3.0f / kHeight;
  same("the veil moved");
  for (int i = 0; i < 4; ++i) same("settled again");
  // Without a preparation every layer is drawn.
  hom::HOMRoomLayerCache unprepared;
  DrawFrame(0xFF000000u, [&] {
    ASSERT_TRUE(target->BeginRender());
    unprepared.DrawPrepared(room_->GetItems(), view_, 1.0f);
    target->EndRender();
  });
  EXPECT_EQ(unprepared.LastFrame().runsLaid, 0);
  EXPECT_GT(unprepared.LastFrame().layersDrawn, 0);
  cache.Release();
  ReleaseImageCache(target);
}

// A target that takes the screen's pixels (the water's picture of what
// lies behind it) need not be drawn under a ground laid over the whole
// screen: once the ground lays from its picture, nothing drawn into the
// target before it shows; not before, not under a cover, not when the
// ground is hidden or leaves a strip of the screen bare.
TEST_F(LayerCacheTest, ALensCaptureLeavesOutOnlyTheLayersThatLieWhollyOutsideIt) {
  Build();
  constexpr int32_t kSide = 32;
  // Which plain layers lie outside a capture of 32 x 32 pixels at the
  // screen's origin (the filtering margin is a pixel on each side).
  const float px = 1.0f / kWidth, py = 1.0f / kHeight;
  struct Case {
    const char* what;
    math::Vec2 pos, size;
    bool outside;
  };
  const Case cases[] = {
      {"within", {4 * px, 4 * py}, {8 * px, 8 * py}, false},
      {"across the right edge", {28 * px, 4 * py}, {8 * px, 8 * py}, false},
      {"its margin on the edge", {32 * px, 4 * py}, {8 * px, 8 * py}, false},
      {"beyond the right edge", {33 * px, 4 * py}, {8 * px, 8 * py}, true},
      {"beyond the bottom edge", {4 * px, 33 * py}, {8 * px, 8 * py}, true},
      {"off the screen", {-0.5f, 4 * py}, {0.2f, 8 * py}, true},
  };
  for (const Case& c : cases) {
    mover_->Position = c.pos;
    mover_->Size = c.size;
    EXPECT_EQ(hom::HOMRoomLayerCache::LiesOutside(mover_, view_, 1.0f, kSide, kSide), c.outside) << c.what;
  }
  mover_->Position = {0.6f, 0.6f};
  EXPECT_TRUE(hom::HOMRoomLayerCache::LiesOutside(mover_, view_, 1.0f, kSide, kSide));
  // Drawn otherwise than as a plain picture, a layer is always drawn.
  mover_->Rotation = 0.3f;
  EXPECT_FALSE(hom::HOMRoomLayerCache::LiesOutside(mover_, view_, 1.0f, kSide, kSide)) << "turned";
  mover_->Rotation = 0.0f;
  EXPECT_FALSE(hom::HOMRoomLayerCache::LiesOutside(mover_, view_, 1.0f, kWidth * 2, kSide)) << "wider than the screen";

  // A capture taken with its layers left out is the capture of all of them,
  // wherever the view lies over the room's layers.
  ImageCache* target = AllocateImageCache(kSide, kSide, 32, __FILE__, "layer cache test", __LINE__);
  ASSERT_NE(target, nullptr);
  // The part of the picture the lens shows.
  const int32_t w = kSide, h = kSide;
  const auto capture = [&](math::Vec2 at, bool leaveOut) {
    room_->SetLensCapture(true, leaveOut ? w : 0, leaveOut ? h : 0);
    DrawFrame(0xFF000000u, [&] {
      ASSERT_TRUE(target->BeginRender());
      target->Clear(0);
      room_->Render(at, 1.0f);
      target->EndRender();
    });
    room_->SetLensCapture(false);
    return Read(target, w, h);
  };
  for (const math::Vec2 at : {math::Vec2{0.0f, 0.0f}, math::Vec2{0.5f, 0.4f}, math::Vec2{0.58f, 0.5f}}) {
    const Picture all = capture(at, false);
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(gfx_test::PicturesMatch(capture(at, true), all, w, 0)) << at.x << ", " << at.y;
  }
  ReleaseImageCache(target);
}

TEST_F(LayerCacheTest, AGroundLaidOverTheWholeScreenHidesWhatATargetHeldBeforeIt) {
  Build();
  ImageCache* target = AllocateImageCache(kWidth, kHeight, 32, __FILE__, "layer cache test", __LINE__);
  ASSERT_NE(target, nullptr);
  hom::HOMRoomLayerCache cache;
  // The target after a frame drawn into it over the colour, through the
  // cache (prepared) or with every layer drawn; whether the prepared frame
  // said the ground covers the screen.
  const auto into = [&](uint32_t under, bool prepared, bool& covers) {
    hom::HOMRoomLayerCache every;
    DrawFrame(0xFF000000u, [&] {
      if (prepared) cache.Prepare(room_->GetItems(), view_, 1.0f);
      covers = prepared && cache.PreparedGroundCoversScreen();
      ASSERT_TRUE(target->BeginRender());
      target->Clear(under);
      (prepared ? cache : every).DrawPrepared(room_->GetItems(), view_, 1.0f);
      target->EndRender();
    });
    return Read(target);
  };
  // Whether the next frame says the ground covers the screen, and whether
  // what the target held before shows: the frame drawn over red against
  // every layer drawn over blue.
  const auto frame = [&](bool& shows) {
    bool covers = false, unused = false;
    Step();
    const Picture overRed = into(0xFFFF0000u, true, covers);
    const Picture overBlue = into(0xFF0000FFu, false, unused);
    shows = !gfx_test::PicturesMatch(overRed, overBlue, kWidth, kRounding);
    return covers;
  };
  bool shows = false;
  EXPECT_FALSE(frame(shows)) << "the first frame draws every layer";
  bool covered = false;
  for (int i = 0; i < 6 && !covered; ++i) covered = frame(shows);
  ASSERT_TRUE(covered) << "the settled ground never covers the screen";
  EXPECT_FALSE(shows) << "what the target held shows through the ground";

  cache.CoverNextFrame(0, 0, kWidth / 2, kHeight);
  EXPECT_FALSE(frame(shows)) << "under a cover the ground is not laid everywhere";
  EXPECT_TRUE(frame(shows)) << "the cover held for one frame";

  back_->SetVisible(false);
  EXPECT_FALSE(frame(shows)) << "the ground hidden";
  EXPECT_TRUE(shows);
  back_->SetVisible(true);
  for (int i = 0; i < 6 && !frame(shows); ++i) {
  }
  // The ground alone in its run, opaque over all it covers.
  back_->Size.x = 0.8f;
  veil_->SetVisible(false);
  disc_->SetVisible(false);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(frame(shows)) << "a ground short of the screen, frame " << i;
  EXPECT_TRUE(shows) << "the strip the ground leaves bare shows what the target held";
  cache.Release();
  ReleaseImageCache(target);
}

// Given the target, a ground laid over the whole screen is kept laid in a
// picture of the target's kind and copied in: the target holds what laying
// the ground gives, pixel for pixel, while it stands, once its run is drawn
// again, and under a cover, where it is laid as before.
TEST_F(LayerCacheTest, AGroundCopiedIntoATargetIsTheGroundLaidInIt) {
  Build();
  ImageCache* laidInto = AllocateImageCache(kWidth, kHeight, 32, __FILE__, "layer cache test", __LINE__);
  ImageCache* copiedInto = AllocateImageCache(kWidth, kHeight, 32, __FILE__, "layer cache test", __LINE__);
  ASSERT_NE(laidInto, nullptr);
  ASSERT_NE(copiedInto, nullptr);
  hom::HOMRoomLayerCache laying, copying;
  // One frame drawn both ways; the grounds the copying one copied.
  const auto frame = [&](const char* when) {
    Step();
    for (bool copy : {false, true}) {
      hom::HOMRoomLayerCache& cache = copy ? copying : laying;
      ImageCache* target = copy ? copiedInto : laidInto;
      DrawFrame(0xFF000000u, [&] {
        cache.Prepare(room_->GetItems(), view_, 1.0f, copy ? target : nullptr);
        ASSERT_TRUE(target->BeginRender());
        target->Clear(0xFF102030u);
        cache.DrawPrepared(room_->GetItems(), view_, 1.0f, copy ? target : nullptr);
        target->EndRender();
      });
    }
    EXPECT_TRUE(gfx_test::PicturesMatch(Read(copiedInto), Read(laidInto), kWidth, 0)) << when;
    return copying.LastFrame().groundsCopied;
  };
  int copied = 0;
  for (int i = 0; i < 6 && !copied; ++i) copied = frame("settling");
  ASSERT_EQ(copied, 1) << "the settled ground is never copied";
  EXPECT_EQ(frame("standing"), 1);
  EXPECT_EQ(laying.LastFrame().groundsCopied, 0) << "without the target the ground is laid";
  // The disc, in the ground's run, moves: the run is drawn again when it
  // has settled, and so is the ground's copy.
  disc_->Position.x += 2.0f / kWidth;
  frame("the disc moved");
  for (int i = 0; i < 4; ++i) frame("the disc settling");
  EXPECT_EQ(frame("the disc settled"), 1);
  back_->Color = {0.8f, 1.0f, 0.9f, 1.0f};
  for (int i = 0; i < 4; ++i) frame("the ground tinted");
  EXPECT_EQ(frame("the ground tinted, settled"), 1);
  laying.CoverNextFrame(0, 0, kWidth / 2, kHeight);
  copying.CoverNextFrame(0, 0, kWidth / 2, kHeight);
  EXPECT_EQ(frame("under a cover"), 0) << "under a cover the ground is laid";
  laying.Release();
  copying.Release();
  ReleaseImageCache(laidInto);
  ReleaseImageCache(copiedInto);
}

// The sample game's garden on a screen of its size: the frame laid from the
// pictures is the frame of every layer drawn, as it stands and once an
// object is found and taken out of it.
class GardenCacheTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(1366, 768));
    util::ScreenMetrics::Instance().Update(1366, 768);
    ui::UISprite::SkipImageLoading = false;
    bones::SetPackFolder(folder_.Path());
    std::filesystem::current_path(PZ_SOURCE_DATA);
    util::SetDataFiles(&files_);
    hom::RoomData::Instance()->Load();
    hom::HOMItemRoomCalls::Install(&calls_);
    hom::HOMRoom::SetLayerCaching(true);
  }
  void TearDown() override {
    room_.reset();
    hom::HOMItemRoomCalls::Uninstall(&calls_);
    util::SetDataFiles(nullptr);
    bones::SetPackFolder(std::string());
    util::ScreenMetrics::Instance().Reset();
  }
  Picture Frame(bool cached) {
    hom::HOMRoom::SetLayerCaching(cached);
    Picture p = DrawFrame(0xFF000000u, [&] { room_->Render({0.0f, 0.0f}, 1.0f); });
    if (cached) counts_ = room_->GetLayerCache().LastFrame();
    hom::HOMRoom::SetLayerCaching(true);
    return p;
  }
  // Frames ticked and drawn with the cache until its pictures are laid.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      room_->Tick(1.0f / 60.0f);
      Frame(true);
    }
  }

  gfx_test::WorkingFolder folder_;
  util::DiskDataFiles files_{"./"};
  hom::RoomItemCalls calls_;
  std::unique_ptr<hom::HOMRoom> room_;
  hom::HOMRoomLayerCache::Counts counts_;
};

TEST_F(GardenCacheTest, TheGardenLaidFromItsPicturesIsTheGardenDrawnLayerByLayer) {
  num::Random::Global().Seed(11);
  room_ = std::make_unique<hom::HOMRoom>();
  ASSERT_TRUE(room_->Load("garden"));
  room_->Activate();
  Play(4);
  ASSERT_GT(counts_.runsLaid, 0) << "the garden's still layers are laid from pictures";
  EXPECT_EQ(counts_.runsFilled, 0);
  const auto same = [&](const char* when) {
    const Picture cached = Frame(true);
    const Picture direct = Frame(false);
    EXPECT_TRUE(gfx_test::PicturesMatch(cached, direct, 1366, kRounding)) << when;
  };
  same("as it stands");
  hom::HOMItem* trowel = room_->GetItems().FindByName("trowel");
  ASSERT_NE(trowel, nullptr);
  ASSERT_TRUE(trowel->IsVisible());
  trowel->SetDeleted(true);
  room_->Tick(1.0f / 60.0f);
  EXPECT_EQ(room_->GetItems().FindByName("trowel"), nullptr) << "taken out of the room";
  same("the trowel just taken");
  Play(4);
  same("settled without the trowel");
}

}  // namespace

}  // namespace room_layer_cache_test
