#pragma once
// Mesa's software renderer, llvmpipe (every headless start draws with it, and
// so does a player without a GPU), recycles a finished frame on the drawing
// thread as soon as the frame's fence reads as signalled, and frees the
// fence, while one of its rasterizer threads may still be between raising
// the fence's count and unlocking its mutex: the late unlock writes into
// freed memory and the game aborts at random, the more often the busier the
// machine. Without rasterizer threads no fence is shared between threads,
// so the game and its tests run the renderer without them unless the user
// chose otherwise. (Waiting for each frame before it is shown, which takes
// the fences' locks, does not cover the frames the driver closes itself at
// a change of target, and on two cores the renderer is no faster with its
// threads than without.) The driver reads the setting once, as it opens its
// screen: it has to be made before the first window or context, and before
// any thread that could read the environment starts. Other drivers do not
// read it.

#include <string>

namespace platform::gfx {

// The environment variable through which llvmpipe takes its thread count.
inline constexpr const char* kRasterizerThreadsVariable = "LP_NUM_THREADS";

// Sets LP_NUM_THREADS=0 unless the environment has it already (any value,
// the user's choice, is kept).
void KeepSoftwareRasterizerOnDrawingThread();

// The line that says how the software renderer draws and why, for the
// renderer string of a new context; empty for any other renderer.
std::string SoftwareRasterizerNote(const std::string& renderer);

}  // namespace platform::gfx
