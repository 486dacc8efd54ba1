/*
 * Keeps the live and the selected items as two lists of plain pointers and tells subscribers about
 * changes. An item joins the live list on creation and leaves both lists before its destroyed
 * event fires. The second part holds one replaceable global hook whose default answers let the
 * caller carry on; the third refreshes a map preview when its target or area changes or a refresh
 * is forced.
 */
#include "hom/play/item/hom_item_registry.h"

#include <algorithm>

#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"

namespace hom {

HOMItemRegistry& HOMItemRegistry::Instance() {
  static HOMItemRegistry registry;
  return registry;
}

void HOMItemRegistry::OnItemCreated(HOMItem* item) {
  liveItems_.push_back(item);
  events_[kCreated].Fire(item);
}

void HOMItemRegistry::OnItemDestroyed(HOMItem* item) {
  // The old value is put back instead of false, so a listener that destroys a second item does not
  // end the first one's destroying state. While the flag is set, deselection fires no event.
  const bool was = destroying_;
  destroying_ = true;
  SetSelected(item, false);
  auto it = std::find(liveItems_.begin(), liveItems_.end(), item);
  if (it != liveItems_.end()) liveItems_.erase(it);
  events_[kDestroyed].Fire(item);
  destroying_ = was;
}

void HOMItemRegistry::SetSelected(HOMItem* item, bool on) {
  if (!item) return;
  auto it = std::find(selectedItems_.begin(), selectedItems_.end(), item);
  if (on) {
    if (it != selectedItems_.end()) return;
    selectedItems_.push_back(item);
    events_[kSelected].Fire(item);
    return;
  }
  if (it == selectedItems_.end()) return;
  selectedItems_.erase(it);
  if (!destroying_) events_[kDeselected].Fire(item);
}

bool HOMItemRegistry::IsSelected(const HOMItem* item) const { return ContainsPointer(selectedItems_, item); }

void HOMItemRegistry::ClearSelection(const HOMRoom* room, bool notify) {
  if (selectedItems_.empty()) return;
  if (!room && !notify) {
    selectedItems_.clear();
    return;
  }
  for (size_t i = selectedItems_.size(); i-- > 0;) {
    // A listener may have shortened the list: with five selected, if the call for index 4 leaves
    // two, indices 3 and 2 are skipped and the walk goes on at 1.
    if (i >= selectedItems_.size()) continue;
    HOMItem* item = selectedItems_[i];
    if (room && item->Room != room) continue;
    selectedItems_.erase(selectedItems_.begin() + static_cast<std::ptrdiff_t>(i));
    if (notify) events_[kDeselected].Fire(item);
  }
}

bool HOMItemRegistry::ContainsPointer(const std::vector<HOMItem*>& list, const HOMItem* pointer) {
  return pointer && std::find(list.begin(), list.end(), pointer) != list.end();
}

HOMItem* HOMItemRegistry::FindItemByName(const std::vector<HOMItem*>& list, const std::string& name,
                                         bool byDataName) {
  for (HOMItem* item : list) {
    if (!item) continue;
    // An item without a record is matched by its own Name even when byDataName is set.
    const std::string& own = byDataName && item->Info ? item->Info->name : item->Name;
    if (util::EqualsNoCase(own, name)) return item;
  }
  return nullptr;
}

// ---------------------------------------------------------------- intercept

HOMIntercept* HOMIntercept::instance_ = nullptr;

HOMIntercept::HOMIntercept() { instance_ = this; }

HOMIntercept::~HOMIntercept() {
  // If B was made after A, deleting A leaves B installed; deleting B leaves none, as A is not put
  // back.
  if (instance_ == this) instance_ = nullptr;
}

bool HOMIntercept::InterceptInventoryItem(const ItemInfo* itemData, HOMInventory* inventory) {
  (void)itemData;
  (void)inventory;
  return false;
}

bool HOMIntercept::InterceptInfoClick(const ItemInfo* itemData, int32_t flag) {
  (void)itemData;
  (void)flag;
  return false;
}

bool HOMIntercept::InterceptItemClick(HOMItem* item, int32_t flag) {
  if (!item || !item->Info) return false;
  // Overriding InterceptInfoClick alone therefore also catches clicks on items that have a record.
  return InterceptInfoClick(item->Info, flag);
}

bool HOMIntercept::InterceptTooltip(HOMItem* item, HOMGameState* gameState) {
  (void)item;
  (void)gameState;
  return false;
}

bool HOMIntercept::InterceptHover(HOMItem* item) {
  (void)item;
  return false;
}

// ---------------------------------------------------------------- map preview

namespace {

// The shown value changes unless it is the same and not forced; the last
// non-empty one shown is kept as the previous one.
template <class T>
bool ChangeShown(T& shown, T& previous, T next, bool force) {
  if (next == shown && !force) return false;
  // Showing 5, then 0, then 7 leaves 5 as the previous value, because an empty value is not
  // remembered.
  if (shown && shown != previous) previous = shown;
  shown = next;
  return true;
}

}  // namespace

void HOMMapPreview::SetTarget(int32_t target, bool force) {
  if (ChangeShown(target_, previousTarget_, target, force)) Refresh();
}

void HOMMapPreview::SetArea(MapAreaInfo* area, bool force) {
  if (ChangeShown(area_, previousArea_, area, force)) Refresh();
}

}  // namespace hom
