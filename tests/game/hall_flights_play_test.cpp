// The hall's things that fly, played with window events: the clockwork key
// flies to the hint device's button and the locket from the opened drawer
// to the locket button, each sampled at two points of its path between the
// item and the button's centre; the keeper's note, once heard, is written
// into the journal and its picture flies to the journal button, the note
// left where it lies, the first time only.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/played_flights.h"
#include "game/ui/pz2_game_ui.h"
#include "game/fx/pz2_item_transitions.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_journal.h"

namespace hall_flights_play {

class HallFlightsPlay : public played_game::PlayedFlights {};

TEST_F(HallFlightsPlay, TheClockworkKeyFliesToTheHintButton) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    SetKeyword("note_heard");
    hom::HOMItem* clockwork = ShownItem("clockwork_key");
    ASSERT_NE(clockwork, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        FliesToItsButton<pz2::PZ2ItemTransitionGoHint>(clockwork, &pz2::PZ2GameUI::GetHintButtonPos));
    EXPECT_NE(PZ2GetProfileValue(kValueHintDevice) & kHintDeviceMain, 0);
  });
}

TEST_F(HallFlightsPlay, TheLocketFliesFromTheDrawerToTheLocketButton) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    SetKeyword("note_heard");
    SetKeyword("hall_drawer_open");
    hom::HOMItem* locket = ShownItem("hall_locket");
    ASSERT_NE(locket, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        FliesToItsButton<pz2::PZ2ItemTransitionGoLocket>(locket, &pz2::PZ2GameUI::GetLocketButtonPos));
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketEnabled), 1);
  });
}

TEST_F(HallFlightsPlay, TheHeardNoteIsWrittenIntoTheJournalAndItsPictureFliesThereOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    hom::HOMJournal* journal = hom::HOMJournal::Instance();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->FindPage("journal_hall_note", nullptr), nullptr);
    hom::HOMItem* note = ShownItem("hall_note");
    ASSERT_NE(note, nullptr);
    const math::Vec2 from = CentreOf(note);
    HOMPopupManager& overlays = HOMPopupManager::Instance();
    const auto hear = [&] {
      ASSERT_NO_FATAL_FAILURE(ClickItem(note));
      hom::HOMOverlay* dialog = overlays.FindOverlay("keeper_note", hom::HOMOverlay::kTypeDialog);
      ASSERT_NE(dialog, nullptr) << Log();
      Frames(60);
      dialog->Close("");
      ASSERT_TRUE(
          RunUntil([&] { return overlays.FindOverlay("keeper_note", hom::HOMOverlay::kTypeDialog) == nullptr; }, 600));
    };
    ASSERT_NO_FATAL_FAILURE(hear());
    auto* flight = Flight<pz2::PZ2ItemTransitionGoToJournal>(60);
    ASSERT_NE(flight, nullptr) << "the note's flight to the journal\n" << Log();
    EXPECT_FALSE(flight->hideSource) << "add_to_journal";
    EXPECT_NE(journal->FindPage("journal_hall_note", nullptr), nullptr) << "the entry is in the journal";
    EXPECT_TRUE(note->IsVisible()) << "the note stays where it lies";
    ASSERT_NO_FATAL_FAILURE(FollowsTheLine(flight, note, from, &pz2::PZ2GameUI::GetJournalButtonPos));
    EXPECT_TRUE(note->IsVisible());

    // Heard again: the entry is there already, and nothing flies.
    ASSERT_NO_FATAL_FAILURE(hear());
    EXPECT_EQ(Flight<pz2::PZ2ItemTransitionGoToJournal>(60), nullptr) << "once only";
    EXPECT_TRUE(note->IsVisible());
  });
}

}  // namespace hall_flights_play
