/*
 * Two minigame item animators driven by data tables. The first answers item events by running
 * action lists from the matching row, and remembers the runs that block until the item's action
 * queue is empty. The second adds up the values of pieces by their selected and correct flags and
 * shows the sums on the room's widgets and indicator sets. Both look up their table set in Init,
 * and the minigame then feeds them events and ticks.
 */
#include "hom/minigame/anim/hom_item_anim_actions.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "core/string_format.h"
#include "hom/data/item_anim_tables.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"

namespace hom {

using Row = MinigameActionAnimInfo;

// ---------------------------------------------------------------- actions

void HOMMinigameActionAnim::Init() {
  MinigameActionAnimData* table = MinigameActionAnimData::Instance();
  // Explicit params name the table set; otherwise the minigame's own name does. Without a set
  // there is nothing to run, so the animator reports itself finished.
  const std::string name = !params.empty() ? params : (minigame ? minigame->GetName() : std::string());
  set = table && !name.empty() ? table->Find(name) : nullptr;
  if (!set) finished = 1;
}

void HOMMinigameActionAnim::Stop() {
  // blockingCount is the number of entries in running whose row has blockGame, so the two are
  // always reset together.
  running.clear();
  blockingCount = 0;
}

bool HOMMinigameActionAnim::IsItemBusy(HOMItem* item, int32_t) {
  // Rows are chosen by item, so all runs of one item share a row and the first match answers for
  // them all.
  for (const ActionAnimRun& run : running)
    if (run.item == item) return run.row->blockItem;
  return false;
}

void HOMMinigameActionAnim::Tick(float) {
  // Walking backwards lets an entry be erased without shifting those still to be visited. The
  // count is lowered before the erase, while run still refers to a live entry.
  for (size_t i = running.size(); i-- > 0;) {
    const ActionAnimRun& run = running[i];
    if (run.item && !run.item->ActionQueue.empty()) continue;
    if (run.row->blockGame) --blockingCount;
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

const Row* HOMMinigameActionAnim::RowFor(const HOMItem* item) const {
  if (!set) return nullptr;
  // A null item is looked up too, with a null name, and the set decides whether a row answers for
  // it.
  return set->RowFor(item ? &item->Name : nullptr);
}

bool HOMMinigameActionAnim::RunList(const Row& row, HOMItem* item, const std::string& list) {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room) return false;
  // An unmet condition gives false, just as a missing room does, so callers see that nothing ran.
  if (!row.condition.empty() && !HOMActionComplexLogic::Evaluate(row.condition, room)) return false;
  if (item) {
    if (row.blockItem || row.blockGame) {
      // Recorded before the actions start, so whatever they set off already finds the item busy
      // and the game blocked.
      running.push_back({item, &row});
      if (row.blockGame) ++blockingCount;
    }
    item->RunActions(list);
  } else {
    // Without an item the list runs on the room. There is no action queue to watch, so nothing is
    // recorded and neither block flag has an effect.
    room->RunActions(list, std::string(), false);
  }
  return true;
}

bool HOMMinigameActionAnim::OneItemEvent(int field, HOMItem* item) {
  const Row* row = RowFor(item);
  if (!row) return false;
  const std::string& list = row->lists[static_cast<size_t>(field)];
  if (list.empty()) return false;
  // True needs both a list that ran and blockAnim on the row. Actions that ran without blockAnim
  // still give false.
  return RunList(*row, item, list) && row->blockAnim;
}

bool HOMMinigameActionAnim::TwoItemEvent(int field, HOMItem* first, HOMItem* second) {
  const bool a = OneItemEvent(field, first);
  const Row* row = RowFor(second);
  if (!row) return a;
  // When two pieces share a row marked runOnce, a swap runs its list for the first piece only.
  // With different rows, or without runOnce, each item gets its own run.
  if (row->runOnce && row == RowFor(first)) return a;
  const std::string& list = row->lists[static_cast<size_t>(field)];
  // Worked out before the final "or", so the second item's actions run even when the first already
  // gave true.
  const bool b = !list.empty() && RunList(*row, second, list) && row->blockAnim;
  return a || b;
}

// The handlers from here on only pick the list and the items. Durations, targets and images are
// ignored, as the actions come from the table.
bool HOMMinigameActionAnim::AddItem(HOMItem* item, int32_t, void*) { return OneItemEvent(Row::kOnStart, item); }
bool HOMMinigameActionAnim::FinishItem(HOMItem* item, int32_t, void*) { return OneItemEvent(Row::kOnEnd, item); }
bool HOMMinigameActionAnim::ShowItem(HOMItem* item, int32_t) { return OneItemEvent(Row::kOnReveal, item); }
bool HOMMinigameActionAnim::HideItem(HOMItem* item, int32_t) { return OneItemEvent(Row::kOnRemove, item); }
bool HOMMinigameActionAnim::MoveItem(HOMItem* item, float, float, HOMItem* slotItem, const WaypointInfo*) {
  // The slot counts as the second item, so its own row can react to a piece moving in.
  return TwoItemEvent(Row::kOnMoveTo, item, slotItem);
}
bool HOMMinigameActionAnim::OnItemCorrect(HOMItem* item, int32_t) { return OneItemEvent(Row::kOnCorrect, item); }
bool HOMMinigameActionAnim::OnItemWrong(HOMItem* item, int32_t) { return OneItemEvent(Row::kOnWrong, item); }
bool HOMMinigameActionAnim::SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t, int32_t, const WaypointInfo*,
                                        const WaypointInfo*, const math::Vec2&, const math::Vec2&, int32_t,
                                        int32_t) {
  return TwoItemEvent(Row::kOnSwap, itemA, itemB);
}
bool HOMMinigameActionAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t, int32_t, const math::Vec2&,
                                      const math::Vec2&, int32_t, int32_t) {
  return TwoItemEvent(Row::kOnSwap, itemA, itemB);
}
bool HOMMinigameActionAnim::ChangeImage(HOMItem* item, const std::string&, int32_t, void*) {
  return OneItemEvent(Row::kOnChangeImage, item);
}
bool HOMMinigameActionAnim::ToggleItem(HOMItem* item, const std::string&, bool, int32_t, void*) {
  return OneItemEvent(Row::kOnToggleImage, item);
}
bool HOMMinigameActionAnim::RotateItem(HOMItem* item, float, float, math::Vec2, int32_t, void*) {
  return OneItemEvent(Row::kOnRotate, item);
}
bool HOMMinigameActionAnim::LinkItems(HOMItem* itemA, HOMItem* itemB) {
  return TwoItemEvent(Row::kOnConnect, itemA, itemB);
}
bool HOMMinigameActionAnim::UnlinkItems(HOMItem* itemA, HOMItem* itemB) {
  return TwoItemEvent(Row::kOnDisconnect, itemA, itemB);
}
// This event has no result, so blockAnim has no effect here.
void HOMMinigameActionAnim::ItemPlaced(HOMItem* item, int32_t) { OneItemEvent(Row::kOnReset, item); }

void HOMMinigameActionAnim::ForgetItem(HOMItem* item, int32_t) {
  // Drops the item's runs at once, as Tick would otherwise go on reading its action queue through
  // the stored pointer.
  for (size_t i = running.size(); i-- > 0;) {
    if (running[i].item != item) continue;
    if (running[i].row->blockGame) --blockingCount;
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---------------------------------------------------------------- widgets

void HOMMinigameWidgetAnim::Init() {
  const std::string name = minigame ? minigame->GetName() : std::string();
  if (name.empty()) return;
  MinigameWidgetItemData* table = MinigameWidgetItemData::Instance();
  set = table ? table->Find(name) : nullptr;
  if (!set) {
    LOG(MSG_BADDATA) << "No widget item data found for minigame: " << name;
    finished = 1;
    return;
  }
  for (const MinigameWidgetItem* piece : set->order)
    for (const WidgetItemValue& value : piece->values) {
      // One counter per name, in order of first appearance: values for red, blue, red make two
      // counters, red then blue. The counters table owns them and order only borrows the pointers.
      if (counters.Find(value.counter)) continue;
      auto* counter = new WidgetValues;
      counter->name = value.counter;
      counters.Insert(value.counter, counter);
      order.push_back(counter);
    }
  HOMRoom* room = minigame->GetRoom();
  if (room) {
    std::vector<HOMItem*> found;
    room->CollectItemsByType("widget", &found, false);
    for (HOMItem* item : found) targets.push_back({item, false});
    // Emptied so that the widget items are not entered a second time as indicator sets.
    found.clear();
    room->CollectItemsByType("indicatorset", &found, false);
    for (HOMItem* item : found) targets.push_back({item, true});
  }
  if (targets.empty()) {
    LOG(MSG_BADDATA) << "No widget items or indicatorset items were found in minigame room: "
                     << (room ? room->GetName() : std::string());
    finished = 1;
    return;
  }
  // The first refresh reads no pieces, so every display starts at zero.
  Refresh(true);
}

void HOMMinigameWidgetAnim::Stop() {
  counters.DeleteAll();
  // DeleteAll has just freed the counters, which leaves these pointers dangling. With order empty,
  // a later Refresh writes nothing.
  order.clear();
}

void HOMMinigameWidgetAnim::Tick(float) {
  // While the minigame is busy the dirty mark stays, so the refresh is put off and not lost.
  // Several changes in between end in one refresh.
  if (!dirty || (minigame && minigame->IsBusy())) return;
  dirty = false;
  Refresh(false);
}

float HOMMinigameWidgetAnim::SumOf(const std::string& counter) const {
  const WidgetValues* found = counters.Find(counter);
  return found ? found->sum : 0.0f;
}

void HOMMinigameWidgetAnim::Refresh(bool initial) {
  // Sums are rebuilt from zero each time, so a piece that loses its flag drops out without any
  // subtraction.
  for (WidgetValues* counter : order) counter->sum = 0.0f;
  if (!initial && set && minigame) {
    // The pieces' flags as the minigame's own collection reads them.
    std::vector<HOMItem*> all, correct, selected;
    minigame->CollectItems(all, 0, HOMMinigameBase::kCollectAllBits | HOMMinigameBase::kCollectStateFlags, 0);
    minigame->CollectItems(correct, HOMMinigameBase::kItemCorrect, HOMMinigameBase::kCollectStateFlags, 0);
    minigame->CollectItems(selected, HOMMinigameBase::kItemSelected, HOMMinigameBase::kCollectStateFlags, 0);
    // Sets make the two flag tests cheap for each piece in the loop below.
    const std::set<HOMItem*> correctSet(correct.begin(), correct.end());
    const std::set<HOMItem*> selectedSet(selected.begin(), selected.end());
    for (HOMItem* item : all) {
      const MinigameWidgetItem* piece = set->items.Find(item->Name);
      if (!piece) continue;
      const bool isCorrect = correctSet.count(item) != 0;
      const bool isSelected = selectedSet.count(item) != 0;
      for (const WidgetItemValue& value : piece->values) {
        // The conditions are alternatives, not added up: a value of 5 with onSelection and
        // onCorrect adds 5, not 10, for a piece that is both. onWrong holds for any piece that is
        // not correct, selected or not.
        if (!((value.onSelection && isSelected) || (value.onCorrect && isCorrect) || (value.onWrong && !isCorrect)))
          continue;
        WidgetValues* counter = counters.Find(value.counter);
        // Init made the counters from set->order, while this loop finds pieces through set->items.
        // A value without a counter is logged and left out.
        if (!counter) {
          LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
          continue;
        }
        counter->sum += value.value;
      }
    }
  }
  for (const WidgetTarget& target : targets) {
    if (target.indicatorSet) {
      auto* indicators = dynamic_cast<HOMItemIndicatorSet*>(target.item);
      if (!indicators) continue;
      // Indicator sets get the sum with its fraction, and are told whether this is the first
      // showing.
      for (const WidgetValues* counter : order) indicators->SetLevel(counter->name, counter->sum, initial);
      continue;
    }
    auto* widgetItem = dynamic_cast<HOMItemWidget*>(target.item);
    if (!widgetItem || !widgetItem->widget) continue;
    // Children are matched by counter name, so one widget may show just some of the counters. The
    // cast cuts the fraction: 2.75 shows as 2.
    for (const WidgetValues* counter : order)
      if (ui::UIWidget* child = widgetItem->widget->FindChild(counter->name))
        child->SetText(util::IntToString(static_cast<int32_t>(counter->sum)));
  }
}

namespace item_anim_actions {
// Neither maker calls Init, so the new animator has no table set yet.
HOMMinigameItemAnim* CreateAction(HOMMinigameBase* m) { return new HOMMinigameActionAnim(m); }
HOMMinigameItemAnim* CreateWidget(HOMMinigameBase* m) { return new HOMMinigameWidgetAnim(m); }
}  // namespace item_anim_actions

}  // namespace hom
