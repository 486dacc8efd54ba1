#pragma once
// Commands that change the player's progress: keywords (SET_KEYWORD,
// COMMIT_KEYWORDS, CLEAR_KEYWORDS), the inventory (ADD_INVENTORY,
// ADD_INVENTORY_INSTANT, REMOVE_INVENTORY, TEMP_REMOVE_INVENTORY), the item
// held on the cursor (CLEAR_MOUSE) and the journal (ADD_JOURNAL,
// SHOW_JOURNAL). All end in the frame they start.

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionSetKeyword : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionCommitKeywords : public HOMAction {
 public:
  HOMActionCommitKeywords(HOMItem* target, ActionInfo* row, HOMRoom* room, bool clearThem)
      : HOMAction(target, row, room), clear(clearThem) {}
  void Run() override;
  bool clear = false;
};

class HOMActionAddInventory : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionAddInventoryInstant : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionDelInventory : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionTempDelInventory : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionClearMouseItem : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionAddJournal : public HOMAction {
 public:
  HOMActionAddJournal(HOMItem* target, ActionInfo* row, HOMRoom* room, bool showIt)
      : HOMAction(target, row, room), show(showIt) {}
  void Run() override;
  bool show = false;
};

}  // namespace hom
