#pragma once
// What the cutscene tests share: the renderer on the recording device in a
// fresh working folder (the visual effects' fixture), a clean effect cache
// with its own clock, and a small effect type that counts what its owners
// and the cache do to it.

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "core/write_lua.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"
#include "vfx/vfx_fixture.h"

namespace cutscene_test {

using vfx_test::WriteFile;

// Reads the global "Test" table's "Value" and counts the calls it gets.
class TestFX : public cutscene::VFXEntry {
 public:
  static inline int deleted = 0;
  ~TestFX() override { ++deleted; }

  bool Clear() override {
    value = 0;
    return true;
  }
  void Tick(float, bool) override {}
  void Render(const math::Vec2&, float) override {}
  void RenderDebug(const math::Vec2&, float) override {}
  bool WriteData(WriteLua& writer) override {
    writer.BeginTable("Test");
    writer.WriteInt("Value", value);
    writer.EndTable(false);
    return true;
  }
  bool ReadData(script::LuaState* state) override {
    value = script::ReadInt(script::GetGlobal(state, "Test"), "Value", -1);
    return true;
  }
  void SetTime(float t) override { time = t; }
  bool IsEditing() const override { return false; }
  void ToggleEditor() override {}
  void Restart() override { ++restarts; }
  void Stop() override { ++stops; }
  void ResetState() override { ++resets; }
  void ReleaseImages() override { ++imageReleases; }
  void Rewind() override {}
  std::string GetEntryType() const override { return "TestFX"; }

  int value = 0;
  int restarts = 0;
  int stops = 0;
  int resets = 0;
  int imageReleases = 0;
};

class CutsceneTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    cutscene::VFXEntryFactory::Instance().Register("TestFX", []() -> cutscene::VFXEntry* { return new TestFX; });
    Cache().Shutdown();
    Cache().SetIdleLimits(-1.0f, -1.0f);
    now_ = 0.0f;
    Cache().SetClock([this] { return now_; });
  }
  void TearDown() override {
    Cache().Shutdown();
    Cache().SetClock(nullptr);
    VfxTest::TearDown();
  }

  static cutscene::VFXEntryCache& Cache() { return cutscene::VFXEntryCache::Instance(); }

  float now_ = 0.0f;
};

}  // namespace cutscene_test
