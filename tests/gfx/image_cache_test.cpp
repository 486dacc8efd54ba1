// The image-cache pool and the render-target caches on the recording device:
// reuse by size with the UV scale, exact matches first, other depths never,
// the memory threshold, idle deletion, backups and read-back.

#include <gtest/gtest.h>

#include <memory>

#include "core/timer.h"

#include "gfx_fixture.h"
#include "gfx/dx9_image_cache.h"
#include "gfx/image_cache.h"
#include "platform/gfx/texture_loader.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

class ImageCacheTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open();
    pool_ = graphics_->GetImageCachePool();
    pool_->DeleteAll();  // without the two reserved targets
  }
  ImageCache* Acquire(uint32_t w, uint32_t h, int32_t bits = 32) {
    return pool_->Acquire(w, h, bits, "image_cache_test", "Acquire", 1);
  }
  ImageCachePool* pool_ = nullptr;
};

// The two reserved targets are in the pool from the start, but the device
// makes their storage only when one is handed out; drawing into it then
// works as into any other.
TEST_F(ImageCacheTest, ReservedTargetsAreMadeWhenFirstHandedOut) {
  const uint32_t creations = Device().Faults().Calls(pg::FaultPoint::kCreateTexture);
  pool_->Reserve();
  ASSERT_EQ(pool_->FreeCaches().size(), 2u);
  for (ImageCache* c : pool_->FreeCaches()) {
    EXPECT_EQ(c->width, 1024u);
    EXPECT_EQ(c->bits, 32);
    EXPECT_FALSE(static_cast<DX9ImageCache*>(c)->HasRenderToSurface());
  }
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateTexture), creations);
  pool_->Reserve();  // a second opening finds them and makes nothing
  EXPECT_EQ(pool_->FreeCaches().size(), 2u);
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateTexture), creations);

  ImageCache* c = Acquire(1024, 1024);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(static_cast<DX9ImageCache*>(c)->HasRenderToSurface());
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateTexture), creations + 1);
  ASSERT_TRUE(c->BeginRender());
  c->Clear(0xFF336699u);
  c->EndRender();
  std::unique_ptr<uint32_t[]> pixels(c->ReadPixels());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0xFF336699u);
  EXPECT_EQ(pixels[1024 * 1024 - 1], 0xFF336699u);

  // A smaller request served by the other one, through its UV scale.
  ImageCache* small = Acquire(600, 300);
  ASSERT_NE(small, nullptr);
  EXPECT_NE(small, c);
  EXPECT_FLOAT_EQ(small->uvScaleX, 600.0f / 1024.0f);
  EXPECT_TRUE(static_cast<DX9ImageCache*>(small)->HasRenderToSurface());
  pool_->Release(c);
  pool_->Release(small);
}

// Wider than high, so that a width read for a height shows.
TEST_F(ImageCacheTest, ALargerFreeCacheServesThroughItsUVScale) {
  ImageCache* big = Acquire(512, 256);
  ASSERT_NE(big, nullptr);
  pool_->Release(big);
  EXPECT_NE(Acquire(200, 300), big) << "too low, however wide";
  ImageCache* c = Acquire(300, 200);
  EXPECT_EQ(c, big);
  EXPECT_FLOAT_EQ(c->uvScaleX, 0.5859375f);
  EXPECT_FLOAT_EQ(c->uvScaleY, 0.78125f);
  EXPECT_FALSE(c->hasContent);
  EXPECT_NE(c->description.find("Reused"), std::string::npos);
  math::Vec2 uv;
  c->MapUV(uv, math::Vec2(1.0f, 1.0f));
  EXPECT_FLOAT_EQ(uv.x, 0.5859375f);
  pool_->Release(c);
}

// A cache handed out again is cleared, not the picture being drawn: taking
// one in the middle of a frame leaves the frame as it was.
TEST_F(ImageCacheTest, AReusedCacheIsClearedWithoutTouchingTheFrame) {
  ImageCache* c = Acquire(16, 16);
  ASSERT_TRUE(c->BeginRender());
  c->Clear(0xFF00FF00u);
  c->EndRender();
  pool_->Release(c);
  ASSERT_TRUE(graphics_->BeginScene());
  graphics_->Clear(0xFFFF0000u, 0.0f, 0, 1, false, false);
  CameraViewport part;
  part.x = 10;
  part.width = 100;
  part.height = 50;
  graphics_->SetCameraViewport(part);
  ImageCache* again = Acquire(8, 8);
  ASSERT_EQ(again, c);
  pg::Viewport viewport;
  ASSERT_TRUE(pg::Succeeded(Device().GetViewport(&viewport)));
  EXPECT_EQ(viewport.x, 10u);  // the frame's viewport is back
  EXPECT_EQ(viewport.width, 100u);
  EXPECT_EQ(viewport.height, 50u);
  auto pixelOf = [](const pg::SurfacePtr& surface) {
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    if (pg::Failed(pg::ReadSurfaceArgb(*surface, &pixels, &w, &h)) || pixels.empty()) return 0u;
    return pixels[0];
  };
  pg::SurfacePtr back;
  ASSERT_TRUE(pg::Succeeded(Device().GetBackBuffer(&back)));
  EXPECT_EQ(pixelOf(back), 0xFFFF0000u);  // the frame keeps its red
  std::unique_ptr<uint32_t[]> pixels(again->ReadPixels());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0u);  // the cache's old green is gone
  graphics_->EndScene();
}

TEST_F(ImageCacheTest, AnExactMatchIsPreferredToALargerOneListedFirst) {
  ImageCache* big = Acquire(1024, 1024);
  ImageCache* exact = Acquire(512, 512);
  pool_->Release(big);
  pool_->Release(exact);
  EXPECT_EQ(Acquire(512, 512), exact);
  EXPECT_FLOAT_EQ(exact->uvScaleX, 1.0f);
  // Of several larger ones, the smallest serves.
  ImageCache* mid = Acquire(700, 700);
  pool_->Release(mid);
  EXPECT_EQ(Acquire(600, 600), mid);
}

TEST_F(ImageCacheTest, AnotherColourDepthIsNeverReused) {
  ImageCache* c16 = Acquire(256, 256, 16);
  ASSERT_NE(c16, nullptr);
  pool_->Release(c16);
  ImageCache* c32 = Acquire(128, 128, 32);
  EXPECT_NE(c32, c16);
  EXPECT_EQ(pool_->FreeCaches().size(), 1u);
  EXPECT_EQ(pool_->UsedCaches().size(), 1u);
  EXPECT_EQ(pool_->Peak(), 2);
}

TEST_F(ImageCacheTest, LargerReuseCanBeSwitchedOff) {
  ImageCache* big = Acquire(512, 512);
  pool_->Release(big);
  pool_->allowLarger = false;
  EXPECT_NE(Acquire(256, 256), big);
}

TEST_F(ImageCacheTest, MemoryThreshold) {
  ImageCache* a = Acquire(256, 256);  // 256 KB
  pool_->memoryThreshold = 300 * 1024;
  testing_util::LogCapture log;
  EXPECT_EQ(Acquire(128, 128), nullptr);  // 256 + 64 KB > 300 KB
  EXPECT_TRUE(log.Contains("Image Cache memory threshold reached!!"));
  EXPECT_TRUE(log.Contains("Render Cache status"));
  pool_->continuePastThreshold = true;
  EXPECT_NE(Acquire(128, 128), nullptr);
  pool_->memoryThreshold = 0;  // off: nothing refused
  EXPECT_NE(Acquire(1024, 1024), nullptr);
  (void)a;
}

TEST_F(ImageCacheTest, IdleFreeCachesAreDeletedWhileScanning) {
  pool_->maxIdle = 10.0f;
  ImageCache* old = Acquire(64, 64);
  ImageCache* fresh = Acquire(128, 128);
  old->lastUsed = util::Timer::GetTimeF() - 20.0f;
  fresh->lastUsed = util::Timer::GetTimeF();
  pool_->Release(old);
  pool_->Release(fresh);
  ImageCache* c = Acquire(128, 128);
  EXPECT_EQ(c, fresh);
  EXPECT_TRUE(pool_->FreeCaches().empty());  // the idle one went
}

TEST_F(ImageCacheTest, AFailedCreationIsRetriedAfterTheFreeCachesGaveUpTheirTargets) {
  ImageCache* spare = Acquire(64, 64);
  pool_->Release(spare);
  ASSERT_TRUE(static_cast<DX9ImageCache*>(spare)->HasRenderToSurface());
  Device().Faults().FailNext(pg::FaultPoint::kCreateTexture, 1);
  ImageCache* c = Acquire(2048, 64);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(static_cast<DX9ImageCache*>(spare)->HasRenderToSurface());
  Device().Faults().FailNext(pg::FaultPoint::kCreateTexture, 2);
  testing_util::LogCapture log;
  EXPECT_EQ(Acquire(2048, 128), nullptr);
  EXPECT_TRUE(log.Contains("Unable to create cache even after flushing old memory buffers..."));
}

// A target the device refuses is logged with its number, size and format;
// with release-on-return set the pool gives up at once. A cache without
// texture, or a save the system refuses, cannot be saved and says why.
TEST_F(ImageCacheTest, RefusedTargetsAndSavesAreLogged) {
  pool_->releaseOnReturn = true;
  const uint32_t creations = Device().Faults().Calls(pg::FaultPoint::kCreateTexture);
  Device().Faults().FailNext(pg::FaultPoint::kCreateTexture, 1);
  testing_util::LogCapture log;
  EXPECT_EQ(Acquire(64, 32), nullptr);
  const std::string line = "unable to create render target number " +
                           std::to_string(DX9CachePool::RenderTargetCount()) +
                           ". [64x32 format: 21] with error : D3DERR_INVALIDCALL";
  EXPECT_TRUE(log.Contains(line, MSG_WARNING));
  EXPECT_TRUE(log.Contains("Render Cache status", MSG_ERROR));
  EXPECT_FALSE(log.Contains("Unable to create cache even after"));
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateTexture), creations + 1);  // no second attempt

  ImageCache* c = Acquire(8, 8);
  ASSERT_NE(c, nullptr);
  log.Clear();
  EXPECT_FALSE(c->SaveToFile("/nonexistent-folder/cache.png", "png"));
  EXPECT_TRUE(log.Contains("Failed to save surface to file /nonexistent-folder/cache.png because ", MSG_ERROR));
  c->ReleaseGpu();
  log.Clear();
  EXPECT_FALSE(c->SaveToFile("cache.png", "png"));
  EXPECT_TRUE(log.Contains("Invalid image cache texture, cannot save file cache.png", MSG_ERROR));
}

TEST_F(ImageCacheTest, RenderingClearingAndReadingBack) {
  ImageCache* c = Acquire(16, 8);
  ASSERT_TRUE(c->BeginRender());
  EXPECT_TRUE(Graphics::IsRenderingToTexture());
  EXPECT_TRUE(graphics_->IsRendering());
  c->Clear(0xFF336699u);
  c->EndRender();
  EXPECT_FALSE(Graphics::IsRenderingToTexture());
  EXPECT_TRUE(c->hasContent);
  EXPECT_EQ(c->begins, 1);
  EXPECT_EQ(c->ends, 1);
  std::unique_ptr<uint32_t[]> pixels(c->ReadPixels());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0xFF336699u);
  EXPECT_EQ(pixels[16 * 8 - 1], 0xFF336699u);
  // Pixels changed by a callback go back into the target.
  c->ProcessPixels([](uint32_t* p, uint32_t w, uint32_t h, void*) {
    for (uint32_t i = 0; i < w * h; ++i) p[i] = 0xFF000000u | i;
  }, nullptr);
  pixels.reset(c->ReadPixels());
  EXPECT_EQ(pixels[5], 0xFF000005u);
}

TEST_F(ImageCacheTest, RenderingIntoACacheDrawsAtItsOrigin) {
  graphics_->SetScreenOffsets(40, 30);
  ASSERT_TRUE(graphics_->BeginScene());
  EXPECT_EQ(util::ScreenMetrics::Instance().offsetX, 40);
  ImageCache* c = Acquire(64, 64);
  ASSERT_TRUE(c->BeginRender());
  EXPECT_EQ(util::ScreenMetrics::Instance().offsetX, 0);
  c->EndRender();
  EXPECT_EQ(util::ScreenMetrics::Instance().offsetX, 40);
  EXPECT_EQ(graphics_->screenOffsetY, 30);
  graphics_->EndScene();
}

TEST_F(ImageCacheTest, SixteenBitCachesGiveNoPixels) {
  ImageCache* c = Acquire(16, 16, 16);
  ASSERT_TRUE(c->BeginRender());
  c->EndRender();
  EXPECT_EQ(c->ReadPixels(), nullptr);
  bool called = false;
  c->ProcessPixels([](uint32_t*, uint32_t, uint32_t, void* flag) { *static_cast<bool*>(flag) = true; }, &called);
  EXPECT_FALSE(called);
}

TEST_F(ImageCacheTest, BackupSurvivesADeviceReset) {
  ImageCache* c = Acquire(8, 8);
  ASSERT_TRUE(c->BeginRender());
  c->Clear(0xFF112233u);
  c->EndRender();
  ASSERT_TRUE(c->Backup());
  EXPECT_EQ(c->GetMemoryBytes(), 8u * 8 * 4 * 2);
  graphics_->ReleaseDeviceObjects();
  ASSERT_TRUE(graphics_->ResetDevice(800, 600, false));
  EXPECT_FALSE(c->hasContent);
  ASSERT_TRUE(c->RestoreBackup());
  EXPECT_TRUE(c->hasContent);
  std::unique_ptr<uint32_t[]> pixels(c->ReadPixels());
  EXPECT_EQ(pixels[63], 0xFF112233u);
  // Another cache takes the copy over.
  ImageCache* d = Acquire(8, 8);
  d->CopyBackupFrom(c);
  pixels.reset(d->ReadPixels());
  EXPECT_EQ(pixels[0], 0xFF112233u);
  // A returned cache frees its backup.
  pool_->Release(c);
  EXPECT_TRUE(static_cast<DX9ImageCache*>(c)->BackupPixels().empty());
}

TEST_F(ImageCacheTest, NoRenderingIntoACacheWhileRecoveringOrInactiveInFullScreen) {
  ImageCache* c = Acquire(8, 8);
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceLost);
  graphics_->Present();
  EXPECT_FALSE(CanRenderToCache());
  EXPECT_FALSE(c->BeginRender());
  EXPECT_EQ(c->begins, 0);
  Device().Faults().ClearAll();
  ASSERT_TRUE(graphics_->ResetDevice(1024, 768, true));
  host_.active = false;
  EXPECT_FALSE(CanRenderToCache());
  host_.active = true;
  EXPECT_TRUE(CanRenderToCache());
}

TEST_F(ImageCacheTest, LowTextureMemoryReleasesReturnedCaches) {
  graphics_->lowTextureMemory = true;
  ImageCache* c = Acquire(8, 8);
  pool_->Release(c);
  EXPECT_FALSE(static_cast<DX9ImageCache*>(c)->HasRenderToSurface());
  EXPECT_EQ(c->GetMemoryBytes(), 0u);
}

}  // namespace
