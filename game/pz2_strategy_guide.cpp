#include "game/pz2_strategy_guide.h"

#include "dialog/guide_data.h"

namespace pz2 {

namespace {

template <class T>
guide::GuideUI* Make(ui::UIWidget* panel, guide::GuideManager* manager) {
  return new T(panel, manager);
}

// The panels keep the engine's own buttons for closing: a click on the
// panel's body lines follows their links, and a close on any click there
// would take those links away.
void CloseOnClick(guide::GuideUI& panel) { (void)panel; }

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
  if (panelName.empty() && !GetStorageKey().empty())
    if (guide::GuideEntryInfo* last = LastAccessEntry())
      return hom::HOMStrategyGuide::Open(GetPagePanelName(), last->Name);
  return hom::HOMStrategyGuide::Open(panelName, entryName);
}

void PZ2GuideUIPage::Init() {
  guide::GuideUIPage::Init();
  CloseOnClick(*this);
}

void PZ2GuideUIPage::Tick(float dt) {
  guide::GuideUIPage::Tick(dt);
  guide::GuideManager* manager = GetManager();
  if (entry_ && manager && !manager->IsEntryAvailable(entry_)) RequestClose(0, nullptr);
}

void PZ2GuideUIPopup::Init() {
  guide::GuideUIPopup::Init();
  CloseOnClick(*this);
}

void PZ2GuideUITOC::Init() {
  guide::GuideUITOC::Init();
  CloseOnClick(*this);
}

}  // namespace pz2
