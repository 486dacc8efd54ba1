#pragma once
// Scale puzzles: every piece is a weight ("group|weight" in its CustomData)
// and every slot belongs to a group, like the pans of a scale. Exchanging
// two pieces moves their weights between the groups of their slots; the
// board is solved when the groups balance (all sums equal, or with
// "UnbalancedGroups" each group at its home sum), wherever the pieces sit.
//
// hom::HOMMinigameScaleSwap ("scaleswap"): the plain scale.
// hom::HOMMinigameScaleIndicatorSwap ("scaleindswap"): two pans; an item
// without CustomData shows the tilt, turned or, for an indicator item, as a
// gauge level. The scramble refuses small tilts.
// hom::HOMMinigameMultiScaleSwap ("multiscaleswap"): any number of groups,
// each group's share shown on a gauge of a widget item (named like the group)
// or on an indicator set.
// hom::HOMMinigameMoveScaleSwap ("movescaleswap"): the groups stand on
// platforms ("platform[group]" entries) that glide lower the heavier their
// group is, carrying the pieces on them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/swap/hom_minigame_swap.h"

namespace hom {

class HOMMinigameScaleSwap : public HOMMinigameSwapBase {
 public:
  struct SCALEGROUPSWAP_INFO {
    std::string name;
    std::vector<int32_t> members;
    int32_t currentSum = 0;
    int32_t targetSum = 0;
  };
  // The scramble ends after this many draws per exchange of its budget, even
  // when no exchange keeps the scale off balance.
  static constexpr int32_t kDrawsPerExchange = 100;

  explicit HOMMinigameScaleSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameScaleSwap(room); }

  // ---- the scale's own operations
  virtual void ReadPieceWeight(SWAP_PIECE* piece);
  virtual void UpdateGroups();
  virtual void CheckBalance();
  virtual bool IsBalanced() { return balanced; }
  virtual bool AcceptsBareEntries() { return false; }

  void ReadOptions() override;
  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
  void SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) override;
  void Scramble() override;
  void AutoSolve() override;
  bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1) override;
  bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) override;
  int32_t GiveHint(int32_t kind) override;
  bool IsResetEnabled() override { return false; }

  SCALEGROUPSWAP_INFO* FindGroup(const std::string& name) const;
  // The group whose members hold the piece index; null for none.
  SCALEGROUPSWAP_INFO* GroupHolding(int32_t index) const;
  // The exchanges the scramble aims at for a board of that many pieces.
  static int32_t ScrambleBudget(size_t pieceCount);

  std::vector<std::unique_ptr<SCALEGROUPSWAP_INFO>> groups;
  std::vector<int32_t> weights;
  bool balanced = false;
  bool hinting = false;
  bool sameGroupSwap = false;
  bool unbalancedGroups = false;
};

class HOMMinigameScaleIndicatorSwap : public HOMMinigameScaleSwap {
 public:
  explicit HOMMinigameScaleIndicatorSwap(HOMRoom* owner) : HOMMinigameScaleSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameScaleIndicatorSwap(room); }

  void ReadOptions() override;
  void BuildPieces() override;
  bool AcceptsBareEntries() override { return true; }
  void UpdateGroups() override;
  bool IsBalanced() override;
  void Tick(float dt) override;

  // The gauge level of a tilt in degrees (an angle wrapped past 0 reads as
  // its negative).
  float GaugeLevel(float angle) const;
  // The indicator shows the tilt: as a gauge, or turned.
  void ShowTilt(float angle);

  HOMItem* indicator = nullptr;
  math::AngleFollower tilt{45.0f, 0.0f};
  float lastTilt = 0.0f;
  float scaleAngle = 90.0f;
  float angleOffset = 0.0f;
  bool forceRotate = false;
  bool reverseIndicator = false;
  bool gaugeMode = false;
};

class HOMMinigameMultiScaleSwap : public HOMMinigameScaleSwap {
 public:
  explicit HOMMinigameMultiScaleSwap(HOMRoom* owner) : HOMMinigameScaleSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameMultiScaleSwap(room); }

  virtual void RefreshIndicators();
  virtual void ShowGroupValue(const std::string& name, int32_t sum);
  // The fraction a group of that name shows for the sum.
  float GroupValue(const std::string& name, int32_t sum) const;

  void ReadOptions() override;
  void BuildPieces() override;
  bool AcceptsBareEntries() override { return true; }
  void UpdateGroups() override;
  void Tick(float dt) override;

  HOMItem* indicatorObject = nullptr;
  bool indicatorSetMode = false;
  bool refreshPending = false;
  int32_t maxWeight = 0;
  bool normalize = false;
  int32_t totalWeight = 1;
};

class HOMMinigameMoveScaleSwap : public HOMMinigameMultiScaleSwap {
 public:
  struct GROUP_SHIFT {
    SCALEGROUPSWAP_INFO* group = nullptr;
    math::Vec2 start{0.0f, 0.0f};
    math::Vec2 target{0.0f, 0.0f};
    math::Vec2 current{0.0f, 0.0f};
    math::Counter timer;
    int32_t lastWeight = -1;
  };
  struct PlatformItems {
    std::string name;
    std::vector<HOMItem*> items;
  };

  explicit HOMMinigameMoveScaleSwap(HOMRoom* owner) : HOMMinigameMultiScaleSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameMoveScaleSwap(room); }

  void ReadOptions() override;
  void AddPiece(const std::string& name, const ItemListEntry* entry) override;
  void BuildPieces() override;
  void UpdateGroups() override;
  void Tick(float dt) override;
  bool IsBusy() override;

  PlatformItems* FindPlatform(const std::string& name) const;

  std::vector<GROUP_SHIFT> shifts;
  std::vector<std::unique_ptr<PlatformItems>> platforms;
  float shiftTime = 0.5f;
  float maxShift = 0.1f;
  bool shiftPending = false;
};

}  // namespace hom
