/*
 * Runs one cutscene effect's own editor on top of the game. A console line reaches Toggle, which
 * creates and loads the effect, hands the overlay to DeveloperOverlay and switches the effect's
 * editor on; from then on ticks, drawing and input pass straight through to the effect. The open
 * overlay lives in gOverlay, which every static entry point shares. Install has to run before the
 * console command works, and Uninstall removes both the handler and an overlay still open.
 */
#include "editor/effect_edit_overlay.h"

#include <sstream>

#include "app/console.h"
#include "app/game_application.h"
#include "base/log.h"
#include "cutscene/vfx_entry.h"

namespace editor {

namespace {

// Owns the open overlay; null means closed. Its address also identifies the console handler, which
// works while nothing is open.
std::unique_ptr<EffectEditOverlay> gOverlay;

bool ConsoleOpen() { return console::Console::Instance().IsOpen(); }

}  // namespace

EffectEditOverlay::EffectEditOverlay(std::unique_ptr<cutscene::VFXEntry> effect) : effect_(std::move(effect)) {}

EffectEditOverlay::~EffectEditOverlay() {
  // Unregisters only itself, so an overlay set by someone else in the meantime stays in place.
  if (gameflow::DeveloperOverlay::Get() == this) gameflow::DeveloperOverlay::Set(nullptr);
}

EffectEditOverlay* EffectEditOverlay::Current() { return gOverlay.get(); }

void EffectEditOverlay::Close() {
  if (!gOverlay) return;
  // The same call that switched the editor on switches it off here, before reset destroys the
  // effect.
  if (gOverlay->effect_) gOverlay->effect_->ToggleEditor();
  gOverlay.reset();
}

bool EffectEditOverlay::Toggle(const std::string& type, const std::string& name) {
  if (gOverlay) {
    Close();
    return true;
  }
  if (type.empty() || name.empty()) {
    LOG(MSG_WARNING) << "Usage: " << kCommand << " TYPE NAME (the effect cutscenes/NAME.lua of the type)";
    return false;
  }
  std::unique_ptr<cutscene::VFXEntry> effect(cutscene::VFXEntry::Create(type));
  if (!effect) return false;
  const std::string path = cutscene::VFXEntry::BuildPath(name);
  // Nothing is registered until the load has succeeded, so a failure just frees the local effect.
  if (!effect->Load(path)) {
    LOG(MSG_WARNING) << "Cannot edit " << path << ": it does not load as a " << type;
    return false;
  }
  gOverlay.reset(new EffectEditOverlay(std::move(effect)));
  gameflow::DeveloperOverlay::Set(gOverlay.get());
  gOverlay->effect_->ToggleEditor();
  return true;
}

bool EffectEditOverlay::HandleConsoleLine(const std::string& line, void* /*user*/) {
  const std::string command(kCommand);
  if (line.compare(0, command.size(), command) != 0) return false;
  // The next character must be a space: ":editor" is not this command, while a bare ":edit" is.
  if (line.size() > command.size() && line[command.size()] != ' ') return false;
  GameApp* app = GameApp::Instance();
  if (!app || !app->IsCheatMode()) return true;
  std::istringstream words(line.substr(command.size()));
  std::string type, name;
  words >> type >> name;
  Toggle(type, name);
  return true;
}

void EffectEditOverlay::Install() {
  console::Console::Instance().AddCommandHandler(&gOverlay, &EffectEditOverlay::HandleConsoleLine, nullptr);
}

void EffectEditOverlay::Uninstall() {
  console::Console::Instance().RemoveCommandHandler(&gOverlay);
  gOverlay.reset();
}

void EffectEditOverlay::Tick(float dt) {
  if (effect_) effect_->Tick(dt, false);
}

void EffectEditOverlay::Render() {
  if (!effect_) return;
  effect_->Render({0.0f, 0.0f}, 1.0f);
  effect_->RenderDebug({0.0f, 0.0f}, 1.0f);
}

void EffectEditOverlay::OnKeyDown(const input::KeyState& key) {
  // Text typed into the open console, such as the closing command, must not drive the effect's
  // editor as well.
  if (ConsoleOpen() || !effect_) return;
  const int32_t code = static_cast<int32_t>(key.code);
  effect_->OnKeyDown(&code);
}

void EffectEditOverlay::OnKeyHeld(const input::KeyState& key) {
  if (ConsoleOpen() || !effect_) return;
  const int32_t code = static_cast<int32_t>(key.code);
  effect_->OnKeyRepeat(&code);
}

void EffectEditOverlay::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  if (effect_) effect_->OnMouseDown(pointer.position, static_cast<int32_t>(button.button));
}

void EffectEditOverlay::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (effect_) effect_->OnMouseUp(pointer.position, static_cast<int32_t>(button.button));
}

void EffectEditOverlay::OnMouseRepeat(const input::ButtonState& button, const input::PointerState& pointer) {
  if (effect_) effect_->OnMouseRepeat(pointer.position, static_cast<int32_t>(button.button));
}

void EffectEditOverlay::OnMouseWheel(int32_t step, const input::PointerState& /*pointer*/) {
  if (effect_) effect_->OnMouseWheel(step);
}

void EffectEditOverlay::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  if (effect_) effect_->OnMouseMove(previous, position);
}

}  // namespace editor
