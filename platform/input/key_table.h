#pragma once
// Turns SDL's key numbers into the Windows virtual-key codes the engine uses.

#include <cstdint>

namespace platform {

// The virtual-key code (1..255) of an SDL key code, or 0 when the key has
// none. Letter and digit keys whose key code names no Latin letter (other
// keyboard layouts) fall back to their position on the keyboard, as the
// Windows codes of those keys do.
int32_t VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode);

}  // namespace platform
