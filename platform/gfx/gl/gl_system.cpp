// The OpenGL graphics system: adapters are SDL's displays, display modes
// come from SDL (or a fallback list when the driver reports none, as the
// offscreen driver does), capabilities and identification from the GL
// context, made on first need.

#include "platform/gfx/gl_system.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>

#include "base/log.h"
#include "platform/gfx/gl/gl_check.h"
#include "platform/gfx/gl/gl_device.h"

namespace platform::gfx {

namespace {
// Process-wide, not per system. The namespace closes right after it so that the two accessors
// below have external linkage.
std::atomic<bool> gWindowFramesDropped{false};
}  // namespace

// Relaxed order is enough while the flag stands alone: it makes no promise about other data
// written before it.
void SetWindowFramesDropped(bool dropped) { gWindowFramesDropped.store(dropped, std::memory_order_relaxed); }
bool WindowFramesDropped() { return gWindowFramesDropped.load(std::memory_order_relaxed); }

namespace {

// Maps an SDL pixel format to the nearest device format. Channel order is lost for the 24-bit
// pair, and unlisted formats are judged by depth alone: 16 bits reads as kR5G6B5, anything else as
// kX8R8G8B8.
Format FormatOfSdl(uint32_t sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB565: return Format::kR5G6B5;
    case SDL_PIXELFORMAT_RGB555: return Format::kX1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return Format::kA1R5G5B5;
    case SDL_PIXELFORMAT_RGB24:
    case SDL_PIXELFORMAT_BGR24: return Format::kR8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return Format::kA8R8G8B8;
    default: return SDL_BITSPERPIXEL(sdlFormat) == 16 ? Format::kR5G6B5 : Format::kX8R8G8B8;
  }
}

uint32_t VendorId(const std::string& vendor) {
  std::string v = vendor;
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v.find("nvidia") != std::string::npos) return 0x10DE;
  if (v.find("ati") != std::string::npos || v.find("amd") != std::string::npos) return 0x1002;
  if (v.find("intel") != std::string::npos) return 0x8086;
  return 0;
}

// The last "a.b[.c]" of a version text, as (a << 16 | b, c << 16).
void DriverVersion(const std::string& text, uint32_t* high, uint32_t* low) {
  *high = *low = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])) || (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))))
      continue;
    unsigned a = 0, b = 0, c = 0;
    const int got = std::sscanf(text.c_str() + i, "%u.%u.%u", &a, &b, &c);
    if (got >= 2) {
      *high = (a << 16) | (b & 0xFFFF);
      *low = got == 3 ? (c << 16) : 0;
    }
  }
}

// Answers adapter and mode queries from SDL and creates devices over one shared GL context.
// Methods that need GL call EnsureContext before touching shared_, which is null until then; the
// mode queries work without a context. Several entry points ask faults_ first, so an injected
// fault is returned before the arguments are looked at.
class GlSystem : public System {
 public:
  GlSystem(SDL_Window* window, bool ownsWindow, const GlSystemOptions& options)
      : window_(window), owns_window_(ownsWindow), options_(options) {
    // Checking is process-wide; a system that asks for it turns it on.
    if (options.checkErrors) gl::SetErrorChecks(true);
  }
  ~GlSystem() override {
    // The context goes with the last resource holding it; a window we made
    // goes with the context.
    if (!shared_ && owns_window_ && window_) SDL_DestroyWindow(window_);
  }

  // Makes the context on first need; false with the reason logged once.
  bool EnsureContext() {
    // Both outcomes are remembered. After a failure this system never tries again, so later calls
    // return false without a second log line.
    if (shared_) return true;
    if (failed_) return false;
    std::string why;
    auto context = gl::GlContext::Create(window_, owns_window_, &why);
    if (!context) {
      failed_ = true;
      LOG(MSG_ERROR) << "OpenGL is not available: " << why;
      return false;
    }
    // Set only once the context exists, so a non-null shared_ means that its context can be used.
    shared_ = std::make_shared<gl::GlShared>();
    shared_->context = std::move(context);
    return true;
  }

  // SDL returns a negative number on error; the floor of 1 keeps adapter 0 valid even then.
  uint32_t GetAdapterCount() override { return static_cast<uint32_t>(std::max(1, SDL_GetNumVideoDisplays())); }

  // The context is shared by all adapters, so only deviceName depends on the adapter; the other
  // fields come from the same GL strings.
  Result GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier* id) override {
    if (!id || adapter >= GetAdapterCount()) return kErrInvalidCall;
    if (!EnsureContext()) return kErrNotAvailable;
    const gl::GlLimits& l = shared_->Limits();
    *id = AdapterIdentifier{};
    id->description = l.renderer;
    id->driver = l.vendor + " OpenGL " + l.version;
    const char* display = SDL_GetDisplayName(static_cast<int>(adapter));
    id->deviceName = display ? display : "display " + std::to_string(adapter);
    DriverVersion(l.version, &id->driverVersionHigh, &id->driverVersionLow);
    // Vendor and renderer are searched together, so a maker named in only one of them can still be
    // found.
    id->vendorId = VendorId(l.vendor + " " + l.renderer);
    return kOk;
  }

  // The formats and the last flag are ignored: a valid adapter passes as soon as a context can be
  // made.
  Result CheckDeviceType(uint32_t adapter, Format, Format, bool) override {
    if (adapter >= GetAdapterCount()) return kErrInvalidCall;
    return EnsureContext() ? kOk : kErrNotAvailable;
  }

  Result GetDeviceCaps(uint32_t adapter, Caps* caps) override {
    const Result fault = faults_.Take(FaultPoint::kGetDeviceCaps);
    if (fault != kOk) return fault;
    if (!caps || adapter >= GetAdapterCount()) return kErrInvalidCall;
    if (!EnsureContext()) return kErrNotAvailable;
    *caps = MakeCaps();
    return kOk;
  }

  Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override {
    const Result fault = faults_.Take(FaultPoint::kGetAdapterDisplayMode);
    if (fault != kOk) return fault;
    if (!mode || adapter >= GetAdapterCount()) return kErrInvalidCall;
    SDL_DisplayMode m{};
    // A failed query or an empty size falls back to the configured desktop, so a valid adapter
    // still gets a mode.
    if (SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &m) == 0 && m.w > 0 && m.h > 0) {
      *mode = DisplayMode{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h), RefreshOf(m), FormatOfSdl(m.format)};
    } else {
      *mode = options_.fallbackDesktop;
    }
    return kOk;
  }

  Result CheckDeviceFormat(uint32_t adapter, Format, uint32_t usage, ResourceType type, Format format) override {
    const Result fault = faults_.Take(FaultPoint::kCheckDeviceFormat);
    if (fault != kOk) return fault;
    if (adapter >= GetAdapterCount()) return kErrInvalidCall;
    if (!EnsureContext()) return kErrNotAvailable;
    // Render-target surfaces have their own short list of formats. Everything else, including
    // render-target usage on other resource types, is decided by the format table, which is told
    // whether S3TC compression is present.
    if (type == ResourceType::kSurface && (usage & kUsageRenderTarget))
      return (format == Format::kX8R8G8B8 || format == Format::kA8R8G8B8 || format == Format::kR5G6B5)
                 ? kOk
                 : kErrNotAvailable;
    const gl::GlFormat f = gl::LookUpFormat(format, shared_->Limits().s3tc);
    return f.supported ? kOk : kErrNotAvailable;
  }

  // The list is rebuilt on each call here and in EnumAdapterModes, so a count and the indexes used
  // with it agree only while the displays stay the same.
  uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override {
    return static_cast<uint32_t>(Modes(adapter, format).size());
  }

  Result EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) override {
    if (!mode) return kErrInvalidCall;
    const std::vector<DisplayMode> modes = Modes(adapter, format);
    // An invalid adapter also ends here, because its list is empty and no index fits.
    if (index >= modes.size()) return kErrInvalidCall;
    *mode = modes[index];
    return kOk;
  }

  Result CreateDevice(uint32_t adapter, uint32_t flags, const PresentParameters& params,
                      std::unique_ptr<Device>* device) override {
    if (!device || adapter >= GetAdapterCount()) return kErrInvalidCall;
    // Cleared before anything can fail, so every later error leaves the caller with a null device.
    device->reset();
    // Stays an error when no vertex-processing flag is given. With several flags, hardware wins
    // over mixed and mixed over software, and only the winner's fault point is asked.
    Result r = kErrInvalidCall;
    if (flags & kCreateHardwareVertexProcessing) r = faults_.Take(FaultPoint::kCreateDeviceHardware);
    else if (flags & kCreateMixedVertexProcessing) r = faults_.Take(FaultPoint::kCreateDeviceMixed);
    else if (flags & kCreateSoftwareVertexProcessing) r = faults_.Take(FaultPoint::kCreateDeviceSoftware);
    if (r != kOk) return r;
    // Automatic depth-stencil creation is refused rather than ignored.
    if (params.autoDepthStencil) return kErrInvalidCall;
    if (!EnsureContext()) return kErrNotAvailable;
    std::string why;
    // MakeCaps reads the limits through shared_, so this must come after EnsureContext.
    auto made = gl::GlDevice::Create(shared_, params, MakeCaps(), &why);
    if (!made) {
      LOG(MSG_ERROR) << "Cannot make the OpenGL device: " << why;
      return kErrNotAvailable;
    }
    *device = std::move(made);
    return kOk;
  }

  FaultInjector& Faults() override { return faults_; }

 private:
  // Needs the context. Texture size, draw size and DXT support come from GL; the rest are fixed
  // values.
  Caps MakeCaps() const {
    const gl::GlLimits& l = shared_->Limits();
    Caps c;
    c.hwTransformAndLight = true;
    c.hwRasterization = true;
    c.maxTextureWidth = c.maxTextureHeight = l.maxTextureSize;
    c.maxDrawWidth = l.maxDrawWidth;
    c.maxDrawHeight = l.maxDrawHeight;
    c.maxTextureAspectRatio = 0;
    c.textureAlpha = true;
    c.textureCubeMap = true;
    c.textureMipmap = true;
    c.addressClamp = true;
    c.addressWrap = true;
    c.vertexShaderMajor = 3;
    c.pixelShaderMajor = 3;
    c.canCalibrateGamma = false;
    c.fullscreenGamma = true;
    c.canManageResources = true;
    c.dynamicTextures = true;
    c.maxPrimitiveCount = 0xFFFFFF;
    c.maxVertexIndex = 0xFFFFFF;
    // Matches the two stages that ProgramKey and the pipeline's samplers have room for; raising it
    // means enlarging those too.
    c.maxSimultaneousTextures = 2;
    c.compressedDxt = l.s3tc;
    return c;
  }

  // SDL says 0 where the display does not tell its rate (a virtual X
  // server such as Xvfb); the callers drop modes below 60 Hz as a desktop
  // driver never lists them, so an unknown rate reads as the usual one.
  uint32_t RefreshOf(const SDL_DisplayMode& m) const {
    return m.refresh_rate > 0 ? static_cast<uint32_t>(m.refresh_rate) : options_.fallbackDesktop.refreshRate;
  }

  // Lists the distinct modes of one adapter in one format. Real SDL modes are preferred, and the
  // built-in sizes stand in only when SDL gives no usable mode at all.
  std::vector<DisplayMode> Modes(uint32_t adapter, Format format) {
    std::vector<DisplayMode> out;
    if (adapter >= GetAdapterCount()) return out;
    // Negative on error, in which case the loop does not run and the fallback list is used.
    const int count = SDL_GetNumDisplayModes(static_cast<int>(adapter));
    bool any = false;
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(static_cast<int>(adapter), i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
      // Set before the format is compared, so a display with real modes but none in the asked
      // format yields an empty list, not the fallback one.
      any = true;
      const DisplayMode mode{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h), RefreshOf(m), FormatOfSdl(m.format)};
      // Different SDL formats can map to one device format, such as RGB24 and BGR24, so the same
      // mode may turn up twice.
      if (mode.format == format && std::find(out.begin(), out.end(), mode) == out.end()) out.push_back(mode);
    }
    if (any) return out;
    // No real modes (the offscreen driver): the usual sizes up to the
    // fallback desktop, and the desktop itself.
    const DisplayMode& desk = options_.fallbackDesktop;
    if (format != desk.format) return out;
    static const uint32_t kSizes[][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1280, 800}, {1280, 1024},
                                         {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    // The desktop's own size is skipped here since it is appended last. A 1920x1080 desktop gives
    // the seven sizes from 800x600 to 1600x900 and then itself, eight modes; 2560x1440 is too
    // large.
    for (const auto& s : kSizes)
      if (s[0] <= desk.width && s[1] <= desk.height && !(s[0] == desk.width && s[1] == desk.height))
        out.push_back(DisplayMode{s[0], s[1], desk.refreshRate, desk.format});
    out.push_back(desk);
    return out;
  }

  SDL_Window* window_;
  bool owns_window_;
  GlSystemOptions options_;
  // Null until EnsureContext succeeds. It is handed to each device, so the context can outlive
  // this system.
  std::shared_ptr<gl::GlShared> shared_;
  bool failed_ = false;
  FaultInjector faults_;
};

}  // namespace

// The pointer must be an SDL_Window, which stays the caller's to destroy. No context is made yet,
// so a missing OpenGL shows up later as kErrNotAvailable from the first call that needs it.
std::unique_ptr<System> CreateGlSystem(void* nativeWindow, const GlSystemOptions& options) {
  if (!nativeWindow || !SDL_WasInit(SDL_INIT_VIDEO)) {
    LOG(MSG_ERROR) << "No window to draw into: the OpenGL system needs the game window";
    return nullptr;
  }
  return std::make_unique<GlSystem>(static_cast<SDL_Window*>(nativeWindow), false, options);
}

// Makes its own hidden window and, unlike CreateGlSystem, the context at once, so failure is known
// here. why may be null.
std::unique_ptr<System> CreateHeadlessGlSystem(uint32_t width, uint32_t height, std::string* why,
                                               const GlSystemOptions& options) {
  std::string reason;
  SDL_Window* window = gl::CreateHiddenGlWindow(width, height, &reason);
  if (!window) {
    if (why) *why = reason;
    return nullptr;
  }
  auto system = std::make_unique<GlSystem>(window, true, options);
  // On failure the system is destroyed on return, and with no shared_ its destructor destroys the
  // hidden window.
  if (!system->EnsureContext()) {
    if (why) *why = "no OpenGL 3.3 context could be made (see the log)";
    return nullptr;
  }
  return system;
}

}  // namespace platform::gfx
