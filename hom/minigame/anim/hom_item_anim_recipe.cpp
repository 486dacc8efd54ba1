/*
 * Runs the result actions of recipes whose ingredients a minigame has gathered, and their undo
 * actions once they stop holding. Item, click and group callbacks change a list of names and raise
 * dirty; the next Tick clears dirty and calls Evaluate, which hands the names to EvaluateNames.
 * From there FindMatches, ApplyRecipe and UndoRecipe compare them with the group loaded in Init,
 * and RunResult sends actions to items or to the room. The applied list remembers which results
 * are in force, so a result isn't run again on every evaluation. Until Init has found a group,
 * nothing matches.
 */
#include "hom/minigame/anim/hom_item_anim_recipe.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return util::EqualsNoCase(n, name); });
}

// Looks only for what is lacking: with items a and b, the names a, b, c pass, because a surplus is
// judged by the count test in StillHolds.
bool CoversAll(const RecipeEntry* recipe, const std::vector<std::string>& names) {
  for (const std::string& item : recipe->items)
    if (!HasName(names, item)) return false;
  return true;
}

// The name in the item's data record wins; the item's own name serves only when there is no
// record.
std::string RecordName(const HOMItem* item) { return item->Info ? item->Info->name : item->Name; }

}  // namespace

// ---- the family's base

HOMMinigameRecipeAnimBase::HOMMinigameRecipeAnimBase(HOMMinigameBase* minigame, bool add)
    : HOMMinigameItemAnim(minigame), addMode(add ? 1 : 0) {}

// Without a room or params the animation ends at once. An unknown group name is only logged: group
// stays null and FindMatches then returns nothing.
void HOMMinigameRecipeAnimBase::Init() {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room || params.empty()) {
    LOG(MSG_BADDATA) << "Recipe anim does not have any data to work with!!";
    finished = 1;
    return;
  }
  group = RecipeData::Instance()->Find(params);
  if (!group) {
    LOG(MSG_BADDATA) << "Recipe anim could not load data '" << params << "' !!";
    return;
  }
  // Add mode never undoes through EvaluateNames, and it likewise leaves the targets as it finds
  // them instead of resetting them.
  if (addMode) return;
  for (const auto& recipe : group->entries) {
    if (recipe->resultTarget.empty()) continue;
    for (const std::string& name : SplitList(recipe->resultTarget, ":,|")) {
      if (HOMItem* item = room->FindItem(name))
        item->Reset();
      else
        LOG(MSG_BADDATA) << "Recipe could not find ResultTarget item '" << name << "' !!";
    }
  }
}

void HOMMinigameRecipeAnimBase::Tick(float) {
  if (!dirty) return;
  // Cleared before Evaluate, so a change made by the actions it runs raises the flag again and is
  // picked up on the next tick. Several changes between two ticks cost one evaluation.
  dirty = 0;
  Evaluate();
}

void HOMMinigameRecipeAnimBase::OnResultItem(HOMItem*, const RecipeEntry*, bool) {}
void HOMMinigameRecipeAnimBase::OnRoomResult(HOMRoom*, const RecipeEntry*, bool) {}

// Hashes the names once and tests each recipe against the hashes. An empty name list matches
// nothing, which is how taking away the last ingredient leads to an undo.
std::vector<const RecipeEntry*> HOMMinigameRecipeAnimBase::FindMatches(const std::vector<std::string>& names) const {
  std::vector<const RecipeEntry*> found;
  if (!group || names.empty()) return found;
  std::vector<uint32_t> hashes;
  hashes.reserve(names.size());
  for (const std::string& name : names) hashes.push_back(util::HashNoCase(name));
  for (const auto& recipe : group->entries)
    if (recipe->Matches(hashes)) found.push_back(recipe.get());
  return found;
}

// Checks the count before the names. For a recipe with count 2 and the names a, b, c, an exact
// recipe fails as 3 is not 2, while any other goes on to CoversAll.
bool HOMMinigameRecipeAnimBase::StillHolds(const RecipeEntry* recipe, const std::vector<std::string>& names) {
  if (!recipe || names.empty()) return false;
  const size_t n = names.size();
  const size_t count = static_cast<size_t>(recipe->count);
  if (recipe->exactMatch ? n != count : n < count) return false;
  return CoversAll(recipe, names);
}

bool HOMMinigameRecipeAnimBase::UsesItem(const RecipeEntry* recipe, const HOMItem* item) {
  if (!recipe || !item) return false;
  const std::string name = RecordName(item);
  return HasName(recipe->items, name);
}

// Offers every match to ApplyRecipe, which skips those already applied, and afterwards walks the
// applied list for recipes that no longer hold.
void HOMMinigameRecipeAnimBase::EvaluateNames(const std::vector<std::string>& names) {
  const std::vector<const RecipeEntry*> found = FindMatches(names);
  for (const RecipeEntry* recipe : found) ApplyRecipe(recipe);
  // After the loop above each match is in applied, so equal sizes mean nothing is stale. With A
  // and B applied and only A found, 1 is less than 2 and the walk below runs.
  if (addMode || found.size() >= applied.size()) return;
  for (size_t i = applied.size(); i-- > 0;) {
    // An undo runs actions that may shorten the list by more than its own entry, so the index is
    // checked again before use.
    if (i >= applied.size()) continue;
    if (!StillHolds(applied[i], names)) UndoRecipe(applied[i]);
  }
}

// Shared by apply and undo. Empty actions end it before any target is looked up, and a missing
// target is logged without stopping the others.
void HOMMinigameRecipeAnimBase::RunResult(const RecipeEntry* recipe, const std::string& actions,
                                          const std::string& targets, bool correct, const char* what) {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (actions.empty() || !room) return;
  // No target means the actions belong to the room itself.
  if (targets.empty()) {
    room->RunActions(actions, std::string(), false);
    OnRoomResult(room, recipe, correct);
    return;
  }
  for (const std::string& name : SplitList(targets, ":,|")) {
    HOMItem* item = room->FindItem(name);
    if (!item) {
      LOG(MSG_BADDATA) << "Recipe could not find ResultTarget item '" << name << "' to apply " << what << "!!";
      continue;
    }
    // Queued actions are finished before the new ones start. OnResultItem comes last because it
    // asks whether the actions just started are blocking.
    item->FinishQueuedActions();
    item->RunActions(actions);
    item->UpdateVisibility(true);
    OnResultItem(item, recipe, correct);
  }
}

// The recipe is listed before its actions run, so it already counts as applied while they do. With
// again set, a listed recipe runs its result once more without a second entry.
void HOMMinigameRecipeAnimBase::ApplyRecipe(const RecipeEntry* recipe, bool again) {
  if (std::find(applied.begin(), applied.end(), recipe) == applied.end())
    applied.push_back(recipe);
  else if (!again)
    return;
  RunResult(recipe, recipe->resultAction, recipe->resultTarget, true, "Correct Recipe result");
}

// Mirror of ApplyRecipe: the entry leaves the list first, then the undo runs. With again set, the
// undo runs even for a recipe that isn't listed.
void HOMMinigameRecipeAnimBase::UndoRecipe(const RecipeEntry* recipe, bool again) {
  const auto at = std::find(applied.begin(), applied.end(), recipe);
  if (at != applied.end())
    applied.erase(at);
  else if (!again)
    return;
  // Without targets of its own, the undo acts on the items the result acted on.
  RunResult(recipe, recipe->undoAction, recipe->undoTarget.empty() ? recipe->resultTarget : recipe->undoTarget, false,
            "Undo result");
}

// A forgotten recipe counts as new at the next evaluation, so its result runs again if the names
// still match.
bool HOMMinigameRecipeAnimBase::ForgetRecipesUsing(const HOMItem* item) {
  bool any = false;
  for (size_t i = applied.size(); i-- > 0;)
    if (UsesItem(applied[i], item)) {
      applied.erase(applied.begin() + static_cast<std::ptrdiff_t>(i));
      any = true;
    }
  return any;
}

// ---- recipe, recipe_add, recipe_reset

HOMMinigameRecipeAnim::HOMMinigameRecipeAnim(HOMMinigameBase* minigame, bool add, bool reset)
    : HOMMinigameRecipeAnimBase(minigame, add), resetMode(reset ? 1 : 0) {}
HOMMinigameItemAnim* HOMMinigameRecipeAnim::Create(HOMMinigameBase* m) { return new HOMMinigameRecipeAnim(m, false, false); }
HOMMinigameItemAnim* HOMMinigameRecipeAnim::CreateAdd(HOMMinigameBase* m) {
  return new HOMMinigameRecipeAnim(m, true, false);
}
HOMMinigameItemAnim* HOMMinigameRecipeAnim::CreateReset(HOMMinigameBase* m) {
  return new HOMMinigameRecipeAnim(m, false, true);
}

// Compares pointers while the entry has one. After ForgetItem cleared it, the name decides, so an
// item of the same name still counts as held.
bool HOMMinigameRecipeAnim::Holds(const HOMItem* item) const {
  return std::any_of(ingredients.begin(), ingredients.end(), [item](const Ingredient& i) {
    return i.item ? i.item == item : util::EqualsNoCase(i.name, item->Name);
  });
}

// Refusing duplicates keeps the count honest: a second entry for one item would make 3 names out
// of 2 and break an exact recipe.
bool HOMMinigameRecipeAnim::Take(HOMItem* item) {
  if (!item || Holds(item)) return false;
  ingredients.push_back({item, item->Name});
  return true;
}

bool HOMMinigameRecipeAnim::Drop(HOMItem* item) {
  if (!item) return false;
  const auto at = std::find_if(ingredients.begin(), ingredients.end(), [item](const Ingredient& i) {
    return i.item ? i.item == item : util::EqualsNoCase(i.name, item->Name);
  });
  if (at == ingredients.end()) return false;
  ingredients.erase(at);
  return true;
}

// Returns a copy, so actions that change the ingredients during an evaluation don't disturb the
// names it is working on.
std::vector<std::string> HOMMinigameRecipeAnim::Names() const {
  std::vector<std::string> names;
  for (const Ingredient& ingredient : ingredients)
    if (!ingredient.name.empty()) names.push_back(ingredient.name);
  return names;
}

// A non-zero flag takes the item and zero drops it, in add mode too. Only a real change raises
// dirty.
bool HOMMinigameRecipeAnim::AddItem(HOMItem* item, int32_t flag, void*) {
  if (!item) return true;
  if (flag) {
    if (Take(item)) dirty = 1;
  } else if (Drop(item)) {
    dirty = 1;
  }
  return true;
}

// In reset mode an item that is already held makes its applied recipes be forgotten, so the next
// tick can run their results afresh.
bool HOMMinigameRecipeAnim::OnItemCorrect(HOMItem* item, int32_t) {
  if (!item) return false;
  if (Take(item)) {
    dirty = 1;
  } else if (resetMode && ForgetRecipesUsing(item)) {
    dirty = 1;
  }
  return false;
}

// Add mode keeps its ingredients even when the piece goes away. OnItemWrong and ItemPlaced share
// this path.
bool HOMMinigameRecipeAnim::HideItem(HOMItem* item, int32_t) {
  if (!addMode && Drop(item)) dirty = 1;
  return false;
}
bool HOMMinigameRecipeAnim::OnItemWrong(HOMItem* item, int32_t flag) { return HideItem(item, flag); }
void HOMMinigameRecipeAnim::ItemPlaced(HOMItem* item, int32_t flag) { HideItem(item, flag); }

bool HOMMinigameRecipeAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                      const math::Vec2&, const math::Vec2&, int32_t, int32_t) {
  const auto one = [this](HOMItem* item, int32_t flag) {
    if (!item) return;
    if (flag ? Take(item) : (!addMode && Drop(item))) dirty = 1;
  };
  one(itemA, flagA);
  // The same item on both sides is handled once, by flagA.
  if (itemB != itemA) one(itemB, flagB);
  return false;
}

// Clears the pointer but keeps the name, so the ingredient goes on counting and no undo follows.
// The item must still be readable, since UsesItem reads its name.
void HOMMinigameRecipeAnim::ForgetItem(HOMItem* item, int32_t) {
  if (!item) return;
  for (Ingredient& ingredient : ingredients)
    if (ingredient.item == item) ingredient.item = nullptr;
  busyResults.erase(std::remove_if(busyResults.begin(), busyResults.end(),
                                   [item](const BusyResult& r) { return r.item == item || UsesItem(r.recipe, item); }),
                    busyResults.end());
}

// Both the target of a running result and the ingredients of its recipe count as busy.
bool HOMMinigameRecipeAnim::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  return std::any_of(busyResults.begin(), busyResults.end(),
                     [item](const BusyResult& r) { return r.item == item || UsesItem(r.recipe, item); });
}

// Finished results are dropped before the base evaluates; those it adds are first checked on the
// next tick.
void HOMMinigameRecipeAnim::Tick(float dt) {
  busyResults.erase(std::remove_if(busyResults.begin(), busyResults.end(),
                                   [](const BusyResult& r) { return !r.item || !r.item->HasBlockingAction(); }),
                    busyResults.end());
  HOMMinigameRecipeAnimBase::Tick(dt);
}

void HOMMinigameRecipeAnim::Evaluate() { EvaluateNames(Names()); }

// Only blocking actions are tracked. An undo is recorded at once, a correct result only if the
// minigame also reports the item busy.
void HOMMinigameRecipeAnim::OnResultItem(HOMItem* item, const RecipeEntry* recipe, bool correct) {
  if (!item || !item->HasBlockingAction()) return;
  if (correct && !(minigame && minigame->IsItemBusy(item, 3))) return;
  busyResults.push_back({item, recipe});
}

// ---- recipe_sel, recipe_sel_add, recipe_sel_reset

HOMMinigameRecipeSelectAnim::HOMMinigameRecipeSelectAnim(HOMMinigameBase* minigame, bool add, bool reset)
    : HOMMinigameRecipeAnim(minigame, add, reset) {
  // The event keeps this object as owner, so it must be unsubscribed before the object dies;
  // subscribed_ lets Stop and the destructor share that duty without doing it twice.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Subscribe(this, &OnClicked, 0);
  subscribed_ = true;
}

HOMMinigameRecipeSelectAnim::~HOMMinigameRecipeSelectAnim() {
  if (subscribed_) HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Unsubscribe(this);
}

HOMMinigameItemAnim* HOMMinigameRecipeSelectAnim::Create(HOMMinigameBase* m) {
  return new HOMMinigameRecipeSelectAnim(m, false, false);
}
HOMMinigameItemAnim* HOMMinigameRecipeSelectAnim::CreateAdd(HOMMinigameBase* m) {
  return new HOMMinigameRecipeSelectAnim(m, true, false);
}
HOMMinigameItemAnim* HOMMinigameRecipeSelectAnim::CreateReset(HOMMinigameBase* m) {
  return new HOMMinigameRecipeSelectAnim(m, false, true);
}

void HOMMinigameRecipeSelectAnim::OnClicked(HOMItem* item, void* owner, intptr_t) {
  static_cast<HOMMinigameRecipeSelectAnim*>(owner)->OnItemClicked(item);
}

void HOMMinigameRecipeSelectAnim::Stop() {
  if (subscribed_) {
    HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Unsubscribe(this);
    subscribed_ = false;
  }
  HOMMinigameRecipeAnim::Stop();
}

// Stores the name, not the pointer, so an item that is gone by the next tick is simply not found.
void HOMMinigameRecipeSelectAnim::OnItemClicked(HOMItem* item) {
  if (!item || !minigame || !minigame->GetRoom()) return;
  clickedNames.push_back(item->Name);
  dirty = 1;
}

// Reads the selection state now rather than at the click, so the state in force at evaluation
// decides whether the item is taken or dropped.
void HOMMinigameRecipeSelectAnim::Evaluate() {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (room) {
    for (const std::string& name : clickedNames) {
      HOMItem* item = room->FindItem(name);
      int32_t flags = 0;
      if (!item || !minigame->GetItemState(item, flags)) continue;
      if (flags & HOMMinigameBase::kItemSelected) {
        if (!Take(item) && resetMode) ForgetRecipesUsing(item);
      } else if (!addMode) {
        Drop(item);
      }
    }
  }
  clickedNames.clear();
  HOMMinigameRecipeAnim::Evaluate();
}

// ---- recipe_group

HOMMinigameItemAnim* HOMMinigameRecipeGroupAnim::Create(HOMMinigameBase* m) { return new HOMMinigameRecipeGroupAnim(m); }

// Tells whether the list changed. Names are unique regardless of case, and an empty one is never
// added.
bool HOMMinigameRecipeGroupAnim::SetGroup(const std::string& name, bool complete) {
  const auto at =
      std::find_if(groups.begin(), groups.end(), [&](const std::string& g) { return util::EqualsNoCase(g, name); });
  if (complete) {
    if (name.empty() || at != groups.end()) return false;
    groups.push_back(name);
    return true;
  }
  if (at == groups.end()) return false;
  groups.erase(at);
  return true;
}

// True means the kind was recognised, even if the group list stayed the same.
bool HOMMinigameRecipeGroupAnim::Notify(const std::string& kind, const std::string& name, int32_t flag, void*) {
  if (!util::EqualsNoCase(kind, "group")) return false;
  if (SetGroup(name, flag != 0)) dirty = 1;
  return true;
}

// Both groups are updated before the next tick evaluates, so no recipe is judged on half of the
// pair.
bool HOMMinigameRecipeGroupAnim::NotifyPair(const std::string& kind, const std::string& nameA,
                                            const std::string& nameB, int32_t flagA, int32_t flagB, int32_t,
                                            int32_t) {
  if (!util::EqualsNoCase(kind, "group")) return false;
  if (SetGroup(nameA, flagA != 0)) dirty = 1;
  if (SetGroup(nameB, flagB != 0)) dirty = 1;
  return true;
}

}  // namespace hom
