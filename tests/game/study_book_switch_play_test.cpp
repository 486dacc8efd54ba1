// The study's book switch as a player meets it: the red book on the shelf is
// a keyframed switch that stands still until clicked; a click tips it out
// and back, and only then does its click show the globe's glint, a
// keyframed scene that plays from its start, lights the globe and hides
// itself with its last key.

#include <algorithm>
#include <cstdint>

#include "cutscene/video.h"
#include "game/played_room.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/item/hom_item_video_switch.h"

namespace {

using played_game::PlayedRoom;

class StudyBookSwitchPlay : public PlayedRoom {
 protected:
  // Calls look with each of the window's pixels in a rectangle of the
  // design screen (1366 x 768).
  template <class Look>
  void Scan(const gfx_test::Picture& screen, int x0, int y0, int x1, int y1, Look look) const {
    const float s = static_cast<float>(width_) / 1366.0f;
    for (int y = static_cast<int>(static_cast<float>(y0) * s); y < static_cast<int>(static_cast<float>(y1) * s); ++y)
      for (int x = static_cast<int>(static_cast<float>(x0) * s); x < static_cast<int>(static_cast<float>(x1) * s); ++x)
        look(screen[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
  }
  static int32_t Channel(uint32_t p, int shift) { return static_cast<int32_t>((p >> shift) & 0xFFu); }
  // The brightest pixel, as the sum of its channels.
  int32_t Brightest(const gfx_test::Picture& screen, int x0, int y0, int x1, int y1) const {
    int32_t best = 0;
    Scan(screen, x0, y0, x1, y1,
         [&](uint32_t p) { best = std::max(best, Channel(p, 16) + Channel(p, 8) + Channel(p, 0)); });
    return best;
  }
  // The pixels of the book's red.
  int32_t Reddish(const gfx_test::Picture& screen, int x0, int y0, int x1, int y1) const {
    int32_t count = 0;
    Scan(screen, x0, y0, x1, y1, [&](uint32_t p) {
      if (Channel(p, 16) > Channel(p, 8) + 60 && Channel(p, 16) > Channel(p, 0) + 60) ++count;
    });
    return count;
  }
};

TEST_F(StudyBookSwitchPlay, AClickTipsTheBookAndThenTheGlobeGlintsOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));

    auto* book = dynamic_cast<hom::HOMItemVideoSwitch*>(Room()->FindItem("study_lever_book"));
    ASSERT_NE(book, nullptr) << Log();
    auto* glint = dynamic_cast<hom::HOMItemVideo*>(Room()->FindItem("study_glint"));
    ASSERT_NE(glint, nullptr);
    ASSERT_NE(book->entry, nullptr) << Log();
    EXPECT_EQ(book->entry->path, "cutscenes/study_lever_book.lua");
    EXPECT_TRUE(book->returnOnEnd);
    EXPECT_EQ(book->CurrentFrame(), 0) << "it stands still until clicked";
    EXPECT_FALSE(glint->IsVisible());
    Frames(30);
    const gfx_test::Picture before = Shot();
    const int32_t globeBefore = Brightest(before, 420, 560, 480, 620);
    // Upright, the book fills its place on the shelf.
    const int32_t bookUpright = Reddish(before, 500, 186, 524, 246);
    EXPECT_GT(bookUpright, 200);

    // The player clicks the book: it plays, and the glint waits for its end.
    MoveTo(512.0f / 1366.0f, 216.0f / 768.0f);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
    EXPECT_TRUE(book->playing) << Log();
    EXPECT_GT(book->CurrentFrame(), 0);
    EXPECT_FALSE(glint->IsVisible()) << "the click's actions wait for the end of the book's scene";
    // Tipped out, half of it leaves its place.
    for (int i = 0; i < 60 && book->CurrentFrame() < 16; ++i) Frame();
    const gfx_test::Picture tipped = Shot();
    EXPECT_LT(Reddish(tipped, 500, 186, 524, 246), bookUpright * 8 / 10);
    EXPECT_FALSE(glint->IsVisible());
    int frames = 0;
    for (; frames < 120 && !glint->IsVisible(); ++frames) Frame();
    ASSERT_TRUE(glint->IsVisible()) << Log();
    EXPECT_FALSE(book->playing);
    Frames(2);
    EXPECT_EQ(book->CurrentFrame(), 0) << "back on its first frame";
    ASSERT_NE(glint->entry, nullptr);
    EXPECT_EQ(glint->entry->path, "cutscenes/study_glint.lua");

    // The glint lights the globe, then its last key hides the layer.
    Frames(8);
    const gfx_test::Picture lit = Shot();
    EXPECT_GT(Brightest(lit, 420, 560, 480, 620), globeBefore + 60);
    for (frames = 0; frames < 240 && glint->IsVisible(); ++frames) Frame();
    EXPECT_FALSE(glint->IsVisible()) << "its last key hid it";
    EXPECT_EQ(Log().find("Error loading VFX system"), std::string::npos) << Log();
  });
}

}  // namespace
