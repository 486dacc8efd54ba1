// The splash of the ink-blot transitions and puzzles with particle sprayers
// on its blots, through a renderer that records instead of drawing (the
// particles need their picture loaded to be born).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "common/fake_clock.h"
#include "core/object_edge.h"
#include "core/random.h"
#include "data_fixture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/fx/hom_room_transition_inkblot.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_splash.h"

namespace {

class InkblotEmitterTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    gfx_test::ResetRendererState();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    ui::UISprite::SkipImageLoading = false;
    TableTest::SetUp();
    part2d::Part2DCache::Instance().Flush();
    ASSERT_TRUE(tools::WritePng("p.png", std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4));
    Write("fx/still.p2d",
          "Part2D = { { Image = 'p.png', MaxC = 400, GenRate = 0.01, Lifespan = { 1, 1 },"
          " MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
  }
  void TearDown() override {
    part2d::Part2DCache::Instance().Flush();
    TableTest::TearDown();
  }
  ~InkblotEmitterTest() override {
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }
  gfx_test::WorkingFolder folder_;
  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
};

// A blot's particle sprayer: it sprays from the blot's position along its
// outline at the blot's growing size, less its offset; a removed blot sprays
// no more, and the outline and particles go with the splash.
TEST_F(InkblotEmitterTest, ABlotsEmitterSpraysAlongItsGrowingOutline) {
  num::Random::Global().Seed(7);
  auto splash = std::make_unique<hom::HOMRoomTransitionSplash>(800, 600, nullptr);
  // Its picture taken (of no scene), the splash is ready and its blots grow.
  ASSERT_TRUE(splash->Setup(nullptr));
  ASSERT_TRUE(splash->IsReady());
  vfx::VFXSplashPrimitive* blot = splash->AddPrimitive("inkblot");
  ASSERT_NE(blot, nullptr);
  blot->SetPosition({0.5f, 0.5f});
  blot->Setup(0.5f, 2.0f, 2.0f);
  auto* shape = new math::ObjectEdge();
  for (const math::Vec2 p : {math::Vec2(-0.05f, 0.0f), math::Vec2(0.05f, 0.0f), math::Vec2(0.0f, -0.05f),
                             math::Vec2(0.0f, 0.05f)})
    shape->AddPoint(p);
  // Still particles that live a second, one born every hundredth, from
  // the particle cache.
  part2d::Part2DSystem* system = part2d::Part2DCache::Instance().Acquire("fx/still.p2d");
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(system->GetGroupCount(), 1);
  part2d::Part2DGroup* group = system->GetGroup(0);
  splash->AddEmitter(shape, system, blot, {0.1f, 0.0f});
  ASSERT_EQ(splash->GetEmitters().size(), 1u);
  EXPECT_EQ(group->GetLiveCount(), 0);

  // The particles born in a step lie on the outline at the blot's size
  // then, around its position less the offset (0.4, 0.5).
  auto bornFarthest = [&](float dt) {
    std::vector<bool> before(static_cast<size_t>(group->GetCapacity()));
    for (int32_t i = 0; i < group->GetCapacity(); ++i) before[static_cast<size_t>(i)] = group->GetParticles()[i].alive;
    splash->Update(dt);
    float farthest = 0.0f;
    int born = 0;
    for (int32_t i = 0; i < group->GetCapacity(); ++i) {
      const part2d::Particle& p = group->GetParticles()[i];
      if (!p.alive || before[static_cast<size_t>(i)]) continue;
      ++born;
      const math::Vec2 d = p.position - math::Vec2(0.4f, 0.5f);
      EXPECT_TRUE(std::fabs(d.x) < 1e-4f || std::fabs(d.y) < 1e-4f) << "on an axis of the cross-shaped outline";
      farthest = std::max(farthest, std::max(std::fabs(d.x), std::fabs(d.y)));
    }
    EXPECT_GE(born, 5) << "a step of " << dt << " s at one birth a hundredth";
    return farthest;
  };
  // A quarter of the way the blot is 0.875 of its outline; three quarters,
  // 1.625.
  splash->Update(0.4f);
  EXPECT_NEAR(bornFarthest(0.1f), 0.05f * 0.875f, 1e-3f);
  splash->Update(0.9f);
  EXPECT_NEAR(bornFarthest(0.1f), 0.05f * 1.625f, 1e-3f);
  EXPECT_GT(group->GetLiveCount(), 0);

  // Its blot gone, the emitter sprays no more; what it sprayed dies out.
  splash->RemovePrimitive(blot);
  EXPECT_EQ(splash->GetEmitters()[0].primitive, nullptr);
  for (int i = 0; i < 15; ++i) splash->Update(0.1f);
  EXPECT_EQ(group->GetLiveCount(), 0);
  // The system goes back to the cache with the splash: the next user gets
  // the same one.
  splash.reset();
  part2d::Part2DSystem* again = part2d::Part2DCache::Instance().Acquire("fx/still.p2d");
  EXPECT_EQ(again, system);
  part2d::Part2DCache::Instance().Release(again);
}

}  // namespace
