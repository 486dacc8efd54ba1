#pragma once
// The OpenGL context on an SDL window: made once per graphics system and
// shared by its devices and resources. Asks for 3.3 core, then 3.3 with
// the compatibility profile; anything older is refused with the reason.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform::gfx::gl {

struct GlLimits {
  uint32_t maxTextureSize = 0;
  // The largest picture the device draws into: the least of the texture,
  // renderbuffer and viewport limits.
  uint32_t maxDrawWidth = 0;
  uint32_t maxDrawHeight = 0;
  bool s3tc = false;  // DXT1/3/5 textures
  bool nvxMemoryInfo = false;
  bool atiMeminfo = false;
  int major = 0;
  int minor = 0;
  bool coreProfile = false;
  std::string version;
  std::string renderer;
  std::string vendor;
};

class GlContext {
 public:
  // Makes the context on the window. ownsWindow: destroy the window with
  // the context. Null with *why set on failure (the window is then not
  // destroyed).
  static std::shared_ptr<GlContext> Create(SDL_Window* window, bool ownsWindow, std::string* why);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* Window() const { return window_; }
  const GlLimits& Limits() const { return limits_; }
  bool MakeCurrent();
  void Swap();
  // Asks for the swap interval; false when the driver refuses it (an X
  // server without vertical sync does). A refused interval is not asked
  // for again until another one is.
  bool SetSwapInterval(int interval);
  // Swaps wait for the display's refresh: an interval of 1 or more was
  // asked for and granted.
  bool SyncsToDisplay() const { return swap_interval_ > 0 && swap_granted_; }
  // The refresh rate of the display the window is on, in frames a second;
  // 0 when the system does not say.
  int RefreshRate() const;
  // The window's drawable size in pixels.
  void DrawableSize(int* width, int* height) const;

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool owns_window_ = false;
  int swap_interval_ = -2;
  bool swap_granted_ = false;
  GlLimits limits_;
};

// Starts SDL's video (falling back to the offscreen driver when no display
// answers) and makes a hidden OpenGL window. Null with *why on failure.
// Video started here stays up for the rest of the process, as the GL
// driver does: both are made to be started once.
SDL_Window* CreateHiddenGlWindow(uint32_t width, uint32_t height, std::string* why);

}  // namespace platform::gfx::gl
