/*
 * Builds minigame UIs from a kind string and keeps track of which are alive and which one is
 * current. The factory looks the kind up in its table and calls the creator, and the base
 * constructor then enters the new object in the registry. Being made does not make a UI current;
 * that takes a separate SetCurrent call. The registry holds plain pointers and deletes nothing, so
 * it relies on the base destructor to take each UI out again.
 */
#include "hom/minigame/hom_minigame_ui.h"

#include <algorithm>

#include "core/string_util.h"
#include "hom/minigame/ui/hom_minigame_counter_ui.h"
#include "hom/minigame/ui/hom_minigame_genui.h"
#include "hom/minigame/ui/hom_minigame_hosprite_ui.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/minigame/selection/hom_minigame_simonsays.h"
#include "hom/minigame/ui/hom_minigame_zoom_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

// ---- the UI base

HOMMinigameUIBase::HOMMinigameUIBase(HOMRoom* owner, ui::UIWidget* ownPanel) : room(owner), panel(ownPanel) {
  // The derived part is not built yet at this point, so Add may only store the pointer and must
  // not call virtual methods on it.
  MinigameUIRegistry::Instance().Add(this);
}

HOMMinigameUIBase::~HOMMinigameUIBase() { MinigameUIRegistry::Instance().Remove(this); }

void HOMMinigameUIBase::Deactivate() {
  ui::UIManager& manager = ui::UIManager::Instance();
  for (ui::UIWidget* widget : ownedWidgets) {
    if (!widget) continue;
    manager.AddPanel(widget);
    widget->SetVisible(false);
    widget->SetActive(false);
  }
  // Emptying the list stops Tick and Render from handling widgets the manager now has, and makes a
  // second Deactivate do nothing.
  ownedWidgets.clear();
}

void HOMMinigameUIBase::Tick(float dt) {
  for (ui::UIWidget* widget : ownedWidgets)
    if (widget) widget->Tick(dt);
}

void HOMMinigameUIBase::Render(const math::Vec2& offset, float scale) {
  for (ui::UIWidget* widget : ownedWidgets)
    if (widget) widget->RenderAt(offset, scale, false);
}

void HOMMinigameUIBase::GetArea(math::Vec2& min, math::Vec2& max) {
  min = areaMin;
  max = areaMax;
}

// ---- the current-UI registry

MinigameUIRegistry& MinigameUIRegistry::Instance() {
  static MinigameUIRegistry registry;
  return registry;
}

// The previous UI gets no Deactivate from here. The pointer is set first, so IsCurrent already
// holds inside Activate.
void MinigameUIRegistry::SetCurrent(HOMMinigameUIBase* ui, bool activate) {
  current_ = ui;
  if (ui && activate) ui->Activate();
}

void MinigameUIRegistry::Add(HOMMinigameUIBase* ui) {
  // A UI is listed once however often it is added, and null is ignored.
  if (ui && std::find(all_.begin(), all_.end(), ui) == all_.end()) all_.push_back(ui);
}

void MinigameUIRegistry::Remove(HOMMinigameUIBase* ui) {
  all_.erase(std::remove(all_.begin(), all_.end(), ui), all_.end());
  if (current_ == ui) current_ = nullptr;
}

// ---- the UI factory

HOMMinigameUIFactory::HOMMinigameUIFactory() {
  // The framework's kinds in the table's order, each as it is built
  // ("default", "ui_generic", "ui_ho", "ui_hosprite", "ui_horeverse",
  // "ui_simonsays", "ui_zoom", "ui_ho_zoom", "ui_counter", "ui_ho_counter").
  kinds_.AddOrReplace("default", &HOMGenUI::Create, false);
  kinds_.AddOrReplace("ui_generic", &HOMGenUI::Create, false);
  kinds_.AddOrReplace("ui_ho", &HOMHOUI::Create, false);
  kinds_.AddOrReplace("ui_hosprite", &HOMHOSpriteUI::Create, false);
  kinds_.AddOrReplace("ui_horeverse", &HOMHOReverseUI::Create, false);
  kinds_.AddOrReplace("ui_simonsays", &HOMSimonSaysUI::Create, false);
  kinds_.AddOrReplace("ui_zoom", &HOMZoomUI::Create, false);
  kinds_.AddOrReplace("ui_ho_zoom", &HOMZoomHOUI::Create, false);
  kinds_.AddOrReplace("ui_counter", &HOMCounterUI::Create, false);
  kinds_.AddOrReplace("ui_ho_counter", &HOMCounterHOUI::Create, false);
}

HOMMinigameUIFactory& HOMMinigameUIFactory::Instance() {
  static HOMMinigameUIFactory factory;
  return factory;
}

bool HOMMinigameUIFactory::Add(const std::string& name, Creator creator, bool replace) {
  return kinds_.AddOrReplace(name, creator, replace);
}

HOMMinigameUIBase* HOMMinigameUIFactory::Create(const std::string& kind, HOMRoom* room, ui::UIWidget* panel,
                                                bool initNow) {
  if (kind.empty()) return nullptr;
  std::string name;
  std::string params;
  util::SplitBracket(kind, name, params, '[', ']');
  HOMMinigameUIBase* ui = kinds_.Create(name, room, panel);
  if (!ui) return nullptr;
  // Set before Init so that it can read them. The minigame and holder are not set here, so an Init
  // that needs them calls for initNow false and a later call.
  ui->kindName = name;
  ui->kindParams = params;
  if (initNow) ui->Init();
  return ui;
}

}  // namespace hom
