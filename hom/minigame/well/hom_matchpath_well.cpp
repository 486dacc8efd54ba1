/*
 * Runs a board on which the player drags a path across neighbouring blocks of one colour, and the
 * minigame around it. Each board tick reads the mouse directly: it grows or shortens currentPath,
 * feeds it to the spark trail, and on release flags the blocks of a long enough path as removed.
 * The path holds plain pointers to the grid's blocks, so it has to be emptied before they are
 * deleted. A slide shifts the board's origin away from baseOrigin, and the minigame waits for it
 * to end before it resets or counts as solved.
 */
#include "hom/minigame/well/hom_matchpath_well.h"

#include <algorithm>
#include <cstdlib>

#include "app/input_mouse.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/well/hom_match3_well.h"
#include "ui/sprite_set.h"

namespace hom {

namespace {

bool IsPathGone(const well::BaseBlock* block) {
  return block->state == well::BaseBlock::kStateRemoved || block->state == well::BaseBlock::kStateDiscarded;
}

constexpr uint32_t kSparkColours[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFFFF00FFu};

}  // namespace

// ================================================================ paths

void MATCH_PATH::Push(well::BaseBlock* block) {
  if (!block) return;
  blocks.push_back(block);
  if (!silent && !IsPathGone(block)) HOMMatch3Well::Highlight(block);
}

void MATCH_PATH::PopLast() {
  if (blocks.empty()) return;
  well::BaseBlock* block = blocks.back();
  blocks.pop_back();
  if (!silent && !IsPathGone(block)) HOMMatch3Well::Normal(block);
}

void MATCH_PATH::Clear() {
  // After ProcessPath the path still lists the blocks it flagged, so those are skipped here and
  // only blocks still in play go back to normal.
  if (!silent)
    for (well::BaseBlock* block : blocks)
      if (!IsPathGone(block)) HOMMatch3Well::Normal(block);
  blocks.clear();
}

bool MATCH_PATH::Contains(const well::BaseBlock* block) const {
  return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
}

// ================================================================ the sparks

math::Vec2 PATH_TRAIL::AimAt(const well::BaseBlock* block) const {
  // Picks a random point in the middle half of the cell. With a cell 0.08 wide, the x offset from
  // the block's corner is 0.04 plus or minus 0.02, that is 0.02 to 0.06.
  const math::Vec2 half = well->cellSize * 0.5f;
  const math::Vec2 quarter = half * 0.5f;
  return block->GetPixelPos() + half + num::Random::Global().RangeVec2(quarter * -1.0f, quarter);
}

void PATH_TRAIL::Tick(float dt, const MATCH_PATH& path) {
  const auto n = static_cast<int32_t>(path.Size());
  spawnTimer.Tick(dt);
  // Needs two blocks because blocks[1] is read below. A path of three stops the spawning at 30
  // sparks, and one tick adds at most one spark however long dt is.
  if (spawnTimer.IsExpired() && n > 1 && static_cast<int64_t>(sparks.size()) < int64_t{10} * n) {
    PATH_SPARK spark;
    spark.index = 1;
    spark.position = AimAt(path.blocks[0]);
    spark.target = AimAt(path.blocks[1]);
    spark.heading.Set(math::DirectionAngleScreen(path.blocks[0]->GetPixelPos(), path.blocks[1]->GetPixelPos()));
    spark.heading.speed = num::Random::Global().RangeFloat(4800.0f, 5600.0f);
    spark.speed = num::Random::Global().RangeFloat(0.25f, 0.5f);
    spark.color = kSparkColours[num::CRandom::Next() % 5];
    sparks.push_back(spark);
    spawnTimer.Restart();
  }
  const float reach = 5.0f * util::ScreenMetrics::Instance().inverseWidth;
  // Walks backwards so that erasing an entry does not shift those still to be visited.
  for (size_t i = sparks.size(); i-- > 0;) {
    PATH_SPARK& spark = sparks[i];
    // True once the spark has passed the last block, and also when the player has shortened the
    // path behind it. On a path of three the index goes 1, 2, 3, and the spark is erased on the
    // tick after it becomes 3.
    if (spark.index >= n) {
      sparks.erase(sparks.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    spark.heading.SetTarget(math::DirectionAngleScreen(spark.position, spark.target));
    spark.heading.Tick(dt);
    spark.rotation += 200.0f * dt;
    spark.age += dt;
    spark.position = spark.position + math::AngleToVector(spark.heading.current) * (spark.speed * dt);
    if ((spark.position - spark.target).Length() < reach) {
      ++spark.index;
      if (spark.index < n) spark.target = AimAt(path.blocks[static_cast<size_t>(spark.index)]);
    }
  }
}

void PATH_TRAIL::Render() {
  batchesDrawn = 0;
  if (sparks.empty()) return;
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  // Filled and drawn in batches; kept between frames so drawing allocates
  // nothing.
  static ScreenVertex vertices[kBatchVertices];
  if (additive) SetAdditiveBlending(true);
  math::Vec2 size = sprite.size;
  if (size.x <= 0.0f || size.y <= 0.0f) sprite.GetImageSize(size, 1.0f);
  int32_t count = 0;
  const auto flush = [&] {
    if (count == 0) return;
    graphics->SetTexture(0, sprite.GetShownImage());
    graphics->DrawArray(vertices, count, Graphics::kTriangleList);
    ++batchesDrawn;
    count = 0;
  };
  for (const PATH_SPARK& spark : sparks) {
    math::Vec2 uv0, uv1;
    if (sprite.instance) sprite.instance->GetFrameRectAt(spark.age, uv0, uv1);
    else sprite.GetUVRect(uv0, uv1);
    count += BuildRotatedScreenQuad(spark.position, size, spark.rotation, uv0, uv1, spark.color, vertices + count);
    // Flushes while there is still room for one more quad. At six vertices a quad, 98 quads give
    // 588 + 10 = 598 and filling goes on; the 99th gives 594 + 10 = 604 and the batch is drawn.
    if (count + 10 >= kBatchVertices) flush();
  }
  flush();
  if (additive) SetAdditiveBlending(false);
}

void PATH_TRAIL::Clear() {
  sparks.clear();
  // Leaves the timer run out, so the next path gets its first spark without a wait.
  spawnTimer.remaining = -1.0f;
}

void PATH_TRAIL::LoadTrailImage(const std::string& name) { sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false); }

// ================================================================ the board

HOMMatchPathWell::HOMMatchPathWell(HOMMinigameWell* ownerMinigame)
    : HOMWell(ownerMinigame), trail(std::make_unique<PATH_TRAIL>(this)) {}

HOMMatchPathWell::~HOMMatchPathWell() {
  // The path lists blocks the board deletes.
  currentPath.blocks.clear();
}

void HOMMatchPathWell::RemoveBlock(well::BaseBlock* block, bool destroy) {
  if (!block) return;
  int32_t column, row;
  block->GetCell(column, row);
  // The cell is emptied only if it still holds this very block; another block that has taken the
  // place stays.
  if (InGrid(column, row) && CellAt(column, row) == block) CellAt(column, row) = nullptr;
  if (destroy) DeleteBlock(block);
}

void HOMMatchPathWell::Render() {
  HOMWell::Render();
  trail->Render();
}

void HOMMatchPathWell::WriteExtra(WriteLua& writer) { WriteTiles(writer); }

void HOMMatchPathWell::ReadExtra(script::LuaState* state) {
  if (!tiles) return;
  // The well file's blocks are read before this section: only the tiles
  // start afresh, or the board would lose the blocks it has just read.
  ClearTiles();
  ReadTiles(state);
}

void HOMMatchPathWell::Restart() {
  // Must come before the blocks are deleted, since clearing the path sets its blocks back to
  // normal through their pointers.
  currentPath.Clear();
  trail->Clear();
  HOMWell::DeleteAllBlocks();
  noMoves = false;
  complete = false;
}

void HOMMatchPathWell::Tick(float dt) {
  HOMWell::Tick(dt);
  if (!currentPath.blocks.empty()) trail->Tick(dt, currentPath);
  if (!HasCells() || cells.empty()) return;
  if (IsSliding()) TickSlide(dt);
  if (IsEdited()) return;
  input::Mouse& mouse = input::Mouse::Instance();
  const bool held = mouse.GetPointer(0).buttons[0].down;
  well::BaseBlock* b = GetBlockAtPos(mouse.GetPosition(0));
  if (held && b && AcceptsInput()) {
    if (currentPath.blocks.empty()) {
      // A path starts only on the tick the button goes down over a block.
      if (!pointerWasHeld) currentPath.Push(b);
    } else if (currentPath.Contains(b)) {
      // Only the second-to-last block undoes a step. On a path A, B, C, going back to B drops C,
      // while resting on C or crossing to A changes nothing.
      if (b == currentPath.SecondToLast()) currentPath.PopLast();
    } else if (b->colour == currentPath.Last()->colour && IsPathNeighbour(b, currentPath.Last())) {
      currentPath.Push(b);
    }
  }
  // Letting go ends the path wherever the pointer is. Two blocks or fewer are just set back to
  // normal; the path is cleared after ProcessPath, which still needs its list.
  if (!held && !currentPath.blocks.empty()) {
    if (currentPath.Size() >= 3) ProcessPath(currentPath);
    trail->Clear();
    currentPath.Clear();
  }
  pointerWasHeld = held;
}

bool HOMMatchPathWell::IsPathNeighbour(const well::BaseBlock* a, const well::BaseBlock* b) {
  // Compares cells, diagonals included: (2,3) and (3,4) are neighbours, (2,3) and (4,3) are not. A
  // block also counts as its own neighbour, so Tick tests Contains first.
  if (!a || !b) return false;
  int32_t ac, ar, bc, br;
  a->GetCell(ac, ar);
  b->GetCell(bc, br);
  return std::abs(ac - bc) < 2 && std::abs(ar - br) < 2;
}

void HOMMatchPathWell::ProcessPath(MATCH_PATH& path) {
  for (size_t i = 0; i < path.blocks.size(); ++i) {
    // The hook runs before the flag is set, so it still sees the block in its state from play.
    OnPathBlock(path.blocks[i], i == 0);
    path.blocks[i]->FlagRemoved();
  }
}

void HOMMatchPathWell::RemoveAll() {
  for (size_t i = 0; i < cells.size(); ++i) {
    well::BaseBlock* block = cells[i];
    if (!block || IsPathGone(block)) continue;
    OnPathBlock(block, i == 0);
    block->FlagRemoved();
  }
}

int32_t HOMMatchPathWell::FindGroups(std::vector<std::unique_ptr<MATCH_PATH>>& list) {
  const auto groupOf = [&list](const well::BaseBlock* block) -> size_t {
    for (size_t i = list.size(); i-- > 0;)
      if (list[i]->Contains(block)) return i;
    return list.size();
  };
  // Scans row by row and puts each block into the group of a matching neighbour met earlier, or
  // into a new one. Groups already in the caller's list take part in the search and in the final
  // size test.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      well::BaseBlock* b = GetBlock(c, r);
      if (!b) continue;
      MATCH_PATH* own = nullptr;
      // The other four neighbours come later in the scan and will look back at this block
      // themselves.
      const int32_t before[4][2] = {{c - 1, r - 1}, {c, r - 1}, {c + 1, r - 1}, {c - 1, r}};
      for (const auto& at : before) {
        well::BaseBlock* n = GetBlock(at[0], at[1]);
        if (!n || n->colour != b->colour) continue;
        const size_t found = groupOf(n);
        if (found == list.size()) continue;
        MATCH_PATH* group = list[found].get();
        if (!own) {
          group->Push(b);
          own = group;
        } else if (group != own) {
          // This block joins two groups that were apart until now. With red at columns 0 and 2 of
          // one row and at column 1 of the next, the third block enters the first group and then
          // pulls in the second. The pointer own outlives the erase because the list holds the
          // groups by unique_ptr.
          for (well::BaseBlock* moved : group->blocks) own->Push(moved);
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(found));
        }
      }
      if (!own) {
        list.push_back(std::make_unique<MATCH_PATH>(true));
        list.back()->Push(b);
      }
    }
  // In a connected group of three or more, some block touches two others, so a path of three can
  // be drawn through it.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i]->Size() < 3) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return static_cast<int32_t>(list.size());
}

void HOMMatchPathWell::StartSlide(const math::Vec2& from, const math::Vec2& to, float duration) {
  slideTimer.Start(duration);
  slideFrom = from;
  slideTo = to;
  // Moves the board at once, so it is not drawn at its old place before the first TickSlide.
  origin = baseOrigin + from;
}

void HOMMatchPathWell::TickSlide(float dt) {
  slideTimer.Tick(dt);
  // Lands exactly on the end offset. Before that the offset is a straight blend: halfway through
  // SlideOut it is (0, 0.5).
  if (slideTimer.IsExpired()) origin = baseOrigin + slideTo;
  else origin = baseOrigin + slideFrom + (slideTo - slideFrom) * slideTimer.GetProgress();
}

// ================================================================ the minigame

void HOMMinigameMatchPath::Tick(float dt) {
  HOMMinigameWell::Tick(dt);
  HOMMatchPathWell* board = GetPathWell();
  // The reset asked for by Reset waits here until the board has slid out; with no board it goes
  // through on the next tick.
  if (!resetPending || (board && board->IsSliding())) return;
  OnRoundWon(false, false);
  Restart();
  HOMMinigameBase::Reset(false);
  resetPending = false;
}

void HOMMinigameMatchPath::Reset(bool flag) {
  (void)flag;
  resetPending = true;
  if (HOMMatchPathWell* board = GetPathWell()) board->SlideOut();
}

void HOMMinigameMatchPath::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  HOMMatchPathWell* board = GetPathWell();
  if (!board) return;
  // Win is not called here: CheckFinished calls it once IsWellSolved finds the board complete.
  board->RemoveAll();
  if (holder && info) holder->SetRound(info->rounds);
}

bool HOMMinigameMatchPath::IsWellSolved() {
  HOMMatchPathWell* board = GetPathWell();
  return board && !board->IsSliding() && board->complete;
}

bool HOMMinigameMatchPath::ClickWell() {
  HOMMatchPathWell* board = GetPathWell();
  if (!board) return false;
  // Paths are not drawn through this click; the board's Tick reads the button for that.
  board->OnClick(input::Mouse::Instance().GetPosition(0), false);
  return true;
}

}  // namespace hom
