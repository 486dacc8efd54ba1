#include "platform/input/input_state.h"

#include <SDL.h>

namespace platform {

bool IsCtrlDown() { return (SDL_GetModState() & KMOD_CTRL) != 0; }
bool IsShiftDown() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }
bool IsAltDown() { return (SDL_GetModState() & KMOD_ALT) != 0; }

bool GetClipboardText(std::string& utf8) {
  utf8.clear();
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  if (!text) return false;
  utf8 = text;
  SDL_free(text);
  return !utf8.empty();
}

bool SetClipboardText(const std::string& utf8) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace platform
