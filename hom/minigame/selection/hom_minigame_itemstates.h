#pragma once
// hom::HOMMinigameItemStates: the "itemstates" kind. Room items with state
// machines of their own (levers, dials, flags, tiles) must all be brought
// into their correct states, optionally in a given order, and a trigger
// then checks them. The items change through their own click and drag
// handling; the minigame only watches, checks, hints and resets. A node's
// Params may hold "CorrectAngle" (the rotation it must have) and "Order"
// (its place in the required order); a trigger's param is the action list
// run when the check it asked for fails.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/selection/hom_minigame_sequencer.h"

namespace hom {

class HOMMinigameItemStates : public HOMMinigameSequencerBase {
 public:
  static constexpr float kAngleTolerance = 0.00001f;

  explicit HOMMinigameItemStates(HOMRoom* owner) : HOMMinigameSequencerBase(owner) {}
  ~HOMMinigameItemStates() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameItemStates(room); }

  // ---- the kind's operations
  virtual bool IsNodeCorrect(SEQUENCER_NODE* node);
  virtual void ResetNodes(bool activeOnly);
  virtual void CheckOrderStep(HOMItem* item);

  void SubscribeItemEvents(bool on);

  // ---- the family's
  void Init() override;
  void BeginRound(int32_t r) override;
  bool CheckSequence() override;
  bool IsGameComplete() override { return true; }
  void OnSequenceWrong() override;
  int32_t OnNodeClick(SEQUENCER_NODE* node) override;
  int32_t OnTriggerClick(SEQUENCER_NODE* node) override;
  void ShowNode(SEQUENCER_NODE* node, bool immediate) override;

  // ---- the base's
  void ReadOptions() override;
  void Tick(float dt) override;
  void Stop() override;
  void Reset(bool flag) override;
  int32_t GiveHint(int32_t kind) override;
  bool IsResetEnabled() override { return true; }
  // The hint's candidates, in node order.
  std::vector<SEQUENCER_NODE*> HintCandidates();

  bool alwaysReset = false;
  bool alwaysVisible = false;
  bool lockCorrect = false;
  bool isOrdered = false;
  int32_t highestOrder = -1;
  bool orderBroken = false;
  std::vector<HOMItem*> changedItems;
  SEQUENCER_NODE* pendingTrigger = nullptr;
  bool subscribed = false;

 private:
  static void OnItemChanged(HOMItem* item, void* owner, intptr_t value);
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);
};

}  // namespace hom
