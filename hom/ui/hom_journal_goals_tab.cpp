/*
 * Fills the goals page of the journal: one goal set in detail, and a history from which another
 * set can be picked. Setup looks up the widgets by name and hooks their callbacks, Show chooses
 * the set to start with, and both row selection and scroll item presses end in ShowGoalSet. The
 * history widget is either a scroll list, whose cells are filled on demand through
 * FillHistoryItem, or a list widget, whose rows are written at once by RefreshHistory. The free
 * functions at the top turn the widgets' untyped callback arguments back into a tab and a GoalSet.
 * Goal states come from HOMGoalManager, and a missing manager leaves every goal counted as neither
 * started nor done.
 */
#include "hom/ui/hom_journal_goals_tab.h"

#include <algorithm>

#include "base/log.h"
#include "hom/data/goal_data.h"
#include "hom/progress/hom_goal_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

// Guards the three scroll callbacks: a null cell, set or tab is logged as fatal, and the false
// result keeps the caller from dereferencing it.
bool CheckHandler(ui::UIWidget* item, GoalSet* set, void* tab) {
  if (item && set && tab) return true;
  LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
  return false;
}

void HistoryShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab) {
  if (CheckHandler(cell, static_cast<GoalSet*>(data), tab))
    static_cast<HOMJournalGoalsTabUI*>(tab)->FillHistoryItem(list, cell, static_cast<GoalSet*>(data));
}

void HistoryPressed(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab) {
  if (CheckHandler(cell, static_cast<GoalSet*>(data), tab))
    static_cast<HOMJournalGoalsTabUI*>(tab)->OnHistoryItemPressed(list, cell, static_cast<GoalSet*>(data));
}

void HistoryLeft(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab) {
  if (CheckHandler(cell, static_cast<GoalSet*>(data), tab))
    static_cast<HOMJournalGoalsTabUI*>(tab)->OnHistoryItemLeft(list, cell, static_cast<GoalSet*>(data));
}

void HistoryRowSelected(ui::ListCell* cell, bool selected, ui::UIListWidget*, void* tab) {
  // A row losing its selection is reported here too, and must not change the set on show.
  if (!selected || !cell || !tab) return;
  // The row keeps its set in its own first cell.
  ui::ListCell* row = cell->owner ? cell->owner : cell;
  // RefreshHistory stores the set only in column 0, so a click on the name in column 1 has to go
  // through the row's owner to find it.
  if (auto* set = static_cast<GoalSet*>(row->data)) static_cast<HOMJournalGoalsTabUI*>(tab)->ShowGoalSet(set);
}

bool SetComplete(GoalSet* set) {
  HOMGoalManager* goals = HOMGoalManager::Instance();
  return goals && set && goals->GetSetState(set) == GoalInfo::kDone;
}

}  // namespace

HOMJournalGoalsTabUI::~HOMJournalGoalsTabUI() {
  // The widgets are touched only while the UI manager lives. The callbacks hold this tab as a raw
  // pointer, so they are taken off before the tab goes away.
  if (!ui::UIManagerAlive) return;
  if (historyScroll_)
    for (int32_t kind : {ui::UIScrollList::kNotifyFill, ui::UIScrollList::kNotifySelect,
                         ui::UIScrollList::kNotifyDeselect})
      historyScroll_->SetCallback(kind, nullptr, nullptr);
  if (historyRows_) historyRows_->onSelect = {};
}

uint32_t HOMJournalGoalsTabUI::Pack(const math::Vec4& c) {
  // Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 gives 128.0 and so 128. The
  // colour (1, 0.5, 0, 1) packs to 0xFFFF8000, with w as the alpha in the top byte.
  auto part = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (part(c.w) << 24) | (part(c.x) << 16) | (part(c.y) << 8) | part(c.z);
}

void HOMJournalGoalsTabUI::Setup() {
  HOMJournalTabUI::Setup();
  // Without a panel after the base Setup the widget pointers stay as they were, which is why the
  // other methods test each one before use.
  if (!journalPanel_) return;
  goalList_ = dynamic_cast<ui::UIListWidget*>(journalPanel_->FindChild(GetGoalListName()));
  title_ = journalPanel_->FindChild(GetTitleName());
  image_ = journalPanel_->FindChild(GetImageName());
  badge_ = journalPanel_->FindChild(GetCompleteBadgeName());
  ui::UIWidget* history = journalPanel_->FindChild(GetHistoryListName());
  // The same widget is cast to both kinds. A cast that does not fit gives null, and RefreshHistory
  // picks its way of filling by which pointer is set.
  historyRows_ = dynamic_cast<ui::UIListWidget*>(history);
  historyScroll_ = dynamic_cast<ui::UIScrollList*>(history);
  if (historyRows_) historyRows_->onSelect = {&HistoryRowSelected, this};
  if (historyScroll_) {
    historyScroll_->SetCallback(ui::UIScrollList::kNotifyFill, &HistoryShown, this);
    historyScroll_->SetCallback(ui::UIScrollList::kNotifySelect, &HistoryPressed, this);
    historyScroll_->SetCallback(ui::UIScrollList::kNotifyDeselect, &HistoryLeft, this);
  }
}

void HOMJournalGoalsTabUI::CollectRecent(std::vector<GoalSet*>& out, int32_t count, bool doneOnly) {
  out.clear();
  // A negative count is raised to 0 before it reaches the manager. Without a manager the list
  // comes back empty, since it was cleared first.
  if (HOMGoalManager* goals = HOMGoalManager::Instance())
    goals->GetSets(out, doneOnly ? GoalInfo::kDone : GoalInfo::kStarted, std::max(count, 0));
}

void HOMJournalGoalsTabUI::Show(const std::string& entry, int32_t pageIndex) {
  HOMJournalTabUI::Show(entry, pageIndex);
  HOMGoalManager* goals = HOMGoalManager::Instance();
  if (goals) {
    const std::vector<GoalSet*>& active = goals->GetActiveSets();
    if (!active.empty()) {
      // Walks from the back, so the last active set that is still started wins. If there are
      // active sets but none is started, no set is shown from here; the recent ones are asked for
      // only when the active list is empty.
      for (size_t i = active.size(); i-- > 0;)
        if (active[i] && goals->GetSetState(active[i]) == GoalInfo::kStarted) {
          ShowGoalSet(active[i]);
          break;
        }
    } else {
      std::vector<GoalSet*> recent;
      CollectRecent(recent, GetHistoryCount(), false);
      // Newest first: the newest is the last of them in the manager's order.
      if (!recent.empty()) ShowGoalSet(recent.front());
    }
  }
  if (ShowsHistory()) RefreshHistory();
}

void HOMJournalGoalsTabUI::ShowGoalSet(GoalSet* set) {
  if (!set) return;
  // Recorded before any widget is tested, so GetShownSet is right even on a panel that lacks the
  // title or the list.
  shown_ = set;
  HOMGoalManager* goals = HOMGoalManager::Instance();
  if (title_) title_->SetText(set->name);
  const bool complete = SetComplete(set);
  bool firstListed = false;
  if (goalList_) goalList_->DeleteRows();
  for (size_t i = 0; i < set->goals.size(); ++i) {
    GoalInfo* goal = set->goals[i].get();
    if (!goal) continue;
    const bool done = goals && goals->IsGoalDone(goal);
    const bool started = goals && goals->IsGoalStarted(goal);
    // With the default switches, a set whose goals are done, started and untouched lists the first
    // two. Once the whole set is complete, all three are listed.
    if (!(ShowsAllGoals() || started || complete || (done && ShowsDoneGoals()))) continue;
    // Noted ahead of the goalList_ test, so the picture still follows the first goal on a panel
    // without a goal list.
    if (i == 0) firstListed = true;
    if (!goalList_) continue;
    // The row text is built from the goal's name: a goal "g" gives "g_longdesc", or
    // "g_longdesc_complete" when it is done and UsesDoneText is on.
    std::string text = goal->name + "_longdesc";
    if (done && UsesDoneText()) text += "_complete";
    const int32_t row = goalList_->AddRowW(text, -1);
    if (row < 0) continue;
    goalList_->SetCellData(goal, row, 0);
    if (ColoursGoalRows()) goalList_->SetCellColor(Pack(done ? GetDoneColour() : GetOpenColour()), row, 0);
  }
  // Only the goal at index 0 supplies the picture, and only if it passed the filter above.
  // Otherwise the image widget keeps what it had. The flag also proves that goals[0] exists and is
  // not null.
  if (firstListed && image_ && !set->goals[0]->image.empty())
    image_->SetStateImage(ui::UIWidget::kStateNormal, set->goals[0]->image);
  if (badge_) badge_->SetVisible(goals && goals->IsSetComplete(set));
}

void HOMJournalGoalsTabUI::RefreshHistory() {
  HOMGoalManager* goals = HOMGoalManager::Instance();
  // The scroll list takes precedence, and its branch returns before the row code below.
  if (historyScroll_) {
    historyScroll_->Clear();
    std::vector<GoalSet*> sets;
    // Showing all goals lists every set the manager has, so the history count and the done-only
    // switch apply only to the other branch.
    if (ShowsAllGoals()) {
      if (goals) goals->GetAllSets(sets);
    } else {
      CollectRecent(sets, GetHistoryCount(), HistoryDoneOnly());
    }
    // Newest first, as the manager gives them.
    for (GoalSet* set : sets) historyScroll_->AddItem(set);
    // An empty list has no item 0 to bring into view, so both calls are skipped.
    if (!sets.empty()) {
      historyScroll_->Tick(0.0f);
      historyScroll_->ScrollItemIntoView(0, true);
    }
    return;
  }
  if (!historyRows_) return;
  historyRows_->DeleteRows();
  // Column 0 holds the icon and column 1 the name. Columns survive DeleteRows, so they are added
  // only up to two, and a refused AddColumn ends the loop instead of repeating it forever.
  while (historyRows_->GetColumnCount() < 2)
    if (!historyRows_->AddColumn(std::string())) break;
  std::vector<GoalSet*> sets;
  CollectRecent(sets, GetHistoryCount(), false);
  int32_t added = 0;
  // Goes backwards through a newest-first list, so the oldest set gets the top row: of five sets,
  // index 4 is added first and index 0 last.
  for (size_t i = sets.size(); i-- > 0;) {
    GoalSet* set = sets[i];
    const bool complete = SetComplete(set);
    const int32_t row = historyRows_->AddRowW(std::string(), -1);
    if (row < 0) continue;
    historyRows_->SetCellImage(complete ? GetDoneIconName() : GetOpenIconName(), math::Vec2(0.0f, 0.0f), row, 0);
    historyRows_->SetCellText(set->name, row, 1);
    historyRows_->SetCellData(set, row, 0);
    if (ColoursHistory()) historyRows_->SetCellColor(Pack(complete ? GetDoneColour() : GetOpenColour()), row, 1);
    ++added;
  }
  // Counts rows really added, not sets found, so row 0 is selected only when it exists.
  if (added > 0) historyRows_->SetSelected(0, 0, true);
}

void HOMJournalGoalsTabUI::FillHistoryItem(ui::UIScrollList* list, ui::UIWidget* item, GoalSet* set) {
  (void)list;
  if (!item || !set) return;
  const bool complete = SetComplete(set);
  if (ui::UIWidget* icon = item->FindChild(GetHistoryIconName())) {
    const std::string name = complete ? GetDoneIconName() : GetOpenIconName();
    // All three states get the same image, so the icon keeps showing the set's state while the
    // pointer is over it or pressing it.
    for (int32_t state : {ui::UIWidget::kStateNormal, ui::UIWidget::kStateOver, ui::UIWidget::kStateClick})
      icon->SetStateImage(state, name);
    icon->RefreshImages(false);
  }
  if (ui::UIWidget* text = item->FindChild(GetHistoryTextName())) {
    text->SetText(set->name);
    if (ColoursHistory()) {
      const math::Vec4 c = complete ? GetDoneColour() : GetOpenColour();
      text->SetColor(c.x, c.y, c.z, c.w);
    }
  }
  if (ui::UIWidget* cross = item->FindChild(GetHistoryCrossName())) cross->SetVisible(complete);
}

void HOMJournalGoalsTabUI::OnHistoryItemPressed(ui::UIScrollList* list, ui::UIWidget* item, GoalSet* set) {
  (void)list;
  (void)item;
  ShowGoalSet(set);
}

}  // namespace hom
