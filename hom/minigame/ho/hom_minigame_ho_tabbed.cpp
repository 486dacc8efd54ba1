/*
 * Splits a hidden-object list over tabs, objects whose children are shown one tab at a time.
 * SkipListRow picks the tab and trigger rows out of the item list, and DrawUpList or LoadState
 * then opens the first tab by force. From there a click on a trigger leads through OnTrigger and
 * SelectTab to ShowTab, which shows one tab and hides the others. Hints may point at a trigger
 * when a closed tab still holds something wanted. currentTab is an index into tabs, or -1 for
 * none.
 */
#include "hom/minigame/ho/hom_minigame_ho_tabbed.h"

#include <cstdlib>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOHintInfoTab::HOHintInfoTab(HOMItem* item, HOMMinigameHOTabbed* owner, Callback callback)
    : HOHintInfo(kTab, owner), item(item), owner(owner), callback(callback) {}

void HOHintInfoTab::Execute(std::unique_ptr<HOMGameItem>* out) {
  // With any of the three missing nothing happens and out is left as it was.
  if (callback && owner && item) callback(owner, item, out);
}

HOMMinigameBase* HOMMinigameHOTabbed::Create(HOMRoom* room) { return new HOMMinigameHOTabbed(room); }

// tabs holds the same pointers as tabSet, so the two have to be emptied together.
void HOMMinigameHOTabbed::ClearTabs() {
  tabSet.DeleteAll();
  tabs.clear();
  triggers.clear();
  currentTab = -1;
}

// ---- rows of tabs and triggers

bool HOMMinigameHOTabbed::SkipListRow(const ItemListEntry* row) {
  // True means the row belongs to the tabs and is no object to find. The word in front of the
  // bracket in customData decides: trigger[+1] is a trigger with the parameter +1.
  if (!row) return false;
  std::string word, parameter;
  util::SplitBracket(row->customData, word, parameter, '[', ']');
  const bool isTab = util::EqualsNoCase(util::Trim(word), "tab");
  const bool isTrigger = util::EqualsNoCase(util::Trim(word), "trigger");
  if (!isTab && !isTrigger) return false;
  HOMItem* item = room ? room->FindItem(row->item) : nullptr;
  if (isTrigger) {
    if (!item) LOG(MSG_BADDATA) << "Could not find tab trigger item '" << row->item << "' in room!!";
    else if (parameter.empty())
      LOG(MSG_BADDATA) << "Tab trigger '" << row->item << "' needs a valid tab name to trigger!!";
    else triggers.push_back(std::make_unique<HOTabTrigger>(HOTabTrigger{item, parameter}));
    // Returned for a faulty trigger row too, so that it is logged but does not turn into a list
    // entry. The tab branches below do the same.
    return true;
  }
  if (!item) {
    LOG(MSG_BADDATA) << "Could not find tab item '" << row->item << "' in room!!";
    return true;
  }
  // Names must be unique, since triggers look tabs up by them; the first tab of a name is kept.
  if (tabSet.Find(row->item)) {
    LOG(MSG_BADDATA) << "Tab '" << row->item << "' already exists!!";
    return true;
  }
  if (!parameter.empty()) {
    std::vector<std::string> names;
    util::Tokenize(names, parameter, ",;");
    for (const std::string& name : names) {
      if (name.empty()) continue;
      if (HOMItem* child = room->FindItem(name)) item->SetParent(child);
      else LOG(MSG_BADDATA) << "Could not find item '" << name << "' in room!!";
    }
  }
  // Only a warning: a tab without children is still registered and can be opened.
  if (item->Children.empty())
    LOG(MSG_BADDATA) << "Warning: Tab item '" << row->item << "' does not have any children!!";
  auto* tab = new HOTAB_ITEMSET{row->item, item};
  tabSet.Insert(row->item, tab);
  tabs.push_back(tab);
  return true;
}

void HOMMinigameHOTabbed::DrawUpList() {
  // Old tabs go before the base draws up the list; those tested afterwards have been gathered by
  // SkipListRow in between.
  ClearTabs();
  HOMMinigameHO::DrawUpList();
  if (!tabs.empty()) SelectTab(tabs.front(), true);
}

bool HOMMinigameHOTabbed::LoadState(const MinigameInfo* record) {
  if (!HOMMinigameHO::LoadState(record)) return false;
  // The tabs are built again from the item list after the base has loaded. Clearing at this point
  // keeps any gathered earlier from being reported as duplicates.
  ClearTabs();
  if (itemList)
    for (const auto& row : itemList->entries)
      if (row) SkipListRow(row.get());
  // Missing tabs are logged, but the load still counts as successful and the list stays usable
  // without them.
  if (tabs.empty()) LOG(MSG_BADDATA) << GetName() << ": Failed to reload any tabs!!";
  else SelectTab(tabs.front(), true);
  return true;
}

// ---- opening tabs

void HOMMinigameHOTabbed::SelectTab(HOTAB_ITEMSET* tab, bool force) {
  if (!tab) return;
  // force passes over CanSelectTab and, in ShowTab, over the item animation, so the first tab
  // appears directly.
  if (force || CanSelectTab(tab)) {
    // Stays -1 if the given tab is not among tabs; every one of them is then hidden.
    currentTab = -1;
    for (size_t i = 0; i < tabs.size(); ++i) {
      ShowTab(tabs[i], tabs[i] == tab, force);
      if (tabs[i] == tab) currentTab = static_cast<int32_t>(i);
    }
  }
  UpdateUI();
}

// Wanted means still to be found: an unfound single entry or a member of an incomplete group.
bool HOMMinigameHOTabbed::IsWanted(HOMItem* item) {
  return IsItemListed(item, true) || HOMMinigameHO::FindItemGroup(item, true, nullptr);
}

// Closing hides the tab item before its children, and opening shows it after them, unless the item
// animation has taken over the tab item.
void HOMMinigameHOTabbed::ShowTab(HOTAB_ITEMSET* tab, bool shown, bool force) {
  if (!tab || !tab->item) return;
  HOMItem* tabItem = tab->item;
  const auto direct = [](HOMItem* item, bool visible) {
    // SetVisible is called only on a real change, while the resulting visibility is refreshed
    // every time.
    if (item->Visible != visible) item->SetVisible(visible);
    item->UpdateVisibility(false);
  };
  // Whether the item animation takes the tab item's change.
  const auto animated = [&](bool showing) {
    if (force || !itemAnim) return false;
    return showing ? itemAnim->ShowItem(tabItem, 0) : itemAnim->HideItem(tabItem, 0);
  };
  // The item animation is asked once for the tab item; its children follow
  // an animated tab item and are changed directly otherwise.
  const bool tabAnimated = animated(shown);
  if (!shown && !tabAnimated) direct(tabItem, false);
  // The children; the list is copied, as a hidden child may leave it.
  const std::vector<HOMItem*> children = tabItem->Children;
  for (HOMItem* child : children) {
    if (!child) continue;
    int32_t flags = 0;
    // A child that is not on the list simply follows the tab, even when the tab item is animated.
    if (!GetItemState(child, flags)) direct(child, shown);
    else if (!IsWanted(child)) direct(child, false);
    else if (!tabAnimated) direct(child, shown);
  }
  if (shown && !tabAnimated) direct(tabItem, true);
}

bool HOMMinigameHOTabbed::IsItemFree(HOMItem* item) {
  if (!HOMMinigameHO::IsItemFree(item)) return false;
  // While forced is set, the object's tab does not matter.
  if (forced || !item) return true;
  const HOTAB_ITEMSET* open = CurrentTab();
  for (const HOTAB_ITEMSET* tab : tabs)
    if (tab != open && tab->item && item->Parent == tab->item) return false;
  return true;
}

// ---- clicks

int32_t HOMMinigameHOTabbed::OnItemClick(HOMGameItem* click) {
  // The list has the first say, so an object that is both an entry and a trigger counts as a find
  // before it switches tabs.
  const int32_t answer = HOMMinigameHO::OnItemClick(click);
  if (answer != kNotHandled) return answer;
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  for (const auto& trigger : triggers)
    if (trigger->item == item) return OnTrigger(*trigger) ? kHandled : kRefused;
  return kNotHandled;
}

bool HOMMinigameHOTabbed::OnTrigger(const HOTabTrigger& trigger) {
  if (tabs.empty()) return false;
  // A tab's name wins over the step reading, so a tab called +1 is opened by name. The answer is
  // true even if CanSelectTab then keeps the old tab open.
  if (HOTAB_ITEMSET* named = tabSet.Find(trigger.target)) {
    SelectTab(named, false);
    return true;
  }
  const int32_t count = static_cast<int32_t>(tabs.size());
  int32_t index = currentTab;
  if (trigger.target.size() >= 2 && (trigger.target[0] == '+' || trigger.target[0] == '-')) {
    // A step beyond the tabs' count wraps as often as it needs.
    const long step = std::strtol(trigger.target.c_str() + 1, nullptr, 10);
    if (step > 0) {
      const int32_t n = static_cast<int32_t>(step % count);
      const int32_t from = currentTab < 0 ? 0 : currentTab;
      // The extra count keeps a step back from going negative. With 3 tabs, -1 from index 0 gives
      // (-1 + 3) % 3 = 2, and +4 from index 2 has n = 1 and gives 0.
      index = trigger.target[0] == '+' ? (from + n) % count : ((from - n) % count + count) % count;
    }
  }
  // A step that lands on the open tab, such as +3 with 3 tabs, is no switch; it is logged and
  // answered with false.
  if (index != currentTab && index >= 0 && index < count) {
    SelectTab(tabs[static_cast<size_t>(index)], false);
    return true;
  }
  LOG(MSG_BADDATA) << "Could not find tab for trigger: " << (trigger.item ? trigger.item->Name : std::string()) << "["
                   << trigger.target << "]";
  return false;
}

// ---- hints

bool HOMMinigameHOTabbed::FindItemGroup(HOMItem* item, bool incompleteOnly, const ItemGroupInfo** group) {
  (void)group;
  // The group pointer is not passed on, so the caller's stays untouched and only the yes or no
  // answer counts.
  return HOMMinigameHO::FindItemGroup(item, incompleteOnly, nullptr);
}

bool HOMMinigameHOTabbed::TabHasFindable(const HOTAB_ITEMSET* tab) {
  if (!tab || !tab->item) return false;
  for (HOMItem* child : tab->item->Children) {
    if (!child || !IsWanted(child)) continue;
    // Where the display has an item list, the child must also be listed there, under its record's
    // name or else its own.
    if (!ui || !ui->HasItemList() || ui->IsItemListed(child->Info ? child->Info->name : child->Name)) return true;
  }
  return false;
}

bool HOMMinigameHOTabbed::IsTriggerHintable(const HOTabTrigger& trigger) {
  if (!trigger.item || !trigger.item->IsVisible()) return false;
  const HOTAB_ITEMSET* open = CurrentTab();
  // A trigger for the tab already open is not worth a hint.
  if (const HOTAB_ITEMSET* named = tabSet.Find(trigger.target)) return named != open && TabHasFindable(named);
  if (!trigger.target.empty() && (trigger.target[0] == '+' || trigger.target[0] == '-')) {
    // A step trigger qualifies if any closed tab holds something, even one that takes several
    // clicks to reach.
    for (const HOTAB_ITEMSET* tab : tabs)
      if (tab != open && TabHasFindable(tab)) return true;
  }
  return false;
}

void HOMMinigameHOTabbed::CollectHintCandidates(HintList& list) {
  HOMMinigameHO::CollectHintCandidates(list);
  for (const auto& trigger : triggers)
    if (IsTriggerHintable(*trigger))
      list.push_back(std::make_unique<HOHintInfoTab>(
          trigger->item, this, +[](HOMMinigameHOTabbed* owner, HOMItem* item, std::unique_ptr<HOMGameItem>* out) {
            owner->HintTrigger(item, out);
          }));
}

int32_t HOMMinigameHOTabbed::HintPriority(int32_t kind) {
  // Tab hints get the value one above that of kCombi; if that were 2, they would have 3.
  if (kind == HOHintInfoTab::kTab) return HOMMinigameHO::HintPriority(HOHintInfo::kCombi) + 1;
  return HOMMinigameHO::HintPriority(kind);
}

void HOMMinigameHOTabbed::HintTrigger(HOMItem* item, std::unique_ptr<HOMGameItem>* out) {
  if (!item) return;
  // With out given, the caller receives an item to point at and the room shows no hint of its own.
  if (out) *out = std::make_unique<HOMGameItem>(nullptr, item);
  else if (room) room->HintItem(item, 0);
}

}  // namespace hom
