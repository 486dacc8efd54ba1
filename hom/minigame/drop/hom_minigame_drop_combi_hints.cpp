// The drop combination's hint planner. For every surface and every goal it
// plans which combinations are still to be made, ranks the steps that
// could come next by how close they are, and then either points at the
// ingredients of the best step or takes a wrong item off its surface.

#include <algorithm>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/minigame/drop/hom_minigame_drop_combi.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The list must not be empty: the modulo would divide by zero. The cast to an unsigned type comes
// before the modulo, so the index stays in range whatever the sign of the random number.
template <class T>
T& Pick(std::vector<T>& list) {
  return list[static_cast<size_t>(num::CRandom::Next()) % list.size()];
}

}  // namespace

// Counts sources and other entries alike, as long as their item is visible. Matches are appended
// to the list without clearing it, so callers pass a fresh one.
int32_t HOMMinigameDropCombi::CountAvailable(const std::string& id, std::vector<DROP_ITEMSET*>* list) const {
  int32_t count = 0;
  for (const auto& set : itemSets) {
    if (!set->item || !set->item->IsVisible() || !util::EqualsNoCase(set->property, id)) continue;
    ++count;
    if (list) list->push_back(set.get());
  }
  return count;
}

// The id is an ingredient's property while a combination names its result by item-list name, hence
// the lookup of the owner first. The list receives pointers into the combinations vector, which
// must not change while plans use them.
int32_t HOMMinigameDropCombi::CombinationsProducing(const std::string& id,
                                                    std::vector<const COMBINATION*>& list) const {
  for (const COMBINATION& combination : combinations) {
    const DROP_ITEMSET* result = FindEntryByName(combination.owner);
    if (!result || !util::EqualsNoCase(result->property, id)) continue;
    if (std::find(list.begin(), list.end(), &combination) == list.end()) list.push_back(&combination);
  }
  return static_cast<int32_t>(list.size());
}

// Steps are told apart by the address of their combination, so two recipes for the same result are
// separate steps.
bool HOMMinigameDropCombi::HasStepFor(const HINT_PLAN& plan, const COMBINATION* combination) {
  for (const auto& step : plan.steps)
    if (step->combination == combination) return true;
  return false;
}

// False when the plan is abandoned: a sub-step needs a goal that is not
// made yet.
bool HOMMinigameDropCombi::ExpandPlan(HINT_PLAN& plan, const DropSurface& surface) {
  // Steps are appended while walking: by index, and bounded by the number
  // of combinations (a plan holds each combination once).
  for (size_t j = 0; j < plan.steps.size() && j <= combinations.size(); ++j) {
    // This reference survives the push_back below because each step is a separate heap object;
    // only the vector of owning pointers is moved when it grows.
    HINT_STEP& step = *plan.steps[j];
    const COMBINATION& combination = *step.combination;
    for (const std::string& id : combination.properties)
      if (CountAvailable(id, nullptr) < 1) {
        step.missing.push_back(id);
        ++step.missingCount;
      }
    // Only a step that makes a goal is compared with the surface. A foreign item flagged as a
    // source counts neither as placed nor as wrong.
    if (step.isGoal)
      for (DROP_ITEMSET* placed : surface.contents) {
        const bool belongs =
            std::find(combination.properties.begin(), combination.properties.end(), placed->property) !=
            combination.properties.end();
        if (belongs) {
          ++step.placedCount;
        } else if (!placed->isSource && placed->item &&
                   std::find(step.toRemove.begin(), step.toRemove.end(), placed) == step.toRemove.end()) {
          step.toRemove.push_back(placed);
          ++step.wrongCount;
        }
      }
    for (const std::string& id : combination.properties) {
      std::vector<const COMBINATION*> producing;
      CombinationsProducing(id, producing);
      for (const COMBINATION* recipe : producing) {
        const DROP_ITEMSET* made = FindEntryByName(recipe->owner);
        if (!made) continue;
        if (made->item && made->item->IsVisible()) continue;
        // The first step is exempt: a goal whose direct ingredient is itself an unmade goal keeps
        // its plan.
        if (j > 0 && IsGoal(made) && !made->isCorrect) return false;
        // This also stops cycles: with a made from b and b made from a, each recipe enters the
        // plan once.
        if (HasStepFor(plan, recipe)) continue;
        auto next = std::make_unique<HINT_STEP>();
        next->combination = recipe;
        next->isGoal = IsGoal(made);
        // A sub-step starts from its parent's counts. Take goal a+b with a on the surface and b
        // unmade: the goal has placed 1 and missing 1. The step that makes b from visible c and d
        // inherits both, lacks nothing itself and scores 0 + 1 - 1 = 0.
        next->placedCount = step.placedCount;
        next->missingCount = step.missingCount;
        next->wrongCount = step.wrongCount;
        plan.steps.push_back(std::move(next));
      }
    }
  }
  return true;
}

void HOMMinigameDropCombi::RankSteps(std::vector<HINT_STEP*>& goalSteps, std::vector<HINT_STEP*>& otherSteps,
                                     std::vector<HINT_STEP*>& removalSteps) {
  int32_t best = 1000;
  for (const auto& plan : plans)
    for (const auto& owned : plan->steps) {
      HINT_STEP* step = owned.get();
      // A step that lacks an ingredient cannot be carried out now, so it stays in the running only
      // if it has something to take off.
      if (!step->missing.empty() && step->toRemove.empty()) continue;
      // Here the wrong count was inherited from the parent step, whose own removal has to come
      // first.
      if (step->wrongCount >= 1 && step->toRemove.empty()) continue;
      // Lower is better and negative scores are normal: two ingredients placed and nothing wrong
      // or missing gives -2, which beats a surface with one wrong item and none placed at 1. Equal
      // scores are collected together.
      const int32_t score = step->wrongCount + step->missingCount - step->placedCount;
      if (score > best) continue;
      if (score < best) {
        best = score;
        // A better score makes every step collected so far worse: the goal
        // steps go too, so the step chosen always has the best score.
        goalSteps.clear();
        otherSteps.clear();
        removalSteps.clear();
      }
      if (!step->toRemove.empty()) removalSteps.push_back(step);
      else if (step->isGoal) goalSteps.push_back(step);
      else otherSteps.push_back(step);
    }
}

int32_t HOMMinigameDropCombi::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || IsBusy() || !surfaceCombi) return 0;
  plans.clear();
  // Every surface is paired with every recipe for a goal, so a goal with two recipes can get two
  // plans on one surface.
  for (const auto& surface : surfaces)
    for (const COMBINATION& combination : combinations) {
      const DROP_ITEMSET* result = FindEntryByName(combination.owner);
      if (!result || !IsGoal(result)) continue;
      if (std::find(surface->disabled.begin(), surface->disabled.end(), result->property) != surface->disabled.end())
        continue;
      auto plan = std::make_unique<HINT_PLAN>();
      plan->goal = combination;
      auto goal = std::make_unique<HINT_STEP>();
      goal->combination = &combination;
      goal->isGoal = true;
      plan->steps.push_back(std::move(goal));
      if (ExpandPlan(*plan, *surface)) plans.push_back(std::move(plan));
    }
  if (plans.empty()) return 0;
  std::vector<HINT_STEP*> goalSteps, otherSteps, removalSteps;
  RankSteps(goalSteps, otherSteps, removalSteps);
  if (goalSteps.empty() && otherSteps.empty() && removalSteps.empty()) return 0;
  // A removal that ties for the best score wins over pointing at ingredients, and goal steps win
  // over intermediate ones. Within the chosen list the pick is random.
  if (removalSteps.empty()) {
    HINT_STEP* step = !goalSteps.empty() ? Pick(goalSteps) : Pick(otherSteps);
    if (!step->combination) {
      PROGRAMMER_ASSERT(false);
      return 0;
    }
    std::vector<HOMItem*> hinted;
    for (const std::string& id : step->combination->properties) {
      std::vector<DROP_ITEMSET*> found;
      if (CountAvailable(id, &found) > 0) hinted.push_back(Pick(found)->item);
    }
    if (room) room->HintItems(hinted);
    return 2;
  }
  HINT_STEP* step = Pick(removalSteps);
  DROP_ITEMSET* wrong = Pick(step->toRemove);
  if (wrong->item) {
    wrong->item->SetVisible(false);
    if (itemAnim) itemAnim->ForgetItem(wrong->item, 0);
    // Hiding the item is not enough: left in the contents, it would be counted as wrong again by
    // the next plan.
    if (DropSurface* surface = SurfaceHolding(wrong)) std::erase(surface->contents, wrong);
  }
  return 2;
}

}  // namespace hom
