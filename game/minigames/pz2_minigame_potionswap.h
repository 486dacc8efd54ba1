#pragma once
// "pz_potionswap": the framework's picture swap with a flask beside it.
// Entries with AppData "indicator", "indicator[reset]" and
// "indicator[layer1..3]" name the flask, its emptying item and its three
// potion layers and make no pieces; a piece with "weight[N]" may be poured
// (dropped onto or clicked into the flask while held). At most three
// potions show, the heaviest on the lowest layer 3, each layer showing its
// "<layer>_<weight>" picture. The flask is only an aid: the puzzle is still
// solved by the pieces' places.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/swap/hom_minigame_swap.h"

class PZ2MinigamePotionSwap : public hom::HOMMinigamePictureSwap {
 public:
  struct POTION {
    hom::HOMItem* item = nullptr;
    int32_t weight = 1;
  };
  static constexpr size_t kMaxPotions = 3;
  static constexpr int32_t kLayers = 3;

  explicit PZ2MinigamePotionSwap(hom::HOMRoom* owner) : HOMMinigamePictureSwap(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigamePotionSwap(room); }

  int32_t OnItemClick(hom::HOMGameItem* item) override;
  void BuildPieces() override;
  void OnDropPiece(SWAP_PIECE* piece) override;
  bool HandleEntry(const hom::ItemListEntry* entry) override;

  // The N of the piece's own entry's "weight[N]"; 0 without AppData.
  int32_t WeightOf(const SWAP_PIECE* piece) const;
  void AddPotion(SWAP_PIECE* piece);
  void RefreshIndicator();
  bool HandleIndicatorClick(hom::HOMItem* item);

  hom::HOMItem* baseIndicator = nullptr;
  hom::HOMItem* resetItem = nullptr;
  hom::HOMItem* layers[kLayers] = {};
  std::vector<POTION> potions;
};
