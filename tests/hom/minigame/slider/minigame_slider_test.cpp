// The sliding-tile puzzles on a room of test items with the real drag
// session and an 800 x 600 screen: the family's drag steps (blocked sides,
// the axis choice and its lock, one cell a frame, the two drag modes),
// snapping and pushing, the overlap vector, the grid errors and the end
// effect cut short; the picture slide's scramble, hole and hints; the
// vertical match slide's shuffle and column removal; the unblock's axes,
// exits, rounds and hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/row_slide_plan.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "hom/data/effect_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/slider/hom_minigame_slider.h"
#include "hom/minigame/slider/hom_minigame_slider_kinds.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::DragSessionRegistry;
using hom::HOMMinigameSliderBase;
using minigame_base_test::Take;
using room_test::Journal;
using testing_util::LogCapture;
using Tile = HOMMinigameSliderBase::SLIDE_TILE;

// A sliding kind whose switches the test sets: tiles from the list, no
// scramble, and its drag sounds written down.
class TestSlide : public HOMMinigameSliderBase {
 public:
  using HOMMinigameSliderBase::HOMMinigameSliderBase;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new TestSlide(room); }
  void BuildTiles() override {
    // The lambda captures nothing, so the object travels through the user pointer and is cast back
    // inside. A listed name with no item in the room adds no tile.
    ForEachListedItem(
        itemList,
        [](const std::string& name, const hom::ItemListEntry* entry, void* user) {
          auto* self = static_cast<TestSlide*>(user);
          if (hom::HOMItem* item = self->room->FindItem(name)) self->AddTile(item, entry);
        },
        this, 0);
  }
  // The tiles go to their cells only after the base has taken the record. PlaceTile works from the
  // list the tiles are in by then, so the two steps can't be swapped.
  void SetInfo(const hom::MinigameInfo* record) override {
    HOMMinigameSliderBase::SetInfo(record);
    for (Tile* tile : tiles) PlaceTile(tile, false);
  }
  void Shuffle() override {}
  bool IsBoardSolved() override { return solved; }
  // Compares cells, not positions: the home position is turned into a column and row and held
  // against the tile's own. A tile dragged part of a cell still counts as correct while its column
  // and row stay the home ones.
  bool IsTileCorrect(Tile* tile) override {
    int32_t c = 0, r = 0;
    PosToCell(tile->item->HomePosition, true, c, r);
    return tile->column == c && tile->row == r;
  }
  bool UsesGrid() override { return grid; }
  bool PushesOthers() override { return pushes; }
  bool IsResetEnabled() override { return true; }
  void PlayMoveStart() override { Journal().push_back("move start"); }
  void PlayMoveEnd() override { Journal().push_back("move end"); }

  // These two are static because the factory makes the object: a test sets them before Make, and
  // they hold from the first step of the setup. SetUp puts the defaults back, so a value can't
  // leak into the next test.
  static inline bool grid = true;
  static inline bool pushes = false;
  // Set on the object after Make, since the board is asked whether it is solved only once the game
  // runs.
  bool solved = false;
};

// The picture slide counting its scramble's moves.
class CountingPictureSlide : public hom::HOMMinigamePictureSlide {
 public:
  using HOMMinigamePictureSlide::HOMMinigamePictureSlide;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new CountingPictureSlide(room); }
  // Counts the call and hands it on unchanged, so the scramble draws the same random numbers as
  // the plain kind.
  Tile* PickNeighbour(int32_t column, int32_t row) override {
    ++picks;
    return HOMMinigamePictureSlide::PickNeighbour(column, row);
  }
  int32_t picks = 0;
};

// Positions and sizes are fractions of the screen, so on 800 x 600 a cell is 80 pixels wide and 60
// high.
constexpr float kCell = 0.1f;
constexpr float kLeft = 0.1f;
constexpr float kTop = 0.1f;

// Takes fractions of a cell too, which lets a test name a place in mid-drag: CellAt(1.3, 0) is x
// 0.1 + 0.13 = 0.23, y 0.1.
math::Vec2 CellAt(float column, float row) { return {kLeft + kCell * column, kTop + kCell * row}; }

// Column, row, width and height are in cells. The extra text is pasted into the piece's Lua list
// entry right after the item name, so it has to begin with a comma.
struct Piece {
  std::string name;
  float column;
  float row;
  float width = 1.0f;
  float height = 1.0f;
  std::string extra = std::string();
};

class SliderTest : public minigame_base_test::MinigameTest {
 protected:
  // The fake clock is in place before the timer's first tick, so that the timer starts from the
  // fake time and the first Frame measures 1/60 of a second, not a jump from the real clock.
  void SetUp() override {
    MinigameTest::SetUp();
    util::ScreenMetrics::Instance().Reset();
    num::CRandom::Seed(11);
    input::Mouse::Instance().ResetState();
    TestSlide::grid = true;
    TestSlide::pushes = false;
    hom::HOMMinigameFactory::Instance().Add("test_slide", &TestSlide::Create, true);
    clock_ = std::make_unique<testing_util::FakeClockScope>(100.0);
    util::Timer::Instance().Tick();
  }
  // The games are destroyed first, while the drag sessions, the clock and the room they work with
  // still exist; the base fixture goes last.
  void TearDown() override {
    games_.clear();
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
    util::ScreenMetrics::Instance().Reset();
    clock_.reset();
    MinigameTest::TearDown();
  }
  // The pieces at their cells (shown, at home), the list "tiles" and the
  // minigame "m" of the kind over them.
  void Board(const std::string& type, const std::vector<Piece>& pieces, const std::string& parameters = "",
             const std::string& fields = "") {
    // Items are found again by name, so a second Board in the same test moves, resizes and shows
    // the old ones instead of making new ones. An item that the new list leaves out stays in the
    // room as it was, which is why tests with several boards hide or reset items themselves.
    std::string entries;
    for (const Piece& p : pieces) {
      entries += "{ Name = 'tiles', Item = '" + p.name + "'" + p.extra + " },";
      hom::HOMItem* item = room.FindItem(p.name);
      if (!item) item = Item(p.name, 10, CellAt(p.column, p.row), {kCell * p.width, kCell * p.height});
      item->Position = item->HomePosition = CellAt(p.column, p.row);
      item->Size = item->HomeSize = {kCell * p.width, kCell * p.height};
      item->Visible = true;
      item->Deleted = false;
    }
    // The item list is written and loaded before the minigame record that refers to it by name.
    // The parameters go inside single quotes in Lua, so a quote within them has to arrive escaped.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + type + "', ItemList = 'tiles', Parameters = '" + parameters + "'" + fields +
              " }");
  }
  // The game belongs to games_, so the returned pointer is good only until games_ is cleared. The
  // cast gives null when the factory made another kind than the one asked for.
  template <class Kind = HOMMinigameSliderBase>
  Kind* Make(const std::string& kind, hom::HOMMinigameHolder* holder = nullptr) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, holder);
    games_.emplace_back(made);
    return dynamic_cast<Kind*>(made);
  }
  // One frame at 60 a second: the clock moves first, then the timer reads it, then the game runs,
  // so the timer and the game's own step agree on the time passed.
  void Frame(hom::HOMMinigameBase& game) {
    clock_->Advance(1.0 / 60.0);
    util::Timer::Instance().Tick();
    game.Tick(1.0f / 60.0f);
  }
  // Rests the pointer on the item's middle for two frames (so the session
  // offers it and the minigame hovers it) and presses.
  math::Vec2 Press(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    // The pressed point is returned so that tests can give later pointer places as offsets from
    // it; the tile then moves by that offset, wherever on the tile the press was.
    const math::Vec2 at = item->Position + item->Size * 0.5f;
    input::Mouse::Instance().OnMove(at);
    room.SetHoveredItem(0, item);
    Frame(game);
    Frame(game);
    // The press gets a frame of its own, so the game picks the tile up at this point before the
    // pointer moves away.
    input::Mouse::Instance().OnButtonDown(0);
    Frame(game);
    return at;
  }
  void MoveTo(hom::HOMMinigameBase& game, const math::Vec2& at) {
    input::Mouse::Instance().OnMove(at);
    Frame(game);
  }
  // The frame after the button goes up is where the game sees the release and snaps the tile, so
  // results can be read as soon as this returns.
  void Release(hom::HOMMinigameBase& game) {
    input::Mouse::Instance().OnButtonUp(0, 0);
    Frame(game);
  }
  Tile* TileOf(HOMMinigameSliderBase& game, const std::string& name) { return game.FindTile(room.FindItem(name)); }
  // The tolerance is under a hundredth of a pixel (0.00001 x 800 = 0.008), wide enough for float
  // rounding but not for a tile that drifts.
  static void ExpectAt(const hom::HOMItem* item, math::Vec2 at, const std::string& what) {
    EXPECT_NEAR(item->Position.x, at.x, 1e-5f) << what;
    EXPECT_NEAR(item->Position.y, at.y, 1e-5f) << what;
  }

  std::unique_ptr<testing_util::FakeClockScope> clock_;
  std::vector<std::unique_ptr<hom::HOMMinigameBase>> games_;
};

// ================================================================ family

// a and b in the top row, d at the bottom right of a 3 x 2 grid.
const std::vector<Piece> kThreeByTwo = {{"a", 0, 0}, {"b", 1, 0}, {"d", 2, 1}};

// Tile b fills the cell to the right of a. The offsets run from a tenth of a cell to two cells, so
// the last one puts the pointer beyond b, and even then a must not jump over it.
TEST_F(SliderTest, ATileDraggedAtATakenCellStaysAtItsAnchorEveryFrame) {
  Board("test_slide", kThreeByTwo);
  auto* game = Make("test_slide");
  // The grid is measured from the rectangle around all the tiles: d at column 2, row 1 is what
  // makes it three by two.
  ASSERT_EQ(game->columns, 3);
  ASSERT_EQ(game->rows, 2);
  hom::HOMItem* a = room.FindItem("a");
  const math::Vec2 press = Press(*game, a);
  ASSERT_EQ(game->held, TileOf(*game, "a"));
  for (float dx : {0.01f, 0.03f, 0.06f, 0.2f}) {
    MoveTo(*game, press + math::Vec2(dx, 0.0f));
    ExpectAt(a, CellAt(0, 0), "right by " + std::to_string(dx));
  }
  MoveTo(*game, press + math::Vec2(0.0f, 0.03f));
  ExpectAt(a, CellAt(0, 0.3f), "down, where the cell is free");
  // The pointer is back at the height of the press. Held to the vertical the tile has no distance
  // to go, and to the right b is in the way, so both readings lead to the anchor.
  MoveTo(*game, press + math::Vec2(0.05f, 0.0f));
  ExpectAt(a, CellAt(0, 0), "right again: back at the anchor");
}

// The vertical part is weighted by the 4:3 aspect: 0.025 counts as 0.0333 and beats 0.03, while
// 0.02 counts as 0.0267 and loses. In the two-step cases the first move is 16 pixels across or 12
// down, well past the five that lock the axis. The same 16 pixels to the left lock nothing, so d
// can still turn upwards from row 1 to row 0.5.
TEST_F(SliderTest, ADiagonalDragTakesTheLargerComponentAndKeepsItOnceFivePixelsRightOrDown) {
  struct Case {
    const char* what;
    const char* tile;
    std::vector<math::Vec2> moves;
    math::Vec2 at;
  } cases[] = {
      {"across wins", "b", {{0.03f, 0.02f}}, CellAt(1.3f, 0)},
      {"down wins, weighted by the aspect", "b", {{0.03f, 0.025f}}, CellAt(1, 0.25f)},
      {"right then steeply down stays across", "b", {{0.02f, 0.0f}, {0.02f, 0.05f}}, CellAt(1.2f, 0)},
      {"down then flatly right stays down", "b", {{0.0f, 0.02f}, {0.05f, 0.02f}}, CellAt(1, 0.2f)},
      {"left then steeply up turns up", "d", {{-0.02f, 0.0f}, {-0.02f, -0.05f}}, CellAt(2, 0.5f)},
  };
  for (const Case& c : cases) {
    Board("test_slide", kThreeByTwo);
    auto* game = Make("test_slide");
    hom::HOMItem* item = room.FindItem(c.tile);
    const math::Vec2 press = Press(*game, item);
    for (const math::Vec2& move : c.moves) MoveTo(*game, press + move);
    ExpectAt(item, c.at, c.what);
    // The release, the dropped sessions and the reset mouse leave no tile held and no button down,
    // so each case starts from a clean press.
    Release(*game);
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
    games_.clear();
  }
}

// The pointer goes 3.5 cells right in one move. In the free row the tile passes through columns 1,
// 2 and 3 and stops at the grid's edge; z at column 3 is there only to make the grid four wide.
// With c at column 2 the tile gets to column 1 and stays, although column 3 beyond c is free.
TEST_F(SliderTest, APointerFarAheadMovesTheTileOneCellAFrame) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<int32_t> columns;
  } cases[] = {
      {"a free row", {{"a", 0, 0}, {"z", 3, 1}}, {1, 2, 3, 3}},
      {"a tile beyond the free cell", {{"a", 0, 0}, {"c", 2, 0}, {"z", 3, 1}}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Board("test_slide", c.pieces);
    auto* game = Make("test_slide");
    hom::HOMItem* a = room.FindItem("a");
    const math::Vec2 press = Press(*game, a);
    std::vector<int32_t> seen;
    // The pointer moves only once. The three frames after it run with the pointer at rest, which
    // shows that the tile goes on catching up without new mouse input.
    MoveTo(*game, press + math::Vec2(0.35f, 0.0f));
    seen.push_back(TileOf(*game, "a")->column);
    for (int i = 0; i < 3; ++i) {
      Frame(*game);
      seen.push_back(TileOf(*game, "a")->column);
    }
    EXPECT_EQ(seen, c.columns) << c.what;
    ExpectAt(a, CellAt(static_cast<float>(c.columns.back()), 0), c.what);
    Release(*game);
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
    games_.clear();
    // After the first case the room has no c, hence the null test. Once made, c would stay visible
    // in the room beside a board that doesn't list it.
    room.FindItem("c") ? room.FindItem("c")->Visible = false : false;
  }
}

// Press-and-drag plays no drag sounds and allows a reset while a tile is
// held; click-to-drag picks up with a click, plays both sounds and refuses
// a reset while the tile follows the pointer.
TEST_F(SliderTest, TheTwoDragModesDifferInSoundsAndResets) {
  {
    Board("test_slide", kThreeByTwo);
    auto* game = Make("test_slide");
    const math::Vec2 press = Press(*game, room.FindItem("a"));
    // Six tenths of a cell down is past the middle, so the release snaps to row 1. The second half
    // of the test moves by three tenths and falls back to row 0.
    MoveTo(*game, press + math::Vec2(0.0f, 0.06f));
    EXPECT_NE(game->held, nullptr);
    EXPECT_FALSE(game->dragging);
    EXPECT_TRUE(game->CanReset());
    Release(*game);
    EXPECT_EQ(game->held, nullptr);
    ExpectAt(room.FindItem("a"), CellAt(0, 1), "snapped to the nearer cell");
    // Take also empties the journal, so each later check sees only the sounds made since the one
    // before.
    EXPECT_EQ(Take(), std::vector<std::string>{});
    games_.clear();
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
  }
  Board("test_slide", kThreeByTwo, "DragClick");
  auto* game = Make("test_slide");
  hom::HOMItem* a = room.FindItem("a");
  const math::Vec2 press = Press(*game, a);
  EXPECT_EQ(game->held, nullptr) << "a press alone picks nothing up";
  // The release completes the click, and only then is the tile picked up. From here the button is
  // up and the tile follows the bare pointer.
  input::Mouse::Instance().OnButtonUp(0, 0);
  Frame(*game);
  ASSERT_EQ(game->held, TileOf(*game, "a"));
  EXPECT_TRUE(game->dragging);
  EXPECT_FALSE(game->CanReset());
  EXPECT_EQ(Take(), std::vector<std::string>{"move start"});
  MoveTo(*game, press + math::Vec2(0.0f, 0.03f));
  ExpectAt(a, CellAt(0, 0.3f), "following the pointer without the button");
  // A second full click puts the tile down. Press and release each get a frame, so the game sees
  // both changes and not just a button that is up as before.
  input::Mouse::Instance().OnButtonDown(0);
  Frame(*game);
  input::Mouse::Instance().OnButtonUp(0, 0);
  Frame(*game);
  EXPECT_EQ(game->held, nullptr);
  EXPECT_FALSE(game->dragging);
  ExpectAt(a, CellAt(0, 0), "put down and snapped");
  EXPECT_EQ(Take(), std::vector<std::string>{"move end"});
}

// A release snaps the tile with a pushing move; only a kind that pushes
// snaps the other tiles as well.
TEST_F(SliderTest, AReleaseSnapsTheTileAndOthersOnlyWhenTheKindPushes) {
  for (bool pushes : {false, true}) {
    // Set before Make, like every switch of the test kind that the setup may read.
    TestSlide::pushes = pushes;
    Board("test_slide", kThreeByTwo);
    auto* game = Make("test_slide");
    hom::HOMItem* d = room.FindItem("d");
    // Done after Make, because the setup places tiles on their cells. It pushes d three tenths of
    // a cell out of line without touching a, so that only a snap of the other tiles can bring it
    // back.
    d->SetPosition(CellAt(2.3f, 1), true);
    const math::Vec2 press = Press(*game, room.FindItem("a"));
    MoveTo(*game, press + math::Vec2(0.0f, 0.07f));
    Release(*game);
    ExpectAt(room.FindItem("a"), CellAt(0, 1), pushes ? "pushing" : "not pushing");
    ExpectAt(d, pushes ? CellAt(2, 1) : CellAt(2.3f, 1), pushes ? "the other snapped" : "the other left alone");
    games_.clear();
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
  }
}

// The vector is the shortest way out along each axis. With b half a cell to the right the two
// share 0.05, so a has to go 0.05 left. Tiles at exactly the same place report no overlap. Contact
// under half a pixel doesn't count either: b at 0.996 of a cell reaches 0.0004 into a, about a
// third of a pixel on 800.
TEST_F(SliderTest, TheOverlapVectorMovesTheFirstRectangleOutOfTheSecond) {
  TestSlide::grid = false;
  struct Case {
    const char* what;
    math::Vec2 b;
    bool overlaps;
    math::Vec2 out;
  } cases[] = {
      {"coincident", CellAt(0, 0), false, {0, 0}},
      {"half a cell to the right", CellAt(0.5f, 0), true, {-0.05f, 0}},
      {"half a cell up and left", CellAt(-0.5f, -0.5f), true, {0.05f, 0.05f}},
      {"touching", CellAt(1, 0), false, {0, 0}},
      {"touching the row below, with rounding noise", CellAt(0.5f, 0.99999f), false, {0, 0}},
      {"less than half a pixel in", CellAt(0.996f, 0), false, {0, 0}},
  };
  Board("test_slide", {{"a", 0, 0}, {"b", 3, 3}});
  auto* game = Make("test_slide");
  Tile* a = TileOf(*game, "a");
  Tile* b = TileOf(*game, "b");
  for (const Case& c : cases) {
    b->item->SetPosition(c.b, true);
    // Starts at zero because the cases without an overlap expect zero in it afterwards.
    math::Vec2 out(0.0f, 0.0f);
    EXPECT_EQ(game->GetOverlap(a, b, out), c.overlaps) << c.what;
    EXPECT_NEAR(out.x, c.out.x, 1e-5f) << c.what;
    EXPECT_NEAR(out.y, c.out.y, 1e-5f) << c.what;
  }
  // In area mode a move ending exactly on another tile is not blocked by
  // it; one ending part way over it is.
  struct Move {
    float dx;
    float endsAt;
  } moves[] = {{-0.1f, 0.0f}, {-0.05f, 1.0f}};
  // From column 1, a move of -0.1 ends exactly on b, which counts as no overlap, so the tile lands
  // there. A move of -0.05 ends half way over b and is refused, so the tile stays at column 1.
  for (const Move& m : moves) {
    // Both tiles are put back for each move, since the first one leaves a lying on b.
    a->item->SetPosition(CellAt(1, 0), true);
    b->item->SetPosition(CellAt(0, 0), true);
    game->MoveTile(a, {m.dx, 0.0f}, false, false);
    ExpectAt(a->item, CellAt(m.endsAt, 0), "moved by " + std::to_string(m.dx));
  }
}

// The grid is the rectangle around the tiles, and a tile as large as that rectangle leaves nothing
// to divide. A single tile always is; in the third case a is three cells wide, the full width of
// the board. Tiles of no size fail earlier, with a message of their own.
TEST_F(SliderTest, AGridThatCannotBeMeasuredIsLoggedAndTheMinigameFails) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    const char* line;
  } cases[] = {
      {"one tile", {{"a", 0, 0}}, "Error, some items are larger than the grid for minigame m !!!"},
      {"tiles of no size", {{"a", 0, 0, 0, 0}, {"b", 0, 0, 0, 0}}, "Error setting up grid for minigame m !!!"},
      {"a tile as wide as the board", {{"a", 0, 0, 3, 1}, {"b", 0, 1}}, "Error, some items are larger"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged by an earlier one can't satisfy the check; the
    // first and third share the same wording.
    LogCapture log;
    Board("test_slide", c.pieces);
    auto* game = Make("test_slide");
    EXPECT_TRUE(game->setupFailed) << c.what;
    EXPECT_TRUE(log.Contains(c.line, MSG_ERROR)) << c.what;
    EXPECT_EQ(game->columns, 0) << c.what;
    games_.clear();
    // The holder does not open it.
    hom::HOMMinigameHolder holder(&room);
    // The same record goes through the holder, which gives back null instead of a game whose setup
    // failed.
    EXPECT_EQ(holder.CreateMinigame(Record("m"), &room), nullptr) << c.what;
  }
  // A measurable board does not fail.
  Board("test_slide", kThreeByTwo);
  // Tiles a and b had odd sizes in the cases above; Board gives them one cell each again, so this
  // also shows that a failure leaves nothing behind.
  EXPECT_FALSE(Make("test_slide")->setupFailed);
}

TEST_F(SliderTest, HoldingTheButtonFinishesTheEndEffectOnlyWithClickContinue) {
  struct Case {
    const char* fields;
    bool held;
    bool finished;
  } cases[] = {
      {", EndDelayFX = 'test_end', ClickContinue = true", true, true},
      {", EndDelayFX = 'test_end', ClickContinue = true", false, false},
      {", EndDelayFX = 'test_end'", true, false},
  };
  for (const Case& c : cases) {
    Board("test_slide", kThreeByTwo, "", c.fields);
    auto* game = Make<TestSlide>("test_slide");
    game->Start();
    game->solved = true;
    // CheckFinished answers false although the board is solved: it marks the game as won and
    // starts the end effect, and the game is finished only when that is over.
    EXPECT_FALSE(game->CheckFinished());
    ASSERT_TRUE(game->won);
    // Drops the lines written up to the win, so the count below covers one single frame.
    Take();
    // The button is only held down here, with no click completed; that alone must cut the effect
    // short when ClickContinue is set.
    if (c.held) input::Mouse::Instance().OnButtonDown(0);
    Frame(*game);
    const std::vector<std::string> lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "finish test_end now"), c.finished ? 1 : 0) << c.fields;
    input::Mouse::Instance().ResetState();
    games_.clear();
  }
}

// ========================================================== picture slide

std::vector<Piece> Square(int32_t columns, int32_t rows, int32_t skipColumn, int32_t skipRow) {
  // Names give the row first: p21 is row 2, column 1. A skip of -1, -1 matches no cell and leaves
  // the board full.
  std::vector<Piece> pieces;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      if (c != skipColumn || r != skipRow)
        pieces.push_back({"p" + std::to_string(r) + std::to_string(c), static_cast<float>(c), static_cast<float>(r)});
  return pieces;
}

// Solvable when the parity of the arrangement (the hole counted as a piece)
// equals the parity of the hole's distance from home.
bool Solvable(hom::HOMMinigamePictureSlide& game, int32_t holeHomeColumn, int32_t holeHomeRow) {
  const int32_t n = game.columns * game.rows;
  // Filled from the tiles alone, so the hole's cell keeps -1 until it is found below.
  std::vector<int32_t> at(static_cast<size_t>(n), -1);  // current cell -> home cell
  std::vector<bool> taken(static_cast<size_t>(n), false);
  for (Tile* tile : game.tiles) {
    at[static_cast<size_t>(game.CurrentIndex(tile))] = game.HomeIndex(tile);
    taken[static_cast<size_t>(game.CurrentIndex(tile))] = true;
  }
  // Counts on exactly one cell being free: the search has no end test, and a second free cell
  // would leave a -1 behind in the array.
  int32_t hole = 0;
  while (taken[static_cast<size_t>(hole)]) ++hole;
  at[static_cast<size_t>(hole)] = holeHomeRow * game.columns + holeHomeColumn;
  int32_t swaps = 0;
  // Puts the arrangement in order by swaps and counts them; whether the count is even or odd is
  // the parity of the arrangement. Take {1, 2, 0}: cell 0 holds 1, swap with cell 1 to get {2, 1,
  // 0}, then with cell 2 to get {0, 1, 2}, two swaps, so even.
  for (int32_t i = 0; i < n; ++i)
    while (at[static_cast<size_t>(i)] != i) {
      std::swap(at[static_cast<size_t>(i)], at[static_cast<size_t>(at[static_cast<size_t>(i)])]);
      ++swaps;
    }
  // A slide exchanges the hole with a neighbour, which changes the parity of the arrangement and
  // that of the distance together, so their sum stays even from the solved board on. One slide
  // gives 1 + 1 = 2, solvable. Two pieces exchanged with the hole at home give 1 + 0 = 1, which no
  // series of slides can reach.
  const int32_t distance = std::abs(hole % game.columns - holeHomeColumn) + std::abs(hole / game.columns - holeHomeRow);
  return (swaps + distance) % 2 == 0;
}

TEST_F(SliderTest, ARandomHoleHidesAPieceAndShowsItAtHomeAtTheWin) {
  // All nine pieces are on the board, so the hole has to come from taking one away; that is why
  // eight tiles are expected below.
  Board("pictureslide", Square(3, 3, -1, -1), "RandomHole");
  std::set<std::string> holes;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // Seeded before Make, so that both the choice of the hole and the scramble follow from the
    // seed and a failing seed can be repeated.
    num::CRandom::Seed(seed);
    auto* game = Make<hom::HOMMinigamePictureSlide>("pictureslide");
    game->Start();
    ASSERT_EQ(game->tiles.size(), 8u);
    ASSERT_NE(game->holeItem, nullptr);
    EXPECT_FALSE(game->holeItem->Visible);
    holes.insert(game->holeItem->Name);
    int32_t holeColumn = 0, holeRow = 0;
    game->PosToCell(game->holeItem->HomePosition, true, holeColumn, holeRow);
    EXPECT_EQ(game->holeHomeRow, holeRow);
    EXPECT_TRUE(Solvable(*game, holeColumn, holeRow)) << seed;
    int32_t wrong = 0;
    for (Tile* t : game->tiles) wrong += t->correct ? 0 : 1;
    EXPECT_GT(wrong, 0) << seed;
    game->Solve();
    // The call that notices the win still answers false; what it changes is the won flag and the
    // queue of the hidden piece.
    EXPECT_FALSE(game->CheckFinished());
    EXPECT_TRUE(game->won) << seed;
    // The piece is shown by an action in its queue, so the queue is run to its end before the
    // piece is looked at.
    game->holeItem->FinishQueuedActions();
    EXPECT_TRUE(game->holeItem->Visible) << seed;
    ExpectAt(game->holeItem, game->holeItem->HomePosition, "the hidden piece at home");
    games_.clear();
    // Items outlive the game. All nine are put back, since any of them may have been the hidden
    // one and the next seed needs a full board.
    for (const Piece& p : Square(3, 3, -1, -1)) {
      hom::HOMItem* item = room.FindItem(p.name);
      item->Position = item->HomePosition;
      item->Visible = true;
    }
  }
  EXPECT_GT(holes.size(), 3u) << "the hole is chosen at random";
}

// 25 moves, then batches of 5 while a quarter of the pieces are home.
TEST_F(SliderTest, TheScrambleMakesTwentyFiveMovesAndBatchesOfFive) {
  Board("pictureslide", Square(4, 4, 3, 3));
  hom::HOMMinigameFactory::Instance().Add("counting_slide", &CountingPictureSlide::Create, true);
  std::set<int32_t> counts;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    num::CRandom::Seed(seed);
    auto* game = Make<CountingPictureSlide>("counting_slide");
    // Shuffle is called directly, without Start, on a newly made game.
    game->Shuffle();
    EXPECT_GE(game->picks, 25) << seed;
    // The upper limit is the first 25 moves plus ten batches of five.
    EXPECT_LE(game->picks, 75) << seed;
    EXPECT_EQ(game->picks % 5, 0) << seed;
    int32_t correct = 0;
    for (Tile* t : game->tiles) correct += t->correct ? 1 : 0;
    // Stopping before the limit means that fewer than a quarter of the 15 pieces were home, so at
    // most three (4 x 3 = 12). At 75 the scramble stops however many are home, so nothing can be
    // asked of it there.
    if (game->picks < 75) {
      EXPECT_LT(4 * correct, 15) << seed;
    }
    counts.insert(game->picks);
    games_.clear();
    for (const Piece& p : Square(4, 4, 3, 3)) room.FindItem(p.name)->Position = room.FindItem(p.name)->HomePosition;
  }
  // More than one total shows that the extra batches depend on how the board came out.
  EXPECT_GT(counts.size(), 1u);
}

TEST_F(SliderTest, WithoutRandomHoleTheHoleIsTheFirstFreeCell) {
  struct Case {
    int32_t column, row;
  } cases[] = {{2, 2}, {1, 0}};
  for (const Case& c : cases) {
    Board("pictureslide", Square(3, 3, c.column, c.row));
    auto* game = Make<hom::HOMMinigamePictureSlide>("pictureslide");
    game->Start();
    EXPECT_EQ(game->holeHomeRow, c.row);
    EXPECT_EQ(game->holeItem, nullptr);
    EXPECT_TRUE(Solvable(*game, c.column, c.row));
    games_.clear();
    // Hides what the first board made: it had p01, the very piece the second one lacks, and a
    // visible p01 would stand in the cell meant to be the hole. Board shows the listed pieces
    // again.
    for (const Piece& p : Square(3, 3, -1, -1))
      if (hom::HOMItem* item = room.FindItem(p.name)) item->Visible = false;
  }
}

// Over many seeds every scramble is solvable, and every hint on a 4 x 4
// board keeps it so.
TEST_F(SliderTest, EveryScrambleAndEveryFourByFourHintStaysSolvable) {
  LogCapture log;
  Board("pictureslide", Square(4, 4, 3, 3));
  int32_t hints = 0;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    num::CRandom::Seed(seed);
    auto* game = Make<hom::HOMMinigamePictureSlide>("pictureslide");
    game->Start();
    ASSERT_TRUE(Solvable(*game, 3, 3)) << seed;
    // The game's own test has to agree with the count made independently in this file.
    ASSERT_TRUE(game->IsSolvable()) << seed;
    for (int i = 0; i < 3; ++i) {
      // An answer of 2 means that a hint was given; on any other the board has not been changed by
      // a hint, and the loop moves on to the next seed.
      if (game->GiveHint(0) != 2) break;
      ++hints;
      ASSERT_TRUE(Solvable(*game, 3, 3)) << seed << " hint " << i;
    }
    games_.clear();
    for (const Piece& p : Square(4, 4, 3, 3)) room.FindItem(p.name)->Position = room.FindItem(p.name)->HomePosition;
  }
  // At most 1500 hints are possible (500 seeds, three each). The lower bound makes sure that the
  // check inside the loop ran often and was not skipped by early breaks.
  EXPECT_GT(hints, 1000);
  EXPECT_FALSE(log.Contains("Seems like this algorithm is not always correct."));
}

// Only the piece count of 4 x 4 qualifies: 5 x 4 is larger and still gets no hint, so this is not
// a minimum size.
TEST_F(SliderTest, HintsOnlyOnFourByFourBoards) {
  struct Case {
    int32_t columns, rows, answer;
  } cases[] = {{4, 4, 2}, {3, 3, 0}, {4, 3, 0}, {5, 4, 0}};
  for (const Case& c : cases) {
    Board("pictureslide", Square(c.columns, c.rows, c.columns - 1, c.rows - 1));
    auto* game = Make<hom::HOMMinigamePictureSlide>("pictureslide");
    game->Start();
    EXPECT_EQ(game->GiveHint(0), c.answer) << c.columns << " x " << c.rows;
    games_.clear();
    // Goes over the whole room and not just this board, because the boards differ in size and
    // pieces of the 4 x 4 one would otherwise show beside the 3 x 3 one.
    for (hom::HOMItem* item : room.GetItems().items) {
      item->Position = item->HomePosition;
      item->Visible = false;
    }
  }
}

TEST_F(SliderTest, TheScrambleMovesACorrectNeighbourFirst) {
  Board("pictureslide", Square(3, 3, 2, 2));
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    num::CRandom::Seed(seed);
    auto* game = Make<hom::HOMMinigamePictureSlide>("pictureslide");
    // Start is not called, so the board is unscrambled and its state is set by hand: every tile on
    // its own cell and marked correct.
    for (Tile* t : game->tiles) {
      game->UpdateTileCell(t, true);
      t->correct = true;
    }
    // The hole is the bottom right corner, so it has just two neighbours. With the left one marked
    // wrong the one above is the only correct choice, whatever the seed; with both wrong, either
    // may come.
    Tile* left = TileOf(*game, "p21");
    Tile* above = TileOf(*game, "p12");
    left->correct = false;
    EXPECT_EQ(game->PickNeighbour(2, 2), above) << seed;
    above->correct = false;
    Tile* either = game->PickNeighbour(2, 2);
    EXPECT_TRUE(either == above || either == left) << seed;
    games_.clear();
  }
}

// ==================================================== vertical match slide

// Three rows of four in a grid six columns wide: row r starts at column r.
std::vector<Piece> StaggeredRows() {
  // The number after h is the home column, so r1h2 is row 1, home column 2. Row 0 covers columns 0
  // to 3, row 1 covers 1 to 4 and row 2 covers 2 to 5.
  std::vector<Piece> pieces;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t k = 0; k < 4; ++k)
      pieces.push_back(
          {"r" + std::to_string(r) + "h" + std::to_string(r + k), static_cast<float>(r + k), static_cast<float>(r)});
  return pieces;
}

// Puts the row's pieces, left to right, at the columns given.
void Arrange(hom::HOMMinigameVertMatchSlide& game, hom::HOMRoom& room, int32_t row,
             const std::vector<std::pair<std::string, int32_t>>& order) {
  for (auto& record : game.rowRecords) {
    if (record.row != row) continue;
    // The row's list is built anew, so a piece not named in the order drops out of its row.
    record.tiles.clear();
    for (const auto& [name, column] : order) {
      Tile* tile = game.FindTile(room.FindItem(name));
      // Three things have to agree: the tile's column, its item's position and its place in the
      // row's list. The order given must therefore run from left to right, and each name must be a
      // tile of the game.
      tile->column = column;
      tile->item->SetPosition(game.CellToPos(column, row), true);
      record.tiles.push_back(tile);
    }
  }
}

// Pieces match when they have the same home column and stand in one column. Here r0h3, r1h3 and
// r2h3 are all at column 3, while no other column holds three alike.
TEST_F(SliderTest, ALinedUpColumnGoesAndTheRowsCloseTheGap) {
  Board("vertmatchslide", StaggeredRows());
  auto* game = Make<hom::HOMMinigameVertMatchSlide>("vertmatchslide");
  ASSERT_EQ(game->columns, 6);
  ASSERT_EQ(game->rows, 3);
  game->Start();
  // Comes after Start, so that it replaces the shuffle with a known order.
  Arrange(*game, room, 0, {{"r0h1", 0}, {"r0h0", 1}, {"r0h2", 2}, {"r0h3", 3}});
  Arrange(*game, room, 1, {{"r1h2", 1}, {"r1h4", 2}, {"r1h3", 3}, {"r1h1", 4}});
  Arrange(*game, room, 2, {{"r2h5", 2}, {"r2h3", 3}, {"r2h2", 4}, {"r2h4", 5}});
  ASSERT_TRUE(game->FindMatch());
  EXPECT_EQ(game->matchedColumn, 3);
  // One frame takes the matched pieces away, closes the rows and clears the match, which goes back
  // to -1 for none.
  Frame(*game);
  EXPECT_EQ(game->matchedColumn, -1);
  for (const char* gone : {"r0h3", "r1h3", "r2h3"}) {
    EXPECT_FALSE(room.FindItem(gone)->Visible) << gone;
    EXPECT_EQ(game->FindTile(room.FindItem(gone)), nullptr) << gone;
  }
  EXPECT_EQ(game->tiles.size(), 9u);
  for (const Tile* tile : game->tiles) EXPECT_NE(tile->item, nullptr) << "a removed piece leaves no record";
  // What stood right of column 3 moves one to the left: r1h1 from 4 to 3, r2h2 from 4 to 3 and
  // r2h4 from 5 to 4. Row 0 had nothing there.
  ExpectAt(room.FindItem("r1h1"), CellAt(3, 1), "closed up");
  ExpectAt(room.FindItem("r2h2"), CellAt(3, 2), "closed up");
  ExpectAt(room.FindItem("r2h4"), CellAt(4, 2), "closed up");
  ExpectAt(room.FindItem("r2h5"), CellAt(2, 2), "left of the gap, untouched");
  // The cell the row's last piece left behind does not block.
  EXPECT_TRUE(game->CanPlaceAt(TileOf(*game, "r0h2"), 3, 0));
  EXPECT_FALSE(game->IsBoardSolved());
}

// A single piece has no other cell of its row to trade with, so it must stay. The pair has only
// one order that leaves neither at home, the two exchanged, and the shuffle has to find it for
// every seed.
TEST_F(SliderTest, TheShuffleLeavesNoPieceOfALongerRowOnItsStartCellAndASinglePieceAlone) {
  std::vector<Piece> pieces = StaggeredRows();
  pieces.push_back({"single", 1, 3});
  pieces.push_back({"pair_a", 0, 4});
  pieces.push_back({"pair_b", 1, 4});
  Board("vertmatchslide", pieces);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    num::CRandom::Seed(seed);
    auto* game = Make<hom::HOMMinigameVertMatchSlide>("vertmatchslide");
    game->Start();
    ASSERT_EQ(game->rowRecords.size(), 5u);
    for (const auto& record : game->rowRecords) {
      // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round to a huge
      // number for an empty row.
      for (size_t i = 0; i + 1 < record.tiles.size(); ++i)
        EXPECT_LT(record.tiles[i]->column, record.tiles[i + 1]->column) << "sorted";
      for (const Tile* tile : record.tiles) {
        const bool home = tile->item->Position.x == tile->item->HomePosition.x;
        // One comparison covers both rules: home must be true in a row of one and false in any
        // longer row.
        EXPECT_EQ(home, record.tiles.size() == 1) << tile->item->Name << " seed " << seed;
      }
    }
    games_.clear();
    for (const Piece& p : pieces) room.FindItem(p.name)->Position = room.FindItem(p.name)->HomePosition;
  }
}

// At column 2 stand a1, b1 and c1, all with home column 1, so the matched column need not be the
// home column. Taking them away empties row 2, and that alone solves the board although rows 0 and
// 1 still hold pieces.
TEST_F(SliderTest, RowsOfDifferentLengthsMatchAndAnEmptiedRowSolves) {
  Board("vertmatchslide", {{"a0", 0, 0}, {"a1", 1, 0}, {"a2", 2, 0}, {"b1", 1, 1}, {"b2", 2, 1}, {"c1", 1, 2}});
  auto* game = Make<hom::HOMMinigameVertMatchSlide>("vertmatchslide");
  game->Start();
  Arrange(*game, room, 0, {{"a2", 0}, {"a0", 1}, {"a1", 2}});
  Arrange(*game, room, 1, {{"b2", 1}, {"b1", 2}});
  Arrange(*game, room, 2, {{"c1", 2}});
  EXPECT_FALSE(game->IsBoardSolved());
  ASSERT_TRUE(game->FindMatch());
  EXPECT_EQ(game->matchedColumn, 2);
  Frame(*game);
  EXPECT_TRUE(game->IsBoardSolved());
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
}

// The piece z is there to widen the grid to four columns, which gives row 0 room to move right.
TEST_F(SliderTest, DraggingARowsEndPieceMovesTheWholeRow) {
  Board("vertmatchslide", {{"a0", 0, 0}, {"a1", 1, 0}, {"b0", 0, 1}, {"b1", 1, 1}, {"z", 3, 1}});
  auto* game = Make<hom::HOMMinigameVertMatchSlide>("vertmatchslide");
  game->Start();
  Tile* right = game->rowRecords[0].tiles.back();
  Tile* left = game->rowRecords[0].tiles.front();
  const math::Vec2 press = Press(*game, right->item);
  // Weighted by the aspect, the vertical part is the larger one (0.05 x 4/3 = 0.067 against 0.06),
  // yet the row goes across only. It ends 0.6 of a cell on, past the middle, so the release snaps
  // both pieces one column up.
  MoveTo(*game, press + math::Vec2(0.06f, 0.05f));
  ExpectAt(right->item, CellAt(1.6f, 0), "the held piece, across only");
  ExpectAt(left->item, CellAt(0.6f, 0), "its row follows");
  Release(*game);
  EXPECT_EQ(right->column, 2);
  EXPECT_EQ(left->column, 1);
}

// A row with gaps dragged by its end piece a quarter cell a frame, past a
// cell: every piece of the row moves with it, frame by frame.
TEST_F(SliderTest, ARowWithGapsMovesAsOneFrameByFrame) {
  Board("vertmatchslide", {{"a0", 0, 0}, {"a2", 2, 0}, {"a4", 4, 0}, {"b0", 0, 1}, {"b5", 5, 1}});
  auto* game = Make<hom::HOMMinigameVertMatchSlide>("vertmatchslide");
  game->Start();
  // Replaces the shuffle. The last piece stands at column 4 of six, so the row has exactly one
  // cell to go.
  Arrange(*game, room, 0, {{"a0", 0}, {"a2", 2}, {"a4", 4}});
  const math::Vec2 press = Press(*game, room.FindItem("a4"));
  for (int k = 1; k <= 4; ++k) {
    // Each step is a quarter of a cell, so the four frames pass the middle, where the nearest
    // column changes, and end a whole cell on. A piece that fell out of step at the change would
    // show in that frame.
    MoveTo(*game, press + math::Vec2(0.025f * static_cast<float>(k), 0.0f));
    const float moved = 0.25f * static_cast<float>(k);
    ExpectAt(room.FindItem("a0"), CellAt(moved, 0), "a0 frame " + std::to_string(k));
    ExpectAt(room.FindItem("a2"), CellAt(2 + moved, 0), "a2 frame " + std::to_string(k));
    ExpectAt(room.FindItem("a4"), CellAt(4 + moved, 0), "a4 frame " + std::to_string(k));
  }
  Release(*game);
  EXPECT_EQ(TileOf(*game, "a0")->column, 1);
  EXPECT_EQ(TileOf(*game, "a2")->column, 3);
  EXPECT_EQ(TileOf(*game, "a4")->column, 5);
}

// The globe's board: three rows with pieces at columns 0, 2, 3 and 5 of six,
// on a track reaching a third of a cell beyond the grid on either side.
// Over 200 seeds every shuffle is played to the end by dragging rows a cell
// at a time: at rest every piece stands on its own cell of the grid, and a
// column lined up by the shuffle itself stays until the first release.
TEST_F(SliderTest, EveryShuffleOfTheRuneRowsCanBePlayedToTheEnd) {
  std::vector<Piece> pieces;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c : {0, 2, 3, 5})
      pieces.push_back({"r" + std::to_string(r) + "h" + std::to_string(c), static_cast<float>(c),
                        static_cast<float>(r)});
  Board("vertmatchslide", pieces);
  int32_t linedAtStart = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Hidden and moved pieces of the last seed are restored before the next game is made over
    // them.
    for (const Piece& p : pieces) {
      hom::HOMItem* item = room.FindItem(p.name);
      item->Position = item->HomePosition;
      item->Visible = true;
    }
    num::CRandom::Seed(seed);
    auto* game = Make<hom::HOMMinigameVertMatchSlide>("vertmatchslide");
    ASSERT_EQ(game->columns, 6);
    game->Start();
    // Set after Start, directly on the game: x from 0.0667 to 0.7333 where the grid itself runs
    // from 0.1 to 0.7. A row can thus be dragged a little past the edge, and the release has to
    // bring it back on the grid.
    game->areaMin = CellAt(-1.0f / 3.0f, -1.0f / 3.0f);
    game->areaMax = CellAt(6.0f + 1.0f / 3.0f, 3.0f + 1.0f / 3.0f);
    // Empty when every piece stands on its own cell of the grid.
    const auto offCell = [&]() -> std::string {
      // Looks at each piece's column range, its x against its column, and that columns rise along
      // the row, so no two pieces share a cell. It returns text because the ASSERT macros can't be
      // used in a function that returns a value; the text names the first piece at fault.
      for (const auto& record : game->rowRecords)
        for (size_t i = 0; i < record.tiles.size(); ++i) {
          const Tile* tile = record.tiles[i];
          const math::Vec2 cell = CellAt(static_cast<float>(tile->column), static_cast<float>(record.row));
          if (tile->column < 0 || tile->column >= 6 || std::fabs(tile->item->Position.x - cell.x) > 1e-5f ||
              (i > 0 && record.tiles[i - 1]->column >= tile->column))
            return tile->item->Name + " at x " + std::to_string(tile->item->Position.x) + ", column " +
                   std::to_string(tile->column);
        }
      return std::string();
    };
    // The plan says whether a column is already lined up, and otherwise which tile to drag and in
    // which direction.
    testing_util::RowSlide plan = testing_util::NextRowSlide(*game);
    if (plan.lined) {
      ++linedAtStart;
      Frame(*game);
      EXPECT_EQ(game->tiles.size(), 12u) << "a column lined up by the shuffle waits for a release";
      Tile* any = game->rowRecords[1].tiles.front();
      // A press and release without any movement is enough to count as a release; three of the
      // twelve pieces go.
      Press(*game, any->item);
      Release(*game);
      Frame(*game);
      EXPECT_EQ(game->tiles.size(), 9u) << "the release takes the lined-up column away";
    }
    int32_t drags = 0;
    // The limit of 40 drags turns a board that never gets solved into a failed check instead of an
    // endless loop.
    for (; drags < 40 && !game->IsBoardSolved(); ++drags) {
      plan = testing_util::NextRowSlide(*game);
      if (!plan.lined) {
        ASSERT_NE(plan.tile, nullptr) << "no row can bring a column into line after " << drags << " drags";
        const math::Vec2 press = Press(*game, plan.tile->item);
        // The cell is covered in two half steps, as a tile moves at most one cell a frame and a
        // real drag passes through places between cells.
        for (int32_t half = 1; half <= 2; ++half)
          MoveTo(*game, press + math::Vec2(0.5f * kCell * static_cast<float>(plan.dir * half), 0.0f));
      } else {
        // A column is already in line, so the rows must not be moved: a bare press and release
        // takes it away.
        Press(*game, game->rowRecords[0].tiles.front()->item);
      }
      Release(*game);
      Frame(*game);
      const std::string off = offCell();
      ASSERT_EQ(off, "") << "after drag " << drags << " a piece rests off its cell";
    }
    EXPECT_TRUE(game->IsBoardSolved()) << drags << " drags";
    games_.clear();
  }
  // Without this the branch for columns lined up at the start could go untested for all 200 seeds
  // unnoticed.
  EXPECT_GT(linedAtStart, 0) << "some shuffle lines a column up";
}

// ================================================================ unblock

TEST_F(SliderTest, BlocksMoveAlongTheAxesTheirShapesAllow) {
  struct Case {
    const char* name;
    int32_t width, height;
    bool x, y;
  } cases[] = {{"h", 2, 1, true, false}, {"v", 1, 3, false, true}, {"s", 2, 2, true, true}};
  const std::vector<Piece> pieces = {{"h", 0, 0, 2, 1}, {"v", 3, 0, 1, 3}, {"s", 0, 1, 2, 2}};
  for (bool freeMove : {false, true}) {
    Board("unblock", pieces, freeMove ? "FreeMove" : "");
    auto* game = Make<hom::HOMMinigameUnblock>("unblock");
    // Four columns and three rows come from v: it stands at column 3, one wide, and reaches three
    // rows down.
    ASSERT_EQ(game->columns, 4);
    ASSERT_EQ(game->rows, 3);
    for (const Case& c : cases) {
      Tile* tile = TileOf(*game, c.name);
      EXPECT_EQ(tile->width, c.width) << c.name;
      EXPECT_EQ(tile->height, c.height) << c.name;
      EXPECT_EQ(game->CanMoveX(tile), c.x || freeMove) << c.name << freeMove;
      EXPECT_EQ(game->CanMoveY(tile), c.y || freeMove) << c.name << freeMove;
    }
    games_.clear();
  }
}

// The wide block covers columns 0 and 1 and the tall one stands at column 3, so there is one free
// cell between them.
TEST_F(SliderTest, ADraggedWideBlockIgnoresTheVerticalPartAndStopsAtTheTallOne) {
  Board("unblock", {{"h", 0, 0, 2, 1}, {"v", 3, 0, 1, 3}, {"z", 0, 2}});
  auto* game = Make<hom::HOMMinigameUnblock>("unblock");
  game->Start();
  hom::HOMItem* h = room.FindItem("h");
  const math::Vec2 press = Press(*game, h);
  // The vertical part is the larger one here, but h can't move that way, so the horizontal half
  // cell counts.
  MoveTo(*game, press + math::Vec2(0.05f, 0.08f));
  ExpectAt(h, CellAt(0.5f, 0), "across only");
  // The pointer is four cells ahead. The two further frames give the block time to go on, at one
  // cell a frame, if nothing stopped it.
  MoveTo(*game, press + math::Vec2(0.4f, 0.0f));
  Frame(*game);
  Frame(*game);
  ExpectAt(h, CellAt(1, 0), "stopped by the tall block");
}

// X and Y count from one, so X[7], Y[3] is column 6, row 2. The pieces alone span columns 0 to 5;
// the exit adds the seventh, and walls fill that column except in the exit's row: rows 0 and 1
// above it, rows 3 and 4 below.
TEST_F(SliderTest, AnExitBeyondTheRightEdgeWidensTheGridAndWallsItsColumn) {
  std::vector<Piece> pieces = {{"car", 0, 2, 2, 1, ", Params = 'X[7], Y[3]'"}, {"t1", 5, 0}, {"t2", 2, 4}};
  Board("unblock", pieces);
  auto* game = Make<hom::HOMMinigameUnblock>("unblock");
  ASSERT_FALSE(game->setupFailed);
  EXPECT_EQ(game->columns, 7);
  EXPECT_EQ(game->rows, 5);
  std::vector<std::vector<int32_t>> blockers;
  // Walls are tiles without an item, so code that walks the tiles has to test the item before
  // using it.
  for (const Tile* tile : game->tiles)
    if (!tile->item) blockers.push_back({tile->column, tile->row, tile->width, tile->height});
  EXPECT_EQ(blockers, (std::vector<std::vector<int32_t>>{{6, 0, 1, 2}, {6, 3, 1, 2}}));
  Tile* car = TileOf(*game, "car");
  game->Start();
  EXPECT_TRUE(game->CanPlaceAt(car, 5, 2));
  EXPECT_FALSE(game->CanPlaceAt(TileOf(*game, "t1"), 6, 0)) << "walled above";
  EXPECT_FALSE(game->IsBoardSolved());
  // At column 5 the two-cell car covers columns 5 and 6 and so reaches the exit. The column is set
  // directly, as the solved test reads the cell and not the position.
  car->column = 5;
  EXPECT_TRUE(game->IsBoardSolved());
}

TEST_F(SliderTest, ARoundWithoutAnExitIsLoggedAndSolvedAtOnce) {
  LogCapture log;
  Board("unblock", {{"a", 0, 0, 2, 1}, {"b", 2, 1}});
  auto* game = Make<hom::HOMMinigameUnblock>("unblock");
  game->Start();
  // With no goal left to reach the round counts as solved, so a mistake in the data can't trap the
  // player; the log line is what tells of it.
  EXPECT_TRUE(log.Contains("No exit item for current round!", MSG_BADDATA));
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
}

TEST_F(SliderTest, HintRemoveNeverTakesTheExitBlock) {
  // Both b and c stand in the car's row: b covers column 2 in rows 0 and 1, c covers column 3 in
  // rows 1 and 2. The car fits at column 2 only when both are gone.
  Board("unblock", {{"car", 0, 1, 2, 1, ", Params = 'X[4], Y[2]'"}, {"b", 2, 0, 1, 2}, {"c", 3, 1, 1, 2}},
        "HintRemove");
  std::set<std::string> taken;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    num::CRandom::Seed(seed);
    auto* game = Make<hom::HOMMinigameUnblock>("unblock");
    game->Start();
    std::vector<int32_t> answers;
    for (int i = 0; i < 3; ++i) answers.push_back(game->GiveHint(0));
    // Two blocks can be taken, one by each hint; the third finds only the exit block and answers
    // 0.
    EXPECT_EQ(answers, (std::vector<int32_t>{2, 2, 0})) << seed;
    EXPECT_FALSE(room.FindItem("car")->Deleted) << seed;
    EXPECT_TRUE(room.FindItem("b")->Deleted && room.FindItem("c")->Deleted) << seed;
    // A block taken away no longer blocks.
    EXPECT_TRUE(game->CanPlaceAt(TileOf(*game, "car"), 2, 1));
    games_.clear();
    // The mark is on the items, which outlive the game, so it is cleared for the next seed.
    for (const char* name : {"b", "c"}) room.FindItem(name)->Deleted = false;
  }
}

TEST_F(SliderTest, BlocksOfALaterRoundStayHiddenUntilTheirRound) {
  hom::HOMMinigameHolder holder(&room);
  Board("unblock",
        {{"car", 0, 1, 2, 1, ", Params = 'X[4], Y[2]', RoundMin = 1, RoundMax = 1"},
         {"b", 3, 0, 1, 2, ", RoundMin = 1, RoundMax = 1"},
         {"late", 2, 0, 1, 2, ", Params = 'X[3], Y[3]', RoundMin = 2, RoundMax = 2"},
         {"z", 0, 2, 1, 1}},
        "", ", Rounds = 2");
  auto* game = Make<hom::HOMMinigameUnblock>("unblock", &holder);
  game->Start();
  EXPECT_FALSE(room.FindItem("late")->Visible);
  // The car at column 1 covers columns 1 and 2, and late stands at column 2 in the same row, so
  // only its being hidden makes the place free.
  EXPECT_TRUE(game->CanPlaceAt(TileOf(*game, "car"), 1, 1)) << "a hidden block takes no part";
  ASSERT_EQ(game->goals.size(), 1u);
  EXPECT_EQ(game->goals[0].tile, TileOf(*game, "car"));
  game->OnRoundWon(false, true);
  EXPECT_FALSE(room.FindItem("car")->Visible);
  // The index counts from zero while RoundMin and RoundMax count from one: index 1 is round 2.
  // Start then shows that round's blocks and makes the goals anew, so there is still just one.
  holder.roundIndex = 1;
  game->Start();
  EXPECT_TRUE(room.FindItem("late")->Visible);
  ASSERT_EQ(game->goals.size(), 1u);
  EXPECT_EQ(game->goals[0].tile, TileOf(*game, "late"));
}

TEST_F(SliderTest, ABlockOneAndAHalfCellsWideIsMeasuredAsTwo) {
  struct Case {
    float width;
    int32_t cells;
  } cases[] = {{1.5f, 2}, {1.4f, 1}, {2.0f, 2}, {3.0f, 3}};
  for (const Case& c : cases) {
    Board("unblock", {{"a", 0, 0, c.width, 1}, {"b", 0, 1}, {"c", 4, 2}});
    auto* game = Make<hom::HOMMinigameUnblock>("unblock");
    EXPECT_EQ(TileOf(*game, "a")->width, c.cells) << c.width;
    games_.clear();
  }
  // CellCount rounds up instead: 0.31 over 0.1 gives 4, while an exact 0.3 must stay 3. A cell of
  // no size gives 0 and not a division by zero.
  EXPECT_EQ(hom::HOMMinigameUnblock::CellCount(0.3f, 0.1f), 3);
  EXPECT_EQ(hom::HOMMinigameUnblock::CellCount(0.31f, 0.1f), 4);
  EXPECT_EQ(hom::HOMMinigameUnblock::CellCount(0.3f, 0.0f), 0);
}

namespace effect_probe {
std::vector<std::string>& Made() {
  static std::vector<std::string> made;
  return made;
}
// Writes down what was asked for and returns null, so the hint can be checked without a real
// effect being built.
hom::HOMEffect* Make(const hom::EffectInfo* info, const std::string& parameters) {
  Made().push_back(info->name + " " + parameters);
  return nullptr;
}
}  // namespace effect_probe

TEST_F(SliderTest, TheEffectHintFollowsTheWaypointsOfHintFX) {
  auto& maker = hom::HOMMinigameUnblock::HintEffectMaker();
  const hom::HOMMinigameUnblock::EffectMaker saved = maker;
  // The hook is shared by the whole program, so the saved one is put back at the end. Only EXPECT
  // checks stand in between: a failed ASSERT would leave the test early and skip that.
  maker = &effect_probe::Make;
  effect_probe::Made().clear();
  // The effect is looked up under the minigame's name with _hint added, here m_hint.
  Write("infos/effects.lua", "Effects = { { Name = 'm_hint', Type = 'probe', File = 'x' } }");
  hom::EffectData::Instance()->Load();
  Board("unblock", {{"car", 0, 1, 2, 1, ", Params = 'X[4], Y[2]'"}, {"b", 3, 0}}, "HintFX[\\'3|1,x,0\\']");
  auto* game = Make<hom::HOMMinigameUnblock>("unblock");
  // The list counts from one and the stored path from zero, so 3 and 1 become 2 and 0; x and 0 add
  // nothing.
  EXPECT_EQ(game->hintPath, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(game->GiveHint(0), 0) << "no layout";
  game->layout = new hom::HOMLayout(&room, false);
  // Created in the opposite order to the path. The result must follow the path through the UIDs,
  // so waypoint 2 at 0.75, 0.125 comes first as x0 and y0, and waypoint 0 second.
  game->layout->CreateWaypoint({0.25f, 0.5f}, 0, 0.0f, 0, -1)->UID = 0;
  game->layout->CreateWaypoint({0.75f, 0.125f}, 0, 0.0f, 0, -1)->UID = 2;
  EXPECT_EQ(game->GiveHint(0), 1);
  EXPECT_EQ(effect_probe::Made(), std::vector<std::string>{"m_hint |x0[0.75000]|y0[0.12500]|x1[0.25000]|y1[0.50000]"});
  // With the effects table emptied the same hint finds no m_hint, logs that and answers 0,
  // although the path and the waypoints are still there.
  Write("infos/effects.lua", "Effects = { }");
  hom::EffectData::Instance()->Load();
  LogCapture log;
  EXPECT_EQ(game->GiveHint(0), 0);
  EXPECT_TRUE(log.Contains("Cannot find effect m_hint"));
  maker = saved;
}

}  // namespace
