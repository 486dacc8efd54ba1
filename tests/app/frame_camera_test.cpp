// The frame camera: what it hands the renderer at the start of a frame, and,
// drawn for real through OpenGL, the design area scaled into a window of
// another size with the letterbox bars around it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/abstract_camera.h"
#include "app/window_resolution.h"
#include "gfx/gfx_fixture.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"

namespace {

namespace pg = platform::gfx;
using camera::FbCamera;
using platform::gfx::CallKind;

FbCamera MakeCamera() { return FbCamera({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 5000.0f); }

bool IsIdentity(const pg::Matrix& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
  return true;
}

class FrameCameraTest : public gfx_test::RendererTest {
 protected:
  // One quad over the whole design area, so the draw records the state.
  void DrawSomething() {
    ScreenVertex* v = Graphics::GetScratchVertices();
    BuildScreenQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, 0xFFFFFFFFu, v);
    graphics_->DrawArray(v, 6, Graphics::kTriangleList);
  }
};

TEST_F(FrameCameraTest, MadeForTheVirtualScreenWithTheRendererSize) {
  Open(1366, 768);
  FbCamera camera = MakeCamera();
  EXPECT_EQ(camera.GetScreenWidth(), 1366u);
  EXPECT_EQ(camera.GetScreenHeight(), 768u);
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1366.0f / 768.0f);
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 60.0f);
  EXPECT_EQ(camera.GetClearColour(), 0xFF000000u);
  EXPECT_EQ(camera.GetViewport(), nullptr);
}

TEST_F(FrameCameraTest, BeginClearsWithItsColourAndHandsIdentityTransforms) {
  Open(800, 600);
  FbCamera camera = MakeCamera();
  camera.SetClearColour(0xFF336699u);
  // Aiming and projecting never change what 2D drawing sees.
  camera.LookAt({5, 5, 5}, {1, 2, 3}, {0, 0, 1});
  camera.SetProjection(5.0f, 4000.0f, 30.0f, 1.3333334f);
  Device().ClearRecord();
  ASSERT_TRUE(camera.Begin(true));
  DrawSomething();
  ASSERT_TRUE(camera.End());
  EXPECT_TRUE(camera.Present());

  EXPECT_EQ(Device().CountCalls(CallKind::kBeginScene), 1u);
  EXPECT_EQ(Device().CountCalls(CallKind::kEndScene), 1u);
  EXPECT_EQ(Device().PresentCount(), 1u);
  bool cleared = false;
  for (const pg::RecordedCall& c : Device().Calls())
    if (c.kind == CallKind::kClear) cleared = cleared || c.b == 0xFF336699u;
  EXPECT_TRUE(cleared);
  ASSERT_FALSE(Device().Draws().empty());
  const pg::DrawState& state = Device().Draws().front().state;
  EXPECT_TRUE(IsIdentity(state.world));
  EXPECT_TRUE(IsIdentity(state.projection));
  // The orientation is kept for the camera's users, orthonormal.
  EXPECT_NEAR(camera.GetForward().Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(camera.GetUp().Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(camera.GetForward().Dot(camera.GetUp()), 0.0f, 1e-5f);
  EXPECT_NEAR(camera.GetRight().Dot(camera.GetForward()), 0.0f, 1e-5f);
}

TEST_F(FrameCameraTest, BeginWithoutClearAndTheViewportOnlyWhenOneIsSet) {
  Open(800, 600);
  FbCamera camera = MakeCamera();
  Device().ClearRecord();
  ASSERT_TRUE(camera.Begin(false));
  camera.End();
  EXPECT_EQ(Device().CountCalls(CallKind::kClear), 0u);
  // The renderer's own full-target viewport, and no other.
  const uint32_t ownViewports = Device().CountCalls(CallKind::kSetViewport);

  camera.SetViewport(400, 300, 0.0f, 1.0f);
  Device().ClearRecord();
  ASSERT_TRUE(camera.Begin(true));
  DrawSomething();
  camera.End();
  EXPECT_EQ(Device().CountCalls(CallKind::kSetViewport), ownViewports + 1);
  ASSERT_FALSE(Device().Draws().empty());
  EXPECT_EQ(Device().Draws().front().state.viewport.width, 400u);
  EXPECT_EQ(Device().Draws().front().state.viewport.height, 300u);
}

TEST_F(FrameCameraTest, ALostDeviceBeginsNothing) {
  Open(800, 600);
  FbCamera camera = MakeCamera();
  Device().Faults().LoseDevice(5);
  Device().ClearRecord();
  EXPECT_FALSE(camera.Begin(true));
  EXPECT_EQ(Device().CountCalls(CallKind::kClear), 0u);
}

TEST_F(FrameCameraTest, TheControllerMovesTheCameraAndGoesWithIt) {
  struct Controller : camera::CameraController {
    explicit Controller(int& deleted) : deleted_(deleted) {}
    ~Controller() override { ++deleted_; }
    void Update(camera::AbstractCamera& c, float dt) override { c.LookAt({dt, 0, 0}, {dt, 0, 1}, {0, 1, 0}); }
    int& deleted_;
  };
  int deleted = 0;
  {
    FbCamera camera = MakeCamera();
    camera.SetController(std::make_unique<Controller>(deleted));
    camera.Update(0.5f);
    EXPECT_FLOAT_EQ(camera.GetEye().x, 0.5f);
    FbCamera other = MakeCamera();
    other.CopyFrom(camera);
    EXPECT_FLOAT_EQ(other.GetEye().x, 0.5f);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);
}

// The design area (1366 x 768) drawn into windows of other sizes through
// OpenGL: scaled by the window's height, centred, with black bars where the
// window is wider and cropped where it is narrower.
class ScaledFrameTest : public gfx_test::RendererTest {
 protected:
  // The renderer's host as the application fills it: its offsets centre
  // the design in the back buffer.
  class CentringHost : public gfx_test::TestHost {
   public:
    void ComputeScreenOffsets(bool /*fullscreen*/) override {
      Graphics* g = Graphics::Instance();
      const ScreenOffsets o = CenteringOffsets(clientWidth, clientHeight, baseWidth, baseHeight, g->pixelScale);
      g->SetScreenOffsets(o.x, o.y);
      g->ApplyScreenOffsets();
    }
  };

  // Draws one frame: clear red, the whole design area blue; answers the
  // back buffer.
  std::vector<uint32_t> Frame(int32_t clientWidth, int32_t clientHeight) {
    host_.baseWidth = 1366;
    host_.baseHeight = 768;
    host_.clientWidth = clientWidth;
    host_.clientHeight = clientHeight;
    Graphics::SetHost(&host_);
    std::string why;
    auto system = pg::CreateHeadlessGlSystem(static_cast<uint32_t>(clientWidth), static_cast<uint32_t>(clientHeight),
                                             &why);
    if (!system) {
      skipped_ = why;
      return {};
    }
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    EXPECT_TRUE(graphics_->Init());
    EXPECT_TRUE(graphics_->OpenDisplay(clientWidth, clientHeight, false));
    FbCamera camera = MakeCamera();
    camera.SetClearColour(0xFFFF0000u);
    EXPECT_TRUE(camera.Begin(true));
    graphics_->ResetRenderStates();
    ScreenVertex* v = Graphics::GetScratchVertices();
    BuildScreenQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, 0xFF0000FFu, v);
    graphics_->DrawArray(v, 6, Graphics::kTriangleList);
    std::vector<uint32_t> pixels;
    graphics_->RequestScreenshot(
        "unused", ScreenshotRequest::kKeepPixels,
        [](ScreenshotRequest& r) {
          auto* out = static_cast<std::vector<uint32_t>*>(r.userData);
          out->resize(r.pixels.size() / 4);
          std::memcpy(out->data(), r.pixels.data(), out->size() * 4);
        },
        &pixels);
    camera.End();
    EXPECT_TRUE(camera.Present());
    Graphics::Destroy();
    graphics_ = nullptr;
    return pixels;
  }

  CentringHost host_;
  std::string skipped_;
};

TEST_F(ScaledFrameTest, AWiderWindowGetsBarsAndTheDesignScaledToItsHeight) {
  const std::vector<uint32_t> p = Frame(1600, 720);
  if (!skipped_.empty()) GTEST_FAIL() << "no OpenGL here: " << skipped_;
  ASSERT_EQ(p.size(), 1600u * 720u);
  auto at = [&](int x, int y) { return p[static_cast<size_t>(y) * 1600 + x] & 0xFFFFFF; };
  // Scaled by 720 / 768: the design is 1280 wide, centred with 160-pixel bars.
  EXPECT_EQ(at(5, 360), 0x000000u) << "left bar";
  EXPECT_EQ(at(155, 10), 0x000000u) << "left bar";
  EXPECT_EQ(at(1595, 700), 0x000000u) << "right bar";
  EXPECT_EQ(at(170, 360), 0x0000FFu) << "design area";
  EXPECT_EQ(at(800, 5), 0x0000FFu) << "design area, full height";
  EXPECT_EQ(at(1430, 715), 0x0000FFu) << "design area";
}

TEST_F(ScaledFrameTest, ANarrowerWindowCropsTheDesignWithoutBars) {
  const std::vector<uint32_t> p = Frame(800, 720);
  if (!skipped_.empty()) GTEST_FAIL() << "no OpenGL here: " << skipped_;
  ASSERT_EQ(p.size(), 800u * 720u);
  for (int x : {0, 399, 799})
    for (int y : {0, 360, 719}) EXPECT_EQ(p[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF, 0x0000FFu) << x << "," << y;
}

}  // namespace
