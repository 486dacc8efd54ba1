// The match-three board's move search and its two hints: a requested hint
// that highlights one move for a while, and the wobble of a random move
// that comes round on its own.

#include <vector>

#include "base/log.h"
#include "core/random.h"
#include "hom/minigame/well/hom_match3_well.h"

namespace hom {

namespace {

// The cells of each pattern around the anchor (column, row), rows growing
// downwards, in the order they are tested.
constexpr int32_t kRowThrees[8][2][2] = {
    {{1, 1}, {2, 0}},  {{1, 0}, {2, 1}}, {{1, -1}, {2, -1}}, {{1, 0}, {3, 0}},
    {{2, 0}, {3, 0}},  {{1, -1}, {2, 0}}, {{1, 0}, {2, -1}}, {{1, 1}, {2, 1}},
};
// The row patterns with column and row exchanged. The anchor is implied at {0, 0}: {1, 1}, {0, 2}
// means the middle block stands one column to the right, and moving it left completes the line.
constexpr int32_t kColumnThrees[8][2][2] = {
    {{1, 1}, {0, 2}},  {{0, 1}, {1, 2}}, {{-1, 1}, {-1, 2}}, {{0, 1}, {0, 3}},
    {{0, 2}, {0, 3}},  {{-1, 1}, {0, 2}}, {{0, 1}, {-1, 2}}, {{1, 1}, {1, 2}},
};
// One of the two inner blocks stands a row off the line. An outer block out of place would only
// extend a three that already exists.
constexpr int32_t kRowFours[4][3][2] = {
    {{1, -1}, {2, 0}, {3, 0}}, {{1, 1}, {2, 0}, {3, 0}}, {{1, 0}, {2, -1}, {3, 0}}, {{1, 0}, {2, 1}, {3, 0}}};
constexpr int32_t kColumnFours[4][3][2] = {
    {{-1, 1}, {0, 2}, {0, 3}}, {{1, 1}, {0, 2}, {0, 3}}, {{0, 1}, {-1, 2}, {0, 3}}, {{0, 1}, {1, 2}, {0, 3}}};
// Only the middle block is out of place, as any other gap would leave three in a row already.
constexpr int32_t kRowFives[2][4][2] = {{{1, 0}, {2, -1}, {3, 0}, {4, 0}}, {{1, 0}, {2, 1}, {3, 0}, {4, 0}}};
constexpr int32_t kColumnFives[2][4][2] = {{{0, 1}, {-1, 2}, {0, 3}, {0, 4}}, {{0, 1}, {1, 2}, {0, 3}, {0, 4}}};

}  // namespace

// Collects the anchor and the blocks at count offsets, then lets Matches judge them, so the group
// holds count + 1 blocks. The group is overwritten even on failure and means something only when
// the answer is true.
bool HOMMatch3Well::PatternHit(well::BaseBlock* anchor, int32_t column, int32_t row, const int32_t (*offsets)[2],
                               int32_t count, MATCH_GROUP& group) {
  group = MATCH_GROUP{};
  group.blocks[0] = anchor;
  for (int32_t i = 0; i < count; ++i) {
    well::BaseBlock* block = GetBlock(column + offsets[i][0], row + offsets[i][1]);
    if (!block) return false;
    group.blocks[static_cast<size_t>(i + 1)] = block;
  }
  group.count = count + 1;
  well::BaseBlock* const* b = group.blocks.data();
  return Matches(b[0], b[1], b[2], count >= 3 ? b[3] : nullptr, count >= 4 ? b[4] : nullptr);
}

// Records at most one move for each anchor cell. Row patterns go before column patterns and longer
// ones before shorter ones, so a row three hides a column five at the same anchor. Once noMoves is
// set the answer is 0 without a search.
int32_t HOMMatch3Well::FindMoves(std::vector<MATCH_GROUP>* list, bool threes, bool fours, bool fives,
                                 int32_t limit) {
  if (noMoves || !HasCells()) return 0;
  int32_t found = 0;
  MATCH_GROUP group;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      if (limit > 0 && found >= limit) return found;
      well::BaseBlock* anchor = GetBlock(column, row);
      if (!anchor) continue;
      bool hit = false;
      // The shared hit flag stops the later families after the first success, which also keeps
      // them from overwriting the group.
      const auto family = [&](bool on, const auto& table, int32_t cells) {
        if (hit || !on) return;
        for (const auto& pattern : table)
          if (PatternHit(anchor, column, row, pattern, cells, group)) {
            hit = true;
            return;
          }
      };
      family(fives, kRowFives, 4);
      family(fours, kRowFours, 3);
      family(threes, kRowThrees, 2);
      family(fives, kColumnFives, 4);
      family(fours, kColumnFours, 3);
      family(threes, kColumnThrees, 2);
      if (!hit) continue;
      ++found;
      if (list) list->push_back(group);
    }
  }
  return found;
}

// Testing threes is enough when Matches accepts part of a longer line: the first two offsets of
// each four and five pattern are themselves a three pattern. A board without cells counts as
// having no moves, an edited one never does.
bool HOMMatch3Well::HasNoMoves() {
  if (IsEdited()) return false;
  if (noMoves) return true;
  if (!HasCells()) return true;
  MATCH_GROUP group;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      well::BaseBlock* anchor = GetBlock(column, row);
      if (!anchor) continue;
      for (const auto& pattern : kRowThrees)
        if (PatternHit(anchor, column, row, pattern, 2, group)) return false;
      for (const auto& pattern : kColumnThrees)
        if (PatternHit(anchor, column, row, pattern, 2, group)) return false;
    }
  return true;
}

void HOMMatch3Well::ReleaseHint() {
  if (!hint) return;
  HighlightGroup(hint.get(), false);
  hint.reset();
}

void HOMMatch3Well::ShowHint(const MATCH_GROUP& group) {
  idleHintTimer.Restart();
  // The old hint goes first, so a block that belongs to both hints ends up highlighted. The group
  // passed in must not be the stored hint itself, which is freed here.
  ReleaseHint();
  HighlightGroup(&group, true);
  hint = std::make_unique<MATCH_GROUP>();
  hint->count = group.count;
  for (int32_t i = 0; i < group.count && i < 5; ++i) hint->blocks[static_cast<size_t>(i)] = group.blocks[static_cast<size_t>(i)];
  hintTimer.Restart();
}

void HOMMatch3Well::HighlightGroup(const MATCH_GROUP* group, bool on) {
  if (!group) return;
  for (int32_t i = 0; i < group->count && i < 5; ++i) {
    well::BaseBlock* block = group->blocks[static_cast<size_t>(i)];
    if (!block) {
      PROGRAMMER_ASSERT(false);
      return;
    }
    // Moving blocks keep their look. When switching off, the hovered block stays lit because
    // TickHover still owns its highlight.
    if (block->moving) continue;
    if (on) Highlight(block);
    else if (block != hovered) Normal(block);
  }
}

void HOMMatch3Well::WobbleGroup(const MATCH_GROUP* group) {
  if (!group) return;
  for (int32_t i = 0; i < group->count && i < 5; ++i) {
    well::BaseBlock* block = group->blocks[static_cast<size_t>(i)];
    if (!block) {
      PROGRAMMER_ASSERT(false);
      return;
    }
    if (auto* own = dynamic_cast<HOMMinigameWellBlock*>(block)) own->Wobble(false, 1.0f);
  }
}

void HOMMatch3Well::TickHint(float dt) {
  hintTimer.Tick(dt);
  if (hintTimer.IsExpired() && hint) ReleaseHint();
  idleHintTimer.Tick(dt);
  // A shown hint holds the wobble back even after the idle time has run out.
  if (!idleHintTimer.IsExpired() || hint) return;
  std::vector<MATCH_GROUP> moves;
  // A limit of 0 gathers the whole list, so the pick is made among all moves found. The count test
  // also keeps the modulo from dividing by zero.
  if (FindMoves(&moves, true, false, false, 0) > 0)
    WobbleGroup(&moves[static_cast<size_t>(num::CRandom::Next()) % moves.size()]);
  // Restarting even when nothing was found keeps the search from running on each tick.
  idleHintTimer.Restart();
}

}  // namespace hom
