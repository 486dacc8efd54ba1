/*
 * Gives the strategy guide this game's contents, page and popup panels, which close on a click.
 * Init registers their factories before the base initialisation runs. Each panel's own Init lets
 * its base set up first, then puts a release handler on the panel's widget.
 */
#include "game/pz2_strategy_guide.h"

#include <cstdint>

#include "dialog/guide_data.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

// Each instantiation is a plain function with the same signature, so one factory table can hold
// makers for different panel classes.
template <class T>
guide::GuideUI* Make(ui::UIWidget* panel, guide::GuideManager* manager) {
  return new T(panel, manager);
}

// A click on the panel's plate closes it. The buttons, the thumbnails and
// the body's list take their own clicks before the plate sees them, so the
// links and the steps between entries still work.
template <class Panel>
void CloseOnClick(Panel& panel, void (Panel::*close)(int32_t, ui::UIWidget*)) {
  // The handler captures the panel by reference, so the panel must still exist whenever the widget
  // raises the event.
  if (ui::UIWidget* widget = panel.GetPanel())
    widget->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                            ui::UIWidget::EventHandler([&panel, close](int32_t e, ui::UIWidget* w) {
                              (panel.*close)(e, w);
                            }));
}

}  // namespace

void PZ2StrategyGuide::RegisterPanelKinds() {
  guide::GuideManager::PanelFactory& factory = GetPanelFactory();
  factory.AddOrReplace(guide::GuideUITOC::kKind, &Make<PZ2GuideUITOC>, true);
  factory.AddOrReplace(guide::GuideUIPage::kKind, &Make<PZ2GuideUIPage>, true);
  factory.AddOrReplace(guide::GuideUIPopup::kKind, &Make<PZ2GuideUIPopup>, true);
}

void PZ2StrategyGuide::Init() {
  RegisterPanelKinds();
  hom::HOMStrategyGuide::Init();
}

bool PZ2StrategyGuide::Open(const std::string& panelName, const std::string& entryName) {
  // Opening without a panel name resumes at the last entry read, whatever entryName says; without
  // a storage key or a last entry, both arguments go to the base unchanged.
  if (panelName.empty() && !GetStorageKey().empty())
    if (guide::GuideEntryInfo* last = LastAccessEntry())
      return hom::HOMStrategyGuide::Open(GetPagePanelName(), last->Name);
  return hom::HOMStrategyGuide::Open(panelName, entryName);
}

void PZ2GuideUIPage::Init() {
  guide::GuideUIPage::Init();
  CloseOnClick<guide::GuideUIPage>(*this, &guide::GuideUIPage::CloseToContents);
}

void PZ2GuideUIPage::Tick(float dt) {
  guide::GuideUIPage::Tick(dt);
  guide::GuideManager* manager = GetManager();
  // A page can lose its entry while open. The IsCloseRequested test keeps a page that is already
  // closing from being left again.
  if (entry_ && manager && !IsCloseRequested() && !manager->IsEntryAvailable(entry_)) manager->LeavePage(this, entry_);
}

void PZ2GuideUIPopup::Init() {
  guide::GuideUIPopup::Init();
  // The template argument is spelled out because deduction would get PZ2GuideUIPopup from the
  // panel and another class from the method pointer, and fail.
  CloseOnClick<guide::GuideUI>(*this, &guide::GuideUI::RequestClose);
}

void PZ2GuideUITOC::Init() {
  guide::GuideUITOC::Init();
  CloseOnClick<guide::GuideUI>(*this, &guide::GuideUI::RequestClose);
}

}  // namespace pz2
