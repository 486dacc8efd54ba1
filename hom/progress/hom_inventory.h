#pragma once
// hom::HOMInventory: the items the player carries, one hom::InventoryEntry per
// item kind with its count, the uses made of its current unit, the container
// it lies in and a few display flags. It adds, replaces and uses items by
// name (any case), keeps items inside container items, reports item events,
// posts the "invitem" checkpoint event when an item is complete, and writes
// and reads its contents as part of the profile record: a byte form of
// fixed records, or a Lua table.
//
// Every sub-game of a profile owns one inventory, made through the policy
// object; an inventory can also be attached as a child of another one, so
// that a minigame's inventory strip works on the player's own items (it
// mirrors its root's entries and redirects the player's inventory to
// itself while it is shown).
//
// The same object lays its entries out in a row of slot widgets of a panel
// (hom::InventorySlot): reserved slots for static entries, the others
// scrolled with the arrow buttons, the open container shown first with the
// back button, and the entries filtered by the current group.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "core/notify_event.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

class WriteLua;

namespace ui {
class UIWidget;
}

namespace hom {

struct InventoryGroupInfo;
struct InteractiveItemEntry;
class HOMInventory;

struct InventoryEntry {
  const ItemInfo* item = nullptr;
  // The container entry this one lies in; null at the top level.
  InventoryEntry* container = nullptr;
  int32_t count = 0;
  // Uses made of the current unit (items used more than once).
  int32_t useCount = 0;
  // Units counted but still flying to the inventory; not shown yet.
  int32_t arriving = 0;
  // One unit is on the cursor.
  bool held = false;
  // The last temporary removal: the count change and the use-count change
  // (both 0 or below), undone when the room is left or the game saved.
  std::optional<std::pair<int32_t, int32_t>> temporary;
  // Shown in a reserved slot.
  bool isStatic = false;

  const std::string& GetName() const;
  bool IsContainer() const;
  // At least one unit, and the whole set (or a stack of like units).
  bool IsComplete() const;
  // How many entries it holds: none while an incomplete set; ContainerSize
  // times the count otherwise.
  int32_t GetCapacity() const;
};

// One slot of the inventory row: its widgets ("inv_slot%i" and its
// quantity, icon, interact and two effect widgets, the policy's names) and
// the entry it shows.
class InventorySlot {
 public:
  InventorySlot() = default;
  InventorySlot(const InventorySlot&) = delete;
  InventorySlot& operator=(const InventorySlot&) = delete;

  // ---- the virtual operations, in their order
  virtual ~InventorySlot();
  virtual void Init(ui::UIWidget* panel, int32_t index);
  // Forgets the entry; the widgets stay as they are.
  virtual void ClearEntry() { entry = nullptr; }
  // The slot widget's screen position (its centre when asked) and size.
  virtual bool GetRect(math::Vec2& outPos, bool centred, math::Vec2* outSize) const;
  virtual void SetEntry(InventoryEntry* shown);
  // The icon widget holds the point; with skipHidden only while it shows
  // an entry that is neither held nor arriving.
  virtual bool ContainsPoint(const math::Vec2& point, bool skipHidden) const;
  virtual bool InteractContains(const math::Vec2& point) const;
  virtual bool OwnsWidget(const ui::UIWidget* widget) const;
  virtual void PlayFx(int32_t index);
  virtual bool IsBusy() const { return false; }
  // Finds the widgets by the policy's names of slot index + 1.
  virtual void FindWidgets(ui::UIWidget* panel, int32_t index, ui::UIWidget** effectsOut);

  // The number the slot's entry shows (the held unit and arriving units
  // left out).
  static int32_t ShownCount(const InventoryEntry* entry);

  HOMInventory* owner = nullptr;
  InventoryEntry* entry = nullptr;
  ui::UIWidget* slot = nullptr;
  ui::UIWidget* quantity = nullptr;
  ui::UIWidget* icon = nullptr;
  ui::UIWidget* interact = nullptr;
  ui::UIWidget* effects[2] = {nullptr, nullptr};
  // When not empty the slot shows only the static entry of that item.
  std::string reservedName;
  std::string interactImages[2];
  uint32_t quantityColour = 0xFFFFFFFFu;
};

class HOMInventory {
 public:
  // The byte form's tag: the low byte is the version, any is read.
  static constexpr uint32_t kByteTag = 0x494E5601;
  static constexpr uint32_t kByteTagBase = 0x494E5600;
  static constexpr uint32_t kLuaTag = 0x49564C00;
  static constexpr uint32_t kNameSize = 250;
  static constexpr uint32_t kRecordSize = 262;
  static constexpr const char* kUnknownItem = "_UNKNOWN_ITEM";

  // The item events, in their order; the fourth is not fired here (a
  // minigame kind may).
  enum Event : int32_t { kAdded = 0, kUsed = 1, kShown = 2, kFourth = 3, kWrongCombination = 4 };
  using ItemEvent = num::NotifyEvent<const ItemInfo>;
  using RegistryEvent = num::NotifyEventEx<HOMInventory, const ItemInfo>;

  struct GroupButton {
    ui::UIWidget* button = nullptr;
    std::string group;
    std::string alternate;
  };

  HOMInventory(bool writeAsLua, HOMInventory* parent);
  HOMInventory(const HOMInventory&) = delete;
  HOMInventory& operator=(const HOMInventory&) = delete;

  // ---- the virtual operations, in their order
  virtual ~HOMInventory();
  // Binds the slots to the panel's slot widgets (0: as many as the panel
  // has); a null panel only unbinds.
  virtual void Init(ui::UIWidget* panel, int32_t slotCount);
  // Empties the inventory; full also deletes the slots and group buttons.
  virtual void Clear(bool full);
  // Passed on to the attached children.
  virtual void SetSlotsState(bool enabled, bool immediate);
  // A pending layout, then the children.
  virtual void Tick(float dt);
  // The entry of the slot under the point.
  virtual InventoryEntry* GetItemAt(const math::Vec2& point);
  virtual void OnSlotFx(InventorySlot* slot, int32_t index) {
    (void)slot;
    (void)index;
  }
  // Adds amount units (immediate: none counts as arriving). False for an
  // unknown item or an entry already full.
  virtual bool AddItem(const std::string& name, bool immediate, int32_t amount);
  virtual bool ReplaceItem(const std::string& oldName, const std::string& newName, int32_t amount);
  virtual bool CanAccept(const ItemInfo* item) {
    (void)item;
    return true;
  }
  // The rectangle of the first slot (own, then the children's) showing an
  // entry of the item, or the entry; false when none does.
  virtual bool GetSlotRectForItem(math::Vec2& outPos, const ItemInfo* item, bool centred, math::Vec2* outSize);
  virtual bool GetSlotRectForEntry(math::Vec2& outPos, const InventoryEntry* entry, bool centred, math::Vec2* outSize);
  virtual ui::UIWidget* GetSlotWidget(const InventoryEntry* entry);
  // Whether the item may take the slot at the position (a hook).
  virtual bool IsShown(const ItemInfo* item, InventorySlot* slot, int32_t position) {
    (void)item;
    (void)slot;
    (void)position;
    return true;
  }
  virtual bool IsEntryShown(const InventoryEntry* entry);
  virtual void ScrollLeft();
  virtual void ScrollRight();
  virtual int32_t CloseContainer();
  // Brings the item's entry into view: its container opened, its group
  // chosen, the row scrolled to it.
  virtual void RevealItem(const std::string& name);
  // immediate false only asks for a layout at the next tick.
  virtual void Relayout(bool announce, bool immediate);
  virtual void SelectGroupFor(const ItemInfo* item, bool announce);
  virtual std::string GetDefaultGroup() { return std::string(); }
  virtual bool IsAnimating();
  virtual void SyncRedirect();
  virtual bool Write(util::AbstractFile& file);
  virtual bool Read(vfs::FileBuffer& reader);
  virtual bool WriteTable(WriteLua& writer);
  virtual bool ReadTable(const script::LuaObject& table);
  virtual std::string ChunkName() { return "Inventory"; }
  // An array of n slots from the policy object (freed as an array).
  virtual InventorySlot* CreateSlots(int32_t n);
  virtual int32_t CountSlotWidgets(ui::UIWidget* panel);
  virtual void AttachUI(ui::UIWidget* panel);
  virtual InventorySlot* FindSlotOfEntry(const InventoryEntry* entry);
  virtual void OnEntryAdded(InventoryEntry* entry) { (void)entry; }
  virtual void OnEntryRemoved(InventoryEntry* entry) { (void)entry; }
  virtual void OnListsBuilt() {}
  virtual void OnSlotsFilled() {}
  virtual void OnGroupChanged() {}
  virtual void OnContainerChanged() {}
  virtual bool CanScroll(int32_t dir);
  virtual void ShowButton(ui::UIWidget* widget, bool show);
  virtual bool WriteEntryExtra(InventoryEntry* entry, WriteLua& writer) {
    (void)entry;
    (void)writer;
    return true;
  }
  virtual bool ReadEntryExtra(InventoryEntry* entry, const script::LuaObject& table) {
    (void)entry;
    (void)table;
    return true;
  }

  // ---- lookups and queries (names in any case)

  // The active sub-game's inventory (its root's redirect child while a
  // minigame strip shows), else the default inventory.
  static HOMInventory* Instance();
  // The one inventory without a sub-game; Reset empties it fully.
  static HOMInventory& GetDefault();
  static void ResetDefault();
  // The slot-widget count a panel without a given count is read for is
  // kept for the process; this forgets it, so that the next panel is
  // counted again (a new screen layout, a test's own panel).
  static void ForgetSlotCount();
  // Every live inventory.
  static const std::vector<HOMInventory*>& GetAll();
  // The process-wide item events (0 added or replaced, 1 used), fired with
  // the inventory.
  static RegistryEvent& GetRegistryEvent(int32_t index);

  InventoryEntry* FindEntry(const std::string& name) const;
  bool HasItem(const std::string& name, bool needCount, bool needComplete);
  int32_t GetCount(const std::string& name, bool spare);
  bool CanAdd(const std::string& name);
  InventoryEntry* GetEntry(int32_t index) const;
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
  bool IsEntryCompleteAt(int32_t index) const;
  bool IsItemInSlot(const ItemInfo* item) const;
  // The complete entries usable on the room item (the combination test only).
  int32_t FindUsableItems(HOMItem* roomItem, std::vector<InventoryEntry*>& list, bool mode4, bool shownOnly);
  // The interactive record of the entry's item when the point lies on its
  // slot's interact widget (the whole slot when the policy says so).
  const InteractiveItemEntry* GetInteractRecordAt(const InventoryEntry* entry, const math::Vec2& point);
  // How many entries the container holds, its containers' contents
  // included; -1 for an entry that is no container.
  int32_t GetContentCount(const InventoryEntry* entry) const;

  // ---- changes

  // True when the entry is used up.
  bool UseItem(const std::string& name, bool consumeAll, bool useUp);
  bool RemoveTemporarily(const std::string& name, bool consumeAll);
  void RestoreTemporary();
  bool ShowItem(const std::string& name);
  void SetArrival(const std::string& name, bool arrived, bool all);
  bool MoveToContainer(InventoryEntry* entry, InventoryEntry* target, bool relayout);
  bool MoveNamedToContainer(const std::string& name, InventoryEntry* target, bool relayout);
  void EmptyContainer(InventoryEntry* entry, std::vector<InventoryEntry*>* moved, bool relayout);
  // 1 opened, -1 closed back to it (or the top one closed), 0 refused.
  int32_t OpenContainer(InventoryEntry* entry, bool relayout);
  void CloseAllContainers(bool relayout);
  InventoryEntry* GetOpenContainer() const { return open_.empty() ? nullptr : open_.back(); }
  void SetGroup(const std::string& name, bool relayout, bool notify);
  const std::string& GetGroup() const { return group_; }
  bool PassesGroup(const ItemInfo* item) const;
  // The held-item flag of the item's entry, with an immediate layout.
  void SetHeld(const ItemInfo* item, bool held);

  // ---- families

  void AttachChild(HOMInventory* child);
  void DetachChild(HOMInventory* child);
  void SetRedirect(HOMInventory* child);
  HOMInventory* GetParent() const { return parent_; }
  HOMInventory* GetRoot();
  HOMInventory* GetRedirect() const { return redirect_; }
  bool IsMirroring() const { return mirroring_; }

  // ---- the slots

  int32_t GetSlotCount() const { return slotCount_; }
  InventorySlot* GetSlot(int32_t index) const;
  int32_t GetScrollOffset() const { return scroll_; }
  const std::vector<InventoryEntry*>& GetNormalList() const { return normal_; }
  const std::vector<InventoryEntry*>& GetStaticList() const { return static_; }
  ui::UIWidget* GetLeftArrow() const { return leftArrow_; }
  ui::UIWidget* GetRightArrow() const { return rightArrow_; }
  ui::UIWidget* GetBackButton() const { return backButton_; }
  bool IsRelayoutPending() const { return relayoutPending_; }
  std::vector<GroupButton>& GetGroupButtons() { return groupButtons_; }

  ItemEvent events[5];

 protected:
  // The slots and lists go; the panel's handlers stay with their widgets.
  void UnbindSlots();
  void InstallHandlers();
  void RemoveHandlers();
  void OnGroupButton(ui::UIWidget* button);
  void LayOut(bool announce);
  int32_t FreeSlots() const { return slotCount_ - static_cast<int32_t>(reserved_.size()); }
  void AfterAdd(InventoryEntry* entry, const ItemInfo* item, const std::string& name);
  static void CountArriving(InventoryEntry& entry);
  bool WriteBytes(util::AbstractFile& file);
  bool WriteLuaForm(util::AbstractFile& file);
  bool ReadBytes(vfs::FileBuffer& reader);
  bool ReadLuaForm(vfs::FileBuffer& reader);
  void DeleteEntries();

  std::vector<InventoryEntry*> entries_;  // owned unless mirroring
  InventorySlot* slots_ = nullptr;
  int32_t slotCount_ = 0;
  std::vector<InventorySlot*> reserved_;
  std::vector<InventoryEntry*> normal_;
  std::vector<InventoryEntry*> static_;
  int32_t scroll_ = 0;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* leftArrow_ = nullptr;
  ui::UIWidget* rightArrow_ = nullptr;
  ui::UIWidget* backButton_ = nullptr;
  std::vector<GroupButton> groupButtons_;
  std::string group_;
  const InventoryGroupInfo* groupInfo_ = nullptr;
  std::vector<InventoryEntry*> open_;
  HOMInventory* parent_ = nullptr;
  HOMInventory* redirect_ = nullptr;
  std::vector<HOMInventory*> children_;
  bool mirroring_ = false;
  bool writeAsLua_ = false;
  bool readAsLua_ = false;
  bool relayoutPending_ = false;
  // Inside RemoveTemporarily: the use it makes saves nothing.
  bool removingTemporarily_ = false;
};

}  // namespace hom
