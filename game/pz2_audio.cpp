/*
 * Answers index lookups of music and event names from two fixed tables, and plays a click sound on
 * mouse release while that is switched on.
 */
#include "game/pz2_audio.h"

#include <memory>

#include "app/input_mouse.h"
#include "audio/audio_manager.h"

namespace {

const char* const kMusics[] = {"theme_main"};
const char* const kEvents[] = {"ui_click", "ui_message", "ui_complete", "ui_warning"};

template <size_t N>
std::string NameAt(const char* const (&names)[N], int32_t index) {
  // The sign is tested before the cast, as -1 would become a huge size_t; with four events, index
  // 4 gives an empty string.
  return index >= 0 && static_cast<size_t>(index) < N ? names[index] : std::string();
}

class MenuClick : public input::MouseListener {
 public:
  void OnMouseUp(const input::ButtonState& button, const input::PointerState&) override {
    if (button.button == 0) audio::AudioManager::Instance().PlaySound("ui_click", false);
  }
};

std::unique_ptr<MenuClick> gMenuClick;

}  // namespace

int32_t PZ2Audio::GetMusicCount() { return static_cast<int32_t>(std::size(kMusics)); }
int32_t PZ2Audio::GetEventCount() { return static_cast<int32_t>(std::size(kEvents)); }
std::string PZ2Audio::GetMusicName(int32_t index) { return NameAt(kMusics, index); }
std::string PZ2Audio::GetEventName(int32_t index) { return NameAt(kEvents, index); }

void EnableMenuClickSound(bool on) {
  // Switching on twice keeps the existing listener.
  if (on && !gMenuClick) gMenuClick = std::make_unique<MenuClick>();
  if (!on) gMenuClick.reset();
}
