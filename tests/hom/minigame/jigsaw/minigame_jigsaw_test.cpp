// The jigsaw: pieces built from the item list, scattered over the layout's
// waypoints and turned, its options and their conflicts, placing, hints and
// decoys, and each pointer's pressing, dragging, dropping and turning as
// its drag session reports them.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/play/item/hom_hotspot.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::DragSessionRegistry;
using hom::HOMMinigameJigsaw;
using testing_util::LogCapture;
using Piece = HOMMinigameJigsaw::JIGSAW_PIECE;

// What the drag session answers, frame by frame.
struct Answer {
  // The default matches what ScriptedPoll returns once the script has run out.
  int32_t state = DragSessionRegistry::kNothing;
  math::Vec2 at;
  hom::HOMItem* item = nullptr;
};
// The script is one static queue shared by the tests, so SetUp must empty it or answers left over
// from one test would steer the next.
std::deque<Answer>& Script() {
  static std::deque<Answer> script;
  return script;
}
// Takes one answer off the queue per call, whichever pointer is asked about. An answer overwrites
// both position and item, even when its state is kNothing. With the script empty both are left as
// the caller passed them.
int32_t ScriptedPoll(HOMMinigameJigsaw*, int32_t, math::Vec2& position, hom::HOMItem*& item) {
  if (Script().empty()) return DragSessionRegistry::kNothing;
  const Answer answer = Script().front();
  Script().pop_front();
  position = answer.at;
  item = answer.item;
  return answer.state;
}

// An item animation busy with every item while the test says so.
class BusyAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  // Static, because the minigame makes the animation itself through the factory and the test holds
  // no pointer to it. The flag can thus be raised in the middle of a drag.
  static inline bool busy = false;
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  bool IsItemBusy(hom::HOMItem*, int32_t) override { return busy; }
  // Has the plain function form the factory stores. It returns a bare new object, which the caller
  // has to own.
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new BusyAnim(minigame); }
};

// Runs a real jigsaw with only its pointer input replaced. A test calls Board to write the data,
// Make to build the game from it, usually Start to lay the pieces out, then queues answers with
// Say and ticks. Board must come before Make, which looks up the record "m".
class JigsawTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // A fixed seed gives the same shuffle on each run.
    num::Random::Global().Seed(3);
    poll_ = HOMMinigameJigsaw::Poll();
    // Poll() hands out a reference to a hook shared by the jigsaws, so the earlier function is
    // kept in poll_ and put back in TearDown.
    HOMMinigameJigsaw::Poll() = &ScriptedPoll;
    Script().clear();
    // Registered by name before a game is made, because a minigame record picks its animation by
    // that name through ItemAnim.
    hom::HOMMinigameItemAnim::Factory().Set("test_busy", &BusyAnim::Create);
    BusyAnim::busy = false;
    // Four shuffle places (type 0) in the lower half, and one snap place
    // (type 1) on the home of the first piece's centre.
    Write("layouts/torn.lua",
          "Waypoints = {"
          " { UID = 1, Pos = { 0.2, 0.8 }, Type = 0, Tag = 'left' },"
          " { UID = 2, Pos = { 0.4, 0.8 }, Type = 0 },"
          " { UID = 3, Pos = { 0.6, 0.8 }, Type = 0, Tag = 'right' },"
          " { UID = 4, Pos = { 0.8, 0.8 }, Type = 0 },"
          " { UID = 5, Pos = { 0.05, 0.15 }, Type = 1 } }");
  }
  void TearDown() override {
    HOMMinigameJigsaw::Poll() = poll_;
    hom::HOMMinigameItemAnim::Factory().Set("test_busy", nullptr);
    DragSessionRegistry::Instance().DeleteAll();
    // The mouse outlives the test too, and one test moves it onto a piece.
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // n pieces p1 .. pn at home in a row along the top, a decoy when asked,
  // and the minigame "m" with the parameters.
  void Board(int32_t n, const std::string& parameters, const std::string& extra = std::string(), bool decoy = false) {
    // Piece i has its corner at x = 0.1 * (i - 1), y = 0.1 and is 0.1 wide and high. So p1 has its
    // centre at (0.05, 0.15), exactly on the snap place, and p10 starts at x = 0.9.
    std::string entries;
    for (int32_t i = 1; i <= n; ++i) {
      const std::string name = "p" + std::to_string(i);
      entries += "{ Name = 'pieces', Item = '" + name + "', CustomData = 'edge' },";
      // An item already in the room is used again as it is, with its present position, turn and
      // scale. A test that calls Board twice must put back whatever it changed in between.
      if (!room.FindItem(name)) Item(name, 10 + i, {0.1f * static_cast<float>(i - 1), 0.1f}, {0.1f, 0.1f});
    }
    if (decoy) {
      entries += "{ Name = 'pieces', Item = 'stain', CustomData = 'Decoy' },";
      if (!room.FindItem("stain")) Item("stain", 5, {0.9f, 0.1f}, {0.1f, 0.1f});
    }
    // The list has to be on disk before Load reads it, and loaded before a game looks up its
    // pieces.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    // The extra text lands right after the closing quote of Parameters, so it has to begin with a
    // comma, as in ", ItemC = 3".
    Minigames("{ Name = 'm', Type = 'jigsaw', ItemList = 'pieces', Layout = 'torn', Parameters = '" + parameters + "'" +
              extra + " }");
  }
  // Goes through the factory by type name, as the cast is needed to reach the jigsaw's own
  // members. The pieces are read while the game is built; laying them out waits for Start.
  std::unique_ptr<HOMMinigameJigsaw> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("jigsaw", Record("m"), &room, nullptr);
    return std::unique_ptr<HOMMinigameJigsaw>(dynamic_cast<HOMMinigameJigsaw*>(made));
  }
  // Queues one answer for one later poll. The arguments are in a different order from the fields
  // of Answer, and the place may be left out where it does not matter.
  static void Say(int32_t state, hom::HOMItem* item, math::Vec2 at = {0.0f, 0.0f}) {
    Script().push_back({state, at, item});
  }
  // Hover, press, start a drag and move the piece to the place: four frames.
  static void DragTo(HOMMinigameJigsaw& game, Piece* piece, math::Vec2 to) {
    // The place is compared with the item's Position, not its centre, so callers can pass homePos
    // directly. The piece is still held afterwards; the caller has to queue kDropped to let it go.
    Say(DragSessionRegistry::kNothing, piece->item);
    Say(DragSessionRegistry::kPressed, piece->item);
    Say(DragSessionRegistry::kDragBegan, piece->item, to);
    Say(DragSessionRegistry::kDragging, piece->item, to);
    // One tick for each queued answer. At 0.2 seconds a tick is longer than the 0.15 seconds in
    // which the grab offset eases in.
    for (int i = 0; i < 4; ++i) game.Tick(0.2f);
  }
  // Short ticks for stepping through the frames after a drop, where the right or wrong report
  // comes one frame later. Once the script is used up these frames poll kNothing.
  static void Frames(HOMMinigameJigsaw& game, int n) {
    for (int i = 0; i < n; ++i) game.Tick(0.02f);
  }

  HOMMinigameJigsaw::PointerPoll poll_ = nullptr;
};

// Four angles make steps of 90 degrees. 44 / 90 is 0.49 and rounds to step 0, 46 / 90 is 0.51 and
// rounds to 1. -46 is the same as 314, or 3.49 steps, giving 3. 359 rounds to step 4, which wraps
// to 0, and 400 is first brought down to 40.
TEST_F(JigsawTest, TurnedItemsSnapToTheNearestStep) {
  Board(1, "RotateAngles[4]");
  hom::HOMItem* item = room.FindItem("p1");
  struct Case {
    float degrees;
    int32_t index;
    float snapped;
  };
  for (const Case& c : {Case{44.0f, 0, 0.0f}, Case{46.0f, 1, 90.0f}, Case{-46.0f, 3, 270.0f}, Case{359.0f, 0, 0.0f},
                        Case{400.0f, 0, 0.0f}}) {
    // Set before Make, because the turn is snapped while the game is built and no Start follows
    // here.
    item->Rotation = c.degrees;
    auto game = Make();
    ASSERT_EQ(game->pieces.size(), 1u);
    EXPECT_EQ(game->pieces[0]->rotation, c.index) << c.degrees;
    EXPECT_EQ(game->pieces[0]->initialRotation, c.index);
    EXPECT_FLOAT_EQ(item->Rotation, c.snapped) << c.degrees;
  }
  // Without rotation a turned item is set straight.
  Board(1, "");
  item->Rotation = 30.0f;
  auto flat = Make();
  EXPECT_EQ(flat->pieces[0]->rotation, 0);
  EXPECT_FLOAT_EQ(item->Rotation, 0.0f);
}

TEST_F(JigsawTest, ThePieceIsHomeWithinTheSnapTolerance) {
  struct Case {
    const char* parameters;
    float scale;
    float dx, dy;
    bool near;
    // A hit shape on the piece, with the view offset it was last drawn at.
    bool shape = false;
    float ox = 0.0f;
  };
  // Ten pixels: 0.0125 across and 0.01667 down on an 800 x 600 screen.
  util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Set here so that the pixel tolerance comes out as the fractions the table expects.
  screen.inverseWidth = 1.0f / 800.0f;
  screen.inverseHeight = 1.0f / 600.0f;
  const Case cases[] = {
      {"", 1.0f, 0.012f, 0.0f, true},
      {"", 1.0f, 0.013f, 0.0f, false},
      {"", 1.0f, 0.0f, 0.016f, true},
      {"", 1.0f, 0.0f, 0.017f, false},
      {"", 2.0f, 0.024f, -0.03f, true},
      {"SnapSensitivity[2]", 1.0f, -0.024f, 0.0f, true},
      {"SnapSensitivity[2]", 1.0f, 0.026f, 0.0f, false},
      {"SnapSensitivity[0]", 1.0f, 0.012f, 0.0f, true},
      // Missed at first, then tried again with the shape's offset added.
      {"", 1.0f, 0.05f, 0.0f, true, true, -0.045f},
      {"", 1.0f, 0.05f, 0.0f, false, true, -0.03f},
      {"", 1.0f, 0.05f, 0.0f, false, false, -0.045f},
      {"", 1.0f, 0.012f, 0.0f, true, true, 0.5f},
  };
  for (const Case& c : cases) {
    Board(1, c.parameters);
    hom::HOMItem* item = room.FindItem("p1");
    item->Scale = c.scale;
    auto game = Make();
    item->Position = item->HomePosition + math::Vec2(c.dx, c.dy);
    if (c.shape) {
      item->SetHotspot("rectangle");
      // The offset below is written through Hotspot, so a missing shape must end the test here.
      ASSERT_TRUE(item->HasHotspot());
      item->Hotspot->viewOffset = math::Vec2(c.ox, 0.0f);
    }
    EXPECT_EQ(game->IsNearTarget(item, item->HomePosition), c.near)
        << c.parameters << " scale " << c.scale << " off " << c.dx << ", " << c.dy << " shape offset " << c.ox;
    // The next case gets the same item back from Board, so shape, scale and position are undone.
    item->SetHotspot("");
    item->Scale = 1.0f;
    item->Position = item->HomePosition;
  }
}

// When options clash, the game keeps running with the clashing one switched off and logs a
// message. SnapWaypoints without any ShuffleWaypoints counts as a clash as well.
TEST_F(JigsawTest, OptionsInConflictAreCorrected) {
  struct Case {
    const char* parameters;
    const char* message;
    int32_t rotateAngles;
    // -1 means switched off. The number in the brackets counts from one and the stored type from
    // zero, so SnapWaypoints[2] is kept as type 1.
    int32_t snapType;
  };
  const Case cases[] = {
      {"DragClick, RotateAngles[4]", "DragClick and RotateAngles are not compatible; disabling rotation!!", -1, -1},
      {"ShuffleWaypoints[2], SnapWaypoints[2]", "SnapWaypoints must not be the same as ShuffleWaypoints!!", -1, -1},
      {"SnapWaypoints[2]", "SnapWaypoints must not be the same as ShuffleWaypoints!!", -1, -1},
      {"ShuffleWaypoints[1], SnapWaypoints[2], RotateAngles[4]", nullptr, 4, 1},
  };
  for (const Case& c : cases) {
    Board(1, c.parameters);
    // The capture has to exist before Make, since the messages are written while the options are
    // read.
    LogCapture log;
    auto game = Make();
    if (c.message) EXPECT_TRUE(log.Contains(c.message)) << c.parameters;
    else EXPECT_EQ(log.Count("!!"), 0u) << c.parameters;
    EXPECT_EQ(game->rotateAngles, c.rotateAngles) << c.parameters;
    EXPECT_EQ(game->snapWaypointType, c.snapType) << c.parameters;
  }
  // A scene kept as it lies has stored state unless it always reshuffles.
  Board(1, "");
  EXPECT_TRUE(Make()->HasStoredState());
  Board(1, "AlwaysReshuffle");
  EXPECT_FALSE(Make()->HasStoredState());
}

// ShuffleWaypoints[1] picks the four places of type 0 and SnapWaypoints[2] the single one of type
// 1. Each place takes one piece, so two of the six find none and stay at home.
TEST_F(JigsawTest, TheShuffleUsesTheWaypointsAndLeavesTheRestInPlace) {
  Board(6, "ShuffleWaypoints[1], SnapWaypoints[2]");
  auto game = Make();
  EXPECT_TRUE(game->fresh) << "every piece at home: the scene is shuffled";
  game->Start();
  int32_t moved = 0;
  for (const auto& piece : game->pieces) {
    const bool home = piece->item->Position == piece->homePos;
    if (!home) {
      ++moved;
      // A piece is laid with its centre on the waypoint. Centres at home have y = 0.15, so 0.8 can
      // only come from the shuffle.
      EXPECT_NEAR(piece->item->GetCenter(true).y, 0.8f, 1e-5f) << piece->item->Name << " on a shuffle place";
      EXPECT_EQ(piece->startPos, piece->item->Position);
    }
  }
  EXPECT_EQ(moved, 4) << "four places for six pieces: two stay";
  EXPECT_EQ(game->snapWaypoints.size(), 1u);
  // A scene whose pieces lie elsewhere is played as it lies.
  game.reset();
  // The items outlive the first game and still lie where it scattered them. All go home first so
  // that p2 alone makes the scene count as already laid out.
  for (const char* name : {"p1", "p2", "p3", "p4", "p5", "p6"})
    room.FindItem(name)->Position = room.FindItem(name)->HomePosition;
  room.FindItem("p2")->Position = {0.5f, 0.5f};
  auto asItLies = Make();
  EXPECT_FALSE(asItLies->fresh);
  asItLies->Start();
  EXPECT_EQ(room.FindItem("p2")->Position, (math::Vec2{0.5f, 0.5f}));
  // In a scene played as it lies, Start counts a piece found at home as placed.
  EXPECT_TRUE(asItLies->pieces[0]->placed);
  EXPECT_FALSE(asItLies->pieces[1]->placed);
}

// ItemC is the number of pieces left loose: with 3 of 10, the other 7 start placed. 0 and 11 lie
// outside the number of pieces, so nothing is placed beforehand and a warning is logged. The
// pieces that then find no waypoint stay at home without counting as placed.
TEST_F(JigsawTest, InitialPlacementPutsAllButItemCPiecesHome) {
  struct Case {
    const char* itemC;
    int32_t placed;
    bool warned;
  };
  for (const Case& c : {Case{"3", 7, false}, Case{"0", 0, true}, Case{"11", 0, true}}) {
    Board(10, "InitialPlacementEnabled, ShuffleWaypoints[1], AlwaysReshuffle", std::string(", ItemC = ") + c.itemC);
    // Ten pieces, but only four places to scatter them to.
    auto game = Make();
    // Capturing begins after Make because this warning comes from Start.
    LogCapture log;
    game->Start();
    int32_t placed = 0;
    for (const auto& piece : game->pieces) placed += piece->placed ? 1 : 0;
    EXPECT_EQ(placed, c.placed) << "ItemC " << c.itemC;
    EXPECT_EQ(log.Contains(std::string("Warning! Minigame uses InitialPlacementEnabled but ItemC value ") + c.itemC +
                           " is incorrect!!!"),
              c.warned);
  }
}

TEST_F(JigsawTest, ADecoyNeverCountsAndNeedNotBePlaced) {
  Board(2, "ShuffleWaypoints[1]", "", true);
  auto game = Make();
  game->Start();
  Piece* stain = game->FindPiece(room.FindItem("stain"));
  ASSERT_NE(stain, nullptr);
  EXPECT_TRUE(stain->decoy);
  int32_t flags = 0;
  ASSERT_TRUE(game->GetItemState(stain->item, flags));
  EXPECT_EQ(flags, hom::HOMMinigameBase::kItemExcluded);
  // Even exactly at its home a decoy is not correct.
  stain->item->Position = stain->homePos;
  EXPECT_FALSE(game->IsPieceCorrect(stain));
  // The decoy is listed last, so the first two entries are p1 and p2.
  for (int i = 0; i < 2; ++i) {
    Piece* piece = game->pieces[static_cast<size_t>(i)].get();
    piece->rotation = 0;
    DragTo(*game, piece, piece->homePos);
    Say(DragSessionRegistry::kDropped, piece->item);
    Frames(*game, 2);
    EXPECT_TRUE(piece->placed) << piece->item->Name;
  }
  EXPECT_FALSE(stain->placed);
  EXPECT_FALSE(game->CheckFinished());
  // The win shows in won; CheckFinished itself still returned false just above.
  EXPECT_TRUE(game->won) << "won with the decoy left where it lies";
}

TEST_F(JigsawTest, DraggingAPieceHomePlacesIt) {
  Board(2, "ShuffleWaypoints[1], RotateAngles[4], EnableDragReturn");
  auto game = Make();
  game->Start();
  Piece* piece = game->pieces[0].get();
  const math::Vec2 loose = piece->startPos;
  // The shuffle may have turned the piece, and a piece is right only with step 0 as well as the
  // right place. ApplyPieceVisual then brings the item into line with the new step.
  piece->rotation = 0;
  game->ApplyPieceVisual(piece);
  DragTo(*game, piece, piece->homePos);
  EXPECT_EQ(game->pointers[0].held, piece);
  EXPECT_TRUE(game->pointers[0].dragging);
  EXPECT_FALSE(game->CheckFinished()) << "nothing finishes while a piece is held";
  Say(DragSessionRegistry::kDropped, piece->item);
  // The drop frame judges the piece and sets placed and correctPending. The next frame clears the
  // pending report, and by then the piece is snapped and locked.
  Frames(*game, 1);
  EXPECT_TRUE(piece->placed);
  EXPECT_TRUE(piece->correctPending);
  Frames(*game, 1);
  EXPECT_FALSE(piece->correctPending);
  EXPECT_EQ(piece->item->Position, piece->homePos) << "snapped home";
  EXPECT_FALSE(piece->item->Active) << "a placed piece is locked";
  (void)loose;

  // The right place but the wrong turn is a wrong drop: back to where it
  // lay loose, not where it was picked up.
  Piece* other = game->pieces[1].get();
  other->rotation = 1;
  const math::Vec2 start = other->startPos;
  other->item->Position = {0.3f, 0.3f};  // nudged after it was laid out
  DragTo(*game, other, other->homePos);
  Say(DragSessionRegistry::kDropped, other->item);
  Frames(*game, 2);
  EXPECT_FALSE(other->placed);
  EXPECT_EQ(other->item->Position, start);
}

// The panel is told a piece is in the player's hand from the pick-up to
// the drop, so its buttons wait meanwhile.
TEST_F(JigsawTest, ThePanelKnowsWhileAPieceIsHeld) {
  // Keeps the last value the game passed to SetLocked.
  class LockUI : public minigame_base_test::TestUI {
   public:
    using TestUI::TestUI;
    void SetLocked(bool on) override { locked = on; }
    bool locked = false;
  };
  Board(2, "ShuffleWaypoints[1]");
  auto game = Make();
  LockUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  Piece* piece = game->pieces[0].get();
  DragTo(*game, piece, {0.5f, 0.5f});
  ASSERT_EQ(game->pointers[0].held, piece);
  EXPECT_TRUE(ui.locked) << "held";
  Say(DragSessionRegistry::kDropped, piece->item);
  Frames(*game, 2);
  EXPECT_EQ(game->pointers[0].held, nullptr);
  EXPECT_FALSE(ui.locked) << "dropped";
  // The panel is declared after the game and so is destroyed first. Detaching it keeps the game
  // from holding a pointer to a dead panel.
  game->SetUI(nullptr);
}

// A click turns the piece one step back, here from 1 to 0, and is not treated as a drop. The piece
// therefore stays loose although it then has the right turn and lies close to home.
TEST_F(JigsawTest, APressAndReleaseTurnsThePieceBackAStepWhereItLies) {
  Board(1, "ShuffleWaypoints[1], SnapWaypoints[2], RotateAngles[4], EnableDragReturn");
  auto game = Make();
  game->Start();
  Piece* piece = game->pieces[0].get();
  // 0.02 is beyond the home tolerance but within reach of the snap place, so whichever of the two
  // acts can be told apart.
  piece->item->SetPosition(piece->homePos + math::Vec2(0.02f, 0.0f), true);  // over the snap place, near home
  piece->rotation = 1;
  game->ApplyPieceVisual(piece);
  const math::Vec2 at = piece->item->Position;
  input::Mouse::Instance().OnMove(piece->item->GetCenter(true));
  Say(DragSessionRegistry::kNothing, piece->item);
  Say(DragSessionRegistry::kPressed, piece->item);
  Say(DragSessionRegistry::kClicked, piece->item);
  // Three frames use up the answers; two more give a late snap or return the chance to show.
  Frames(*game, 5);
  EXPECT_EQ(piece->rotation, 0);
  EXPECT_FLOAT_EQ(piece->item->Rotation, 0.0f);
  EXPECT_NEAR(piece->item->Position.x, at.x, 1e-5f) << "neither snapped nor returned";
  EXPECT_NEAR(piece->item->Position.y, at.y, 1e-5f);
  EXPECT_FALSE(piece->placed);
  // The same place reached by a drag is caught by the snap place at home.
  DragTo(*game, piece, piece->homePos + math::Vec2(0.02f, 0.0f));
  Say(DragSessionRegistry::kDropped, piece->item);
  // Three frames tell the steps apart. At the drop the piece is still 0.02 off and judged wrong,
  // in the next the snap place catches it and it becomes placed, and in the third the pending
  // report is done.
  Frames(*game, 1);
  EXPECT_FALSE(piece->placed) << "judged wrong at the drop";
  Frames(*game, 1);
  EXPECT_TRUE(piece->placed);
  EXPECT_TRUE(piece->correctPending) << "right once caught, reported a frame later";
  Frames(*game, 1);
  EXPECT_EQ(piece->item->Position, piece->homePos);
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
}

// The share of the offset is dragTime / 0.15, held at 1 from then on: 0.0375 / 0.15 = 0.25 and
// 0.1125 / 0.15 = 0.75. The slot is filled by hand, so no drag is needed.
TEST_F(JigsawTest, APickedPieceEasesOntoItsGrabOffset) {
  Board(1, "");
  auto game = Make();
  HOMMinigameJigsaw::JIGSAW_POINTER& slot = game->pointers[0];
  slot.grabOffset = {0.08f, -0.04f};
  struct Case {
    float time;
    float share;
  };
  for (const Case& c :
       {Case{0.0f, 0.0f}, Case{0.0375f, 0.25f}, Case{0.1125f, 0.75f}, Case{0.15f, 1.0f}, Case{2.0f, 1.0f}}) {
    slot.dragTime = c.time;
    const math::Vec2 offset = game->GetGrabOffset(0);
    EXPECT_NEAR(offset.x, 0.08f * c.share, 1e-6f) << c.time;
    EXPECT_NEAR(offset.y, -0.04f * c.share, 1e-6f) << c.time;
  }
}

TEST_F(JigsawTest, ClickToCarryPicksUpWithOneClickAndDropsWithTheNext) {
  Board(1, "ShuffleWaypoints[1], DragClick");
  auto game = Make();
  game->Start();
  Piece* piece = game->pieces[0].get();
  Say(DragSessionRegistry::kNothing, piece->item);
  // With DragClick the drag begins straight from hovering, with no kPressed in between.
  Say(DragSessionRegistry::kDragBegan, piece->item, {0.5f, 0.5f});
  Frames(*game, 2);
  EXPECT_EQ(game->pointers[0].held, piece);
  EXPECT_NEAR(piece->item->Position.x, 0.5f, 1e-5f);
  Say(DragSessionRegistry::kDragging, piece->item, piece->homePos);
  Say(DragSessionRegistry::kDropped, piece->item, piece->homePos);
  // One frame for the carry, one for the drop and one for the report after it.
  Frames(*game, 3);
  EXPECT_EQ(game->pointers[0].held, nullptr);
  EXPECT_TRUE(piece->placed);
}

TEST_F(JigsawTest, ABusyPieceCancelsTheDrag) {
  Board(1, "ShuffleWaypoints[1]", ", ItemAnim = 'test_busy'");
  auto game = Make();
  game->Start();
  // The session's number is needed to look the session up below, and 0 would mean there is none.
  ASSERT_NE(game->dragSession, 0);
  Piece* piece = game->pieces[0].get();
  const math::Vec2 before = piece->item->Position;
  Say(DragSessionRegistry::kNothing, piece->item);
  Say(DragSessionRegistry::kPressed, piece->item);
  Frames(*game, 2);
  // Raised only after the press has been taken, so it is the start of the drag that meets a busy
  // item. The piece must not move, and the pointer is marked blocked in the session.
  BusyAnim::busy = true;
  Say(DragSessionRegistry::kDragBegan, piece->item, {0.5f, 0.5f});
  Frames(*game, 1);
  EXPECT_EQ(piece->item->Position, before);
  EXPECT_TRUE(DragSessionRegistry::Instance().Find(game->dragSession)->pointers[0].blocked);
  BusyAnim::busy = false;
}

TEST_F(JigsawTest, AHintGlidesAPieceHomeAndCountsItRight) {
  Board(2, "ShuffleWaypoints[1]", "", true);
  auto game = Make();
  game->Start();
  Piece* held = game->pieces[1].get();
  // Set by hand, without a drag, since GiveHint only needs to see a held piece. It answers 0 when
  // it gives no hint.
  game->pointers[0].held = held;
  EXPECT_EQ(game->GiveHint(0), 0) << "not while a piece is held";
  game->pointers[0].held = nullptr;
  // With p2 counted as placed and the stain a decoy, p1 is the one piece left to choose, whatever
  // the random draw.
  held->placed = true;
  ASSERT_EQ(game->GiveHint(0), 2);
  ASSERT_EQ(game->hintPiece, game->pieces[0].get()) << "only a loose piece that is no decoy";
  Piece* piece = game->hintPiece;
  EXPECT_FALSE(game->RequestLeave()) << "not while a hint carries a piece";
  // At most 200 ticks of 0.05, ten seconds of play, so an automator that never ends fails the next
  // check and does not hang the test.
  for (int i = 0; i < 200 && !game->GetAutomators().empty(); ++i) game->Tick(0.05f);
  EXPECT_EQ(game->hintPiece, nullptr);
  Frames(*game, 2);
  EXPECT_TRUE(piece->placed);
  EXPECT_FALSE(piece->correctPending);
  EXPECT_EQ(piece->item->Position, piece->homePos);
}

}  // namespace
