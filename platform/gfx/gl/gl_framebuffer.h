#pragma once
// Render targets as framebuffer objects. Rows of every target are stored
// top-down (row 0 is the top of the picture, at GL's y = 0), the same way
// textures are uploaded, so drawing, sampling and read-back need no
// flipping; only showing the back buffer in the window turns it over.

#include <cstdint>
#include <string>

#include "platform/gfx/gl/gl_state_cache.h"

namespace platform::gfx::gl {

// A framebuffer with level 0 of the texture as its colour; 0 with *why
// set when OpenGL refuses it.
GLuint CreateTextureFramebuffer(StateCache& cache, GLuint texture, std::string* why);
void DeleteFramebuffer(StateCache& cache, GLuint framebuffer);

// Clears a rectangle of the framebuffer to the colour, all channels
// written (clears ignore the colour write mask, as the original did).
void ClearFramebuffer(StateCache& cache, GLuint framebuffer, int32_t x, int32_t y, int32_t width, int32_t height,
                      const float rgba[4]);

// Shows a framebuffer of width x height in the window's drawable
// (width x height of the window), scaled and turned right way up, at the
// largest size of its shape with black bars beside it (FitPicture).
void PresentFramebuffer(StateCache& cache, GLuint framebuffer, int32_t width, int32_t height, int32_t windowWidth,
                        int32_t windowHeight);

// Shows a texture in the window as PresentFramebuffer shows its
// framebuffer, by drawing one triangle over the drawable with a program of
// its own. A software rasteriser builds that small program in a few
// milliseconds, where its framebuffer blit that turns the picture over
// costs several times more to set up on the first frame; scaling, the blit
// costs more on every frame too. At the same size the two cost the same a
// frame.
class PresentPass {
 public:
  PresentPass() = default;
  PresentPass(const PresentPass&) = delete;
  PresentPass& operator=(const PresentPass&) = delete;

  // False when the program cannot be built (then it is not tried again)
  // or the sizes are empty; the caller then presents another way.
  bool Draw(StateCache& cache, GLuint texture, int32_t width, int32_t height, int32_t windowWidth,
            int32_t windowHeight);
  // Frees the GL objects (the context must be current).
  void Release(StateCache& cache);

 private:
  bool Build(StateCache& cache);

  GLuint program_ = 0;
  GLuint sampler_ = 0;
  bool failed_ = false;
};

}  // namespace platform::gfx::gl
