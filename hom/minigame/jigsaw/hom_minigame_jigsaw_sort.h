#pragma once
// The sorting jigsaw ("jigsaw_sort"): every piece belongs in an area of the
// layout, a volume of a type, and counts as correct anywhere inside one
// such volume. The piece's CustomData (or its bracketed part) is the
// volume number n: volumes of type n - 1, or any volume for 0, a negative
// number or no number. A piece whose volume type the layout lacks becomes
// a decoy. With "LooseVolume" a piece's centre inside is enough; without,
// the whole piece must lie inside. Pieces never turn.

#include <cstdint>
#include <string>

#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"

namespace hom {

class HOMMinigameJigsawSort : public HOMMinigameJigsaw {
 public:
  // Its pieces stay where they lie as it opens; its animation acts on
  // the sorting moves only.
  bool AddsPiecesOnStart() override { return false; }
  explicit HOMMinigameJigsawSort(HOMRoom* owner) : HOMMinigameJigsaw(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameJigsawSort(room); }

  void ReadOptions() override;
  void IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) override;
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override;
  void RefreshPieces(bool withEffects) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  static int32_t VolumeNumber(const JIGSAW_PIECE* piece);

  bool looseVolume = false;
};

}  // namespace hom
