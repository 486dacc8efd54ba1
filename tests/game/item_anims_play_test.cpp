// The minigames' item animations as a player sees them, with window events:
// each game opened by the console's ":game" once the player stands in the
// study, one change made (two pieces traded, a piece shown), the animation
// caught half-way, then left until it is idle.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/console.h"
#include "core/random.h"
#include "gameflow/ui_popup_manager.h"
#include "game/played_minigame.h"
#include "core/string_util.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/anim/hom_item_anim_combo.h"
#include "hom/minigame/combi/hom_minigame_combi_vari.h"
#include "hom/minigame/anim/hom_item_anim_fly.h"
#include "hom/minigame/anim/hom_item_anim_icon_move.h"
#include "hom/minigame/anim/hom_item_anim_layout_recipe.h"
#include "hom/minigame/anim/hom_item_anim_move.h"
#include "hom/minigame/anim/hom_item_anim_recipe.h"
#include "hom/minigame/anim/hom_item_anim_simple.h"
#include "hom/minigame/anim/hom_item_anim_spline.h"
#include "hom/minigame/anim/hom_item_anim_swap.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/collection/hom_minigame_collection.h"
#include "hom/minigame/ho/hom_minigame_ho_pair.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/minigame/selection/hom_minigame_simonsays.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_scale.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

class ItemAnimsPlay : public played_game::PlayedMinigame {
 protected:
  void ToStudy() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    UntilRoomTakesInput();
    ASSERT_EQ(Room()->GetName(), "study");
    Frames(30);
  }
  // The named game as soon as its overlay holds it (its pieces may be on
  // their way in already).
  hom::HOMMinigameBase* Opened(const char* name) {
    // Both random sources the games shuffle with, so a play deals the same
    // board however busy the machine was on the way here.
    num::Random::Global().Seed(7);
    num::CRandom::Seed(7);
    console::Console::Instance().Execute(std::string(":game ") + name);
    for (int i = 0; i < 600; ++i) {
      if (hom::HOMMinigameBase* game = Live<hom::HOMMinigameBase>(name)) return game;
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
  // Waits, a frame at a time, while the animation is busy; false when it
  // never settles within the bound.
  bool UntilIdle(const char* name, int frames = 900) {
    for (int i = 0; i < frames; ++i) {
      hom::HOMMinigameBase* game = Live<hom::HOMMinigameBase>(name);
      if (!game || !game->GetItemAnim() || !game->GetItemAnim()->IsBusy()) return true;
      Frame();
    }
    return false;
  }
  void CloseGame(const char* name) {
    if (hom::HOMMinigameOverlay* overlay = Shown()) overlay->Close("");
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << name << " closes";
  }
  // A weight standing in the wrong pan (three places a pan) and a stranger
  // in the pan it belongs to.
  static bool PickPans(hom::HOMMinigameSwapBase* game, hom::HOMItem*& a, hom::HOMItem*& b) {
    const auto pan = [](int32_t slot) { return slot / 3; };
    for (size_t i = 0; i < game->pieces.size(); ++i) {
      const auto& piece = game->pieces[i];
      if (!piece->item || pan(piece->currentSlot) == pan(static_cast<int32_t>(i))) continue;
      for (size_t j = 0; j < game->pieces.size(); ++j) {
        const auto& there = game->pieces[j];
        if (there->item && pan(there->currentSlot) == pan(static_cast<int32_t>(i)) &&
            pan(static_cast<int32_t>(j)) != pan(static_cast<int32_t>(i))) {
          a = piece->item;
          b = there->item;
          return true;
        }
      }
    }
    return false;
  }
  // A piece away from its place and the piece lying there.
  static bool PickPair(hom::HOMMinigameSwapBase* game, hom::HOMItem*& a, hom::HOMItem*& b) {
    a = b = nullptr;
    for (size_t i = 0; i < game->pieces.size(); ++i) {
      const auto& piece = game->pieces[i];
      if (!piece->item || !piece->item->IsVisible() || piece->currentSlot == static_cast<int32_t>(i)) continue;
      for (const auto& other : game->pieces)
        if (other->item && other->item != piece->item && other->currentSlot == static_cast<int32_t>(i)) {
          a = piece->item;
          b = other->item;
          return true;
        }
    }
    return false;
  }
};

// Swaps: each pair traded by a click on one piece and then on the other
// (or a drag of one onto the other where the game drags), caught while it
// runs and left to land.
TEST_F(ItemAnimsPlay, SwappedPiecesTradePlacesThroughTheirAnimation) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(ToStudy());
        // How the game trades two pieces: a click on each (for the
        // balance, across two pans), or one click that turns the pair at a
        // piece.
        enum Move { kClicks, kPans, kClick };
        struct Case {
          const char* game;
          const char* kind;
          Move move;
        } cases[] = {{"shell_halves", "fadeswap", kClicks},
                     {"balance_lift", "fadeswap_f2", kClicks},    {"balance_weights", "picswap", kPans},
                     {"album_photos", "picswaplock", kClicks},    {"album_pages", "itemswap", kClicks},
                     {"pump_sluices", "pathswap", kClick},        {"album_spread", "vidpathswap", kClicks},
                     {"pump_tiles", "teleport", kClicks}};
        for (const Case& c : cases) {
          SCOPED_TRACE(c.game);
          hom::HOMMinigameBase* opened = Opened(c.game);
          ASSERT_NE(opened, nullptr);
          auto* game = dynamic_cast<hom::HOMMinigameSwapBase*>(opened);
          ASSERT_NE(game, nullptr);
          hom::HOMMinigameItemAnim* anim = game->GetItemAnim();
          ASSERT_NE(anim, nullptr) << "the data's " << c.kind;
          for (int i = 0; i < 300 && Shown() && (Shown()->IsAnimating() || game->IsBusy()); ++i) Frame();
          hom::HOMItem* a = nullptr;
          hom::HOMItem* b = nullptr;
          ASSERT_TRUE(c.move == kPans ? PickPans(game, a, b) : PickPair(game, a, b));
          const math::Vec2 aWas = a->GetWorldPosition(true);
          const math::Vec2 bWas = b->GetWorldPosition(true);
          // The game and its animation while the same game still shows.
          const auto still = [&]() -> hom::HOMMinigameItemAnim* {
            hom::HOMMinigameBase* live = Live<hom::HOMMinigameBase>(c.game);
            return live == opened ? live->GetItemAnim() : nullptr;
          };
          ClickItem(a);
          if (c.move != kClick && still()) ClickItem(b);
          anim = still();
          ASSERT_NE(anim, nullptr) << "the game still shows";
          EXPECT_TRUE(anim->IsBusy()) << c.kind << " takes the swap over\n" << Log();
          // Half-way the two pieces are on their way (or their ghosts fade).
          EXPECT_TRUE(anim->IsItemBusy(a, 0) || anim->IsItemBusy(b, 0));
          if (auto* arc = dynamic_cast<hom::HOMMinigamePicswapAnim*>(anim); arc && !arc->swaps.empty()) {
            for (int i = 0; i < 120 && still() == anim && !arc->swaps.empty() &&
                            arc->GetProgress(*arc->swaps.back()) < 0.5f;
                 ++i)
              Frame();
            if (still() == anim && !arc->swaps.empty()) {
              math::Vec2 pa;
              math::Vec2 pb;
              arc->GetPositions(*arc->swaps.back(), pa, pb);
              Keep((std::string(c.game) + "_swapping").c_str());
              EXPECT_NE(pa, aWas);
              EXPECT_NE(pa, bWas) << "between the two places";
            }
          }
          EXPECT_TRUE(UntilIdle(c.game)) << c.kind << " never lands";
          if (still()) {
            EXPECT_FALSE(a->TempInvisible || b->TempInvisible) << "both shown again";
          }
          CloseGame(c.game);
        }
      });
}

// Flights: the dominoes and the clock's hands come in as their game opens;
// one is caught half-way off its place, and all of them end where they
// belong, shown.
TEST_F(ItemAnimsPlay, PiecesFlyInAsTheirGameOpens) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(ToStudy());
        for (const char* name : {"bench_dominoes", "clock_timer"}) {
          SCOPED_TRACE(name);
          hom::HOMMinigameBase* game = Opened(name);
          ASSERT_NE(game, nullptr);
          hom::HOMMinigameItemAnim* anim = game->GetItemAnim();
          ASSERT_NE(anim, nullptr);
          for (int i = 0; i < 300 && !anim->IsBusy(); ++i) Frame();
          ASSERT_TRUE(anim->IsBusy()) << "the pieces fly in\n" << Log();
          auto* fly = dynamic_cast<hom::HOMMinigameFlyAnim*>(anim);
          ASSERT_NE(fly, nullptr);
          bool caught = false;
          for (int i = 0; i < 300 && !caught && !fly->flights.empty(); ++i) {
            const auto& flight = *fly->flights.front();
            if (flight.delayTimer.IsExpired() && flight.flightTimer.GetProgress() >= 0.4f) {
              caught = true;
              Keep((std::string(name) + "_flying").c_str());
              EXPECT_NE(flight.item->GetWorldPosition(true), flight.to) << "on its way";
              EXPECT_FALSE(flight.item->TempInvisible) << "seen while it flies";
              break;
            }
            Frame();
          }
          EXPECT_TRUE(caught) << "a flight caught half-way";
          EXPECT_TRUE(UntilIdle(name)) << "every flight lands";
          CloseGame(name);
        }
      });
}

// The simple kinds: the odd shell's pieces spin in as they scale up, and
// the rigging's pieces grow in.
TEST_F(ItemAnimsPlay, PiecesSpinAndGrowInAsTheirGameOpens) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* game = Opened("shell_odd");
    ASSERT_NE(game, nullptr);
    auto* spin = dynamic_cast<hom::HOMMinigameItemAnimRotScale*>(game->GetItemAnim());
    ASSERT_NE(spin, nullptr);
    bool caught = false;
    for (int i = 0; i < 300 && !caught; ++i) {
      for (const auto& record : spin->records)
        if (record.timer.GetProgress() >= 0.4f && record.timer.GetProgress() < 0.9f) {
          caught = true;
          EXPECT_EQ(record.turns, 2);
          EXPECT_GT(record.item->Scale, 0.3f);
          EXPECT_LT(record.item->Scale, 0.95f);
        }
      if (!caught) Frame();
    }
    EXPECT_TRUE(caught) << "a shell caught half-way through its turns\n" << Log();
    for (int i = 0; i < 300 && !spin->records.empty(); ++i) Frame();
    EXPECT_TRUE(spin->records.empty());
    CloseGame("shell_odd");

    game = Opened("ship_rigging");
    ASSERT_NE(game, nullptr);
    EXPECT_NE(dynamic_cast<hom::HOMMinigameItemAnimGrow*>(game->GetItemAnim()), nullptr);
    EXPECT_TRUE(UntilIdle("ship_rigging"));
    CloseGame("ship_rigging");
  });
}

// The sketchbook's trace counts its page's line for its steps as the page
// is laid, and the shell table's pairs play a combination whose driftwood
// part fades.
TEST_F(ItemAnimsPlay, TheTraceCountsItsStepsAndThePairsPlayACombination) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* game = Opened("sketch_trace");
    ASSERT_NE(game, nullptr);
    auto* steps = dynamic_cast<hom::HOMMinigameLayoutRecipeAnim*>(game->GetItemAnim());
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->steps.size(), 2u);
    for (int i = 0; i < 120 && steps->steps[0]->pieces.empty(); ++i) Frame();
    EXPECT_GT(steps->steps[0]->pieces.size(), 10u) << "the page's line, point by point";
    EXPECT_FALSE(steps->steps[0]->done);
    CloseGame("sketch_trace");

    game = Opened("shell_pairs");
    ASSERT_NE(game, nullptr);
    auto* combo = dynamic_cast<hom::HOMMinigameComboItemAnim*>(game->GetItemAnim());
    ASSERT_NE(combo, nullptr);
    ASSERT_FALSE(combo->parts.empty());
    int32_t fadeAt = -1;
    for (size_t i = 0; i < combo->parts.size(); ++i)
      if (dynamic_cast<hom::HOMMinigameItemAnimFade*>(combo->parts[i].anim.get())) fadeAt = static_cast<int32_t>(i);
    ASSERT_GE(fadeAt, 0) << "the driftwood's fade";
    EXPECT_EQ(combo->parts[static_cast<size_t>(fadeAt)].anim->comboIndex, fadeAt);
    // The shells wander; a pair clicked meets halfway, drawn by the
    // animation, and leaves.
    hom::HOMMinigameItemAnimMove* wander = nullptr;
    for (const auto& part : combo->parts)
      if (auto* move = dynamic_cast<hom::HOMMinigameItemAnimMove*>(part.anim.get())) wander = move;
    ASSERT_NE(wander, nullptr) << "the shells' part of the set";
    ASSERT_NE(wander->info, nullptr) << "tuned by its record";
    EXPECT_FALSE(wander->freeWaypoints.empty());
    auto* pairs = dynamic_cast<hom::HOMMinigameCollection*>(game);
    ASSERT_NE(pairs, nullptr);
    for (int i = 0; i < 300 && pairs->pieces.empty(); ++i) Frame();
    ASSERT_TRUE(UntilIdle("shell_pairs"));
    // The first pair of shells (the stars lie still).
    std::vector<hom::CollectionPiece*> pair;
    for (int32_t key = 1; key <= 4 && pair.size() != 2; ++key) {
      pair.clear();
      for (hom::CollectionPiece* piece : pairs->pieces)
        if (piece->key == key && !piece->done && piece->item && wander->FindRecord(piece->item)) pair.push_back(piece);
    }
    std::string seen;
    for (hom::CollectionPiece* piece : pairs->pieces)
      seen += (piece->item ? piece->item->Name : std::string("-")) + ":" + std::to_string(piece->key) + " ";
    ASSERT_EQ(pair.size(), 2u) << "both shells of the first pair wander; pieces " << seen << "records "
                               << wander->records.size();
    hom::HOMItem* first = pair[0]->item;
    hom::HOMItem* second = pair[1]->item;
    // Half a second on: the shells have left their places, each for its
    // own waypoint.
    const math::Vec2 startFirst = first->GetWorldPosition(true);
    const math::Vec2 startSecond = second->GetWorldPosition(true);
    Frames(30);
    std::vector<const hom::WaypointInfo*> held;
    for (const auto& record : wander->records) {
      if (!record->waypoint) continue;
      EXPECT_EQ(std::count(held.begin(), held.end(), record->waypoint), 0) << "a waypoint held twice";
      held.push_back(record->waypoint);
    }
    EXPECT_FALSE(held.empty()) << "the shells head for places";
    Frames(30);
    EXPECT_TRUE(!(first->GetWorldPosition(true) == startFirst) || !(second->GetWorldPosition(true) == startSecond))
        << "the shells creep about";
    Keep("shell_pairs_wandering");
    ASSERT_NO_FATAL_FAILURE(ClickPiece(pairs, first));
    EXPECT_EQ(pairs->selected, pair[0]) << "a wandering shell is picked with a click";
    ASSERT_NO_FATAL_FAILURE(ClickPiece(pairs, second));
    EXPECT_TRUE(pair[0]->done && pair[1]->done) << "the wandering pair is found with two clicks";
    const auto* found = wander->FindRecord(first);
    EXPECT_TRUE(!found || !found->wander) << "a found shell stops wandering";
    EXPECT_TRUE(UntilIdle("shell_pairs"));
    CloseGame("shell_pairs");
  });
}

// The shell table's starfish lie still among the wandering shells; a pair
// of them found travels straight to meet halfway, each turning as it goes,
// sampled a quarter and three quarters of the way.
TEST_F(ItemAnimsPlay, TheShellTablesStarsTravelStraightToMeetHalfway) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameCollection* pairs = nullptr;
    std::vector<hom::CollectionPiece*> stars;
    std::string dealt;
    // The board's four kinds are drawn from five: a seed that deals the
    // starfish.
    for (int seed = 1; seed <= 8 && stars.size() != 2; ++seed) {
      if (pairs) CloseGame("shell_pairs");
      num::CRandom::Seed(static_cast<uint32_t>(seed));
      pairs = dynamic_cast<hom::HOMMinigameCollection*>(Opened("shell_pairs"));
      ASSERT_NE(pairs, nullptr);
      for (int i = 0; i < 300 && pairs->pieces.empty(); ++i) Frame();
      stars.clear();
      dealt.clear();
      for (hom::CollectionPiece* piece : pairs->pieces) {
        if (!piece->item) continue;
        dealt += piece->item->Name + " ";
        if (piece->item->Name.find("starfish") != std::string::npos) stars.push_back(piece);
      }
    }
    ASSERT_EQ(stars.size(), 2u) << "no seed dealt the starfish; last board " << dealt;
    EXPECT_TRUE(pairs->enableAnimation);
    auto* combo = dynamic_cast<hom::HOMMinigameComboItemAnim*>(pairs->GetItemAnim());
    ASSERT_NE(combo, nullptr);
    hom::HOMMinigameItemAnimMatch* match = nullptr;
    hom::HOMMinigameItemAnimMove* wander = nullptr;
    for (const auto& part : combo->parts) {
      if (auto* m = dynamic_cast<hom::HOMMinigameItemAnimMatch*>(part.anim.get())) match = m;
      if (auto* w = dynamic_cast<hom::HOMMinigameItemAnimMove*>(part.anim.get())) wander = w;
    }
    ASSERT_NE(match, nullptr) << "the stars' part of the set";
    ASSERT_NE(wander, nullptr);
    EXPECT_FALSE(combo->KeepsItemPositions());
    ASSERT_TRUE(UntilIdle("shell_pairs"));
    hom::HOMItem* first = stars[0]->item;
    hom::HOMItem* second = stars[1]->item;
    EXPECT_EQ(wander->FindRecord(first), nullptr) << "a star does not wander";
    EXPECT_EQ(wander->FindRecord(second), nullptr);
    const math::Vec2 firstFrom = first->GetWorldPosition(true);
    const math::Vec2 secondFrom = second->GetWorldPosition(true);
    const math::Vec2 meeting = (firstFrom + secondFrom) * 0.5f;
    ASSERT_NO_FATAL_FAILURE(ClickPiece(pairs, first));
    ASSERT_NO_FATAL_FAILURE(ClickPiece(pairs, second));
    ASSERT_TRUE(stars[0]->done && stars[1]->done) << "the starfish pair is found\n" << Log();
    ASSERT_EQ(match->records.size(), 2u) << "both stars move";
    hom::HOMMinigameItemAnimMatch::MatchMoveRecord* mover = match->records[0].get();
    hom::HOMMinigameItemAnimMatch::MatchMoveRecord* partner = match->records[1].get();
    EXPECT_EQ(mover->item, first);
    EXPECT_EQ(partner->item, second);
    EXPECT_NEAR(partner->to.x, meeting.x, 1e-3f);
    EXPECT_NEAR(partner->to.y, meeting.y, 1e-3f);
    const float way = (meeting - secondFrom).Length();
    ASSERT_GT(way, 0.02f);
    EXPECT_NEAR(partner->timer.start, 2.0f * way, 0.02f) << "half a screen a second";
    EXPECT_TRUE(pairs->IsBusy());
    const auto until = [&](float progress) {
      for (int i = 0; i < 300 && match->records.size() == 2 && partner->timer.GetProgress() < progress; ++i) Frame();
      return match->records.size() == 2;
    };
    const auto onTheLine = [&](hom::HOMItem* item, const math::Vec2& from, const char* when) {
      const math::Vec2 at = item->GetWorldPosition(true);
      const math::Vec2 along = meeting - from;
      const float t = ((at - from).x * along.x + (at - from).y * along.y) / (way * way);
      const math::Vec2 off = at - (from + along * t);
      EXPECT_LT(off.Length(), 0.002f) << when << ": straight toward the meeting";
      return t;
    };
    ASSERT_TRUE(until(0.25f)) << "caught a quarter of the way";
    const float early = onTheLine(second, secondFrom, "a quarter");
    EXPECT_NEAR(early, partner->timer.GetProgress(), 0.02f);
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(early, 0.6f);
    EXPECT_NEAR(onTheLine(first, firstFrom, "the mover, a quarter"), early, 0.02f) << "both at one pace";
    EXPECT_GT(std::abs(second->Rotation - partner->rotFrom), 30.0f) << "turning";
    Keep("shell_pairs_stars_meeting");
    ASSERT_TRUE(until(0.75f)) << "caught three quarters of the way";
    const float late = onTheLine(second, secondFrom, "three quarters");
    EXPECT_NEAR(late, partner->timer.GetProgress(), 0.02f);
    EXPECT_GT(late, 0.7f);
    EXPECT_LT(late, 1.0f);
    EXPECT_TRUE(UntilIdle("shell_pairs")) << "the stars meet";
    Keep("shell_pairs_stars_met");
    EXPECT_TRUE(match->records.empty());
    // Looked at before the next frame: the game then deletes the stars the
    // move carried out of the room.
    const math::Vec2 met = second->GetWorldPosition(true);
    EXPECT_LT((met - meeting).Length(), 0.02f) << "the partner ends at the meeting";
    EXPECT_LT((first->GetWorldPosition(true) - meeting).Length(), 0.02f) << "and so does the mover";
    Frame();
    EXPECT_TRUE(pairs->departing.empty()) << "nothing is left waiting to go";
    EXPECT_EQ(stars[1]->item, nullptr) << "the partner is deleted once its move has let it go";
    CloseGame("shell_pairs");
  });
}

// The shell table's only pair: the two shells clicked leave the sand, fade
// into their icons and fly to meet halfway; the first icon flies on to a
// dish along the table's top and stays there.
TEST_F(ItemAnimsPlay, TheOnlyPairFliesAsIconsToMeetAndOnToADish) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* game = Opened("shell_only");
    ASSERT_NE(game, nullptr);
    auto* icons = dynamic_cast<hom::HOMMinigameItemAnimIconMove*>(game->GetItemAnim());
    ASSERT_NE(icons, nullptr) << "the data's icon_move";
    auto* pairs = dynamic_cast<hom::HOMMinigameCollection*>(game);
    ASSERT_NE(pairs, nullptr);
    for (int i = 0; i < 300 && (pairs->pieces.empty() || (Shown() && Shown()->IsAnimating())); ++i) Frame();
    std::vector<hom::CollectionPiece*> pair;
    for (hom::CollectionPiece* piece : pairs->pieces)
      if (piece->key == -1 && !piece->done && piece->item) pair.push_back(piece);
    ASSERT_EQ(pair.size(), 2u);
    hom::HOMItem* first = pair[0]->item;
    hom::HOMItem* second = pair[1]->item;
    ASSERT_NO_FATAL_FAILURE(ClickItem(first));
    ASSERT_NO_FATAL_FAILURE(ClickItem(second));
    ASSERT_EQ(Live<hom::HOMMinigameBase>("shell_only"), game);
    EXPECT_TRUE(pair[0]->done && pair[1]->done) << "the only pair is found";
    EXPECT_TRUE(icons->IsBusy()) << "the match flies as icons\n" << Log();
    ASSERT_EQ(icons->records.size(), 3u) << "two to the meeting, one on to a dish";
    EXPECT_TRUE(first->TempInvisible && second->TempInvisible) << "both shells leave the sand";
    hom::HOMMinigameItemAnimIconMove::IconRecord* a = icons->records[0].get();
    hom::HOMMinigameItemAnimIconMove::IconRecord* onward = icons->records[2].get();
    EXPECT_TRUE(a->icon.HasImage()) << "the shell's small icon";
    EXPECT_TRUE(a->picture.HasImage()) << "the shell's own picture first";
    const math::Vec2 start = a->start;
    const math::Vec2 meeting = a->end;
    const float way = (meeting - start).Length();
    ASSERT_GT(way, 0.01f);
    // Sampled twice on the way to the meeting: a quarter and three quarters.
    const auto until = [&](float progress) {
      for (int i = 0; i < 300 && !icons->records.empty() && icons->records[0].get() == a &&
                      a->flightTimer.GetProgress() < progress;
           ++i)
        Frame();
      return !icons->records.empty() && icons->records[0].get() == a;
    };
    ASSERT_TRUE(until(0.25f)) << "caught a quarter of the way";
    const float early = (a->icon.pos - start).Length() / way;
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(early, 0.6f);
    EXPECT_EQ(a->icon.colour >> 24, 0xFFu) << "the fade into the icon is over";
    EXPECT_EQ(a->picture.colour >> 24, 0u);
    Keep("shell_only_icons_flying");
    ASSERT_TRUE(until(0.75f)) << "caught three quarters of the way";
    const float late = (a->icon.pos - start).Length() / way;
    EXPECT_GT(late, early);
    EXPECT_GT(late, 0.5f);
    EXPECT_LT(late, 1.0f);
    EXPECT_TRUE(UntilIdle("shell_only")) << "the icons land";
    ASSERT_EQ(Live<hom::HOMMinigameBase>("shell_only"), game);
    ASSERT_EQ(icons->records.size(), 1u);
    EXPECT_EQ(icons->records[0].get(), onward);
    EXPECT_EQ(onward->icon.pos, onward->end) << "the icon stays on its dish";
    EXPECT_LT(onward->end.y, meeting.y) << "the dishes line the table's top";
    CloseGame("shell_only");
  });
}

// The balance's pans keep the books of a recipe group: after each trade the
// pans that weigh what they should are the group's complete names, each
// with its recipe applied (a glint on the gauge), and a pan that tips again
// leaves the list.
TEST_F(ItemAnimsPlay, ThePansThatWeighRightAreTheRecipeGroupsCompleteNames) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* opened = Opened("balance_pans");
    ASSERT_NE(opened, nullptr);
    auto* game = dynamic_cast<hom::HOMMinigameScaleSwap*>(opened);
    ASSERT_NE(game, nullptr);
    auto* books = dynamic_cast<hom::HOMMinigameRecipeGroupAnim*>(game->GetItemAnim());
    ASSERT_NE(books, nullptr) << "the data's recipe_group";
    for (int i = 0; i < 300 && Shown() && (Shown()->IsAnimating() || game->IsBusy()); ++i) Frame();
    const auto level = [&] {
      std::vector<std::string> names;
      for (const auto& group : game->groups)
        if (group->currentSum == group->targetSum) names.push_back(group->name);
      return names;
    };
    const auto sorted = [](std::vector<std::string> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    for (int move = 0; move < 2; ++move) {
      SCOPED_TRACE(move);
      hom::HOMItem* a = nullptr;
      hom::HOMItem* b = nullptr;
      ASSERT_TRUE(PickPans(game, a, b));
      ClickItem(a);
      ClickItem(b);
      if (Live<hom::HOMMinigameBase>("balance_pans") != opened) break;  // won
      Frames(3);
      EXPECT_EQ(sorted(books->groups), sorted(level())) << "the level pans, and only they";
      EXPECT_EQ(books->applied.size(), level().size()) << "one recipe applied per level pan";
      EXPECT_FALSE(books->IsBusy()) << "the books never hold the game up";
    }
    CloseGame("balance_pans");
  });
}

// The echo's chimes light and go dark through their two-frame sprites: a
// click on a tube plays "_to_on" from its first frame to its second, then
// the tube shows lit; a second click plays "_to_off" back to the still tube.
TEST_F(ItemAnimsPlay, TheEchosChimesLightAndGoDarkThroughTheirTwoFrames) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* opened = Opened("chimes_echo");
    ASSERT_NE(opened, nullptr);
    auto* echo = dynamic_cast<hom::HOMMinigameSimonSaysToggle*>(opened);
    ASSERT_NE(echo, nullptr);
    auto* toggle = dynamic_cast<hom::HOMMinigameItemAnimToggleSprite*>(echo->GetItemAnim());
    ASSERT_NE(toggle, nullptr) << "the data's toggle_sprite";
    bool demoToggled = false;
    for (int i = 0; i < 900 && (echo->IsDemoPlaying() || echo->demoPending || echo->roundOver || toggle->IsBusy());
         ++i) {
      demoToggled = demoToggled || !toggle->records.empty();
      Frame();
    }
    EXPECT_TRUE(demoToggled) << "the tune shown lights its chimes through the sprites";
    for (hom::SELECTION_ENTRY* entry : echo->correctSet)
      EXPECT_EQ(entry->item->Image, entry->item->Name) << "dark again once the tune is shown";
    ASSERT_FALSE(echo->correctSet.empty());
    hom::HOMItem* chime = echo->correctSet[0]->item;
    ASSERT_NE(chime, nullptr);
    for (const char* way : {"_to_on", "_to_off"}) {
      SCOPED_TRACE(way);
      // A click by hand, to watch the sprite from the frame it starts.
      const math::Vec2 at = CentreOf(chime);
      MoveTo(at.x, at.y);
      Frames(2);
      Button(SDL_MOUSEBUTTONDOWN);
      std::vector<int32_t> seen;
      for (int i = 0; i < 120 && (seen.empty() || !toggle->records.empty()); ++i) {
        Frame();
        if (i == 1) Button(SDL_MOUSEBUTTONUP);
        if (toggle->records.empty()) continue;
        hom::HOMMinigameItemAnimToggleSprite::ToggleRecord* record = toggle->records[0].get();
        EXPECT_EQ(record->sprite.name, chime->Name + way);
        EXPECT_FALSE(record->still) << "two frames";
        const int32_t frame = record->sprite.GetFrameIndex();
        if (seen.empty() || seen.back() != frame) seen.push_back(frame);
        if (frame == 1 && seen.size() == 2) Keep((std::string("chimes_echo") + way).c_str());
      }
      ASSERT_EQ(Live<hom::HOMMinigameBase>("chimes_echo"), opened);
      EXPECT_EQ(seen, (std::vector<int32_t>{0, 1})) << "from its first frame to its second\n" << Log();
      EXPECT_FALSE(toggle->IsBusy()) << "the record ends with its sprite";
      EXPECT_EQ(chime->Image, std::string(way) == "_to_on" ? chime->Name + "_lit" : chime->Name);
      Frames(3);
    }
    CloseGame("chimes_echo");
  });
}

// The bookshelf's pairs keep the books of a picking recipe: a half picked
// is an ingredient and its recipe makes the other half glint; let go, the
// half leaves the ingredients and its recipe the applied ones.
TEST_F(ItemAnimsPlay, AHalfPickedOnTheShelfIsAnIngredientUntilItIsLetGo) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* opened = Opened("shelf_pairs");
    ASSERT_NE(opened, nullptr);
    auto* game = dynamic_cast<hom::HOMMinigameHOPair*>(opened);
    ASSERT_NE(game, nullptr);
    auto* books = dynamic_cast<hom::HOMMinigameRecipeSelectAnim*>(game->GetItemAnim());
    ASSERT_NE(books, nullptr) << "the data's recipe_sel_reset";
    EXPECT_TRUE(books->resetMode);
    for (int i = 0; i < 300 && Shown() && Shown()->IsAnimating(); ++i) Frame();
    Frames(30);
    ASSERT_FALSE(game->sets.empty());
    hom::HOMItem* half = game->sets[0]->objects[0];
    hom::HOMItem* other = game->sets[0]->objects[1];
    ASSERT_NO_FATAL_FAILURE(ClickItem(half));
    ASSERT_TRUE(half->IsSelected());
    Frames(2);
    EXPECT_TRUE(books->Holds(half)) << "the picked half is an ingredient\n" << Log();
    ASSERT_EQ(books->applied.size(), 1u) << "its recipe holds";
    EXPECT_EQ(books->applied[0]->resultTarget, other->Name) << "and makes the other half glint";
    ASSERT_NO_FATAL_FAILURE(ClickItem(half));
    EXPECT_FALSE(half->IsSelected());
    Frames(2);
    EXPECT_FALSE(books->Holds(half)) << "let go, it leaves the ingredients";
    EXPECT_TRUE(books->applied.empty());
    // The pair found: both halves leave the shelf and the books.
    ASSERT_NO_FATAL_FAILURE(ClickItem(other));
    ASSERT_NO_FATAL_FAILURE(ClickItem(half));
    Frames(2);
    if (Live<hom::HOMMinigameBase>("shelf_pairs") == opened) {
      EXPECT_FALSE(books->Holds(half) || books->Holds(other));
      EXPECT_TRUE(books->applied.empty());
    }
    CloseGame("shelf_pairs");
  });
}

// The hall's bottles keep the books of an adding picking recipe: the right
// bottle picked is an ingredient and its label glints.
TEST_F(ItemAnimsPlay, ABottlePickedStaysAnIngredientOfTheAddingRecipe) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* opened = Opened("bottle_pick");
    ASSERT_NE(opened, nullptr);
    auto* game = dynamic_cast<hom::HOMMinigameSelectionBase*>(opened);
    ASSERT_NE(game, nullptr);
    auto* books = dynamic_cast<hom::HOMMinigameRecipeSelectAnim*>(game->GetItemAnim());
    ASSERT_NE(books, nullptr) << "the data's recipe_sel_add";
    EXPECT_TRUE(books->addMode);
    for (int i = 0; i < 300 && Shown() && (Shown()->IsAnimating() || game->IsBusy()); ++i) Frame();
    hom::SELECTION_ENTRY* pick = nullptr;
    for (hom::SELECTION_ENTRY* entry : game->entries)
      if (entry->item && !entry->decoy && game->IsInCorrectSet(entry)) pick = entry;
    if (!pick)
      for (hom::SELECTION_ENTRY* entry : game->entries)
        if (entry->item && !entry->decoy) pick = entry;
    ASSERT_NE(pick, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(pick->item));
    ASSERT_EQ(Live<hom::HOMMinigameBase>("bottle_pick"), opened);
    Frames(2);
    int32_t flags = 0;
    EXPECT_TRUE(game->GetItemState(pick->item, flags));
    EXPECT_TRUE(books->Holds(pick->item)) << "the bottle picked is an ingredient\n" << Log();
    ASSERT_EQ(books->applied.size(), 1u) << "its label glints";
    EXPECT_EQ(books->applied[0]->resultTarget, pick->item->Name);
    CloseGame("bottle_pick");
  });
}

// The chimes keep the books of their recipes: a tube of the tune rung right
// is an ingredient and glints; a key of the code pressed right likewise,
// and the adding recipe keeps it.
TEST_F(ItemAnimsPlay, ChimesAndKeysPlayedRightAreTheRecipesIngredients) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    for (const char* name : {"chimes_simon", "chimes_code"}) {
      SCOPED_TRACE(name);
      hom::HOMMinigameBase* opened = Opened(name);
      ASSERT_NE(opened, nullptr);
      auto* game = dynamic_cast<hom::HOMMinigameSimonSays*>(opened);
      ASSERT_NE(game, nullptr);
      auto* books = dynamic_cast<hom::HOMMinigameRecipeAnim*>(game->GetItemAnim());
      ASSERT_NE(books, nullptr) << "the data's recipe kind";
      EXPECT_EQ(books->addMode != 0, std::string(name) == "chimes_code");
      // Ready once the demo is over and the message box closed.
      bool ready = false;
      for (int i = 0; i < 1500 && !ready; ++i) {
        if (played_game::PlayedGame::Shown(gameflow::UIPopupManager::kPromptName) &&
            gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0) {
          ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok");
          Frames(5);
          continue;
        }
        ready = !game->IsDemoPlaying() && !game->demoPending && !game->roundOver && game->pendingMessage.empty() &&
                !game->correctSet.empty() && game->selected.size() < game->correctSet.size();
        if (!ready) Frame();
      }
      ASSERT_TRUE(ready) << Log();
      hom::HOMItem* right = game->correctSet[game->selected.size()]->item;
      ASSERT_NE(right, nullptr);
      ASSERT_NO_FATAL_FAILURE(ClickItem(right));
      ASSERT_EQ(Live<hom::HOMMinigameBase>(name), opened);
      Frames(2);
      std::string names;
      for (const std::string& n : books->Names()) names += n + " ";
      EXPECT_TRUE(books->Holds(right)) << right->Name << " played right; picks " << game->selected.size()
                                       << " ingredients " << names << " group " << books->finished << "\n" << Log();
      EXPECT_TRUE(std::any_of(books->applied.begin(), books->applied.end(),
                              [&](const hom::RecipeEntry* r) { return r->resultTarget == right->Name; }))
          << "its recipe glints on it";
      CloseGame(name);
    }
  });
}

// The lighthouse door's code keeps the books of a resetting recipe: a
// window set to its sign is an ingredient and glints.
TEST_F(ItemAnimsPlay, AWindowOfTheDoorsCodeSetRightIsTheRecipesIngredient) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    hom::HOMMinigameBase* opened = Opened("lighthouse_code");
    ASSERT_NE(opened, nullptr);
    auto* code = dynamic_cast<hom::HOMMinigameCombiVariSwitch*>(opened);
    ASSERT_NE(code, nullptr);
    auto* books = dynamic_cast<hom::HOMMinigameRecipeAnim*>(code->GetItemAnim());
    ASSERT_NE(books, nullptr) << "the data's recipe_reset";
    EXPECT_TRUE(books->resetMode);
    for (int i = 0; i < 300 && Shown() && (Shown()->IsAnimating() || code->IsBusy()); ++i) Frame();
    ASSERT_FALSE(code->pieces.empty());
    const auto& place = code->pieces[0];
    for (const auto& key : code->triggers)
      if (key.index == place->target) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(key.item));
        break;
      }
    ASSERT_EQ(Live<hom::HOMMinigameBase>("lighthouse_code"), opened);
    Frames(2);
    std::string names;
    for (const std::string& n : books->Names()) names += n + " ";
    EXPECT_TRUE(books->Holds(place->item)) << place->item->Name << " set right; ingredients " << names << "\n"
                                           << Log();
    EXPECT_TRUE(std::any_of(books->applied.begin(), books->applied.end(),
                            [&](const hom::RecipeEntry* r) { return r->resultTarget == place->item->Name; }))
        << "its recipe glints on it; ingredients " << names << " applied " << books->applied.size() << " dirty "
        << int(books->dirty) << " finished " << int(books->finished);
    CloseGame("lighthouse_code");
  });
}


// The check over the sample's rows: every row whose animation flies pieces
// (the appearance hooks are all such an animation answers) must see them
// fly when its game opens, whichever family the game is; a family that
// never hands its pieces to the animation fails here. Each flight of the
// direction kinds is caught twice on its way, nearer its place the second
// time, and lands on it.
TEST_F(ItemAnimsPlay, EverySampleRowThatFliesItsPiecesFliesThemIn) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(ToStudy());
        std::vector<std::string> rows;
        hom::MinigameData* data = hom::MinigameData::Instance();
        ASSERT_NE(data, nullptr);
        for (int i = 0; i < data->GetRecords().Count(); ++i)
          if (const hom::MinigameInfo* row = data->GetAt(i); row && util::ToLower(row->itemAnim).rfind("fly_", 0) == 0)
            rows.push_back(row->name);
        for (const char* named : {"torn_map", "torn_page", "bench_dominoes", "ship_build"})
          EXPECT_NE(std::find(rows.begin(), rows.end(), named), rows.end()) << named;
        for (const std::string& name : rows) {
          SCOPED_TRACE(name);
          hom::HOMMinigameBase* game = Opened(name.c_str());
          ASSERT_NE(game, nullptr);
          hom::HOMMinigameItemAnim* anim = game->GetItemAnim();
          ASSERT_NE(anim, nullptr) << "the row's animation is made";
          for (int i = 0; i < 300 && !anim->IsBusy(); ++i) Frame();
          EXPECT_TRUE(anim->IsBusy()) << "its pieces fly in (" << game->GetRecord()->type << ")\n" << Log();
          if (auto* fly = dynamic_cast<hom::HOMMinigameFlyAnim*>(anim); fly && !fly->flights.empty()) {
            hom::HOMItem* piece = fly->flights.back()->item;
            const auto flightOf = [&]() -> const hom::HOMMinigameFlyAnim::FlightRecord* {
              for (const auto& flight : fly->flights)
                if (flight->item == piece) return flight.get();
              return nullptr;
            };
            math::Vec2 place;
            float early = -1.0f;
            float late = -1.0f;
            for (int i = 0; i < 600 && late < 0.0f; ++i) {
              const hom::HOMMinigameFlyAnim::FlightRecord* flight = flightOf();
              if (!flight) break;
              place = flight->to;
              const float progress = flight->delayTimer.IsExpired() ? flight->flightTimer.GetProgress() : 0.0f;
              const float away = (piece->GetWorldPosition(true) - flight->to).Length();
              if (early < 0.0f && progress >= 0.2f && progress < 0.5f) {
                early = away;
                EXPECT_FALSE(piece->TempInvisible) << "seen while it flies";
              } else if (early >= 0.0f && progress >= 0.7f && progress < 1.0f) {
                late = away;
              }
              Frame();
            }
            EXPECT_GT(early, 0.0f) << "caught early on its way";
            EXPECT_GE(late, 0.0f) << "caught late on its way";
            EXPECT_LT(late, early) << "nearer its place";
            EXPECT_TRUE(UntilIdle(name.c_str())) << "every flight lands";
            EXPECT_LT((piece->GetWorldPosition(true) - place).Length(), 1e-4f) << "on its place";
          } else {
            EXPECT_TRUE(UntilIdle(name.c_str())) << "every piece arrives";
          }
          CloseGame(name.c_str());
        }
      });
}

}  // namespace
