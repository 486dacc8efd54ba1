#pragma once
// The flexible minigame UI whose modules come from the table "FlexUI" of
// "infos/flex_ui.lua": a minigame picks a record by writing its name in the
// brackets of its UI kind ("flexui[levers]"). A record names its modules, a
// panel of its own to place inside the host panel, and widgets to show or
// hide on activation. The game supplies the host panel and what happens
// when the UI is shown and hidden.

#include <string>
#include <vector>

#include "core/state_data.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"

namespace ui {
class UIWidget;
}

namespace hom {

struct GenFlexUIInfo {
  std::string name;
  std::string panel;
  std::string customData;
  std::string appData;
  std::vector<std::string> modules;
  std::vector<std::string> showWidgets;
  std::vector<std::string> hideWidgets;
};

class GenFlexUIData : public script::StateDataAbstract<GenFlexUIInfo> {
 public:
  static constexpr const char* kFileName = "infos/flex_ui.lua";
  // Read on first use; kept until exit.
  static GenFlexUIData& Instance();
  // Empties the table and reads the file again.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;
};

class HOMMinigameGenFlexUI : public HOMMinigameFlexUI {
 public:
  HOMMinigameGenFlexUI(HOMRoom* room, ui::UIWidget* panel);
  // While the application runs on, the modules go and a moved record panel
  // is given back to the UI manager.
  ~HOMMinigameGenFlexUI() override;

  // The panel that holds the modules' widgets, or null.
  virtual ui::UIWidget* GetHostPanel() = 0;
  virtual void OnShown() = 0;
  virtual void OnHidden() = 0;
  virtual bool ResetsPanelPos() { return true; }
  // Places the record's panel inside the module host, unless it is already
  // in the host panel.
  virtual void AttachDataPanel();
  virtual void DetachDataPanel();

  void InitFromData() override;
  void OnActivate() override;
  void OnDeactivate() override { OnHidden(); }

  const GenFlexUIInfo* info = nullptr;
  ui::UIWidget* moduleHost = nullptr;
  ui::UIWidget* dataPanel = nullptr;
  bool dataPanelFound = false;
};

}  // namespace hom
