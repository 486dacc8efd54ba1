/*
 * Pins down how platform::VirtualKeyFromSdl turns an SDL key code and scancode into a virtual key
 * number. The first test runs a list of key, scancode and expected number and compares exact
 * results. The second sweeps the ASCII key codes with a few scancodes and checks only that the
 * result stays within 0 to 255.
 */
#include "platform/input/key_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/virtual_keys.h"

namespace {

struct KeyCase {
  SDL_Keycode key;
  SDL_Scancode scancode;
  int32_t vk;
};

TEST(KeyTable, MapsTheKeysTheEngineNames) {
  namespace vk = platform::vk;
  // Several SDL keys may share one number: Return and keypad Enter both give 13, and both Shift
  // keys give vk::kShift. For SDLK_AMPERSAND the scancode decides, so the key in the position of 1
  // gives 49.
  const KeyCase cases[] = {
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_f, SDL_SCANCODE_F, 70},
      {SDLK_i, SDL_SCANCODE_I, 73},
      {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F10, SDL_SCANCODE_F10, 121},
      {SDLK_F11, SDL_SCANCODE_F11, 122},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_F13, SDL_SCANCODE_F13, 124},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, vk::kShift},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::kShift},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, vk::kControl},
      {SDLK_LALT, SDL_SCANCODE_LALT, vk::kMenu},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, vk::kOem3},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, vk::kOemMinus},
      // A key code with no Latin letter (another layout) falls back to the
      // key's position, as the system codes of such keys do.
      {0x0444, SDL_SCANCODE_A, 65},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
      // A key with no code at all.
      {SDLK_MUTE, SDL_SCANCODE_MUTE, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromSdl(c.key, c.scancode), c.vk) << "SDL key " << c.key;
}

TEST(KeyTable, EveryCodeFitsTheHub) {
  // Scancode 0 is SDL's unknown key, so those calls have no position to fall back on; 128 key
  // codes by 3 scancodes make 384 calls.
  for (int32_t key = 0; key < 0x80; ++key)
    for (int32_t scancode : {0, static_cast<int32_t>(SDL_SCANCODE_A), static_cast<int32_t>(SDL_SCANCODE_0)}) {
      const int32_t vk = platform::VirtualKeyFromSdl(key, scancode);
      EXPECT_GE(vk, 0);
      EXPECT_LT(vk, 256);
    }
}

}  // namespace
