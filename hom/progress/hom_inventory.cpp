#include "hom/progress/hom_inventory.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

std::unique_ptr<HOMInventory>& DefaultInventory() {
  static std::unique_ptr<HOMInventory> inventory;
  return inventory;
}

const ItemInfo* FindRecord(const std::string& name) {
  ItemData* items = ItemData::Instance();
  return items ? items->Find(name) : nullptr;
}

std::string Formatted(const std::string& format, int32_t index) {
  char buffer[128];
  std::snprintf(buffer, sizeof(buffer), format.c_str(), index);
  return buffer;
}

}  // namespace

HOMInventory::HOMInventory() = default;
HOMInventory::~HOMInventory() = default;

HOMInventory* HOMInventory::Instance() {
  std::unique_ptr<HOMInventory>& inventory = DefaultInventory();
  if (!inventory) inventory = std::make_unique<HOMInventory>();
  return inventory.get();
}

void HOMInventory::DestroyDefault() { DefaultInventory().reset(); }

void HOMInventory::Tick(float dt) { (void)dt; }

HOMInventory::Entry* HOMInventory::FindEntry(const std::string& name) {
  for (auto& entry : entries_)
    if (util::EqualsNoCase(entry->name, name)) return entry.get();
  return nullptr;
}

bool HOMInventory::HasItem(const std::string& name, bool countAboveZero, bool fullSet) {
  Entry* entry = FindEntry(name);
  if (!entry) return false;
  if (countAboveZero && entry->count <= 0) return false;
  if (fullSet && entry->info && !entry->info->isMultiItem && entry->count < entry->info->maxQuantity) return false;
  return true;
}

bool HOMInventory::CanAdd(const std::string& name) {
  if (suspended_) return false;
  Entry* entry = FindEntry(name);
  return !entry || !entry->info || entry->count < entry->info->maxQuantity;
}

void HOMInventory::AddItem(const std::string& name, bool flag, int32_t count) {
  (void)flag;
  const ItemInfo* info = FindRecord(name);
  if (!info) {
    LOG(MSG_BADDATA) << "Can't add " << name << " to inventory because item data doesn't exist!!!";
    return;
  }
  Entry* entry = FindEntry(name);
  if (!entry) {
    entries_.push_back(std::make_unique<Entry>());
    entry = entries_.back().get();
    entry->info = info;
    entry->name = info->name;
  }
  entry->count = std::min(entry->count + std::max(count, 1), std::max(info->maxQuantity, 1));
  Changed();
}

void HOMInventory::RemoveEntry(Entry* entry) {
  HOMDragItem& drag = HOMDragItem::Instance();
  if (drag.GetHeld() == entry->info) drag.Release(false, false);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; }),
                 entries_.end());
}

bool HOMInventory::UseItem(const std::string& name, bool wholeStack, bool useUp) {
  if (suspended_) return false;
  Entry* entry = FindEntry(name);
  if (!entry || entry->count <= 0) return false;
  if (entry->tempCount > 0 || entry->tempUses > 0) {
    // The temporary removal already took this use.
    entry->tempCount = entry->tempUses = 0;
    Changed();
    return true;
  }
  const int32_t reuse = entry->info ? std::max(entry->info->reuseQuantity, 1) : 1;
  if (wholeStack) {
    entry->count = 0;
  } else if (useUp) {
    entry->useCount = 0;
    --entry->count;
  } else if (++entry->useCount >= reuse) {
    entry->useCount = 0;
    --entry->count;
  }
  if (entry->count <= 0) RemoveEntry(entry);
  Changed();
  return true;
}

bool HOMInventory::UseItemTemporarily(const std::string& name, bool flag) {
  (void)flag;
  Entry* entry = FindEntry(name);
  if (!entry || entry->count <= 0) return false;
  const int32_t reuse = entry->info ? std::max(entry->info->reuseQuantity, 1) : 1;
  if (++entry->useCount >= reuse) {
    entry->useCount = 0;
    --entry->count;
    ++entry->tempCount;
  } else {
    ++entry->tempUses;
  }
  Changed();
  return true;
}

void HOMInventory::ShowItem(const std::string& name) {
  if (Entry* entry = FindEntry(name)) entry->hidden = false;
  Relayout();
}

void HOMInventory::Refresh(bool now, bool later) {
  (void)now;
  (void)later;
  Relayout();
}

int32_t HOMInventory::ToggleContainer(const std::string& name) {
  Entry* entry = FindEntry(name);
  if (!entry || !entry->info || entry->info->containerSize <= 0) return 0;
  entry->open = !entry->open;
  Relayout();
  return entry->open ? 1 : -1;
}

bool HOMInventory::PutIntoContainer(const ItemInfo* item, const std::string& container) {
  Entry* box = FindEntry(container);
  if (!item || !box || !box->info || box->info->containerSize <= 0) return false;
  if (static_cast<int32_t>(box->contents.size()) >= box->info->containerSize) return false;
  if (!FindEntry(item->name) || util::EqualsNoCase(item->name, container)) return false;
  box->contents.push_back(item->name);
  Relayout();
  return true;
}

void HOMInventory::Changed() {
  Relayout();
  OnChanged.Fire(this);
}

void HOMInventory::BindPanel(ui::UIWidget* panel) {
  slots_.clear();
  if (panel) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    const std::string format = policy ? policy->GetInventorySlotFormat() : "inv_slot%i";
    for (int32_t i = 1;; ++i) {
      ui::UIWidget* slot = panel->FindChild(Formatted(format, i));
      if (!slot) break;
      slots_.push_back(slot);
    }
  }
  Relayout();
}

void HOMInventory::Relayout() {
  shown_.clear();
  auto inContainer = [this](const Entry& e) {
    for (const auto& box : entries_)
      for (const std::string& name : box->contents)
        if (!box->open && util::EqualsNoCase(name, e.name)) return true;
    return false;
  };
  const ItemInfo* held = HOMDragItem::Instance().GetHeld();
  for (const auto& entry : entries_) {
    if (entry->count <= 0 || inContainer(*entry)) continue;
    shown_.push_back(entry.get());
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string iconFormat = policy ? policy->GetInventorySlotIconFormat() : "inv_slot%i_icon";
  const std::string countFormat = policy ? policy->GetInventorySlotQuantityFormat() : "inv_slot%i_quantity";
  for (size_t i = 0; i < slots_.size(); ++i) {
    Entry* entry = i < shown_.size() ? shown_[i] : nullptr;
    const bool visible = entry && !entry->hidden && entry->info != held;
    if (ui::UIWidget* icon = slots_[i]->FindChild(Formatted(iconFormat, static_cast<int32_t>(i + 1)))) {
      if (visible) icon->SetImageSlot(0, IconPath(entry->info));
      icon->SetVisible(visible);
    }
    if (ui::UIWidget* count = slots_[i]->FindChild(Formatted(countFormat, static_cast<int32_t>(i + 1)))) {
      const bool showCount = visible && entry->info && entry->info->maxQuantity > 1;
      if (showCount && policy) count->SetText(policy->FormatQuantity(entry->count, entry->info->maxQuantity, true));
      count->SetVisible(showCount);
    }
  }
}

HOMInventory::Entry* HOMInventory::EntryAt(const math::Vec2& point) {
  for (size_t i = 0; i < slots_.size() && i < shown_.size(); ++i)
    if (slots_[i]->IsShownInTree() && slots_[i]->ContainsPoint(point)) return shown_[i];
  return nullptr;
}

std::string HOMInventory::IconPath(const ItemInfo* info) {
  if (!info) return std::string();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string name = policy ? policy->GetInventoryIconName(info->name, 1) : "icon_" + info->name + "_sm";
  return "ui_img/" + name + ".png";
}

// ---- the held item

HOMDragItem& HOMDragItem::Instance() {
  static HOMDragItem drag;
  return drag;
}

void HOMDragItem::PickUp(const ItemInfo* info) {
  held_ = info;
  HOMInventory::Instance()->Relayout();
}

void HOMDragItem::Release(bool returnIt, bool animate) {
  (void)returnIt;
  (void)animate;
  if (!held_) return;
  held_ = nullptr;
  HOMInventory::Instance()->Relayout();
}

HOMItem* HOMDragItem::HitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode) {
  if (HOMItem* queued = HOMInteractionQueue::Instance().TakeCurrentItem(!hover)) return queued;
  if (!room) return nullptr;
  heldMode_ = heldMode;
  HOMItem* hit = room->HitTestItems(point);
  heldMode_ = false;
  return hit;
}

HOMInventory::Entry* HOMDragItem::SlotItemAt(const math::Vec2& point) {
  return HOMInventory::Instance()->EntryAt(point);
}

void HOMDragItem::Draw(const math::Vec2& pointer) {
  if (!held_) return;
  const std::string image = HOMInventory::IconPath(held_);
  if (image != spriteImage_) {
    sprite_.LoadImage(image);
    spriteImage_ = image;
  }
  if (!sprite_.HasImage()) return;
  math::Vec2 size;
  sprite_.GetImageSize(size, 1.0f);
  sprite_.size = size;
  sprite_.pos = pointer - size * 0.5f;
  sprite_.Draw();
}

void HOMDragItem::Reset() {
  held_ = nullptr;
  sprite_.Release();
  spriteImage_.clear();
}

}  // namespace hom
