#pragma once
// hom::HOMHelpUI: the help screen, an engine popup "help" paging through the
// topics of the help table, each with a title, a text and a picture, laid
// out by a page layout of its own when the topic names one. The page shown
// last survives closing, so the screen reopens where the player left it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class UILayouts;
class UIWidget;
}  // namespace ui

namespace hom {

struct HelpInfoSet;

class HOMHelpUI {
 public:
  HOMHelpUI();
  virtual ~HOMHelpUI();
  HOMHelpUI(const HOMHelpUI&) = delete;
  HOMHelpUI& operator=(const HOMHelpUI&) = delete;

  // The one help screen, made, set up and filled on first use through the
  // policy object; null when the policy object supplies none.
  static HOMHelpUI* Instance();
  // For tests and the program's end: made again on the next use.
  static void Destroy();

  // The topic when it is one of the list's; else the current page again.
  virtual void ShowPage(const HelpInfoSet* page);
  virtual void ShowByTitle(const std::string& title);
  // Opens the popup on the page, the index clamped to the list.
  virtual void ShowAt(int32_t index);
  virtual void ShowFirst() { ShowAt(0); }
  virtual void ShowCurrent() { ShowAt(current_); }
  virtual void SetWraps(bool wraps) { wraps_ = wraps; }
  virtual void Close();
  virtual void NextPage();
  virtual void PrevPage();
  virtual void Tick() {}
  virtual void Render() {}
  virtual void RefreshPage();
  // The highest numbered text or picture place a layout is looked in.
  static constexpr int32_t kMaxPlaces = 16;
  virtual std::string GetPanelName() const { return "help"; }
  virtual std::string GetNextArrowName() const { return "rightarrow"; }
  virtual std::string GetPrevArrowName() const { return "leftarrow"; }
  virtual std::string GetCloseButtonName() const { return "close_button"; }
  virtual std::string GetTitleName() const { return "title"; }
  virtual std::string GetTextName() const { return "text"; }
  virtual std::string GetImageName() const { return "image"; }
  virtual bool IsAvailable() const { return true; }
  virtual void Init();
  virtual void LoadPages();
  virtual void OnCloseButton() { Close(); }
  virtual void OnNextArrow() { NextPage(); }
  virtual void OnPrevArrow() { PrevPage(); }

  int32_t GetCurrentIndex() const { return current_; }
  int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
  bool Wraps() const { return wraps_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  ui::UILayouts* GetLayouts() const { return layouts_.get(); }

 private:
  std::unique_ptr<ui::UILayouts> layouts_;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* next_ = nullptr;
  ui::UIWidget* prev_ = nullptr;
  ui::UIWidget* close_ = nullptr;
  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* text_ = nullptr;
  ui::UIWidget* image_ = nullptr;
  int32_t current_ = 0;
  bool wraps_ = false;
  // The help table's topics (its records, not copies: a topic is found by
  // identity).
  std::vector<const HelpInfoSet*> pages_;
};

// The framework's help screen (the policy object's default maker).
HOMHelpUI* MakeFrameworkHelpUI();

}  // namespace hom
