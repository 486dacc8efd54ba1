#pragma once
// hom::HOMTutorialUI: the overlay that shows the message of one tutorial
// step in a message box ("tutorial" panel, or "tutorial_over" for messages
// over everything): its text, an optional portrait, a close button and an
// abort button with a skip box. The box is placed beside a named widget or
// room item ("MessagePos" = "ui[panel|widget]" or "item[name]"), or at
// given coordinates, and kept on screen. It lets through exactly the clicks
// the step allows (its white list), closes when the player does what the
// step asks (a click, a met "keyword" end condition) and can abort or end
// the whole tutorial. The framework's message steps make it and watch it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/overlay/hom_overlay.h"

namespace tutorial {
struct TutorialInfo;
}
namespace ui {
class UICheckBox;
class UIWidget;
}  // namespace ui

namespace hom {

class HOMTutorialUI : public HOMOverlay {
 public:
  // The step's record (not owned) and the name of the loaded panel to use.
  HOMTutorialUI(tutorial::TutorialInfo* record, const std::string& panelName);
  ~HOMTutorialUI() override;

  bool IsModal() override { return false; }
  bool KeepsRunning() override { return true; }
  bool AllowsHUD() override { return true; }
  bool UpdatesUnderPopup() override { return true; }
  bool StaysOnTop() override { return true; }
  // A word of the tutorial shows over the play and is no answer to a hint:
  // the press goes on to the room while the word stays.
  bool CanHint() override { return false; }
  // Script and tutorial triggers wait while a message is shown.
  bool HoldsScripts() override { return true; }
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnim) override;
  void Tick(float dt) override;
  // The panel is drawn by the UI manager.
  void Render(const math::Vec2& position, const math::Vec2& scale) override {
    (void)position;
    (void)scale;
  }
  bool OnSceneClick(const math::Vec2& position, bool secondary) override;
  bool OnUIClick(const math::Vec2& position, bool secondary) override;
  // The overlay takes all pointer input.
  int32_t CursorState(const math::Vec2& position) override {
    (void)position;
    return 3;
  }
  virtual void OnAbortConfirmed();
  virtual void OnAbortDeclined() {}

  void SetupMessage();
  void PlaceMessage();
  void PlaceAtCoordinates();
  // Puts the message box's top-left corner at the point, kept inside the
  // window's view when clamping.
  void SetMessagePosition(const math::Vec2& point, bool clamp);

  tutorial::TutorialInfo* GetRecord() const { return record_; }
  ui::UIWidget* messageBox = nullptr;
  ui::UIWidget* portrait = nullptr;
  ui::UIWidget* text = nullptr;
  ui::UIWidget* abortButton = nullptr;
  ui::UIWidget* closeButton = nullptr;
  ui::UICheckBox* skipBox = nullptr;
  std::vector<ui::UIWidget*> closeButtons;
  bool setupPending = false;
  bool autoResize = false;

 private:
  bool PanelMoving() const;
  bool EnginePopupOpen() const;
  // Whether the panel has a widget at the point that takes clicks.
  bool PanelTakes(const math::Vec2& point) const;
  void ClearBindings();

  tutorial::TutorialInfo* record_;
  math::Vec2 boxPosition_{0.0f, 0.0f};
  math::Vec2 boxSize_{0.0f, 0.0f};
  math::Vec2 textSize_{0.0f, 0.0f};
};

}  // namespace hom
