// Volumes and paths: the box rules of the volume record, growing, moving and
// containing, a volume's death, a path's nearness test and the IDs new
// elements take.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::Puzzle;
using puzzle::PuzzleBox;
using puzzle::PuzzlePath;
using puzzle::PuzzleVolume;
using puzzle_test::ExpectVec;

class PuzzleVolumeTest : public puzzle_test::PuzzleTest {};

TEST_F(PuzzleVolumeTest, VolumeRecordsKeepOnlyBoxesThatRunDownward) {
  struct Case {
    const char* boxes;
    bool dead;
    int kept;
  };
  const Case cases[] = {
      {"{ Min = { 0.2, 0.6 }, Max = { 0.4, 0.5 } }", true, 0},  // Max.y not below Min.y
      {"{ Min = { 0.2, 0.5 }, Max = { 0.4, 0.5 } }", true, 0},  // a flat box
      {"{ }", true, 0},                                          // the defaults (0, 1) and (0, -1)
      {"7, { Min = { 0.1, 0.1 }, Max = { 0.2, 0.2 } }", false, 1},
      {"{ Min = { 0.4, 0.1 }, Max = { 0.2, 0.3 } }", false, 1},  // x backwards is kept as read
  };
  // Each case's text is spliced into the box list of a single volume with ID 4. The number 7 in
  // the fourth case is not a box record, so it is passed over and the box after it is still read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxes);
    Puzzle board;
    ASSERT_TRUE(LoadText(board, std::string("Volumes = { { ID = 4, Volumes = { ") + c.boxes + " } } }"));
    // A volume that kept no box still enters the list, already dead, and stays until the first
    // tick takes it out. This is why everything read through v comes before the tick.
    ASSERT_EQ(board.volumes.Size(), 1u);
    PuzzleVolume* v = board.volumes.At(0);
    EXPECT_EQ(v->ID, 4);
    EXPECT_EQ(v->IsDead(), c.dead);
    EXPECT_EQ(static_cast<int>(v->GetBoxes().size()), c.kept);
    board.Tick(puzzle_test::kFrame);
    EXPECT_EQ(board.volumes.Size(), c.dead ? 0u : 1u);
  }
  // The backwards box holds no point, not even its own middle.
  Puzzle board;
  ASSERT_TRUE(LoadText(board, "Volumes = { { Volumes = { { Min = { 0.4, 0.1 }, Max = { 0.2, 0.3 } } } } }"));
  PuzzleVolume* v = board.volumes.At(0);
  EXPECT_EQ(v->ID, -1);  // no ID is given on reading
  ExpectVec(v->GetBoxes()[0].Min, 0.4f, 0.1f);
  ExpectVec(v->GetBoxes()[0].Max, 0.2f, 0.3f);
  // With Min.x 0.4 and Max.x 0.2, a point would need x of at least 0.4 and at most 0.2, which no x
  // meets.
  EXPECT_EQ(v->BoxAt({0.3f, 0.2f}), nullptr);
}

TEST_F(PuzzleVolumeTest, ObjectsNamingADeadVolumeLetGoOfItBeforeItGoes) {
  Puzzle board;
  ASSERT_TRUE(LoadText(board, R"(
    Volumes = { { ID = 1, Volumes = { { Min = { 0.2, 0.6 }, Max = { 0.4, 0.5 } } } } }
    Objects = { { Type = "swap", Pos = { 0.3, 0.5 }, Volumes = { { ID = 1, Correct = 1 } } } })"));
  auto* swap = static_cast<puzzle::PuzObjSwap*>(board.objects.At(0));
  // The dead volume is still in the list when the object's record is read, so ID 1 is found and
  // the assignment is made. Only the tick undoes it.
  ASSERT_EQ(swap->GetAssignedVolumes().size(), 1u);  // read after the volume died
  board.Tick(puzzle_test::kFrame);
  EXPECT_TRUE(board.volumes.IsEmpty());
  EXPECT_TRUE(swap->GetAssignedVolumes().empty());
  EXPECT_EQ(swap->GetCurrentVolume(), nullptr);
  // Nothing is expected of this second tick except that it runs: the object must no longer reach
  // for the volume that has left.
  board.Tick(puzzle_test::kFrame);
}

TEST_F(PuzzleVolumeTest, GrowTurnsAnInsideOutBoxRoundAboutItsCentre) {
  Puzzle board;
  PuzzleVolume* v = puzzle_test::MakeVolume(board, {0.3f, 0.4f}, {0.1f, 0.2f});  // corners put in order
  ExpectVec(v->GetBoxes()[0].Min, 0.1f, 0.2f);
  // The amount is the change in whole width, half at each side. Width 0.2 less 0.3 is -0.1, so
  // about the centre 0.2 the sides land at 0.25 and 0.15 and are swapped to 0.15 and 0.25.
  v->Grow({-0.3f, 0.0f});
  ExpectVec(v->GetBoxes()[0].Min, 0.15f, 0.2f);
  ExpectVec(v->GetBoxes()[0].Max, 0.25f, 0.4f);
  ExpectVec(v->GetCentre(), 0.2f, 0.3f);
  v->Grow({0.1f, 0.2f});
  ExpectVec(v->GetBoxes()[0].Min, 0.1f, 0.1f);
  ExpectVec(v->GetBoxes()[0].Max, 0.3f, 0.5f);
  v->Move({0.5f, -0.1f});
  ExpectVec(v->GetBoxes()[0].Min, 0.6f, 0.0f);
  // The bounds have to follow the box when it moves: the right side goes from 0.3 to 0.8 and the
  // bottom from 0.5 to 0.4.
  EXPECT_FLOAT_EQ(v->bounds[2], 0.8f);
  EXPECT_FLOAT_EQ(v->bounds[3], 0.4f);
}

TEST_F(PuzzleVolumeTest, AnObjectMayStraddleTwoTouchingBoxes) {
  Puzzle board;
  PuzzleVolume* v = puzzle_test::MakeVolume(board, {0.1f, 0.1f}, {0.3f, 0.3f});
  v->AddBox({0.3f, 0.1f}, {0.5f, 0.3f});
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.3f, 0.2f});
  object->Size = {0.1f, 0.1f};
  // The object spans x 0.25 to 0.35 about its position, so neither box holds it whole. Its left
  // corners lie in the first box and its right ones in the second.
  EXPECT_TRUE(v->ContainsObject(*object));
  ExpectVec(v->GetCentre(), 0.3f, 0.2f);
  object->SetPosition({0.47f, 0.2f});  // a corner past the right edge
  EXPECT_FALSE(v->ContainsObject(*object));
  EXPECT_TRUE(v->ContainsPoint({0.5f, 0.3f}));  // edges count
}

TEST_F(PuzzleVolumeTest, AVolumeLosingItsLastBoxDiesAndItsObjectsLetGo) {
  Puzzle board;
  PuzzleVolume* v = puzzle_test::MakeVolume(board, {0.1f, 0.1f}, {0.3f, 0.3f});
  PuzzleVolume* other = puzzle_test::MakeVolume(board, {0.5f, 0.5f}, {0.6f, 0.6f});
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.2f, 0.2f});
  object->AssignVolume(v, true);
  object->AssignVolume(other, false);
  v->RemoveBox(other->BoxAt({0.55f, 0.55f}));  // not its box: nothing happens
  EXPECT_FALSE(v->IsDead());
  v->RemoveBox(v->BoxAt({0.2f, 0.2f}));
  EXPECT_TRUE(v->IsDead());
  // The object lets go as soon as the box is removed, before any tick, and keeps its other
  // assignment.
  ASSERT_EQ(object->GetAssignedVolumes().size(), 1u);
  EXPECT_EQ(object->GetAssignedVolumes()[0].first, other);
  board.Tick(puzzle_test::kFrame);
  EXPECT_EQ(board.volumes.Size(), 1u);
}

// The nodes form a sharp corner: one piece runs right along y 0.5, the other up along x 0.5. The
// points tested lie beside the pieces at distances just under or over the radius.
TEST_F(PuzzleVolumeTest, APathIsNearOnlyBesideOneOfItsStraightPieces) {
  Puzzle board;
  auto* path = new PuzzlePath(&board);
  board.paths.Add(path);
  EXPECT_FALSE(path->IsNear({0.1f, 0.5f}));  // no nodes yet
  math::Spline2D drawn(50);
  drawn.AddNode({0.1f, 0.5f});
  drawn.AddNode({0.5f, 0.5f});
  drawn.AddNode({0.5f, 0.1f});
  drawn.kind = 2;
  path->SetSpline(drawn);
  EXPECT_EQ(path->spline.GetNodeCount(), 3);
  EXPECT_EQ(path->spline.kind, 2);
  // The radius is 15 pixels of 600: 0.025.
  EXPECT_TRUE(path->IsNear({0.3f, 0.52f}));
  EXPECT_FALSE(path->IsNear({0.3f, 0.53f}));
  EXPECT_TRUE(path->IsNear({0.48f, 0.3f}));
  // Beyond the sharp corner the foot lies outside both pieces.
  EXPECT_FALSE(path->IsNear({0.51f, 0.51f}));
  EXPECT_EQ(board.PathAt({0.3f, 0.51f}), path);
  // Disabling the list hides its paths from the board's search, though the same point found the
  // path a moment ago.
  board.paths.enabled = false;
  EXPECT_EQ(board.PathAt({0.3f, 0.51f}), nullptr);
}

TEST_F(PuzzleVolumeTest, PathRecordsNeedTwoNodesAndKeepFifty) {
  std::string many = "Paths = { { ID = 2, Spline = {";
  for (int i = 0; i < 60; ++i) many += " { Pos = { " + std::to_string(i * 0.01) + ", 0.5 } },";
  many += " } }, { ID = 3, Spline = { { Pos = { 0.1, 0.1 } } } } }";
  Puzzle board;
  ASSERT_TRUE(LoadText(board, many));
  ASSERT_EQ(board.paths.Size(), 2u);
  EXPECT_EQ(board.FindPath(2)->spline.GetNodeCount(), 50);
  EXPECT_EQ(board.FindPath(3)->spline.GetNodeCount(), 0);  // one node is not read
  EXPECT_FALSE(board.FindPath(3)->IsNear({0.1f, 0.1f}));
  // Only the path of two nodes or more is written.
  ASSERT_TRUE(board.Save("saved.lua"));
  Puzzle again;
  ASSERT_TRUE(again.Load("saved.lua"));
  // Path 3 was loaded without nodes, so saving leaves it out and its ID does not survive the round
  // trip.
  ASSERT_EQ(again.paths.Size(), 1u);
  EXPECT_EQ(again.paths.At(0)->ID, 2);
  EXPECT_EQ(again.paths.At(0)->spline.GetNodeCount(), 50);
}

TEST_F(PuzzleVolumeTest, NewElementsTakeTheSmallestFreeId) {
  Puzzle board;
  ASSERT_TRUE(LoadText(board,
                       "Paths = { { ID = 0, Spline = { { Pos = { 0, 0 } }, { Pos = { 1, 0 } } } },"
                       "          { ID = 2, Spline = { { Pos = { 0, 1 } }, { Pos = { 1, 1 } } } } }"
                       "Volumes = { { ID = 1, Volumes = { { Min = { 0, 0 }, Max = { 1, 1 } } } } }"));
  auto* path = new PuzzlePath(&board);
  // The path takes its ID before it joins the list. 0 and 2 are in use there, so the gap at 1 is
  // filled rather than counting on to 3.
  path->AssignNewId();
  EXPECT_EQ(path->ID, 1);
  board.paths.Add(path);
  EXPECT_EQ(board.NextPathId(), 3);
  // Each kind of element numbers its own: the only volume has ID 1, so 0 is free, and paths using
  // 0 do not matter.
  EXPECT_EQ(board.NextVolumeId(), 0);
  EXPECT_EQ(board.NextObjectId(), 0);
  path->MarkDead();
  board.Tick(puzzle_test::kFrame);
  EXPECT_EQ(board.FindPath(1), nullptr);
  // ID 1 can be given again once the tick has taken the dead path out of the list.
  EXPECT_EQ(board.NextPathId(), 1);
}

}  // namespace
