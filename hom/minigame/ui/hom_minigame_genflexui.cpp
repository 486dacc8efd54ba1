/*
 * Builds a minigame UI from a table record. InitFromData looks the record up by kindParams, takes
 * the host panel from the subclass, chooses the widget that will hold the modules, places the
 * record's own panel there and then adds the modules. The destructor undoes this in reverse order.
 * dataPanelFound carries the ownership question between the two ends: when true, the panel was
 * already part of the host and is left there.
 */
#include "hom/minigame/ui/hom_minigame_genflexui.h"

#include "app/game_application.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Splits at a comma, semicolon or bar, so "levers,gears;dials" names three entries; a missing key
// is read as an empty string.
std::vector<std::string> ReadList(const script::LuaObject& entry, const char* key) {
  std::vector<std::string> out;
  util::Tokenize(out, script::ReadString(entry, key, ""), ",;|", true);
  return out;
}

}  // namespace

// ---- the table

GenFlexUIData& GenFlexUIData::Instance() {
  // The lambda runs once, on first use. Load must not call Instance itself, because the static is
  // still being initialised at that point.
  static GenFlexUIData* data = [] {
    static GenFlexUIData made;
    made.Load();
    return &made;
  }();
  return *data;
}

void GenFlexUIData::Load() {
  LoadFile(kFileName, "FlexUI", true);
  CloseState();
}

void GenFlexUIData::ReadEntry(const script::LuaObject& entry) {
  auto* info = new GenFlexUIInfo;
  info->name = script::ReadString(entry, "Name", "");
  // A record without a name could not be looked up, so it is freed here and never reaches the
  // table.
  if (info->name.empty()) {
    delete info;
    return;
  }
  info->panel = script::ReadString(entry, "Panel", "");
  info->customData = script::ReadString(entry, "CustomData", "");
  info->appData = script::ReadString(entry, "AppData", "");
  info->modules = ReadList(entry, "Modules");
  info->showWidgets = ReadList(entry, "ShowWidgets");
  info->hideWidgets = ReadList(entry, "HideWidgets");
  AddRecord(info->name, info);
}

// ---- the UI

HOMMinigameGenFlexUI::HOMMinigameGenFlexUI(HOMRoom* owner, ui::UIWidget* ownPanel)
    : HOMMinigameFlexUI(owner, ownPanel) {}

HOMMinigameGenFlexUI::~HOMMinigameGenFlexUI() {
  GameApp* app = GameApp::Instance();
  if (!app || app->IsQuitRequested()) return;
  // Modules go first, while the panel placed before them is still there. Inside a destructor the
  // virtual DetachDataPanel resolves to this class's version, so an override in a subclass does
  // not run.
  RemoveAllModules();
  DetachDataPanel();
}

void HOMMinigameGenFlexUI::InitFromData() {
  info = GenFlexUIData::Instance().Find(kindParams);
  if (!info) {
    if (!kindParams.empty())
      LOG(MSG_BADDATA) << "Unable to initialize minigame genflexui due to: invalid data '" << kindParams << "' !!";
    else LOG(MSG_BADDATA) << "Unable to initialize minigame genflexui due to: missing data!!";
    return;
  }
  panel = GetHostPanel();
  if (!panel) {
    LOG(MSG_ERROR) << "Failed to obtain a free panel for initializing genflexui modules!!";
    return;
  }
  moduleHost = panel;
  // For a host panel named "board", a direct child "board_flexbase" takes the modules; without one
  // the panel itself does.
  const std::string baseName = panel->GetName() + "_flexbase";
  for (int32_t i = 0; i < panel->GetChildCount(); ++i) {
    ui::UIWidget* child = panel->GetChild(i);
    if (child && util::EqualsNoCase(child->GetName(), baseName)) {
      moduleHost = child;
      break;
    }
  }
  AttachDataPanel();
  for (const std::string& name : info->modules)
    if (!AddModuleByName(name)) LOG(MSG_BADDATA) << "Failed to add module: " << name;
}

void HOMMinigameGenFlexUI::AttachDataPanel() {
  dataPanel = nullptr;
  dataPanelFound = false;
  if (!info || info->panel.empty() || !panel || !moduleHost) return;
  dataPanel = panel->FindChild(info->panel);
  dataPanelFound = dataPanel != nullptr;
  if (dataPanelFound) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  dataPanel = manager.FindPanel(info->panel);
  if (!dataPanel) dataPanel = manager.LoadPanel("ui/" + info->panel + ".ui");
  if (!dataPanel) {
    LOG(MSG_BADDATA) << "Failed to initialize panel: " << info->panel;
    return;
  }
  // The panel must leave the manager before it becomes a child, and it has to survive the removal
  // since it is used right after.
  manager.RemovePanel(dataPanel, false);
  if (!moduleHost->AddChild(dataPanel)) {
    // A sibling of the same name holds the place: the panel goes back.
    LOG(MSG_BADDATA) << "Failed to initialize panel: " << info->panel;
    manager.AddPanel(dataPanel);
    dataPanel = nullptr;
    return;
  }
  if (ResetsPanelPos()) dataPanel->SetPos({0.0f, 0.0f});
  dataPanel->SetVisible(true);
  dataPanel->SetActive(true);
}

void HOMMinigameGenFlexUI::DetachDataPanel() {
  if (!dataPanel || dataPanelFound) return;
  ui::UIWidget* placed = dataPanel;
  // Cleared first, so a second call returns at once.
  dataPanel = nullptr;
  if (moduleHost) moduleHost->RemoveChild(placed, false);
  if (!ui::UIManagerAlive) {
    delete placed;
    return;
  }
  ui::UIManager& manager = ui::UIManager::Instance();
  // If the manager already has a panel of this name, the detached one is deleted; otherwise it
  // goes back hidden, inactive and at the back, where the next AttachDataPanel can find it without
  // loading.
  if (manager.FindPanel(placed->GetName())) {
    delete placed;
    return;
  }
  manager.AddPanel(placed);
  manager.SendPanelToBack(placed);
  placed->SetVisible(false);
  placed->SetActive(false);
}

void HOMMinigameGenFlexUI::OnActivate() {
  if (info && panel) {
    for (const std::string& name : info->showWidgets)
      if (ui::UIWidget* widget = panel->FindChild(name)) widget->SetVisible(true);
    // Hiding comes second, so a widget named in both lists ends up hidden.
    for (const std::string& name : info->hideWidgets)
      if (ui::UIWidget* widget = panel->FindChild(name)) widget->SetVisible(false);
  }
  OnShown();
}

}  // namespace hom
