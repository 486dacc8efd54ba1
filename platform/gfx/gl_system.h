#pragma once
// The OpenGL implementation of the graphics system and device: OpenGL 3.3
// core through an SDL GL context on the game window. The back buffer is an
// off-screen target of the size the present parameters ask for; Present
// scales it into the window. Nothing here includes SDL or OpenGL headers.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/device.h"

namespace platform::gfx {

struct GlSystemOptions {
  // Display modes offered when the video driver reports none (the
  // offscreen driver): the desktop mode and the full-screen list.
  DisplayMode fallbackDesktop{1920, 1080, 60, Format::kX8R8G8B8};
  // Check every GL call for errors and log them (slower); on by default in
  // builds without NDEBUG.
  bool checkErrors =
#ifdef NDEBUG
      false;
#else
      true;
#endif
};

// A system drawing into a window the window layer made: `nativeWindow` is
// its SDL_Window (the window layer's NativeHandle), created with OpenGL
// support. The GL context is made on first need (caps query or device
// creation). Null when SDL's video is not running.
std::unique_ptr<System> CreateGlSystem(void* nativeWindow, const GlSystemOptions& options = {});

// A system with its own hidden window of the size, for tests and tools
// (SDL_VIDEODRIVER=offscreen gives a real GL context without a display).
// Null with *why set when no GL context can be had.
std::unique_ptr<System> CreateHeadlessGlSystem(uint32_t width, uint32_t height, std::string* why = nullptr,
                                               const GlSystemOptions& options = {});

// While set, the devices' draws and clears of the back buffer and their
// presents are dropped; draws into render targets still happen, so every
// picture the game keeps stays right and the next frame drawn is whole. A
// played test that compares only some frames leaves the software rasteriser
// the frames it never looks at, which are nearly all of its time.
void SetWindowFramesDropped(bool dropped);
bool WindowFramesDropped();

}  // namespace platform::gfx
