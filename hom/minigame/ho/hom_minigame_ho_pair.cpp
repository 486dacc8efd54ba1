/*
 * Runs a hidden-object list in which whole sets, not single objects, are found. DrawUpList draws
 * sets from the item list's rows and gives each of their objects an entry; RebuildSets groups the
 * unfound entries again after a load. OnItemClick starts a set by pointing currentSet at it, adds
 * to the selection and hands the finished set to CompleteSet, which marks its entries and removes
 * it. The sets vector owns the unfinished sets and currentSet only points into it, so currentSet
 * has to be cleared before its set is destroyed. The drag display needs RenderBack and RenderTop
 * to run as a pair.
 */
#include "hom/minigame/ho/hom_minigame_ho_pair.h"

#include <algorithm>
#include <cstdlib>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"

namespace hom {

namespace {

using SetList = std::vector<std::unique_ptr<HOMMinigameHOPair::HO_PAIRSET>>;

// Finds the set by name or appends a new one. The returned pointer stays good while the vector
// grows, because each set is allocated on its own. Objects are added in row order, so a set's
// front object comes from its first usable row.
HOMMinigameHOPair::HO_PAIRSET* SetNamed(SetList& sets, const std::string& name) {
  for (const auto& set : sets)
    if (set->name == name) return set.get();
  sets.push_back(std::make_unique<HOMMinigameHOPair::HO_PAIRSET>());
  sets.back()->name = name;
  return sets.back().get();
}

bool Contains(const std::vector<HOMItem*>& objects, const HOMItem* item) {
  return std::find(objects.begin(), objects.end(), item) != objects.end();
}

// Where the object that follows the cursor is drawn, and where it stays
// when its set is completed: centred under the cursor, moved by the grab.
math::Vec2 UnderCursor(const HOMItem* item) {
  const HOMDragItem* held = HOMDragItem::Instance();
  const math::Vec2 offset = held ? held->GetGrabOffset() : math::Vec2(0.0f, 0.0f);
  // Half the scaled size is taken off to get the corner from the centre: with the cursor at x 0.5,
  // a width of 0.2 and a scale of 1.5, the object starts at 0.5 - 0.15 = 0.35 before the grab
  // offset is added.
  return input::Mouse::Instance().GetPosition(0) - item->Size * item->Scale * 0.5f + offset;
}

}  // namespace

HOMMinigameBase* HOMMinigameHOPair::Create(HOMRoom* room) { return new HOMMinigameHOPair(room); }
HOMMinigameBase* HOMMinigameHOMultiPair::Create(HOMRoom* room) { return new HOMMinigameHOMultiPair(room); }

void HOMMinigameHOPair::ReadOptions() {
  HOMMinigameHO::ReadOptions();
  // The fallback of -1 makes a missing option read as off, as does an explicit 0.
  toggleSelection = GetParamFloat("ToggleSelection", -1.0f) > 0.0f;
  resetOnWrong = GetParamFloat("ResetOnWrong", -1.0f) > 0.0f;
  hintPair = GetParamFloat("HintPair", -1.0f) > 0.0f;
  clickDrag = GetParamFloat("ClickDrag", -1.0f) > 0.0f;
  dragPrimary = GetParamFloat("DragPrimary", -1.0f) > 0.0f;
  useActivateSound = GetParamFloat("UseActivateSound", -1.0f) > 0.0f;
  // Checked after the options are read, so the click, hint and drawing code meets ClickDrag only
  // with plain pairs.
  if (clickDrag && IsMultiPair()) {
    clickDrag = false;
    LOG(MSG_BADDATA) << "ClickDrag and multipair behavior is not compatible!!";
  }
}

// ---- the list

void HOMMinigameHOPair::DrawUpList() {
  if (!info || !room || !itemList) return;
  GroupLineCount() = 0;
  PartCount() = 0;
  // Cleared together with the sets it points into; left alone, it would dangle after the next
  // line.
  currentSet = nullptr;
  sets.clear();
  SetList statics;
  SetList others;
  for (const auto& row : itemList->entries) {
    if (!row) continue;
    if (row->customData.empty()) {
      LOG(MSG_BADDATA) << "Warning: Itemlist item " << row->item << " does not have any CustomData!!";
      continue;
    }
    if (row->isExternal || row->isGroup) {
      LOG(MSG_BADDATA) << "Warning: HO Pairs minigame does not support IsExternal or IsGroup for item " << row->item
                       << " !!";
      continue;
    }
    HOMItem* item = room->FindItem(row->item);
    if (!item) {
      LOG(MSG_BADDATA) << "Warning: Could not find item " << row->item << " in room!!";
      continue;
    }
    // Static and other rows are grouped apart even under the same name. A pair with one static row
    // and one ordinary row therefore becomes two sets of one object, and each is dropped as
    // incomplete if it is drawn.
    HO_PAIRSET* set = SetNamed(row->isStatic ? statics : others, row->customData);
    // A plain pair keeps its first two usable rows; a third row of the same name is logged and
    // left out.
    if (!IsMultiPair() && set->objects.size() >= 2) {
      LOG(MSG_BADDATA) << "Warning: Item pair " << set->name << " has more than 2 items!!";
      continue;
    }
    set->objects.push_back(item);
  }
  std::vector<HOMItem*> picked;
  // A set's row count bounds the loop: every turn takes a set out.
  int32_t wanted = info->itemC;
  // Static sets are used up before any other is drawn. With an ItemC of 3, two complete static
  // sets and five others, both static sets get in and one of the five is picked at random. An
  // incomplete set is thrown away without lowering the count, so another is drawn in its place;
  // when the sets run out the list is simply shorter.
  while (wanted > 0 && !(statics.empty() && others.empty())) {
    SetList& from = statics.empty() ? others : statics;
    const size_t at = static_cast<size_t>(std::rand()) % from.size();
    std::unique_ptr<HO_PAIRSET> set = std::move(from[at]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    if (set->objects.size() < 2) {
      LOG(MSG_BADDATA) << "Warning!! Item pair " << set->name << " is incomplete!!";
      continue;
    }
    picked.insert(picked.end(), set->objects.begin(), set->objects.end());
    sets.push_back(std::move(set));
    --wanted;
  }
  // Nothing complete was drawn. The entries are left as they were, and setupFailed makes
  // OnItemClick turn down every click.
  if (picked.empty()) {
    LOG(MSG_BADDATA) << "No suitable items found for HO Pair game " << GetName() << " !!";
    setupFailed = true;
    return;
  }
  // Every object is an entry of its own: no group gathering.
  items.clear();
  groups.clear();
  ExternalCount() = 0;
  for (HOMItem* item : picked) {
    auto entry = std::make_unique<HO_ITEM>();
    entry->item = item;
    entry->record = item->Info;
    items.push_back(std::move(entry));
  }
}

// Looks through unfinished sets only, so the objects of a completed set give null.
HOMMinigameHOPair::HO_PAIRSET* HOMMinigameHOPair::FindSet(HOMItem* item) {
  for (const auto& set : sets)
    if (Contains(set->objects, item)) return set.get();
  return nullptr;
}

// First means first in the set's row order, not first clicked: in a larger set where the second
// object was selected before the first, the first one is returned.
HOMItem* HOMMinigameHOPair::FirstSelected(const HO_PAIRSET* set) {
  if (!set) return nullptr;
  for (HOMItem* item : set->objects)
    if (item && item->IsSelected()) return item;
  return nullptr;
}

// ---- selection

bool HOMMinigameHOPair::GetItemState(HOMItem* item, int32_t& flags) {
  // The base fills the flags first and the selected flag is added on top. A member of an
  // unfinished set counts as listed even when the base says otherwise.
  const bool listed = HOMMinigameHO::GetItemState(item, flags);
  if (!item || !FindSet(item)) return listed;
  if (item->IsSelected()) flags |= kItemSelected;
  return true;
}

// The selection lives on the item: the glow set here is what the other methods read back through
// IsSelected, and no separate list of selected objects is kept.
void HOMMinigameHOPair::Select(HOMItem* item) {
  item->SetGlow(true, true, false, std::string());
  if (useActivateSound) HOMAudioManager::Instance().PlayItemEvent(item, kSelectSound, false);
}

void HOMMinigameHOPair::Deselect(HOMItem* item) {
  item->SetGlow(false, false, false, std::string());
  if (useActivateSound) HOMAudioManager::Instance().PlayItemEvent(item, kDeselectSound, false);
}

// Goes through Deselect, so with UseActivateSound each dropped object plays its sound. Stop and
// Solve clear the glow directly and stay silent.
void HOMMinigameHOPair::DropSelection() {
  if (currentSet)
    for (HOMItem* item : currentSet->objects)
      if (item && item->IsSelected()) Deselect(item);
  currentSet = nullptr;
}

// Marks every object of the set as found and then destroys the set. The caller must have cleared
// currentSet before, and must not touch the pointer it passed in afterwards.
void HOMMinigameHOPair::CompleteSet(HO_PAIRSET* set) {
  for (HOMItem* item : set->objects) {
    auto entry = std::find_if(items.begin(), items.end(), [&](const auto& e) { return e->item == item; });
    if (!item || entry == items.end()) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    item->SetGlow(false, false, false, std::string());
    (*entry)->found = true;
    OnItemFound(item, nullptr);
    if (itemAnim) itemAnim->HideItem(item, 0);
  }
  // Erased last, because the loop above still walks the set's own object vector.
  auto at = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.get() == set; });
  if (at != sets.end()) sets.erase(at);
}

int32_t HOMMinigameHOPair::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLock)) return kNotHandled;
  // A click during the end effect only finishes the effect; it never reaches the objects.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kRefused;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  if (IsItemBusy(item, 0)) return kRefused;
  // The rules come before the set logic: they can refuse the click or deal with it completely.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kRefused;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  if (!item->Info) {
    WrongClick(item);
    return kRefused;
  }
  // Only unfound entries take part, so objects already found are passed on as not handled.
  const bool listed =
      std::any_of(items.begin(), items.end(), [&](const auto& entry) { return !entry->found && entry->item == item; });
  if (!listed) return kNotHandled;
  if (!IsItemFree(item)) return kRefused;
  if (currentSet) {
    const bool selected = item->IsSelected();
    if (!selected && Contains(currentSet->objects, item)) {
      // The clicked object is still unselected here and counts itself. In a set of three with one
      // selected, the second click counts 2 and only selects; the third counts 1 and completes the
      // set. With one half of a pair selected, the other half counts 1 and completes it at once.
      const auto unselected = std::count_if(currentSet->objects.begin(), currentSet->objects.end(),
                                            [](HOMItem* o) { return o && !o->IsSelected(); });
      if (unselected > 1) {
        Select(item);
        UpdateUI();
        return kHandled;
      }
      // While dragged, the object was only drawn at the cursor and its real position never
      // changed. It is moved there now, or it would jump back once it stops following.
      if (clickDrag)
        if (HOMItem* follower = FirstSelected(currentSet)) follower->SetPosition(UnderCursor(follower), true);
      for (HOMItem* object : currentSet->objects)
        if (object) SignalCorrect(object, true);
      // currentSet is let go first, since CompleteSet frees the set it points to.
      HO_PAIRSET* done = currentSet;
      currentSet = nullptr;
      CompleteSet(done);
      UpdateUI();
      return kHandled;
    }
    // Unselected members of the current set were dealt with above, so this object belongs to
    // another set. Without ResetOnWrong the selection survives the mistake.
    if (!selected) {
      OnItemWrong(item);
      if (resetOnWrong) DropSelection();
      UpdateUI();
      return kRefused;
    }
    if (toggleSelection) {
      Deselect(item);
      currentSet = nullptr;
      UpdateUI();
      return kHandled;
    }
    UpdateUI();
    return kRefused;
  }
  // Nothing is started yet, so this click opens a set. With ClickDrag and DragPrimary only the
  // set's front object may do so; its partner is refused until then.
  HO_PAIRSET* set = FindSet(item);
  if (!set || (clickDrag && dragPrimary && set->objects.front() != item)) {
    UpdateUI();
    return kRefused;
  }
  currentSet = set;
  Select(item);
  UpdateUI();
  return kHandled;
}

// A closed list leaves no object glowing as selected in the room.
void HOMMinigameHOPair::Stop() {
  if (currentSet)
    for (HOMItem* item : currentSet->objects)
      if (item && item->IsSelected()) item->SetGlow(false, false, false, std::string());
  currentSet = nullptr;
  // A stop that falls between RenderBack and RenderTop would otherwise leave the followed object
  // invisible.
  if (dragged_) dragged_->TempInvisible = false;
  dragged_ = nullptr;
  HOMMinigameHO::Stop();
}

void HOMMinigameHOPair::OnEmptyClick() {
  if (currentSet && resetOnWrong) DropSelection();
  HOMMinigameHO::OnEmptyClick();
}

void HOMMinigameHOPair::Solve() {
  // During the end effect a call only finishes that effect; the entries are not touched.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return;
  }
  if (currentSet)
    for (HOMItem* item : currentSet->objects)
      if (item && item->IsSelected()) item->SetGlow(false, false, false, std::string());
  currentSet = nullptr;
  // Entries are marked directly, without CompleteSet, so no find is reported and no object is
  // hidden here.
  for (const auto& entry : items) entry->found = true;
  for (const auto& entry : groups) entry->found = entry->required;
  UpdateUI();
}

// ---- saved state

bool HOMMinigameHOPair::RebuildSets() {
  sets.clear();
  currentSet = nullptr;
  for (const auto& entry : items) {
    if (entry->found || !entry->record) continue;
    const ItemListEntry* row = nullptr;
    const bool known = FindListEntry(entry->record->name, &row, true) && row && !row->customData.empty();
    HO_PAIRSET* set = known ? SetNamed(sets, row->customData) : nullptr;
    if (!set || !entry->item || (!IsMultiPair() && set->objects.size() >= 2)) {
      LOG(MSG_BADDATA) << "Invalid item " << entry->record->name << " loaded for minigame " << GetName() << " !!";
      sets.clear();
      return false;
    }
    set->objects.push_back(entry->item);
  }
  return true;
}

bool HOMMinigameHOPair::LoadState(const MinigameInfo* record) {
  // The base has to load first, because the sets are rebuilt from the entries it restores. If the
  // rebuild fails, the room is reset and updated before the failure is reported.
  if (!HOMMinigameHO::LoadState(record)) return false;
  if (RebuildSets()) return true;
  if (room) {
    room->ResetRoom();
    room->UpdateItems();
  }
  return false;
}

// ---- hints

int32_t HOMMinigameHOPair::GiveHint(int32_t kind) {
  (void)kind;
  return GiveHintTo(nullptr);
}

// Returns 0 when no hint is given here and 2 when one is. A started set is always hinted towards
// its completion; no other set is considered until it is done or dropped.
int32_t HOMMinigameHOPair::GiveHintTo(std::unique_ptr<HOMGameItem>* out) {
  if (IsEndEffectRunning(false) || HOMInteractionManager::Instance().IsLocked(kHintLock)) return 0;
  if (currentSet) {
    std::vector<HOMItem*> candidates;
    HOMItem* chosen = nullptr;
    for (HOMItem* item : currentSet->objects)
      if (item && !item->IsSelected() && IsItemClickable(item)) candidates.push_back(item);
    if (candidates.empty()) return 0;
    HOMItem* selected = FirstSelected(currentSet);
    // A multi set lights up its remaining objects along with a selected one, and a pair shows its
    // two halves as a combination. With ClickDrag the selected half is at the cursor, so only its
    // partner is pointed out.
    if (hintPair && selected && room) {
      if (IsMultiPair()) {
        if (!clickDrag) candidates.push_back(selected);
        room->HintItems(candidates);
      } else if (!clickDrag) {
        room->HintCombination(candidates.front(), selected);
      } else {
        room->HintItem(candidates.front(), 0);
      }
      return 2;
    }
    if (hintPair && room) {
      room->HintItems(candidates);
      return 2;
    }
    chosen = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    if (out) *out = std::make_unique<HOMGameItem>(nullptr, chosen);
    else if (room) room->HintItem(chosen, 0);
    return 2;
  }
  // When only front objects can start a set, the hint has to point at a front object, even without
  // HintPair.
  const bool primaryOnly = clickDrag && dragPrimary;
  if (hintPair || primaryOnly) {
    std::vector<HO_PAIRSET*> usable;
    for (const auto& set : sets) {
      if (primaryOnly && !(set->objects.front() && IsItemClickable(set->objects.front()))) continue;
      // A set is worth hinting only if at least two of its objects can be clicked now; otherwise
      // the plain list's hint below is used.
      const auto clickable =
          std::count_if(set->objects.begin(), set->objects.end(), [&](HOMItem* o) { return o && IsItemClickable(o); });
      if (clickable >= 2) usable.push_back(set.get());
    }
    if (!usable.empty() && room) {
      HO_PAIRSET* set = usable[static_cast<size_t>(std::rand()) % usable.size()];
      if (primaryOnly) room->HintItem(set->objects.front(), 0);
      else if (set->objects.size() > 2 || IsMultiPair()) room->HintItems(set->objects);
      else room->HintCombination(set->objects[0], set->objects[1]);
      return 2;
    }
  }
  return HOMMinigameHO::GiveHintTo(out);
}

// ---- drawing the object that follows the cursor

void HOMMinigameHOPair::RenderBack(const math::Vec2& origin, float value) {
  // Chosen anew each frame. The object is made invisible so that the base does not draw it at its
  // own place too; RenderTop must follow to undo this.
  dragged_ = clickDrag ? FirstSelected(currentSet) : nullptr;
  if (dragged_) dragged_->TempInvisible = true;
  HOMMinigameHO::RenderBack(origin, value);
}

void HOMMinigameHOPair::RenderTop(const math::Vec2& origin, float value) {
  HOMMinigameHO::RenderTop(origin, value);
  HOMItem* item = dragged_;
  dragged_ = nullptr;
  if (!item) return;
  // Visibility comes back even when a popup keeps the object from being drawn at the cursor.
  item->TempInvisible = false;
  if (HOMPopupManager::Instance().NoPopupsShown()) item->Draw(UnderCursor(item), origin, value);
}

}  // namespace hom
