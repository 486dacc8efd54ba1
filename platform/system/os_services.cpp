/*
 * Answers small requests through the environment, the C library and SDL; the functions share no
 * state of their own and can be called in any order.
 */
#include "platform/system/os_services.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/window/window.h"

namespace platform {

std::string UserLanguageCode() {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || !value[0]) continue;
    // The first variable that is set decides, as the C library's does.
    std::string code;
    // Letters are taken up to the first other character: "de_DE.UTF-8" gives "de", and "C.UTF-8"
    // gives "c", which the test below turns into an empty answer without looking at the later
    // variables.
    for (const char* p = value; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return {};
    return code;
  }
  return {};
}

std::string SystemErrorText(int code) {
  char buffer[256] = {0};
  // The GNU form returns the text, which may or may not be the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  if (!text || !text[0]) return {};
  // The C library makes up this text for numbers it does not know.
  if (std::strncmp(text, "Unknown error", 13) == 0) return {};
  return text;
}

bool ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, const Window* window,
                    bool ownedByWindow) {
  if (!window || !window->Exists() || window->IsHeadless() || IsHeadlessVideo()) return false;
  // A null parent makes SDL show the box on its own.
  auto* native = ownedByWindow ? static_cast<SDL_Window*>(window->NativeHandle()) : nullptr;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), textUtf8.c_str(), native) == 0;
}

void KeepAwake(uint32_t flags) {
  if ((flags & 1) && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

}  // namespace platform
