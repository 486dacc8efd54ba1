// The object kinds moved by a scripted pointer: the pivot's drag and snap,
// the spinner's fling and slowing, the pickup's glide, the swaps' trade and
// the slider's run along its path; and every kind standing still while the
// board's editor is open.

#include <gtest/gtest.h>

#include <cmath>

#include "common/log_capture.h"
#include "puzzle/puzzle_editor.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::Puzzle;
using puzzle_test::ExpectVec;
using puzzle_test::kFrame;

class PuzzleKindsTest : public puzzle_test::PuzzleTest {
 protected:
  // The point at the angle (degrees) on a circle about the centre.
  static math::Vec2 OnCircle(const math::Vec2& centre, float radius, float degrees) {
    const float r = degrees * 0.0174532925f;
    return centre + math::Vec2(std::cos(r), std::sin(r)) * radius;
  }
  // Holds the object pressed at the first point of the circle and takes the
  // pointer round by step degrees a frame, frames times.
  static void Circle(Puzzle& board, const math::Vec2& centre, float radius, float from, float step, int frames) {
    Press(board, OnCircle(centre, radius, from));
    board.Tick(kFrame);
    for (int i = 1; i <= frames; ++i) {
      MoveTo(OnCircle(centre, radius, from + step * static_cast<float>(i)));
      board.Tick(kFrame);
    }
  }
  // An angle difference the short way, in (-180, 180].
  static float Signed(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
  }
  // The angle between two angles, the short way, 0..180.
  static float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
  }

};

TEST_F(PuzzleKindsTest, APivotSnapsToTheNearestStepOnRelease) {
  struct Case {
    float snap;
    float target;
    float settles;
  };
  const Case cases[] = {
      {90.0f, 135.0f, 180.0f},  // a tie goes up
      {90.0f, 130.0f, 90.0f},
      {90.0f, 320.0f, 0.0f},    // 360, which the follower keeps as 0
      {45.0f, 100.0f, 90.0f},
      {-1.0f, 130.0f, 130.0f},  // no snapping
      {0.0f, 130.0f, 130.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto* pivot = puzzle_test::MakeObject<puzzle::PuzObjPivot>(board_, "pivot", {0.5f, 0.5f});
    pivot->SnapAngle = c.snap;
    pivot->rotation.target = c.target;
    // Snapping sets its own speed; without it the pivot keeps the one it had.
    pivot->rotation.speed = c.snap > 0.0f ? 0.0f : 100.0f;
    board_.Tick(kFrame);
    EXPECT_FLOAT_EQ(pivot->rotation.speed, c.snap > 0.0f ? 200.0f : 100.0f);
    Run(board_, 120);
    EXPECT_NEAR(pivot->rotation.current, c.settles, 1e-3f);
    board_.Clear();
  }
}

TEST_F(PuzzleKindsTest, APivotFollowsTheDraggedPointerAndIgnoresATwitch) {
  auto* pivot = puzzle_test::MakeObject<puzzle::PuzObjPivot>(board_, "pivot", {0.5f, 0.5f});
  pivot->rotation.Set(90.0f);
  pivot->TargetRotation = 0.0f;
  EXPECT_FALSE(pivot->IsCorrect());
  // A press moved less than the square root of 0.001 away does not turn it.
  MoveTo({0.52f, 0.5f});
  board_.Tick(kFrame);
  Press(board_, {0.52f, 0.5f});
  board_.Tick(kFrame);
  MoveTo({0.52f, 0.52f});
  Run(board_, 5);
  Release(board_);
  Run(board_, 60);
  EXPECT_FLOAT_EQ(pivot->rotation.current, 90.0f);
  // Pressed, pulled out to a wide circle (which only starts the drag) and
  // taken a quarter round it: the pivot turns a quarter with the pointer
  // and settles on its step, its target.
  Press(board_, {0.52f, 0.5f});
  board_.Tick(kFrame);
  const math::Vec2 centre{0.5f, 0.5f};
  MoveTo(OnCircle(centre, 0.25f, 0.0f));
  board_.Tick(kFrame);
  EXPECT_FLOAT_EQ(pivot->rotation.target, 90.0f);
  for (int i = 1; i <= 9; ++i) {
    MoveTo(OnCircle(centre, 0.25f, 10.0f * static_cast<float>(i)));
    board_.Tick(kFrame);
  }
  EXPECT_FLOAT_EQ(pivot->rotation.speed, puzzle::PuzObjPivot::kDragSpeed);
  EXPECT_NEAR(AngleGap(pivot->rotation.target, 0.0f), 0.0f, 0.01f);
  MoveTo(OnCircle(centre, 0.25f, 110.0f));  // a little past the step
  board_.Tick(kFrame);
  Release(board_);
  Run(board_, 60);
  EXPECT_NEAR(AngleGap(pivot->rotation.current, 0.0f), 0.0f, 1e-3f);
  EXPECT_TRUE(pivot->IsCorrect());
}

TEST_F(PuzzleKindsTest, APivotAimedAtThreeSixtyIsNeverCorrect) {
  auto* pivot = puzzle_test::MakeObject<puzzle::PuzObjPivot>(board_, "pivot", {0.5f, 0.5f});
  pivot->rotation.Set(90.0f);
  pivot->rotation.speed = 200.0f;
  pivot->TargetRotation = 360.0f;
  EXPECT_TRUE(pivot->Solve());
  Run(board_, 120);
  EXPECT_NEAR(pivot->rotation.current, 0.0f, 1e-3f);
  EXPECT_FALSE(pivot->IsCorrect());
}

TEST_F(PuzzleKindsTest, AFlungSpinnerSpinsOnAndSlowsByItsFriction) {
  auto* spin = puzzle_test::MakeObject<puzzle::PuzObjSpin>(board_, "spin", {0.5f, 0.5f});
  spin->Friction = 0.0f;
  const math::Vec2 centre{0.5f, 0.5f};
  Circle(board_, centre, 0.03f, 0.0f, 6.0f, 12);
  const float turned = spin->rotation.current;
  EXPECT_NEAR(AngleGap(turned, 0.0f), 72.0f, 0.5f);  // turned with the pointer, no easing
  const float sense = Signed(turned) > 0.0f ? 1.0f : -1.0f;
  // Let go without a last movement: it is flung with the mean pointer speed
  // of the last ten frames, times 1000, the way it was turned.
  Release(board_);
  board_.Tick(kFrame);
  const float step = 2.0f * 0.03f * std::sin(3.0f * 0.0174532925f);
  const float speed = step / kFrame * 1000.0f;
  EXPECT_NEAR(spin->rotation.speed, speed, 1.0f);
  EXPECT_EQ(spin->GetDirection(), sense);
  // Without friction it keeps its speed.
  const float before = spin->rotation.current;
  Run(board_, 10);
  EXPECT_NEAR(spin->rotation.speed, speed, 1.0f);
  EXPECT_NEAR(Signed(spin->rotation.current - before) * sense, speed * kFrame * 10.0f, 1.0f);
  // With friction it slows and comes to rest.
  spin->Friction = 0.5f;
  Run(board_, 10, 0.1f);
  EXPECT_NEAR(spin->rotation.speed, speed * std::pow(0.95f, 10.0f), 1.0f);
  Run(board_, 200, 0.1f);
  EXPECT_EQ(spin->rotation.speed, 0.0f);
  EXPECT_EQ(spin->rotation.target, spin->rotation.current);
  EXPECT_FALSE(spin->IsCorrect());
  EXPECT_FALSE(spin->Solve());
}

TEST_F(PuzzleKindsTest, AFlingAcrossTheFootOfTheSpinnerKeepsItsSense) {
  // Below the centre the direction angles run over from 360 to 0.
  auto* spin = puzzle_test::MakeObject<puzzle::PuzObjSpin>(board_, "spin", {0.5f, 0.5f});
  Circle(board_, {0.5f, 0.5f}, 0.03f, 70.0f, 5.0f, 3);
  const float sense = spin->GetDirection();
  ASSERT_NE(sense, 0.0f);
  MoveTo(OnCircle({0.5f, 0.5f}, 0.03f, 95.0f));  // across the foot while letting go
  Release(board_);
  board_.Tick(kFrame);
  EXPECT_EQ(spin->GetDirection(), sense);
  EXPECT_GT(spin->rotation.speed, 1.0f);
}

TEST_F(PuzzleKindsTest, ASpinnerHeldStillStopsAtOnceWhereverItsLastHoldEnded) {
  auto* spin = puzzle_test::MakeObject<puzzle::PuzObjSpin>(board_, "spin", {0.5f, 0.5f});
  spin->Friction = 0.5f;
  // A first hold that ends far from the next press.
  Circle(board_, {0.5f, 0.5f}, 0.03f, 90.0f, 0.0f, 1);
  MoveTo({0.9f, 0.9f});
  board_.Tick(kFrame);
  Release(board_);
  Run(board_, 400, 0.1f);
  ASSERT_EQ(spin->rotation.speed, 0.0f);
  // Pressed and let go without moving: its samples are all 0, measured
  // from the press and not from where the last hold ended.
  Press(board_, {0.52f, 0.5f});
  Run(board_, 3);
  Release(board_);
  board_.Tick(kFrame);
  EXPECT_EQ(spin->rotation.speed, 0.0f);
}

TEST_F(PuzzleKindsTest, APickupGlidesIntoItsVolumeOnlyWithinItsSnapDistance) {
  for (float snap : {0.4f, 0.6f, -1.0f}) {
    SCOPED_TRACE(snap);
    auto* pickup = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.5f, 0.5f}, "b.png");
    puzzle::PuzzleVolume* v = puzzle_test::MakeVolume(board_, {0.45f, -0.05f}, {0.55f, 0.05f});
    pickup->AssignVolume(v, true);
    pickup->SnapDistance = snap;
    board_.Tick(0.1f);
    if (snap < 0.5f) {
      ExpectVec(pickup->Pos, 0.5f, 0.5f);
    } else {
      ExpectVec(pickup->Pos, 0.5f, 0.3f);  // 2 units a second
      board_.Tick(0.1f);
      ExpectVec(pickup->Pos, 0.5f, 0.1f);
      board_.Tick(0.1f);  // closer than 2 x dt: lands
      ExpectVec(pickup->Pos, 0.5f, 0.0f);
      EXPECT_TRUE(pickup->IsCorrect());
    }
    board_.Clear();
  }
}

TEST_F(PuzzleKindsTest, APickupIsDraggedByWhereItWasGrabbed) {
  auto* pickup = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.5f, 0.5f});
  puzzle::PuzzleVolume* v = puzzle_test::MakeVolume(board_, {0.7f, 0.1f}, {0.9f, 0.3f});
  pickup->AssignVolume(v, true);
  EXPECT_FALSE(pickup->IsCorrect());
  pickup->SnapDistance = 0.1f;
  Drag(board_, {0.52f, 0.51f}, {0.77f, 0.21f});
  // Dropped at (0.75, 0.2), where it was held by a point off its centre; it
  // glides from there in the frame it is let go.
  EXPECT_NEAR(pickup->Pos.x, 0.75f + 2.0f * kFrame, 1e-4f);
  Run(board_, 10);
  ExpectVec(pickup->Pos, 0.8f, 0.2f, 1e-4f);
  EXPECT_TRUE(pickup->IsCorrect());
  // Solve jumps at once; with no target volume it cannot.
  pickup->SetPosition({0.1f, 0.1f});
  EXPECT_TRUE(pickup->Solve());
  ExpectVec(pickup->Pos, 0.8f, 0.2f);
  pickup->AssignVolume(v, false);
  EXPECT_FALSE(pickup->Solve());
}

class SwapTest : public PuzzleKindsTest {
 protected:
  void SetUp() override {
    PuzzleKindsTest::SetUp();
    a_ = puzzle_test::MakeVolume(board_, {0.2f, 0.4f}, {0.4f, 0.6f});
    b_ = puzzle_test::MakeVolume(board_, {0.6f, 0.4f}, {0.8f, 0.6f});
    first_ = puzzle_test::MakeObject<puzzle::PuzObjSwap>(board_, "swap", {0.3f, 0.5f});
    second_ = puzzle_test::MakeObject<puzzle::PuzObjSwap>(board_, "swap", {0.7f, 0.5f});
    first_->AssignVolume(a_, false);
    first_->AssignVolume(b_, true);
    second_->AssignVolume(a_, true);
    second_->AssignVolume(b_, false);
    board_.Tick(kFrame);  // each takes its nearest volume
  }
  puzzle::PuzzleVolume* a_ = nullptr;
  puzzle::PuzzleVolume* b_ = nullptr;
  puzzle::PuzObjSwap* first_ = nullptr;
  puzzle::PuzObjSwap* second_ = nullptr;
};

TEST_F(SwapTest, ASwapDroppedNearAnotherVolumeTradesWithItsOccupant) {
  EXPECT_EQ(first_->GetCurrentVolume(), a_);
  EXPECT_EQ(second_->GetCurrentVolume(), b_);
  EXPECT_FALSE(board_.IsSolved());
  Drag(board_, {0.3f, 0.5f}, {0.62f, 0.45f});
  EXPECT_EQ(first_->GetCurrentVolume(), b_);
  EXPECT_EQ(second_->GetCurrentVolume(), a_);
  EXPECT_EQ(b_->GetOccupants(), (std::vector<puzzle::PuzObjSwap*>{first_}));
  Run(board_, 30);
  ExpectVec(first_->Pos, 0.7f, 0.5f);
  ExpectVec(second_->Pos, 0.3f, 0.5f);
  EXPECT_TRUE(board_.IsSolved());
  // Dropped nearer its own volume it glides back.
  Drag(board_, {0.7f, 0.5f}, {0.55f, 0.5f});
  EXPECT_EQ(first_->GetCurrentVolume(), b_);
  Run(board_, 30);
  ExpectVec(first_->Pos, 0.7f, 0.5f);
}

TEST_F(SwapTest, SolvingASwapTradesItIntoItsTarget) {
  EXPECT_TRUE(board_.SolveOne());
  EXPECT_EQ(first_->GetCurrentVolume(), b_);
  EXPECT_EQ(second_->GetCurrentVolume(), a_);
  EXPECT_FALSE(board_.IsSolved());  // they glide there
  Run(board_, 30);
  EXPECT_TRUE(board_.IsSolved());
  EXPECT_FALSE(board_.SolveOne());
}

TEST_F(SwapTest, SwapsLetGoOfVolumesThatDieAndVolumesOfSwapsThatGo) {
  second_->dead = true;
  board_.Tick(kFrame);
  EXPECT_TRUE(b_->GetOccupants().empty());
  // The first's volume dies: it takes the nearest one it has left.
  a_->RemoveBox(a_->BoxAt({0.3f, 0.5f}));
  EXPECT_EQ(first_->GetCurrentVolume(), nullptr);
  Run(board_, 30);
  EXPECT_EQ(first_->GetCurrentVolume(), b_);
  ExpectVec(first_->Pos, 0.7f, 0.5f);
  // Clearing deletes the volumes before the swaps.
  board_.Clear();
}

TEST_F(PuzzleKindsTest, ASliderRunsAlongItsPathAfterThePointer) {
  struct Case {
    const char* snapBack;
    float returnsTo;
  };
  const Case cases[] = {{"SnapBackToStart = 1, SnapSpeed = 0.5", 0.1f}, {"SnapBackToStart = 1, SnapSpeed = 0", 0.5f},
                        {"SnapBackToStart = 0, SnapSpeed = 0.5", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapBack);
    Puzzle board;
    ASSERT_TRUE(LoadText(board, std::string(R"(
      Paths = { { ID = 7, Spline = { { Pos = { 0.1, 0.5 } }, { Pos = { 0.9, 0.5 } } } } }
      Objects = { { Type = "slider", Pos = { 0.5, 0.9 }, Vis = "sprite", idle = "b.png",
                    Path = { ID = 7, )") + c.snapBack + " } } }"));
    auto* slider = static_cast<puzzle::PuzObjSlider*>(board.objects.At(0));
    ExpectVec(slider->Pos, 0.5f, 0.9f);  // read where it was written
    board.Tick(0.1f);
    ExpectVec(slider->Pos, 0.1f, 0.5f, 1e-3f);  // the first Tick: the start of its path
    Press(board, {0.1f, 0.5f});
    MoveTo({0.5f, 0.6f});  // mostly the horizontal distance counts
    board.Tick(0.1f);
    EXPECT_NEAR(slider->GetTarget(), 0.5f, 0.01f);
    EXPECT_NEAR(slider->GetPosition(), 0.1f, 1e-4f);  // one fraction a second
    Run(board, 10, 0.1f);
    ExpectVec(slider->Pos, 0.5f, 0.5f, 0.01f);
    Release(board);
    Run(board, 20, 0.1f);
    ExpectVec(slider->Pos, c.returnsTo, 0.5f, 0.01f);
  }
}

// A slider on a path too long to sample (beyond the spline's million
// samples) jumped to the screen's corner: it stays at its path's start,
// and the board's file names the path.
TEST_F(PuzzleKindsTest, ASliderOnAPathTooLongToSampleStaysAtItsStart) {
  testing_util::LogCapture log;
  ASSERT_TRUE(LoadText(board_, R"(
    Paths = { { ID = 7, Spline = { { Pos = { 0.2, 0.5 } }, { Pos = { 1500, 0.5 } } } } }
    Objects = { { Type = "slider", Pos = { 0.5, 0.9 }, Vis = "sprite", idle = "b.png", Path = { ID = 7 } } })",
                       "far.lua"));
  EXPECT_TRUE(
      log.Contains("Puzzle board far.lua: path 7 is too long to sample (more than a million samples); its "
                   "sliders stay at its start",
                   MSG_BADDATA));
  auto* slider = static_cast<puzzle::PuzObjSlider*>(board_.objects.At(0));
  board_.Tick(0.1f);
  ExpectVec(slider->Pos, 0.2f, 0.5f, 1e-4f);
  ExpectVec(slider->PointAt(0.75f), 0.2f, 0.5f, 1e-4f);
  // Dragged, it still stands at the start.
  Press(board_, {0.2f, 0.5f});
  MoveTo({0.6f, 0.5f});
  Run(board_, 10, 0.1f);
  ExpectVec(slider->Pos, 0.2f, 0.5f, 1e-4f);
  Release(board_);
}

TEST_F(PuzzleKindsTest, ASliderWhosePathGoesStandsWhereItIs) {
  ASSERT_TRUE(LoadText(board_, R"(
    Paths = { { ID = 0, Spline = { { Pos = { 0.1, 0.5 } }, { Pos = { 0.9, 0.5 } } } } }
    Objects = { { Type = "slider", Vis = "sprite", idle = "b.png", Path = { ID = 3 } },
                { Type = "slider", Vis = "sprite", idle = "b.png" } })"));
  auto* unresolved = static_cast<puzzle::PuzObjSlider*>(board_.objects.At(0));
  auto* slider = static_cast<puzzle::PuzObjSlider*>(board_.objects.At(1));
  EXPECT_EQ(unresolved->GetPath(), nullptr);
  slider->AttachToPath(board_.FindPath(0), {0.3f, 0.45f});
  EXPECT_NEAR(slider->GetPosition(), 0.25f, 0.01f);
  ExpectVec(slider->Pos, 0.3f, 0.5f, 1e-3f);
  board_.FindPath(0)->MarkDead();
  EXPECT_EQ(slider->GetPath(), nullptr);
  Run(board_, 5);
  EXPECT_EQ(board_.paths.Size(), 0u);
  ExpectVec(slider->Pos, 0.3f, 0.5f, 1e-3f);
}

TEST_F(PuzzleKindsTest, WhileTheEditorIsOpenEveryKindStandsStill) {
  auto* pivot = puzzle_test::MakeObject<puzzle::PuzObjPivot>(board_, "pivot", {0.2f, 0.2f});
  pivot->rotation.target = 130.0f;
  auto* pickup = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board_, "pickup", {0.5f, 0.5f});
  puzzle::PuzzleVolume* v = puzzle_test::MakeVolume(board_, {0.45f, 0.6f}, {0.55f, 0.8f});
  pickup->AssignVolume(v, true);
  pickup->SnapDistance = 1.0f;
  board_.held = pickup;
  input::Mouse::Instance().OnButtonDown(0);
  board_.OpenEditor();
  EXPECT_EQ(board_.held, nullptr);
  Press(board_, {0.5f, 0.5f});  // ignored
  EXPECT_EQ(board_.held, nullptr);
  MoveTo({0.9f, 0.9f});
  Release(board_);
  Run(board_, 30);
  ExpectVec(pickup->Pos, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(pivot->rotation.target, 130.0f);
  puzzle::PuzzleEditor* editor = board_.editor;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetBoard(), &board_);
  board_.OnKey(puzzle::Puzzle::kEditorKey);  // no second editor
  EXPECT_EQ(board_.editor, editor);
  board_.ForgetEditor();
  delete editor;
  Run(board_, 30);
  ExpectVec(pickup->Pos, 0.5f, 0.7f);
}

}  // namespace
