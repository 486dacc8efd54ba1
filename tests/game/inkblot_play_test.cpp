// The ink-blot room transition: its fade value as a table (the fade from
// FadeDelay to the length, a FadeDelay at the length jumping at the end),
// a blot of Delay 2 and Time 1.5 lengthening the transition to 3.5 s, a
// record name with no ink data logged; then, played with window events,
// the garden's door into the hall inks over the hall's door and rug while
// the old picture fades, a click not hurrying it and a blot on an item the
// hall lacks dropped.

#include <string>
#include <typeinfo>

#include "common/log_capture.h"
#include "game/played_room.h"
#include "game/app/pz2_data.h"
#include "game/fx/pz2_room_transitions.h"
#include "hom/data/room_dressing_data.h"
#include "hom/state/hom_game_state.h"

namespace inkblot_play_test {

using played_game::PlayedRoom;
using pz2::PZ2RoomTransitionInkblot;

TEST(InkblotTransition, TheOldPictureFadesFromFadeDelayToTheLength) {
  struct Row {
    float fadeDelay, length, elapsed, value;
  };
  const Row rows[] = {
      {1.0f, 2.0f, 0.5f, 1.0f},  {1.0f, 2.0f, 1.0f, 1.0f}, {1.0f, 2.0f, 1.25f, 0.75f},
      {1.0f, 2.0f, 1.75f, 0.25f}, {1.0f, 2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 1.99f, 1.0f},
      {2.0f, 2.0f, 2.0f, 1.0f},  {2.0f, 2.0f, 2.01f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(PZ2RoomTransitionInkblot::FadeValue(r.fadeDelay, r.length, r.elapsed), r.value)
        << r.fadeDelay << " " << r.length << " " << r.elapsed;
  PZ2InkblotTransitionInfo record;
  record.duration = 1.0f;
  record.inkblots.push_back({});
  record.inkblots.back().delay = 2.0f;
  record.inkblots.back().time = 1.5f;
  EXPECT_FLOAT_EQ(record.GetLength(), 3.5f) << "a late blot lengthens it past its Duration";
}

class InkblotPlay : public PlayedRoom {};

TEST_F(InkblotPlay, TheGardensDoorInksOverTheHallsDoorAndRugAndAClickDoesNotHurryIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    {
      // A row whose IntermediateSprite names no ink data is logged.
      hom::RoomTransitionInfo row;
      row.name = "nowhere_ink";
      row.intermediateSprite = "no_such_ink";
      testing_util::LogCapture log;
      PZ2RoomTransitionInkblot lonely(row, "hall", nullptr);
      lonely.Setup();
      EXPECT_EQ(lonely.record, nullptr);
      EXPECT_EQ(log.Count("Error!! PZ2 inkblot transition 'nowhere_ink' does not have valid inkblot data!!"), 1u);
    }
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall", false));
    const auto* in = state->GetInTransition();
    auto* ink = dynamic_cast<PZ2RoomTransitionInkblot*>(state->GetInTransition());
    ASSERT_NE(ink, nullptr) << "the garden's way into the hall is \"inkblot\": " << (in ? typeid(*in).name() : "none");
    for (int i = 0; i < 300 && state->GetInTransition() == ink && !ink->record; ++i) Frame();
    ASSERT_NE(ink->record, nullptr);
    EXPECT_EQ(ink->record->name, "ink_hall");
    // A blot on an item the hall does not have is dropped when its turn
    // comes, neither splashed somewhere nor kept waiting.
    PZ2InkblotInfo stray;
    stray.item = "no_such_item";
    stray.time = 0.5f;
    ink->pending.emplace_back(&stray, math::Counter(0.0f, 0.0f));
    const auto strayWaits = [&] {
      for (const auto& p : ink->pending)
        if (p.first == &stray) return true;
      return false;
    };
    EXPECT_FLOAT_EQ(ink->Length(), 1.5f);
    EXPECT_FLOAT_EQ(ink->phase.start, 1.5f);
    // A click asks nothing of it.
    Click(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(ink->speed, 1.0f);
    bool faded = false;
    float elapsedAtTwoBlots = -1.0f;
    int32_t blots = 0;
    bool strayGone = false;
    for (int i = 0; i < 600 && state->GetInTransition() == ink; ++i) {
      blots = ink->blotsAdded;
      strayGone = strayGone || !strayWaits();
      if (blots == 2 && elapsedAtTwoBlots < 0.0f) elapsedAtTwoBlots = ink->Elapsed();
      if (ink->Elapsed() < 1.15f) {
        EXPECT_FLOAT_EQ(ink->alpha, 1.0f) << "the old picture stays until FadeDelay";
      }
      if (ink->alpha < 0.9f && ink->alpha > 0.0f) faded = true;
      Frame();
    }
    EXPECT_GE(elapsedAtTwoBlots, 0.4f) << "the rug's blot waits its 0.4 s";
    EXPECT_EQ(blots, 2) << "on the door and on the rug, the itemless one left out";
    EXPECT_TRUE(strayGone) << "the itemless blot is dropped";
    EXPECT_TRUE(faded);
    for (int i = 0; i < 300 && (state->GetInTransition() || state->GetOutTransition()); ++i) Frame();
    EXPECT_EQ(Room()->GetName(), "hall");
  });
}

}  // namespace inkblot_play_test
