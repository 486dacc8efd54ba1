#include "platform/gfx/software_rasterizer.h"

#include <cstdlib>

namespace platform::gfx {

namespace {

// Whether this process set the variable itself, rather than finding it;
// later calls find it set and keep the answer.
bool gChosenHere = false;

}  // namespace

void KeepSoftwareRasterizerOnDrawingThread() {
  if (std::getenv(kRasterizerThreadsVariable)) return;
  gChosenHere = setenv(kRasterizerThreadsVariable, "0", 0) == 0;
}

std::string SoftwareRasterizerNote(const std::string& renderer) {
  if (renderer.find("llvmpipe") == std::string::npos) return "";
  const char* threads = std::getenv(kRasterizerThreadsVariable);
  const std::string setting = std::string(kRasterizerThreadsVariable) + "=" + (threads ? threads : "");
  if (!threads)
    return "The software renderer (llvmpipe) draws with its rasterizer threads (" + std::string(kRasterizerThreadsVariable) +
           " unset): they can free a frame's fence while one is still signalling it";
  if (gChosenHere && std::string(threads) == "0")
    return "The software renderer (llvmpipe) draws without its rasterizer threads (" + setting +
           "): with them it frees a frame's fence while a thread may still be signalling it, and the game can "
           "abort at random";
  return "The software renderer (llvmpipe) draws as " + setting + " given in the environment asks";
}

}  // namespace platform::gfx
