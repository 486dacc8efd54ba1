#pragma once
// What the UI toolkit asks of subsystems that stand beside it rather than
// below it: the audio back end plays the widgets' sounds, and the links
// panel of the game flow sees every panel the UI manager loads. Until the
// composition root installs its own (SetUIServices), sounds are silent and
// loaded panels go nowhere. Tests install recording ones.

#include <string>

namespace ui {

class UIWidget;

class UIServices {
 public:
  virtual ~UIServices() = default;
  // Plays the named sound once at full volume ("button_over", "button_press"
  // or a widget's own).
  virtual void PlaySound(const std::string& /*name*/) {}
  // Called with every panel LoadPanel adds, after the version tags.
  virtual void OnPanelLoaded(UIWidget* /*panel*/) {}
};

UIServices& GetUIServices();
// Null goes back to the silent defaults; the installer keeps the object alive.
void SetUIServices(UIServices* services);

}  // namespace ui
