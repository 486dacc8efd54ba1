/*
 * Plays a sound on each release of mouse button 0 while one listener object exists.
 */
#include "game/app/pz2_audio.h"

#include <memory>

#include "app/input_mouse.h"
#include "hom/audio/hom_audio_manager.h"

namespace {

class MenuClick : public input::MouseListener {
 public:
  void OnMouseUp(const input::ButtonState& button, const input::PointerState&) override {
    if (button.button == 0) hom::HOMAudioManager::Instance().PlaySound("ui_click", 1.0f);
  }
};

std::unique_ptr<MenuClick> gMenuClick;

}  // namespace

void EnableMenuClickSound(bool on) {
  // A repeated call with true keeps the existing listener, so clicks sound once.
  if (on && !gMenuClick) gMenuClick = std::make_unique<MenuClick>();
  if (!on) gMenuClick.reset();
}
