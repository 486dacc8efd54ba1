#include "platform/input/key_table.h"

#include <SDL.h>

#include "platform/input/virtual_keys.h"

namespace platform {

namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int32_t vk;
};

// Keys whose SDL code is not a printable character.
constexpr KeyPair kSpecialKeys[] = {
    {SDLK_BACKSPACE, vk::kBack},     {SDLK_TAB, vk::kTab},
    {SDLK_CLEAR, vk::kClear},        {SDLK_RETURN, vk::kReturn},
    {SDLK_RETURN2, vk::kReturn},     {SDLK_KP_ENTER, vk::kReturn},
    {SDLK_LSHIFT, vk::kShift},       {SDLK_RSHIFT, vk::kShift},
    {SDLK_LCTRL, vk::kControl},      {SDLK_RCTRL, vk::kControl},
    {SDLK_LALT, vk::kMenu},          {SDLK_RALT, vk::kMenu},
    {SDLK_PAUSE, vk::kPause},        {SDLK_CAPSLOCK, vk::kCapital},
    {SDLK_ESCAPE, vk::kEscape},      {SDLK_SPACE, vk::kSpace},
    {SDLK_PAGEUP, vk::kPrior},       {SDLK_PAGEDOWN, vk::kNext},
    {SDLK_END, vk::kEnd},            {SDLK_HOME, vk::kHome},
    {SDLK_LEFT, vk::kLeft},          {SDLK_UP, vk::kUp},
    {SDLK_RIGHT, vk::kRight},        {SDLK_DOWN, vk::kDown},
    {SDLK_PRINTSCREEN, vk::kSnapshot}, {SDLK_INSERT, vk::kInsert},
    {SDLK_DELETE, vk::kDelete},      {SDLK_LGUI, vk::kLWin},
    {SDLK_RGUI, vk::kRWin},          {SDLK_APPLICATION, vk::kApps},
    {SDLK_KP_0, vk::kNumpad0},       {SDLK_KP_1, vk::kNumpad0 + 1},
    {SDLK_KP_2, vk::kNumpad0 + 2},   {SDLK_KP_3, vk::kNumpad0 + 3},
    {SDLK_KP_4, vk::kNumpad0 + 4},   {SDLK_KP_5, vk::kNumpad0 + 5},
    {SDLK_KP_6, vk::kNumpad0 + 6},   {SDLK_KP_7, vk::kNumpad0 + 7},
    {SDLK_KP_8, vk::kNumpad0 + 8},   {SDLK_KP_9, vk::kNumpad0 + 9},
    {SDLK_KP_MULTIPLY, vk::kMultiply}, {SDLK_KP_PLUS, vk::kAdd},
    {SDLK_KP_MINUS, vk::kSubtract},  {SDLK_KP_PERIOD, vk::kDecimal},
    {SDLK_KP_DIVIDE, vk::kDivide},   {SDLK_NUMLOCKCLEAR, vk::kNumLock},
    {SDLK_SCROLLLOCK, vk::kScroll},
};

// Printable keys that are not letters or digits (US layout positions).
constexpr KeyPair kPunctuation[] = {
    {SDLK_SEMICOLON, vk::kOem1},  {SDLK_EQUALS, vk::kOemPlus}, {SDLK_PLUS, vk::kOemPlus},
    {SDLK_COMMA, vk::kOemComma},  {SDLK_MINUS, vk::kOemMinus}, {SDLK_PERIOD, vk::kOemPeriod},
    {SDLK_SLASH, vk::kOem2},      {SDLK_BACKQUOTE, vk::kOem3}, {SDLK_LEFTBRACKET, vk::kOem4},
    {SDLK_BACKSLASH, vk::kOem5},  {SDLK_RIGHTBRACKET, vk::kOem6}, {SDLK_QUOTE, vk::kOem7},
    {SDLK_LESS, vk::kOem102},
};

int32_t FromScancode(int32_t scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return vk::kA + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return vk::k0 + 1 + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return vk::k0;
  if (scancode == SDL_SCANCODE_GRAVE) return vk::kOem3;
  if (scancode == SDL_SCANCODE_NONUSBACKSLASH) return vk::kOem102;
  return 0;
}

}  // namespace

int32_t VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode) {
  const SDL_Keycode k = sdlKeycode;
  if (k >= SDLK_a && k <= SDLK_z) return vk::kA + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return vk::k0 + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return vk::kF1 + (k - SDLK_F1);
  if (k >= SDLK_F13 && k <= SDLK_F24) return vk::kF1 + 12 + (k - SDLK_F13);
  for (const KeyPair& p : kSpecialKeys)
    if (p.sdl == k) return p.vk;
  for (const KeyPair& p : kPunctuation)
    if (p.sdl == k) return p.vk;
  return FromScancode(sdlScancode);
}

}  // namespace platform
