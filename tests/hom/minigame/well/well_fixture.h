#pragma once
// A small match-three board of the tests: blocks match by colour (the
// wildcard matching every colour), found lines are removed, the top row
// refills with colours drawn from the seeded generator, and every block
// falls. Its minigame kind ("test_match3") lays a 6 x 6 board of 0.05
// square cells at (0.1, 0.1) with a view of 0.2 x 0.2, so that it scrolls.
// Boards are written as rows of letters: r red, g green, b blue, y
// yellow, a the wildcard, "." no block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "core/random.h"
#include "hom/minigame/well/hom_match3_well.h"
#include "hom/minigame/well/hom_matchpath_well.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace well_test {

class Block : public hom::HOMMinigameWellBlock {
 public:
  explicit Block(well::BaseWell* owner) : HOMMinigameWellBlock(owner) {}
  void LoadVisual() override { ++visuals; }
  std::string GetKindName() const override { return "plain"; }
  bool CanFall() const override { return true; }
  void OnCleared() override { ++cleared; }
  int visuals = 0;
  int cleared = 0;
};

inline int32_t ColourOf(char c) {
  switch (c) {
    case 'g': return 1;
    case 'b': return 0;
    case 'y': return 3;
    case 'a': return well::kColorAny;
    default: return well::kColorRed;
  }
}

class Board : public hom::HOMMatch3Well {
 public:
  explicit Board(hom::HOMMinigameWell* owner) : HOMMatch3Well(owner) {}
  bool UsesCells() const override { return true; }
  bool IsSpawnCell(int32_t, int32_t row) override { return refills && row == 0; }
  well::BaseBlock* SpawnBlock(int32_t, int32_t, float) override {
    auto* block = new Block(this);
    block->SetColor(num::Random::Global().RangeInt(0, 3));
    return block;
  }
  well::BaseBlock* CreateBlock(const std::string&, const std::string& colour, int32_t, int32_t, int32_t,
                               int32_t) override {
    auto* block = new Block(this);
    block->SetColor(well::BlockColorFromName(colour));
    return block;
  }
  bool Matches(well::BaseBlock* b1, well::BaseBlock* b2, well::BaseBlock* b3, well::BaseBlock* b4,
               well::BaseBlock* b5) override {
    int32_t colour = well::kColorAny;
    for (well::BaseBlock* b : {b1, b2, b3, b4, b5}) {
      if (!b) continue;
      if (b->colour == well::kColorAny) continue;
      if (colour == well::kColorAny) colour = b->colour;
      else if (b->colour != colour) return false;
    }
    return true;
  }
  void OnMatches(MATCH_RESULT& result) override {
    results.push_back(result);
    if (!removes) return;
    for (const MATCH_GROUP& group : result.groups)
      for (int32_t i = 0; i < group.count; ++i) group.blocks[static_cast<size_t>(i)]->FlagRemoved();
  }
  // The rows, top first; a board of as many columns as the first row.
  void Lay(const std::vector<std::string>& lines) {
    DeleteAllBlocks();
    for (size_t r = 0; r < lines.size(); ++r)
      for (size_t c = 0; c < lines[r].size(); ++c) {
        if (lines[r][c] == '.') continue;
        auto* block = new Block(this);
        block->SetColor(ColourOf(lines[r][c]));
        PutBlock(block, static_cast<int32_t>(c), static_cast<int32_t>(r));
      }
  }
  // Every cell a block of its own colour (cells five rows apart share
  // one), so that nothing lines up and no move exists.
  void LayDistinct() {
    DeleteAllBlocks();
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        auto* block = new Block(this);
        block->SetColor((c + r * columns) % 30);
        PutBlock(block, c, r);
      }
  }
  // The block there takes the colour every test plants.
  void Plant(int32_t column, int32_t row) { GetBlock(column, row)->SetColor(kPlanted); }
  static constexpr int32_t kPlanted = well::kColorFilled;
  Block* At(int32_t column, int32_t row) { return static_cast<Block*>(GetBlock(column, row)); }
  // The board's colours as rows of letters.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int32_t r = 0; r < rows; ++r) {
      std::string line;
      for (int32_t c = 0; c < columns; ++c) {
        well::BaseBlock* b = GetBlock(c, r);
        line += !b ? '.' : b->colour == 1 ? 'g' : b->colour == 0 ? 'b' : b->colour == 3 ? 'y' : b->colour == 34 ? 'a' : 'r';
      }
      out.push_back(line);
    }
    return out;
  }
  math::Vec2 CentreOf(int32_t column, int32_t row) const {
    return CellToPixel(column, row) + cellSize * 0.5f;
  }

  // The tile editor's brush and right press step a cell's tile.
  void RaiseTile(WELL_CELL&) override { ++raisedTiles; }
  void LowerTile(WELL_CELL&) override { ++loweredTiles; }
  bool refills = false;
  bool removes = true;
  std::vector<MATCH_RESULT> results;
  int raisedTiles = 0;
  int loweredTiles = 0;
};

class Kind : public hom::HOMMinigameMatch3 {
 public:
  explicit Kind(hom::HOMRoom* owner) : HOMMinigameMatch3(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new Kind(room); }
  hom::HOMWell* CreateWell() override { return new Board(this); }
  void SetUpWell() override {
    if (hom::HOMWell* board = GetWell()) {
      board->SetGeometry(6, 6, {0.1f, 0.1f}, {0.2f, 0.2f}, {0.05f, 0.05f});
      board->SetBaseOrigin({0.1f, 0.1f});
      board->BuildSpawnList();
    }
  }
  void OnNewGame() override { ++newGames; }
  Board* GetBoard() const { return static_cast<Board*>(GetWell()); }
  int newGames = 0;
};

// The match-path board of the tests, laid from rows of letters as above.
class PathBoard : public hom::HOMMatchPathWell {
 public:
  // The blocks stay where they are laid.
  explicit PathBoard(hom::HOMMinigameWell* owner) : HOMMatchPathWell(owner) { gravity = false; }
  bool UsesCells() const override { return true; }
  well::BaseBlock* CreateBlock(const std::string&, const std::string& colour, int32_t, int32_t, int32_t,
                               int32_t) override {
    auto* block = new Block(this);
    block->SetColor(well::BlockColorFromName(colour));
    return block;
  }
  void OnPathBlock(well::BaseBlock* block, bool first) override {
    cleared.push_back(block);
    if (first) ++firsts;
  }
  void Lay(const std::vector<std::string>& lines) {
    currentPath.Clear();
    DeleteAllBlocks();
    for (size_t r = 0; r < lines.size(); ++r)
      for (size_t c = 0; c < lines[r].size(); ++c) {
        if (lines[r][c] == '.') continue;
        auto* block = new Block(this);
        block->SetColor(ColourOf(lines[r][c]));
        PutBlock(block, static_cast<int32_t>(c), static_cast<int32_t>(r));
      }
  }
  Block* At(int32_t column, int32_t row) { return static_cast<Block*>(GetBlock(column, row)); }
  math::Vec2 CentreOf(int32_t column, int32_t row) const { return CellToPixel(column, row) + cellSize * 0.5f; }
  std::vector<well::BaseBlock*> cleared;
  int firsts = 0;
};

class PathKind : public hom::HOMMinigameMatchPath {
 public:
  explicit PathKind(hom::HOMRoom* owner) : HOMMinigameMatchPath(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PathKind(room); }
  hom::HOMWell* CreateWell() override { return new PathBoard(this); }
  void SetUpWell() override {
    if (hom::HOMWell* board = GetWell()) {
      board->SetGeometry(6, 6, {0.1f, 0.1f}, {0.3f, 0.3f}, {0.05f, 0.05f});
      board->SetBaseOrigin({0.1f, 0.1f});
    }
  }
  void OnNewGame() override {
    ++newGames;
    if (auto* board = GetPathWell()) board->SlideIn();
  }
  PathBoard* GetBoard() const { return static_cast<PathBoard*>(GetWell()); }
  int newGames = 0;
};

class WellTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(11);
    num::CRandom::Seed(3);
    input::Mouse::Instance().ResetState();
    hom::HOMMinigameFactory::Instance().Add("test_match3", &Kind::Create, true);
    Minigames("{ Name = 'm3', Type = 'test_match3' }");
    game.reset(static_cast<Kind*>(hom::HOMMinigameFactory::Instance().Create("test_match3", Record("m3"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
    board = game->GetBoard();
    ASSERT_NE(board, nullptr);
  }
  void TearDown() override {
    game.reset();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // The board's ticks of dt for the seconds.
  void Run(float seconds, float dt = 0.01f) {
    for (float t = 0.0f; t < seconds - 1e-5f; t += dt) board->Tick(dt);
  }
  static void PointAt(const math::Vec2& at) { input::Mouse::Instance().OnMove(at); }
  static void Press() { input::Mouse::Instance().OnButtonDown(0); }
  static void Lift() { input::Mouse::Instance().OnButtonUp(0, 0); }

  std::unique_ptr<Kind> game;
  Board* board = nullptr;
};

}  // namespace well_test
