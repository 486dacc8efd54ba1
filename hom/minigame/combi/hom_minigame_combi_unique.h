#pragma once
// hom::HOMMinigameCombiUnique ("combi_unique"): a combination minigame laid
// out on a grid. Its switches cycle through pictures as in every
// combination kind; it is solved when every switch shows its own picture,
// or when no picture shows twice in any row or column of the grid. Entries
// of the item list with one variation at most are fixed tiles: they stay as
// they are and count in the rows and columns, keyed by their CustomData
// when they have one, else by the picture they show. With "GlobalRefresh"
// every click signals every switch right or wrong by the grid afresh.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/grid/hom_minigame_gridset.h"

namespace hom {

// The grid of a unique combination; it only draws itself its own way.
class HOMCombiGridset : public HOMMinigameItemGridset {
 public:
  // Each cell boxed, yellow when its row and column are unique, red when
  // not, with its column and row, mapped by (point - offset) x scale.
  void DrawDebugAt(const math::Vec2& origin, float scale);
};

class HOMMinigameCombiUnique : public HOMMinigameCombi {
 public:
  explicit HOMMinigameCombiUnique(HOMRoom* owner) : HOMMinigameCombi(owner) {}
  ~HOMMinigameCombiUnique() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiUnique(room); }

  void ReadOptions() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  void SetupPieces() override;
  bool IsEntryExcluded(const ItemListEntry* entry) override;
  void ScramblePieces() override;
  bool AreAllCorrect() override;
  bool IsNoneCorrect() override;
  bool IsPieceCorrect(const COMBI_ITEM& piece) override;
  bool IsSolved() override { return AreAllCorrect(); }

  // Every switch in the grid signalled right or wrong by its row and
  // column; the right sound only for the given item.
  virtual void RefreshAll(HOMItem* item, bool sound);

  // The grid key of the picture an item shows: the case-insensitive hash
  // of its file title, 0 for none.
  static uint32_t ImageKey(HOMItem* item);
  // Every switch's cell keyed by the picture it shows now.
  void RefreshKeys();

  std::unique_ptr<HOMCombiGridset> grid;
  int32_t gridW = 0;
  int32_t gridH = 0;
  bool globalRefresh = false;
  std::vector<std::pair<HOMItem*, uint32_t>> fixedItems;
};

}  // namespace hom
