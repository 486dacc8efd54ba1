// The study's things that fly, played with window events: the diary's
// pressed flower, taken, is written into the journal and its page's picture
// flies to the journal button while the book keeps its own page and turns
// on; the pearl in the opened sea chest pops where it lies and breaks into
// shards there; and the shell in the desk's drawer flies into the desk's
// list, bowing towards the screen's middle, to its shells' line. Each is
// sampled a quarter and three quarters of the way.

#include <cmath>
#include <string>

#include "game/played_flights.h"
#include "game/ui/pz2_game_ui.h"
#include "game/fx/pz2_item_transitions.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/ho/hom_minigame_ho_slave.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_book.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"

namespace study_flights_play {

// Finds, for the three flight tests below, what the game keeps in its singletons: story keywords,
// open minigame overlays and running effects. The helpers only read and hand out pointers the game
// owns, so a test looks an effect or overlay up again after running frames instead of trusting an
// old result. The tests share one pattern: note the starting point, click, catch the transition
// while it runs, then compare its computed frames with a formula.
class StudyFlightsPlay : public played_game::PlayedFlights {
 protected:
  // A missing store counts as the keyword not being held, so a caller sees a failed expectation
  // and not a crash.
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
  // Matches by the name in the holder's data and returns the first hit in the manager's list. With
  // the drawer opened from the desk this still tells the two overlays apart. An overlay that is
  // still opening counts too; Opened adds that wait.
  static hom::HOMMinigameOverlay* ShownOf(const char* name) {
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay))
        if (overlay->GetHolder() && overlay->GetHolder()->GetData() && overlay->GetHolder()->GetData()->name == name)
          return overlay;
    return nullptr;
  }
  // The out parameter is assigned again on each poll, so it is non-null whenever this returns true
  // and may be null after a timeout.
  bool Opened(const char* name, hom::HOMMinigameOverlay*& overlay) {
    return RunUntil([&] { return (overlay = ShownOf(name)) && overlay->opened && !overlay->IsAnimating(); }, 240);
  }
  // The shatter effect listed last, or null.
  static hom::HOMEffect* Shatter() {
    // The loop has no early exit, so a later match replaces an earlier one. Null also serves as an
    // answer: the pearl test waits for it to know that the shards are gone.
    hom::HOMEffect* found = nullptr;
    for (hom::HOMEffect* effect : hom::HOMEffectFactory::Instance().GetEffects())
      if (effect && effect->record && effect->record->type == "shatter") found = effect;
    return found;
  }
};

// The same spot is clicked three times with different results: the first click turns to page 1,
// the second takes the flower and leaves the page number alone, the third turns to page 2.
TEST_F(StudyFlightsPlay, TheDiarysFlowerIsWrittenIntoTheJournalAndItsPageFliesThereWhileTheBookTurnsOn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    auto* diary = dynamic_cast<hom::HOMItemBook*>(Room()->FindItem("diary"));
    ASSERT_NE(diary, nullptr);
    hom::HOMItem* page = Room()->FindItem("diary_page");
    hom::HOMItem* entry = Room()->FindItem("diary_entry");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->IsVisible()) << "the flying page is never shown in the room";
    hom::HOMJournal* journal = hom::HOMJournal::Instance();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->FindPage("journal_diary_flower", nullptr), nullptr);
    const math::Vec2 middle = diary->GetCenter(true);
    // Three tenths of the width right of the centre falls on the right-hand page: with a centre at
    // 0.5 and a width of 0.4 the click lands at 0.62, short of the edge at 0.7.
    const math::Vec2 right(middle.x + diary->Size.x * 0.3f, middle.y);
    // A fatal assertion in a lambda leaves only the lambda, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    const auto clickRight = [&] {
      MoveTo(right.x, right.y);
      ClickHere();
      ASSERT_TRUE(RunUntil([&] { return !diary->IsTurning(); }, 300)) << "the page turn ends";
    };
    ASSERT_EQ(diary->currentPage, 0);
    ASSERT_NO_FATAL_FAILURE(clickRight());
    ASSERT_EQ(diary->currentPage, 1) << "the flower's page";
    ASSERT_EQ(page->Image, "study/diary_002");

    // Clicked by hand, without clickRight's wait for a page turn, so that the flight is looked for
    // straight after the click.
    MoveTo(right.x, right.y);
    ClickHere();
    auto* flight = Flight<pz2::PZ2ItemTransitionGoToJournal>(60);
    ASSERT_NE(flight, nullptr) << "the flower's page flies to the journal\n" << Log();
    // The keyword and the journal entry are checked before the flight is followed, so both must be
    // set when it starts, not when it lands.
    EXPECT_TRUE(Holds("diary_flower_taken"));
    EXPECT_TRUE(flight->hideSource) << "go_to_journal";
    EXPECT_NE(journal->FindPage("journal_diary_flower", nullptr), nullptr) << "the entry is in the journal";
    EXPECT_EQ(flight->sprite.name, "icon_diary_entry_lg");
    ASSERT_NO_FATAL_FAILURE(FollowsTheLine(flight, entry, CentreOf(entry), &pz2::PZ2GameUI::GetJournalButtonPos));
    EXPECT_FALSE(entry->IsVisible());
    EXPECT_TRUE(page->IsVisible()) << "the book keeps its page";
    // Only the picture changes here: the page number stays 1, so the emptied page comes from
    // taking the flower and not from a turn.
    EXPECT_EQ(page->Image, "study/diary_002_empty");
    EXPECT_EQ(diary->currentPage, 1);

    // The book still turns, and its page shows what it turns to.
    ASSERT_NO_FATAL_FAILURE(clickRight());
    EXPECT_EQ(diary->currentPage, 2);
    EXPECT_EQ(page->Image, "study/diary_003");
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(Flight<pz2::PZ2ItemTransitionGoToJournal>(30), nullptr) << "written in once";
  });
}

TEST_F(StudyFlightsPlay, ThePearlInTheOpenedChestPopsWhereItLiesAndBreaksThere) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    hom::HOMItem* pearl = Room()->FindItem("chest_pearl");
    ASSERT_NE(pearl, nullptr);
    EXPECT_FALSE(pearl->IsVisible()) << "shut in the chest";
    // The keyword stands in for solving the chest's lock; the pearl is then looked up again, now
    // as a shown item.
    SetKeyword("chest_lock_done");
    pearl = ShownItem("chest_pearl");
    ASSERT_NE(pearl, nullptr) << "the opened chest shows its pearl";
    // Taken before the click, because the pearl is hidden soon after it; the pop and the shards
    // are both measured against this point.
    const math::Vec2 from = CentreOf(pearl);
    ASSERT_NO_FATAL_FAILURE(ClickItem(pearl));
    auto* gem = Flight<pz2::PZ2ItemTransitionFoundGem>(60);
    ASSERT_NE(gem, nullptr) << "found_gem\n" << Log();
    EXPECT_EQ(gem->item, pearl);
    EXPECT_TRUE(RunUntil([&] { return !pearl->IsVisible(); }, 60)) << "gone from the chest";
    ASSERT_TRUE(gem->sprite.HasImage()) << "the pearl's picture\n" << Log();
    // Without a flight the pop is all there is to sample, so the loop below reads delayTimer,
    // where the shell's test waits for that timer to expire and reads the flight's own.
    EXPECT_FALSE(gem->hasFlight) << "no list in the study to fly to";
    const math::Vec2 view = Room()->position;
    hom::HOMItemTransitionManager& flights = hom::HOMItemTransitionManager::Instance();
    // Size and picture name are copied while the transition runs, since the shards are compared
    // with them after it has ended.
    const math::Vec2 still = gem->imageSize;
    const std::string picture = gem->sprite.name;
    ASSERT_GT(still.x, 0.0f);
    float sizes[2] = {0.0f, 0.0f};
    int n = 0;
    for (float share : {0.25f, 0.75f}) {
      // Activity is tested first, so the timer of a finished transition is not read. The wait can
      // therefore end for two reasons, and the next assertion tells them apart.
      ASSERT_TRUE(RunUntil([&] { return !flights.IsActiveFor(gem) || gem->delayTimer.GetProgress() >= share; }, 240))
          << share;
      ASSERT_TRUE(flights.IsActiveFor(gem)) << "ended before " << share;
      // A frame can step past the share, so the formula uses the progress really reached: for 0.25
      // anything below 0.45 is accepted, for 0.75 anything below 0.95.
      const float t = gem->delayTimer.GetProgress();
      ASSERT_LT(t, share + 0.2f) << "a frame's step";
      const hom::TransitionSpriteFrame frame = gem->ComputeFrame({0.0f, 0.0f}, 1.0f);
      ASSERT_TRUE(frame.visible);
      EXPECT_NEAR(frame.centre.x * gem->zoom + view.x, from.x, 1e-3f) << "it pops where it lay, at " << share;
      EXPECT_NEAR(frame.centre.y * gem->zoom + view.y, from.y, 1e-3f) << share;
      EXPECT_GT(frame.size.x, still.x * 1.2f) << "swollen at " << share;
      // The pop swells and shrinks alike: a quarter from either end, the
      // same size as far as a frame's step moves it.
      const float expected = still.x * (gem->GetBaseScale() * (gem->GetPopScale() * std::sin(t * 3.14159265f) + 1.0f));
      EXPECT_NEAR(frame.size.x, expected, 1e-3f) << share;
      sizes[n++] = frame.size.x;
      Keep(("chest_pearl_pop_" + std::to_string(static_cast<int>(share * 100.0f))).c_str());
    }
    // The sine is 0.707 at both 0.25 and 0.75. Samples that land late, say at 0.27 and 0.77, give
    // 0.750 and 0.661, hence the wide tolerance.
    EXPECT_NEAR(sizes[0], sizes[1], still.x * 0.25f);
    ASSERT_TRUE(RunUntil([&] { return !flights.IsActiveFor(gem); }, 120)) << "the pop ends";
    // No frame is run between the end of the pop and this lookup, so the effect must already be
    // listed when the transition stops being active.
    hom::HOMEffect* shards = Shatter();
    ASSERT_NE(shards, nullptr) << "the pearl breaks\n" << Log();
    EXPECT_EQ(shards->parameters, "image['" + picture + "']") << "the pearl's own picture breaks";
    // Centred where it popped, at the picture's size.
    EXPECT_NEAR(shards->position.x + shards->target.x * 0.5f + view.x, from.x, 1e-3f);
    EXPECT_NEAR(shards->position.y + shards->target.y * 0.5f + view.y, from.y, 1e-3f);
    // The effect's target holds its extent, not a destination, which is why half of it was added
    // to the position to get the centre.
    EXPECT_NEAR(shards->target.x, still.x, 1e-4f);
    EXPECT_NEAR(shards->target.y, still.y, 1e-4f);
    Frames(10);
    Keep("chest_pearl_shatter");
    EXPECT_TRUE(Holds("pearl_found"));
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->FindEntry("chest_pearl"), nullptr) << "a gem found is not kept";
    EXPECT_TRUE(RunUntil([&] { return Shatter() == nullptr; }, 240)) << "the shards die away";
  });
}

TEST_F(StudyFlightsPlay, TheShellInTheDesksDrawerFliesIntoTheDesksListBowingTowardsTheMiddle) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    hom::HOMItem* desk = Room()->FindItem("study_desk");
    ASSERT_NE(desk, nullptr);
    // Aims at the middle of the desk's width, a tenth of its height down: a Position of (0.2, 0.5)
    // and a Size of (0.4, 0.3) give (0.4, 0.53).
    const math::Vec2 top = desk->Position + math::Vec2{desk->Size.x * 0.5f, desk->Size.y * 0.1f};
    MoveTo(top.x, top.y);
    ClickHere();
    hom::HOMMinigameOverlay* overlay = nullptr;
    ASSERT_TRUE(Opened("study_ho", overlay)) << Log();
    auto* list = dynamic_cast<hom::HOMMinigameHO*>(overlay->GetHolder()->GetMinigame());
    ASSERT_NE(list, nullptr);
    // The desk's objects fade in over their first second.
    Frames(75);
    ASSERT_NO_FATAL_FAILURE(ClickItem(list->GetRoom()->FindItem("desk_drawer")));
    hom::HOMMinigameOverlay* drawer = nullptr;
    ASSERT_TRUE(Opened("desk_drawer", drawer)) << Log();
    hom::HOMItem* shell = drawer->GetHolder()->GetRoom()->FindItem("seashell_004");
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(list->GetUI(), nullptr);
    math::Vec2 line;
    ASSERT_TRUE(list->GetUI()->GetItemEntryPos("seashells", line)) << "the shells' line of the desk's list";
    const math::Vec2 from = CentreOf(shell);
    // A precondition for the rest: the sign of the arc height and the check that the path lies
    // left of the straight line both depend on the shell's side.
    ASSERT_GT(from.x, 0.5f) << "right of the middle";
    ASSERT_NO_FATAL_FAILURE(ClickItem(shell));
    auto* flight = Flight<pz2::PZ2ItemTransitionFoundToUI>(60);
    ASSERT_NE(flight, nullptr) << "found_item_ui\n" << Log();
    EXPECT_EQ(flight->item, shell);
    EXPECT_TRUE(flight->hasFlight) << "it has a line to fly to";
    EXPECT_FLOAT_EQ(flight->GetArcHeight(), 0.1f) << "right of the middle it bows left";
    // Counted in the desk's game, though the shell was clicked in the drawer's, and already while
    // the flight is under way.
    EXPECT_EQ(list->groups[0]->found, 1) << "the desk's list counts it";
    ASSERT_TRUE(flight->sprite.HasImage()) << Log();
    // The offset comes from the shell's own room, the drawer's close-up, and not from the study.
    const math::Vec2 view = shell->Room->position;
    const float zoom = flight->zoom;
    ASSERT_GT(zoom, 0.0f);
    const auto onScreen = [&](const math::Vec2& p) { return p * zoom + view; };
    EXPECT_NEAR(onScreen(flight->startPos).x, from.x, 1e-3f);
    EXPECT_NEAR(onScreen(flight->startPos).y, from.y, 1e-3f);
    const math::Vec2 to = onScreen(flight->endPos);
    EXPECT_NEAR(to.x, line.x, 2e-3f) << "to the shells' line";
    EXPECT_NEAR(to.y, line.y, 2e-3f);
    hom::HOMItemTransitionManager& flights = hom::HOMItemTransitionManager::Instance();
    const math::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The normal below divides by this length, so a start and end that coincide must stop the test
    // here.
    ASSERT_GT(length, 0.05f);
    // The left-hand normal of the line, which the bow leans away from.
    const math::Vec2 normal{d.y / length, -d.x / length};
    // Larger than the diagonal of a 1 by 1 screen, about 1.41, so the first sample passes and the
    // second must be nearer than the first.
    float last = 2.0f;
    for (float share : {0.25f, 0.75f}) {
      // The transition has two phases, and the flight's progress counts only once the delay timer
      // has expired.
      ASSERT_TRUE(RunUntil([&] { return !flights.IsActiveFor(flight) || (flight->delayTimer.IsExpired() &&
                                                                             flight->timer.GetProgress() >= share); },
                           240))
          << share;
      ASSERT_TRUE(flights.IsActiveFor(flight)) << "landed before " << share;
      const float t = flight->timer.GetProgress();
      ASSERT_LT(t, share + 0.2f) << "a frame's step";
      const hom::TransitionSpriteFrame frame = flight->ComputeFrame({0.0f, 0.0f}, 1.0f);
      ASSERT_TRUE(frame.visible);
      const math::Vec2 at = frame.centre + view;
      const math::Vec2 straight = from + d * t;
      // The bow is zero at both ends and widest halfway. For d = (-0.3, 0.4) the length is 0.5 and
      // the normal (0.8, 0.6); at t = 0.5 the bow is 0.05, which moves the point by (-0.04,
      // -0.03). The shift is to the left only while d.y is positive, that is, while the list's
      // line has the larger y.
      const float bow = 0.1f * length * std::sin(t * 3.14159265f);
      EXPECT_NEAR(at.x, straight.x - normal.x * bow, 2e-3f) << share;
      EXPECT_NEAR(at.y, straight.y - normal.y * bow, 2e-3f) << share;
      // Off the straight line towards the screen's middle.
      EXPECT_LT(at.x, straight.x) << share;
      EXPECT_NEAR(frame.angle, 360.0f * t, 1e-2f) << "one turn on the way";
      const math::Vec2 left = to - at;
      const float away = std::sqrt(left.x * left.x + left.y * left.y);
      EXPECT_LT(away, last) << "nearer the line at " << share;
      last = away;
      Keep(("desk_shell_flight_" + std::to_string(static_cast<int>(share * 100.0f))).c_str());
    }
    EXPECT_TRUE(RunUntil([&] { return !flights.IsActiveFor(flight); }, 120)) << "it lands";
    EXPECT_FALSE(shell->IsVisible());
  });
}

}  // namespace study_flights_play
