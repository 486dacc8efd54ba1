/*
 * Creates an OpenGL 3.3 context on an SDL window, loads the GL functions through it and records
 * the limits and extensions the rest of the renderer asks about. Create does its work in a fixed
 * order: context, make current, function loading, version check, then queries, since each step
 * relies on the one before. The finished object holds the context and, if told so, the window, and
 * its other methods are thin calls into SDL on that pair. CreateHiddenGlWindow supplies a window
 * when there is no visible one.
 */
#include "platform/gfx/gl/gl_context.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "platform/gfx/gl/gl_api.h"
#include "platform/gfx/software_rasterizer.h"

namespace platform::gfx::gl {

namespace {

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// SDL reads these attributes when the context is created, so they are all set again for each
// attempt; only the profile differs between the two calls in Create. Depth and stencil are
// requested as 0 bits for the window.
SDL_GLContext TryContext(SDL_Window* window, int profile) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  return SDL_GL_CreateContext(window);
}

// glGetString returns null on an error, and building a std::string from null is undefined, so null
// becomes an empty text.
std::string GlText(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::shared_ptr<GlContext> GlContext::Create(SDL_Window* window, bool ownsWindow, std::string* why) {
  if (!window) {
    if (why) *why = "no window";
    return nullptr;
  }
  // Keep the GL driver loaded for the rest of the process: SDL would unload
  // it with the last GL window, and drivers are not made to be loaded twice
  // (nor do they free everything when unloaded).
  static bool pinned = false;
  // A failed load leaves pinned false, so the next Create tries again; after one success the extra
  // reference is never taken twice.
  if (!pinned) pinned = SDL_GL_LoadLibrary(nullptr) == 0;
  SDL_GLContext context = TryContext(window, SDL_GL_CONTEXT_PROFILE_CORE);
  bool core = true;
  if (!context) {
    LOG(MSG_WARNING) << "No OpenGL 3.3 core context (" << SDL_GetError() << "); trying the compatibility profile";
    context = TryContext(window, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    core = false;
  }
  if (!context) {
    if (why) *why = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  std::string missing;
  // The context must be current before the functions are looked up, as some platforms resolve GL
  // addresses per context. An empty missing afterwards means that MakeCurrent was the step that
  // failed, which picks the message below.
  if (SDL_GL_MakeCurrent(window, context) != 0 || !LoadFunctions(GetProc, &missing)) {
    if (why) *why = missing.empty() ? std::string("cannot use the OpenGL context: ") + SDL_GetError()
                                    : "the OpenGL driver lacks " + missing;
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  std::shared_ptr<GlContext> made(new GlContext());
  made->window_ = window;
  made->context_ = context;
  made->owns_window_ = ownsWindow;
  GlLimits& l = made->limits_;
  glGetIntegerv(GL_MAJOR_VERSION, &l.major);
  glGetIntegerv(GL_MINOR_VERSION, &l.minor);
  if (l.major < 3 || (l.major == 3 && l.minor < 3)) {
    if (why) *why = "OpenGL " + std::to_string(l.major) + "." + std::to_string(l.minor) + " is older than 3.3";
    // Returning null destroys made, whose destructor deletes the context. Clearing the flag first
    // keeps that destructor from destroying the window, which stays with the caller on failure.
    made->owns_window_ = false;
    return nullptr;
  }
  l.coreProfile = core;
  l.version = GlText(GL_VERSION);
  l.renderer = GlText(GL_RENDERER);
  l.vendor = GlText(GL_VENDOR);
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  l.maxTextureSize = size > 0 ? static_cast<uint32_t>(size) : 2048;
  GLint renderbuffer = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // Takes the smallest of the texture limit and the two given limits, skipping values of 0 or
  // less, which stand for an unanswered query. With a texture limit of 16384, a renderbuffer limit
  // of 8192 and a viewport of 0, the side is 8192.
  const auto least = [&](GLint a, GLint b) {
    uint32_t side = l.maxTextureSize;
    for (GLint v : {a, b})
      if (v > 0) side = std::min(side, static_cast<uint32_t>(v));
    return side;
  };
  l.maxDrawWidth = least(renderbuffer, viewport[0]);
  l.maxDrawHeight = least(renderbuffer, viewport[1]);
  GLint count = 0;
  // A core profile has no single extension string, so the names are read one by one by index.
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (!e) continue;
    if (!std::strcmp(e, "GL_EXT_texture_compression_s3tc")) l.s3tc = true;
    if (!std::strcmp(e, "GL_NVX_gpu_memory_info")) l.nvxMemoryInfo = true;
    if (!std::strcmp(e, "GL_ATI_meminfo")) l.atiMeminfo = true;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  LOG(MSG_INIT) << "OpenGL " << l.version << " on " << l.renderer << " (" << l.vendor << ")"
                << (core ? ", core profile" : ", compatibility profile");
  // The driver keeps its threads for the process: said at the first
  // context, not again at every device reset or window.
  static bool noted = false;
  if (!noted) {
    noted = true;
    if (const std::string note = SoftwareRasterizerNote(l.renderer); !note.empty()) LOG(MSG_INIT) << note;
  }
  return made;
}

GlContext::~GlContext() {
  // The context goes before the window it was made on.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (owns_window_ && window_) SDL_DestroyWindow(window_);
}

bool GlContext::MakeCurrent() { return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0; }

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

bool GlContext::SetSwapInterval(int interval) {
  // The member starts at -2, so a first request for 0 or 1 differs from it and reaches the driver.
  // Repeating an interval returns the remembered answer, which also keeps a refusal from being
  // logged again.
  if (interval == swap_interval_) return swap_granted_;
  swap_interval_ = interval;
  swap_granted_ = SDL_GL_SetSwapInterval(interval) == 0;
  // Information, not a warning: nothing is wrong with the game or the
  // machine, and the game paces its frames itself.
  if (!swap_granted_)
    LOG(MSG_INIT) << "The display refused swap interval " << interval << " (" << SDL_GetError()
                  << "): frames are paced by the game";
  return swap_granted_;
}

int GlContext::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void GlContext::DrawableSize(int* width, int* height) const { SDL_GL_GetDrawableSize(window_, width, height); }

SDL_Window* CreateHiddenGlWindow(uint32_t width, uint32_t height, std::string* why) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // The ending signals are the program's own (system/end_signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      // No display to talk to: draw off screen instead.
      const std::string first = SDL_GetError();
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = "cannot start SDL video: " + first + "; offscreen: " + SDL_GetError();
        return nullptr;
      }
    }
  }
  SDL_Window* window =
      SDL_CreateWindow("pz2 graphics", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(width),
                       static_cast<int>(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window && why) *why = std::string("cannot create a hidden OpenGL window: ") + SDL_GetError();
  return window;
}

}  // namespace platform::gfx::gl
