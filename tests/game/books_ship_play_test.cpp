// The puzzle books on the study's shelf and the ship model on the hall's
// cabinet, played as a player plays them with window events: the books'
// pages laid while their bookmarks hold them open, the album's photos
// turned by its arrows, the cube turned to its side faces, until the books
// are done; the ship's hull, masts and sails in their order (a sail laid
// too early goes back and the slip says the order is wrong), then its
// rigging round by round, until the ship is built.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "core/utf.h"
#include "core/vec.h"
#include "game/played_minigame.h"
#include "hom/minigame/anim/hom_item_anim_fly.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/minigame/jigsaw/hom_minigame_ordered_jigsaw.h"
#include "hom/minigame/jigsaw/hom_minigame_tabbed_jigsaw.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_text.h"
#include "hom/play/room/hom_room.h"

namespace {

using hom::HOMMinigameGenTabbedJigsaw;
using hom::HOMMinigameJigsaw;
using Piece = HOMMinigameJigsaw::JIGSAW_PIECE;

class BooksAndShipPlay : public played_game::PlayedMinigame {
 protected:
  // The piece taken where it lies and let go over its home, the pointer
  // moving in steps as a hand does.
  void DragHome(Piece* piece) {
    const math::Vec2 from = CentreOf(piece->item);
    const math::Vec2 to = piece->homePos + piece->item->Size * 0.5f;
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    Frames(20);
    Button(SDL_MOUSEBUTTONUP);
    Frames(8);
  }
  static std::vector<Piece*> PiecesOf(HOMMinigameJigsaw& game, const std::string& tab) {
    std::vector<Piece*> found;
    for (const auto& piece : game.pieces)
      if (piece->item && !piece->decoy && piece->tagValue == tab) found.push_back(piece.get());
    return found;
  }
  // Every piece of the page now open dragged home.
  // The page just opened flies in from the named side (along axis 0 for x,
  // 1 for y; sign -1 from the left or top, +1 from the right or bottom):
  // sampled at a quarter and at three quarters of its flight, it is still on
  // that side and closer the later; then it lands at its place, and the page
  // it replaces is gone.
  void WatchFlyIn(HOMMinigameJigsaw& game, hom::HOMItem* page, int axis, float sign, hom::HOMItem* leaving) {
    ASSERT_NE(page, nullptr);
    auto* fly = dynamic_cast<hom::HOMMinigameFlyAnim*>(game.GetItemAnim());
    ASSERT_NE(fly, nullptr) << "the game's fly animation";
    const auto flight = [&]() -> const hom::HOMMinigameFlyAnim::FlightRecord* {
      for (const auto& f : fly->flights)
        if (f->item == page && !f->hiddenAfter) return f.get();
      return nullptr;
    };
    ASSERT_NE(flight(), nullptr) << page->GetName() << " flies in\n" << Log();
    const math::Vec2 home = flight()->to;
    float was = 0.0f;
    for (const float at : {0.25f, 0.75f}) {
      SCOPED_TRACE(at);
      for (int i = 0; i < 120 && flight() &&
                      (flight()->delayTimer.remaining >= 0.0f || flight()->flightTimer.GetProgress() < at);
           ++i)
        Frame();
      ASSERT_NE(flight(), nullptr) << "still flying";
      EXPECT_LT(flight()->flightTimer.GetProgress(), at + 0.1f);
      const math::Vec2 p = page->GetWorldPosition(true);
      const float off = (axis == 0 ? p.x - home.x : p.y - home.y) * sign;
      EXPECT_GT(off, 0.05f) << "on the side it comes from";
      if (at > 0.5f) {
        EXPECT_LT(off, was) << "closer at three quarters";
      }
      was = off;
      EXPECT_TRUE(page->IsVisible());
    }
    for (int i = 0; i < 120 && fly->IsBusy(); ++i) Frame();
    EXPECT_FALSE(fly->IsBusy());
    EXPECT_LT((page->GetWorldPosition(true) - home).Length(), 1e-3f) << "landed at its place";
    EXPECT_TRUE(page->IsVisible());
    if (leaving) {
      EXPECT_FALSE(leaving->IsVisible()) << leaving->GetName() << " has flown away";
    }
  }
  void LayPage(HOMMinigameJigsaw& game, const std::string& tab) {
    const std::vector<Piece*> pieces = PiecesOf(game, tab);
    ASSERT_FALSE(pieces.empty()) << tab;
    for (Piece* piece : pieces) {
      SCOPED_TRACE(piece->item->Name);
      ASSERT_NO_FATAL_FAILURE(DragHome(piece));
      EXPECT_TRUE(piece->placed);
    }
  }
  void UntilHeld(const char* keyword) {
    for (int i = 0; i < 600 && !Holds(keyword); ++i) Frame();
    EXPECT_TRUE(Holds(keyword)) << keyword << "\n" << Log();
  }
  static std::string LineText(hom::HOMItemText* line) { return util::ToUtf8(line->text.displayText); }
};

TEST_F(BooksAndShipPlay, ThePuzzleBooksPagesAlbumAndCubeAreLaidInTurn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    num::CRandom::Seed(31);
    ASSERT_NE(Room()->FindItem("study_books"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("study_books")));

    // The pages: one open at a time, its bookmark opening it.
    auto* pages = UntilOpen<HOMMinigameGenTabbedJigsaw>("book_pages", "book_pages_done");
    ASSERT_NE(pages, nullptr);
    hom::HOMRoom* book = pages->GetRoom();
    ASSERT_EQ(pages->orderedTabs.size(), 3u);
    ASSERT_EQ(pages->triggers.size(), 3u);
    EXPECT_TRUE(pages->exclusiveTriggers);
    EXPECT_EQ(pages->currentTab, 0);
    EXPECT_TRUE(book->FindItem("bp_page_1")->Visible);
    EXPECT_FALSE(book->FindItem("bp_page_2")->Visible);
    Keep("book_pages_start");
    // A piece of the second page laid home while the first is open does not
    // count.
    Piece* early = PiecesOf(*pages, "page2").front();
    ASSERT_NO_FATAL_FAILURE(DragHome(early));
    EXPECT_FALSE(early->placed) << "its page is closed";
    // A click on the open page itself opens nothing: only bookmarks do.
    ASSERT_NO_FATAL_FAILURE(ClickItem(book->FindItem("bp_page_1")));
    EXPECT_EQ(pages->currentTab, 0);
    for (int page = 1; page <= 3; ++page) {
      const std::string n = std::to_string(page);
      SCOPED_TRACE("page " + n);
      if (page > 1) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(book->FindItem("bp_mark_" + n)));
      }
      if (page == 2) {
        ASSERT_NO_FATAL_FAILURE(WatchFlyIn(*pages, book->FindItem("bp_page_2"), 0, -1.0f, book->FindItem("bp_page_1")));
      }
      ASSERT_EQ(pages->currentTab, page - 1);
      EXPECT_TRUE(book->FindItem("bp_page_" + n)->Visible);
      ASSERT_NO_FATAL_FAILURE(LayPage(*pages, "page" + n));
      if (page == 2) Keep("book_pages_second");
    }
    ASSERT_NO_FATAL_FAILURE(UntilHeld("book_pages_done"));

    // The album: its arrows step through the photos, no further than the
    // ends, and an arrow that would do nothing is hidden.
    auto* album = UntilOpen<hom::HOMMinigameTabbedJigsawScroll>("book_album", "book_album_done");
    ASSERT_NE(album, nullptr);
    hom::HOMRoom* photos = album->GetRoom();
    EXPECT_TRUE(album->disableLoop);
    EXPECT_TRUE(album->hideTriggers);
    EXPECT_EQ(album->currentTab, 0);
    EXPECT_FALSE(photos->FindItem("ba_prev")->Visible);
    EXPECT_FALSE(photos->FindItem("ba_first")->Visible);
    EXPECT_TRUE(photos->FindItem("ba_next")->Visible);
    Keep("book_album_start");
    ASSERT_NO_FATAL_FAILURE(LayPage(*album, "photo1"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(photos->FindItem("ba_last")));
    ASSERT_NO_FATAL_FAILURE(
        WatchFlyIn(*album, photos->FindItem("ba_photo_3"), 0, 1.0f, photos->FindItem("ba_photo_1")));
    EXPECT_EQ(album->currentTab, 2);
    EXPECT_FALSE(photos->FindItem("ba_next")->Visible);
    EXPECT_FALSE(photos->FindItem("ba_last")->Visible);
    EXPECT_TRUE(photos->FindItem("ba_prev")->Visible);
    ASSERT_NO_FATAL_FAILURE(LayPage(*album, "photo3"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(photos->FindItem("ba_prev")));
    EXPECT_EQ(album->currentTab, 1);
    Keep("book_album_second");
    ASSERT_NO_FATAL_FAILURE(LayPage(*album, "photo2"));
    ASSERT_NO_FATAL_FAILURE(UntilHeld("book_album_done"));

    // The cube: it starts on its front; "right" and "left" turn to those
    // faces, "up" to the back.
    auto* cube = UntilOpen<hom::HOMMinigameTabbedJigsawCube>("book_cube", "books_done");
    ASSERT_NE(cube, nullptr);
    hom::HOMRoom* faces = cube->GetRoom();
    ASSERT_EQ(cube->orderedTabs.size(), 6u);
    ASSERT_NE(cube->CurrentTab(), nullptr);
    EXPECT_EQ(cube->CurrentTab()->name, "front");
    Keep("book_cube_front");
    ASSERT_NO_FATAL_FAILURE(LayPage(*cube, "front"));
    struct Turn {
      const char* arrow;
      const char* face;
    };
    for (const Turn& turn : {Turn{"bc_right", "right"}, Turn{"bc_up", "back"}, Turn{"bc_left", "left"}}) {
      SCOPED_TRACE(turn.arrow);
      ASSERT_NO_FATAL_FAILURE(ClickItem(faces->FindItem(turn.arrow)));
      if (std::string(turn.face) == "right") {
        ASSERT_NO_FATAL_FAILURE(WatchFlyIn(*cube, faces->FindItem("bc_face_right"), 1, -1.0f,
                                           faces->FindItem("bc_face_front")));
      }
      ASSERT_NE(cube->CurrentTab(), nullptr);
      EXPECT_EQ(cube->CurrentTab()->name, turn.face);
      EXPECT_TRUE(faces->FindItem(std::string("bc_face_") + turn.face)->Visible);
      EXPECT_FALSE(faces->FindItem("bc_face_front")->Visible);
      if (std::string(turn.face) == "back") Keep("book_cube_back");
      ASSERT_NO_FATAL_FAILURE(LayPage(*cube, turn.face));
    }
    ASSERT_NO_FATAL_FAILURE(UntilHeld("books_done"));
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the books close once done";
  });
}

TEST_F(BooksAndShipPlay, TheShipModelIsBuiltInOrderThenRiggedRoundByRound) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    num::CRandom::Seed(47);
    ASSERT_NE(Room()->FindItem("ship_model"), nullptr);
    Keep("hall_ship_model");
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("ship_model")));

    auto* build = UntilOpen<hom::HOMMinigameOrderedJigsaw>("ship_build", "ship_build_done");
    ASSERT_NE(build, nullptr);
    // Its parts gather in onto the slip first; the hand waits for them.
    for (int i = 0; i < 600 && build->IsBusy(); ++i) Frame();
    ASSERT_FALSE(build->IsBusy()) << "the parts arrive";
    hom::HOMRoom* slip = build->GetRoom();
    auto piece = [&](const char* name) { return build->FindPiece(slip->FindItem(name)); };
    ASSERT_EQ(build->pieces.size(), 5u);
    for (const char* name : {"hull", "mast_fore", "mast_main", "sail_fore", "sail_main"})
      ASSERT_NE(piece(name), nullptr) << name;
    auto* line = dynamic_cast<hom::HOMItemText*>(slip->FindItem("ship_build_message"));
    ASSERT_NE(line, nullptr) << "the slip's message line";
    EXPECT_EQ(LineText(line), "");
    Keep("ship_build_start");
    // A sail laid before its masts goes back where it lay, and the slip
    // says the order is wrong.
    Piece* sail = piece("sail_fore");
    const math::Vec2 lay = sail->item->Position;
    ASSERT_NO_FATAL_FAILURE(DragHome(sail));
    for (int i = 0; i < 60 && sail->item->Position != lay; ++i) Frame();
    EXPECT_FALSE(sail->placed);
    EXPECT_EQ(sail->item->Position, lay) << "sent back where it lay";
    Frames(3);
    EXPECT_EQ(line->Image, "wrong_order");
    EXPECT_EQ(LineText(line), "Not yet: first the hull, then the masts, then the sails.");
    Keep("ship_build_wrong_order");
    // In their order every part goes down.
    for (const char* name : {"hull", "mast_fore", "mast_main", "sail_fore", "sail_main"}) {
      SCOPED_TRACE(name);
      ASSERT_NO_FATAL_FAILURE(DragHome(piece(name)));
      EXPECT_TRUE(piece(name)->placed);
      if (std::string(name) == "mast_main") Keep("ship_build_masts");
    }
    ASSERT_NO_FATAL_FAILURE(UntilHeld("ship_build_done"));

    // The rigging: the jibs, then the deck's wheel and boat with the deck
    // shown for that round only, then the flags.
    auto* rigging = UntilOpen<hom::HOMMinigameMultiroundJigsaw>("ship_rigging", "ship_built");
    ASSERT_NE(rigging, nullptr);
    hom::HOMRoom* ship = rigging->GetRoom();
    hom::HOMItem* deck = ship->FindItem("rig_deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(rigging->FindPiece(deck), nullptr) << "the deck is a background";
    EXPECT_FALSE(deck->IsVisible());
    EXPECT_EQ(rigging->currentRound, 1);
    Keep("ship_rigging_start");
    for (int32_t round = 1; round <= 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      ASSERT_EQ(rigging->currentRound, round);
      std::vector<Piece*> pieces;
      for (const auto& owned : rigging->pieces)
        if (hom::HOMMinigameMultiroundJigsaw::RoundOf(owned.get()) == round) pieces.push_back(owned.get());
      ASSERT_EQ(pieces.size(), 2u);
      // A later round's piece laid home now does not count.
      if (round == 1) {
        for (const auto& owned : rigging->pieces)
          if (hom::HOMMinigameMultiroundJigsaw::RoundOf(owned.get()) == 3) {
            ASSERT_NO_FATAL_FAILURE(DragHome(owned.get()));
            EXPECT_FALSE(owned->placed) << "its round is to come";
            break;
          }
      }
      for (Piece* p : pieces) {
        SCOPED_TRACE(p->item->Name);
        ASSERT_NO_FATAL_FAILURE(DragHome(p));
        EXPECT_TRUE(p->placed);
      }
      Frames(30);
      if (round == 1) {
        EXPECT_EQ(rigging->currentRound, 2);
        EXPECT_TRUE(deck->IsVisible()) << "the deck shows in the second round";
        Keep("ship_rigging_deck");
      } else if (round == 2) {
        EXPECT_EQ(rigging->currentRound, 3);
        // It fades away.
        for (int i = 0; i < 300 && deck->IsVisible(); ++i) Frame();
        EXPECT_FALSE(deck->IsVisible()) << "and only then";
      }
    }
    ASSERT_NO_FATAL_FAILURE(UntilHeld("ship_built"));
    Keep("ship_rigging_done");
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the model closes once rigged";
  });
}

}  // namespace
