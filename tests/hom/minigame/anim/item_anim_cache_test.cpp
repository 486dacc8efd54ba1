// The image-cache item animation: a piece shown or hidden fades in or out as
// one captured picture of itself and its visible children, while the piece
// itself stays hidden; the minigame never waits for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "gfx/image_cache.h"
#include "hom/minigame/anim/hom_item_anim_cache.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_cache_test {

using room_test::Journal;
using testing_util::LogCapture;

// Stands in for a real picture without touching a graphics device. It writes the clear and the end
// of the capture to the journal, so the pieces' own draw lines can be checked to fall between
// them.
class FakeCache : public ImageCache {
 public:
  bool Create(uint32_t w, uint32_t h, int32_t) override {
    width = w;
    height = h;
    return true;
  }
  void Clear(uint32_t) override { Journal().push_back("clear picture"); }
  bool BeginRender() override { return true; }
  void EndRender() override { Journal().push_back("picture taken"); }
  void ReleaseGpu() override {}
  bool Recreate() override { return true; }
  void Bind(int32_t) override {}
};

// Pictures made by the test, as many as it allows.
class TestFade : public hom::HOMMinigameFadeCacheAnim {
 public:
  using HOMMinigameFadeCacheAnim::HOMMinigameFadeCacheAnim;
  // Gives null when the test forbids pictures, which drives the failure path. Otherwise live goes
  // up by one, and Release brings it down again, so live == 0 at the end of a test means that each
  // picture handed out came back.
  ImageCache* Allocate(uint32_t w, uint32_t h) override {
    if (!allowed) return nullptr;
    auto* cache = new FakeCache;
    cache->Create(w, h, 32);
    ++live;
    return cache;
  }
  // Null is accepted and not counted, so live can't drop below the number of pictures really made.
  void Release(ImageCache* image) override {
    if (!image) return;
    --live;
    delete image;
  }
  bool CanCapture() override { return true; }
  bool allowed = true;
  int live = 0;
};

class CacheFadeTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    shell = AddItem(room, "shell", 1, {0.4f, 0.4f}, {0.1f, 0.1f});
    pearl = AddItem(room, "pearl", 1, {0.42f, 0.42f}, {0.02f, 0.02f});
    // The tie is made by hand in both directions: Children on the shell and Parent on the pearl.
    shell->Children.push_back(pearl);
    pearl->Parent = shell;
  }
  // The parameters have to be in place before Init, which reads the fade time from them.
  // SetStarted follows, so the tests see the animation as it behaves in a running minigame.
  std::unique_ptr<TestFade> Made(const std::string& params) {
    auto anim = std::make_unique<TestFade>(&game);
    anim->params = params;
    anim->Init();
    anim->SetStarted(true);
    return anim;
  }
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game{&room};
  room_test::TestItem* shell = nullptr;
  room_test::TestItem* pearl = nullptr;
};

TEST_F(CacheFadeTest, AShownPieceFadesInOverItsTimeAndIsDrawnByTheRoomAfterwards) {
  // Runs the same fade with a given time and with empty parameters, where the time falls back to 1
  // second.
  for (const auto& [params, seconds] : {std::pair<const char*, float>{"time[0.5]", 0.5f}, {"", 1.0f}}) {
    SCOPED_TRACE(params);
    auto anim = Made(params);
    EXPECT_EQ(anim->time, seconds);
    shell->Visible = false;
    ASSERT_TRUE(anim->ShowItem(shell, 0));
    EXPECT_TRUE(shell->Visible) << "made visible";
    EXPECT_FALSE(shell->IsVisible()) << "but hidden behind its picture";
    ASSERT_EQ(anim->entries.size(), 1u);
    EXPECT_FALSE(anim->IsBusy()) << "the minigame never waits";
    EXPECT_TRUE(anim->IsItemBusy(shell, 0));
    // The ticks are shares of the fade time, so both rounds follow one course: 0.25, then 0.75,
    // then 1.05, which is past the end. With 0.5 s these are steps of 0.125, 0.25 and 0.15 s.
    anim->Tick(seconds * 0.25f);
    EXPECT_NEAR(anim->entries[0]->alpha, 0.25f, 1e-4f);
    anim->Tick(seconds * 0.5f);
    EXPECT_NEAR(anim->entries[0]->alpha, 0.75f, 1e-4f);
    anim->Tick(seconds * 0.3f);
    EXPECT_TRUE(anim->entries.empty());
    EXPECT_TRUE(shell->IsVisible());
    EXPECT_EQ(anim->live, 0) << "the picture went back";
  }
}

TEST_F(CacheFadeTest, AHiddenPieceFadesOutAsOnePictureWithItsChildren) {
  auto anim = Made("time[0.5]");
  // Empties the journal so that the next check sees the lines of this one capture and nothing
  // written earlier.
  Journal().clear();
  ASSERT_TRUE(anim->HideItem(shell, 0));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"clear picture", "draw shell", "draw pearl", "picture taken"}));
  EXPECT_FALSE(shell->Visible);
  ASSERT_EQ(anim->entries.size(), 1u);
  const hom::HOMMinigameImageCacheAnim::Entry& entry = *anim->entries[0];
  EXPECT_EQ(entry.direction, -1);
  // The picture is larger than the piece, and the window is the part in use. The width is 0.1 x
  // 1366 = 136.6 pixels of 256, about 0.534, and the height is 0.1 x 768 = 76.8 pixels of 128,
  // which is 0.6.
  EXPECT_NEAR(entry.textureWindow.x, 0.1f * 1366.0f / 256.0f, 1e-4f) << "137 pixels in a 256 wide picture";
  EXPECT_NEAR(entry.textureWindow.y, 0.1f * 768.0f / 128.0f, 1e-4f);
  // Fading out counts down from 1: 0.125 s of 0.5 s is a quarter, leaving 0.75. The next tick
  // brings the total to 0.525 s, past the end.
  anim->Tick(0.125f);
  EXPECT_NEAR(anim->entries[0]->alpha, 0.75f, 1e-4f);
  anim->Tick(0.4f);
  EXPECT_TRUE(anim->entries.empty());
  EXPECT_FALSE(shell->IsVisible()) << "stays hidden";
  // A missing piece is reported as handled, so the caller has nothing left to do for it.
  EXPECT_TRUE(anim->ShowItem(nullptr, 0));
  EXPECT_TRUE(anim->HideItem(nullptr, 0));
}

TEST_F(CacheFadeTest, TwoShowsMakeTwoPicturesAndTheFirstToEndShowsThePiece) {
  auto anim = Made("time[0.5]");
  ASSERT_TRUE(anim->ShowItem(shell, 0));
  // The first fade is 0.2 s old when the second begins. After another 0.31 s the first stands at
  // 0.51 s and ends, while the second has used 0.31 of its 0.5 s and stays.
  anim->Tick(0.2f);
  Journal().clear();
  ASSERT_TRUE(anim->ShowItem(shell, 0));
  // Entry 0 is the clearing of the picture, so entry 1 is the first thing drawn into it. The piece
  // is hidden behind the first picture at this moment, and the capture has to draw it all the
  // same.
  EXPECT_EQ(Journal()[1], "draw shell") << "the second picture shows the piece too";
  ASSERT_EQ(anim->entries.size(), 2u);
  anim->Tick(0.31f);
  ASSERT_EQ(anim->entries.size(), 1u);
  EXPECT_TRUE(shell->IsVisible()) << "cleared by the first picture to end";
  anim->ForgetItem(shell, 0);
  EXPECT_TRUE(anim->entries.empty());
  EXPECT_EQ(anim->live, 0);
}

TEST_F(CacheFadeTest, WithoutAPictureThePieceIsShownAtOnceAndTinyPiecesGetNone) {
  LogCapture log;
  auto anim = Made("");
  // Allocate now returns null. ShowItem still answers true, so it must make the piece visible
  // itself, because the minigame won't.
  anim->allowed = false;
  ASSERT_TRUE(anim->ShowItem(shell, 0));
  EXPECT_TRUE(log.Contains("Error creating ImageCache!!!", MSG_FATAL));
  EXPECT_TRUE(anim->entries.empty());
  EXPECT_TRUE(shell->IsVisible()) << "not left hidden for good";

  anim->allowed = true;
  // The width is 0.0005 x 1366 = 0.683 pixels, less than one, though the height of 76.8 pixels
  // would do. One side that is too small is enough to skip the picture.
  hom::HOMItem* speck = AddItem(room, "speck", 1, {0.5f, 0.5f}, {0.0005f, 0.1f});
  ASSERT_TRUE(anim->ShowItem(speck, 0));
  EXPECT_TRUE(anim->entries.empty()) << "under a pixel wide";
  EXPECT_TRUE(speck->IsVisible());

  ASSERT_TRUE(anim->ShowItem(shell, 0));
  anim->Stop();
  EXPECT_TRUE(anim->entries.empty());
  EXPECT_TRUE(shell->IsVisible()) << "stopping ends the pictures as done";
  EXPECT_EQ(anim->live, 0);
}

}  // namespace item_anim_cache_test
