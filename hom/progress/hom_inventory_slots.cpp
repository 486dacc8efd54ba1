// The inventory's slots: binding them to a panel's widgets, laying the
// entries out into them (reserved slots, scrolling, the open container,
// groups), the arrow, back and group buttons, and what one slot shows.

#include <algorithm>
#include <cstdio>

#include "anim/ui_bipedwidget.h"
#include "anim/ui_part2dwidget.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

// A panel holds a few dozen widgets; a row of slots never more than this.
constexpr int32_t kMaxSlotWidgets = 256;
// The particle effect of a slot runs this many steps ahead when it plays.
constexpr int32_t kFxPrewarmSteps = 25;

// Fills one number into a widget name: "inv_slot%i" with 3 gives "inv_slot3". The result is cut at
// 255 characters.
std::string Formatted(const std::string& format, int32_t a) {
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), a);
  return text;
}

// The form for names with two numbers: "inv_slot%i_fx%i" with 2 and 1 gives "inv_slot2_fx1".
std::string Formatted(const std::string& format, int32_t a, int32_t b) {
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), a, b);
  return text;
}

HOMSysOpt* Policy() { return HOMSysOpt::Instance(); }

// The slot-widget count of the first panel asked: it stays for the process.
int32_t& KeptSlotCount() {
  // A negative value means "not counted yet". CountSlotWidgets fills it in and ForgetSlotCount
  // sets it back.
  static int32_t count = -1;
  return count;
}

// Compares the pointer with the list and never looks through it, so a handler may ask this about
// an inventory that has already been destroyed.
bool IsLive(const HOMInventory* inventory) {
  const std::vector<HOMInventory*>& all = HOMInventory::GetAll();
  return std::find(all.begin(), all.end(), inventory) != all.end();
}

// The icon of a slot by its widget kind: a video or biped widget plays the
// item's icon when the item's icon is of that kind, else shows it as an
// image; an empty name clears the widget.
void ShowIcon(ui::UIWidget* icon, const std::string& name, int32_t iconType) {
  if (!icon) return;
  if (auto* video = dynamic_cast<ui::UIVideoWidget*>(icon)) {
    if (iconType == ItemInfo::kIconVideo && !name.empty()) {
      // Image and video exclude each other: whichever is shown, the other is emptied first, so a
      // slot that changes its item keeps nothing of the old one.
      icon->SetStateImage(0, std::string());
      // SetEntry runs on every layout, so a video that already plays under this name is left
      // alone; otherwise each scroll or count change would start it again.
      if (video->GetVideoName(0) != name || !video->IsPlaying()) {
        video->SetVideo(name);
        video->SetLooping(true);
        video->Play(true);
      }
    } else {
      video->SetVideo(std::string());
      icon->SetStateImage(0, name);
    }
    return;
  }
  if (auto* biped = dynamic_cast<ui::UIBipedWidget*>(icon)) {
    if (iconType == ItemInfo::kIconBiped && !name.empty()) {
      icon->SetStateImage(0, std::string());
      // As with the video, a biped that already shows this animation is not set again.
      if (!util::EqualsNoCase(biped->GetInstance().GetAnimationName(), name)) biped->SetBiped(name);
    } else {
      biped->SetBiped(std::string());
      icon->SetStateImage(0, name);
    }
    return;
  }
  icon->SetStateImage(0, name);
}

}  // namespace

// ------------------------------------------------------------------- slot

InventorySlot::~InventorySlot() = default;

// Looks up the slot's widgets by name. The index counts from 0 while the widget names count from
// 1, so index 0 finds "inv_slot1". A widget the panel lacks stays null, and the other methods test
// for that.
void InventorySlot::FindWidgets(ui::UIWidget* panel, int32_t index, ui::UIWidget** effectsOut) {
  HOMSysOpt* policy = Policy();
  const int32_t n = index + 1;
  // With a policy its format is used; the fallback name counts only when there is no policy.
  auto find = [&](const std::string& format, const char* fallback) -> ui::UIWidget* {
    return panel->FindChild(Formatted(policy ? format : std::string(fallback), n));
  };
  slot = find(policy ? policy->GetInventorySlotFormat() : "", "inv_slot%i");
  quantity = find(policy ? policy->GetInventorySlotQuantityFormat() : "", "inv_slot%i_quantity");
  icon = find(policy ? policy->GetInventorySlotIconFormat() : "", "inv_slot%i_icon");
  interact = find(policy ? policy->GetInventorySlotInteractFormat() : "", "inv_slot%i_interact");
  const std::string fx = policy ? policy->GetInventorySlotFXFormat() : std::string("inv_slot%i_fx%i");
  for (int32_t i = 0; i < 2; ++i) effectsOut[i] = panel->FindChild(Formatted(fx, n, i + 1));
}

void InventorySlot::Init(ui::UIWidget* panel, int32_t index) {
  // The entry is dropped even when there is no panel, so a slot never keeps one from an earlier
  // binding.
  entry = nullptr;
  if (!panel) return;
  FindWidgets(panel, index, effects);
  for (ui::UIWidget* fx : effects) {
    if (!fx) continue;
    // Effects rest until PlayFx: a video is hidden, particles stop emitting.
    if (fx->GetKind() == ui::UIWidget::kKindVideo) fx->SetVisible(false);
    if (auto* particles = dynamic_cast<ui::UIPart2DWidget*>(fx)) particles->emissionStopped = true;
  }
  // The panel's own colour is remembered because SetEntry recolours the text for a complete
  // container and has to put it back for other items.
  if (quantity) quantityColour = quantity->GetTextBlock().colour;
  if (interact) {
    // The panel's own images are remembered as the fallback for an interactive item whose record
    // names no icon.
    interactImages[0] = interact->GetSprite(interact->GetStateIndex(ui::UIWidget::kStateNormal)).name;
    interactImages[1] = interact->GetSprite(interact->GetStateIndex(ui::UIWidget::kStateOver)).name;
    interact->SetVisible(false);
  }
}

// Without a slot widget it returns false and leaves the outputs as they were. Centred adds half
// the size: a slot at (100, 40) sized 60 by 60 gives (130, 70).
bool InventorySlot::GetRect(math::Vec2& outPos, bool centred, math::Vec2* outSize) const {
  if (!slot) return false;
  outPos = slot->GetPosition();
  if (centred) outPos += slot->GetSize() * 0.5f;
  if (outSize) *outSize = slot->GetSize();
  return true;
}

bool InventorySlot::ContainsPoint(const math::Vec2& point, bool skipHidden) const {
  if (!icon) return false;
  // With skipHidden, an empty slot, an entry held by the drag and one still arriving are no
  // targets. The area tested is that of the icon, not of the slot widget.
  if (skipHidden && (!entry || entry->held || entry->arriving > 0)) return false;
  return icon->ContainsPoint(point);
}

bool InventorySlot::InteractContains(const math::Vec2& point) const {
  return interact && interact->ContainsPoint(point);
}

bool InventorySlot::OwnsWidget(const ui::UIWidget* widget) const {
  // The null test matters: a missing widget is stored as null, and a null argument would otherwise
  // match it. The effect widgets do not count as owned.
  return widget && (widget == slot || widget == quantity || widget == icon || widget == interact);
}

void InventorySlot::PlayFx(int32_t index) {
  // An index outside 0 and 1, or one whose effect is missing, falls back to the first effect.
  ui::UIWidget* fx = index >= 0 && index < 2 && effects[index] ? effects[index] : effects[0];
  if (auto* video = dynamic_cast<ui::UIVideoWidget*>(fx)) {
    video->SetVisible(true);
    // The effect starts from the beginning each time, also when the last run has not ended.
    video->Restart();
    video->Play(true);
  } else if (auto* particles = dynamic_cast<ui::UIPart2DWidget*>(fx)) {
    particles->emissionStopped = false;
    particles->ResetParticles();
    particles->Prewarm(kFxPrewarmSteps);
  }
  // The owner gets the index that was asked for, even if the fallback effect played.
  if (owner) owner->OnSlotFx(this, index);
}

// The number the slot should show, which may be less than the entry's count. A held multi item
// shows one less, another held item shows none, and arriving pieces are not shown yet. Count 5,
// held, multi, 1 arriving: 5 - 1 - 1 = 3. The result can fall below zero (count 1 with 2 arriving
// gives -1), so callers test for at least 1.
int32_t InventorySlot::ShownCount(const InventoryEntry* entry) {
  if (!entry) return 0;
  int32_t shown = entry->count;
  if (entry->held) shown = entry->item && entry->item->isMultiItem ? entry->count - 1 : 0;
  if (entry->arriving > 0 && shown > 0) shown -= entry->arriving;
  return shown;
}

// Fills the slot's widgets from the entry, or empties them for null. The entry stays bound even
// when its shown count is zero, as for a single item being dragged, so FindSlotOfEntry still finds
// its place.
void InventorySlot::SetEntry(InventoryEntry* shown) {
  entry = shown;
  HOMSysOpt* policy = Policy();
  const int32_t count = ShownCount(entry);
  const ItemInfo* item = entry ? entry->item : nullptr;
  if (item && count >= 1) {
    if (slot) {
      slot->SetVisible(true);
      // An item collected in parts gets the "drop ok" cursor only when it is complete. With a
      // maximum of 3 and no multi flag, a count of 2 gives the "no" cursor and 3 the "ok" one.
      const bool usable = item->isMultiItem || item->maxQuantity < 2 || count >= item->maxQuantity;
      slot->SetCursorName(
          policy ? policy->GetItemCursorName(item, usable ? HOMSysOpt::kCursorDropOk : HOMSysOpt::kCursorDropNo)
                 : std::string());
    }
    if (quantity) {
      // A complete container shows how much it holds out of its capacity instead of its own count.
      // This test comes before the one for single items, which would otherwise blank the text.
      if (entry->IsContainer() && entry->IsComplete()) {
        quantity->SetVisible(true);
        quantity->SetTextColorPacked(policy ? policy->GetQuantityTextColor() : 0xFFFFFF00u);
        const int32_t content = owner ? owner->GetContentCount(entry) : 0;
        quantity->SetText(policy ? policy->FormatQuantityOfMax(content, entry->GetCapacity()) : std::string());
      } else if (item->maxQuantity < 2) {
        // An item with a maximum below 2 needs no number.
        quantity->SetText(std::string());
        quantity->SetTextColorPacked(quantityColour);
        if (policy && policy->HidesEmptyQuantity()) quantity->SetVisible(false);
      } else {
        // The widget is made visible again here because an earlier entry in this slot may have
        // hidden it.
        quantity->SetVisible(true);
        quantity->SetTextColorPacked(quantityColour);
        if (policy) quantity->SetText(policy->FormatQuantity(count, item->maxQuantity, !item->isMultiItem));
      }
    }
    std::string iconName;
    if (policy) {
      // The policy is told whether this container is the open one, so that it can choose a
      // different icon for it.
      iconName = entry->IsContainer() ? policy->GetContainerIconName(item, owner && owner->GetOpenContainer() == entry)
                                      : policy->GetItemIconSmall(item);
    }
    ShowIcon(icon, iconName, item->iconType);
    if (interact) {
      std::string image;
      bool shows = false;
      // The interact mark is for complete entries only. An active record in the interactive item
      // table goes before the container's own image.
      if (entry->IsComplete()) {
        InteractiveItemData* table = InteractiveItemData::Instance();
        if (const InteractiveItemEntry* record = table ? table->FindActive(item->name, "") : nullptr) {
          shows = true;
          image = record->icon;
        } else if (entry->IsContainer() && policy) {
          image = policy->GetContainerInteractImage(item);
          shows = !image.empty();
        }
      }
      if (shows) {
        // The image for the mouse-over state is the same name with "_on" added: "box" becomes
        // "box_on". With no name, both states return to the images kept by Init.
        interact->SetStateImage(ui::UIWidget::kStateNormal, image.empty() ? interactImages[0] : image);
        interact->SetStateImage(ui::UIWidget::kStateOver, image.empty() ? interactImages[1] : image + "_on");
      }
      interact->SetVisible(shows);
    }
    return;
  }
  // Reached for an empty slot and also for an entry with nothing left to show, such as a held
  // single item.
  if (quantity) {
    quantity->SetText(std::string());
    quantity->SetTextColorPacked(quantityColour);
    if (policy && policy->HidesEmptyQuantity()) quantity->SetVisible(false);
  }
  ShowIcon(icon, std::string(), ItemInfo::kIconImage);
  if (interact) interact->SetVisible(false);
  if (slot) {
    slot->SetCursorName(std::string());
    // The test uses the entry's real count, not the shown one, so the slot of a single item stays
    // visible while that item is dragged.
    if (policy && policy->SlotShowsItem()) slot->SetVisible(entry && item && entry->count >= 1);
  }
}

// ---------------------------------------------------------------- binding

InventorySlot* HOMInventory::CreateSlots(int32_t n) {
  HOMSysOpt* policy = Policy();
  // The policy may supply its own array. The inventory takes it over and UnbindSlots frees it with
  // delete[], so it must come from new[] and hold n slots.
  InventorySlot* made = policy ? policy->NewInventorySlots(n) : nullptr;
  return made ? made : new InventorySlot[static_cast<size_t>(n)];
}

void HOMInventory::ForgetSlotCount() { KeptSlotCount() = -1; }

int32_t HOMInventory::CountSlotWidgets(ui::UIWidget* panel) {
  if (!panel) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return 0;
  }
  int32_t& kept = KeptSlotCount();
  // Zero is a kept result too; only a negative value leads to a new count. Until ForgetSlotCount
  // is called, a second panel gets the number found in the first.
  if (kept >= 0) return kept;
  HOMSysOpt* policy = Policy();
  const std::string format = policy ? policy->GetInventorySlotFormat() : std::string("inv_slot%i");
  // Counting stops at the first gap: with slots 1 to 7 and 9 in the panel the result is 7.
  int32_t count = 0;
  while (count < kMaxSlotWidgets && panel->FindChild(Formatted(format, count + 1))) ++count;
  kept = count;
  return count;
}

// Finds the arrows and the back button. It must run before InstallHandlers, which gives handlers
// to whatever is bound at that time. The panel must not be null.
void HOMInventory::AttachUI(ui::UIWidget* panel) {
  groupButtons_.clear();
  HOMSysOpt* policy = Policy();
  leftArrow_ = panel->FindChild(policy ? policy->GetInventoryLeftArrowName() : "inv_left_arrow");
  rightArrow_ = panel->FindChild(policy ? policy->GetInventoryRightArrowName() : "inv_right_arrow");
  backButton_ = panel->FindChild(policy ? policy->GetInventoryBackButtonName() : "inv_back_btn");
}

// Lets go of the panel; the entries are not touched. The reserved list holds pointers into the
// slot array and has to go with it. Setting panel_ to null also silences the handlers still
// sitting on the old widgets, since they compare it with the panel they were made for.
void HOMInventory::UnbindSlots() {
  delete[] slots_;
  slots_ = nullptr;
  slotCount_ = 0;
  reserved_.clear();
  normal_.clear();
  static_.clear();
  panel_ = nullptr;
  leftArrow_ = rightArrow_ = backButton_ = nullptr;
}

void HOMInventory::InstallHandlers() {
  // A handler outlives neither its inventory nor the binding: it checks both
  // before it acts, and does nothing while the row moves.
  ui::UIWidget* bound = panel_;
  // Wraps a member function in a handler that remembers the panel bound now.
  auto handler = [this, bound](void (HOMInventory::*op)()) {
    return std::function<void()>([this, bound, op] {
      // IsLive has to come first: it only compares pointers, while the two tests after it read
      // members of the inventory.
      if (!IsLive(this) || panel_ != bound || IsAnimating()) return;
      (this->*op)();
    });
  };
  if (leftArrow_) leftArrow_->SetEventHandler(ui::UIWidget::kEventLmbRelease, handler(&HOMInventory::ScrollLeft));
  if (rightArrow_) rightArrow_->SetEventHandler(ui::UIWidget::kEventLmbRelease, handler(&HOMInventory::ScrollRight));
  if (backButton_)
    backButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this, bound] {
                                   if (!IsLive(this) || panel_ != bound || IsAnimating()) return;
                                   CloseContainer();
                                 }));
  for (GroupButton& group : groupButtons_) {
    ui::UIWidget* button = group.button;
    if (!button) continue;
    // The widget itself is captured, not its index, so the handler does not depend on the order of
    // groupButtons_ later on.
    button->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this, bound, button] {
                              if (!IsLive(this) || panel_ != bound || IsAnimating()) return;
                              OnGroupButton(button);
                            }));
  }
}

// Binds the inventory to a panel. The old binding and group go first, so a null panel simply
// leaves the inventory without slots. A slotCount of 0 means "count the panel's slot widgets"; a
// negative one binds nothing.
void HOMInventory::Init(ui::UIWidget* panel, int32_t slotCount) {
  UnbindSlots();
  SetGroup(std::string(), false, false);
  if (!panel) return;
  // One inventory shows in a panel's slots: another one bound to them lets go.
  for (HOMInventory* other : GetAll())
    if (other != this && other->panel_ == panel) other->UnbindSlots();
  if (slotCount == 0) slotCount = CountSlotWidgets(panel);
  if (slotCount <= 0) return;
  slots_ = CreateSlots(slotCount);
  slotCount_ = slotCount;
  panel_ = panel;
  for (int32_t i = 0; i < slotCount_; ++i) {
    InventorySlot& slot = slots_[i];
    // The owner is set ahead of Init and the first layout, because SetEntry asks it for content
    // counts and the open container.
    slot.owner = this;
    slot.Init(panel, i);
    // The array does not grow after this, so the pointers stay good until UnbindSlots.
    if (!slot.reservedName.empty()) reserved_.push_back(&slot);
  }
  AttachUI(panel);
  InstallHandlers();
  // The default group is set before the layout below, which filters the entries by it.
  SetGroup(GetDefaultGroup(), false, true);
  Relayout(false, true);
}

void HOMInventory::OnGroupButton(ui::UIWidget* button) {
  for (const GroupButton& record : groupButtons_) {
    if (record.button != button) continue;
    std::string next = record.group;
    // A button with an alternate switches between two groups. With group "a" and alternate "b",
    // the first press gives "a", the next "b", the one after "a" again.
    if (!record.alternate.empty() && util::EqualsNoCase(group_, record.group)) next = record.alternate;
    SetGroup(next, true, true);
    return;
  }
}

InventorySlot* HOMInventory::GetSlot(int32_t index) const {
  return index >= 0 && index < slotCount_ ? &slots_[index] : nullptr;
}

// ----------------------------------------------------------------- layout

void HOMInventory::Relayout(bool announce, bool immediate) {
  if (!immediate) {
    // Only a flag is set, so many changes between two ticks cost one layout. That later layout
    // runs from Tick without announcing the items.
    relayoutPending_ = true;
    return;
  }
  LayOut(announce);
}

void HOMInventory::Tick(float dt) {
  if (relayoutPending_) LayOut(false);
  // Walks a copy, since a child's Tick might change the list of children.
  for (HOMInventory* child : std::vector<HOMInventory*>(children_)) child->Tick(dt);
}

// Whether the entry belongs in the row as it is now. With a container open only its direct
// contents pass; otherwise only entries that lie in no container do. The open container is refused
// here because LayOut puts it in by itself.
bool HOMInventory::IsEntryShown(const InventoryEntry* entry) {
  if (!entry || !entry->item || entry->count < 1 || entry->item->hideInventory) return false;
  const InventoryEntry* open = GetOpenContainer();
  if (open ? (entry == open || entry->container != open) : entry->container != nullptr) return false;
  return PassesGroup(entry->item);
}

// Rebuilds the lists of shown entries, brings the scroll position into range, then fills reserved
// slots by name and the rest in order. The order counts: the scroll range needs the finished
// lists, and the buttons need the final scroll position.
void HOMInventory::LayOut(bool announce) {
  relayoutPending_ = false;
  normal_.clear();
  static_.clear();
  // Without reserved slots (a strip sharing the player's things) a static
  // entry has no slot of its own and shows among the others.
  const bool keepsStatic = !reserved_.empty();
  // The open container goes in ahead of the entry loop, so it stands before its contents.
  if (InventoryEntry* open = GetOpenContainer()) (open->isStatic && keepsStatic ? static_ : normal_).push_back(open);
  SyncRedirect();
  for (InventoryEntry* entry : entries_)
    if (IsEntryShown(entry)) (entry->isStatic && keepsStatic ? static_ : normal_).push_back(entry);
  OnListsBuilt();
  const int32_t free = FreeSlots();
  const int32_t length = static_cast<int32_t>(normal_.size());
  // Keeps the row full at its right end. With 5 free slots, 7 entries and a scroll of 4, 5 + 4 >=
  // 7 sets it to 2. With 3 entries it would become -2, which the next line raises to 0.
  if (free + scroll_ >= length) scroll_ = length - free;
  scroll_ = std::max(scroll_, 0);

  // Reserved slots do not scroll: each takes the first static entry whose name matches its own,
  // ignoring case, or is emptied.
  for (size_t r = 0; r < reserved_.size(); ++r) {
    InventorySlot* slot = reserved_[r];
    InventoryEntry* chosen = nullptr;
    for (InventoryEntry* entry : static_)
      if (IsShown(entry->item, slot, static_cast<int32_t>(r)) &&
          util::EqualsNoCase(entry->GetName(), slot->reservedName)) {
        chosen = entry;
        break;
      }
    slot->SetEntry(chosen);
  }
  // One position runs through all the free slots. An entry that IsShown refuses for a slot is
  // passed over and not offered to the slots after it.
  size_t next = static_cast<size_t>(scroll_);
  for (int32_t i = 0; i < slotCount_; ++i) {
    InventorySlot& slot = slots_[i];
    if (!slot.reservedName.empty()) continue;
    InventoryEntry* chosen = nullptr;
    while (next < normal_.size()) {
      InventoryEntry* entry = normal_[next++];
      if (IsShown(entry->item, &slot, i) && !(entry->isStatic && keepsStatic) && entry->count >= 1) {
        chosen = entry;
        break;
      }
    }
    slot.SetEntry(chosen);
  }
  OnSlotsFilled();
  ShowButton(leftArrow_, CanScroll(-1));
  ShowButton(rightArrow_, CanScroll(1));
  ShowButton(backButton_, GetOpenContainer() != nullptr);
  // Without listeners the walk over the slots is saved.
  if (announce && events[kShown].Count() > 0)
    for (int32_t i = 0; i < slotCount_; ++i)
      if (slots_[i].entry) events[kShown].Fire(slots_[i].entry->item);
  // Children are only marked. When this layout runs from Tick, they are laid out in that same
  // tick, because Tick visits them afterwards.
  for (HOMInventory* child : children_) child->relayoutPending_ = true;
}

bool HOMInventory::CanScroll(int32_t dir) {
  if (dir < 0) return scroll_ > 0;
  if (dir == 0) return false;
  // With 5 free slots and 7 entries, a scroll of 1 gives 6 < 7 and can go on; at 2 it is 7 < 7 and
  // the row is at its end.
  return FreeSlots() + scroll_ < static_cast<int32_t>(normal_.size());
}

void HOMInventory::ScrollLeft() {
  if (scroll_ <= 0) return;
  // One step moves the row by one entry. LayOut is called at once, not deferred, so the arrows
  // match the new position.
  --scroll_;
  LayOut(true);
}

void HOMInventory::ScrollRight() {
  if (!CanScroll(1)) return;
  ++scroll_;
  LayOut(true);
}

void HOMInventory::ShowButton(ui::UIWidget* widget, bool show) {
  if (widget) widget->SetVisible(show);
}

// Brings an item into view: first the right container level, then a group that lets it pass, then
// the scroll position. An unknown name does nothing.
void HOMInventory::RevealItem(const std::string& name) {
  InventoryEntry* entry = FindEntry(name);
  if (!entry) return;
  // The list searched below holds a single level, so the entry's container has to be open, or all
  // of them closed, before the search.
  if (entry->container != GetOpenContainer()) {
    if (entry->container) OpenContainer(entry->container, true);
    else CloseAllContainers(true);
  }
  if (!PassesGroup(entry->item)) SelectGroupFor(entry->item, false);
  auto found = std::find(normal_.begin(), normal_.end(), entry);
  if (found == normal_.end()) return;
  const int32_t i = static_cast<int32_t>(found - normal_.begin());
  // The smallest scroll that still shows entry i. With 8 slots, 2 of them reserved, and i = 9: 2 +
  // 9 - 8 + 1 = 4, and the 6 free slots then show entries 4 to 9.
  const int32_t last = static_cast<int32_t>(reserved_.size()) + i - slotCount_ + 1;
  if (scroll_ < last) scroll_ = last;
  // An entry left of the view becomes the first one shown.
  if (i < scroll_) scroll_ = i;
  Relayout(true, true);
}

bool HOMInventory::IsAnimating() {
  // An inventory without slots counts as busy, which keeps its button handlers from acting.
  if (slotCount_ <= 0) return true;
  // There is one drag item for the whole game, so a drag that began elsewhere also blocks this
  // row.
  if (HOMDragItem::Instance()->IsBusy()) return true;
  for (int32_t i = 0; i < slotCount_; ++i)
    if (slots_[i].IsBusy()) return true;
  return false;
}

// ----------------------------------------------------------------- queries

InventoryEntry* HOMInventory::GetItemAt(const math::Vec2& point) {
  // Held and arriving entries are not found, as ContainsPoint is asked to skip them.
  for (int32_t i = 0; i < slotCount_; ++i)
    if (slots_[i].ContainsPoint(point, true)) return slots_[i].entry;
  return nullptr;
}

InventorySlot* HOMInventory::FindSlotOfEntry(const InventoryEntry* entry) {
  // Without this test a null entry would match the first empty slot.
  if (!entry) return nullptr;
  for (int32_t i = 0; i < slotCount_; ++i)
    if (slots_[i].entry == entry) return &slots_[i];
  return nullptr;
}

bool HOMInventory::GetSlotRectForItem(math::Vec2& outPos, const ItemInfo* item, bool centred, math::Vec2* outSize) {
  if (!item) return false;
  // Own slots come before the children, and the first slot holding the item decides: if it has no
  // slot widget the answer is false and no child is asked.
  for (int32_t i = 0; i < slotCount_; ++i)
    if (slots_[i].entry && slots_[i].entry->item == item) return slots_[i].GetRect(outPos, centred, outSize);
  for (HOMInventory* child : children_)
    if (child->GetSlotRectForItem(outPos, item, centred, outSize)) return true;
  return false;
}

bool HOMInventory::GetSlotRectForEntry(math::Vec2& outPos, const InventoryEntry* entry, bool centred,
                                       math::Vec2* outSize) {
  // Goes by the entry, not its item, so two entries of the same item are told apart.
  if (!entry) return false;
  if (InventorySlot* slot = FindSlotOfEntry(entry)) return slot->GetRect(outPos, centred, outSize);
  for (HOMInventory* child : children_)
    if (child->GetSlotRectForEntry(outPos, entry, centred, outSize)) return true;
  return false;
}

ui::UIWidget* HOMInventory::GetSlotWidget(const InventoryEntry* entry) {
  if (InventorySlot* slot = FindSlotOfEntry(entry)) return slot->slot;
  for (HOMInventory* child : children_)
    if (ui::UIWidget* widget = child->GetSlotWidget(entry)) return widget;
  return nullptr;
}

// An item being dragged still counts, because its slot keeps the entry.
bool HOMInventory::IsItemInSlot(const ItemInfo* item) const {
  if (!item) return false;
  for (int32_t i = 0; i < slotCount_; ++i)
    if (slots_[i].entry && slots_[i].entry->item == item) return true;
  for (const HOMInventory* child : children_)
    if (child->IsItemInSlot(item)) return true;
  return false;
}

const InteractiveItemEntry* HOMInventory::GetInteractRecordAt(const InventoryEntry* entry, const math::Vec2& point) {
  if (slotCount_ <= 0 || !entry || !entry->item) return nullptr;
  InventorySlot* slot = FindSlotOfEntry(entry);
  if (!slot) return nullptr;
  HOMSysOpt* policy = Policy();
  // The policy may let the whole icon react in place of the small interact widget. In that case a
  // held or arriving entry gives no hit.
  const bool inside =
      policy && policy->InteractTestsWholeSlot() ? slot->ContainsPoint(point, true) : slot->InteractContains(point);
  if (!inside) return nullptr;
  InteractiveItemData* table = InteractiveItemData::Instance();
  // The same lookup as in SetEntry, so the record found is the one whose mark the slot shows.
  return table ? table->FindActive(entry->item->name, "") : nullptr;
}

}  // namespace hom
