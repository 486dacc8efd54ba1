#pragma once
// hom::HOMMinigameHOTabbed ("ho_tabbed"): the hidden-object list with its
// objects split over tabs. A tab is a room item whose children are the tab's
// objects; only the open tab's objects show and take clicks, and trigger
// items in the room open another tab. Rows of the item list declare them by
// their CustomData and are no objects to find:
//   tab[a,b;c]   the row's Item is the tab item, a, b and c its children;
//   trigger[x]   the row's Item opens tab x, or moves by a step ("+1",
//                "-2") from the open one, wrapping around.
// The first tab opens when the list is drawn up, and again when a saved list
// comes back.
//
// Saved state: the list as the plain kind saves it; tabs and triggers are
// built anew from the item list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/ho/hom_ho_hint_info.h"
#include "hom/minigame/ho/hom_minigame_ho.h"

namespace hom {

class HOMItem;
class HOMMinigameHOTabbed;

// A trigger item and the tab it opens: a tab's name, or a sign and a step.
struct HOTabTrigger {
  HOMItem* item = nullptr;
  std::string target;
};

// A hint that points at a trigger whose tab still has something to find.
class HOHintInfoTab : public HOHintInfo {
 public:
  static constexpr int32_t kTab = 3;
  using Callback = void (*)(HOMMinigameHOTabbed* minigame, HOMItem* item, std::unique_ptr<HOMGameItem>* out);
  HOHintInfoTab(HOMItem* item, HOMMinigameHOTabbed* owner, Callback callback);
  void Execute(std::unique_ptr<HOMGameItem>* out) override;
  HOMItem* item;
  HOMMinigameHOTabbed* owner;
  Callback callback;
};

class HOMMinigameHOTabbed : public HOMMinigameHO {
 public:
  struct HOTAB_ITEMSET {
    std::string name;
    HOMItem* item = nullptr;
  };

  using HOMMinigameHO::HOMMinigameHO;
  static HOMMinigameBase* Create(HOMRoom* room);

  // ---- the list's operations
  bool SkipListRow(const ItemListEntry* row) override;
  void DrawUpList() override;
  bool LoadState(const MinigameInfo* record) override;
  bool IsItemFree(HOMItem* item) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  void CollectHintCandidates(HintList& list) override;
  int32_t HintPriority(int32_t kind) override;
  bool FindItemGroup(HOMItem* item, bool incompleteOnly, const ItemGroupInfo** group) override;

  // ---- the kind's own operations
  // Opens the tab (nothing for none); unless forced, only when the tab may
  // be opened.
  virtual void SelectTab(HOTAB_ITEMSET* tab, bool force);
  // Points a hint at the trigger item, or hands it to the caller.
  virtual void HintTrigger(HOMItem* item, std::unique_ptr<HOMGameItem>* out);
  // Shows or hides the tab item and its children; unforced through the item
  // animation when it takes them.
  virtual void ShowTab(HOTAB_ITEMSET* tab, bool shown, bool force);
  virtual bool CanSelectTab(HOTAB_ITEMSET* tab) {
    (void)tab;
    return true;
  }
  virtual bool IsTriggerHintable(const HOTabTrigger& trigger);
  // Whether a child of the tab is still to find (and listed by the UI).
  virtual bool TabHasFindable(const HOTAB_ITEMSET* tab);
  // Whether the trigger switched the tab.
  virtual bool OnTrigger(const HOTabTrigger& trigger);

  HOTAB_ITEMSET* CurrentTab() const {
    return currentTab >= 0 && currentTab < static_cast<int32_t>(tabs.size()) ? tabs[static_cast<size_t>(currentTab)]
                                                                             : nullptr;
  }

  num::NamedSet<HOTAB_ITEMSET*> tabSet{true, true, false};
  std::vector<HOTAB_ITEMSET*> tabs;
  int32_t currentTab = -1;
  std::vector<std::unique_ptr<HOTabTrigger>> triggers;

 private:
  // Whether the item is still wanted by the list (unfound, or of an
  // incomplete group).
  bool IsWanted(HOMItem* item);
  void ClearTabs();
};

}  // namespace hom
