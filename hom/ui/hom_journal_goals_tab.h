#pragma once
// hom::HOMJournalGoalsTabUI: the journal tab of the player's goals: the
// current goal set with its title, picture and goals, whether it is
// complete, and a short history of recent sets the player can pick from,
// in a scroll list (newest first) or a list widget (oldest first).

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/ui/hom_journal_ui.h"

namespace ui {
class UIListWidget;
class UIScrollList;
}  // namespace ui

namespace hom {

struct GoalSet;

class HOMJournalGoalsTabUI : public HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;
  ~HOMJournalGoalsTabUI() override;

  void Show(const std::string& entry, int32_t pageIndex) override;
  void Setup() override;
  std::string GetTabName() const override { return "goals"; }
  std::string GetTabButtonName() const override { return "show_goals"; }
  std::string GetCloseButtonName() const override { return "close_btn2"; }
  std::string GetPanelName() const override { return "goals_bg"; }

  virtual void ShowGoalSet(GoalSet* set);
  virtual void RefreshHistory();
  virtual bool ShowsHistory() const { return true; }
  virtual bool ShowsDoneGoals() const { return true; }
  virtual math::Vec4 GetDoneColour() const { return math::Vec4(1.0f, 1.0f, 1.0f, 1.0f); }
  virtual math::Vec4 GetOpenColour() const { return math::Vec4(1.0f, 1.0f, 1.0f, 1.0f); }
  virtual bool ColoursGoalRows() const { return true; }
  virtual bool ColoursHistory() const { return false; }
  virtual bool UsesDoneText() const { return false; }
  virtual std::string GetGoalListName() const { return "goal_list"; }
  virtual std::string GetHistoryListName() const { return "goal_history_list"; }
  virtual std::string GetTitleName() const { return "goal_title"; }
  virtual std::string GetImageName() const { return "goal_image"; }
  virtual std::string GetDoneIconName() const { return "btn_goal_complete"; }
  virtual std::string GetOpenIconName() const { return "btn_goal_incomplete"; }
  virtual std::string GetCompleteBadgeName() const { return "goal_complete"; }
  virtual std::string GetHistoryIconName() const { return "goal_icon"; }
  virtual std::string GetHistoryTextName() const { return "goal_name"; }
  virtual std::string GetHistoryCrossName() const { return "goal_history_xout"; }
  virtual int32_t GetHistoryCount() const { return 5; }
  virtual bool HistoryDoneOnly() const { return false; }
  virtual bool ShowsAllGoals() const { return false; }
  virtual void FillHistoryItem(ui::UIScrollList* list, ui::UIWidget* item, GoalSet* set);
  virtual void OnHistoryItemPressed(ui::UIScrollList* list, ui::UIWidget* item, GoalSet* set);
  virtual void OnHistoryItemLeft(ui::UIScrollList* list, ui::UIWidget* item, GoalSet* set) {
    (void)list;
    (void)item;
    (void)set;
  }

  ui::UIListWidget* GetGoalList() const { return goalList_; }
  ui::UIListWidget* GetHistoryRows() const { return historyRows_; }
  ui::UIScrollList* GetHistoryScroll() const { return historyScroll_; }
  ui::UIWidget* GetTitle() const { return title_; }
  ui::UIWidget* GetImage() const { return image_; }
  ui::UIWidget* GetCompleteBadge() const { return badge_; }
  // The set shown last (null before any).
  GoalSet* GetShownSet() const { return shown_; }

  // ARGB of a colour (each part clamped to 0..1).
  static uint32_t Pack(const math::Vec4& colour);

 protected:
  // The last count sets active or complete (or complete only), newest first.
  void CollectRecent(std::vector<GoalSet*>& out, int32_t count, bool doneOnly);

  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* image_ = nullptr;
  ui::UIListWidget* goalList_ = nullptr;
  ui::UIListWidget* historyRows_ = nullptr;
  ui::UIScrollList* historyScroll_ = nullptr;
  ui::UIWidget* badge_ = nullptr;
  GoalSet* shown_ = nullptr;
};

}  // namespace hom
