/*
 * Sets llvmpipe's thread variable for this process unless it is already there, and later words a
 * note on how that renderer draws from the variable and from who set it.
 */
#include "platform/gfx/software_rasterizer.h"

#include <cstdlib>

namespace platform::gfx {

namespace {

// Whether this process set the variable itself, rather than finding it;
// later calls find it set and keep the answer.
bool gChosenHere = false;

}  // namespace

void KeepSoftwareRasterizerOnDrawingThread() {
  // Even an empty value counts as set and is kept.
  if (std::getenv(kRasterizerThreadsVariable)) return;
  // If setenv fails the flag stays false, and the note then reports the variable as unset.
  gChosenHere = setenv(kRasterizerThreadsVariable, "0", 0) == 0;
}

std::string SoftwareRasterizerNote(const std::string& renderer) {
  if (renderer.find("llvmpipe") == std::string::npos) return "";
  const std::string name = kRasterizerThreadsVariable;
  const char* threads = std::getenv(kRasterizerThreadsVariable);
  if (!threads)
    return "The software renderer (llvmpipe) draws with its rasterizer threads (" + name +
           " unset): they can free a frame's fence while one is still signalling it";
  const std::string setting = name + "=" + threads;
  // The value is tested again because it may have changed since; a "0" that came from the user
  // falls through to the last line.
  if (gChosenHere && std::string(threads) == "0")
    return "The software renderer (llvmpipe) draws without its rasterizer threads (" + setting +
           "): with them it can free a frame's fence while a thread still signals it, and the game aborts; "
           "waiting for each frame before it is shown leaves the fences of its target switches open, and draws "
           "no faster on two cores";
  return "The software renderer (llvmpipe) draws as " + setting + " given in the environment asks";
}

}  // namespace platform::gfx
