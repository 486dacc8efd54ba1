#pragma once
// hom::HOMMinigameDropCombi ("drop_combi"): a crafting puzzle on the colour
// dropper. The room holds ingredients (sources), surfaces (a workbench) and
// results hidden until made. The player uses an ingredient on a surface or
// on an item lying on one; when the pair forms a declared combination the
// result shows there. Results may be ingredients of further combinations;
// some are goals, and the minigame is won once every goal has been made
// and accepted. In the surface mode ("SurfaceCombi") the whole content of a
// surface is compared with the combinations when the surface is clicked.
//
// Each item-list entry is read from its Params or, without them, from its
// CustomData, into parameters of its own: "id[...]" its name in the
// combinations, "src" an ingredient, "combi[a+b,...]" the combinations that
// make it, "correct" a goal, "single_active" a surface whose item is
// inactive while something lies on it, "disable[...]" ids no longer made on
// a surface once this entry has been made there. An entry flagged IsStatic
// in its item list is a surface.
//
// The hint planner (hom_minigame_drop_combi_hints.cpp) plans, for every
// surface and goal, which combinations are still needed, ranks the next
// steps and points at the best step's ingredients or takes a wrong item off
// a surface.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/param_set.h"
#include "hom/minigame/drop/hom_minigame_drop.h"

namespace hom {

class HOMMinigameDropCombi : public HOMMinigameColorDropper {
 public:
  struct COMBINATION {
    std::vector<std::string> properties;
    std::string owner;
  };
  struct DropSurface {
    DROP_ITEMSET* entry = nullptr;
    bool singleActive = false;
    // In the order placed; one of each item-list name.
    std::vector<DROP_ITEMSET*> contents;
    std::vector<std::string> disabled;
  };
  struct HINT_STEP {
    const COMBINATION* combination = nullptr;
    std::vector<std::string> missing;
    std::vector<DROP_ITEMSET*> toRemove;
    bool isGoal = false;
    int32_t placedCount = 0;
    int32_t missingCount = 0;
    int32_t wrongCount = 0;
  };
  struct HINT_PLAN {
    COMBINATION goal;
    std::vector<std::unique_ptr<HINT_STEP>> steps;
  };

  explicit HOMMinigameDropCombi(HOMRoom* owner) : HOMMinigameColorDropper(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameDropCombi(room); }

  void ReadOptions() override;
  bool ParseCustomData(DROP_ITEMSET& set, const std::string& customData) override;
  bool FindItem(DROP_ITEMSET& set) override;
  void SetupItems() override;
  void Reset(bool flag) override;
  void ApplyProperty(DROP_ITEMSET& set, const std::string& property) override;
  void CheckDrop(DROP_ITEMSET& target, const std::string& property) override {
    (void)target;
    (void)property;
  }
  void Scramble() override {}
  void OnTargetWithoutSource(DROP_ITEMSET& target) override { Verify(&target); }
  void OnEmptyClick() override;
  void Tick(float dt) override;
  void Solve() override;
  void OnItemWrong(HOMItem* item) override;
  void Stop() override;
  int32_t GiveHint(int32_t kind) override;

  virtual void InitEntries();
  virtual bool CanCombine(const DROP_ITEMSET* a, const DROP_ITEMSET* b);
  virtual bool IsDisabled(const std::string& id);
  void Verify(DROP_ITEMSET* entry);

  DROP_ITEMSET* FindEntryByName(const std::string& name) const;
  DropSurface* SurfaceOf(const DROP_ITEMSET* entry) const;
  DropSurface* SurfaceHolding(const DROP_ITEMSET* entry) const;
  static bool Matches(const COMBINATION& combination, const std::vector<std::string>& values);
  // Fewer values than the combination has ids, each one of its ids: more
  // ingredients may still complete it.
  static bool CouldGrowInto(const COMBINATION& combination, const std::vector<std::string>& values);
  // In the surface mode: the surface holding the entry (or the entry's own)
  // holds a set that makes nothing yet but may, with more ingredients.
  bool AwaitsMore(const DROP_ITEMSET* entry);
  // The entry's own parameters; empty ones for an entry never read.
  const num::ParamSet& ParamsOf(const DROP_ITEMSET* entry) const;
  bool IsGoal(const DROP_ITEMSET* entry) const { return ParamsOf(entry).HasFlag("correct"); }
  bool IsVerifiedGoal(const DROP_ITEMSET* entry) const { return entry && IsGoal(entry) && entry->isCorrect; }

  // ---- the hint planner
  int32_t CountAvailable(const std::string& id, std::vector<DROP_ITEMSET*>* list) const;
  int32_t CombinationsProducing(const std::string& id, std::vector<const COMBINATION*>& list) const;
  static bool HasStepFor(const HINT_PLAN& plan, const COMBINATION* combination);
  void RankSteps(std::vector<HINT_STEP*>& goalSteps, std::vector<HINT_STEP*>& otherSteps,
                 std::vector<HINT_STEP*>& removalSteps);

  std::vector<std::unique_ptr<HINT_PLAN>> plans;
  std::vector<COMBINATION> combinations;
  std::vector<std::unique_ptr<DropSurface>> surfaces;
  std::vector<DROP_ITEMSET*> pending;
  bool clearOnCorrect = false;
  bool surfaceCombi = false;
  bool wrongCombiTooltip = false;
  bool autoVerify = false;

 private:
  void BuildCombinations();
  void Show(DROP_ITEMSET* entry, bool on);
  static void TakeOff(DropSurface& surface, const DROP_ITEMSET* entry);
  void ClearSurface(DropSurface& surface);
  void Disable(DropSurface& surface, const DROP_ITEMSET* made);
  bool ExpandPlan(HINT_PLAN& plan, const DropSurface& surface);

  std::unordered_map<const DROP_ITEMSET*, num::ParamSet> entryParams;
};

}  // namespace hom
