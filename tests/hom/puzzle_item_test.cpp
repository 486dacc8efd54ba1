// The puzzle item over a board that writes down what it hears: the board
// file its layer names (param, else image, else name), reloaded without
// doubling; the mouse fed at every tick (press, drag, release), the correct
// or wrong sound at every release; an inactive item that lets go of its
// piece at every tick and plays nothing at the last release; the hit test
// over its pieces, everywhere while one is held and nowhere while hidden
// (the logic test that asks whether the board is solved is with the
// other logic tests).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_visual.h"
#include "room_fixture.h"

namespace room_test {

namespace {

// A picture that takes every point of its piece's rectangle.
class SolidVisual : public puzzle::PuzzleVisBase {
 public:
  using PuzzleVisBase::PuzzleVisBase;
  bool HitTest(const math::Vec2&) override { return true; }
};

// A square piece that takes input and is correct as the test says.
class TestPiece : public puzzle::PuzObjBase {
 public:
  TestPiece(puzzle::Puzzle* board, math::Vec2 at) : PuzObjBase(board) {
    visual = new SolidVisual(this);
    Pos = at;
    Size = {0.1f, 0.1f};
    active = clickable = true;
  }
  bool IsCorrect() override { return correct; }
  bool correct = false;
};

// Writes down the pointer calls and loads, and counts its ticks.
class FakeBoard : public puzzle::Puzzle {
 public:
  bool Load(const std::string& path) override {
    calls.push_back("load " + path + " holding " + std::to_string(objects.items.size()));
    return false;
  }
  void Tick(float dt) override {
    ++ticks;
    Puzzle::Tick(dt);
  }
  void OnMouseDown(int32_t, const math::Vec2& p) override {
    calls.push_back("down");
    Puzzle::OnMouseDown(0, p);
  }
  void OnMouseUp(int32_t, const math::Vec2& p) override {
    calls.push_back("up");
    Puzzle::OnMouseUp(0, p);
  }
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override {
    calls.push_back("move " + std::to_string(static_cast<int>(from.x * 100 + 0.5f)) + " " +
                    std::to_string(static_cast<int>(to.x * 100 + 0.5f)));
  }
  std::vector<std::string> calls;
  int ticks = 0;
};

class TestPuzzleItem : public hom::HOMItemPuzzle {
 public:
  using HOMItemPuzzle::HOMItemPuzzle;
  FakeBoard* Board() const { return static_cast<FakeBoard*>(GetBoard()); }
  std::vector<int32_t> sounds;

 protected:
  puzzle::Puzzle* MakeBoard() override { return new FakeBoard; }
  void PlayReleaseSound(int32_t event) override { sounds.push_back(event); }
};

class PuzzleItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    item_.reset();
    input::Mouse::Instance().ResetState();
    RoomTest::TearDown();
  }
  TestPuzzleItem& Make(const std::string& name, const std::string& image, const std::string& param) {
    item_ = std::make_unique<TestPuzzleItem>(&room_);
    item_->InitFromFractions(name, image, {0.0f, 0.0f}, {1.0f, 1.0f}, 5, param);
    item_->Active = item_->Visible = true;
    return *item_;
  }
  FakeBoard& Board() { return *item_->Board(); }
  // A piece of the board at a point.
  TestPiece* AddPiece(math::Vec2 at) {
    auto* piece = new TestPiece(item_->GetBoard(), at);
    item_->GetBoard()->objects.Add(piece);
    return piece;
  }
  static void MoveTo(float x, float y) { input::Mouse::Instance().OnMove({x, y}); }
  static void Down() { input::Mouse::Instance().OnButtonDown(0); }
  static void Up() { input::Mouse::Instance().OnButtonUp(0, 0); }
  void Tick() { item_->Tick(1.0f / 60.0f); }
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    out.swap(Board().calls);
    return out;
  }

  TestRoom room_;
  std::unique_ptr<TestPuzzleItem> item_;
};

TEST_F(PuzzleItemTest, TheLayerNamesTheBoardFileAndAReloadClearsTheBoardFirst) {
  struct Case {
    const char* name;
    const char* image;
    const char* param;
    const char* file;
  };
  const Case cases[] = {
      {"lock", "tiles", "demo", "puzzle/demo.lua"},
      {"lock", "tiles", "", "puzzle/tiles.lua"},
      {"lock", "", "", "puzzle/lock.lua"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Make(c.name, c.image, c.param);
    ASSERT_NE(item_->GetBoard(), nullptr);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{std::string("load ") + c.file + " holding 0"}));
  }
  // A board already holding pieces is emptied before the file is read again.
  AddPiece({0.5f, 0.5f});
  AddPiece({0.2f, 0.2f});
  item_->pressed = true;
  item_->SetImage("demo");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"load puzzle/demo.lua holding 0"}));
  EXPECT_FALSE(item_->pressed);
  EXPECT_EQ(item_->GetTypeName(), "puzzle");
  EXPECT_EQ(item_->GetKindId(), item_->GetBoard());

  // The real board read twice in place keeps one set of pieces.
  Write("puzzle/two.lua", R"(Objects = {
    { Type = "pivot", ID = 0, Pos = { 0.3, 0.3 }, InitialRotation = 90, TargetRotation = 0 },
    { Type = "pivot", ID = 1, Pos = { 0.6, 0.3 } },
  })");
  std::string name, kind, param;
  std::unique_ptr<hom::HOMItem> made(hom::HOMItemFactory::Instance().CreateItem("board[puzzle:two]", &room_, name, kind, param));
  auto* real = dynamic_cast<hom::HOMItemPuzzle*>(made.get());
  ASSERT_NE(real, nullptr);
  real->InitFromFractions(name, "", {0.0f, 0.0f}, {1.0f, 1.0f}, 5, param);
  ASSERT_NE(real->GetBoard(), nullptr);
  EXPECT_EQ(real->GetBoard()->objects.items.size(), 2u);
  real->SetImage("two");
  EXPECT_EQ(real->GetBoard()->objects.items.size(), 2u);
  EXPECT_FALSE(real->IsPuzzleSolved());
  real->ClearPuzzle();
  EXPECT_TRUE(real->GetBoard()->objects.items.empty());
  EXPECT_TRUE(real->IsPuzzleSolved()) << "an empty board is solved";
}

TEST_F(PuzzleItemTest, TheMouseIsFedEveryTickAndEveryReleaseSounds) {
  Make("lock", "", "demo");
  TestPiece* piece = AddPiece({0.5f, 0.5f});
  TakeCalls();
  MoveTo(0.5f, 0.5f);
  Tick();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"move 0 50"})) << "the first tick moves from the origin";
  Tick();
  EXPECT_TRUE(TakeCalls().empty()) << "a still pointer sends nothing";
  Down();
  Tick();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"down"}));
  EXPECT_TRUE(item_->IsHoldingPiece());
  MoveTo(0.7f, 0.5f);
  Tick();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"move 50 70"}));
  Up();
  Tick();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"up"}));
  EXPECT_FALSE(item_->IsHoldingPiece());
  EXPECT_EQ(item_->sounds, (std::vector<int32_t>{hom::kItemSoundWrong}));
  EXPECT_EQ(Board().ticks, 5);

  // A release over the solved board sounds right, at every release; a
  // press on nothing and its release sound all the same.
  piece->correct = true;
  for (int i = 0; i < 2; ++i) {
    Down();
    Tick();
    Up();
    Tick();
  }
  MoveTo(0.05f, 0.05f);
  Down();
  Tick();
  EXPECT_FALSE(item_->IsHoldingPiece());
  Up();
  Tick();
  EXPECT_EQ(item_->sounds, (std::vector<int32_t>{hom::kItemSoundWrong, hom::kItemSoundCorrect,
                                                 hom::kItemSoundCorrect, hom::kItemSoundCorrect}));

  // Paused: the pointer is still fed, the board stands still.
  item_->Paused = true;
  const int ticks = Board().ticks;
  TakeCalls();
  Down();
  Tick();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"down"}));
  EXPECT_EQ(Board().ticks, ticks);
}

TEST_F(PuzzleItemTest, AnInactiveItemLetsGoAtEveryTickAndItsLastReleaseIsSilent) {
  Make("lock", "", "demo");
  AddPiece({0.5f, 0.5f});
  MoveTo(0.5f, 0.5f);
  Tick();
  Down();
  Tick();
  ASSERT_TRUE(item_->IsHoldingPiece());
  TakeCalls();
  item_->Active = false;
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"up", "down"})) << "tick " << i;
  }
  Up();
  Tick();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"up"}));
  EXPECT_TRUE(item_->sounds.empty());
  EXPECT_FALSE(item_->pressed);
  // Back in play, a press and release sound again.
  item_->Active = true;
  Down();
  Tick();
  Up();
  Tick();
  EXPECT_EQ(item_->sounds, (std::vector<int32_t>{hom::kItemSoundWrong}));
}

TEST_F(PuzzleItemTest, TheHitTestFindsPiecesAndEverythingWhileOneIsHeld) {
  hom::HOMItemPuzzle bare(&room_);
  EXPECT_FALSE(bare.HitTest({0.5f, 0.5f})) << "no board";

  Make("lock", "", "demo");
  TestPiece* piece = AddPiece({0.5f, 0.5f});
  EXPECT_TRUE(item_->HitTest({0.52f, 0.48f}));
  EXPECT_FALSE(item_->HitTest({0.1f, 0.1f}));
  piece->clickable = false;
  EXPECT_FALSE(item_->HitTest({0.5f, 0.5f})) << "a piece that takes no input";
  piece->clickable = true;

  MoveTo(0.5f, 0.5f);
  Down();
  Tick();
  ASSERT_TRUE(item_->IsHoldingPiece());
  EXPECT_TRUE(item_->HitTest({0.1f, 0.9f})) << "the room keeps the item under the pointer during a drag";
  item_->Visible = false;
  EXPECT_FALSE(item_->HitTest({0.5f, 0.5f})) << "a hidden board takes no clicks";
}

}  // namespace

}  // namespace room_test
