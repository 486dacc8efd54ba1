/*
 * Fills a small note room with its text and images and closes the note when a related event
 * occurs. Start dresses the room and subscribes to the events its options call for. The static
 * handlers get the note back through the owner pointer, decide whether the event concerns it and
 * then call Leave, which raises the closing flag. Two flags remember which event sources are
 * watched, so that the destructor can detach from them.
 */
#include "hom/minigame/selection/hom_minigame_note.h"

#include <cstdio>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

HOMMinigameNote::~HOMMinigameNote() { Unsubscribe(); }

// The event sources keep a pointer to this note, so it must detach before it goes. Opened needs no
// flag of its own: Start subscribes to it only with autoClose, which also sets watchesRegistry.
// Clearing the flags makes a second call do nothing.
void HOMMinigameNote::Unsubscribe() {
  if (watchesRegistry) {
    MinigameRegistry& registry = MinigameRegistry::Instance();
    registry.Opened.Subscribe(this, nullptr);
    registry.Won.Subscribe(this, nullptr);
    registry.Deactivated.Subscribe(this, nullptr);
    watchesRegistry = false;
  }
  if (watchesInventory) {
    HOMInventory::GetRegistryEvent(HOMInventory::kUsed).Subscribe(this, nullptr);
    watchesInventory = false;
  }
}

void HOMMinigameNote::ReadOptions() {
  HOMMinigameCU::ReadOptions();
  irregularSize = GetParamFloat("IrregularSize", -1.0f) > 0.0f;
  disableText = GetParamFloat("DisableText", -1.0f) > 0.0f;
  clickThru = GetParamFloat("ClickThru", -1.0f) > 0.0f;
  autoClose = GetParamFloat("AutoClose", -1.0f) > 0.0f;
}

void HOMMinigameNote::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  // Without a record there is no item list to look up and there are no rules to create.
  if (!info) return;
  LookUpItemList();
  CreateRules();
}

// Numbers count from 1 in the key: index 0 in a note named "letter" gives "letter_note1".
void HOMMinigameNote::SetTextItem(HOMItem* item, int32_t index, int32_t count) {
  (void)count;
  if (!item) return;
  char suffix[32];
  std::snprintf(suffix, sizeof(suffix), "_note%d", index + 1);
  item->SetImage(GetName() + suffix);
}

// An image set takes precedence, with the custom data choosing the image in it; without a set the
// custom data is the image itself. With neither, the item keeps its image.
void HOMMinigameNote::SetupListItem(HOMItem* item, const ItemListEntry* entry) {
  if (!item || !entry) return;
  if (!entry->imageSet.IsEmpty()) item->SetImageIfChanged(entry->imageSet, entry->customData, false);
  else if (!entry->customData.empty()) item->SetImage(entry->customData);
}

void HOMMinigameNote::SetupTexts() {
  if (!info || !room) return;
  if (!disableText) {
    // The layer order decides the numbering, so moving a text item to another layer can change
    // which text it shows.
    room->SortItemsByLayer(true);
    std::vector<HOMItem*> texts;
    for (HOMItem* item : room->GetItems().items)
      if (item && item->GetTypeName() == "text" && AcceptsTextItem(item)) texts.push_back(item);
    const int32_t count = static_cast<int32_t>(texts.size());
    for (int32_t i = 0; i < count; ++i) SetTextItem(texts[static_cast<size_t>(i)], i, count);
  }
  // DisableText does not skip this part. It runs after the texts, so an entry that names a text
  // item has the last word on its image.
  if (!itemList) return;
  for (const auto& entry : itemList->entries) {
    if (!entry) continue;
    HOMItem* item = room->FindItem(entry->item);
    if (!item) {
      LOG(MSG_BADDATA) << entry->item << ": does not exist in room!!";
      continue;
    }
    SetupListItem(item, entry.get());
  }
}

void HOMMinigameNote::Start() {
  SetupTexts();
  HOMMinigameBase::Start();
  MinigameRegistry& registry = MinigameRegistry::Instance();
  if (clickThru || autoClose) {
    registry.Won.Subscribe(this, &OnMinigameEnded);
    registry.Deactivated.Subscribe(this, &OnMinigameEnded);
    watchesRegistry = true;
  }
  if (autoClose) registry.Opened.Subscribe(this, &OnMinigameOpened);
  // Only a note opened with a tag can be closed by an item, so the inventory is not watched
  // otherwise.
  if (!groupTag.empty()) {
    HOMInventory::GetRegistryEvent(HOMInventory::kUsed).Subscribe(this, &OnItemUsed);
    watchesInventory = true;
  }
}

// Just marks the note; nothing is destroyed inside the event call that led here.
void HOMMinigameNote::Leave() {
  if (closing) return;
  closing = true;
}

void HOMMinigameNote::OnMinigameEnded(HOMMinigameBase* sender, HOMMinigameBase*, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameNote*>(owner);
  if (!self || !sender || sender == self) return;
  const HOMRoom* parent = self->holder ? self->holder->GetParentRoom() : nullptr;
  // Reacts to a minigame in the room the note was opened from, or to the one directly below it.
  // The null test keeps a sender without a room from matching a missing parent.
  if ((parent && sender->GetRoom() == parent) || MinigameRegistry::Instance().FindBelow(self) == sender) self->Leave();
}

void HOMMinigameNote::OnMinigameOpened(HOMMinigameBase* sender, HOMMinigameBase*, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameNote*>(owner);
  // The note's own opening is ignored, or it would close itself at once.
  if (self && sender && sender != self) self->Leave();
}

void HOMMinigameNote::OnItemUsed(HOMInventory*, const ItemInfo* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameNote*>(owner);
  if (!self || !item || self->groupTag.empty()) return;
  const InteractiveItemEntry* use = InteractiveItemData::Instance()->FindActive(item->name, std::string_view());
  // The item's interaction must name both note and tag, such as "letter[desk]", ignoring case.
  if (use && util::EqualsNoCase(use->minigame, self->GetName() + "[" + self->groupTag + "]")) self->Leave();
}

}  // namespace hom
