// The sample game's demo boards played as a player would: a scripted
// pointer solves "puzzle/demo.lua" frame by frame, the pinwheel of
// "puzzle/spinner.lua" is flung and comes to rest, and the demo board half
// solved is drawn headless through the real OpenGL device over its backdrop
// and compared with its golden picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "gfx/golden_picture.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::Puzzle;
using puzzle_test::ExpectVec;
using puzzle_test::kFrame;

// The sample data the boards name, by the relative names they use.
void CopySampleBoards() {
  namespace fs = std::filesystem;
  fs::create_directories("images");
  fs::copy(fs::path(PZ_SAMPLE_DATA) / "images" / "puzzle", "images/puzzle", fs::copy_options::recursive);
  fs::copy(fs::path(PZ_SAMPLE_DATA) / "puzzle", "puzzle", fs::copy_options::recursive);
}

// Owner and player at once: every frame the board is ticked and drawn at
// view (0, 0), scale 1, the view its sprite pictures are made for.
class DemoPlayer {
 public:
  explicit DemoPlayer(Puzzle& board, std::function<void()> frame = {}) : board_(board), frame_(std::move(frame)) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      board_.Tick(kFrame);
      if (frame_) frame_();
      else board_.Draw({0.0f, 0.0f}, 1.0f);
    }
  }
  // Presses at a, moves to b in steps frames, and lets go.
  void Drag(const math::Vec2& a, const math::Vec2& b, int steps = 20) {
    Press(a);
    for (int i = 1; i <= steps; ++i) {
      input::Mouse::Instance().OnMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    Release();
  }
  // Presses on a point of the circle about the centre and takes the pointer
  // round by degrees, a little each frame, and lets go.
  void Turn(const math::Vec2& centre, float radius, float from, float degrees, int steps = 18) {
    Press(At(centre, radius, from));
    for (int i = 1; i <= steps; ++i) {
      input::Mouse::Instance().OnMove(At(centre, radius, from + degrees * static_cast<float>(i) / steps));
      Frames(1);
    }
    Release();
  }

 private:
  static math::Vec2 At(const math::Vec2& centre, float radius, float degrees) {
    const float r = degrees * 0.0174532925f;
    return centre + math::Vec2(std::cos(r), std::sin(r)) * radius;
  }
  void Press(const math::Vec2& p) {
    input::Mouse::Instance().OnMove(p);
    input::Mouse::Instance().OnButtonDown(0);
    board_.OnMouseDown(0, p);
    Frames(1);
  }
  void Release() {
    input::Mouse::Instance().OnButtonUp(0, 0);
    board_.OnMouseUp(0, input::Mouse::Instance().GetPosition(0));
    Frames(1);
  }

  Puzzle& board_;
  std::function<void()> frame_;
};

// The demo board's pieces, in the file's order.
struct Demo {
  puzzle::PuzObjPivot* dial;
  puzzle::PuzObjSlider* knob;
  puzzle::PuzObjPickup* gem;
  puzzle::PuzObjSwap* red;
  puzzle::PuzObjSwap* blue;
};

Demo Pieces(Puzzle& board) {
  return {static_cast<puzzle::PuzObjPivot*>(board.FindObject(0)), static_cast<puzzle::PuzObjSlider*>(board.FindObject(1)),
          static_cast<puzzle::PuzObjPickup*>(board.FindObject(2)), static_cast<puzzle::PuzObjSwap*>(board.FindObject(3)),
          static_cast<puzzle::PuzObjSwap*>(board.FindObject(4))};
}

// Turns the dial a quarter back to its notch and drops the gem near its socket.
void SolveHalf(DemoPlayer& player) {
  player.Turn({0.25f, 0.30f}, 0.06f, 0.0f, 90.0f);
  player.Drag({0.60f, 0.25f}, {0.80f, 0.33f});
  player.Frames(30);
}

// Slides the knob to the end of its groove and trades the tiles.
void SolveRest(DemoPlayer& player) {
  player.Drag({0.10f, 0.72f}, {0.50f, 0.73f});
  player.Drag({0.65f, 0.72f}, {0.83f, 0.70f});
  player.Frames(30);
}

class PuzzleDemoTest : public puzzle_test::PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    CopySampleBoards();
  }
};

TEST_F(PuzzleDemoTest, AScriptedPointerSolvesTheDemoBoard) {
  ASSERT_TRUE(board_.Load("puzzle/demo.lua"));
  ASSERT_EQ(board_.objects.Size(), 5u);
  ASSERT_EQ(board_.volumes.Size(), 4u);
  DemoPlayer player(board_);
  player.Frames(1);
  const Demo d = Pieces(board_);
  ExpectVec(d.knob->Pos, 0.10f, 0.72f, 1e-3f);  // at the start of its groove
  EXPECT_EQ(d.red->GetCurrentVolume(), board_.FindVolume(2));
  EXPECT_EQ(d.blue->GetCurrentVolume(), board_.FindVolume(3));
  for (puzzle::PuzObjBase* object : board_.objects.items) EXPECT_FALSE(object->IsCorrect()) << object->ID;

  SolveHalf(player);
  EXPECT_TRUE(d.dial->IsCorrect());
  EXPECT_TRUE(d.gem->IsCorrect());
  ExpectVec(d.gem->Pos, 0.85f, 0.30f, 1e-4f);  // glided into the socket's middle
  EXPECT_FALSE(board_.IsSolved());

  SolveRest(player);
  EXPECT_TRUE(d.knob->IsCorrect());
  EXPECT_TRUE(d.red->IsCorrect());
  EXPECT_TRUE(d.blue->IsCorrect());
  EXPECT_TRUE(board_.IsSolved());
}

TEST_F(PuzzleDemoTest, TheDemoBoardIsSolvedByItsOwnSolversExceptTheKnob) {
  ASSERT_TRUE(board_.Load("puzzle/demo.lua"));
  DemoPlayer player(board_);
  player.Frames(1);
  // The dial solves; the knob cannot, which stops the pieces after it.
  EXPECT_TRUE(board_.SolveOne());
  EXPECT_FALSE(board_.SolveAll());
  player.Frames(60);
  const Demo d = Pieces(board_);
  EXPECT_TRUE(d.dial->IsCorrect());
  EXPECT_FALSE(d.gem->IsCorrect());
  player.Drag({0.10f, 0.72f}, {0.50f, 0.73f});
  player.Frames(60);  // it runs one length of its groove a second
  EXPECT_TRUE(d.knob->IsCorrect());
  EXPECT_TRUE(board_.SolveAll());
  player.Frames(30);
  EXPECT_TRUE(board_.IsSolved());
}

TEST_F(PuzzleDemoTest, TheDemoBoardComesBackFromItsSavedFile) {
  ASSERT_TRUE(board_.Load("puzzle/demo.lua"));
  ASSERT_TRUE(board_.Save("first.lua"));
  Puzzle again;
  ASSERT_TRUE(again.Load("first.lua"));
  ASSERT_TRUE(again.Save("second.lua"));
  EXPECT_EQ(puzzle_test::ReadFile("first.lua"), puzzle_test::ReadFile("second.lua"));
  ASSERT_EQ(again.objects.Size(), 5u);
  EXPECT_EQ(static_cast<puzzle::PuzObjSlider*>(again.FindObject(1))->GetPath(), again.FindPath(0));
  EXPECT_EQ(again.FindObject(4)->GetAssignedVolumes()[0].first, again.FindVolume(2));
  EXPECT_TRUE(again.FindObject(4)->GetAssignedVolumes()[0].second);
}

TEST_F(PuzzleDemoTest, ThePinwheelSpinsWhenFlungAndComesToRest) {
  ASSERT_TRUE(board_.Load("puzzle/spinner.lua"));
  DemoPlayer player(board_);
  player.Frames(1);
  auto* pinwheel = static_cast<puzzle::PuzObjSpin*>(board_.FindObject(0));
  ASSERT_NE(pinwheel, nullptr);
  EXPECT_FLOAT_EQ(pinwheel->Friction, 0.5f);
  player.Turn({0.5f, 0.45f}, 0.05f, 0.0f, 120.0f, 8);
  EXPECT_GT(pinwheel->rotation.speed, 100.0f);
  const float before = pinwheel->rotation.current;
  player.Frames(10);
  EXPECT_NE(pinwheel->rotation.current, before);
  player.Frames(60 * 20);
  EXPECT_EQ(pinwheel->rotation.speed, 0.0f);
  EXPECT_FALSE(board_.IsSolved());
}

// ---- The golden picture ----

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;
constexpr uint32_t kBlock = 4;

std::string GoldenPath(const std::string& name) { return std::string(PZ_PUZZLE_GOLDEN_DIR) + "/" + name; }

class PuzzleDemoGoldenTest : public puzzle_test::PuzzleTest {
 protected:
  void SetUp() override {
    // The renderer is the real OpenGL device rather than the recording one.
    gfx_test::RendererTest::SetUp();
    OpenGl(kWidth, kHeight);
    input::Mouse::Instance().ResetState();
    CopySampleBoards();
  }
  void TearDown() override {
    backdrop_.Release();
    PuzzleTest::TearDown();
  }

  // The backdrop over the whole screen, then the board.
  void DrawScene() {
    backdrop_.Draw();
    board_.Draw({0.0f, 0.0f}, 1.0f);
  }

  ui::UISprite backdrop_;
};

TEST_F(PuzzleDemoGoldenTest, TheDemoBoardHalfSolved) {
  ASSERT_TRUE(backdrop_.Load("images/puzzle/backdrop.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false));
  backdrop_.pos = {0.0f, 0.0f};
  backdrop_.size = {1.0f, 1.0f};
  ASSERT_TRUE(board_.Load("puzzle/demo.lua"));
  // Played through frames drawn on the real device, as the game would.
  DemoPlayer player(board_, [this] { DrawFrame(0xFF000000u, [this] { DrawScene(); }); });
  player.Frames(1);
  SolveHalf(player);
  const Demo d = Pieces(board_);
  ASSERT_TRUE(d.dial->IsCorrect());
  ASSERT_TRUE(d.gem->IsCorrect());
  // The knob pulled half way along its groove.
  player.Drag({0.10f, 0.72f}, {0.28f, 0.72f});
  graphics_->SetFiltering(false);
  const gfx_test::Picture frame = DrawFrame(0xFF000000u, [this] {
    graphics_->SetFiltering(false);
    DrawScene();
  });
  const gfx_test::Picture small = gfx_test::ShrinkPicture(frame, kWidth, kHeight, kBlock);
  const uint32_t w = kWidth / kBlock, h = kHeight / kBlock;
  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfx_test::WritePicture(GoldenPath("demo_half_solved.png"), w, h, small));
    return;
  }
  gfx_test::Picture want;
  ASSERT_TRUE(gfx_test::ReadPicture(GoldenPath("demo_half_solved.png"), w, h, want));
  EXPECT_TRUE(gfx_test::PicturesMatch(small, want, w, 6, 24));
}

}  // namespace
