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

#include "game/played_minigame.h"
#include "game/pz2_game_ui.h"
#include "game/pz2_item_transitions.h"
#include "game/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_journal.h"

namespace hall_flights_play {

class HallFlightsPlay : public played_game::PlayedMinigame {
 protected:
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (!Frame()) return false;
    }
    return done();
  }
  hom::HOMItem* ShownItem(const char* name) {
    hom::HOMItem* item = Room() ? Room()->FindItem(name) : nullptr;
    if (!item || !RunUntil([&] { return item->IsVisible(); }, 120)) return nullptr;
    return item;
  }
  static void SetKeyword(const char* name) { HOMGameRMS::Instance()->SetKeywordList(name, false, Room(), true); }

  template <class Kind>
  Kind* Flight(int frames) {
    Kind* found = nullptr;
    RunUntil(
        [&] {
          for (hom::HOMItemTransition* t : hom::HOMItemTransitionManager::Instance().Running())
            if (auto* kind = dynamic_cast<Kind*>(t)) found = kind;
          return found != nullptr;
        },
        frames);
    return found;
  }

  // Clicks the item and follows its flight to the button whose centre the
  // HUD gives: it pops where the item lay, then crosses the straight line
  // to the button, sampled a quarter and three quarters of the way, and
  // lands there.
  template <class Kind>
  void FliesToItsButton(hom::HOMItem* item, bool (pz2::PZ2GameUI::*buttonPos)(math::Vec2&, bool) const) {
    ASSERT_NE(item, nullptr);
    const math::Vec2 from = CentreOf(item);
    ASSERT_NO_FATAL_FAILURE(ClickItem(item));
    Kind* flight = Flight<Kind>(60);
    ASSERT_NE(flight, nullptr) << item->Name << "'s flight\n" << Log();
    EXPECT_TRUE(RunUntil([&] { return !item->IsVisible(); }, 60)) << "gone from the room";
    ASSERT_NO_FATAL_FAILURE(FollowsTheLine(flight, item, from, buttonPos));
  }
  void FollowsTheLine(hom::HOMItemTransitionGenSprite* flight, hom::HOMItem* item, const math::Vec2& from,
                      bool (pz2::PZ2GameUI::*buttonPos)(math::Vec2&, bool) const) {
    EXPECT_EQ(flight->item, item);
    ASSERT_TRUE(flight->sprite.HasImage()) << "the item's large icon\n" << Log();
    math::Vec2 button;
    ASSERT_TRUE((pz2::PZ2GameUI::Instance().*buttonPos)(button, true)) << "the button is on the HUD";
    // The picture stays whole on the screen: a button at the edge is
    // reached as near as its half size allows.
    const math::Vec2 half = flight->imageSize * 0.5f;
    ASSERT_GT(half.x, 0.0f);
    button.x = std::clamp(button.x, half.x, 1.0f - half.x);
    button.y = std::clamp(button.y, half.y, 1.0f - half.y);
    const math::Vec2 view = Room()->position;
    const float zoom = flight->zoom;
    ASSERT_GT(zoom, 0.0f);
    // On screen, as the room's view draws it.
    const auto onScreen = [&](const math::Vec2& p) { return p * zoom; };
    EXPECT_NEAR(onScreen(flight->startPos).x + view.x, from.x, 1e-3f);
    EXPECT_NEAR(onScreen(flight->startPos).y + view.y, from.y, 1e-3f);
    hom::HOMItemTransitionManager& flights = hom::HOMItemTransitionManager::Instance();
    float last = 2.0f;
    for (float share : {0.25f, 0.75f}) {
      ASSERT_TRUE(RunUntil([&] { return !flights.IsActiveFor(flight) || flight->delayTimer.IsExpired() &&
                                                                            flight->timer.GetProgress() >= share; },
                           240))
          << share;
      ASSERT_TRUE(flights.IsActiveFor(flight)) << "landed before " << share;
      const float t = flight->timer.GetProgress();
      ASSERT_LT(t, share + 0.2f) << "a frame's step";
      const hom::TransitionSpriteFrame frame = flight->ComputeFrame({0.0f, 0.0f}, 1.0f);
      ASSERT_TRUE(frame.visible);
      const math::Vec2 expected = from + (button - from) * t;
      EXPECT_NEAR(frame.centre.x + view.x, expected.x, 2e-3f) << share;
      EXPECT_NEAR(frame.centre.y + view.y, expected.y, 2e-3f) << share;
      EXPECT_NEAR(frame.angle, 360.0f * t, 1e-2f) << "one turn on the way";
      const math::Vec2 d = button - (frame.centre + view);
      const float left = std::sqrt(d.x * d.x + d.y * d.y);
      EXPECT_LT(left, last) << "nearer the button at " << share;
      last = left;
      // A picture to look at (it takes a frame of its own).
      Keep((item->Name + "_flight_" + std::to_string(static_cast<int>(share * 100.0f))).c_str());
    }
    EXPECT_TRUE(RunUntil([&] { return !flights.IsActiveFor(flight); }, 120)) << "it lands";
  }
};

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
