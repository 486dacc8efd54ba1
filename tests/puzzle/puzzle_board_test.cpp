// The board: its file read (appending, skipping what it cannot use, failing
// cleanly) and written, the solved test and the two solvers, the press that
// picks and raises an object through the board's view, and the editor key.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "puzzle/puzzle_editor.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::Puzzle;
using puzzle_test::ExpectVec;
using puzzle_test::kFrame;

class PuzzleBoardTest : public puzzle_test::PuzzleTest {};

constexpr const char* kSmallBoard = R"(
  Volumes = { { ID = 0, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } } } } }
  Paths = { { ID = 0, Spline = { { Pos = { 0.1, 0.8 } }, { Pos = { 0.9, 0.8 } } } } }
  Objects = {
    { Type = "pickup", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite", idle = "a.png", Volumes = { { ID = 0, Correct = 1 } } },
    { Type = "lever", ID = 1, Pos = { 0.6, 0.6 } },
    { Type = "pivot", ID = 2, Pos = { 0.7, 0.2 }, Vis = "sprite", idle = "a.png", TargetRotation = 90 },
  })";

TEST_F(PuzzleBoardTest, LoadingAppendsAndSkipsKindsItDoesNotKnow) {
  testing_util::LogCapture log;
  ASSERT_TRUE(LoadText(board_, kSmallBoard));
  EXPECT_TRUE(log.Contains("unable to create physics object lever", MSG_ERROR));
  EXPECT_EQ(board_.objects.Size(), 2u);
  EXPECT_EQ(board_.GetTypeName(), "puzzle");
  ASSERT_TRUE(board_.Load("board.lua"));
  EXPECT_EQ(board_.objects.Size(), 4u);
  EXPECT_EQ(board_.volumes.Size(), 2u);
  EXPECT_EQ(board_.paths.Size(), 2u);
  // The second copies link to the first volume of their ID: the last found.
  EXPECT_EQ(board_.objects.At(2)->GetAssignedVolumes()[0].first, board_.volumes.At(1));
  EXPECT_TRUE(board_.Clear());
  EXPECT_TRUE(board_.objects.IsEmpty() && board_.volumes.IsEmpty() && board_.paths.IsEmpty());
}

TEST_F(PuzzleBoardTest, AFileThatDoesNotRunLeavesTheBoardAsItWas) {
  ASSERT_TRUE(LoadText(board_, kSmallBoard));
  const char* broken[] = {
      "Objects = { { Type = \"pickup\" ",                 // cut short
      "while true do end",                                  // past the instruction budget
      "Objects = { { Type = io.open('x') } }",              // no standard libraries
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    testing_util::LogCapture log;
    EXPECT_FALSE(LoadText(board_, text, "broken.lua"));
    EXPECT_TRUE(log.Contains("\t Error loading Puzzle system object broken.lua", MSG_ERROR));
    EXPECT_EQ(board_.objects.Size(), 2u);
  }
  EXPECT_FALSE(board_.Load("missing.lua"));
  // Globals that are not tables, and entries that are not records, are passed over.
  ASSERT_TRUE(LoadText(board_, "Volumes = 3 Paths = 'x' Objects = { 1, 'two', { Type = 'spin' } }", "odd.lua"));
  EXPECT_EQ(board_.objects.Size(), 3u);
  EXPECT_EQ(board_.volumes.Size(), 1u);
  EXPECT_FALSE(board_.Save("no_such_folder/board.lua"));
}

TEST_F(PuzzleBoardTest, SolvedMeansEveryObjectIsCorrect) {
  EXPECT_TRUE(board_.IsSolved());
  EXPECT_TRUE(board_.SolveAll());
  EXPECT_FALSE(board_.SolveOne());
  // A pivot at its target and a spinner: never solved, and no solver helps.
  auto* pivot = puzzle_test::MakeObject<puzzle::PuzObjPivot>(board_, "pivot", {0.2f, 0.2f});
  puzzle_test::MakeObject<puzzle::PuzObjSpin>(board_, "spin", {0.5f, 0.5f});
  EXPECT_TRUE(pivot->IsCorrect());
  EXPECT_FALSE(board_.IsSolved());
  EXPECT_FALSE(board_.SolveOne());
  EXPECT_FALSE(board_.SolveAll());
  board_.Clear();
  // A kind that cannot be solved stops the objects after it.
  ASSERT_TRUE(LoadText(board_, kSmallBoard));
  auto* pickup = board_.objects.At(0);
  auto* turned = static_cast<puzzle::PuzObjPivot*>(board_.objects.At(1));
  auto* slider = puzzle_test::MakeObject<puzzle::PuzObjSlider>(board_, "slider", {0.5f, 0.8f});
  auto* late = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.9f, 0.9f});
  late->AssignVolume(board_.volumes.At(0), true);
  slider->AssignVolume(board_.volumes.At(0), true);
  EXPECT_FALSE(board_.SolveAll());
  ExpectVec(pickup->Pos, 0.2f, 0.2f);
  EXPECT_FLOAT_EQ(turned->rotation.target, 90.0f);
  ExpectVec(late->Pos, 0.9f, 0.9f);
  // The pivot turns to its target even though it never snapped nor was
  // dragged.
  Run(board_, 60);
  EXPECT_TRUE(turned->IsCorrect());
  // One at a time: the first incorrect object.
  EXPECT_FALSE(board_.SolveOne());  // the slider
  slider->SetPosition({0.2f, 0.2f});
  Run(board_, 60);
  EXPECT_TRUE(board_.SolveOne());  // the late pickup
  ExpectVec(late->Pos, 0.2f, 0.2f);
  EXPECT_TRUE(board_.IsSolved());
}

TEST_F(PuzzleBoardTest, APressHoldsTheTopmostObjectAndTheNextTickRaisesIt) {
  auto* first = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.5f, 0.5f});
  auto* second = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.52f, 0.5f});
  auto* third = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.8f, 0.5f});
  board_.Draw({0.0f, 0.0f}, 1.0f);
  Press(board_, {0.51f, 0.5f});
  EXPECT_EQ(board_.held, second);
  EXPECT_EQ(board_.objects.At(1), second);  // raised only by the next Tick
  board_.Tick(kFrame);
  EXPECT_EQ(board_.objects.Last(), second);
  EXPECT_EQ(second->GetVisual()->GetState(), 1);
  EXPECT_EQ(third->GetVisual()->GetState(), 0);
  EXPECT_EQ(first->GetVisual()->GetState(), 0);
  Release(board_);
  EXPECT_EQ(board_.held, nullptr);
  // Pressing the last object holds it without raising anything.
  third->GetVisual()->SetState(3);
  Press(board_, {0.52f, 0.5f});
  board_.Tick(kFrame);
  EXPECT_EQ(board_.held, second);
  EXPECT_EQ(second->GetVisual()->GetState(), 1);
  EXPECT_EQ(third->GetVisual()->GetState(), 3);
  Release(board_);
  // A press on nothing holds nothing; a held object that dies is let go.
  Press(board_, {0.1f, 0.9f});
  EXPECT_EQ(board_.held, nullptr);
  Release(board_);
  Press(board_, {0.8f, 0.5f});
  third->dead = true;
  board_.Tick(kFrame);
  EXPECT_EQ(board_.held, nullptr);
  EXPECT_EQ(board_.objects.Size(), 2u);
}

TEST_F(PuzzleBoardTest, PressesGoThroughTheViewOfTheLastDraw) {
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.5f, 0.5f});
  // Scrolled by (0.25, 0) and zoomed twice: puzzle (0.5, 0.5) is on screen at (0.5, 1.0).
  board_.Draw({0.25f, 0.0f}, 2.0f);
  ExpectVec(board_.viewOffset, 0.25f, 0.0f);
  EXPECT_FLOAT_EQ(board_.viewScale, 2.0f);
  ExpectVec(board_.ToPuzzle({0.5f, 1.0f}), 0.5f, 0.5f);
  Press(board_, {0.5f, 0.5f});
  EXPECT_EQ(board_.held, nullptr);
  Release(board_);
  Press(board_, {0.5f, 0.99f});
  EXPECT_EQ(board_.held, object);
  // The pickup follows the pointer through the same view.
  board_.Tick(kFrame);
  MoveTo({0.7f, 0.99f});
  board_.Tick(kFrame);
  ExpectVec(object->Pos, 0.6f, 0.5f, 1e-5f);
  Release(board_);
}

TEST_F(PuzzleBoardTest, F4OpensTheEditorOnce) {
  puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.5f, 0.5f});
  board_.OnKey(114);
  EXPECT_EQ(board_.editor, nullptr);
  Press(board_, {0.5f, 0.5f});
  ASSERT_NE(board_.held, nullptr);
  board_.OnKey(Puzzle::kEditorKey);
  puzzle::PuzzleEditor* editor = board_.editor;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(board_.held, nullptr);
  EXPECT_EQ(editor->GetParent(), nullptr);
  Release(board_);
  Press(board_, {0.5f, 0.5f});
  EXPECT_EQ(board_.held, nullptr);
  board_.Tick(kFrame);
  board_.Draw({0.0f, 0.0f}, 1.0f);
  // The one who opened it forgets and deletes it.
  board_.ForgetEditor();
  delete editor;
  Press(board_, {0.5f, 0.5f});
  EXPECT_NE(board_.held, nullptr);
}

}  // namespace
