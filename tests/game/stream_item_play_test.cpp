// The hall's candle on top of the bookshelf is a stream layer playing the
// clip the clip maker wrote beside the program: it plays in the running
// game, and held at a known time it matches its golden picture; the
// garden's painted sign matches its own, both drawn through the real
// OpenGL path. A click on the candle shows it close: its clip plays over
// the hall just in front of the candle, so that what stands before the
// shelf stays in front, and the view ends by itself with the clip.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>

#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "gfx/theora_stream.h"
#include "hom/fx/hom_video_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item_render_helper.h"
#include "hom/play/item/hom_item_stream.h"

namespace stream_item_play {

using played_game::PlayedRoom;

const std::filesystem::path kStreamGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class StreamItemPlay : public PlayedRoom {
 protected:
  // A frame of the game, then a short real wait so that the clip's decoder
  // keeps up with the fake clock. The decoder runs on a thread of its own,
  // which a busy machine slows: a wait for it runs these frames until it
  // gets there, and only the play's hang bound ends one that never does.
  void DecodedFrame() {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
};

TEST_F(StreamItemPlay, TheHallsCandlePlaysItsClipAndMatchesItsPictureBesideTheGardenSign) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_EQ(Room()->GetName(), "hall");
    auto* candle = dynamic_cast<hom::HOMItemStream*>(Room()->FindItem("candle_light"));
    ASSERT_NE(candle, nullptr) << "the layer made a stream item";
    while (!(candle->stream && candle->stream->IsReady())) DecodedFrame();
    ASSERT_NE(candle->stream, nullptr) << Log();
    ASSERT_TRUE(candle->stream->HasClip());
    EXPECT_TRUE(candle->stream->IsLooping());
    EXPECT_NEAR(candle->stream->GetDuration(), 1.0f, 0.1f) << "twelve frames at twelve a second";
    // It plays: over a second of the game it shows several of its times,
    // and it goes on past its end.
    std::set<int> shown;
    for (int i = 0; i < 90; ++i) {
      DecodedFrame();
      shown.insert(static_cast<int>(std::lround(candle->stream->GetCurrentTime() * 12.0f)));
    }
    EXPECT_GE(shown.size(), 6u) << "frames of the clip came one after another";
    EXPECT_TRUE(candle->stream->HasClip()) << "the loop goes on";

    // Held half-way through, the candle against its golden picture (the
    // pointer rests far from it).
    MoveTo(0.9f, 0.9f);
    candle->Paused = true;
    candle->SetAnimTime(0.5f);
    do DecodedFrame();
    while (!(candle->stream->IsReady() && std::fabs(candle->stream->GetCurrentTime() - 0.5f) < 0.05f));
    ASSERT_NEAR(candle->stream->GetCurrentTime(), 0.5f, 0.05f);
    Frames(3);
    const gfx_test::Picture hall = Shot();
    ASSERT_EQ(hall.size(), 1366u * 768u);
    // The flame's pale core shows inside the candle's rectangle.
    int pale = 0;
    for (int y = 126; y < 190; ++y)
      for (int x = 60; x < 108; ++x) {
        const uint32_t c = hall[static_cast<size_t>(y) * 1366 + x];
        if (((c >> 16) & 0xFF) > 0xE0 && ((c >> 8) & 0xFF) > 0xB0) ++pale;
      }
    EXPECT_GT(pale, 40) << "the flame is drawn";
    EXPECT_TRUE(gfx_test::CropMatchesGolden(hall, 1366, 52, 118, 64, 80, kStreamGoldenFolder / "hall_candle.png", 16, 12));

    // The garden's sign, with the butterflies (resting and wandering), the
    // bird and the critters of the garden's air, who fly about, out of the way.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    for (const char* flier : {"butterflies", "butterflies_wander", "bird", "garden_air_back", "garden_air_front"}) {
      hom::HOMItem* item = Room()->FindItem(flier);
      ASSERT_NE(item, nullptr) << flier;
      item->SetVisible(false);
    }
    // The storm over the sea, whose flash and shake come now and then, held
    // off for the picture.
    hom::HOMItem* storm = Room()->FindItem("garden_storm");
    ASSERT_NE(storm, nullptr);
    storm->SetVisible(false);
    // The room's fade-in is over.
    Frames(90);
    Room()->StopRoomFX("shake", false);
    Frames(2);
    const gfx_test::Picture garden = Shot();
    ASSERT_EQ(garden.size(), 1366u * 768u);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(garden, 1366, 592, 396, 256, 48, kStreamGoldenFolder / "garden_sign.png", 16, 12));
  });
}

TEST_F(StreamItemPlay, AClickOnTheCandleShowsItCloseBehindTheRoomsFrontUntilTheClipEnds) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_EQ(Room()->GetName(), "hall");
    hom::HOMItem* candle = Room()->FindItem("candle_light");
    ASSERT_NE(candle, nullptr);
    MoveTo(0.95f, 0.95f);
    Frames(30);
    const gfx_test::Picture before = Shot();
    ASSERT_EQ(before.size(), 1366u * 768u);

    HOMPopupManager& overlays = HOMPopupManager::Instance();
    auto close = [&] {
      return dynamic_cast<hom::HOMVideoOverlay*>(overlays.FindOverlay("video", hom::HOMOverlay::kTypeVideo));
    };
    ASSERT_EQ(close(), nullptr);
    const math::Vec2 at = candle->GetCenter(true);
    Click(at, {.after = 0});
    for (int i = 0; i < 30 && !close(); ++i) DecodedFrame();
    hom::HOMVideoOverlay* video = close();
    ASSERT_NE(video, nullptr) << Log();
    EXPECT_EQ(video->GetVideoName(), "candle_close");
    EXPECT_EQ(video->GetKind(), "stream");
    ASSERT_NE(video->GetStream(), nullptr) << Log();
    EXPECT_TRUE(video->GetStream()->HasClip());
    EXPECT_NEAR(video->GetStream()->GetDuration(), 2.0f, 0.1f) << "twenty-four frames at twelve a second";
    EXPECT_TRUE(video->GetPanels().empty());
    // Embedded just in front of the candle's own layer.
    hom::HOMItemRenderHelper* helper = video->GetHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Name, "_candle_close_render_helper");
    EXPECT_EQ(helper->Layer, candle->Layer - 1);
    EXPECT_EQ(Room()->FindItem("_candle_close_render_helper"), helper);

    // It plays over the hall's wall and shelf; the table's candle stays in
    // front of it, as it was.
    while (!(video->GetStream()->IsReady() && video->GetStream()->GetCurrentTime() > 0.4f)) DecodedFrame();
    ASSERT_GT(video->GetStream()->GetCurrentTime(), 0.4f);
    const gfx_test::Picture playing = Shot();
    auto differing = [&](int x0, int y0, int w, int h) {
      int n = 0;
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
          const size_t i = static_cast<size_t>(y) * 1366 + static_cast<size_t>(x);
          if (before[i] != playing[i]) ++n;
        }
      return n;
    };
    // The left window's panes are part of the wall behind the shelf's
    // candle; the desk's drawers stand in front of it.
    EXPECT_GT(differing(320, 120, 180, 100), 180 * 100 * 9 / 10) << "the clip covers the wall";
    EXPECT_LT(differing(965, 540, 40, 40), 40 * 40 / 20) << "the desk is drawn over the clip";
    // A click does not cut a clip short.
    Click(0.5f, 0.5f, played_game::kBriefClick);
    ASSERT_EQ(close(), video);
    EXPECT_FALSE(video->GetStream()->IsDone());

    // It ends by itself with its clip, and the hall is as it was.
    int frames = 0;
    for (; frames < 600 && close(); ++frames) DecodedFrame();
    EXPECT_EQ(close(), nullptr) << "the overlay closed with the clip's end";
    EXPECT_EQ(Room()->FindItem("_candle_close_render_helper"), nullptr);
    Frames(5);
    MoveTo(0.95f, 0.95f);
    Frames(5);
    const gfx_test::Picture after = Shot();
    int changed = 0;
    for (int yy = 120; yy < 220; ++yy)
      for (int xx = 320; xx < 500; ++xx)
        if (before[static_cast<size_t>(yy) * 1366 + xx] != after[static_cast<size_t>(yy) * 1366 + xx]) ++changed;
    EXPECT_LT(changed, 180 * 100 / 10) << "the wall shows again";
  });
}

}  // namespace stream_item_play
