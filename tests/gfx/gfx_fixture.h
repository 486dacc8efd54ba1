#pragma once
// A renderer on the recording device, with a fake clock (the renderer's
// 100 ms waits take no time), a window host the test can set, the screen
// metrics at a known size and every process-wide cache of the renderer
// emptied before and after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "gfx/alpha_mask.h"
#include "gfx/dd_man.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "gfx/screen_vertex.h"
#include "platform/clock.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/texture_loader.h"
#include "res/resman.h"

namespace gfx_test {

namespace pg = platform::gfx;

// The window handler and application as a test sets them.
class TestHost : public gfx::GraphicsHost {
 public:
  int32_t BaseWidth() override { return baseWidth; }
  int32_t BaseHeight() override { return baseHeight; }
  int32_t ClientWidth() override { return clientWidth ? clientWidth : gfx::GraphicsHost::ClientWidth(); }
  int32_t ClientHeight() override { return clientHeight ? clientHeight : gfx::GraphicsHost::ClientHeight(); }
  int32_t DesktopWidth() override { return desktopWidth; }
  int32_t DesktopHeight() override { return desktopHeight; }
  int32_t DesktopBits() override { return desktopBits; }
  bool IsActive() override { return active; }
  bool IsMinimised() override { return minimised; }
  bool IsSleeping() override { return false; }
  bool IsDesktopWide() override { return desktopWide; }
  bool IsWindowWide() override { return windowWide; }
  bool IsWidePicked() override { return widePicked; }
  void SetWidePicked(bool on) override { widePicked = on; }
  bool IsPortrait() override { return portrait; }
  bool StartedPortrait() override { return startedPortrait; }
  void DestroyWindow() override { ++windowsDestroyed; }
  void FatalStop(const char*, const char*) override { ++fatalStops; }
  bool HasApplication() override { return true; }
  bool HasWindowHandler() override { return windowHandler; }
  void AddAppWarning(int32_t warning) override { lastWarning = warning; }
  void ComputeScreenOffsets(bool /*fullscreen*/) override {}
  int32_t ConfigInt(const char* key, int32_t defaultValue) override {
    if (std::string(key) == "FixedWidth") return fixedWidth;
    if (std::string(key) == "FixedHeight") return fixedHeight;
    return defaultValue;
  }
  void ResolutionListsForce(uint32_t width, uint32_t height) override {
    forcedWidth = static_cast<int32_t>(width);
    forcedHeight = static_cast<int32_t>(height);
  }

  int32_t baseWidth = 800, baseHeight = 600;
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t desktopWidth = 1920, desktopHeight = 1080, desktopBits = 32;
  bool windowHandler = true, active = true, minimised = false;
  bool desktopWide = false, windowWide = false, widePicked = false;
  bool portrait = false, startedPortrait = false;
  int32_t fixedWidth = 0, fixedHeight = 0;
  int32_t forcedWidth = 0, forcedHeight = 0;  // what the resolution lists were forced to
  int32_t windowsDestroyed = 0;
  int32_t fatalStops = 0;
  int32_t lastWarning = 0;
};

// Puts the process-wide state of the renderer back to its start.
inline void ResetRendererState() {
  util::ScreenMetrics::Instance().Reset();
  SetPixelSnap(false);
  Graphics::SetRenderingToTexture(false);
  Dx9Graphics::ResetRetryCounters();
  AlphaMaskCache::Instance().Clear(true);
  AlphaMaskCache::Instance().budget = AlphaMaskCache::kDefaultBudget;
  dd::DdMan::Instance().Clear();
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRendererState();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    DX9Surface::SetPow2Only(true);
  }

  // The renderer goes down in the destructor rather than in TearDown: the
  // fixtures built on this one keep sprites and effects as members, and those
  // release their images into the resource manager when they are destroyed,
  // which is after every TearDown has run.
  ~RendererTest() override {
    // Surfaces first: their textures belong to the device.
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    ResetRendererState();
  }

  // Makes the renderer on a recording system and opens a window of the size.
  Dx9Graphics& Open(int32_t width = 800, int32_t height = 600, pg::RecordingSystemConfig config = {}) {
    auto system = pg::CreateRecordingSystem(config);
    system_ = system.get();
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    host_.baseWidth = width;
    host_.baseHeight = height;
    EXPECT_TRUE(graphics_->Init());
    EXPECT_TRUE(graphics_->OpenDisplay(width, height, false));
    // As the frame camera does before drawing.
    graphics_->ResetRenderStates();
    return *graphics_;
  }

  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(graphics_->Device()); }

  // Makes the renderer on a headless OpenGL context of the size and opens
  // its display (SDL_VIDEODRIVER=offscreen); a run without OpenGL fails.
  void OpenGl(int32_t width, int32_t height) {
    std::string why;
    auto system = pg::CreateHeadlessGlSystem(static_cast<uint32_t>(width), static_cast<uint32_t>(height), &why);
    ASSERT_TRUE(system) << "no OpenGL 3.3 context (" << why << "); run with SDL_VIDEODRIVER=offscreen";
    host_.baseWidth = width;
    host_.baseHeight = height;
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(width, height, false));
  }

  // One frame: the default 2D state, the clear colour, the drawing, the end
  // of the scene; then the back buffer read back as 0xAARRGGBB pixels.
  std::vector<uint32_t> DrawFrame(uint32_t clear, const std::function<void()>& draw) {
    Dx9Graphics& g = *graphics_;
    EXPECT_TRUE(g.BeginScene());
    g.ResetRenderStates();
    g.Clear(clear, 0.0f, 0, 1, false, false);
    draw();
    g.EndScene();
    pg::SurfacePtr back;
    EXPECT_EQ(g.Device()->GetBackBuffer(&back), pg::kOk);
    std::vector<uint32_t> pixels;
    EXPECT_EQ(pg::ReadSurfaceArgb(*back, &pixels, nullptr, nullptr), pg::kOk);
    EXPECT_TRUE(g.Present());
    return pixels;
  }

  platform::FakeClock clock_;
  TestHost host_;
  pg::RecordingSystem* system_ = nullptr;
  Dx9Graphics* graphics_ = nullptr;
};

// Runs the test in a fresh working folder, so that data files the test
// writes are found by relative name.
class WorkingFolder {
 public:
  WorkingFolder() : saved_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pz2gfx-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~WorkingFolder() {
    std::filesystem::current_path(saved_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::filesystem::path saved_;
  std::string path_;
};

// The default 2D state that the renderer's ResetRenderStates must leave on
// the device, every state of it, written out from the renderer's contract:
// also the states a device draws nothing with (lighting, fog, clipping,
// vertex blending), which an OpenGL device only keeps.
struct DefaultState {
  const char* name;
  pg::RenderState state;
  uint32_t value;
};
inline const std::vector<DefaultState>& DefaultRenderStates() {
  using RS = pg::RenderState;
  static const std::vector<DefaultState> states = {
      {"wrap 0", RS::kWrap0, 0},
      {"wrap 1", static_cast<RS>(static_cast<uint32_t>(RS::kWrap0) + 1), 0},
      {"wrap 2", static_cast<RS>(static_cast<uint32_t>(RS::kWrap0) + 2), 0},
      {"wrap 3", static_cast<RS>(static_cast<uint32_t>(RS::kWrap0) + 3), 0},
      {"lighting", RS::kLighting, 0},
      {"alpha blending", RS::kAlphaBlendEnable, 1},
      {"source blend", RS::kSrcBlend, pg::kBlendSrcAlpha},
      {"destination blend", RS::kDestBlend, pg::kBlendInvSrcAlpha},
      {"alpha test", RS::kAlphaTestEnable, 1},
      {"alpha reference", RS::kAlphaRef, 2},
      {"alpha function", RS::kAlphaFunc, pg::kCmpGreater},
      {"fill mode", RS::kFillMode, pg::kFillSolid},
      {"cull mode", RS::kCullMode, pg::kCullNone},
      {"depth test", RS::kZEnable, 0},
      {"depth writing", RS::kZWriteEnable, 0},
      {"stencil", RS::kStencilEnable, 0},
      {"clipping", RS::kClipping, 0},
      {"user clip planes", RS::kClipPlaneEnable, 0},
      {"vertex blend", RS::kVertexBlend, 0},
      {"indexed vertex blend", RS::kIndexedVertexBlendEnable, 0},
      {"fog", RS::kFogEnable, 0},
  };
  return states;
}
struct DefaultStageState {
  const char* name;
  uint32_t stage;
  pg::TextureStageState type;
  uint32_t value;
};
inline const std::vector<DefaultStageState>& DefaultStageStates() {
  using TS = pg::TextureStageState;
  static const std::vector<DefaultStageState> states = {
      {"stage 0 colour operation", 0, TS::kColorOp, pg::kTopModulate},
      {"stage 0 colour argument 1", 0, TS::kColorArg1, pg::kTaTexture},
      {"stage 0 colour argument 2", 0, TS::kColorArg2, pg::kTaDiffuse},
      {"stage 0 alpha operation", 0, TS::kAlphaOp, pg::kTopModulate},
      {"stage 0 alpha argument 1", 0, TS::kAlphaArg1, pg::kTaTexture},
      {"stage 0 alpha argument 2", 0, TS::kAlphaArg2, pg::kTaDiffuse},
      {"stage 0 coordinate index", 0, TS::kTexCoordIndex, 0},
      {"stage 0 coordinate transform", 0, TS::kTextureTransformFlags, 0},
      {"stage 1 colour operation", 1, TS::kColorOp, pg::kTopDisable},
      {"stage 1 alpha operation", 1, TS::kAlphaOp, pg::kTopDisable},
  };
  return states;
}

// Sets every state of the default otherwise, so that a reset that leaves one
// out shows.
inline void ScrambleDefaultState(pg::Device& d) {
  for (const DefaultState& s : DefaultRenderStates()) d.SetRenderState(s.state, s.value == 0 ? 1 : s.value + 1);
  for (const DefaultStageState& s : DefaultStageStates()) d.SetTextureStageState(s.stage, s.type, s.value + 1);
  for (pg::SamplerState f : {pg::SamplerState::kMagFilter, pg::SamplerState::kMinFilter, pg::SamplerState::kMipFilter})
    d.SetSamplerState(0, f, pg::kFilterPoint);
  d.SetFVF(pg::kFvfScreenVertex2UV);
}

inline ::testing::AssertionResult HasDefault2DState(const pg::Device& d) {
  std::string wrong;
  for (const DefaultState& s : DefaultRenderStates())
    if (d.GetRenderState(s.state) != s.value)
      wrong += std::string(" ") + s.name + "=" + std::to_string(d.GetRenderState(s.state)) + ";";
  for (const DefaultStageState& s : DefaultStageStates())
    if (d.GetTextureStageState(s.stage, s.type) != s.value)
      wrong += std::string(" ") + s.name + "=" + std::to_string(d.GetTextureStageState(s.stage, s.type)) + ";";
  for (uint32_t stage : {0u, 1u})
    if (d.GetTexture(stage)) wrong += " a texture on stage " + std::to_string(stage) + ";";
  for (pg::SamplerState f : {pg::SamplerState::kMagFilter, pg::SamplerState::kMinFilter, pg::SamplerState::kMipFilter})
    if (d.GetSamplerState(0, f) != pg::kFilterLinear) wrong += " sampler 0 filter " + std::to_string(static_cast<int>(f)) + ";";
  if (d.GetFVF() != pg::kFvfScreenVertex) wrong += " vertex format " + std::to_string(d.GetFVF()) + ";";
  if (!wrong.empty()) return ::testing::AssertionFailure() << "not the default:" << wrong;
  return ::testing::AssertionSuccess();
}

}  // namespace gfx_test
