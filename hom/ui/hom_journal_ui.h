#pragma once
// hom::HOMJournalUI: the journal screen, one engine popup "journal" holding
// a row of tabs of which one shows at a time. The framework's tabs are the
// story tab (the journal's pages with arrows and a page number), its form
// that turns the pages with a page-turn effect, and the goals tab. A tab
// switch waits until the current tab is idle, so a running page turn always
// ends before another tab shows. The journal's content belongs to the
// current profile's journal; the screen only shows it and turns its pages.
// The game derives its own screen and tabs and replaces their names.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/fx/hom_map_fx.h"
#include "hom/progress/hom_journal.h"
#include "ui/ui_widget.h"

namespace gameflow {
class UIPopup;
}

namespace hom {

class HOMJournalUI;

class HOMJournalTabUI {
 public:
  explicit HOMJournalTabUI(ui::UIWidget* journalPanel) : journalPanel_(journalPanel) {}
  virtual ~HOMJournalTabUI();
  HOMJournalTabUI(const HOMJournalTabUI&) = delete;
  HOMJournalTabUI& operator=(const HOMJournalTabUI&) = delete;

  virtual void Show(const std::string& entry, int32_t pageIndex);
  virtual void Hide();
  virtual void OnJournalHide(bool current) { (void)current; }
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& position, float scale) {
    (void)position;
    (void)scale;
  }
  virtual void RenderTop(const math::Vec2& position, float scale) {
    (void)position;
    (void)scale;
  }
  virtual void RenderPageTurn(const math::Vec2& position, float scale) {
    (void)position;
    (void)scale;
  }
  virtual void Setup();
  virtual bool IsBusy() { return false; }
  virtual std::string GetJournalName() const { return "journal"; }
  virtual std::string GetTabName() const { return "journal"; }
  virtual std::string GetTabButtonName() const = 0;
  virtual std::string GetCloseButtonName() const = 0;
  virtual std::string GetPanelName() const = 0;
  virtual bool HasTabButton() const { return true; }
  virtual void Select();
  virtual void Close();

  ui::UIWidget* GetJournalPanel() const { return journalPanel_; }
  ui::UIWidget* GetTabPanel() const { return panel_; }
  ui::UIWidget* GetTabButton() const { return tabButton_; }

 protected:
  // Binds a button's release to a call of this tab (nothing when missing).
  void BindRelease(ui::UIWidget* button, void (HOMJournalTabUI::*op)());

  ui::UIWidget* journalPanel_ = nullptr;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* tabButton_ = nullptr;
  ui::UIWidget* closeButton_ = nullptr;
  // The buttons bound here, unbound again when the tab goes.
  std::vector<ui::UIWidget*> bound_;
};

class HOMJournalStoryTabUI : public HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;

  void Show(const std::string& entry, int32_t pageIndex) override;
  void Hide() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, float scale) override;
  void RenderTop(const math::Vec2& position, float scale) override;
  void Setup() override;
  std::string GetTabName() const override { return "story"; }
  std::string GetTabButtonName() const override { return "show_journal"; }
  std::string GetCloseButtonName() const override { return "close_btn"; }
  std::string GetPanelName() const override { return "flip_bg"; }

  virtual void NextPage();
  virtual void PrevPage();
  virtual void RefreshPage();
  virtual void SetArrowEnabled(ui::UIWidget* arrow, bool enabled);
  virtual std::string GetNextArrowName() const { return "right_arrow"; }
  virtual std::string GetPrevArrowName() const { return "left_arrow"; }
  virtual std::string GetPageNumberName() const { return "page_number"; }

  ui::UIWidget* GetNextArrow() const { return next_; }
  ui::UIWidget* GetPrevArrow() const { return prev_; }
  ui::UIWidget* GetPageNumber() const { return pageNumber_; }

 protected:
  ui::UIWidget* next_ = nullptr;
  ui::UIWidget* prev_ = nullptr;
  ui::UIWidget* pageNumber_ = nullptr;
};

class HOMJournalStoryTabFlipUI : public HOMJournalStoryTabUI {
 public:
  static constexpr const char* kHelperName = "__HOM_JOURNAL_UI_HELPER_";

  using HOMJournalStoryTabUI::HOMJournalStoryTabUI;
  ~HOMJournalStoryTabFlipUI() override;

  void Show(const std::string& entry, int32_t pageIndex) override;
  void OnJournalHide(bool current) override;
  void Tick(float dt) override;
  void RenderPageTurn(const math::Vec2& position, float scale) override;
  void Setup() override;
  bool IsBusy() override;
  void Close() override;
  void NextPage() override;
  void PrevPage() override;

  virtual std::string GetFlipWidgetName() const { return "flip_bg"; }
  virtual std::string GetFlipSound() const { return "journal_page_flip"; }
  virtual std::string GetFlipKind() const { return "book"; }
  virtual std::string GetPageTurnAnchorName() const { return std::string(); }
  virtual bool CreatesFlipOnShow() const { return false; }

  HOMJournalPageFlip* GetPageFlip() const { return flip_.get(); }
  const std::list<int32_t>& GetPendingTurns() const { return pending_; }
  bool IsCloseRequested() const { return closeRequested_; }
  float GetTurnTime() const { return turnTime_; }

 protected:
  void CreateFlip();
  bool TurnRunning() const;
  // Ends the running turn at once.
  void FinishTurn();
  // Captures what the journal panel shows into the turn's front or back page.
  void CapturePage(bool front);
  void PlayFlipSound();

  std::unique_ptr<HOMJournalPageFlip> flip_;
  ui::UIWidget* flipWidget_ = nullptr;
  math::Vec2 flipPos_{0.0f, 0.0f};
  math::Vec2 flipSize_{1.0f, 1.0f};
  std::list<int32_t> pending_;
  float turnTime_ = 1.0f;
  bool closeRequested_ = false;
  bool needsCreation_ = true;
  bool finishing_ = false;
};

// The widget that draws a story tab's page turn at its own place in the
// journal panel's drawing order.
class HOMJournalUIHelper : public ui::UIWidget {
 public:
  explicit HOMJournalUIHelper(HOMJournalStoryTabFlipUI* owner);
  bool Render(bool force) override;

  HOMJournalStoryTabFlipUI* tab = nullptr;
};

class HOMJournalUI : public HOMJournalScreen {
 public:
  HOMJournalUI();
  ~HOMJournalUI() override;
  HOMJournalUI(const HOMJournalUI&) = delete;
  HOMJournalUI& operator=(const HOMJournalUI&) = delete;

  // The one journal screen, made and set up on first use through the policy
  // object; null while the journal feature is off or none is made.
  static HOMJournalUI* Instance();
  // The screen when it has been made, without making it.
  static HOMJournalUI* Existing();
  // For tests and the program's end: made again on the next use.
  static void Destroy();
  // The developer action: every entry of the journal table unlocked, then
  // the journal shown where it was.
  static void AddAllEntries();

  virtual void Show(const std::string& entry, int32_t pageIndex);
  virtual void Hide();
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& position, float scale);
  virtual void RenderTop(const math::Vec2& position, float scale);
  virtual void SelectTab(HOMJournalTabUI* tab);
  virtual void SetShowOption(uint8_t value) { showOption_ = value; }
  virtual std::string GetPanelName() const { return "journal"; }
  virtual std::string GetCloseSound() const { return std::string(); }
  virtual bool ClosesOnPanelClick() const { return true; }
  virtual void Init();
  virtual void CreateTabs();
  virtual void OnTabChanged(HOMJournalTabUI* tab) { (void)tab; }
  virtual bool ResetsTabOnShow() const { return true; }
  virtual bool MarksSeenOnShow() const { return true; }

  // ---- what the journal asks of its screen
  ui::UIWidget* GetRoot() override { return panel_; }
  bool IsShown() override;
  HOMJournalLayout* FindLayout(const std::string& name) override;
  void SetActiveLayout(HOMJournalLayout* layout) override;

  ui::UIWidget* GetPanel() const { return panel_; }
  gameflow::UIPopup* GetPopup() const { return popup_; }
  HOMJournalTabUI* GetCurrentTab() const { return current_; }
  HOMJournalTabUI* GetPendingTab() const { return pending_; }
  const std::vector<std::unique_ptr<HOMJournalTabUI>>& GetTabs() const { return tabs_; }
  HOMJournalTabUI* FindTab(const std::string& name) const;
  uint8_t GetShowOption() const { return showOption_; }

 protected:
  void AddTab(HOMJournalTabUI* tab) { tabs_.emplace_back(tab); }
  void OnPanelClick();

  gameflow::UIPopup* popup_ = nullptr;
  ui::UIWidget* panel_ = nullptr;
  HOMJournalTabUI* current_ = nullptr;
  HOMJournalTabUI* pending_ = nullptr;
  uint8_t showOption_ = 0;
  std::vector<std::unique_ptr<HOMJournalTabUI>> tabs_;
};

// The framework's journal screen (the policy object's default maker).
HOMJournalUI* MakeFrameworkJournalUI();

}  // namespace hom
