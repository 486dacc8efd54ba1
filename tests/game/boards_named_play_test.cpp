// Boards played and misread with window events. A well file's blocks that
// the board cannot hold (outside it, a second in one cell, a colour no block
// has) are refused one by one, each named with the file, the row and the
// field, while the rest of the rug plays. A tangram whose file does not load
// is named, does not open, and the player is told it cannot be played. The
// weather vane's hint lights a wrong piece and the place it belongs, and the
// move stays the player's.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "game/wells/pz2_match3_well.h"
#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/room/hom_room.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_object.h"
#include "puzzle/well_block.h"

namespace {

class BoardsNamedPlay : public played_game::PlayedMinigame {
 protected:
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // The room's hint effects of the kind lit by a place rather than an item.
  static std::vector<hom::HOMItem*> PlaceHints(hom::HOMRoom* room) {
    std::vector<hom::HOMItem*> found;
    for (hom::HOMItem* item : room->GetItems().items)
      if (item && item->KindName == "effect" && item->Name == "vfx_hint_indirect") found.push_back(item);
    return found;
  }
  static bool Covers(const hom::HOMItem* item, const math::Vec2& point) {
    constexpr float kSlack = 0.002f;
    return point.x >= item->Position.x - kSlack && point.y >= item->Position.y - kSlack &&
           point.x <= item->Position.x + item->Size.x + kSlack && point.y <= item->Position.y + item->Size.y + kSlack;
  }
};

TEST_F(BoardsNamedPlay, ARugsBlocksThatTheBoardCannotHoldAreNamedRowByRow) {
  UseSampleCopy();
  const std::string first = "{ Type = \"match3\", Color = \"green\", X = 0, Y = 0, Width = 1, Height = 1, },";
  ASSERT_NO_FATAL_FAILURE(EditSample(
      "wells/rug_match.lua", first,
      first + "\n   { Type = \"match3\", Color = \"blue\", X = 40, Y = 0, Width = 1, Height = 1, },"
              "\n   { Type = \"match3\", Color = \"red\", X = 0, Y = 0, Width = 1, Height = 1, },"
              "\n   { Type = \"match3\", Color = \"mauve\", X = 3, Y = 9, Width = 1, Height = 1, },"
              "\n   { Type = \"match3\", Color = \"red\", X = 2, Y = 30, Width = 1, Height = 1, },"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    const size_t before = Log().size();
    hom::HOMItem* rug = Room()->FindItem("hall_rug");
    ASSERT_NE(rug, nullptr);
    Click(CentreOf(rug), played_game::kBriefClick);
    auto* game = UntilOpen<pz2::PZ2MinigameMatch3>("rug_match", "rug_matched");
    ASSERT_NE(game, nullptr) << Log();
    const std::string opened = Log().substr(before);
    for (const char* line : {
             "wells/rug_match.lua, Blocks row 2, X: cell 40, 0 lies outside the board of 29 x 17 cells; the block "
             "is dropped",
             "wells/rug_match.lua, Blocks row 3, X: cell 0, 0 already holds a block; the block is dropped",
             "wells/rug_match.lua, Blocks row 4, Color: 'mauve' is no block colour; the block is dropped",
             "wells/rug_match.lua, Blocks row 5, Y: cell 2, 30 lies outside the board of 29 x 17 cells; the block "
             "is dropped",
         })
      EXPECT_EQ(Count(opened, line), 1u) << line << "\n" << opened;
    EXPECT_EQ(Count(opened, "; the block is dropped"), 4u) << "the good rows say nothing\n" << opened;
    hom::HOMMatch3Well* board = game->GetMatchWell();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetBlock(0, 0), nullptr);
    EXPECT_EQ(board->GetBlock(0, 0)->colour, well::BlockColorFromName("green")) << "the first block keeps its cell";
  });
}

TEST_F(BoardsNamedPlay, ATangramWhoseFileDoesNotLoadIsNamedAndStaysShut) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("tangram/ship.lua", "Tangram = {", "while true do end\nTangram = {"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    const size_t before = Log().size();
    hom::HOMItem* seat = Room()->FindItem("hall_window_seat");
    ASSERT_NE(seat, nullptr);
    Click(CentreOf(seat), played_game::kBriefClick);
    Frames(60);
    EXPECT_EQ(Shown(), nullptr) << "no empty board opens";
    EXPECT_EQ(pz2::PZ2GameUI::Instance().GetMessage().text, u"MINIGAME_CANNOT_PLAY") << "the player is told";
    const std::string opened = Log().substr(before);
    EXPECT_EQ(Count(opened, "Minigame seat_tangram: its tangram file tangram/ship.lua does not run; the minigame "
                            "cannot be played"),
              1u)
        << opened;
    UntilRoomTakesInput();
    EXPECT_EQ(Room()->GetName(), "hall");
    EXPECT_FALSE(Room()->IsBusy(true)) << "the hall takes clicks";
  });
}

TEST_F(BoardsNamedPlay, TheVanesHintLightsAWrongPieceAndItsPlaceAndMovesNothing) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    hom::HOMItem* vaneItem = Room()->FindItem("garden_vane");
    ASSERT_NE(vaneItem, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(vaneItem));
    auto* vane = UntilOpen<hom::HOMMinigamePuzzleBase>("vane_boards", "vane_set");
    ASSERT_NE(vane, nullptr) << Log();
    // The first wrong piece of the first board that has one.
    puzzle::Puzzle* board = nullptr;
    const auto firstWrong = [&]() -> puzzle::PuzObjBase* {
      for (const auto& piece : vane->pieces) {
        auto* item = dynamic_cast<hom::HOMItemPuzzle*>(piece->item);
        if (!item || !item->GetBoard()) continue;
        for (puzzle::PuzObjBase* object : item->GetBoard()->objects.items)
          if (object && !object->IsCorrect()) {
            board = item->GetBoard();
            return object;
          }
      }
      return nullptr;
    };
    // One hint: the piece lit where it lies and, when it belongs elsewhere,
    // there too; nothing moves. Answers whether two places were lit.
    const auto hintOnce = [&](bool& apart) {
      puzzle::PuzObjBase* wrong = firstWrong();
      ASSERT_NE(wrong, nullptr) << "the vane is still unsolved";
      math::Vec2 home;
      ASSERT_TRUE(wrong->HintTarget(home));
      apart = home.x != wrong->Pos.x || home.y != wrong->Pos.y;
      const math::Vec2 pieceAt = board->ToScreen(wrong->Pos);
      const math::Vec2 homeAt = board->ToScreen(home);
      const math::Vec2 before = wrong->Pos;
      const float turnBefore = wrong->rotation.current;
      const std::vector<hom::HOMItem*> earlier = PlaceHints(vane->room);
      ASSERT_NO_FATAL_FAILURE(ClickHint());
      std::vector<hom::HOMItem*> lit;
      for (hom::HOMItem* effect : PlaceHints(vane->room))
        if (std::find(earlier.begin(), earlier.end(), effect) == earlier.end()) lit.push_back(effect);
      ASSERT_EQ(lit.size(), apart ? 2u : 1u) << "a " << wrong->GetTypeName() << "\n" << Log();
      bool onPiece = false, onHome = false;
      for (hom::HOMItem* effect : lit) {
        onPiece = onPiece || Covers(effect, pieceAt);
        onHome = onHome || Covers(effect, homeAt);
      }
      EXPECT_TRUE(onPiece) << "over the piece";
      EXPECT_TRUE(onHome) << "over the place it belongs";
      Frames(60);
      EXPECT_FALSE(wrong->IsCorrect()) << "the move is left to the player";
      EXPECT_FLOAT_EQ(wrong->Pos.x, before.x);
      EXPECT_FLOAT_EQ(wrong->Pos.y, before.y);
      EXPECT_FLOAT_EQ(wrong->rotation.current, turnBefore);
      EXPECT_FALSE(vane->over);
    };
    bool apart = false;
    ASSERT_NO_FATAL_FAILURE(hintOnce(apart));
    // The pieces that turn where they stand put right (as the player does),
    // the next hint points from a piece to the place it must go.
    for (int guard = 0; guard < 20 && !apart; ++guard) {
      puzzle::PuzObjBase* wrong = firstWrong();
      ASSERT_NE(wrong, nullptr);
      math::Vec2 home;
      ASSERT_TRUE(wrong->HintTarget(home));
      if (home.x != wrong->Pos.x || home.y != wrong->Pos.y) {
        ASSERT_NO_FATAL_FAILURE(hintOnce(apart));
        break;
      }
      board->SolveOne();
      for (int i = 0; i < 600 && !wrong->IsCorrect(); ++i) Frame();
      ASSERT_TRUE(wrong->IsCorrect());
    }
    EXPECT_TRUE(apart) << "a piece that must move was hinted";
  });
}

}  // namespace
