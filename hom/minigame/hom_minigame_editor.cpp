/*
 * Stands between the keyboard and mouse hubs and the editor shell: the hub-side overloads turn key
 * and button states into plain codes and hand them to the shell overloads, which drop them or pass
 * them on to EditorMain. What gets through depends on the console, a pending close and the short
 * spell after opening. Opening switches both listeners on; a close request switches them off and
 * sets a flag, and the editor itself is destroyed later from outside.
 */
#include "hom/minigame/hom_minigame_editor.h"

#include "app/console.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

namespace {

// The editor key of a framework without a policy object: F1.
constexpr int32_t kDefaultEditorKey = 0x70;
// A minute of layout work is the most a crash or a close without F9 loses.
constexpr float kAutosaveSeconds = 60.0f;

// Asked afresh on each key press that gets this far, so a changed policy counts from the next
// press.
int32_t EditorKey() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetMinigameEditorKey() : kDefaultEditorKey;
}

}  // namespace

HOMMinigameEditorBase::HOMMinigameEditorBase(HOMMinigameBase* minigame)
    : editor::EditorMain(minigame), minigame_(minigame) {
  SetInputActive(false);
  SetAutosaveInterval(kAutosaveSeconds);
}

HOMMinigameEditorBase::~HOMMinigameEditorBase() {
  // The listeners' own destructors leave the hubs, the mouse first.
  SetInputActive(false);
}

bool HOMMinigameEditorBase::ConsoleOpen() { return console::Console::Instance().IsOpen(); }

bool HOMMinigameEditorBase::SetInputActive(bool on) {
  input::KeyboardListener::SetEnabled(on);
  input::MouseListener::SetEnabled(on);
  return on;
}

// The shell opens before the listeners go on, so no input reaches it half open. The flag then
// blocks key presses until the first Tick or key release.
void HOMMinigameEditorBase::Open() {
  EditorMain::Open();
  SetInputActive(true);
  justOpened_ = true;
}

void HOMMinigameEditorBase::OnClose() { SetInputActive(false); }

void HOMMinigameEditorBase::Tick(float dt) {
  EditorMain::Tick(dt);
  // Ends the spell even if no key release arrives; otherwise the editor key could stay blocked.
  justOpened_ = false;
}

// ---- the shell's operations

bool HOMMinigameEditorBase::OnKeyDown(int32_t key) {
  // Without the justOpened_ test, the press that opened the editor could arrive here as well and
  // close it at once.
  if (ConsoleOpen() || closeRequested_ || justOpened_) return false;
  if (key == EditorKey()) {
    // Only a flag, because this object is still inside its own handler and must outlive the call.
    closeRequested_ = true;
    SetInputActive(false);
    return true;
  }
  return EditorMain::OnKeyDown(key);
}

// The editor key is not looked for here, so holding it down requests no close.
bool HOMMinigameEditorBase::OnKeyRepeat(int32_t key) {
  if (ConsoleOpen() || closeRequested_) return false;
  return EditorMain::OnKeyRepeat(key);
}

bool HOMMinigameEditorBase::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  if (closeRequested_) return false;
  return EditorMain::OnMouseRepeat(button, point);
}

bool HOMMinigameEditorBase::OnMouseDown(int32_t button, const math::Vec2& point) {
  if (closeRequested_) return false;
  return EditorMain::OnMouseDown(button, point);
}

bool HOMMinigameEditorBase::OnMouseUp(int32_t button, const math::Vec2& point) {
  if (closeRequested_) return false;
  return EditorMain::OnMouseUp(button, point);
}

bool HOMMinigameEditorBase::OnMouseWheel(int32_t delta) {
  if (closeRequested_) return false;
  return EditorMain::OnMouseWheel(delta);
}

// ---- the hubs' side

void HOMMinigameEditorBase::OnKeyDown(const input::KeyState& key) { OnKeyDown(static_cast<int32_t>(key.code)); }

void HOMMinigameEditorBase::OnKeyUp(const input::KeyState& key) {
  (void)key;
  if (!ConsoleOpen() && !closeRequested_) justOpened_ = false;
}

void HOMMinigameEditorBase::OnChar(uint32_t code) { (void)code; }

void HOMMinigameEditorBase::OnKeyHeld(const input::KeyState& key) { OnKeyRepeat(static_cast<int32_t>(key.code)); }

void HOMMinigameEditorBase::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  OnMouseDown(static_cast<int32_t>(button.button), pointer.position);
}

void HOMMinigameEditorBase::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  OnMouseUp(static_cast<int32_t>(button.button), pointer.position);
}

void HOMMinigameEditorBase::OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) {
  OnMouseRepeat(static_cast<int32_t>(button.button), pointer.position);
}

void HOMMinigameEditorBase::OnMouseRepeat(const input::ButtonState& button, const input::PointerState& pointer) {
  // The hub never sends it; its clicks come every frame a button is down.
  (void)button;
  (void)pointer;
}

void HOMMinigameEditorBase::OnMouseWheel(int32_t step, const input::PointerState& pointer) {
  (void)pointer;
  OnMouseWheel(step);
}

void HOMMinigameEditorBase::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  if (closeRequested_) return;
  EditorMain::OnMouseMove(previous, position);
}

// With step 1, the left arrow takes x from 0.5 to -0.5 as an offset; as a spacing it ends at 0.
bool StepGridByArrow(int32_t key, bool spacing, float step, math::Vec2& value) {
  constexpr int32_t kLeftKey = 37, kUpKey = 38, kRightKey = 39, kDownKey = 40;
  // A spacing this small is none: what float arithmetic leaves of a step
  // back must not become a negative gap.
  constexpr float kLeastSpacing = 0.00001f;
  // The four codes are consecutive, so one range test covers them.
  if (key < kLeftKey || key > kDownKey) return false;
  if (key == kLeftKey) value.x -= step;
  if (key == kUpKey) value.y -= step;
  if (key == kRightKey) value.x += step;
  if (key == kDownKey) value.y += step;
  // Both axes are checked, not just the one moved: a spacing y of -2 also becomes 0 on a right
  // arrow.
  if (spacing) {
    if (value.x < kLeastSpacing) value.x = 0.0f;
    if (value.y < kLeastSpacing) value.y = 0.0f;
  }
  return true;
}

}  // namespace hom
