// The jigsaws with an order: pieces waiting for others ("BlockedBy"), the
// solve placing them pass by pass, rounds of pieces ("Round") with their
// backgrounds ("Bg"), and the sorting jigsaw's areas ("jigsaw_sort").

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "core/utf.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw_sort.h"
#include "hom/minigame/jigsaw/hom_minigame_ordered_jigsaw.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameJigsaw;
using hom::HOMMinigameMultiroundJigsaw;
using hom::HOMMinigameOrderedJigsaw;
using testing_util::LogCapture;
using Piece = HOMMinigameJigsaw::JIGSAW_PIECE;

// A UI that writes down the messages it is asked to show.
class MessageUI : public minigame_base_test::TestUI {
 public:
  using TestUI::TestUI;
  // Writes to the journal shared with the other test helpers, so a message can be looked for among
  // the lines from Take.
  void ShowMessage(const std::u16string& text, const std::u16string&) override {
    room_test::Journal().push_back("message " + util::ToUtf8(text));
  }
};

// One entry of the item list: the item's name and its CustomData.
struct Row {
  std::string item;
  std::string data;
};

// Drives the game by calls and not by pointer answers: pieces are set down directly and handed to
// DropPiece. As in any jigsaw test, Board writes the data first, Make builds the game and Start
// lays it out.
class OrderedJigsawTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(9);
    poll_ = HOMMinigameJigsaw::Poll();
    // The poll reports nothing, so ticking never picks up a piece. The cast makes the lambda
    // return int32_t, which it must for converting to the hook's function pointer type.
    HOMMinigameJigsaw::Poll() = [](HOMMinigameJigsaw*, int32_t, math::Vec2&, hom::HOMItem*&) {
      return static_cast<int32_t>(hom::DragSessionRegistry::kNothing);
    };
    // Four scatter places; two areas of type 0 and one of type 1.
    Write("layouts/ordered.lua",
          "Waypoints = {"
          " { UID = 1, Pos = { 0.2, 0.9 }, Type = 0 }, { UID = 2, Pos = { 0.4, 0.9 }, Type = 0 },"
          " { UID = 3, Pos = { 0.6, 0.9 }, Type = 0 }, { UID = 4, Pos = { 0.8, 0.9 }, Type = 0 } }"
          " Volumes = {"
          " { From = { 0.0, 0.0 }, To = { 0.3, 0.3 }, Type = 0 },"
          " { From = { 0.5, 0.0 }, To = { 0.8, 0.3 }, Type = 0 },"
          " { From = { 0.0, 0.5 }, To = { 0.3, 0.8 }, Type = 1 } }");
  }
  void TearDown() override {
    HOMMinigameJigsaw::Poll() = poll_;
    hom::DragSessionRegistry::Instance().DeleteAll();
    MinigameTest::TearDown();
  }
  // Pieces in a row along the top, each at home where it is made.
  void Board(const std::string& kind, const std::vector<Row>& rows, const std::string& parameters) {
    std::string entries;
    float x = 0.0f;
    for (const Row& row : rows) {
      entries += "{ Name = 'parts', Item = '" + row.item + "', CustomData = '" + row.data + "' },";
      // x moves on only when an item is made, so the first new one lies at 0.1. Items from an
      // earlier Board are kept, and a new one in a later Board begins at 0.1 again, even on top of
      // an old one.
      if (!room.FindItem(row.item)) Item(row.item, 10, {x += 0.1f, 0.1f}, {0.1f, 0.1f});
    }
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'parts', Layout = 'ordered', Parameters = '" +
              parameters + "' }");
  }
  template <class Kind>
  std::unique_ptr<Kind> Make(const std::string& kind) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  Piece* PieceOf(HOMMinigameJigsaw& game, const std::string& name) { return game.FindPiece(room.FindItem(name)); }
  // Dropped at home by the pointer; the right or wrong report a frame on.
  static void DropHome(HOMMinigameJigsaw& game, Piece* piece) {
    // DropPiece is called as if pointer 0 had let go. The one tick is enough for a right piece to
    // count as placed; tests tick once more where they need the report or what follows from it.
    piece->item->SetPosition(piece->homePos, true);
    game.DropPiece(piece, 0);
    game.Tick(0.02f);
  }
  // Returns a copy of the names still waited for. The list shrinks as those pieces are placed.
  static std::vector<std::string> Blockers(Piece* piece) { return HOMMinigameOrderedJigsaw::Ordered(piece)->blockedBy; }

  HOMMinigameJigsaw::PointerPoll poll_ = nullptr;
};

TEST_F(OrderedJigsawTest, TheWaitListIsReadFromTheCustomData) {
  struct Case {
    const char* data;
    const char* parameters;
    std::vector<std::string> blockers;
    bool decoy;
  };
  // The key is read without regard to case and the names are split at comma, colon or bar. A
  // BlockedBy nested in the brackets of a picture name counts only with CustomCorrectSprite, while
  // one nested behind decoy is read without it.
  const Case cases[] = {
      {"BlockedBy[a,b]", "", {"a", "b"}, false},
      {"blockedby[a:b|c]", "", {"a", "b", "c"}, false},
      {"BlockedBy[]", "", {}, false},
      {"edge", "", {}, false},
      {"sprite_b[BlockedBy[a]]", "CustomCorrectSprite", {"a"}, false},
      {"sprite_b[BlockedBy[a]]", "", {}, false},
      {"decoy[BlockedBy[a]]", "", {"a"}, true},
  };
  for (const Case& c : cases) {
    Board("ordered_jigsaw", {{"p", c.data}}, c.parameters);
    auto game = Make<HOMMinigameOrderedJigsaw>("ordered_jigsaw");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Blockers(game->pieces[0].get()), c.blockers) << c.data << " " << c.parameters;
    EXPECT_EQ(game->pieces[0]->decoy, c.decoy) << c.data;
    // No case asks for this option; the ordered jigsaw turns it on by itself.
    EXPECT_TRUE(game->alwaysReshuffle);
  }
}

// The mast waits for the hull. Dropped at home too soon it is wrong, gets the message wrong_order
// and goes back to where it was scattered. Dropped elsewhere it is wrong without the message.
TEST_F(OrderedJigsawTest, APieceDroppedHomeTooEarlyIsWrongAndSaysSo) {
  Board("ordered_jigsaw", {{"hull", "edge"}, {"mast", "BlockedBy[hull]"}}, "EnableDragReturn");
  auto game = Make<HOMMinigameOrderedJigsaw>("ordered_jigsaw");
  MessageUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  Piece* hull = PieceOf(*game, "hull");
  Piece* mast = PieceOf(*game, "mast");
  EXPECT_FALSE(game->IsPieceHintable(mast));
  // Throws away what Start wrote, so that the lines read later come from the drop.
  minigame_base_test::Take();
  DropHome(*game, mast);
  game->Tick(0.02f);
  EXPECT_FALSE(mast->placed);
  std::vector<std::string> lines = minigame_base_test::Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "message wrong_order"), lines.end());
  EXPECT_NE(mast->item->Position, mast->homePos) << "sent back where it lay";
  // Dropped somewhere else it is only wrong.
  mast->item->SetPosition({0.5f, 0.5f}, true);
  game->DropPiece(mast, 0);
  game->Tick(0.02f);
  lines = minigame_base_test::Take();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "message wrong_order"), lines.end());
  // Once the hull is down the mast goes home.
  DropHome(*game, hull);
  game->Tick(0.02f);
  EXPECT_TRUE(hull->placed);
  // Placing the hull took its name off the mast's list, which is what makes the mast correct now.
  EXPECT_TRUE(Blockers(mast).empty());
  DropHome(*game, mast);
  EXPECT_TRUE(mast->placed);
  game->SetUI(nullptr);
}

// Each pass goes through the pieces in list order and adds one automator. In the order a, b, c
// each piece frees the next within one pass. In the order c, b, a the first pass places only a,
// the second b and the third c. A piece waiting for a name not in the list is never placed, and
// the solve stops.
TEST_F(OrderedJigsawTest, TheSolvePlacesAChainPassByPass) {
  struct Case {
    std::vector<Row> rows;
    size_t passes;
  };
  const Case cases[] = {
      {{{"a", "edge"}, {"b", "BlockedBy[a]"}, {"c", "BlockedBy[b]"}}, 1},
      {{{"c", "BlockedBy[b]"}, {"b", "BlockedBy[a]"}, {"a", "edge"}}, 3},
      {{{"a", "edge"}, {"x", "BlockedBy[nobody]"}}, 1},
  };
  for (const Case& c : cases) {
    Board("ordered_jigsaw", c.rows, "");
    auto game = Make<HOMMinigameOrderedJigsaw>("ordered_jigsaw");
    game->Start();
    game->Solve();
    EXPECT_EQ(game->GetAutomators().size(), c.passes) << c.rows[0].item << " first";
    // Checked without a tick: Solve marks the pieces placed at once, before its automators have
    // run.
    for (const auto& piece : game->pieces)
      EXPECT_EQ(piece->placed, piece->item->Name != "x") << piece->item->Name << " (x waits for nobody there)";
  }
}

// A piece without a Round key belongs to round 1. Unlike BlockedBy, the keys Round and Bg must be
// written with their capitals, so "low" is a piece of round 1 and "bg_low" an ordinary piece.
TEST_F(OrderedJigsawTest, RoundsFollowEachOtherAndAGapStallsThem) {
  Board("multiround_jigsaw",
        {{"r1", "edge"},
         {"r2", "Round[2]"},
         {"r3", "Round[3]|BlockedBy[r2]"},
         {"deck", "Bg|Round[2]"},
         {"low", "round[2]"},
         {"bg_low", "bg"},
         {"lure", "decoy|Round[2]"}},
        "");
  auto game = Make<HOMMinigameMultiroundJigsaw>("multiround_jigsaw");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->FindPiece(room.FindItem("deck")), nullptr) << "a background is no piece";
  ASSERT_EQ(game->backgrounds.size(), 1u);
  EXPECT_FALSE(room.FindItem("deck")->Visible) << "shown only in round 2";
  EXPECT_EQ(HOMMinigameMultiroundJigsaw::RoundOf(PieceOf(*game, "low")), 1) << "lower-case keys are not keys";
  EXPECT_NE(PieceOf(*game, "bg_low"), nullptr);
  EXPECT_TRUE(PieceOf(*game, "lure")->decoy);
  EXPECT_EQ(HOMMinigameMultiroundJigsaw::RoundOf(PieceOf(*game, "lure")), 2);
  EXPECT_EQ(Blockers(PieceOf(*game, "r3")), (std::vector<std::string>{"r2"}));
  game->Start();
  // Round 2's piece at home in round 1 is not right.
  Piece* r2 = PieceOf(*game, "r2");
  // Left lying at home, so that the same position can be checked again once round 2 has begun.
  r2->item->SetPosition(r2->homePos, true);
  EXPECT_FALSE(game->IsPieceCorrect(r2));
  // These are the three pieces of round 1; the round moves on only when the last of them is
  // placed.
  for (const char* name : {"r1", "low", "bg_low"}) DropHome(*game, PieceOf(*game, name));
  game->Tick(0.02f);
  EXPECT_EQ(game->currentRound, 2);
  EXPECT_TRUE(game->IsPieceCorrect(r2));
  // r2 is the only piece round 2 needs, since the lure is a decoy and does not hold the round up.
  // Placing it also frees r3.
  DropHome(*game, r2);
  game->Tick(0.02f);
  EXPECT_EQ(game->currentRound, 3);
  DropHome(*game, PieceOf(*game, "r3"));
  game->Tick(0.02f);
  EXPECT_EQ(game->currentRound, 3) << "the last round starts none after it";
  game->CheckFinished();
  EXPECT_TRUE(game->won);

  // Without a round 2, round 3 is never reached.
  game.reset();
  Board("multiround_jigsaw", {{"r1", "edge"}, {"r3", "Round[3]"}}, "");
  auto gap = Make<HOMMinigameMultiroundJigsaw>("multiround_jigsaw");
  gap->Start();
  DropHome(*gap, PieceOf(*gap, "r1"));
  gap->Tick(0.02f);
  // The round number goes up by one and does not skip to the next round that has pieces. Round 2
  // has none, so nothing is ever placed to end it, and r3 can be neither placed nor hinted.
  EXPECT_EQ(gap->currentRound, 2);
  DropHome(*gap, PieceOf(*gap, "r3"));
  gap->Tick(0.02f);
  EXPECT_FALSE(PieceOf(*gap, "r3")->placed);
  EXPECT_EQ(gap->GiveHint(0), 0);
  gap->CheckFinished();
  EXPECT_FALSE(gap->won);
}

// The number counts from one and the area types from zero: "1" means type 0, and "spade[2]" means
// type 1 with tag value "2". "3" would be type 2, which the layout lacks, so that piece becomes a
// decoy.
TEST_F(OrderedJigsawTest, SortedPiecesBelongAnywhereInTheirArea) {
  Board("jigsaw_sort", {{"seed", "1"}, {"any", ""}, {"tool", "spade[2]"}, {"lost", "3"}}, "RotateAngles[4]");
  LogCapture log;
  auto game = Make<hom::HOMMinigameJigsawSort>("jigsaw_sort");
  ASSERT_NE(game, nullptr);
  // RotateAngles[4] was asked for, but this kind of jigsaw runs without rotation.
  EXPECT_EQ(game->rotateAngles, -1);
  game->Start();
  EXPECT_FALSE(PieceOf(*game, "any")->decoy) << "no CustomData: any area";
  EXPECT_TRUE(PieceOf(*game, "lost")->decoy);
  EXPECT_TRUE(log.Contains("Could not find volume 3 for item 'lost'; making it a decoy..."));
  EXPECT_EQ(PieceOf(*game, "tool")->tagValue, "2");
  // Its home is the middle of one of the three areas.
  Piece* any = PieceOf(*game, "any");
  // homePos is the corner, so half the size is added to get the middle to compare with the centres
  // of the areas.
  const math::Vec2 middle = any->homePos + any->item->Size * 0.5f;
  bool inArea = false;
  for (const math::Vec2 centre : {math::Vec2(0.15f, 0.15f), math::Vec2(0.65f, 0.15f), math::Vec2(0.15f, 0.65f)})
    inArea = inArea || (std::fabs(middle.x - centre.x) < 1e-5f && std::fabs(middle.y - centre.y) < 1e-5f);
  EXPECT_TRUE(inArea) << middle.x << ", " << middle.y;
  // The home is the middle of an area of the piece's type.
  Piece* tool = PieceOf(*game, "tool");
  // The area of type 1 runs from (0, 0.5) to (0.3, 0.8) with its centre at (0.15, 0.65). Less half
  // the piece, 0.05 each way, the corner is (0.1, 0.6).
  EXPECT_NEAR(tool->homePos.x, 0.1f, 1e-5f);
  EXPECT_NEAR(tool->homePos.y, 0.6f, 1e-5f);
  struct Case {
    const char* item;
    math::Vec2 at;
    // Strict, the whole piece must lie inside the area; loose, its centre is enough. At x = 0.24
    // the piece reaches 0.34, past the edge at 0.3, but its centre is at 0.29. At 0.26 the centre
    // is at 0.31 and loose fails too.
    bool loose;
    bool correct;
  };
  const Case cases[] = {
      {"seed", {0.55f, 0.05f}, false, true},   // inside the second area of type 0
      {"seed", {0.24f, 0.05f}, false, false},  // over the first area's edge
      {"seed", {0.24f, 0.05f}, true, true},    // but its centre is inside
      {"seed", {0.26f, 0.05f}, true, false},   // centre outside
      {"seed", {0.05f, 0.55f}, false, false},  // in the other type's area
      {"any", {0.05f, 0.55f}, false, true},    // anywhere
      {"tool", {0.15f, 0.65f}, false, true},
  };
  for (const Case& c : cases) {
    // Switched on the running game, as the check reads it on each call.
    game->looseVolume = c.loose;
    Piece* piece = PieceOf(*game, c.item);
    piece->item->SetPosition(c.at, true);
    EXPECT_EQ(game->IsPieceCorrect(piece), c.correct) << c.item << " at " << c.at.x << ", " << c.at.y;
  }
  // Naming the correct picture, a piece needs its number in brackets.
  game.reset();
  Board("jigsaw_sort", {{"bare", "spade"}, {"seed", "1"}}, "CustomCorrectSprite");
  LogCapture warned;
  auto sprites = Make<hom::HOMMinigameJigsawSort>("jigsaw_sort");
  // With CustomCorrectSprite the bare word is taken as the picture's name, which leaves no area
  // number, so the piece is made a decoy with a warning.
  EXPECT_TRUE(PieceOf(*sprites, "bare")->decoy);
  EXPECT_TRUE(warned.Contains("Minigame item 'bare' does not have any volume data for Jigsaw Sort!!"));
}

}  // namespace
