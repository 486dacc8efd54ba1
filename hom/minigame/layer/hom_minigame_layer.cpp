/*
 * Runs puzzles in which a click sends one room item to the back of a pile and shifts the items
 * behind it forward. SetInfo restores saved state or builds the entries, and Start scrambles them
 * only when nothing was restored. After that, clicks change item layers through MoveToLayer, and
 * CheckFinished polls IsSolved and plays the end effect. Both sides share the entries vector,
 * whose order matters: the group kind judges by walking it, so a layer change must be followed by
 * SortEntries before judging.
 */
#include "hom/minigame/layer/hom_minigame_layer.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kLayerClickLock = 6;
// Groups, external entries and other rounds left out.
constexpr int32_t kLayerWalk = HOMMinigameBase::kListRoundOnly | HOMMinigameBase::kListExpandGroups | 4 | 1;

}  // namespace

void HOMMinigameLayerBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  LookUpItemList();
  CreateRules();
  if (record && !record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateEndEffect(false);
  if (!itemList) return;
  // Clearing fresh makes Start skip the scramble, which would otherwise disturb the restored
  // layers.
  if (LoadState(record)) fresh = false;
  else BuildEntries();
}

void HOMMinigameLayerBase::Start() {
  CreateEndEffect(false);
  if (fresh) {
    Scramble();
    if (room) room->SortItemsByLayer(true);
  }
  HOMMinigameBase::Start();
}

void HOMMinigameLayerBase::Stop() {
  // The glow goes off and the pointer is dropped before entries is cleared, because hovered points
  // at an object that entries owns.
  if (hovered && hovered->item) hovered->item->SetGlow(false, false, false, std::string());
  hovered = nullptr;
  entries.clear();
  HOMMinigameBase::Stop();
}

HOMMinigameLayerBase::LAYER_ENTRY* HOMMinigameLayerBase::FindEntry(const HOMItem* item) {
  if (!item) return nullptr;
  for (const auto& entry : entries)
    if (entry->item == item) return entry.get();
  return nullptr;
}

// Only a change of entry reaches SetGlow, so Tick can call this on each frame with the same
// candidate.
void HOMMinigameLayerBase::SetHovered(LAYER_ENTRY* entry) {
  if (entry == hovered) return;
  if (hovered && hovered->item) hovered->item->SetGlow(false, false, false, std::string());
  hovered = entry;
  if (hovered && hovered->item) hovered->item->SetGlow(true, false, false, std::string());
}

void HOMMinigameLayerBase::Tick(float dt) {
  if (IsEndEffectRunning(false)) {
    SetHovered(nullptr);
  } else if (room) {
    HOMItem* hit = room->HitTestItems(input::Mouse::Instance().GetPosition(0));
    LAYER_ENTRY* candidate = nullptr;
    if (hit)
      for (const auto& entry : entries)
        if (entry->item == hit && IsEntryUsable(*entry)) {
          candidate = entry.get();
          break;
        }
    SetHovered(candidate);
  }
  HOMMinigameBase::Tick(dt);
}

// Works in stages over several calls: a solved board wins, then the end effect starts once nothing
// is busy, and later calls report whether that effect is done. The call that starts the effect
// still returns false.
bool HOMMinigameLayerBase::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    if (IsSolved()) Win();
    if (!over) return false;
  }
  if (!IsBusy()) {
    StartEndEffect(false);
    if (itemAnim)
      for (const auto& entry : entries)
        if (entry->item && entry->item->IsVisible()) itemAnim->FinishItem(entry->item, 1, nullptr);
    if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  }
  return false;
}

void HOMMinigameLayerBase::UpdateUI() {
  if (!ui) return;
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  std::vector<HOMItem*> items;
  // Null items are pushed too, so that an index handed to the label callback matches the same
  // position in entries.
  for (const auto& entry : entries) items.push_back(entry->item);
  int32_t count = 0;
  BuildItemLabels(items, count, nullptr, nullptr, [](int32_t index, HOListEntry& record, HOMMinigameBase* self) {
    auto* layer = static_cast<HOMMinigameLayerBase*>(self);
    if (index >= 0 && static_cast<size_t>(index) < layer->entries.size())
      record.found = layer->IsEntryCorrect(*layer->entries[static_cast<size_t>(index)]);
  });
  if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
}

int32_t HOMMinigameLayerBase::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kLayerClickLock)) return 0;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return 3;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return 3;
  // The rules come before the move: they can refuse the click (3) or use it up themselves (1), and
  // in both cases the pile stays as it is.
  if (rules) {
    if (!rules->AllowItemClick(item)) return 3;
    if (rules->HandleItemClick(item)) return 1;
  }
  LAYER_ENTRY* entry = FindEntry(item);
  if (!entry || !IsEntryUsable(*entry)) return 0;
  SetHovered(nullptr);
  const int32_t lowest = GetMinLayer();
  // An item already on the lowest layer has nowhere to go, so the click counts as no move.
  if (item->Layer == lowest) return 0;
  MoveToLayer(*entry, lowest);
  return 1;
}

bool HOMMinigameLayerBase::GetItemState(HOMItem* item, int32_t& flags) {
  LAYER_ENTRY* entry = FindEntry(item);
  if (!entry) return false;
  if (IsEntryCorrect(*entry)) flags |= kItemCorrect;
  if (IsEntryUsable(*entry)) flags |= kItemClickable;
  return true;
}

void HOMMinigameLayerBase::ComputeLayerRange() {
  int32_t low = 9999, high = -9999;
  bool any = false;
  for (const auto& entry : entries) {
    if (!entry->item) continue;
    any = true;
    low = std::min(low, entry->item->Layer);
    high = std::max(high, entry->item->Layer);
  }
  // Without items the sentinels would remain as an inverted range, 9999 to -9999, so both ends
  // become 0.
  if (!any) {
    LOG(MSG_WARNING) << "Warning!!! No items or invalid layering of minigame " << GetName() << " !!!";
    low = high = 0;
  }
  minLayer = low;
  maxLayer = high;
}

HOMMinigameLayerBase::LAYER_ENTRY* HOMMinigameLayerBase::AddEntry(const std::string& name,
                                                                  const ItemListEntry* listEntry) {
  HOMItem* item = room ? room->FindItem(name) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Warning! Could not find item " << name << " for minigame " << GetName() << " !!!";
    return nullptr;
  }
  // The item's present layer is recorded as its start layer, so entries must be added before the
  // scramble. Each entry has its own allocation, so the returned pointer survives growth and
  // sorting of the vector.
  entries.push_back(std::make_unique<LAYER_ENTRY>(LAYER_ENTRY{item, listEntry, item->Layer}));
  item->SetActive(true);
  return entries.back().get();
}

void HOMMinigameLayerBase::SortEntries() {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const int32_t la = a->item ? a->item->Layer : -99999;
    const int32_t lb = b->item ? b->item->Layer : -99999;
    return la > lb;
  });
}

// Meant for moves downward. Walking from high to low, each item between the old and the new layer
// takes the layer last vacated. With layers 5, 4, 3, 2 and the item on 4 sent to 2, the item on 3
// goes to 4, the one on 2 goes to 3, and the moved item takes 2; the one on 5 is skipped.
void HOMMinigameLayerBase::MoveToLayer(LAYER_ENTRY& entry, int32_t layer) {
  if (!entry.item) return;
  SortEntries();
  const int32_t from = entry.item->Layer;
  int32_t next = from;
  for (const auto& other : entries) {
    if (other.get() == &entry || !other->item) continue;
    const int32_t d = other->item->Layer;
    if (d > from) continue;
    if (d < layer) break;
    other->item->SetLayer(next, false);
    next = d;
  }
  entry.item->SetLayer(layer, false);
  // Sorted again, so that the judging walks the pile as it now lies rather
  // than as it lay before the move.
  SortEntries();
  if (room) room->SortItemsByLayer(true);
}

// ================================================================ layer groups

void HOMMinigameLayerGroup::BuildEntries() {
  entries.clear();
  ForEachListedItem(
      itemList,
      [](const std::string& name, const ItemListEntry* entry, void* user) {
        auto* self = static_cast<HOMMinigameLayerGroup*>(user);
        if (name.empty()) return;
        if (!entry || entry->customData.empty()) {
          LOG(MSG_BADDATA) << "Warning! layergroup minigame " << self->GetName() << " requires item " << name
                           << " to have CustomData!!!";
          return;
        }
        self->AddEntry(name, entry);
      },
      this, kLayerWalk);
}

// Layers are swapped in pairs, so the set of layers in use stays the same. An entry that an
// earlier swap displaced is passed over, and partners come only from later entries lying on a
// different layer.
void HOMMinigameLayerGroup::Scramble() {
  if (entries.size() < 2) return;
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    LAYER_ENTRY& e = *entries[i];
    if (!e.item || e.item->Layer != e.startLayer) continue;
    std::vector<LAYER_ENTRY*> later;
    for (size_t j = i + 1; j < entries.size(); ++j)
      if (entries[j]->item && entries[j]->item->Layer != e.startLayer) later.push_back(entries[j].get());
    if (later.empty()) continue;
    LAYER_ENTRY* f = later[static_cast<size_t>(num::CRandom::Next()) % later.size()];
    const int32_t mine = e.item->Layer;
    e.item->SetLayer(f->item->Layer, false);
    f->item->SetLayer(mine, false);
  }
}

// Stricter than IsSolved: two items of one group that have traded layers both count as incorrect
// here, though the group may still be unbroken.
bool HOMMinigameLayerGroup::IsEntryCorrect(const LAYER_ENTRY& entry) {
  return entry.item && entry.item->Layer == entry.startLayer;
}

// Judges once per move, since moved is cleared at once; a board that happens to be grouped at the
// start does not win until something moves. Walking the sorted pile, a group that returns after
// another began fails: A, A, B, A closes A at B and then meets A again, while A, A, B passes.
bool HOMMinigameLayerGroup::IsSolved() {
  if (!moved) return false;
  moved = false;
  std::string current;
  std::vector<std::string> closed;
  for (const auto& entry : entries) {
    if (!entry->item) continue;
    const std::string group = entry->listEntry ? entry->listEntry->customData : std::string();
    if (current.empty()) {
      current = group;
      continue;
    }
    if (util::EqualsNoCase(group, current)) continue;
    for (const std::string& name : closed)
      if (util::EqualsNoCase(name, group)) return false;
    closed.push_back(current);
    current = group;
  }
  return true;
}

void HOMMinigameLayerGroup::MoveToLayer(LAYER_ENTRY& entry, int32_t layer) {
  HOMMinigameLayerBase::MoveToLayer(entry, layer);
  moved = true;
}

void HOMMinigameLayerGroup::Solve() {
  for (const auto& entry : entries)
    if (entry->item) entry->item->SetLayer(entry->startLayer, false);
  SortEntries();
  if (room) room->SortItemsByLayer(true);
  // Lets the next IsSolved judge the restored pile; it passes only if the start layers themselves
  // keep each group in one run.
  moved = true;
}

}  // namespace hom
