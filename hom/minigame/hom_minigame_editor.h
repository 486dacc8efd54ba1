#pragma once
// hom::HOMMinigameEditorBase: the common base of the in-game editors of the
// minigame kinds. It is an editor shell working on one minigame, and takes
// the keyboard and the mouse straight from their hubs as a listener of both.
// It keeps its input off until it opens, ignores the key press that opened
// it, closes on the policy object's editor key (the minigame sees the close
// request on its next tick, closes and deletes it), and keeps input away
// while the developer console is open or a close is pending.

#include <cstdint>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "core/vec.h"
#include "editor/editor_main.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMMinigameEditorBase : public editor::EditorMain, public input::KeyboardListener, public input::MouseListener {
 public:
  // Both listeners join their hubs switched off.
  explicit HOMMinigameEditorBase(HOMMinigameBase* minigame);
  ~HOMMinigameEditorBase() override;

  // ---- the shell's operations
  void Tick(float dt) override;
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  // Input on, and the key that opened the editor still to be let go.
  void Open() override;
  void OnClose() override;

  // ---- the hubs' side, handed to the shell's operations
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyUp(const input::KeyState& key) override;
  void OnChar(uint32_t code) override;
  void OnKeyHeld(const input::KeyState& key) override;
  void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseRepeat(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseWheel(int32_t step, const input::PointerState& pointer) override;
  // The hub's move and the shell's at once: both take the previous and the
  // new position.
  void OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;

  HOMMinigameBase* GetMinigame() const { return minigame_; }
  // Both listeners together; answers on.
  bool SetInputActive(bool on);
  bool IsJustOpened() const { return justOpened_; }
  bool IsCloseRequested() const { return closeRequested_; }
  // As the editor key does: the minigame closes the editor on its next tick.
  void RequestClose() {
    closeRequested_ = true;
    SetInputActive(false);
  }

 private:
  static bool ConsoleOpen();

  HOMMinigameBase* minigame_;
  bool justOpened_ = false;
  bool closeRequested_ = false;
};

// The grid editors' arrows: a step of a grid's offset, or (spacing) of its
// spacing, which never goes below nothing. False, with the value as it was,
// for a key that is no arrow.
bool StepGridByArrow(int32_t key, bool spacing, float step, math::Vec2& value);

}  // namespace hom
