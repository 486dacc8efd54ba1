// The device side of the renderer: creation with its fall-backs, the frame
// calls, lost-device detection and the reset loop, gamma, screenshots, the
// image factories and the queries.

#include "gfx/dx9_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/log.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_buffers.h"
#include "gfx/dx9_image_cache.h"
#include "gfx/dx9_surface.h"
#include "gfx/dx9_theora.h"
#include "gfx/dynamic_image.h"
#include "gfx/graphics_host.h"
#include "gfx/image.h"
#include "gfx/image_cache.h"
#include "platform/clock.h"
#include "platform/gfx/texture_loader.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace pg = platform::gfx;

namespace {

// Opens the Direct3D 9 device, runs frames on it and brings it back after it is lost. Control
// starts in Graphics::Create, goes on through Init and OpenDisplay, then repeats BeginScene,
// EndScene and Present. A failure in the frame calls is recorded in deviceLost_ and lostNotReady_,
// and BeginScene refuses to draw until ResetDevice clears the first. ResetDevice makes one
// recovery attempt per call, so its caller has to repeat it; after three failed resets it builds a
// new device. Present parameters and device live in context_, which CreateDevice, ResetDevice and
// the drawing code share.
Dx9Graphics* gCurrent = nullptr;
Dx9Graphics::SystemFactory gSystemFactory;
Dx9Graphics::SystemFactory gSystemOverride;
bool gMultithreaded = false;
// Counts ResetDevice calls that found the device still lost. It returns to zero as soon as one
// call gets past the waiting step.
uint32_t gLostRetryCounter = 0;
// Counts failed resets in a row. Only a successful Reset or ResetRetryCounters clears it; making a
// new device does not.
uint32_t gFailedResetCounter = 0;

void Sleep100() { platform::CurrentClock().SleepMs(100); }

// An operation that sets a flag for its duration and puts the former value
// back on every exit.
class FlagScope {
 public:
  // The old value is copied before the body overwrites the flag, so nested scopes on one flag
  // unwind correctly. The flag is held by reference and must outlive the scope.
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

// Adding 16 MB less one byte before dividing makes the final mask round up instead of down. For
// 100 MB the division gives 115 and clearing the low four bits leaves 112; exactly 96 MB gives 111
// and stays 96; zero stays zero.
uint64_t MegabytesRoundedUp(uint64_t bytes) {
  const uint64_t mb = 1024u * 1024u;
  return ((bytes + 16 * mb - 1) / mb) & ~static_cast<uint64_t>(15);
}

const char* YesNo(bool flag) { return flag ? "Yes" : "No"; }

// The renderer built last becomes the current one, and the shared context pointer then refers to
// this object's own member, so the object must stay at its address while it is current.
Dx9Graphics::Dx9Graphics(std::unique_ptr<pg::System> system) : system_(std::move(system)) {
  ResetMemos();
  // The pool of render-target caches; the adapter check may delete it.
  SetImageCachePool(std::make_unique<DX9CachePool>(-1.0f));
  gCurrent = this;
  context_.renderer = this;
  gfx::SetCurrentDx9Context(&context_);
}

// Pools go first, while the device in context_ still exists, because members are destroyed only
// after this body. The global pointers are cleared only if they still point here, so destroying an
// older renderer leaves a newer one in place.
Dx9Graphics::~Dx9Graphics() {
  ReleaseBufferPools();
  DeleteImageCachePool();
  if (gCurrent == this) gCurrent = nullptr;
  if (gfx::CurrentDx9Context() == &context_) gfx::SetCurrentDx9Context(nullptr);
}

void Dx9Graphics::SetSystemFactory(SystemFactory factory) { gSystemFactory = std::move(factory); }
void Dx9Graphics::SetSystemOverride(SystemFactory factory) { gSystemOverride = std::move(factory); }

std::unique_ptr<pg::System> Dx9Graphics::MakeSystem() {
  if (gSystemOverride) return gSystemOverride();
  return gSystemFactory ? gSystemFactory() : nullptr;
}

pg::Device* Dx9Graphics::CurrentDevice() { return gfx::CurrentDevice(); }
Dx9Graphics* Dx9Graphics::Current() { return gCurrent; }

void Dx9Graphics::SetMultithreadedDevice(bool on) { gMultithreaded = on; }
bool Dx9Graphics::IsMultithreadedDevice() { return gMultithreaded; }
uint32_t Dx9Graphics::LostRetryCounter() { return gLostRetryCounter; }
uint32_t Dx9Graphics::FailedResetCounter() { return gFailedResetCounter; }
void Dx9Graphics::ResetRetryCounters() {
  gLostRetryCounter = 0;
  gFailedResetCounter = 0;
}

Graphics* Graphics::Create() {
  if (Instance()) return Instance();
  // The instance is set before the formats and the video factory are registered. A later call
  // returns the existing renderer and registers nothing again.
  SetInstance(new Dx9Graphics(Dx9Graphics::MakeSystem()));
  Instance()->RegisterImageFormats();
  // Video files load as streams on this renderer's device.
  DX9Theora::InstallVideoFactory();
  return Instance();
}

// --- Start-up ---

bool Dx9Graphics::Init() {
  LOG(MSG_INIT) << "Initializing D3D9";
  if (!system_) {
    LOG(MSG_FATAL) << "Unable to co-initialise D3D9.. ";
    LOG(MSG_FATAL) << "Unable to start DX9.. .is it installed ?";
    return false;
  }
  LOG(MSG_INIT) << "D3D9 COM Object created";
  IdentifyAdapter();
  if (!system_) return false;  // the adapter could not be used
  LOG(MSG_INIT) << "D3D9 Initialized successfully";
  return true;
}

void Dx9Graphics::RegisterImageFormats() { DX9Surface::RegisterFormats(); }

// Fills context_.presentParams for the next CreateDevice or Reset. If the desktop mode can't be
// read it returns early and both the former parameters and the windowed flag stay as they were.
void Dx9Graphics::BuildPresentParameters(bool fullscreen, int32_t width, int32_t height) {
  if (!system_) return;
  const pg::Result r = system_->GetAdapterDisplayMode(0, &desktopMode_);
  if (pg::Failed(r)) {
    LOG(MSG_WARNING) << "Failed to get adapter display mode [" << DxErrorText(r) << "]";
    return;
  }
  context_.presentParams = pg::PresentParameters();
  windowed = !fullscreen;
  context_.presentParams.backBufferWidth = static_cast<uint32_t>(width);
  context_.presentParams.backBufferHeight = static_cast<uint32_t>(height);
  context_.presentParams.backBufferFormat = sixteenBitBackBuffer ? pg::Format::kR5G6B5 : pg::Format::kX8R8G8B8;
  context_.presentParams.backBufferCount = 1;
  context_.presentParams.autoDepthStencil = false;
  context_.presentParams.presentationInterval = vsync ? pg::kPresentIntervalOne : pg::kPresentIntervalImmediate;
  if (!fullscreen) {
    LOG(MSG_COMMENT) << "Building presentation params for windowed mode";
    context_.presentParams.windowed = true;
    // Direct3D 9 requires a refresh rate of zero for a windowed device; a picked rate is valid
    // only in fullscreen.
    context_.presentParams.refreshRate = 0;
    return;
  }
  LOG(MSG_COMMENT) << "Building presentation params for fullscreen window";
  context_.presentParams.windowed = false;
  context_.presentParams.refreshRate = PickRefreshRate(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                sixteenBitBackBuffer ? 16 : 32);
  const pg::Format f = context_.presentParams.backBufferFormat;
  // This check only adds a log entry. The parameters are kept either way, and the device call that
  // uses them decides whether the mode works.
  const pg::Result check = system_->CheckDeviceFormat(static_cast<uint32_t>(adapterOrdinal_), f,
                                                      pg::kUsageRenderTarget, pg::ResourceType::kSurface, f);
  if (pg::Failed(check)) {
    LOG(MSG_FATAL) << "Error testing device format for fullscreen!";
    LOG(MSG_FATAL) << "DX Error: " << DxErrorText(check);
  }
}

// Tries hardware, then mixed, then software vertex processing and keeps the first device that
// comes up. A null context_.device is what sends control on to the next attempt, so each failed
// attempt clears the pointer. Returns false only when there is no system or the software attempt
// fails too.
bool Dx9Graphics::CreateDevice(int32_t width, int32_t height, bool fullscreen) {
  // The old device is let go before the new one is requested, with a pause of 100 ms in between.
  if (context_.device) {
    ReleaseDevice();
    Sleep100();
  }
  windowed = !fullscreen;
  softwareVertexProcessing = context_.softwareVertexProcessing = false;
  inScene_ = false;
  BuildPresentParameters(fullscreen, width, height);
  LOG(MSG_COMMENT) << "Creating device";
  if (!system_) return false;
  const uint32_t mt = gMultithreaded ? pg::kCreateMultithreaded : 0;
  // Shared by the mixed and the software attempt. After the mixed attempt the message is not the
  // end: the software attempt still follows.
  auto fatal = [](pg::Result r) {
    LOG(MSG_FATAL) << "Unable to create 3D Device";
    LOG(MSG_FATAL) << "Are you trying to create an unsupported mode ?";
    LOG(MSG_FATAL) << "DX Error: " << DxErrorText(r);
  };
  if (tryHardwareVertexProcessing_) {
    LOG(MSG_COMMENT) << "Trying to initialize full HWTL card";
    pg::Result r = system_->CreateDevice(0, pg::kCreateHardwareVertexProcessing | mt, context_.presentParams, &context_.device);
    if (pg::Succeeded(r) && context_.device) {
      vertexProcessing_ = kHardware;
      LOG(MSG_INIT) << "Initialized Pure D3D HWTL!";
    } else {
      context_.device.reset();
      LOG(MSG_COMMENT) << "Trying to initialize mixed-mode HWTL card";
      r = system_->CreateDevice(0, pg::kCreateMixedVertexProcessing | mt, context_.presentParams, &context_.device);
      if (pg::Succeeded(r) && context_.device) {
        vertexProcessing_ = kMixed;
        LOG(MSG_INIT) << "Initialized Mixed D3D HWTL!";
      } else {
        context_.device.reset();
        fatal(r);
      }
    }
  }
  if (!context_.device) {
    LOG(MSG_COMMENT) << "Trying to initialize software T&L card";
    const pg::Result r = system_->CreateDevice(static_cast<uint32_t>(adapterOrdinal_),
                                               pg::kCreateSoftwareVertexProcessing | mt, context_.presentParams, &context_.device);
    if (pg::Failed(r) || !context_.device) {
      context_.device.reset();
      fatal(r);
      return false;
    }
    vertexProcessing_ = kSoftware;
    LOG(MSG_INIT) << "Initialized D3D Software T&L!";
    softwareVertexProcessing = context_.softwareVertexProcessing = true;
  }
  LOG(MSG_INIT) << "Init successful with size " << width << " x " << height
                << (fullscreen ? " fullscreen!" : " windowed!");
  uint32_t megabytes = 0;
  if (GetTextureMemory(megabytes, true)) {
    LOG(MSG_INIT) << "Available texture memory: " << megabytes << " MB";
    // The amount arrives rounded up to a multiple of 16, so the real border lies at 240 MB: a card
    // with 240 sets the flag, while 241 becomes 256 and does not. If the query fails, the flag
    // keeps its former value.
    lowTextureMemory = megabytes >= 1 && megabytes <= 255;
    if (lowTextureMemory) {
      Host().AddAppWarning(3);
      LOG(MSG_WARNING) << "Setting low memory flag!!";
    }
  }
  return true;
}

// Creates the device, resets it once to place the window, then draws one cleared scene as a trial.
// While opening_ is set, ResetDevice skips its waiting step and the rebuilding of parameters, and
// it places the window even if the reset failed.
bool Dx9Graphics::OpenDisplay(int32_t width, int32_t height, bool fullscreen) {
  FlagScope opening(opening_, true);
  inScene_ = false;
  LOG(MSG_COMMENT) << "Starting window initialization for DX9";
  context_.device.reset();
  if (!CreateDevice(width, height, fullscreen)) {
    LOG(MSG_COMMENT) << "Failed to initalize device. Bombing out";
    return false;
  }
  // deviceLost_ starts out true and BeginScene refuses to run while it is, so a fresh device has
  // to be declared good here. Clearing recreatePending_ keeps the reset below from building a
  // second device.
  deviceLost_ = lostNotReady_ = recreatePending_ = false;
  // The result is not used, because the BeginScene below is the real test of the device.
  ResetDevice(width, height, fullscreen);
  // The first scene below already closes with the letterbox bars when the
  // picture is smaller than the window: the fresh device needs its states
  // (and the screen vertices' format) before that draw.
  ResetRenderStates();
  LOG(MSG_INIT) << "Initialized image loading code!";
  DX9Surface::RegisterFormats();
  if (fullscreen) Sleep100();

  if (!BeginScene()) {
    BuildPresentParameters(fullscreen, width, height);
    bool reset = false;
    // Up to eleven resets, each after a 100 ms pause, so a device that never answers holds the
    // caller for at least 1.1 seconds.
    for (int attempt = 0; attempt < 11 && !reset; ++attempt) {
      Sleep100();
      LOG(MSG_INIT) << "First BeginScene failed, try Resetting...";
      reset = context_.device && pg::Succeeded(context_.device->Reset(context_.presentParams));
    }
    if (!reset) {
      LOG(MSG_FATAL) << "Failed to init after resetting device!";
      return false;
    }
    // The failed BeginScene marked the device lost; without this the next call would return at
    // once without asking the device.
    deviceLost_ = lostNotReady_ = recreatePending_ = false;
    // A second refusal still counts as opened. BeginScene has marked the device lost again, so
    // recovery is left to later ResetDevice calls.
    if (!BeginScene()) {
      if (ImageCachePool* pool = GetImageCachePool()) pool->Reserve();
      return true;
    }
  }
  Clear(0, 0.0f, 0, 1, false, false);
  EndScene();
  if (ImageCachePool* pool = GetImageCachePool()) pool->Reserve();
  return true;
}

// --- Recovery ---

bool Dx9Graphics::ResetDevice(int32_t width, int32_t height, bool fullscreen) {
  FlagScope resetting(resetting_, true);
  inScene_ = false;
  bool recreated = false;

  // 1. While the device is lost and not ready, wait for it.
  if (!opening_) {
    // The two flags are opposites, so equal values mean the mode is changing: windowed true with
    // fullscreen true is a switch to fullscreen. In that case the cooperative level is not tested.
    if (windowed == fullscreen) {
      LOG(MSG_COMMENT) << "Resetting device with mode change, reset needed...";
    } else if (lostNotReady_) {
      LOG(MSG_WARNING) << "Device was lost, trying to reacquire...";
      const pg::Result r = context_.device ? context_.device->TestCooperativeLevel() : pg::kErrDeviceLost;
      if (r == pg::kOk) {
        // Ready: on to the reset.
      } else if (r == pg::kErrDeviceNotReset) {
        LOG(MSG_COMMENT) << "\t\t... now trying to reset...";
        if (recreatePending_) {
          LOG(MSG_COMMENT) << "\t\t... but have prev reset issues; try enabling vsync first...";
          // Takes effect in the recreation below, where the present parameters are built anew from
          // this setting.
          vsync = true;
        }
      } else {
        LOG(MSG_WARNING) << "\t\tUnable to test cooperative level! [" << DxErrorText(r) << "]";
        // Any error other than a lost device ends this call but also clears the flag, so the next
        // call skips the test and goes straight to the reset.
        lostNotReady_ = r == pg::kErrDeviceLost;
        if (!lostNotReady_) return false;
        Sleep100();
        ++gLostRetryCounter;
        // The first two calls that find the device lost give up here. The third goes on and tries
        // a reset anyway, except that a fullscreen game must also be active and not minimised.
        // While it is not, the counter keeps its value, so the reset comes with the first call
        // after the window returns.
        if (gLostRetryCounter < 3) {
          LOG(MSG_COMMENT) << "\t\t... will retry testing cooperative level again [" << gLostRetryCounter << "/"
                           << 2 << "]";
          return false;
        }
        gfx::GraphicsHost& host = Host();
        if (fullscreen && !(host.IsActive() && !host.IsMinimised())) return false;
      }
    }
  }

  // 2.
  gLostRetryCounter = 0;

  // 3. A device that failed three resets in a row is made anew.
  if (recreatePending_) {
    if (!RecreateDevice(width, height, fullscreen)) {
      deviceLost_ = true;
      lostNotReady_ = true;
      return false;
    }
    recreated = true;
    recreatePending_ = false;
    Sleep100();
  }

  // 4.
  if (!opening_) {
    // During opening, CreateDevice has just built these same parameters, so they are not built
    // again.
    windowed = !fullscreen;
    BuildPresentParameters(fullscreen, width, height);
  }

  // 5.
  const pg::Result r = context_.device ? context_.device->Reset(context_.presentParams) : pg::kErrInvalidCall;
  if (pg::Failed(r)) {
    LOG(MSG_WARNING) << "Unable to reset 3D Device.. try again later [" << DxErrorText(r) << "]";
    ++gFailedResetCounter;
    deviceLost_ = true;
    // Only a lost device makes the next call wait; after other failures it tries the reset again
    // directly.
    lostNotReady_ = r == pg::kErrDeviceLost;
    // The third failure in a row sets this, and the next ResetDevice call then replaces the
    // device.
    recreatePending_ = gFailedResetCounter >= 3;
    Sleep100();
  } else {
    LOG(MSG_COMMENT) << "\t\tDevice reset!";
    recreatePending_ = false;
    gFailedResetCounter = 0;
    const pg::Result level = context_.device->TestCooperativeLevel();
    if (pg::Failed(level)) {
      LOG(MSG_WARNING) << "\t\tUnable to test cooperative level! [" << DxErrorText(level) << "]";
      lostNotReady_ = level == pg::kErrDeviceLost;
      Sleep100();
    } else {
      deviceLost_ = false;
      lostNotReady_ = false;
    }
  }

  // 6.
  if (!deviceLost_ || opening_) {
    ApplyBackBufferSize(width, height);
    PlaceWindow(width, height, fullscreen, opening_);
    lastWidth_ = width;
    lastHeight_ = height;
    SetScreenSize(Host().BaseWidth(), Host().BaseHeight());
    // RecreateDevice closed the clips because they belonged to the old device; they open again
    // only once the new one has been reset. A plain reset leaves them alone.
    if (recreated)
      for (RegisteredVideoStream* s : VideoStreams()) s->OpenClip();
  }
  return !deviceLost_;
}

// Resources and video clips are released before CreateDevice drops the old device they were made
// on. If no new device can be made, the window is destroyed.
bool Dx9Graphics::RecreateDevice(int32_t width, int32_t height, bool fullscreen) {
  res::ResMan::Instance().ReleaseAll();
  inScene_ = false;
  for (RegisteredVideoStream* s : VideoStreams()) s->CloseClip();
  if (CreateDevice(width, height, fullscreen)) return true;
  LOG(MSG_FATAL) << "Failed to recreate the device!! Force to shutdown";
  Host().DestroyWindow();
  return false;
}

// Derives pixelScale from window height over design height, so equal heights give 1.
void Dx9Graphics::ApplyBackBufferSize(int32_t width, int32_t height) {
  gfx::GraphicsHost& host = Host();
  SetScreenSize(host.BaseWidth(), host.BaseHeight());
  pixelScale = 1.0f;
  if (height != screenHeight && screenHeight != 0) {
    // With a 1024 x 768 design, a 2560 x 2304 window gives 3.0 by height but only 2.5 by width;
    // fitsWhole is 2.5, and so is the result. Up to a scale of 2 the height alone decides, except
    // that a window taller than wide is never enlarged. The lower limit is 0.1.
    pixelScale = static_cast<float>(height) * (1.0f / static_cast<float>(screenHeight));
    if (width < height && pixelScale > 1.0f)
      pixelScale = 1.0f;
    // Beyond twice the design the picture grows as far as the window takes
    // it whole, as a letterbox should: held at twice, a large window showed
    // a small box in black.
    const float fitsWhole =
        screenWidth > 0 ? std::min(pixelScale, static_cast<float>(width) / static_cast<float>(screenWidth))
                        : pixelScale;
    pixelScale = std::clamp(pixelScale, 0.1f, std::max(2.0f, fitsWhole));
  }
  UpdateFilterHint();
  host.ComputeScreenOffsets(!windowed);
}

// A windowed request is passed on as it is. In fullscreen an exact mode, if all three of its
// values are set, wins over the wide and 4:3 choices; the requested size is used when none of
// these applies.
void Dx9Graphics::PlaceWindow(int32_t width, int32_t height, bool fullscreen, bool opening) {
  gfx::GraphicsHost& host = Host();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (!fullscreen) {
    LOG(MSG_COMMENT) << "Setting up windowed parameters";
    host.PlaceWindow(width, height, false, opening, windowX, windowY);
    return;
  }
  LOG(MSG_COMMENT) << "Setting up fullscreen parameters";
  int32_t w = width, h = height;
  if (exactModeWidth_ != 0 && exactModeHeight_ != 0 && exactModeDepth_ != 0) {
    w = exactModeWidth_;
    h = exactModeHeight_;
    if (host.IsPortrait() != host.StartedPortrait()) {
      LOG(MSG_COMMENT) << "Orientation changed, swapping native resolution";
      std::swap(w, h);
    }
    if (host.IsDesktopWide()) {
      host.SetWidePicked(w == host.DesktopWidth() && h == host.DesktopHeight());
      // While opening, a wide desktop whose size equals the exact mode needs no placement, so the
      // window is left as it is.
      if (host.IsWidePicked() && opening) return;
    }
    LOG(MSG_COMMENT) << "Detected and using native fullscreen " << w << " x " << h << " res";
  } else if (host.IsDesktopWide() && !host.IsWidePicked()) {
    PickWideRes(w, h, false);
  } else if (!host.IsDesktopWide() && host.IsWindowWide()) {
    Pick43Res(w, h, false);
  } else {
    LOG(MSG_COMMENT) << "No special-case fullscreen logic; using requested " << w << " x " << h << " res directly";
  }
  // A zero side means no usable mode was picked, and the desktop size stands in for it.
  if (w == 0 || h == 0) {
    w = host.DesktopWidth();
    h = host.DesktopHeight();
    LOG(MSG_WARNING) << "Failed to set up fullscreen parameters... revert to current screen res " << w << " x " << h
                     << " !!!";
  } else {
    LOG(MSG_COMMENT) << "Setting up fullscreen window: " << w << " x " << h;
  }
  windowX = windowY = -1;
  host.PlaceWindow(w, h, true, opening, windowX, windowY);
  LOG(MSG_COMMENT) << "After setting up fullscreen info:";
  LOG(MSG_COMMENT) << "\tWidth:       " << w << " (" << width << ")";
  LOG(MSG_COMMENT) << "\tHeight:      " << h << " (" << height << ")";
  LOG(MSG_COMMENT) << "\tPx Offset X: " << m.offsetX;
  LOG(MSG_COMMENT) << "\tPx Offset Y: " << m.offsetY;
  LOG(MSG_COMMENT) << "\tScr Width:   " << host.DesktopWidth();
  LOG(MSG_COMMENT) << "\tScr Height:  " << host.DesktopHeight();
}

// --- Frames ---

bool Dx9Graphics::BeginScene() {
  primitivesThisFrame = 0;
  drawCallsThisFrame = 0;
  inScene_ = false;
  if (deviceLost_ || !context_.device) return false;
  const pg::Result level = context_.device->TestCooperativeLevel();
  if (pg::Failed(level)) {
    deviceLost_ = true;
    // False here means the device can already be reset, which lets ResetDevice skip its waiting
    // step.
    lostNotReady_ = level == pg::kErrDeviceLost;
    if (!Host().IsSleeping())
      LOG(MSG_WARNING) << "Failed D3D device TestCooperativeLevel! [" << DxErrorText(level) << "]";
    Sleep100();
    return false;
  }
  ApplyScreenOffsets();
  CameraViewport vp;
  vp.width = static_cast<uint32_t>(Host().ClientWidth());
  vp.height = static_cast<uint32_t>(Host().ClientHeight());
  SetCameraViewport(vp);
  if (pg::Failed(context_.device->BeginScene())) {
    LOG(MSG_WARNING) << "Failed D3D device BeginScene!";
    deviceLost_ = true;
    return false;
  }
  inScene_ = true;
  return true;
}

// The order matters: the letterbox bars are draws and need the open scene, while the screenshot
// needs the finished frame and so comes after the device's EndScene but before Present. inScene_
// falls last, so IsRendering still answers true inside a screenshot callback.
void Dx9Graphics::EndScene() {
  DrawLetterbox();
  if (context_.device) context_.device->EndScene();
  TakeScreenshot();
  CountFrame();
  inScene_ = false;
}

// A failed present is often the first sign of a lost device. It only sets the flags and pauses;
// the reset is left to ResetDevice.
bool Dx9Graphics::Present() {
  const pg::Result r = context_.device ? context_.device->Present() : pg::kErrDeviceLost;
  if (pg::Failed(r)) {
    deviceLost_ = true;
    lostNotReady_ = r == pg::kErrDeviceLost;
    Sleep100();
    return false;
  }
  return true;
}

// Unlike BeginScene, this neither logs nor pauses, and it sets lostNotReady_ without ever clearing
// it.
bool Dx9Graphics::IsDeviceUsable() {
  if (!CanRender()) return false;
  if (!context_.device) return false;
  const pg::Result r = context_.device->TestCooperativeLevel();
  if (r == pg::kOk) return true;
  deviceLost_ = true;
  if (r == pg::kErrDeviceLost) lostNotReady_ = true;
  return false;
}

void Dx9Graphics::TakeScreenshot() {
  // Taking the request removes it, so a failed screenshot is not tried again on the next frame.
  // The early returns below also skip the callback.
  std::unique_ptr<ScreenshotRequest> request = TakeScreenshotRequest();
  if (!request) return;
  if (!context_.device) return;
  pg::SurfacePtr back;
  pg::Result r = context_.device->GetBackBuffer(&back);
  if (pg::Failed(r) || !back) {
    LOG(MSG_WARNING) << "Unable to take screenshot: can't lock the backbuffer";
    LOG(MSG_WARNING) << "DX Error: " << DxErrorText(r);
    return;
  }
  const bool jpeg = (request->flags & ScreenshotRequest::kJpeg) != 0;
  request->path = request->name + (jpeg ? ".jpg" : ".png");
  LOG(MSG_COMMENT) << "Saving screenshot at " << request->path;
  pg::SurfaceDesc desc;
  r = back->GetDesc(&desc);
  if (pg::Failed(r)) {
    LOG(MSG_WARNING) << "Unable to take screenshot : no surface description found";
    LOG(MSG_WARNING) << "DX Error: " << DxErrorText(r);
    return;
  }
  request->width = desc.width;
  request->height = desc.height;
  request->format = static_cast<uint32_t>(desc.format);
  if (request->flags & ScreenshotRequest::kHalfSize) {
    request->width /= 2;
    request->height /= 2;
  }
  pg::SurfacePtr temp;
  // The back buffer is copied to a surface of the target size, which also does the shrinking for a
  // half-size picture. Halving drops a remainder: 1025 becomes 512.
  r = context_.device->CreateOffscreenPlainSurface(request->width, request->height, desc.format, pg::Pool::kDefault, &temp);
  if (pg::Failed(r) || !temp) {
    LOG(MSG_WARNING) << "Unable to take screenshot : failed to create temp surface";
    LOG(MSG_WARNING) << "DX Error: " << DxErrorText(r);
    return;
  }
  r = pg::LoadSurfaceFromSurface(*temp, nullptr, *back, nullptr, pg::kFilterCopyBox, 0);
  if (pg::Failed(r)) {
    LOG(MSG_WARNING) << "Unable to take screenshot : couldn't copy the background surface over";
    LOG(MSG_WARNING) << "DX Error: " << DxErrorText(r);
    return;
  }
  if (request->flags & ScreenshotRequest::kKeepPixels) {
    pg::LockedRect locked;
    if (pg::Succeeded(temp->LockRect(&locked, nullptr, pg::kLockReadOnly)) && locked.bits) {
      const uint32_t pitch = static_cast<uint32_t>(locked.pitch);
      // For kept pixels, format changes its meaning from the surface format to bytes per pixel: a
      // pitch of 3200 at a width of 800 gives 4. Rows in pixels are a full pitch apart, including
      // any padding.
      request->format = request->width ? pitch / request->width : 0;
      request->pixelBytes = request->height * pitch;
      request->pixels.assign(static_cast<const uint8_t*>(locked.bits),
                             static_cast<const uint8_t*>(locked.bits) + request->pixelBytes);
      temp->UnlockRect();
    }
  } else {
    pg::SaveSurfaceToFile(request->path, jpeg ? pg::ImageFileFormat::kJpg : pg::ImageFileFormat::kPng, *temp,
                          nullptr);
  }
  if (request->callback) request->callback(*request);
}

// --- Gamma ---

void Dx9Graphics::SetGamma(float red, float green, float blue) {
  if (!context_.device || windowed) return;
  Graphics::SetGamma(red, green, blue);
  pg::GammaRamp ramp;
  auto fill = [](uint16_t* out, float value) {
    // A value of 0.5 gives f = 0 and a straight ramp of i * 256. At 1.0 the middle is lifted most:
    // entry 128 rises from 32768 to about 65279, while the ends stay put because s is zero there.
    // The limit at 65535 prevents the 16-bit entry from wrapping for larger values.
    const float f = (value - 0.5f) * 2.0f;
    for (int i = 0; i < 256; ++i) {
      const float t = static_cast<float>(i) / 255.0f;
      const float s = t <= 0.5f ? t : 1.0f - t;
      const float v = (1.0f + f * 4.0f * s * s) * static_cast<float>(i) * 256.0f;
      out[i] = static_cast<uint16_t>(std::min(65535.0f, v));
    }
  };
  fill(ramp.red, gammaRed);
  fill(ramp.green, gammaGreen);
  fill(ramp.blue, gammaBlue);
  context_.device->SetGammaRamp(!noGammaCalibration, ramp);
}

// --- Factories and queries ---

Image* Dx9Graphics::LoadImage(const std::string& name) {
  if (name.empty()) {
    LOG(MSG_WARNING) << "Trying to load texture, but no file-name given";
    return nullptr;
  }
  // Only three-letter extensions pass, since the dot must be the fourth character from the end:
  // "a.png" is accepted, "photo.jpeg" is refused.
  if (name.size() <= 3 || name[name.size() - 4] != '.') {
    LOG(MSG_WARNING) << "Unable to find the file-type of image file " << name;
    return nullptr;
  }
  std::string extension = name.substr(name.size() - 3);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const bool still = extension == "dds" || extension == "tga" || extension == "bmp" || extension == "jpg" ||
                     extension == "png" || extension == "ddc" || extension == "tex";
  std::string file = name;
  if (still && extension != "dds") {
    // A compressed sibling is preferred for a picture; a video keeps its
    // own file even when a picture of the same name lies beside it.
    const std::string dds = util::StripExtensionLower(name) + ".dds";
    if (vfs::FileSystem::Instance().Exists(dds)) file = dds;
  }
  if (still) {
    auto image = std::make_unique<Image>();
    if (!image->Load(file)) return nullptr;
    return image.release();
  }
  if (extension == "ogg" || extension == "ogv") {
    Image* stream = NewVideoStream(file);
    // A stream made while the renderer cannot draw keeps its name for later;
    // one that could open and found no clip failed to load.
    auto* video = dynamic_cast<RegisteredVideoStream*>(stream);
    Graphics* renderer = Graphics::Instance();
    // Only a renderer able to draw could have opened the clip, so a missing clip counts as failure
    // only then.
    if (video && renderer && renderer->CanRender() && !video->HasClip()) {
      delete stream;
      return nullptr;
    }
    return stream;
  }
  return nullptr;
}

// The surface takes in the bytes before its texture is made from them, and then passes to the
// image. The caller owns the result.
Image* Dx9Graphics::ImageFromMemory(const void* bytes, uint32_t size) {
  auto surface = std::make_unique<DX9Surface>();
  surface->InitFromMemory(bytes, size);
  surface->InitTexture();
  auto image = std::make_unique<Image>();
  image->TakeMemorySurface(std::move(surface));
  return image.release();
}

// Both sides are narrowed to 16 bits, so neither may exceed 65535. The caller owns the image.
DynamicImage* Dx9Graphics::NewDynamicImage(int32_t width, int32_t height, int32_t bitsPerPixel) {
  auto* image = new Dx9DynamicImage(static_cast<uint16_t>(width), static_cast<uint16_t>(height), bitsPerPixel);
  image->Load(std::string());
  return image;
}

// False means no device or an amount of zero. In the second case amount has still been written.
bool Dx9Graphics::GetTextureMemory(uint32_t& amount, bool inMegabytes) {
  if (!context_.device) return false;
  const uint32_t bytes = context_.device->GetAvailableTextureMem();
  amount = inMegabytes ? static_cast<uint32_t>(MegabytesRoundedUp(bytes) & 0xFFF) : bytes;
  return amount != 0;
}

bool Dx9Graphics::LargeTexturesOK() {
  // The desktop is measured on the first call only and the answer is kept, while
  // orientationChanged is read on each call that gets that far. Both sides must reach 1024: 1920 x
  // 1080 passes, 1366 x 768 does not.
  if (largeDesktop_ < 0) {
    gfx::GraphicsHost& host = Host();
    largeDesktop_ = host.HasApplication() && host.DesktopWidth() >= 1024 && host.DesktopHeight() >= 1024 ? 1 : 0;
  }
  if (!largeDesktop_) return false;
  return !orientationChanged;
}

bool Dx9Graphics::ReleaseDevice() {
  context_.device.reset();
  inScene_ = false;
  return true;
}

// Released from the dependent to the owner: buffers, then the device, then the system that made
// it. Afterwards Init and CreateDevice return false, since system_ is null.
bool Dx9Graphics::Shutdown() {
  ReleaseBufferPools();
  ReleaseDevice();
  system_.reset();
  return true;
}
