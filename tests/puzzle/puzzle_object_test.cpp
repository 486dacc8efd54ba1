// The object base: its record written and read back, IDs given on reading,
// volume assignments, turned corners, the on-screen and hit tests and the
// debug outline.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::PuzObjBase;
using puzzle::Puzzle;
using puzzle_test::ExpectVec;

// Each test here builds its own local board in place of the fixture's. A local is destroyed when
// the test body ends, so its pictures go before TearDown closes the renderer.
class PuzzleObjectTest : public puzzle_test::PuzzleTest {};

// Writes one object's record to memory rather than to a file. The text is copied into a string
// because the writer is gone once this returns.
std::string Record(PuzObjBase& object) {
  WriteLua writer;
  writer.OpenMemory();
  object.Write(writer);
  return std::string(writer.GetMemoryText());
}

TEST_F(PuzzleObjectTest, TheFactoryMakesTheFiveKindsByName) {
  std::vector<std::string> kinds;
  puzzle::PuzzleObjFactory::Instance().ListKinds(kinds);
  // The comparison is ordered, so registering another kind, or the same kinds in another order,
  // fails here.
  EXPECT_EQ(kinds, (std::vector<std::string>{"pivot", "pickup", "slider", "swap", "spin"}));
  Puzzle board;
  // The lookup ignores case. The object is not added to the board, so the test owns it; declared
  // after the board, it is also destroyed before it.
  std::unique_ptr<PuzObjBase> swap(puzzle::PuzzleObjFactory::Instance().Create("SWAP", &board));
  ASSERT_NE(dynamic_cast<puzzle::PuzObjSwap*>(swap.get()), nullptr);
  EXPECT_EQ(swap->GetTypeName(), "SWAP");  // the kind as given
  testing_util::LogCapture log;
  // An unknown kind gives null and an error in the log. The capture has to be in place before the
  // call to hear it.
  EXPECT_EQ(puzzle::PuzzleObjFactory::Instance().Create("lever", &board), nullptr);
  EXPECT_TRUE(log.Contains("unable to create physics object lever", MSG_ERROR));
}

TEST_F(PuzzleObjectTest, RecordsOfEveryKindComeBackAsWritten) {
  Puzzle board;
  // Values that could be confused are kept apart: the pivot's Rotation is 45 but its
  // InitialRotation 90, and its Size differs from that of a.png. The spinner and slider have no
  // ID, and the slider also names a volume 9 that does not exist and one entry without an ID.
  ASSERT_TRUE(LoadText(board, R"(
    Volumes = { { ID = 3, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } } } },
                { ID = 5, Volumes = { { Min = { 0.5, 0.5 }, Max = { 0.7, 0.7 } } } } }
    Paths = { { ID = 1, Spline = { { Pos = { 0.1, 0.8 } }, { Pos = { 0.9, 0.8 } } } } }
    Objects = {
      { Type = "pivot", ID = 4, Pos = { 0.2, 0.3 }, Size = { 0.1, 0.2 }, Pivot = { 0.25, 0.35 }, Rotation = 45,
        Vis = "sprite", idle = "a.png", start = "b.png", InitialRotation = 90, TargetRotation = 180, SnapAngle = 45 },
      { Type = "spin", Pos = { 0.5, 0.5 }, Friction = 0.25 },
      { Type = "slider", Pos = { 0.1, 0.8 }, SnapDistance = 0.05,
        Path = { ID = 1, SnapBackToStart = 1, SnapSpeed = 0.5 },
        Volumes = { { ID = 3, Correct = 1 }, { ID = 5 }, { ID = 9, Correct = 1 }, { Correct = 1 } } },
    })"));
  ASSERT_EQ(board.objects.Size(), 3u);
  auto* pivot = static_cast<puzzle::PuzObjPivot*>(board.objects.At(0));
  EXPECT_EQ(pivot->ID, 4);
  ExpectVec(pivot->Pivot, 0.25f, 0.35f);
  EXPECT_FLOAT_EQ(pivot->rotation.current, 90.0f);  // the pivot starts at its initial angle
  EXPECT_FLOAT_EQ(pivot->rotation.target, 90.0f);
  EXPECT_FLOAT_EQ(pivot->SnapAngle, 45.0f);
  // The written 0.1 x 0.2 gives way to the picture: 64 / 800 = 0.08 wide and 64 / 600 = 0.10667
  // high.
  ExpectVec(pivot->Size, puzzle_test::kAW, puzzle_test::kAH);  // from its picture
  auto* spin = static_cast<puzzle::PuzObjSpin*>(board.objects.At(1));
  EXPECT_EQ(spin->ID, 0);  // the smallest ID not taken by the objects read before it
  EXPECT_FLOAT_EQ(spin->Friction, 0.25f);
  EXPECT_FLOAT_EQ(spin->SnapDistance, -1.0f);
  EXPECT_EQ(spin->GetVisual(), nullptr);
  auto* slider = static_cast<puzzle::PuzObjSlider*>(board.objects.At(2));
  // With 4 and 0 taken by the two objects before it, the next free ID is 1. That the path is also
  // 1 does not matter: volumes, paths and objects are numbered separately.
  EXPECT_EQ(slider->ID, 1);
  EXPECT_EQ(slider->GetPath(), board.FindPath(1));
  EXPECT_TRUE(slider->SnapBackToStart);
  EXPECT_FLOAT_EQ(slider->SnapSpeed, 0.5f);
  ASSERT_EQ(slider->GetAssignedVolumes().size(), 2u);  // unknown and missing IDs are skipped
  EXPECT_TRUE(slider->GetAssignedVolumes()[0].second);
  // An entry without Correct is assigned but is no target.
  EXPECT_FALSE(slider->GetAssignedVolumes()[1].second);

  // Written, read again and written again: the same text.
  ASSERT_TRUE(board.Save("first.lua"));
  Puzzle again;
  ASSERT_TRUE(again.Load("first.lua"));
  ASSERT_TRUE(again.Save("second.lua"));
  // The two saves are compared with each other and not with the text above, since loading fills in
  // IDs and sizes. A field lost in both saves would still match, so the checks that follow look at
  // values from the first text.
  EXPECT_EQ(puzzle_test::ReadFile("first.lua"), puzzle_test::ReadFile("second.lua"));
  auto* pivot2 = static_cast<puzzle::PuzObjPivot*>(again.objects.At(0));
  EXPECT_FLOAT_EQ(pivot2->TargetRotation, 180.0f);
  EXPECT_EQ(pivot2->GetVisual()->imageNames[2], "b.png");
  auto* slider2 = static_cast<puzzle::PuzObjSlider*>(again.objects.At(2));
  EXPECT_EQ(slider2->GetPath()->ID, 1);
  EXPECT_TRUE(slider2->SnapBackToStart);
  EXPECT_FLOAT_EQ(slider2->SnapSpeed, 0.5f);
  // Compared by ID: the second board has volumes of its own, so pointers would differ.
  EXPECT_EQ(slider2->GetAssignedVolumes()[1].first->ID, 5);
}

TEST_F(PuzzleObjectTest, PicturesZeroAndOneShareTheirKey) {
  Puzzle board;
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.5f, 0.5f});
  // Picture 0 is a.png from MakeObject, 1 and 4 are named here, and 2 stays empty to show what is
  // written for a picture without a name.
  object->SetVisualImage(1, "b.png");
  object->SetVisualImage(4, "hole.png");
  const std::string text = Record(*object);
  EXPECT_NE(text.find("idle = \"a.png\""), std::string::npos);
  EXPECT_NE(text.find("idle = \"b.png\""), std::string::npos);
  EXPECT_NE(text.find("start = \"a.png\""), std::string::npos);  // an empty name writes picture 0
  EXPECT_NE(text.find("correct = \"hole.png\""), std::string::npos);
  ASSERT_TRUE(board.Save("pictures.lua"));
  Puzzle again;
  ASSERT_TRUE(again.Load("pictures.lua"));
  // The later "idle" wins and both pictures come back as picture 1.
  EXPECT_EQ(again.objects.At(0)->GetVisual()->imageNames[0], "b.png");
  EXPECT_EQ(again.objects.At(0)->GetVisual()->imageNames[1], "b.png");
  EXPECT_EQ(again.objects.At(0)->GetVisual()->imageNames[2], "a.png");

  // A visual without pictures still writes its six keys.
  auto* bare = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.5f, 0.5f}, "");
  const std::string empty = Record(*bare);
  size_t keys = 0;
  // Counts the keys with an empty name. Each search starts one character past the last match, or
  // it would find the same one forever.
  for (size_t at = empty.find(" = \"\","); at != std::string::npos; at = empty.find(" = \"\",", at + 1)) ++keys;
  EXPECT_EQ(keys, 6u);
}

TEST_F(PuzzleObjectTest, ALaterAssignmentOfAVolumeReplacesTheEarlier) {
  Puzzle board;
  ASSERT_TRUE(LoadText(board, R"(
    Volumes = { { ID = 3, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } } } } }
    Objects = { { Type = "pickup", Volumes = { { ID = 3, Correct = 1 }, { ID = 3 } } },
                { Type = "pivot", Volumes = { { ID = 3, Correct = 1 } } } })"));
  ASSERT_EQ(board.objects.At(0)->GetAssignedVolumes().size(), 1u);
  EXPECT_FALSE(board.objects.At(0)->GetAssignedVolumes()[0].second);
  EXPECT_TRUE(board.objects.At(1)->GetAssignedVolumes().empty());  // a pivot takes no volumes
}

TEST_F(PuzzleObjectTest, CornersTurnInScreenProportions) {
  Puzzle board;
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.5f, 0.5f});
  object->Size = {0.1f, 0.1f};
  math::Vec2 c[4];
  // The corners come as lower right, upper right, lower left, upper left, with y growing downward.
  object->GetCorners(c);
  ExpectVec(c[0], 0.55f, 0.55f);
  ExpectVec(c[1], 0.55f, 0.45f);
  ExpectVec(c[2], 0.45f, 0.55f);
  ExpectVec(c[3], 0.45f, 0.45f);
  // A quarter turn: widths become heights in pixels (800 x 600).
  object->rotation.Set(90.0f);
  object->GetCorners(c);
  // Half the box is 40 x 30 pixels. Turned, it reaches 30 / 800 = 0.0375 sideways and 40 / 600 =
  // 0.0667 up or down. The first corner moves from lower right to upper right, so a positive angle
  // turns anticlockwise on the screen.
  ExpectVec(c[0], 0.5f + 0.05f * 0.75f, 0.5f - 0.05f / 0.75f, 1e-3f);
  ExpectVec(c[3], 0.5f - 0.05f * 0.75f, 0.5f + 0.05f / 0.75f, 1e-3f);
}

TEST_F(PuzzleObjectTest, OnScreenCountsADoubledBoxWithAMargin) {
  Puzzle board;
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.5f, 0.5f});
  object->Size = {0.1f, 0.1f};
  struct Case {
    math::Vec2 pos;
    math::Vec2 offset;
    float scale;
    bool onScreen;
  };
  // The cases place the limits at -1 and 2, one screen beyond each edge. At y = -1.05 the doubled
  // box reaches -0.95 and counts; at -1.2 it reaches only -1.1 and does not. The offset is taken
  // off before scaling: 2.2 scrolled by 1 lies at 1.2, while 1.5 zoomed by 2 lies at 3.
  const Case cases[] = {
      {{1.5f, 0.5f}, {0.0f, 0.0f}, 1.0f, true},
      {{2.2f, 0.5f}, {0.0f, 0.0f}, 1.0f, false},
      {{2.09f, 0.5f}, {0.0f, 0.0f}, 1.0f, true},  // its doubled box reaches 1.99
      {{0.5f, -1.2f}, {0.0f, 0.0f}, 1.0f, false},
      {{0.5f, -1.05f}, {0.0f, 0.0f}, 1.0f, true},
      {{2.2f, 0.5f}, {1.0f, 0.0f}, 1.0f, true},   // scrolled toward it
      {{1.5f, 0.5f}, {0.0f, 0.0f}, 2.0f, false},  // zoomed in past it
  };
  for (const Case& c : cases) {
    object->SetPosition(c.pos);
    EXPECT_EQ(object->IsOnScreen(c.offset, c.scale, 1.0f), c.onScreen) << c.pos.x << ", " << c.pos.y;
  }
}

// A visual that agrees to every hit, so the rectangle alone decides.
class AgreeingVisual : public puzzle::PuzzleVisBase {
 public:
  explicit AgreeingVisual(PuzObjBase* object) : PuzzleVisBase(object) {}
  bool HitTest(const math::Vec2&) override { return true; }
};

TEST_F(PuzzleObjectTest, HitsCountOnTheRectanglesEdgeWhenThePictureAgrees) {
  // The factory is shared by the whole process, so this name stays registered after the test. The
  // lambda captures nothing that could go out of scope.
  puzzle::PuzzleVisFactory::Instance().Register(
      "agreeing", [](PuzObjBase* object) -> puzzle::PuzzleVisBase* { return new AgreeingVisual(object); });
  Puzzle board;
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.5f, 0.5f});
  object->SetVisual("agreeing");
  // With these sizes the edges, 0.375, 0.625, 0.25 and 0.75, are exact in a float, so a hit on the
  // edge does not hang on rounding.
  object->Size = {0.25f, 0.5f};
  for (const math::Vec2& edge : {math::Vec2(0.375f, 0.5f), math::Vec2(0.625f, 0.5f), math::Vec2(0.5f, 0.25f),
                                 math::Vec2(0.5f, 0.75f), math::Vec2(0.375f, 0.25f)}) {
    EXPECT_TRUE(object->HitTest(edge)) << edge.x << ", " << edge.y;
    // A thousandth further from the centre: 0.375 becomes 0.374875, just outside.
    const math::Vec2 out = edge + (edge - object->Pos) * 0.001f;
    EXPECT_FALSE(object->HitTest(out)) << out.x << ", " << out.y;
  }
  // A picture decides by its pixels inside the rectangle.
  object->SetVisual("sprite");
  object->SetVisualImage(0, "hole.png");
  EXPECT_FALSE(object->HitTest(object->Pos));
  // 0.45 of the width is 28.8 pixels left of the centre, which is about pixel 3 and inside the
  // opaque 8-pixel border.
  EXPECT_TRUE(object->HitTest(object->Pos - math::Vec2(puzzle_test::kAW * 0.45f, 0.0f)));
}

TEST_F(PuzzleObjectTest, TheNearestVolumeAndTheTargetTest) {
  Puzzle board;
  auto* object = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.5f, 0.5f}, "b.png");
  EXPECT_EQ(object->FindNearestVolume(object->Pos), nullptr);
  // Centres 0.375 to either side of 0.5, exactly.
  puzzle::PuzzleVolume* left = puzzle_test::MakeVolume(board, {0.0f, 0.375f}, {0.25f, 0.625f});
  puzzle::PuzzleVolume* right = puzzle_test::MakeVolume(board, {0.75f, 0.375f}, {1.0f, 0.625f});
  object->AssignVolume(left, false);
  object->AssignVolume(right, true);
  EXPECT_EQ(object->FindNearestVolume({0.5f, 0.5f}), left);  // a tie: the first
  // From 0.51 the right centre is 0.365 away and the left 0.385.
  EXPECT_EQ(object->FindNearestVolume({0.51f, 0.5f}), right);
  EXPECT_FALSE(object->IsInCorrectVolume());
  object->PlaceInVolume(left);
  EXPECT_FALSE(object->IsInCorrectVolume());  // inside, but not a target
  object->PlaceInVolume(right);
  ExpectVec(object->Pos, 0.875f, 0.5f);
  EXPECT_TRUE(object->IsInCorrectVolume());
  EXPECT_TRUE(object->IsCorrect());
}

TEST_F(PuzzleObjectTest, TheDebugOutlineShowsTheTurnedRectangleAndItsTop) {
  Puzzle board;
  auto* pivot = puzzle_test::MakeObject<puzzle::PuzObjPivot>(board, "pivot", {0.5f, 0.5f});
  pivot->Size = {0.1f, 0.1f};
  // Off the object's centre, so the pivot marker cannot be mistaken for the up indicator.
  pivot->Pivot = {0.4f, 0.4f};
  puzzle::PuzzleVolume* v = puzzle_test::MakeVolume(board, {0.6f, 0.6f}, {0.8f, 0.8f});
  dd::DdMan& dd = dd::DdMan::Instance();
  // The line queue is shared, and the checks below count lines and index them from 0.
  dd.Clear();
  pivot->DrawDebug({0.2f, 0.2f}, 1.5f);
  // Four sides, the up indicator and two lines for the pivot marker. The assertion stops the test
  // before LineAt reads a line that was not queued.
  ASSERT_EQ(dd.Queued(dd::DdMan::kLine), 7);
  // C-D: the left side, on screen through the view.
  ExpectVec(dd.LineAt(0).start, (0.45f - 0.2f) * 1.5f, (0.55f - 0.2f) * 1.5f);
  ExpectVec(dd.LineAt(0).end, (0.45f - 0.2f) * 1.5f, (0.45f - 0.2f) * 1.5f);
  EXPECT_EQ(dd.LineAt(0).colour, 0xFFFFFFFFu);
  // The up indicator: a fifth of the height, upward.
  ExpectVec(dd.LineAt(4).start, 0.45f, 0.45f);
  // It starts at the object's centre, (0.5 - 0.2) x 1.5 = 0.45, and is 0.1 / 5 x 1.5 = 0.03 long,
  // so it ends at 0.42.
  ExpectVec(dd.LineAt(4).end, 0.45f, 0.45f - 0.02f * 1.5f);
  EXPECT_EQ(dd.LineAt(4).colour, 0xFFFFFF00u);
  // The pivot marker: 30 x scale x W / H^2 long, green under red.
  ExpectVec(dd.LineAt(5).start, 0.3f, 0.3f);
  // 30 x 1.5 x 800 / 360000 = 0.1, so the marker runs from 0.3 up to 0.2.
  ExpectVec(dd.LineAt(5).end, 0.3f, 0.3f - 30.0f * 1.5f * 800.0f / (600.0f * 600.0f));
  EXPECT_EQ(dd.LineAt(5).colour, 0xFF00FF00u);
  EXPECT_EQ(dd.LineAt(6).colour, 0xFFFF0000u);
  dd.Clear();
  auto* pickup = puzzle_test::MakeObject<puzzle::PuzObjPickup>(board, "pickup", {0.2f, 0.2f});
  pickup->AssignVolume(v, true);
  pickup->AssignVolume(nullptr, false);
  pickup->DrawVolumeLinks({0.0f, 0.0f}, 1.0f);
  // Two assignments but one line: the null volume draws no link.
  ASSERT_EQ(dd.Queued(dd::DdMan::kLine), 1);
  ExpectVec(dd.LineAt(0).start, 0.7f, 0.7f);
  EXPECT_EQ(dd.LineAt(0).colour, 0xFF00FF00u);
  dd.Clear();
}

}  // namespace
