// The tangram: the grid's lattice grown from its seeds within its bounds
// and its cap, rotations equal by a shape's symmetry, grid files refused
// without bases or with rotation counts outside 1 to 12, piece elements
// naming no base dropped, pieces snapping onto the figure or going back,
// the figure covered exactly once, turning by steps, a click turning a
// piece where a drag moves it, the round's file names and the grid file's
// round trip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_script_hooks.h"
#include "app/scripted_platform.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "hom/minigame/tangram/hom_tanagram_layout.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace tangram_test {

using hom::TNG_ELEMENT;
using hom::TngElementBase;
using hom::TngGrid;
using hom::TngLayout;
using hom::TngPiece;
using testing_util::LogCapture;

// Squares a tenth of the screen high (and as wide in pixels).
math::Vec2 Square() {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Positions and sizes are fractions of the screen, so equal fractions are not equal pixels. On a
  // screen of 1024 by 768 the width is 0.1 * 768 / 1024 = 0.075, which is 76.8 pixels, the same as
  // 0.1 of the height.
  return {0.1f * static_cast<float>(screen.height) / static_cast<float>(screen.width), 0.1f};
}

// Sets the count directly, past the check SetRotationCount makes. The index is taken before the
// push and so equals the base's place in elementBases, which files and pieces use to name it.
TngElementBase* AddBase(TngGrid& grid, int32_t symmetry, math::Vec2 size = Square()) {
  auto* base = new TngElementBase(&grid);
  base->rotationCount = symmetry;
  base->index = static_cast<int32_t>(grid.elementBases.size());
  base->sprites[TngElementBase::kMainSprite].size = size;
  grid.elementBases.push_back(base);
  return base;
}

// Fields not named here keep the defaults of a new element.
TNG_ELEMENT At(TngElementBase* base, math::Vec2 pos, int32_t rotation = 0) {
  TNG_ELEMENT e;
  e.base = base;
  e.pos = pos;
  e.rotation = rotation;
  return e;
}

class TangramTest : public minigame_base_test::MinigameTest {
 protected:
  // A piece of the elements (positions absolute), bounds computed.
  std::unique_ptr<TngPiece> Piece(TngGrid& grid, const std::vector<TNG_ELEMENT>& elements) {
    auto piece = std::make_unique<TngPiece>(&room, &grid);
    for (const TNG_ELEMENT& e : elements) {
      TNG_ELEMENT* added = piece->NewElement();
      *added = e;
      piece->elements.push_back(added);
    }
    piece->ComputeBounds();
    // Taken after ComputeBounds, so that home matches the bounds of the finished piece; the
    // snapping test works out its start from it.
    piece->home = piece->pos;
    return piece;
  }
  // Moves relative to the current Position, so a second call starts from wherever the first, or a
  // snap in between, left the piece.
  static void Move(TngPiece& piece, math::Vec2 by) { piece.SetPosition(piece.Position + by, true); }
};

TEST_F(TangramTest, ASeedFillsTheBoundsWithItsLatticeAndTheCapStopsARunaway) {
  TngGrid grid;
  grid.rotationCount = 4;
  TngElementBase* square = AddBase(grid, 4);
  auto* seed = new hom::TNG_GRID_ELEMENT;
  seed->base = square;
  seed->pos = {0.25f, 0.25f};
  // Eighths are exact in floating point, so a cell reached by two routes gets the same position
  // and is recognised as taken. The step left from the seed itself would give 0.125, outside the
  // bounds.
  seed->displacements = {{0.125f, 0.0f}, {0.0f, 0.125f}, {-0.125f, 0.0f}};
  grid.elements.push_back(seed);
  grid.BuildCells();
  // x 0.25 .. 0.75 and y 0.25 .. 0.75, five each (0.875 lies outside, and
  // the step back to the left lands on cells already there).
  EXPECT_EQ(grid.cells.size(), 25u);
  for (const TNG_ELEMENT* cell : grid.cells) {
    EXPECT_GE(cell->pos.x, 0.2f - 1e-5f);
    EXPECT_LE(cell->pos.x, 0.8f + 1e-5f);
    EXPECT_GE(cell->pos.y, 0.15f - 1e-5f);
    EXPECT_LE(cell->pos.y, 0.8f);
  }
  EXPECT_FALSE(grid.dirty);

  // Steps far smaller than the image never meet a taken cell by position:
  // the lattice stops at its cap.
  TngGrid dense;
  dense.rotationCount = 1;
  // From 0.2 to 0.8 in steps of 0.0001 makes about 6000 cells each way, some 36 million together,
  // so only the cap can end this build. The check below wants it hit exactly, not passed.
  TngElementBase* dot = AddBase(dense, 1, {0.00001f, 0.00001f});
  auto* many = new hom::TNG_GRID_ELEMENT;
  many->base = dot;
  many->pos = {0.2f, 0.2f};
  many->displacements = {{0.0001f, 0.0f}, {0.0f, 0.0001f}};
  dense.elements.push_back(many);
  dense.BuildCells();
  EXPECT_EQ(dense.cellRefs.size(), TngGrid::kMaxCells);
}

TEST_F(TangramTest, RotationsMatchBySymmetry) {
  TngGrid grid;
  grid.rotationCount = 8;
  struct Case {
    int32_t symmetry, a, b;
    bool same;
  };
  // The cases fit one rule: two turns look alike when they differ by a multiple of the base's
  // count. With a count of 2, turns 1 and 3 match and 1 and 2 do not; with 1 everything matches;
  // -1 and 7 differ by 8, so negative turns follow the same rule.
  for (const Case& c : {Case{2, 1, 3, true}, Case{2, 1, 2, false}, Case{1, 1, 6, true}, Case{8, 1, 1, true},
                        Case{8, 1, 3, false}, Case{2, -1, 7, true}}) {
    TngElementBase base(&grid);
    base.SetRotationCount(c.symmetry);
    EXPECT_EQ(base.SameRotation(c.a, c.b), c.same) << c.symmetry << ": " << c.a << " and " << c.b;
  }
  TngElementBase base(&grid);
  // 0 and 13 fail the range and 3 fails the division, as 8 / 3 leaves 2. A refused count ends as
  // 1, a shape that looks the same at every turn.
  for (int32_t refused : {0, 3, 13}) {
    base.SetRotationCount(refused);
    EXPECT_EQ(base.rotationCount, 1) << refused << " does not divide 8 or lies outside 1 to 12";
  }
}

class TangramFileTest : public TangramTest {
 protected:
  void Grid(const std::string& name, const std::string& body) {
    Write("tangram/" + name + ".lua", "TangramGrid = { " + body + " }");
  }
};

TEST_F(TangramFileTest, GridFilesNeedBasesAndRotationCountsOfOneToTwelve) {
  LogCapture log;
  struct Case {
    const char* name;
    const char* body;
    bool loads;
    size_t seeds;
  };
  // In "ok" just the first of three elements survives: the second names base 4 where there is one
  // base, the third has no displacements. "zero" leaves out the grid's count and "base_zero" the
  // base's; a count that is left out is refused like one outside the range.
  for (const Case& c : {
           Case{"ok", "RotationCount = 8, ElementBases = { { RotationCount = 2 } }, "
                      "Elements = { { ElementBase = 0, Pos = { 0.3, 0.3 }, Displacements = { { x = 0.1, y = 0 } } },"
                      " { ElementBase = 4, Displacements = {} }, { ElementBase = 0 } }",
                true, 1},
           Case{"no_seeds", "RotationCount = 8, ElementBases = { { RotationCount = 4 } }", true, 0},
           Case{"no_bases", "RotationCount = 8, Elements = {}", false, 0},
           Case{"zero", "ElementBases = { { RotationCount = 1 } }", false, 0},
           Case{"thirteen", "RotationCount = 13, ElementBases = { { RotationCount = 1 } }", false, 0},
           Case{"base_zero", "RotationCount = 4, ElementBases = { { Image = '' } }", false, 0},
       }) {
    Grid(c.name, c.body);
    // A new grid for each case, so no bases or seeds of an earlier one can be counted.
    TngGrid grid;
    EXPECT_EQ(grid.Load(std::string("tangram/") + c.name + ".lua"), c.loads) << c.name;
    EXPECT_EQ(grid.elements.size(), c.seeds) << c.name << ": a seed needs its base and its displacements";
    // A refused file must leave nothing half read behind.
    if (!c.loads) {
      EXPECT_TRUE(grid.elementBases.empty()) << c.name;
    }
    if (c.loads) {
      EXPECT_EQ(grid.path, std::string("tangram/") + c.name + ".lua");
    }
  }
  // One capture runs over all the cases; the file name in the message ties it to the one without a
  // grid count.
  EXPECT_TRUE(log.Contains("tangram/zero.lua: a RotationCount lies outside 1 to 12"));
}

TEST_F(TangramFileTest, AGridFileComesBackAsItWasSaved) {
  Grid("first", "RotationCount = 8, ElementBases = { { RotationCount = 2 }, { RotationCount = 8 } }, "
                "Elements = { { ElementBase = 1, Rotation = 3, Pos = { 0.25, 0.5 }, "
                "Displacements = { { x = 0.125, y = 0 }, { x = 0, y = -0.25 } } } }");
  TngGrid grid;
  ASSERT_TRUE(grid.Load("tangram/first.lua"));
  const std::string saved = root_ / "tangram/second.lua";
  ASSERT_TRUE(grid.Save(saved));
  // Save was given the full path, yet the grid remembers the part below the root, the form that
  // Load takes two lines on.
  EXPECT_EQ(grid.path, "tangram/second.lua");
  TngGrid back;
  ASSERT_TRUE(back.Load("tangram/second.lua"));
  EXPECT_EQ(back.rotationCount, 8);
  ASSERT_EQ(back.elementBases.size(), 2u);
  EXPECT_EQ(back.elementBases[0]->rotationCount, 2);
  EXPECT_EQ(back.elementBases[1]->rotationCount, 8);
  ASSERT_EQ(back.elements.size(), 1u);
  // The file can hold the base only by its index, 1, so loading must turn that into a pointer to
  // the new grid's own second base, not the old grid's.
  EXPECT_EQ(back.elements[0]->base, back.elementBases[1]);
  EXPECT_EQ(back.elements[0]->rotation, 3);
  EXPECT_FLOAT_EQ(back.elements[0]->pos.x, 0.25f);
  ASSERT_EQ(back.elements[0]->displacements.size(), 2u);
  EXPECT_FLOAT_EQ(back.elements[0]->displacements[1].y, -0.25f);
}

TEST_F(TangramFileTest, APieceElementNamingNoBaseIsDropped) {
  Grid("g", "RotationCount = 4, ElementBases = { { RotationCount = 4 } }");
  TngGrid grid;
  ASSERT_TRUE(grid.Load("tangram/g.lua"));
  // The grid file names no image, so the base has no size until it is given one here.
  grid.elementBases[0]->sprites[TngElementBase::kMainSprite].size = Square();
  // One base exists, so Idx 0 is the one good index; 3 lies past the end and -1 before the start.
  Write("tangram/piece.lua",
        "P = { Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0.1, 0 }, Idx = 3 },"
        " { Pos = { 0, 0.1 }, Idx = -1 } } }");
  script::LuaState* state = script::StateCache::Instance().Acquire("tangram/piece.lua");
  ASSERT_NE(state, nullptr);
  LogCapture log;
  TngPiece piece(&room, &grid);
  piece.Read(state->GetGlobal("P"));
  // Released only after Read, because the table that Read walks belongs to this Lua state.
  script::StateCache::Instance().Release(state);
  ASSERT_EQ(piece.elements.size(), 1u);
  EXPECT_EQ(piece.elements[0]->base, grid.elementBases[0]);
  EXPECT_TRUE(log.Contains("names no element base"));
}

TEST_F(TangramTest, APieceSnapsWithinHalfAnElementAndAMisfitGoesBack) {
  TngGrid grid;
  grid.rotationCount = 4;
  TngElementBase* square = AddBase(grid, 4);
  const math::Vec2 s = Square();
  // The figure: an L of three squares; the piece: two squares side by side.
  TngLayout figure(&room, &grid);
  for (math::Vec2 at : {math::Vec2(0.4f, 0.4f), math::Vec2(0.4f + s.x, 0.4f), math::Vec2(0.4f, 0.5f)})
    figure.AddElement(At(square, at));
  figure.ComputeBounds();
  auto pair = Piece(grid, {At(square, {0.4f, 0.4f}), At(square, {0.4f + s.x, 0.4f})});
  // Off by 0.4 of a square's width and 0.04 of its 0.1 height: both are under half an element, so
  // the piece is still within reach.
  Move(*pair, {s.x * 0.4f, -0.04f});
  ASSERT_TRUE(figure.TryPlace(pair.get()));
  EXPECT_NEAR(pair->elements[0]->pos.x, 0.4f, 1e-5f) << "the first element sits exactly on its figure element";
  EXPECT_NEAR(pair->elements[0]->pos.y, 0.4f, 1e-5f);
  EXPECT_EQ(figure.LayoutElement(0)->links.size(), 1u);
  EXPECT_EQ(figure.LayoutElement(1)->links.size(), 1u);
  // Takes the piece's links off again; otherwise the later check that a refused piece leaves no
  // links would find these.
  figure.Unlink(pair.get());
  EXPECT_TRUE(figure.LayoutElement(0)->links.empty());

  // Too far: more than half an element away.
  Move(*pair, {s.x * 0.6f, 0.0f});
  const math::Vec2 dropped = pair->Position;
  EXPECT_FALSE(figure.TryPlace(pair.get()));
  EXPECT_NEAR(pair->Position.x, dropped.x, 1e-6f);
  // Its first element fits the figure's lower square, the second nothing.
  pair->SetPosition(pair->home - pair->Size * 0.5f + math::Vec2(0.002f, 0.1f), true);
  const math::Vec2 before = pair->Position;
  EXPECT_FALSE(figure.TryPlace(pair.get()));
  EXPECT_NEAR(pair->Position.x, before.x, 1e-6f) << "back where it was dropped";
  EXPECT_NEAR(pair->Position.y, before.y, 1e-6f);
  // The first element had found its square, so a refusal must also leave no link behind from that
  // half of the match.
  for (size_t i = 0; i < figure.elements.size(); ++i) EXPECT_TRUE(figure.LayoutElement(i)->links.empty());
}

TEST_F(TangramTest, TwoPiecesOnOneElementLeaveTheFigureUncovered) {
  TngGrid grid;
  grid.rotationCount = 4;
  TngElementBase* square = AddBase(grid, 4);
  const math::Vec2 s = Square();
  TngLayout figure(&room, &grid);
  EXPECT_TRUE(figure.IsCovered()) << "an empty figure counts as covered";
  for (math::Vec2 at : {math::Vec2(0.4f, 0.4f), math::Vec2(0.4f + s.x, 0.4f)}) figure.AddElement(At(square, at));
  EXPECT_EQ(figure.AddElement(At(square, {0.4f, 0.4f})), nullptr) << "an equal element is not added twice";
  auto left = Piece(grid, {At(square, {0.4f, 0.4f})});
  auto right = Piece(grid, {At(square, {0.4f + s.x, 0.4f})});
  auto extra = Piece(grid, {At(square, {0.4f, 0.4f})});
  ASSERT_TRUE(figure.TryPlace(left.get()));
  EXPECT_FALSE(figure.IsCovered());
  ASSERT_TRUE(figure.TryPlace(right.get()));
  EXPECT_TRUE(figure.IsCovered());
  // A square that is already taken does not refuse a piece. The overlap shows only in the links,
  // two on the first element, and coverage wants exactly one on each.
  ASSERT_TRUE(figure.TryPlace(extra.get()));
  EXPECT_EQ(figure.LayoutElement(0)->links.size(), 2u);
  EXPECT_FALSE(figure.IsCovered()) << "one element covered twice";
  // Drops just this piece's link; the one from the left piece stays, which is why the figure is
  // covered again at once.
  figure.Unlink(extra.get());
  EXPECT_TRUE(figure.IsCovered());
}

TEST_F(TangramTest, TurningPastTheLastStepComesBackToNought) {
  TngGrid grid;
  grid.rotationCount = 8;
  TngElementBase* square = AddBase(grid, 4);
  auto piece = Piece(grid, {At(square, {0.5f, 0.5f}), At(square, {0.5f + Square().x, 0.5f})});
  // Eight turns to the circle make 45 degrees a step, so step 7 is 315 and the next wraps to 0.
  // Setting -1 wraps the other way, to 7.
  piece->SetRotationStep(7);
  EXPECT_FLOAT_EQ(piece->Rotation, 315.0f);
  piece->RotateStep();
  EXPECT_EQ(piece->rotationStep, 0);
  EXPECT_FLOAT_EQ(piece->Rotation, 0.0f);
  piece->SetRotationStep(-1);
  EXPECT_EQ(piece->rotationStep, 7);
  // A quarter turn carries the second element round the centre.
  piece->SetRotationStep(2);
  // The pair's centre lies half a width from each element, so after two steps of eight both
  // elements stand in one column at 0.5 plus half a width. In height the second has moved by 0.05,
  // up or down; fabs leaves the direction open.
  EXPECT_NEAR(piece->elements[1]->pos.x, 0.5f + Square().x * 0.5f, 1e-4f);
  EXPECT_GT(std::fabs(piece->elements[1]->pos.y - 0.5f), 0.02f);
}

TEST_F(TangramTest, ClearingTheFigurePutsItInTheMiddle) {
  TngGrid grid;
  grid.rotationCount = 4;
  TngElementBase* square = AddBase(grid, 4);
  TngLayout figure(&room, &grid);
  figure.AddElement(At(square, {0.3f, 0.3f}));
  figure.ClearElements();
  EXPECT_TRUE(figure.elements.empty());
  // Half the screen less half the cleared Size: 0.5 - 0.1 / 2 = 0.45.
  EXPECT_NEAR(figure.pos.x, 0.45f, 1e-6f);
  EXPECT_NEAR(figure.pos.y, 0.45f, 1e-6f);
  EXPECT_NEAR(figure.Size.x, 0.1f, 1e-6f);
}

// The tick reads the pointer the test sets.
class ScriptedTangram : public hom::HOMMinigameTangram {
 public:
  using HOMMinigameTangram::HOMMinigameTangram;
  bool PointerDown() override { return down; }
  math::Vec2 PointerPosition() override { return at; }
  // Hit tests want an image; the test says what lies under the pointer.
  TngPiece* PieceUnder(const math::Vec2&) override { return under; }
  // The three fields are what the next Tick sees. The piece here is returned for any position, so
  // moving the pointer never loses it.
  TngPiece* under = nullptr;
  bool down = false;
  math::Vec2 at{0.0f, 0.0f};
};

class TangramGameTest : public TangramFileTest {
 protected:
  void SetUp() override {
    TangramFileTest::SetUp();
    // The second row has no Name on purpose; the first test expects it dropped.
    Write("infos/tangram.lua", "TangramData = { { Name = 'ship', File = 'ship' }, { File = 'nameless' } }");
    Grid("ship_grid", "RotationCount = 8, ElementBases = { { RotationCount = 4 } }");
    Write("tangram/ship.lua",
          "Tangram = { Grid = 'tangram/ship_grid.lua', Layout = { Pos = { 0.5, 0.5 } }, Pieces = {"
          " { Pos = { 0.45, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } },"
          " { Pos = { 0.55, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } } } }");
    // Two waypoints for the figure's two pieces, the fewest that Start accepts without a
    // complaint.
    Write("layouts/seat.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.8 } }, { UID = 2, Pos = { 0.8, 0.8 } } }");
    Minigames("{ Name = 'seat', Type = 'tangram', CustomData = 'ship', Layout = 'seat', Rounds = 2 }");
  }
};

TEST_F(TangramGameTest, TheRoundsFilesAndLayoutsAreNumberedAfterTheFirst) {
  ScriptedTangram game(&room);
  game.SetInfo(Record("seat"));
  ASSERT_NE(game.tangram, nullptr);
  EXPECT_EQ(hom::TangramData::Instance()->Count(), 1) << "a row without a Name is dropped";
  EXPECT_EQ(game.BuildFileName(1), "tangram/ship.lua");
  EXPECT_EQ(game.BuildFileName(2), "tangram/ship_002.lua");
  EXPECT_EQ(game.BuildFileName(12), "tangram/ship_012.lua");
  game.Start();
  EXPECT_EQ(game.loadedFile, "tangram/ship.lua");
  ASSERT_EQ(game.pieces.size(), 2u);
  ASSERT_NE(game.layoutSet, nullptr);
  // The two elements lie at different places, 0.45 and 0.55, so neither is dropped as a duplicate
  // of the other.
  EXPECT_EQ(game.layoutSet->elements.size(), 2u) << "the figure is the pieces in their solved places";
  EXPECT_EQ(game.pieces[0]->Name, "seat_piece001");
  ASSERT_NE(game.layout, nullptr);
  EXPECT_EQ(game.layout->GetPath(), "layouts/seat.lua");
}

TEST_F(TangramGameTest, AReleaseWithinFourPixelsTurnsThePieceAndALongerDragMovesIt) {
  ScriptedTangram game(&room);
  game.SetInfo(Record("seat"));
  // The area spans the whole screen, leaving room for the moves of a few pixels below.
  game.areaMin = {0.0f, 0.0f};
  game.areaMax = {1.0f, 1.0f};
  game.Start();
  ASSERT_EQ(game.pieces.size(), 2u);
  // The bases come from the grid file, which names no image, so sizes can be given only once the
  // file has been loaded.
  for (auto* base : game.grid->elementBases) base->sprites[TngElementBase::kMainSprite].size = Square();
  TngPiece* piece = game.pieces[0];
  // The scramble may have left any turn; a known one lets the click be read as 1 to 2.
  piece->SetRotationStep(1);
  // One pixel as a fraction of the screen's width.
  const float px = util::ScreenMetrics::Instance().inverseWidth;
  game.under = piece;
  game.at = piece->pos;
  game.down = true;
  // Each state of the pointer gets its own tick: the press picks the piece up, the move is weighed
  // against the threshold, and the release decides between turn and drag. No time passes, so
  // nothing but the pointer acts.
  game.Tick(0.0f);
  ASSERT_EQ(game.dragged, piece);
  game.at = piece->pos + math::Vec2(3.0f * px, 0.0f);
  game.Tick(0.0f);
  game.down = false;
  game.Tick(0.0f);
  EXPECT_EQ(game.dragged, nullptr);
  EXPECT_EQ(piece->rotationStep, 2) << "a click turns it one step";

  game.under = piece;
  const math::Vec2 start = piece->pos;
  game.at = start;
  game.down = true;
  game.Tick(0.0f);
  game.at = start + math::Vec2(5.0f * px, 0.0f);
  game.Tick(0.0f);
  EXPECT_TRUE(game.dragMoved);
  // The whole five pixels count, not just the one beyond the threshold.
  EXPECT_NEAR(piece->pos.x, start.x + 5.0f * px, 1e-5f) << "the piece follows the pointer";
  game.down = false;
  game.Tick(0.0f);
  EXPECT_EQ(game.dragged, nullptr);
  EXPECT_EQ(piece->rotationStep, 2) << "a drag does not turn it";
}

TEST_F(TangramGameTest, TheSolveCoversTheFigureAndAHintThenHasNothingToGive) {
  ScriptedTangram game(&room);
  game.SetInfo(Record("seat"));
  game.Start();
  for (auto* base : game.grid->elementBases) base->sprites[TngElementBase::kMainSprite].size = Square();
  // Set along with the sizes above, so the average agrees with the base's new size.
  game.grid->averageSize = Square().x;
  EXPECT_FALSE(game.IsFigureFilled()) << "scrambled";
  EXPECT_EQ(game.HintCandidates().size(), 2u);
  EXPECT_EQ(game.GiveHint(0), 2);
  // The hinted piece is no longer a candidate, which leaves one of the two.
  EXPECT_EQ(game.HintCandidates().size(), 1u);
  game.Solve();
  EXPECT_TRUE(game.IsFigureFilled());
  EXPECT_EQ(game.GiveHint(0), 0) << "every piece lies placed at home";
  // Called by hand, since no tick runs here that could notice the covered figure.
  game.CheckFinished();
  EXPECT_TRUE(game.won);
}

TEST_F(TangramGameTest, AMissingDefinitionOrTooFewWaypointsAreReported) {
  // The record names a tangram that infos/tangram.lua does not list; the file and its "ship" row
  // remain as SetUp wrote them.
  Minigames("{ Name = 'seat', Type = 'tangram', CustomData = 'nowhere', Layout = 'seat' }");
  LogCapture log;
  {
    ScriptedTangram game(&room);
    game.SetInfo(Record("seat"));
    EXPECT_TRUE(game.setupFailed) << "a figure that cannot be read is not played";
    EXPECT_TRUE(log.Contains("Minigame seat: CustomData 'nowhere' names no tangram of infos/tangram.lua; the "
                             "minigame cannot be played",
                             MSG_BADDATA));
    // Starting after the failed setup must end in a logged message and no pieces, not in a use of
    // the tangram that was never found.
    game.Start();
    EXPECT_TRUE(log.Contains("Cannot load layout."));
    EXPECT_TRUE(game.pieces.empty());
  }
  // One waypoint for two pieces. Setup does not look at this, so setupFailed stays false and the
  // shortage is reported by Start.
  Write("layouts/seat.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.8 } } }");
  Minigames("{ Name = 'seat', Type = 'tangram', CustomData = 'ship', Layout = 'seat' }");
  ScriptedTangram game(&room);
  game.SetInfo(Record("seat"));
  EXPECT_FALSE(game.setupFailed);
  game.Start();
  EXPECT_TRUE(log.Contains("Not enough waypoints in layout seat, need at least 2"));
}

// ================================================================ editing

// A shape hit within its box, picture or not.
class BoxBase : public TngElementBase {
 public:
  explicit BoxBase(TngGrid* owner) : TngElementBase(owner) { sprites[kMainSprite].size = {0.1f, 0.1f}; }
  // The point arrives relative to the element's corner: the pointer at 0.65 on a cell at 0.6 is
  // tested as 0.05. Turn and the last argument are ignored, and the edges count as hits.
  bool HitTest(const math::Vec2& point, int32_t, float) override {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= 0.1f && point.y <= 0.1f;
  }
};

// Returns the field as it stands, null until the test points it at its scripted platform.
struct EditHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

TEST_F(TangramTest, ACellTogglesAloneOrWithExclusiveDeselectsEveryCellNotUnderThePointer) {
  TngGrid grid;
  grid.rotationCount = 4;
  auto* box = new BoxBase(&grid);
  box->index = 0;
  grid.elementBases.push_back(box);
  // a and b overlap at (0.35, 0.35); c lies apart.
  for (math::Vec2 pos : {math::Vec2{0.3f, 0.3f}, math::Vec2{0.32f, 0.3f}, math::Vec2{0.6f, 0.6f}}) {
    auto* cell = new TNG_ELEMENT(At(box, pos));
    grid.cells.push_back(cell);
    auto* ref = new hom::TNG_CELL_REF;
    ref->cell = cell;
    grid.cellRefs.push_back(ref);
  }
  // Reads the selection in cell order and, at each reading, checks that the two copies agree.
  const auto selected = [&grid] {
    std::vector<bool> out;
    for (const hom::TNG_CELL_REF* ref : grid.cellRefs) {
      EXPECT_EQ(ref->selected, ref->cell->selected) << "cell and reference together";
      out.push_back(ref->selected);
    }
    return out;
  };
  grid.ToggleCellAt({0.65f, 0.65f}, false);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  // The point lies 0.05 inside the first cell and 0.03 inside the second, so both are hit, but
  // without exclusive only the first in order toggles.
  grid.ToggleCellAt({0.35f, 0.35f}, false);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, true})) << "the first hit alone; the others keep theirs";
  // Toggling is not setting: the first cell was on and goes off, the second was off and comes on.
  // The third, not under the pointer, is deselected.
  grid.ToggleCellAt({0.35f, 0.35f}, true);
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false})) << "both hits toggle, the rest go off";
  std::vector<TNG_ELEMENT*> picked;
  grid.CollectSelectedCells(picked);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], grid.cells[1]);
  EXPECT_FALSE(grid.dirty) << "a selection is no grid change";
  // Nothing is hit, so exclusive amounts to clearing the selection.
  grid.ToggleCellAt({-1.0f, -1.0f}, true);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
}

TEST_F(TangramTest, RotationCountsOutsideOneToTwelveAreIgnoredAndDisplacementsAppendOrReplace) {
  TngGrid grid;
  grid.rotationCount = 8;
  TngElementBase* square = AddBase(grid, 4);
  // The braces fill base, displacements, rotation and position in that order.
  auto* six = new hom::TNG_GRID_ELEMENT{square, {}, 6, {0.3f, 0.3f}};
  auto* three = new hom::TNG_GRID_ELEMENT{square, {{0.1f, 0.0f}, {0.0f, 0.1f}}, 3, {0.3f, 0.3f}};
  grid.elements = {six, three};
  // A refusal must leave no trace: the count, the seeds' turns and the dirty flag all stay as they
  // were.
  for (int32_t refused : {0, 13}) {
    grid.SetRotationCount(refused);
    EXPECT_EQ(grid.rotationCount, 8) << refused;
    EXPECT_EQ(six->rotation, 6);
    EXPECT_FALSE(grid.dirty);
  }
  grid.SetRotationCount(4);
  EXPECT_EQ(grid.rotationCount, 4);
  EXPECT_EQ(six->rotation, 4) << "a turn of 4 or more becomes 4";
  EXPECT_EQ(three->rotation, 3);
  EXPECT_TRUE(grid.dirty);
  EXPECT_EQ(square->rotationCount, 4) << "the bases keep their own counts";
  // Turns wrap at the new count of 4: 3 + 3 = 6 becomes 2, and 2 - 3 = -1 comes back to 3.
  grid.RotateGridElement(three, 3);
  EXPECT_EQ(three->rotation, 2);
  grid.RotateGridElement(three, -3);
  EXPECT_EQ(three->rotation, 3);

  // Index -1 appends and returns the new place, here 2, as two were there already.
  EXPECT_EQ(grid.SetDisplacement(three, 0.2f, 0.2f, -1), 2);
  ASSERT_EQ(three->displacements.size(), 3u);
  EXPECT_FLOAT_EQ(grid.GetDisplacement(three, 2).x, 0.2f);
  // Only places already in use can be replaced. With three entries, index 3 is one too far: it
  // returns -1 and does not append.
  EXPECT_EQ(grid.SetDisplacement(three, 0.5f, 0.5f, 3), -1);
  EXPECT_EQ(three->displacements.size(), 3u);
  EXPECT_EQ(grid.SetDisplacement(three, 0.5f, 0.25f, 0), 0);
  EXPECT_FLOAT_EQ(grid.GetDisplacement(three, 0).y, 0.25f);
  // Reading outside the list, on either side, gives a zero vector instead of failing.
  EXPECT_FLOAT_EQ(grid.GetDisplacement(three, 7).x, 0.0f);
  EXPECT_FLOAT_EQ(grid.GetDisplacement(three, -1).x, 0.0f);
  EXPECT_EQ(grid.SetDisplacement(nullptr, 0.5f, 0.5f, -1), -1);
  grid.ClearDisplacements(three);
  EXPECT_TRUE(three->displacements.empty());
}

TEST_F(TangramTest, OneImageTwiceMakesOneBaseAndTwoSeedsAndTheLastSeedTakesItsBaseAlong) {
  TngGrid grid;
  grid.rotationCount = 4;
  TngElementBase* first = AddBase(grid, 4);
  // Named differently from the picture below, so that the search for a base with the same image
  // cannot settle on this one.
  first->sprites[TngElementBase::kMainSprite].name = "first.png";
  ui::UISprite picture;
  picture.name = "shape.png";
  LogCapture log;
  hom::TNG_GRID_ELEMENT* a = grid.AddGridElement(picture, 1);
  hom::TNG_GRID_ELEMENT* b = grid.AddGridElement(picture, 2);
  // The image does not exist, which is logged, yet the seeds and their base are still made.
  EXPECT_TRUE(log.Contains("Tangram cannot load imageshape.png"));
  ASSERT_EQ(grid.elementBases.size(), 2u) << "one base for the image";
  ASSERT_EQ(grid.elements.size(), 2u);
  EXPECT_EQ(a->base, b->base);
  EXPECT_EQ(a->base->index, 1);
  EXPECT_EQ(a->rotation, 1);
  EXPECT_NEAR(a->pos.x, grid.boundsMin.x, 1e-6f) << "an empty picture starts at the bounds' corner";
  EXPECT_NEAR(b->pos.y, grid.boundsMin.y, 1e-6f);
  hom::TNG_GRID_ELEMENT* c = grid.AddGridElement(picture, 0);
  // AddBase makes no seed, so this one is moved over by hand. Now the first base has one seed and
  // the picture's base has two.
  c->base = first;

  // One of two seeds goes, the base stays; the only seed of the first base
  // takes it along and the later base moves down.
  EXPECT_TRUE(grid.RemoveGridElement(a));
  EXPECT_EQ(grid.elementBases.size(), 2u);
  // Kept because this base is to survive the removal and has to be recognised at its new place,
  // index 0.
  TngElementBase* shape = b->base;
  EXPECT_TRUE(grid.RemoveGridElement(c));
  ASSERT_EQ(grid.elementBases.size(), 1u);
  EXPECT_EQ(grid.elementBases[0], shape);
  EXPECT_EQ(shape->index, 0);
  EXPECT_FALSE(grid.RemoveGridElement(nullptr));

  // A base the figure still uses stays, and so does its seed.
  grid.baseInUse = [shape](const TngElementBase* base) { return base == shape; };
  EXPECT_FALSE(grid.RemoveGridElement(b));
  EXPECT_EQ(grid.elements.size(), 1u);
  EXPECT_TRUE(log.Contains("is still used by the figure or a piece"));
}

TEST_F(TangramGameTest, TheSelectionWalksLayoutAndPiecesAndANewPieceTakesItsElementsFromTheOthers) {
  ScriptedTangram game(&room);
  game.SetInfo(Record("seat"));
  game.Start();
  ASSERT_EQ(game.pieces.size(), 2u);
  ASSERT_NE(game.layoutSet, nullptr);
  // Handed to the game's list below; the test does not delete it.
  auto* third = new TngPiece(&room, game.grid.get());
  third->AddElement(At(game.grid->GetBase(0), {0.7f, 0.5f}));
  game.pieces.push_back(third);
  game.editorSelection = nullptr;
  // Null means the next in turn. From no selection that is the figure, then the pieces in their
  // order, then the figure again, which is why the walk below ends on it.
  game.CycleEditorSelection(nullptr);
  ASSERT_EQ(game.editorSelection, game.layoutSet);
  const std::vector<hom::TngElementSet*> walk = {game.pieces[0], game.pieces[1], third, game.layoutSet};
  for (hom::TngElementSet* expected : walk) {
    game.CycleEditorSelection(nullptr);
    EXPECT_EQ(game.editorSelection, expected);
    int lit = game.layoutSet->highlighted ? 1 : 0;
    for (TngPiece* piece : game.pieces) lit += piece->highlighted ? 1 : 0;
    EXPECT_EQ(lit, 1) << "one set highlighted at a time";
  }
  // Given a set, the call selects that set instead of stepping on; here it is the one already
  // selected, and it stays lit.
  game.CycleEditorSelection(game.layoutSet);
  EXPECT_TRUE(game.layoutSet->highlighted);

  // A piece of every element of the second piece: that piece goes. The
  // editor's pieces stand unturned (the scramble turned them).
  TngPiece* second = game.pieces[1];
  second->SetRotationStep(0);
  // Copies by value, because the call below removes the second piece and its elements with it;
  // pointers to the originals would then dangle.
  std::vector<TNG_ELEMENT> copies;
  for (const TNG_ELEMENT* element : second->elements) copies.push_back(*element);
  std::vector<TNG_ELEMENT*> templates;
  // Gathered in a loop of its own once the copies are complete: while the vector still grows, it
  // may move its elements and leave earlier pointers stale.
  for (TNG_ELEMENT& copy : copies) templates.push_back(&copy);
  game.CreatePieceFromElements(templates);
  // Still three: the new piece came in, and the second, left without elements, went out.
  ASSERT_EQ(game.pieces.size(), 3u);
  EXPECT_EQ(std::find(game.pieces.begin(), game.pieces.end(), second), game.pieces.end());
  TngPiece* made = game.pieces.back();
  EXPECT_EQ(made->elements.size(), copies.size());
  EXPECT_EQ(game.editorSelection, made);
  EXPECT_TRUE(made->highlighted);
  EXPECT_FALSE(game.layoutSet->highlighted);
  game.CreatePieceFromElements({});
  EXPECT_EQ(game.pieces.size(), 3u) << "an empty list makes nothing";

  // The editor closing closes the minigame, the hovered piece unlit.
  game.hovered = made;
  game.editor = new hom::HOMMinigameEditorBase(&game);
  game.editor->Open();
  game.editor->RequestClose();
  // The tick finds the close request, removes the editor and passes the closing on to the
  // minigame.
  game.Tick(0.01f);
  EXPECT_EQ(game.editor, nullptr);
  EXPECT_EQ(game.hovered, nullptr);
  EXPECT_FALSE(made->highlighted);
  EXPECT_TRUE(game.closing) << "the holder closes the minigame";

  // Removing the elements takes them from the figure and the piece.
  const size_t figure = game.layoutSet->elements.size();
  // The templates still point at the local copies, so they stay valid although their piece is long
  // gone. The new piece holds exactly these elements and vanishes with them, leaving two.
  game.RemoveElements(templates);
  EXPECT_EQ(game.pieces.size(), 2u);
  EXPECT_EQ(game.layoutSet->elements.size(), figure - copies.size());
  // Compares the address alone; the piece itself no longer exists at this point.
  EXPECT_NE(game.editorSelection, made);
}

TEST_F(TangramGameTest, ACancelledGridPickChangesNothingAndAPickedGridLoadsFromItsFolder) {
  ScriptedTangram game(&room);
  game.SetInfo(Record("seat"));
  game.Start();
  ScriptedPlatform platform;
  EditHooks hooks;
  hooks.platform = &platform;
  SetScriptServiceHooks(&hooks);
  // No answer has been queued, which counts as a cancelled dialog. The request is still recorded,
  // so title, extension and folder can be checked.
  EXPECT_FALSE(game.SelectGridFile());
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].title, "Select grid");
  EXPECT_EQ(platform.requests[0].defaultExtension, "lua");
  EXPECT_EQ(platform.requests[0].initialFolder, "tangram");
  EXPECT_EQ(game.pieces.size(), 2u);
  EXPECT_NE(game.layoutSet, nullptr);
  platform.Queue("a.l");
  EXPECT_FALSE(game.SelectGridFile()) << "shorter than four characters";
  EXPECT_EQ(game.pieces.size(), 2u);
  // The folder is the last one of the answer, cut at "/" or "\\".
  platform.Queue("somewhere/tangram/ship_grid.lua");
  // The pieces and the figure were built on the old grid's bases, so a successful pick discards
  // them before the new grid is used.
  EXPECT_TRUE(game.SelectGridFile());
  EXPECT_TRUE(game.pieces.empty());
  EXPECT_EQ(game.layoutSet, nullptr);
  EXPECT_EQ(game.grid->elementBases.size(), 1u);
  EXPECT_EQ(game.grid->rotationCount, 8);
  // The same file with a drive and backslashes: "tangram" and the file name are what remains of
  // the path, so the grid written by SetUp is found again.
  platform.Queue("c:\\data\\tangram\\ship_grid.lua");
  EXPECT_TRUE(game.SelectGridFile());
  // The hooks are local to this test, so the global pointer to them must go before they do.
  SetScriptServiceHooks(nullptr);
}

}  // namespace tangram_test
