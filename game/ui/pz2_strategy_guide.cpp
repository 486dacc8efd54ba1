#include "game/ui/pz2_strategy_guide.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "core/string_util.h"
#include "core/vec.h"
#include "dialog/checkpoint.h"
#include "dialog/guide_data.h"
#include "hom/core/hom_game_rms.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

template <class T>
guide::GuideUI* Make(ui::UIWidget* panel, guide::GuideManager* manager) {
  return new T(panel, manager);
}

// Whether the point lies on a control of the panel: a widget that answers
// clicks of its own (a button, a thumbnail, the body's list of lines). A
// background that only stops clicks from falling through is no control.
bool OnControl(const ui::UIWidget& panel, const math::Vec2& at) {
  std::vector<ui::UIWidget*> widgets;
  panel.CollectChildren(widgets, true);
  for (ui::UIWidget* widget : widgets) {
    if (!widget->IsVisibleInTree() || !widget->ContainsPoint(at)) continue;
    const bool blocks = widget->IsBlockAll();
    widget->SetBlockAll(false);
    const bool answers = widget->IsInteractive();
    widget->SetBlockAll(blocks);
    if (answers) return true;
  }
  return false;
}

// A click on the panel's plate closes it. The body's lines take their
// clicks without using them up, so a click on a control is left to the
// control: the links and the steps between entries still work.
template <class Panel>
void CloseOnClick(Panel& panel, void (Panel::*close)(int32_t, ui::UIWidget*)) {
  if (ui::UIWidget* widget = panel.GetPanel())
    widget->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                            ui::UIWidget::EventHandler([&panel, close, widget](int32_t e, ui::UIWidget* w) {
                              if (OnControl(*widget, input::Mouse::Instance().GetPosition(0))) return;
                              (panel.*close)(e, w);
                            }));
}

// Whether a checkpoint of a page's "LocationData" item (a name, or a range
// "from:to") is still to be reached. An item naming no checkpoint counts as
// ahead: the page keeps coming back, as it did before.
bool StepAhead(std::string_view item) {
  checkpoint::CheckpointData& table = checkpoint::CheckpointData::Instance();
  hom::HOMCheckpointManager& reached = hom::HOMCheckpointManager::Instance();
  const size_t colon = item.find(':');
  checkpoint::CheckpointInfo* from = table.Find(util::Trim(item.substr(0, colon)));
  checkpoint::CheckpointInfo* to = colon == std::string_view::npos ? from : table.Find(util::Trim(item.substr(colon + 1)));
  if (!from || !to) return true;
  const int32_t first = std::min(from->index, to->index);
  const int32_t last = std::max(from->index, to->index);
  for (int32_t i = first; i <= last && i < table.GetCheckpointCount(); ++i)
    if (!reached.IsReached(table.GetCheckpointAt(i)->Name, false, false)) return true;
  return false;
}

// The page's own steps of the story ("LocationData"), none for a page that
// covers no step.
std::vector<std::string> StepsOf(const guide::GuideEntryInfo& entry) {
  std::vector<std::string> items;
  util::Tokenize(items, entry.LocationData, ",;|", true);
  return items;
}

// The checkpoint due now, empty without one.
std::string StepDueNow() {
  checkpoint::CheckpointInfo* current = hom::HOMCheckpointManager::Instance().GetCurrentCheckpoint();
  return current ? current->Name : std::string();
}

// Kept beside the page read last: the step that was due when it was read.
constexpr const char* kLastStepKey = "LastAccessStep";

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
  bool opened = false;
  guide::GuideEntryInfo* last =
      panelName.empty() && !GetStorageKey().empty() ? LastAccessEntry() : nullptr;
  if (last && LeadsOn(*last)) opened = hom::HOMStrategyGuide::Open(GetPagePanelName(), last->Name);
  else opened = hom::HOMStrategyGuide::Open(panelName, entryName);
  RememberStep();
  return opened;
}

void PZ2StrategyGuide::OnEntryChanged(guide::GuideUI* panel) {
  hom::HOMStrategyGuide::OnEntryChanged(panel);
  RememberStep();
}

bool PZ2StrategyGuide::LeadsOn(const guide::GuideEntryInfo& entry) {
  const std::vector<std::string> steps = StepsOf(entry);
  if (steps.empty()) return LastStep() == StepDueNow();
  return std::any_of(steps.begin(), steps.end(), [](const std::string& item) { return StepAhead(item); });
}

std::string PZ2StrategyGuide::LastStep() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::string key = GetStorageKey();
  std::string name;
  if (!store || key.empty()) return name;
  if (!store->GetStringData().GetString(key, kLastStepKey, name, nullptr, nullptr, -1)) name.clear();
  return name;
}

void PZ2StrategyGuide::RememberStep() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::string key = GetStorageKey();
  if (!store || key.empty() || GetLastAccess().empty()) return;
  store->GetStringData().SetString(key, kLastStepKey, StepDueNow());
}

void PZ2GuideUIPage::Init() {
  guide::GuideUIPage::Init();
  CloseOnClick<guide::GuideUIPage>(*this, &guide::GuideUIPage::CloseToContents);
}

void PZ2GuideUIPage::Tick(float dt) {
  guide::GuideUIPage::Tick(dt);
  guide::GuideManager* manager = GetManager();
  if (entry_ && manager && !IsCloseRequested() && !manager->IsEntryAvailable(entry_)) manager->LeavePage(this, entry_);
}

void PZ2GuideUIPopup::Init() {
  guide::GuideUIPopup::Init();
  CloseOnClick<guide::GuideUI>(*this, &guide::GuideUI::RequestClose);
}

void PZ2GuideUITOC::Init() {
  guide::GuideUITOC::Init();
  CloseOnClick<guide::GuideUI>(*this, &guide::GuideUI::RequestClose);
}

}  // namespace pz2
