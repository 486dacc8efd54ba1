// The hall's candle on top of the bookshelf is a stream layer playing the
// clip the clip maker wrote beside the program: it plays in the running
// game, and held at a known time it matches its golden picture; the
// garden's painted sign matches its own, both drawn through the real
// OpenGL path.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>

#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "gfx/theora_stream.h"
#include "hom/play/item/hom_item_stream.h"

namespace stream_item_play {

using played_game::PlayedRoom;

const std::filesystem::path kStreamGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class StreamItemPlay : public PlayedRoom {
 protected:
  // A frame of the game, then a short real wait so that the clip's decoder
  // keeps up with the fake clock.
  void DecodedFrame() {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
};

TEST_F(StreamItemPlay, TheHallsCandlePlaysItsClipAndMatchesItsPictureBesideTheGardenSign) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_EQ(Room()->GetName(), "hall");
    auto* candle = dynamic_cast<hom::HOMItemStream*>(Room()->FindItem("candle_light"));
    ASSERT_NE(candle, nullptr) << "the layer made a stream item";
    for (int i = 0; i < 300 && !(candle->stream && candle->stream->IsReady()); ++i) DecodedFrame();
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
    for (int i = 0; i < 400; ++i) {
      DecodedFrame();
      if (candle->stream->IsReady() && std::fabs(candle->stream->GetCurrentTime() - 0.5f) < 0.05f) break;
    }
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

    // The garden's sign, with the butterflies (resting and wandering) and
    // the bird, who fly about, out of the way.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    for (const char* flier : {"butterflies", "butterflies_wander", "bird"}) {
      hom::HOMItem* item = Room()->FindItem(flier);
      ASSERT_NE(item, nullptr) << flier;
      item->SetVisible(false);
    }
    // The room's fade-in is over.
    Frames(90);
    const gfx_test::Picture garden = Shot();
    ASSERT_EQ(garden.size(), 1366u * 768u);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(garden, 1366, 592, 396, 256, 48, kStreamGoldenFolder / "garden_sign.png", 16, 12));
  });
}

}  // namespace stream_item_play
