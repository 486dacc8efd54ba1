#pragma once
// hom::HOMInventory: the player's inventory, and hom::HOMDragItem: the
// inventory item held on the cursor. Their least form: entries with counts
// and use counts kept in memory (the saved forms come with the full
// inventory), slot widgets of the in-game panel showing the entries in
// order, the held item drawn at the pointer. The room reaches both through
// its progress services (hom/play/hom_progress_services.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "ui/ui_sprite.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMInventory {
 public:
  struct Entry {
    const ItemInfo* info = nullptr;
    std::string name;
    int32_t count = 0;
    int32_t useCount = 0;
    // A temporary removal remembered until the next ordinary use.
    int32_t tempCount = 0;
    int32_t tempUses = 0;
    bool hidden = false;
    // A container shows its contents while open.
    bool open = false;
    std::vector<std::string> contents;
  };

  HOMInventory();
  ~HOMInventory();
  HOMInventory(const HOMInventory&) = delete;
  HOMInventory& operator=(const HOMInventory&) = delete;

  // The current profile's inventory, else the process-wide default one.
  static HOMInventory* Instance();
  // The default one goes (program end, tests).
  static void DestroyDefault();

  void Tick(float dt);
  Entry* FindEntry(const std::string& name);
  bool HasItem(const std::string& name, bool countAboveZero, bool fullSet);
  bool CanAdd(const std::string& name);
  // An unknown item name is logged and adds nothing.
  void AddItem(const std::string& name, bool flag, int32_t count);
  bool UseItem(const std::string& name, bool wholeStack, bool useUp);
  bool UseItemTemporarily(const std::string& name, bool flag);
  void ShowItem(const std::string& name);
  void Relayout();
  void Refresh(bool now, bool later);
  int32_t ToggleContainer(const std::string& name);
  bool PutIntoContainer(const ItemInfo* item, const std::string& container);
  void SetAddingSuspended(bool on) { suspended_ = on; }

  // The slot widgets ("inv_slot1" ... of the policy's format) of a panel;
  // null unbinds.
  void BindPanel(ui::UIWidget* panel);
  // The entry shown in the slot under the point, or null.
  Entry* EntryAt(const math::Vec2& point);
  const std::vector<std::unique_ptr<Entry>>& GetEntries() const { return entries_; }
  // The entries the slots show, in slot order.
  const std::vector<Entry*>& GetShown() const { return shown_; }
  // The picture of an item in a slot and on the cursor.
  static std::string IconPath(const ItemInfo* info);

  num::NotifyEvent<const ItemInfo> OnCombined;
  num::NotifyEvent<const ItemInfo> OnCombineFailed;
  num::NotifyEvent<HOMInventory> OnChanged;

 private:
  void RemoveEntry(Entry* entry);
  void Changed();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> shown_;
  std::vector<ui::UIWidget*> slots_;
  bool suspended_ = false;
};

class HOMDragItem {
 public:
  static HOMDragItem& Instance();

  const ItemInfo* GetHeld() const { return held_; }
  // The entry stays in the inventory, hidden from its slot while held.
  void PickUp(const ItemInfo* info);
  // returnIt: the item shows in its slot again; otherwise it leaves the
  // cursor only. animate is the full inventory's flight back.
  void Release(bool returnIt, bool animate);
  // The room's hit test with the held flag set for the call; the
  // interaction queue's running item counts as hit.
  HOMItem* HitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode);
  // The inventory entry of the slot under the point.
  HOMInventory::Entry* SlotItemAt(const math::Vec2& point);
  bool IsHeldMode() const { return heldMode_; }
  // The held item at the pointer.
  void Draw(const math::Vec2& pointer);
  void Reset();

 private:
  HOMDragItem() = default;
  const ItemInfo* held_ = nullptr;
  bool heldMode_ = false;
  ui::UISprite sprite_;
  std::string spriteImage_;
};

}  // namespace hom
