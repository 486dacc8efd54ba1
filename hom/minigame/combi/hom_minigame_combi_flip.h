#pragma once
// hom::HOMMinigameCombiFlip ("combi_flip"): a lights-out puzzle. Stepping a
// switch also clicks the switches next to it on the screen (at most one on
// each side: right, left, below, above), each in its own direction. The
// neighbours are found once, by probing from each switch's centre outwards
// up to two item sizes. A hint sets one wrong switch right, alone.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "hom/minigame/combi/hom_minigame_combi.h"

namespace hom {

class HOMMinigameCombiFlip : public HOMMinigameCombi {
 public:
  // The probes of one direction, and the distance between them, in item
  // sizes.
  static constexpr int32_t kProbes = 4;
  static constexpr float kFirstProbe = 0.6f;
  static constexpr float kProbeStep = 1.4f / 3.0f;

  explicit HOMMinigameCombiFlip(HOMRoom* owner) : HOMMinigameCombi(owner) { hintByClicks = false; }
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiFlip(room); }

  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t GiveHint(int32_t kind) override;
  void SetupPieces() override;
  void StepPiece(COMBI_ITEM& piece, bool oddIndex, bool alternate) override;

  // The neighbours of the piece's item, in the order right, left, below,
  // above; empty for none.
  const std::vector<COMBI_ITEM*>& NeighboursOf(const COMBI_ITEM& piece) const;

  std::unordered_map<const HOMItem*, std::vector<COMBI_ITEM*>> adjacency;
  bool propagate = true;

 private:
  std::vector<COMBI_ITEM*> FindNeighbours(const COMBI_ITEM& piece);
};

}  // namespace hom
