// The study's book switch as a player meets it: the red book on the shelf is
// a keyframed switch that stands still until clicked; a click tips it out
// and back, and only then does its click show the globe's glint, a
// keyframed scene that plays from its start, lights the globe and hides
// itself with its last key. Then the keeper's memory plays over the study,
// its caption bar sliding down from the top and a bar up from the bottom;
// a click skips it, the bars slide away and the study is the player's again.

#include <algorithm>
#include <cstdint>

#include "cutscene/video.h"
#include "cutscene/vfx_entry.h"
#include "game/played_room.h"
#include "hom/fx/hom_video_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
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
  draws_ = true;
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
    Click(512.0f / 1366.0f, 216.0f / 768.0f, {.after = 3});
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
    HOMPopupManager& overlays = HOMPopupManager::Instance();
    auto memory = [&] {
      return dynamic_cast<hom::HOMVideoOverlay*>(overlays.FindOverlay("video", hom::HOMOverlay::kTypeVideo));
    };
    for (frames = 0; frames < 240 && glint->IsVisible() && !memory(); ++frames) Frame();
    EXPECT_FALSE(glint->IsVisible()) << "its last key hid it";

    // The keeper's memory comes over the study a moment after the glint.
    for (frames = 0; frames < 240 && !memory(); ++frames) Frame();
    hom::HOMVideoOverlay* video = memory();
    ASSERT_NE(video, nullptr) << Log();
    EXPECT_EQ(video->GetVideoName(), "keeper_memory");
    ASSERT_NE(video->GetEntry(), nullptr);
    EXPECT_EQ(video->GetEntry()->path, "cutscenes/keeper_memory.lua");
    ASSERT_EQ(video->GetPanels().size(), 2u) << "the panel has a top bar and a bottom bar";
    hom::VideoOverlayUIPanel* top = video->GetPanels()[0].get();
    hom::VideoOverlayUIPanel* bottom = video->GetPanels()[1].get();
    ASSERT_EQ(top->childName, "panel_top");
    ASSERT_EQ(bottom->childName, "panel_bottom");
    EXPECT_EQ(top->widget->FindChild("caption")->GetTextString(), "The keeper, years ago, lighting the lamp.");
    // The bars come in from beyond the screen's edges.
    EXPECT_EQ(top->GetState(), ui::UIGenSlidingPanel::kSlidingIn);
    EXPECT_LT(top->widget->GetRelativePos().y, -0.1f) << "the top bar starts above the screen";
    EXPECT_GT(bottom->widget->GetRelativePos().y, 1.0f) << "the bottom bar starts below it";
    for (frames = 0; frames < 240 && top->GetState() != ui::UIGenSlidingPanel::kIn; ++frames) Frame();
    ASSERT_EQ(top->GetState(), ui::UIGenSlidingPanel::kIn);
    EXPECT_NEAR(top->widget->GetRelativePos().y, 0.0f, 1e-4f);
    EXPECT_NEAR(bottom->widget->GetRelativePos().y, 0.9f, 1e-4f);
    EXPECT_FALSE(video->GetEntry()->IsAtEnd()) << "the memory is still playing";

    // A click skips it: the bars slide away and the overlay goes.
    Click(0.5f, 0.5f, {.before = 2, .after = 0});
    for (frames = 0; frames < 10 && top->GetState() != ui::UIGenSlidingPanel::kSlidingOut; ++frames) Frame();
    EXPECT_EQ(top->GetState(), ui::UIGenSlidingPanel::kSlidingOut) << "skipped long before its two seconds";
    for (frames = 0; frames < 240 && memory(); ++frames) Frame();
    EXPECT_EQ(memory(), nullptr) << "the bars slid out and the overlay closed";
    EXPECT_EQ(Log().find("Error loading VFX system"), std::string::npos) << Log();
  });
}

}  // namespace
