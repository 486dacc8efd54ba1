#pragma once
// The two contexts of a comparison drawn in one process: the renderer's,
// opened first, and raw OpenGL's beside it. A bench's own state derives
// from it; its frames switch contexts through the sides.

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "gfx/dx9_graphics.h"

namespace bench {

struct SidePair {
  GlSide rendererSide, rawSide;
  Dx9Graphics* graphics = nullptr;
  // Each renderer frame waits for the driver, as the raw side's EndFrame does,
  // so that neither side's work spills into the other's time.
  void (*finish)() = nullptr;
  std::unique_ptr<RawGl> raw;

  // The renderer, opened at kWidth x kHeight with its context taken; false
  // with the reason.
  bool OpenRendererSide(std::string& why) {
    graphics = OpenRenderer(why);
    if (!graphics) return false;
    finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!rendererSide.Take() || !finish) {
      why = "no current GL context after the renderer opened";
      return false;
    }
    return true;
  }

  // Raw OpenGL's context beside the renderer's; false with the reason.
  bool OpenRawSide(std::string& why) {
    raw = std::make_unique<RawGl>();
    if (!raw->Open(kWidth, kHeight, why)) return false;
    if (!rawSide.Take()) {
      why = "no current GL context after the raw side opened";
      return false;
    }
    return true;
  }

  // One frame of the renderer: cleared to the colour, drawn, presented and
  // finished.
  void RendererFrame(uint32_t clearColour, const std::function<void(Dx9Graphics&)>& draw) {
    rendererSide.Use();
    Dx9Graphics& g = *graphics;
    g.BeginScene();
    g.ResetRenderStates();
    g.Clear(clearColour, 0.0f, 0, 1, false, false);
    draw(g);
    g.EndScene();
    g.Present();
    finish();
  }

  // Ends the raw side; the renderer's context is current again for what the
  // bench frees of its own.
  void CloseRawSide() {
    raw.reset();
    if (rendererSide.context) rendererSide.Use();
  }
};

// The end of a bench whose set-up failed: the reason printed, the bench's
// own state freed, the renderer and the video closed; the exit code 1.
inline int SetUpFailed(const std::string& why, const std::function<void()>& tearDown) {
  std::fprintf(stderr, "set-up failed: %s\n", why.c_str());
  tearDown();
  if (Graphics::Instance()) Graphics::Destroy();
  SDL_Quit();
  return 1;
}

}  // namespace bench
