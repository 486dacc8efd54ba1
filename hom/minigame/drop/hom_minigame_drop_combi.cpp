/*
 * Runs a drop minigame in which dropping one entry's property on another makes a third entry
 * appear, by recipes read from the item list. SetupItems derives surfaces and recipes from the
 * entries' parameters, and InitEntries sets the starting state, which Reset restores.
 * ApplyProperty carries out a drop: it shows the results, records them on the surface concerned
 * and, with autoVerify, queues them in pending. Tick passes queued entries to Verify once their
 * items are no longer busy. Verify judges the single entry or, with surfaceCombi, everything lying
 * on the surface. Surfaces and pending hold bare pointers into itemSets.
 */
#include "hom/minigame/drop/hom_minigame_drop_combi.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// ParamsOf returns a reference, so its answer for an entry without parameters must outlive the
// call.
const num::ParamSet kNoParams;

// The entries write their parameters apart by blanks ("id[pot] src"): the
// blanks outside brackets and quotes become the parameter separator.
std::string SeparateParameters(const std::string& text) {
  // "id[pot] src" becomes "id[pot],src", while the blanks in "combi[a + b]" stay. A stray closing
  // bracket is ignored, so depth never drops below zero.
  std::string out = text;
  int32_t depth = 0;
  bool quoted = false;
  for (char& c : out) {
    if (c == '\'') quoted = !quoted;
    else if (!quoted && (c == '[' || c == '(')) ++depth;
    else if (!quoted && (c == ']' || c == ')') && depth > 0) --depth;
    else if (!quoted && depth == 0 && (c == ' ' || c == '\t')) c = ',';
  }
  return out;
}

}  // namespace

void HOMMinigameDropCombi::ReadOptions() {
  HOMMinigameColorDropper::ReadOptions();
  // An absent option reads as -1 and is off; a value must be above zero to turn it on.
  clearOnCorrect = GetParamFloat("ClearOnCorrect", -1.0f) > 0.0f;
  surfaceCombi = GetParamFloat("SurfaceCombi", -1.0f) > 0.0f;
  wrongCombiTooltip = GetParamFloat("WrongCombiTooltip", -1.0f) > 0.0f;
  autoVerify = GetParamFloat("AutoVerify", -1.0f) > 0.0f;
}

const num::ParamSet& HOMMinigameDropCombi::ParamsOf(const DROP_ITEMSET* entry) const {
  const auto found = entryParams.find(entry);
  return found == entryParams.end() ? kNoParams : found->second;
}

bool HOMMinigameDropCombi::ParseCustomData(DROP_ITEMSET& set, const std::string& customData) {
  if (!set.entry) {
    PROGRAMMER_ASSERT(false);
    return false;
  }
  // The entry's own parameters: the item list's record stays as it is, so
  // other minigames of the same list never see a CustomData read as
  // Params. Bare words are names, read as text.
  num::ParamSet params;
  // A non-empty paramsText wins over customData.
  params.ParseAsStrings(SeparateParameters(set.entry->paramsText.empty() ? customData : set.entry->paramsText));
  if (params.Count() == 0) {
    LOG(MSG_ERROR) << "Cannot add " << set.entry->item << " CustomData or Params must contain data.";
    return false;
  }
  set.isSource = params.HasFlag("src");
  set.property = params.GetString("id");
  // An entry without the "correct" flag has nothing to reach and counts as correct from the start;
  // a flagged one starts out incorrect.
  set.isCorrect = !params.HasFlag("correct");
  // The key is the set's address, so ParamsOf must be given this same object; a copy of the set
  // would get kNoParams.
  entryParams[&set] = std::move(params);
  return true;
}

bool HOMMinigameDropCombi::FindItem(DROP_ITEMSET& set) {
  if (!room || !set.entry) return false;
  set.item = room->FindItem(set.entry->item);
  if (!set.item) LOG(MSG_BADDATA) << "Could not find item " << set.entry->item << " in room!";
  return set.item != nullptr;
}

void HOMMinigameDropCombi::SetupItems() {
  // The sets come first because surfaces and recipes are derived from them; InitEntries runs last
  // because it also resets the surfaces just built.
  HOMMinigameColorDropper::SetupItems();
  // Surfaces and combinations of the entries that were built.
  surfaces.clear();
  for (const auto& set : itemSets) {
    if (!set->entry || !set->entry->isStatic) continue;
    auto surface = std::make_unique<DropSurface>();
    surface->entry = set.get();
    surface->singleActive = ParamsOf(set.get()).HasFlag("single_active");
    surfaces.push_back(std::move(surface));
  }
  BuildCombinations();
  InitEntries();
}

// "combi[pot+lid,pan+lid]" gives two recipes with the same owner, and either one makes it. A
// recipe of a single property is logged and skipped while the others are kept.
void HOMMinigameDropCombi::BuildCombinations() {
  combinations.clear();
  for (const auto& set : itemSets) {
    const std::string text = ParamsOf(set.get()).GetString("combi");
    if (text.empty()) continue;
    std::vector<std::string> recipes;
    util::Tokenize(recipes, text, ",;|");
    for (const std::string& recipe : recipes) {
      COMBINATION combination;
      util::Tokenize(combination.properties, recipe, "+");
      if (combination.properties.size() < 2) {
        LOG(MSG_ERROR) << "Cannot add " << set->entry->item << " combination: must contain more than one property.";
        continue;
      }
      combination.owner = set->entry->item;
      combinations.push_back(std::move(combination));
    }
  }
}

void HOMMinigameDropCombi::Show(DROP_ITEMSET* entry, bool on) {
  if (!entry || !entry->item || entry->item->Visible == on) return;
  entry->item->SetVisible(on);
}

void HOMMinigameDropCombi::InitEntries() {
  pending.clear();
  for (const auto& set : itemSets) {
    if (!set->item) continue;
    const num::ParamSet& params = ParamsOf(set.get());
    // An entry with recipes has yet to be made, so it starts hidden; the others start visible.
    Show(set.get(), params.GetString("combi").empty());
    set->item->SetActive(true);
    set->isCorrect = !params.HasFlag("correct");
    if (itemAnim) itemAnim->ForgetItem(set->item, 0);
  }
  for (const auto& surface : surfaces) {
    surface->contents.clear();
    if (surface->entry && surface->entry->item) surface->entry->item->SetActive(true);
    // A made goal blocks its own recipes through this list, so without the clearing a Reset would
    // leave it impossible to make again.
    surface->disabled.clear();
  }
}

void HOMMinigameDropCombi::Reset(bool flag) {
  (void)flag;
  InitEntries();
}

HOMMinigameDropCombi::DROP_ITEMSET* HOMMinigameDropCombi::FindEntryByName(const std::string& name) const {
  for (const auto& set : itemSets)
    if (set->entry && util::EqualsNoCase(set->entry->item, name)) return set.get();
  return nullptr;
}

// Compares item names, ignoring case, rather than pointers, so a second entry of the same item
// finds the same surface.
HOMMinigameDropCombi::DropSurface* HOMMinigameDropCombi::SurfaceOf(const DROP_ITEMSET* entry) const {
  if (!entry || !entry->entry) return nullptr;
  for (const auto& surface : surfaces)
    if (surface->entry && surface->entry->entry && util::EqualsNoCase(surface->entry->entry->item, entry->entry->item))
      return surface.get();
  return nullptr;
}

HOMMinigameDropCombi::DropSurface* HOMMinigameDropCombi::SurfaceHolding(const DROP_ITEMSET* entry) const {
  if (!entry) return nullptr;
  for (const auto& surface : surfaces)
    if (std::find(surface->contents.begin(), surface->contents.end(), entry) != surface->contents.end())
      return surface.get();
  return nullptr;
}

// Order does not count: "a+b" matches {b, a}. The sizes must agree, so {a, b, c} does not match
// it.
bool HOMMinigameDropCombi::Matches(const COMBINATION& combination, const std::vector<std::string>& values) {
  if (combination.properties.size() != values.size()) return false;
  for (const std::string& property : combination.properties)
    if (std::find(values.begin(), values.end(), property) == values.end()) return false;
  return true;
}

// {a, b} can grow into "a+b+c" but {a, d} cannot. An empty list can grow into any recipe.
bool HOMMinigameDropCombi::CouldGrowInto(const COMBINATION& combination, const std::vector<std::string>& values) {
  if (values.size() >= combination.properties.size()) return false;
  for (const std::string& value : values)
    if (std::find(combination.properties.begin(), combination.properties.end(), value) ==
        combination.properties.end())
      return false;
  return true;
}

// A whole match ends the wait even if a longer recipe is open: with "a+b" and "a+b+c", contents
// {a, b} are ready to be judged. Recipes whose result is disabled or a verified goal are passed
// over.
bool HOMMinigameDropCombi::AwaitsMore(const DROP_ITEMSET* entry) {
  const DropSurface* surface = SurfaceHolding(entry);
  if (!surface) surface = SurfaceOf(entry);
  if (!surface) return false;
  std::vector<std::string> values;
  for (const DROP_ITEMSET* placed : surface->contents) values.push_back(placed->property);
  bool grows = false;
  for (const COMBINATION& combination : combinations) {
    const DROP_ITEMSET* result = FindEntryByName(combination.owner);
    if (!result || IsVerifiedGoal(result) || IsDisabled(result->property)) continue;
    if (Matches(combination, values)) return false;
    grows = grows || CouldGrowInto(combination, values);
  }
  return grows;
}

// Searches every surface, so an id disabled on one is blocked on all.
bool HOMMinigameDropCombi::IsDisabled(const std::string& id) {
  for (const auto& surface : surfaces)
    if (std::find(surface->disabled.begin(), surface->disabled.end(), id) != surface->disabled.end()) return true;
  return false;
}

// Applies the same tests as ApplyProperty. Only two values are compared, so a recipe of three
// properties never matches here.
bool HOMMinigameDropCombi::CanCombine(const DROP_ITEMSET* a, const DROP_ITEMSET* b) {
  if (!a || !b) return false;
  const std::vector<std::string> values{a->property, b->property};
  for (const COMBINATION& combination : combinations) {
    if (!Matches(combination, values)) continue;
    const DROP_ITEMSET* result = FindEntryByName(combination.owner);
    if (result && !IsVerifiedGoal(result) && !IsDisabled(result->property)) return true;
  }
  return false;
}

void HOMMinigameDropCombi::TakeOff(DropSurface& surface, const DROP_ITEMSET* entry) {
  std::erase(surface.contents, entry);
}

// An entry with "disable[x|y]" blocks x and y once made; a goal also blocks itself, so it is not
// made twice.
void HOMMinigameDropCombi::Disable(DropSurface& surface, const DROP_ITEMSET* made) {
  std::vector<std::string> ids;
  util::Tokenize(ids, ParamsOf(made).GetString("disable"), "|,");
  for (std::string& id : ids) surface.disabled.push_back(std::move(id));
  if (IsGoal(made)) surface.disabled.push_back(made->property);
}

// The loop goes on after a match, so one drop can make several results, and what Disable adds for
// one can rule out a later one. The selection is dropped even when nothing matches.
void HOMMinigameDropCombi::ApplyProperty(DROP_ITEMSET& target, const std::string& value) {
  const std::vector<std::string> values{target.property, value};
  for (const COMBINATION& combination : combinations) {
    if (!Matches(combination, values)) continue;
    DROP_ITEMSET* result = FindEntryByName(combination.owner);
    if (!result || IsVerifiedGoal(result) || IsDisabled(result->property)) continue;
    DropSurface* surface = SurfaceOf(&target);
    if (surface) {
      if (std::find(surface->contents.begin(), surface->contents.end(), result) == surface->contents.end())
        surface->contents.push_back(result);
      if (surface->singleActive && surface->entry->item) surface->entry->item->SetActive(false);
    } else {
      surface = SurfaceHolding(&target);
      if (surface) {
        // The result takes the target's place on the surface that held it, whereas a target that
        // is itself a surface stays and just gains contents.
        TakeOff(*surface, &target);
        surface->contents.push_back(result);
      }
      if (target.item && !(itemAnim && itemAnim->HideItem(target.item, 0))) Show(&target, false);
    }
    if (result->item && !(itemAnim && itemAnim->ShowItem(result->item, 0))) Show(result, true);
    if (result->item) result->item->SetActive(!surfaceCombi);
    if (surface) Disable(*surface, result);
    // Not verified on the spot, since the item may still be animating.
    if (autoVerify) pending.push_back(result);
  }
  Select(nullptr);
}

void HOMMinigameDropCombi::OnEmptyClick() {
  HOMMinigameColorDropper::OnEmptyClick();
  if (selected) Select(nullptr);
}

void HOMMinigameDropCombi::Tick(float dt) {
  HOMMinigameColorDropper::Tick(dt);
  // Runs backwards so that an erase does not shift the entries still to be visited. A busy item
  // stays queued for a later tick.
  for (size_t i = pending.size(); i-- > 0;) {
    DROP_ITEMSET* entry = pending[i];
    if (entry->item && IsItemBusy(entry->item, 0)) continue;
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    // A set on its way to a combination is judged once it is whole (or can
    // no longer become one); judged at every step, no chain could be laid.
    if (surfaceCombi && AwaitsMore(entry)) continue;
    Verify(entry);
  }
}

void HOMMinigameDropCombi::ClearSurface(DropSurface& surface) {
  for (DROP_ITEMSET* entry : surface.contents)
    if (entry->item && entry->item->Visible) entry->item->SetVisible(false);
  surface.contents.clear();
}

void HOMMinigameDropCombi::Verify(DROP_ITEMSET* entry) {
  if (!entry) {
    PROGRAMMER_ASSERT(false);
    return;
  }
  if (!surfaceCombi) {
    DropSurface* holder = SurfaceHolding(entry);
    if (IsGoal(entry)) {
      // Undoes the deactivation ApplyProperty made for a singleActive surface.
      if (holder && holder->singleActive && holder->entry->item) holder->entry->item->SetActive(true);
      entry->isCorrect = true;
      SignalCorrect(entry->item, true);
      if (clearOnCorrect && entry->item) entry->item->SetVisible(false);
      return;
    }
    if (holder) {
      TakeOff(*holder, entry);
      if (entry->item) entry->item->SetVisible(false);
      if (holder->entry->item) holder->entry->item->SetActive(true);
    }
    OnItemWrong(entry->item);
    return;
  }
  DropSurface* surface = SurfaceHolding(entry);
  if (!surface) surface = SurfaceOf(entry);
  if (!surface) return;
  // With recipes "a+b" for s and "s+c" for goal g, contents {a, b} become {s}; after c is laid,
  // {s, c} yields g. The first matching recipe decides.
  std::vector<std::string> values;
  for (const DROP_ITEMSET* placed : surface->contents) values.push_back(placed->property);
  for (const COMBINATION& combination : combinations) {
    DROP_ITEMSET* result = FindEntryByName(combination.owner);
    if (!result || IsVerifiedGoal(result) || IsDisabled(result->property) || !Matches(combination, values)) continue;
    const bool goal = IsGoal(result);
    if (goal) {
      if (result->item) result->item->SetVisible(true);
      result->isCorrect = true;
      SignalCorrect(result->item, true);
      surface->disabled.push_back(result->property);
    }
    // A step of a chain takes the place of what made it, so that the next
    // ingredient meets the step alone.
    if (!goal && !result->isSource) {
      // Clearing must come before showing: the result may already lie on the surface and would be
      // hidden again.
      ClearSurface(*surface);
      if (result->item) result->item->SetVisible(true);
    }
    if (!result->isSource && std::find(surface->contents.begin(), surface->contents.end(), result) ==
                                 surface->contents.end())
      surface->contents.push_back(result);
    // A goal that is not a source was just added to the contents, so it is hidden along with its
    // ingredients.
    if (goal && clearOnCorrect) ClearSurface(*surface);
    return;
  }
  // No recipe fits, so the whole surface is emptied, not just the last piece laid.
  if (surface->entry) OnItemWrong(surface->entry->item);
  if (wrongCombiTooltip && room) room->ShowMessage(GetName() + "_wrong_combi", 4.0f, 0);
  ClearSurface(*surface);
}

void HOMMinigameDropCombi::Solve() {
  // Reveals the hidden entries still marked incorrect, without SignalCorrect and without touching
  // the surfaces.
  for (const auto& set : itemSets) {
    if (!set->item || set->isCorrect || set->item->Visible) continue;
    set->isCorrect = true;
    set->item->SetVisible(true);
  }
}

void HOMMinigameDropCombi::OnItemWrong(HOMItem* item) {
  // Calls HOMMinigameBase directly, so the HOMMinigameColorDropper override does not run.
  HOMMinigameBase::OnItemWrong(item);
  if (room) room->ShowMessage(GetName() + "_wrong", 4.0f, 0);
}

void HOMMinigameDropCombi::Stop() {
  // Emptied first, so no queued pointer is left while the base class stops.
  pending.clear();
  HOMMinigameColorDropper::Stop();
  plans.clear();
}

}  // namespace hom
