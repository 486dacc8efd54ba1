// Falling drops: the rhythm of new drops, the fall and the splash, the pool
// of slots, the drop keys written and read back, and the drawing of plain
// pictures through the recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/bg_scene.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/vfx_drops.h"
#include "vfx_fixture.h"

namespace {

using math::Vec2;
using vfx::VFXDrops;
using vfx_test::ExpectVec;
using vfx_test::WriteFile;

class DropsTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    WriteFile("drop.png", anim_test::PngBytes(16, 16, 0xFF3080F0u));
    WriteFile("splash.png", anim_test::PngBytes(32, 32, 0xFFA0D0FFu));
  }

  // Drops read from the keys.
  std::unique_ptr<VFXDrops> Read(const std::string& keys, const std::string& where = std::string()) {
    script::LuaState* state = script::CreateLuaState(false);
    EXPECT_TRUE(state->DoString("t = { " + keys + " }", "keys").IsOk());
    auto drops = std::make_unique<VFXDrops>();
    drops->Read(script::GetGlobal(state, "t"), where);
    script::CloseLuaState(state);
    return drops;
  }

  static int Falling(const VFXDrops& drops) {
    int n = 0;
    for (const auto& slot : drops.GetPool())
      if (slot->active && !slot->splashing) ++n;
    return n;
  }
};

TEST_F(DropsTest, DropsStartAtTheirRhythmAndABatchWaitsOneRandomDelay) {
  auto drops = Read("Frequency = 0.5, Acceleration = 0.001, From = { 0.5, 0 }, To = { 0.5, 1 }");
  drops->Update(1.2f);
  EXPECT_EQ(drops->GetActiveCount(), 2);
  EXPECT_NEAR(drops->spawnTimer, 0.2f, 1e-5f);
  // With a random delay each batch draws one wait for all its drops.
  auto delayed = Read("Frequency = 0.5, Acceleration = 0.001, RandomDelay = 2");
  delayed->Update(1.2f);
  EXPECT_EQ(delayed->GetActiveCount(), 2);
  const float wait = delayed->currentDelay;
  EXPECT_GE(wait, 0.0f);
  EXPECT_LE(wait, 2.0f);
  delayed->Update(wait + 0.5f - 0.2f - 0.01f);
  EXPECT_EQ(delayed->GetActiveCount(), 2) << "the next drop waits the period and the delay";
  delayed->Update(0.02f);
  EXPECT_EQ(delayed->GetActiveCount(), 3);
  // Without a period nothing ever starts.
  VFXDrops idle;
  idle.Update(10.0f);
  EXPECT_EQ(idle.GetActiveCount(), 0);
}

TEST_F(DropsTest, ADropFallsFasterAndSplashesOnTheUpdateThatTakesItPastItsTarget) {
  auto drops = Read("Frequency = 0.5, Acceleration = 1, From = { 0.5, 0 }, To = { 0.5, 1 }, SplashSprite = 'splash.png'");
  drops->Update(0.51f);  // the drop starts and falls for the update it started in
  ASSERT_EQ(Falling(*drops), 1);
  EXPECT_FLOAT_EQ(drops->GetPool()[0]->speed, 0.51f);
  // Its speed grows by the acceleration each second; it splashes in the
  // first update that leaves it farther from its target than before.
  const vfx::DropSlot& falling = *drops->GetPool()[0];
  float speed = falling.speed, y = falling.position.y;
  bool fartherThanBefore = false;
  for (int i = 0; i < 100 && !falling.splashing; ++i) {
    drops->Update(0.05f);
    const float before = std::fabs(1.0f - y);
    speed += 0.05f;
    y += speed * 0.05f;
    fartherThanBefore = std::fabs(1.0f - y) > before;
    if (falling.splashing) break;
    EXPECT_FALSE(fartherThanBefore);
    EXPECT_NEAR(falling.speed, speed, 1e-4f);
  }
  ASSERT_TRUE(falling.splashing);
  EXPECT_TRUE(fartherThanBefore) << "the first update that left it farther from its target";
  const vfx::DropSlot& slot2 = falling;
  ExpectVec(slot2.position, 0.5f, 1.0f);
  // A plain splash picture shows for a second, then the slot is free.
  drops->period = 100.0f;
  drops->Update(0.9f);
  EXPECT_TRUE(slot2.active);
  drops->Update(0.2f);
  EXPECT_FALSE(slot2.active);
}

TEST_F(DropsTest, ADropWhoseTargetIsItsStartSplashesInTheUpdateItStarted) {
  auto drops = Read("Frequency = 1, From = { 0.3, 0.3 }, To = { 0.3, 0.3 }");
  ExpectVec(drops->direction, 0.0f, 1.0f);
  drops->Update(1.01f);
  ASSERT_EQ(drops->GetActiveCount(), 1);
  EXPECT_TRUE(drops->GetPool()[0]->splashing);
  ExpectVec(drops->GetPool()[0]->position, 0.3f, 0.3f);
}

TEST_F(DropsTest, ValuesOfZeroOrLessKeepTheirPreviousOnes) {
  auto drops = Read("Frequency = 0.25, Acceleration = 2");
  drops->SetPath({0.1f, 0.9f}, {0.1f, 0.1f}, 0.0f, -1.0f);
  EXPECT_FLOAT_EQ(drops->acceleration, 2.0f);
  EXPECT_FLOAT_EQ(drops->period, 0.25f);
  ExpectVec(drops->to, 0.1f, 0.9f);
  auto fresh = Read("Frequency = -1, Acceleration = 0");
  EXPECT_FLOAT_EQ(fresh->acceleration, 0.0f) << "never set above 0: drops hang at their start";
  EXPECT_FLOAT_EQ(fresh->period, 0.0f);
}

TEST_F(DropsTest, TheKeysAreWrittenAndReadBack) {
  auto drops = Read(
      "VFXName = 'rain', DropSprite = 'drop.png', SplashSprite = 'splash.png', From = { 0.2, 0.1 }, To = { 0.3, 0.8 },"
      "Acceleration = 1.5, Frequency = 0.75, RandomDelay = 0.5, WiggleZone = { 0, 0.1 }");
  WriteLua writer;
  ASSERT_TRUE(writer.OpenMemory());
  writer.BeginTable("t");
  drops->Write(writer);
  writer.EndTable(false);
  const std::string text(writer.GetMemoryText());
  const size_t name = text.find("VFXName"), drop = text.find("DropSprite"), splash = text.find("SplashSprite"),
               from = text.find("From"), to = text.find("To ="), accel = text.find("Acceleration"),
               period = text.find("Frequency"), delay = text.find("RandomDelay"), wiggle = text.find("WiggleZone");
  ASSERT_NE(wiggle, std::string::npos) << text;
  EXPECT_TRUE(name < drop && drop < splash && splash < from && from < to && to < accel && accel < period &&
              period < delay && delay < wiggle)
      << text;
  EXPECT_EQ(text.find("DropPart"), std::string::npos) << "empty names are left out";
  auto back = Read(text.substr(text.find('{') + 1, text.rfind('}') - text.find('{') - 1));
  EXPECT_EQ(back->name, "rain");
  EXPECT_EQ(back->dropSprite.GetImageName(), "drop.png");
  EXPECT_EQ(back->splashSprite.GetImageName(), "splash.png");
  ExpectVec(back->from, 0.2f, 0.1f);
  ExpectVec(back->to, 0.3f, 0.8f);
  ExpectVec(back->wiggle, 0.0f, 0.1f);
  EXPECT_FLOAT_EQ(back->acceleration, 1.5f);
  EXPECT_FLOAT_EQ(back->period, 0.75f);
  EXPECT_FLOAT_EQ(back->randomDelay, 0.5f);
  // No wiggle, no delay: neither is written.
  auto plain = Read("Frequency = 1");
  WriteLua second;
  ASSERT_TRUE(second.OpenMemory());
  plain->Write(second);
  const std::string plainText(second.GetMemoryText());
  EXPECT_EQ(plainText.find("WiggleZone"), std::string::npos);
  EXPECT_EQ(plainText.find("RandomDelay"), std::string::npos);
  EXPECT_NE(plainText.find("VFXName = \"VFXDrop\""), std::string::npos) << "the default name";
}

TEST_F(DropsTest, ThePoolStartsWithTenSlotsAndReusesThem) {
  VFXDrops drops;
  EXPECT_TRUE(drops.GetPool().empty());
  drops.SetSources("drop.png", "", "", "");
  EXPECT_EQ(drops.GetPool().size(), 10u);
  for (int i = 0; i < 12; ++i) drops.AcquireSlot(true);
  EXPECT_EQ(drops.GetPool().size(), 12u);
  drops.SetSources("drop.png", "", "", "");
  EXPECT_EQ(drops.GetPool().size(), 12u) << "a bigger pool gets no more";
  drops.ReleaseSlot(3);
  EXPECT_EQ(drops.AcquireSlot(true), 3u) << "the first free slot";
  drops.DeactivateAll();
  EXPECT_EQ(drops.GetActiveCount(), 0);
  for (const auto& slot : drops.GetPool()) EXPECT_FALSE(slot->active);
}

TEST_F(DropsTest, PlainPicturesDrawTheFallingDropsAndTheSplashesAndTheBoxCoversThem) {
  auto drops = Read(
      "DropSprite = 'drop.png', SplashSprite = 'splash.png', Frequency = 0.1, Acceleration = 0.0001,"
      "From = { 0.25, 0.25 }, To = { 0.25, 0.25 }");
  drops->Update(0.25f);  // two drops start; each splashes at once
  drops->from = {0.75f, 0.1f};
  drops->to = {0.75f, 0.9f};
  drops->SetPath(drops->to, drops->from, 0.0001f, 0.1f);
  drops->Update(0.1f);  // one more, falling slowly
  Device().ClearRecord();
  drops->Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Draws().size(), 2u) << "one batch of drops, one of splashes";
  EXPECT_EQ(Draws()[0].vertexCount, 6u);
  EXPECT_EQ(Draws()[1].vertexCount, 12u);
  const auto drop = vfx_test::TrianglesOf(Draws()[0]);
  EXPECT_NEAR(drop[0].v[0].x, 0.75f * 800 - 8, 1.0f) << "centred on the drop";
  Vec2 low, high;
  drops->GetBounds(low, high);
  ExpectVec(low, 0.75f - 16.0f / 800, 0.1f - 16.0f / 600);
  ExpectVec(high, 0.75f + 16.0f / 800, 0.9f + 16.0f / 600);
}

// A designer's "Frequency" of a hundred-thousandth of a second started
// thousands of drops a frame, each searching a pool that grew without end:
// the menu froze. The period is raised to a hundredth of a second and the
// pool holds at most kMaxDrops, both named in the log.
TEST_F(DropsTest, ATinyPeriodIsRaisedAndThePoolNeverPassesItsMost) {
  testing_util::LogCapture log;
  auto drops = Read(
      "DropSprite = 'drop.png', Frequency = 0.00001, Acceleration = 0.15, From = { 0.2, 0.05 },"
      "To = { 0.2, 0.46 }",
      "Scene ui/main_menu.lua, element 'window_drops'");
  EXPECT_FLOAT_EQ(drops->period, VFXDrops::kMinPeriod);
  EXPECT_TRUE(
      log.Contains("Scene ui/main_menu.lua, element 'window_drops': \"Frequency\" 1e-05 is below 0.01 "
                   "seconds; a drop starts at most every 0.01 seconds",
                   MSG_BADDATA))
      << "the file and the field";
  // The rhythm the bound allows: five drops in the first twentieth of a
  // second, and more until the pool is full.
  drops->Update(0.055f);
  EXPECT_EQ(drops->GetActiveCount(), 5);
  for (int frame = 0; frame < 60 * 60; ++frame) {
    drops->Update(1.0f / 60.0f);
    ASSERT_LE(drops->GetActiveCount(), VFXDrops::kMaxDrops) << frame;
    ASSERT_LE(drops->GetPool().size(), static_cast<size_t>(VFXDrops::kMaxDrops)) << frame;
  }
  // Each drop falls for about 2.3 s: the pool stays full, and says so once.
  EXPECT_EQ(drops->GetActiveCount(), VFXDrops::kMaxDrops);
  EXPECT_EQ(log.Count("Scene ui/main_menu.lua, element 'window_drops': more than 128 drops would fall at once; "
                      "the rest wait for a free slot"),
            1u);
  // A drop due while the pool is full starts as soon as one is free: the
  // timer keeps at most one period.
  EXPECT_LE(drops->spawnTimer, drops->currentDelay + drops->period + 1.0f / 60.0f + 1e-5f);
  // The editor's brush sets the period with the mouse: held there too.
  drops->SetPath(drops->to, drops->from, 1.0f, 0.0001f);
  EXPECT_FLOAT_EQ(drops->period, VFXDrops::kMinPeriod);
  drops->SetPath(drops->to, drops->from, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(drops->period, 0.5f);
}

// The scene lets its images go (and with them every element's): the drops
// element's falling and splashing drops stop.
TEST_F(DropsTest, AScenesImageReleaseStopsItsDrops) {
  vfx::RegisterBackgroundKinds();
  WriteFile("drops_scene.lua", R"(BGScene = { Info = { OrigWidth = 800, OrigHeight = 600 }, Background = {
  { Type = "VFXDrop", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -1, ID = "rain", DropSprite = "drop.png",
    From = { 0.5, 0 }, To = { 0.5, 1 }, Acceleration = 0.01, Frequency = 0.1 },
} })");
  background::BGScene scene;
  ASSERT_TRUE(scene.Load("drops_scene.lua"));
  ASSERT_EQ(scene.GetBackList().size(), 1u);
  auto* element = dynamic_cast<background::BGDropFX*>(scene.GetBackList()[0].get());
  ASSERT_NE(element, nullptr);
  for (int i = 0; i < 30; ++i) scene.Update(1.0f / 60.0f);
  ASSERT_GT(element->drops.GetActiveCount(), 2);
  // Through the element base, as the scene reaches every kind.
  background::BGElement& base = *element;
  base.ReleaseImages();
  EXPECT_EQ(element->drops.GetActiveCount(), 0);
  for (int i = 0; i < 30; ++i) scene.Update(1.0f / 60.0f);
  ASSERT_GT(element->drops.GetActiveCount(), 2) << "new drops start again";
  scene.ReleaseImages();
  EXPECT_EQ(element->drops.GetActiveCount(), 0);
  for (const auto& slot : element->drops.GetPool()) EXPECT_FALSE(slot->active);
}

}  // namespace
