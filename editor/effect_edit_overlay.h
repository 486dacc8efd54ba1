#pragma once
// The console's way into the cutscene effects' own editors: ":edit TYPE
// NAME" makes an effect of the type, loads "cutscenes/NAME.lua" into it and
// turns its editor on; the effect then ticks and draws over every screen
// and hears every key and mouse event. The same command again (any
// arguments) turns the editor off and closes the effect.

#include <cstdint>
#include <memory>
#include <string>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "gameflow/game_state.h"

namespace cutscene {
class VFXEntry;
}

namespace editor {

class EffectEditOverlay : public gameflow::DeveloperOverlay,
                          public input::KeyboardListener,
                          public input::MouseListener {
 public:
  static constexpr const char* kCommand = ":edit";

  ~EffectEditOverlay() override;

  // Opens the effect's editor, or closes the open one; true when the line
  // did either.
  static bool Toggle(const std::string& type, const std::string& name);
  static void Close();
  static EffectEditOverlay* Current();
  // The console line ":edit TYPE NAME", for a cheat profile only.
  static bool HandleConsoleLine(const std::string& line, void* user);
  // Makes the console hear ":edit" (start-up).
  static void Install();
  static void Uninstall();

  cutscene::VFXEntry* GetEffect() const { return effect_.get(); }

  void Tick(float dt) override;
  void Render() override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyHeld(const input::KeyState& key) override;
  void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseRepeat(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseWheel(int32_t step, const input::PointerState& pointer) override;
  void OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;

 private:
  explicit EffectEditOverlay(std::unique_ptr<cutscene::VFXEntry> effect);

  std::unique_ptr<cutscene::VFXEntry> effect_;
};

}  // namespace editor
