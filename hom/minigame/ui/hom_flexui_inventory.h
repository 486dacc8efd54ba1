#pragma once
// The player's items in an inventory strip of the minigame's own panel. The
// "inventory" module shows the player's entries (all, or those of listed
// items and a group); "ho_inv" turns a hidden-object list into the strip:
// items still to find are put into it and leave it when found. Each module
// owns an inventory attached as a child of the player's inventory, which
// mirrors the player's entries; while the module is active the player's
// inventory redirects to it, so the current inventory, the held item and
// the clicks work on the strip.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/progress/hom_inventory.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMFlexUIInventoryModule;

// A slot of the strip: "minigame_invslot%i" and its quantity, icon,
// interact and two effect widgets.
class FlexUIInventorySlot : public InventorySlot {
 public:
  void FindWidgets(ui::UIWidget* panel, int32_t index, ui::UIWidget** effectsOut) override;
};

class HOMFlexUIInventoryObj : public HOMInventory {
 public:
  HOMFlexUIInventoryObj(HOMFlexUIInventoryModule* owner, HOMInventory* parent);

  bool IsEntryShown(const InventoryEntry* entry) override;
  InventorySlot* CreateSlots(int32_t n) override;
  // Counted afresh on every call.
  int32_t CountSlotWidgets(ui::UIWidget* panel) override;
  void AttachUI(ui::UIWidget* panel) override;
  // Adds the named items (split at ",;|") to the allowed items.
  virtual void SetItemFilter(const std::string& names);

  HOMFlexUIInventoryModule* module;
  std::vector<const ItemInfo*> allowedItems;
  bool fixedFilter = false;
};

class HOMFlexUIHOInventoryObj : public HOMFlexUIInventoryObj {
 public:
  using HOMFlexUIInventoryObj::HOMFlexUIInventoryObj;
  // Items added during the minigame stay visible in the strip; a replaced
  // entry's new item too when the policy's InventoryUsesSecondAdd says so.
  bool AddItem(const std::string& name, bool immediate, int32_t amount) override;
  bool ReplaceItem(const std::string& oldName, const std::string& newName, int32_t amount) override;
  // Only the items the minigame owns.
  bool CanAccept(const ItemInfo* item) override;
};

class HOMFlexUIInventoryModule : public HOMFlexUIModule {
 public:
  HOMFlexUIInventoryModule(HOMMinigameFlexUI* ownerUI, bool listsItems = false)
      : HOMFlexUIModule(ownerUI), hoList(listsItems) {}
  ~HOMFlexUIInventoryModule() override;

  int32_t GetGroup() override { return 2; }
  bool HasItemList() override { return false; }
  void Init(ui::UIWidget* panel) override;
  void Release() override;
  void Activate() override;
  void Deactivate() override;
  virtual void CreateInventory();

  // "InvItems" or "InvGroup" from the minigame's options, else from the
  // module's parameter.
  std::string ReadOption(const char* key) const;
  HOMMinigameBase* Game() const { return owner ? owner->minigame : nullptr; }

  HOMFlexUIInventoryObj* inventory = nullptr;
  bool hoList;

 protected:
  void ClearRedirect();
};

class HOMFlexUIHOInventoryModule : public HOMFlexUIInventoryModule {
 public:
  explicit HOMFlexUIHOInventoryModule(HOMMinigameFlexUI* ownerUI) : HOMFlexUIInventoryModule(ownerUI, true) {}

  bool HasItemList() override { return true; }
  void CreateInventory() override;
  void Deactivate() override;
  void OnWon() override { ClearRedirect(); }
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  void Tick(float dt) override;
  bool IsItemListed(const std::string& name) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  bool GetItemEntrySize(const std::string& name, math::Vec2& size) override;

  bool refreshPending = false;
};

}  // namespace hom
