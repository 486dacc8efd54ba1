#pragma once
// hom::HOMMatchPathWell: the framework's match-path board. Holding the
// button, the player draws a path from block to neighbouring block of the
// same colour, diagonals included, and may shorten it by going back onto
// its second-to-last block; letting go with three or more blocks clears
// them all, the blocks above hop and fall and fresh ones drop in. While the
// path is drawn, small coloured sparks run along it. The board slides in
// and out like the match-three board, keeps its tiles in the same "Tiles"
// table, and finds the groups of connected blocks of one colour (for hints
// and the test for a board without any path).
//
// hom::HOMMinigameMatchPath is the minigame kind over it; its reset first
// slides the board out.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/well/hom_minigame_well.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMMatchPathWell;

// An ordered list of blocks: the player's path, or a group the search
// found. The grid owns the blocks.
struct MATCH_PATH {
  explicit MATCH_PATH(bool quiet = false) : silent(quiet) {}
  void Push(well::BaseBlock* block);
  void PopLast();
  void Clear();
  bool Contains(const well::BaseBlock* block) const;
  well::BaseBlock* Last() const { return blocks.empty() ? nullptr : blocks.back(); }
  well::BaseBlock* SecondToLast() const { return blocks.size() < 2 ? nullptr : blocks[blocks.size() - 2]; }
  size_t Size() const { return blocks.size(); }

  std::vector<well::BaseBlock*> blocks;
  // A silent list leaves the blocks' states alone.
  bool silent = false;
};

struct PATH_SPARK {
  int32_t index = 1;
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 target{0.0f, 0.0f};
  math::AngleFollower heading{180.0f, 0.0f};
  float rotation = 0.0f;
  float speed = 0.0f;
  float age = 0.0f;
  uint32_t color = 0xFFFFFFFFu;
};

// The sparks along the path: at most one new one each 0.01 s and ten per
// block of the path, each flying from the first block on to the last.
struct PATH_TRAIL {
  static constexpr int32_t kBatchVertices = 600;

  explicit PATH_TRAIL(HOMMatchPathWell* owner) : well(owner) {}
  void Tick(float dt, const MATCH_PATH& path);
  void Render();
  void Clear();
  void LoadTrailImage(const std::string& name);

  HOMMatchPathWell* well;
  std::vector<PATH_SPARK> sparks;
  math::Counter spawnTimer{0.01f, 0.01f};
  bool additive = true;
  ui::UISprite sprite;
  // How many batches the last Render drew, for the tests and the bench.
  int32_t batchesDrawn = 0;

 private:
  math::Vec2 AimAt(const well::BaseBlock* block) const;
};

class HOMMatchPathWell : public HOMWell {
 public:
  explicit HOMMatchPathWell(HOMMinigameWell* owner);
  ~HOMMatchPathWell() override;

  void RemoveBlock(well::BaseBlock* block, bool destroy) override;
  void Render() override;
  void Tick(float dt) override;
  void WriteExtra(WriteLua& writer) override;
  void ReadExtra(script::LuaState* state) override;
  void Restart() override;
  bool RefillsAfterStep() const override { return true; }

  virtual void SlideIn() { StartSlide({0.0f, -1.0f}, {0.0f, 0.0f}, 1.0f); }
  virtual void SlideOut() { StartSlide({0.0f, 0.0f}, {0.0f, 1.0f}, 1.0f); }
  virtual void ShowHint(const MATCH_PATH& group) { (void)group; }
  virtual void RaiseTile(WELL_CELL& cell) { (void)cell; }
  virtual void LowerTile(WELL_CELL& cell) { (void)cell; }
  virtual void TickSlide(float dt);
  virtual bool AcceptsInput() { return !IsEdited(); }
  virtual void ProcessPath(MATCH_PATH& path);
  virtual void OnPathBlock(well::BaseBlock* block, bool first) {
    (void)block;
    (void)first;
  }

  void StartSlide(const math::Vec2& from, const math::Vec2& to, float duration);
  static bool IsPathNeighbour(const well::BaseBlock* a, const well::BaseBlock* b);
  // Appends every group of three or more connected blocks of one colour to
  // the caller's list (which owns them); answers the list's length.
  int32_t FindGroups(std::vector<std::unique_ptr<MATCH_PATH>>& list);
  void RemoveAll();
  bool IsSliding() const { return !slideTimer.IsExpired(); }

  math::Vec2 slideFrom{0.0f, 0.0f};
  math::Vec2 slideTo{0.0f, 0.0f};
  math::Counter slideTimer{0.5f, -1.0f};
  bool noMoves = false;
  bool pointerWasHeld = false;
  MATCH_PATH currentPath{false};
  std::unique_ptr<PATH_TRAIL> trail;
};

class HOMMinigameMatchPath : public HOMMinigameWell {
 public:
  explicit HOMMinigameMatchPath(HOMRoom* owner) : HOMMinigameWell(owner) {}

  bool IsResetEnabled() override { return true; }
  void Tick(float dt) override;
  void Reset(bool flag) override;
  void Solve() override;
  bool IsWellSolved() override;
  bool ClickWell() override;
  virtual HOMMatchPathWell* GetPathWell() const { return dynamic_cast<HOMMatchPathWell*>(GetWell()); }

  bool resetPending = false;
};

}  // namespace hom
