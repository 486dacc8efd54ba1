// The timed particle emitter and the snow layer as cutscene effects: their
// files read with their defaults, written and read back equal.

#include "cutscene/cutscene_fixture.h"
#include "cutscene/vfx_effects.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "ui/fonts/font_manager.h"
#include "vfx/vfx_snow.h"

namespace cutscene_test {
namespace {

using cutscene::VFXP2D;
using cutscene::VFXSnowLayer;

// Writes small Lua files, has the effect cache load them by type and name, and compares the
// emitter or snow object inside each effect with what the file asked for. The round-trip tests
// save a loaded effect under a second name and acquire that one, so the written text itself is
// parsed again. The effects are not released here; the base fixture shuts the cache down after
// each test.
class EffectsTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    // Written after the base SetUp, which prepares the working folder that this relative path lies
    // in.
    WriteFile("img/flake.png", vfx_test::PngBytes(8, 8, 0xFFFFFFFFu));
  }
  // The cast is unchecked, so T has to be the class registered under the type name. A failed load
  // comes back as null.
  template <class T>
  T* Get(const char* type, const std::string& name, const std::string& text) {
    WriteFile("cutscenes/" + name + ".lua", text);
    return static_cast<T*>(Cache().Acquire(type, name));
  }
};

// The particle part the emitter files have in common; each test appends its own VFXP2DEmitter
// table.
const char* kParticles = R"(
Part2D = { { Image = "img/flake.png", MaxC = 10, Lifespan = { 1, 1 }, GenRate = 0 } }
System = { SrcWidth = 800, SrcHeight = 600 }
)";

TEST_F(EffectsTest, EmitterTypesDefaultsAndKeys) {
  std::vector<std::string> names;
  cutscene::VFXEntry::ListTypeNames(names);
  EXPECT_NE(std::find(names.begin(), names.end(), "P2DVFX"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "SnowVFX"), names.end());

  // The type is registered as "P2DVFX" and is found here in lower case. The empty table leaves
  // each emitter value at its default.
  auto* plain = Get<VFXP2D>("p2dvfx", "plain", std::string(kParticles) + "VFXP2DEmitter = { }\n");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->emitter->mode, part2d::Part2DEmitter::kContinuous);
  EXPECT_FLOAT_EQ(plain->emitter->interval, 2.0f);
  EXPECT_FALSE(plain->IsAtEnd()) << "no end of its own";

  auto* burst = Get<VFXP2D>("P2DVFX", "burst", std::string(kParticles) + "VFXP2DEmitter = { Type = \"Burst\" }\n");
  EXPECT_EQ(burst->emitter->mode, part2d::Part2DEmitter::kBurst);
  const int32_t e = 69;
  // The key steps burst, continuous, follow and back to burst. The interval changes with the mode:
  // 0.01 for continuous, which is not the file default of 2, and 2 again for burst.
  burst->OnKeyDown(&e);
  EXPECT_EQ(burst->emitter->mode, part2d::Part2DEmitter::kContinuous);
  EXPECT_FLOAT_EQ(burst->emitter->interval, 0.01f);
  burst->OnKeyDown(&e);
  EXPECT_EQ(burst->emitter->mode, part2d::Part2DEmitter::kFollow);
  burst->OnKeyDown(&e);
  EXPECT_EQ(burst->emitter->mode, part2d::Part2DEmitter::kBurst);
  EXPECT_FLOAT_EQ(burst->emitter->interval, 2.0f);

  auto* odd = Get<VFXP2D>("P2DVFX", "odd", std::string(kParticles) + "VFXP2DEmitter = { Type = \"sideways\" }\n");
  EXPECT_EQ(odd->emitter->mode, VFXP2D::kUnknownType);
  // An unknown type lies outside the cycle, so the key leaves it as it is.
  odd->OnKeyDown(&e);
  EXPECT_EQ(odd->emitter->mode, VFXP2D::kUnknownType);
  EXPECT_STREQ(VFXP2D::TypeName(odd->emitter->mode), "unknown");

  // Each tick shows the emitter's type in a debug text.
  FontManager::Instance().ClearDebugTexts();
  // The key presses above brought this emitter back to burst, which is the word the text shows.
  // The texts are cleared first because the font manager is shared, and older ones would spoil the
  // count of one.
  burst->Tick(0.1f, false);
  const auto& texts = FontManager::Instance().GetDebugTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "E: Emitter type burst");
  vfx_test::ExpectVec(texts[0].position, 0.7f, 0.05f);
  FontManager::Instance().ClearDebugTexts();
}

TEST_F(EffectsTest, EmitterFileWrittenAndReadBackEqual) {
  auto* fx = Get<VFXP2D>("P2DVFX", "emit",
                         std::string(kParticles) +
                             "VFXP2DEmitter = { Type = \"burst\", GenTimeLim = 0.5, GenMin = { -0.1, 0 }, "
                             "GenMax = { 0.1, 0.2 } }\n");
  ASSERT_NE(fx, nullptr);
  // Save takes the whole path, while Acquire below takes the bare name and adds the folder and
  // extension.
  ASSERT_TRUE(fx->Save("cutscenes/emit_out.lua"));
  auto* back = static_cast<VFXP2D*>(Cache().Acquire("P2DVFX", "emit_out"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->emitter->mode, fx->emitter->mode);
  EXPECT_FLOAT_EQ(back->emitter->interval, 0.5f);
  vfx_test::ExpectVec(back->emitter->minOffset, -0.1f, 0.0f);
  vfx_test::ExpectVec(back->emitter->maxOffset, 0.1f, 0.2f);
  // The particle group was written along with the emitter table; without it the file read back
  // would have nothing to emit.
  EXPECT_EQ(back->system->GetGroupCount(), 1);
  // It runs and draws through the view.
  for (int i = 0; i < 10; ++i) back->Tick(0.1f, false);
  back->Render({0.0f, 0.0f}, 1.0f);
}

TEST_F(EffectsTest, SnowLayersWindAndWriteBack) {
  auto* none = Get<VFXSnowLayer>("SnowVFX", "bare", "SnowVFX = { Speed = 0.5, WindDir = { 1, 0 } }\n");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->snow->GetLayers().empty()) << "no Layers: no snow";
  // With no layers, the file's Speed of 0.5 does not show: the snow reports 1.
  EXPECT_FLOAT_EQ(none->snow->GetSpeed(), 1.0f);

  auto* fx = Get<VFXSnowLayer>("SnowVFX", "snow", R"(
SnowVFX = { Speed = 0.8, PreInit = false, WindDir = { 0.3, 0.4 }, WindRand = 0.25, WindBaseForce = 0.2,
  Layers = { { Max = 30, Texture = "img/flake.png", Distance = { 0.4, 0.9 } }, { Max = 5, Texture = "" },
             { Texture = "img/flake.png" } } }
)");
  ASSERT_NE(fx, nullptr);
  ASSERT_EQ(fx->snow->GetLayers().size(), 2u) << "the layer without a texture is not added";
  // WindDir carries both strength and direction: its length is sqrt(0.09 + 0.16) = 0.5, and
  // dividing by that gives 0.6 and 0.8.
  EXPECT_NEAR(fx->snow->wind.gustStrength, 0.5f, 1e-5f);
  vfx_test::ExpectVec(fx->snow->wind.direction, 0.6f, 0.8f);
  EXPECT_FLOAT_EQ(fx->snow->wind.baseStrength, 0.2f);
  EXPECT_FALSE(fx->snow->prefill);
  ASSERT_TRUE(fx->Save("cutscenes/snow_out.lua"));
  auto* back = static_cast<VFXSnowLayer*>(Cache().Acquire("SnowVFX", "snow_out"));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->snow->GetLayers().size(), 2u);
  EXPECT_EQ(back->snow->GetLayers()[0]->GetCount(), 30);
  vfx_test::ExpectVec(back->snow->GetLayers()[0]->sizeRange, 0.4f, 0.9f);
  // This is the file's third table, moved up because the second was dropped. It gives no Distance,
  // so the default 0.5 to 1 applies, and it survives the writing.
  vfx_test::ExpectVec(back->snow->GetLayers()[1]->sizeRange, 0.5f, 1.0f);
  // Direction times strength has to give back the file's WindDir: 0.6 * 0.5 = 0.3 and 0.8 * 0.5 =
  // 0.4.
  vfx_test::ExpectVec(back->snow->wind.direction * back->snow->wind.gustStrength, 0.3f, 0.4f);
  EXPECT_FLOAT_EQ(back->snow->wind.angleRandomness, 0.25f);
  EXPECT_FLOAT_EQ(back->snow->GetSpeed(), fx->snow->GetSpeed());
  EXPECT_FALSE(back->snow->prefill);
  back->Tick(0.1f, false);
  back->Render({0.0f, 0.0f}, 1.0f);
}

// A snow cutscene layer of "Max" 2000000000 flakes ended the game with
// std::bad_alloc: each layer holds at most what a frame moves and draws,
// the layers together at most the snow's bound, each cut named with the
// file, the layer and the field.
TEST_F(EffectsTest, SnowCountsNoFrameCanDrawAreHeldAndNamed) {
  // Must be in place before the load, which is when the cuts are logged.
  testing_util::LogCapture log;
  auto* fx = Get<VFXSnowLayer>("SnowVFX", "blizzard", R"(
SnowVFX = { Speed = 0.5, Layers = { { Max = 2000000000, Texture = "img/flake.png" },
                                    { Max = 6000, Texture = "img/flake.png" },
                                    { Max = 0, Texture = "img/flake.png" } } }
)");
  ASSERT_NE(fx, nullptr);
  ASSERT_EQ(fx->snow->GetLayers().size(), 2u) << "no room is left for the third";
  EXPECT_EQ(fx->snow->GetLayers()[0]->GetCount(), vfx::CyclicFX::kMaxCount);
  // The first layer is cut to 4096, which leaves 8192 - 4096 = 4096 for the second; its 6000 are
  // cut to that, and nothing remains for the third.
  EXPECT_EQ(fx->snow->GetLayers()[1]->GetCount(), vfx::CyclicFX::kMaxEffectCount - vfx::CyclicFX::kMaxCount);
  EXPECT_TRUE(
      log.Contains("Snow cutscene cutscenes/blizzard.lua, layer 1: \"Max\" 2000000000 is above 4096; the "
                   "layer holds 4096 flakes",
                   MSG_BADDATA));
  // Messages count layers from 1 in the file's order, so "layer 3" is the table that never reaches
  // GetLayers().
  EXPECT_TRUE(
      log.Contains("Snow cutscene cutscenes/blizzard.lua, layer 3: the layers ask for more than 8192 flakes "
                   "together (\"Max\"); the layer is left out",
                   MSG_BADDATA));
  fx->Tick(1.0f / 60.0f, false);
  fx->Render({0.0f, 0.0f}, 1.0f);
  // One short tick could not build up this many flakes gradually. The file gives no PreInit, so
  // filling at the start is the default; the bound below 4096 leaves room for a few that are not
  // live.
  EXPECT_GT(fx->snow->GetLayers()[0]->GetLiveCount(), 4000) << "filled at once";
}

}  // namespace
}  // namespace cutscene_test
