#pragma once
// The strategy guide: a book of illustrated entries grouped into chapters
// (guide_data.h) that the player opens from the game. Three panels show it:
// a table of contents ("toc") with a button per chapter, an entry page
// ("page") that shows one entry through its layout (guide_layout.h) with
// previous and next buttons within the chapter and a row of thumbnails, and
// an image popup ("popup") that steps through an image set.
// guide::GuideManager makes the panels by kind, opens them by panel name
// with a text argument, keeps the list of open panels, ticks them, closes
// them when asked, dims the buttons that lead nowhere and follows the links
// of body lines. It is complete on its own and built to be derived: the
// framework's guide shows the panels through its popup manager, decides
// which chapters are open and remembers the entry last read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "dialog/guide_data.h"
#include "dialog/guide_layout.h"
#include "ui/ui_widget.h"

namespace ui {
class UIListWidget;
class UIScrollList;
}  // namespace ui

namespace guide {

class GuideManager;
class GuideUIPage;

// The popup argument of an image of a set: "set[index]" for an index inside
// the set, else the bare set name (empty without a set).
std::string MakeSetLink(const GuideImageSet* set, int index);

// The base of the three panels.
class GuideUI {
 public:
  GuideUI(ui::UIWidget* panel, GuideManager* manager) : manager_(manager), panel_(panel) {}
  virtual ~GuideUI() = default;
  GuideUI(const GuideUI&) = delete;
  GuideUI& operator=(const GuideUI&) = delete;

  virtual const char* GetKind() const = 0;
  // Binds the exit button.
  virtual void Init();
  // Fills the panel for the argument and shows it; false when it could not.
  virtual bool Open(const std::string& argument);
  virtual void Close();
  virtual void Tick(float dt) { (void)dt; }
  virtual void Refresh() {}
  virtual void StepBack(int32_t steps) { (void)steps; }
  virtual void StepForward(int32_t steps) { (void)steps; }
  virtual ui::UIWidget* GetExitButton() const { return exitButton_; }
  // A button's handler: the manager closes the panel on its next tick.
  virtual void RequestClose(int32_t event, ui::UIWidget* widget);
  virtual bool Show(const std::string& argument) = 0;
  virtual void ClearCloseRequest() { closeRequested_ = false; }

  ui::UIWidget* GetPanel() const { return panel_; }
  GuideManager* GetManager() const { return manager_; }
  bool IsCloseRequested() const { return closeRequested_; }

 protected:
  friend class GuideManager;
  // Binds the release of the panel's child of that name; the child, or null.
  ui::UIWidget* BindButton(const char* name, ui::UIWidget::EventHandler handler);

  GuideManager* manager_;
  ui::UIWidget* panel_;
  ui::UIWidget* exitButton_ = nullptr;
  bool closeRequested_ = false;
};

// The row of thumbnails of a page: one button per image of the entry's set.
class GuideThumbnailSet {
 public:
  struct Slot {
    ui::UIWidget* button = nullptr;
    ui::UIWidget* image = nullptr;
    ui::UIWidget* caption = nullptr;
    GuideImageInfo* shown = nullptr;
  };

  explicit GuideThumbnailSet(GuideUIPage* page) : page_(page) {}
  virtual ~GuideThumbnailSet() = default;
  GuideThumbnailSet(const GuideThumbnailSet&) = delete;
  GuideThumbnailSet& operator=(const GuideThumbnailSet&) = delete;

  virtual void Init();
  virtual void SetImageSet(GuideImageSet* set);
  virtual void OnWidgetEvent(int32_t event, ui::UIWidget* widget);
  virtual void OnThumbnail(Slot& slot, int32_t event);

  GuideImageSet* GetImageSet() const { return set_; }
  const std::vector<Slot>& GetSlots() const { return slots_; }

 protected:
  GuideUIPage* page_;
  GuideImageSet* set_ = nullptr;
  std::vector<Slot> slots_;
};

class GuideUIPage : public GuideUI {
 public:
  static constexpr const char* kKind = "page";
  GuideUIPage(ui::UIWidget* panel, GuideManager* manager) : GuideUI(panel, manager) {}
  ~GuideUIPage() override;

  const char* GetKind() const override { return kKind; }
  void Init() override;
  bool Open(const std::string& argument) override;
  void Close() override;
  void Tick(float dt) override;
  void Refresh() override;
  void StepBack(int32_t steps) override;
  void StepForward(int32_t steps) override;
  ui::UIWidget* GetExitButton() const override;
  void RequestClose(int32_t event, ui::UIWidget* widget) override;
  bool Show(const std::string& argument) override;
  void ClearCloseRequest() override;

  virtual void OnShutdownButton(int32_t event, ui::UIWidget* widget);
  // Closes the page back to the contents, as its contents button does.
  virtual void CloseToContents(int32_t event, ui::UIWidget* widget);
  virtual void OnScrollUpButton(int32_t event, ui::UIWidget* widget);
  virtual void OnScrollDownButton(int32_t event, ui::UIWidget* widget);
  virtual void NextEntry(int32_t event, ui::UIWidget* widget);
  virtual void PrevEntry(int32_t event, ui::UIWidget* widget);
  // The hover hooks of a list body; unused by the guide itself.
  virtual bool TracksBodyHover() const { return false; }
  virtual void OnBodyHover(ui::UIListWidget* list, const math::Vec2& position) { (void)list, (void)position; }
  virtual void OnBodyLeave(ui::UIListWidget* list, const math::Vec2& position) { (void)list, (void)position; }

  GuideEntryInfo* GetEntry() const { return entry_; }
  GuideLayoutInfo* GetLayout() const { return layout_; }
  GuideThumbnailSet* GetThumbnails() const { return thumbnails_.get(); }
  ui::UIListWidget* GetBodyList() const { return bodyList_; }
  ui::UIScrollList* GetBodyScrollList() const { return bodyScrollList_; }

 protected:
  void ForgetLayout();

  GuideEntryInfo* entry_ = nullptr;
  GuideLayoutInfo* layout_ = nullptr;
  std::unique_ptr<GuideThumbnailSet> thumbnails_;
  ui::UIWidget* scrollUp_ = nullptr;
  ui::UIWidget* scrollDown_ = nullptr;
  ui::UIWidget* nextButton_ = nullptr;
  ui::UIWidget* prevButton_ = nullptr;
  ui::UIWidget* shutdownButton_ = nullptr;
  ui::UIListWidget* bodyList_ = nullptr;
  ui::UIScrollList* bodyScrollList_ = nullptr;
  bool keepClosed_ = false;
};

class GuideUIPopup : public GuideUI {
 public:
  static constexpr const char* kKind = "popup";
  GuideUIPopup(ui::UIWidget* panel, GuideManager* manager) : GuideUI(panel, manager) {}

  const char* GetKind() const override { return kKind; }
  void Init() override;
  void Refresh() override;
  void StepBack(int32_t steps) override;
  void StepForward(int32_t steps) override;
  void RequestClose(int32_t event, ui::UIWidget* widget) override;
  bool Show(const std::string& argument) override;
  void ClearCloseRequest() override;

  virtual void OnNextButton(int32_t event, ui::UIWidget* widget);
  virtual void OnPrevButton(int32_t event, ui::UIWidget* widget);

  GuideImageSet* GetImageSet() const { return set_; }
  int GetIndex() const { return index_; }

 protected:
  GuideImageSet* set_ = nullptr;
  int index_ = 0;
  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* image_ = nullptr;
  ui::UIWidget* caption_ = nullptr;
  ui::UIWidget* nextButton_ = nullptr;
  ui::UIWidget* prevButton_ = nullptr;
};

class GuideUITOC : public GuideUI {
 public:
  static constexpr const char* kKind = "toc";
  struct Slot {
    ui::UIWidget* button = nullptr;
    ui::UIWidget* image = nullptr;
    ui::UIWidget* text = nullptr;
    GuideChapterInfo* chapter = nullptr;
  };

  GuideUITOC(ui::UIWidget* panel, GuideManager* manager) : GuideUI(panel, manager) {}

  const char* GetKind() const override { return kKind; }
  void Init() override;
  bool Show(const std::string& argument) override;

  virtual void OnChapterButton(int32_t event, ui::UIWidget* widget);
  virtual void OpenChapter(const std::string& name);

  const std::vector<Slot>& GetSlots() const { return slots_; }

 protected:
  std::vector<Slot> slots_;
};

class GuideManager {
 public:
  // The record of the panel set: it owns its panel object.
  struct GuideSet {
    std::unique_ptr<GuideUI> ui;
  };
  using PanelFactory = num::MetaFactory2<GuideUI, ui::UIWidget*, GuideManager*>;

  // The panel kinds "toc", "page" and "popup"; the game may add or replace
  // kinds.
  static PanelFactory& GetPanelFactory();

  GuideManager() = default;
  virtual ~GuideManager();
  GuideManager(const GuideManager&) = delete;
  GuideManager& operator=(const GuideManager&) = delete;

  virtual std::string GetTOCPanelName() { return "guide_toc"; }
  virtual std::string GetPagePanelName() { return "guide_page"; }
  virtual std::string GetPopupPanelName() { return "guide_popup"; }
  // Off: a page shows an entry's raw text in its body instead of its lines.
  virtual bool UsesBodyLines() { return true; }
  virtual bool UsesThumbnails() { return true; }
  virtual void Init();
  virtual void Shutdown();
  virtual void Tick(float dt);
  // Opens the panel of that name; false when there is none or it could not
  // show the argument.
  virtual bool Open(const std::string& panelName, const std::string& argument);
  virtual void CloseAll();
  virtual void OnPanelShown(GuideUI* panel, bool shown);
  // Dims a button that leads nowhere; it stays clickable.
  virtual void SetButtonEnabled(GuideUI* panel, const std::string& button, bool enabled);
  virtual void OnLink(const std::string& kind, const std::string& target) { (void)kind, (void)target; }
  virtual GuideEntryInfo* GetNextEntry(GuideEntryInfo* entry);
  virtual GuideEntryInfo* GetPrevEntry(GuideEntryInfo* entry);
  virtual bool IsChapterAvailable(const std::string& chapter) {
    (void)chapter;
    return true;
  }
  virtual bool IsEntryAvailable(GuideEntryInfo* entry);
  virtual bool IsChapterInfoAvailable(GuideChapterInfo* chapter);
  virtual void ShowChapterUnavailable(GuideChapterInfo* chapter);
  virtual void OnBeforeEntryChange(GuideUI* panel) { (void)panel; }
  // The page showing the entry can show it no longer: it goes back to the
  // contents on the next tick.
  virtual void LeavePage(GuideUIPage* page, GuideEntryInfo* entry);
  virtual void OnEntryChanged(GuideUI* panel) { (void)panel; }
  virtual GuideUI* CreatePanel(const std::string& panelName, const std::string& kind);

  bool IsActive() const { return active_; }
  GuideUI* FindPanel(std::string_view panelName) const;
  const std::vector<GuideUI*>& GetOpenPanels() const { return open_; }
  bool HasOpenPanels() const { return !open_.empty(); }
  bool IsOpen(const GuideUI* panel) const;

 protected:
  // Keeps the open list: a shown panel goes to its end.
  void AddOpen(GuideUI* panel);
  void RemoveOpen(GuideUI* panel);

 private:
  static void OnBodyText(GuideBodyText* line, void* owner, intptr_t value);

  num::NamedSet<GuideSet*> panels_{true, true, false};
  std::vector<GuideUI*> open_;
  // The frame's copy of the open list, kept between frames.
  std::vector<GuideUI*> ticking_;
  bool active_ = false;
  bool subscribed_ = false;
};

}  // namespace guide
