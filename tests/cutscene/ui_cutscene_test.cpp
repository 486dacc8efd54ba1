// The UI cutscene through the real OpenGL path (its captures need render
// targets): frame stepping, sound keys on their frames, captures shared as
// atlas entries, the refusals, the file written and read back; and the
// golden pictures of the sample panel's cutscene and the sample particle
// cutscene half-way through. PZ_UPDATE_GOLDEN=1 writes the pictures anew.

#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/write_lua.h"
#include "cutscene/cutscene_effect_source.h"
#include "cutscene/particle_cutscene.h"
#include "cutscene/ui_cutscene.h"
#include "cutscene/vfx_entry_cache.h"
#include "gfx/atlas_cache.h"
#include "gfx/golden_picture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_effects.h"
#include "ui/widgets/ui_panelwidget.h"
#include "vfx/vfx_fixture.h"

namespace ui_cutscene_test {
namespace {

namespace fs = std::filesystem;
using cutscene::UICutscene;
using cutscene::UICutsceneElement;

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;
constexpr float kFrame = cutscene::VFXEntry::kFrameTime;

// Remembers the sounds played; plays nothing.
class HeardAudio : public audio::Audio {
 public:
  void Shutdown() override {}
  audio::ChannelHandle PlayMusic(const std::string&, float, bool) override { return 0; }
  audio::ChannelHandle PlaySound(const std::string& name, float) override {
    heard.push_back(name);
    return 0;
  }
  uint32_t LoadSample(const vfs::FileBuffer&, bool) override { return 0; }
  audio::ChannelHandle PlaySample(uint32_t, float) override { return 0; }
  void SetPitch(audio::ChannelHandle, float) override {}
  void SetChannelVolume(audio::ChannelHandle, float) override {}
  bool IsChannelActive(audio::ChannelHandle) override { return false; }
  void StopChannel(audio::ChannelHandle) override {}
  void StopMusicNow() override {}
  void PauseAll() override {}
  void ResumeAll() override {}
  uint32_t GetSampleLength(uint32_t) override { return 0; }

  std::vector<std::string> heard;
};

class UICutsceneTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    const fs::path data = PZ_SAMPLE_DATA;
    for (const char* file : {"ui/demo.ui", "cutscenes/demo_panel.lua", "cutscenes/demo_particles.lua",
                             "ui_img/popup_plate.png", "ui_img/ach_first.png", "ui_img/ach_secret.png",
                             "ui_img/bar.png", "effects/spark.png", "effects/mist_1.png"}) {
      fs::create_directories(fs::path(file).parent_path());
      fs::copy_file(data / file, file, fs::copy_options::overwrite_existing);
    }
    audio::Audio::SetInstance(&audio_);
    Cache().Shutdown();
    Cache().SetIdleLimits(-1.0f, -1.0f);
    num::Random::Global().Seed(7);
    cutscene::ParticleSystem::Random().Seed(5);
    std::srand(11);
  }
  void TearDown() override {
    Cache().Shutdown();
    ui::UIManager::Instance().Reset();
    // The pages hold render targets of this renderer.
    AtlasCache::Instance().DeletePages();
    audio::Audio::SetInstance(nullptr);
    RendererTest::TearDown();
  }

  static cutscene::VFXEntryCache& Cache() { return cutscene::VFXEntryCache::Instance(); }
  UICutscene* Panel(const std::string& name = "demo_panel") {
    return static_cast<UICutscene*>(Cache().Acquire("uianim", name));
  }

  // The frame, a block of 4 x 4 pixels to a pixel, against the golden PNG.
  void ExpectGolden(const gfx_test::Picture& frame, const char* name) {
    const gfx_test::Picture small = gfx_test::ShrinkPicture(frame, kWidth, kHeight, 4);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(small, kWidth / 4, 0, 0, kWidth / 4, kHeight / 4,
                                            fs::path(PZ_TEST_SOURCE) / "cutscene/golden" / name, 10, 8));
  }

  HeardAudio audio_;
  gfx_test::WorkingFolder folder_;
};

TEST_F(UICutsceneTest, FramesStepAtThirtyASecondAndSoundsFireOnTheirFrame) {
  UICutscene* anim = Panel();
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->elements.size(), 4u);
  EXPECT_EQ(anim->frameCount, 60);
  EXPECT_TRUE(anim->paused);
  EXPECT_TRUE(anim->looping) << "a loaded UI cutscene starts paused and looping";
  UICutsceneElement* button = anim->FindElementByName("title");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->widget, nullptr);
  EXPECT_EQ(button->widget->GetName(), "DemoCaption");

  anim->Tick(0.11f, true);
  EXPECT_EQ(button->currentFrame, 3);
  EXPECT_NEAR(button->frameAccumulator, 0.11f - 3 * kFrame, 1e-5f);
  anim->SetTime(0.0f);
  anim->Tick(0.1f, true);
  EXPECT_EQ(button->currentFrame, 2) << "0.1 s is just under three frames in floats";
  anim->Tick(0.1f, false);
  EXPECT_EQ(button->currentFrame, 2) << "paused: only forced ticks run";

  // Through frame 45 in small steps: the sound plays once, on its frame.
  anim->SetTime(40 * kFrame);
  for (int i = 0; i < 10; ++i) anim->Tick(kFrame + 0.0001f, true);
  EXPECT_EQ(audio_.heard, (std::vector<std::string>{"ui_message"}));
  // A long step over frame 45 applies only the frame it lands on.
  audio_.heard.clear();
  anim->SetTime(43 * kFrame);
  anim->Tick(4 * kFrame + 0.001f, true);
  EXPECT_EQ(button->currentFrame, 47);
  EXPECT_TRUE(audio_.heard.empty());
  // SetTime onto the frame plays it.
  anim->SetTime(45 * kFrame + 0.0001f);
  EXPECT_EQ(audio_.heard, (std::vector<std::string>{"ui_message"}));
  // Position and size follow the timelines; the badge spins in.
  UICutsceneElement* left = anim->FindElementByName("Left badge");
  anim->SetTime(30 * kFrame + 0.0001f);
  EXPECT_NEAR(left->position.x, 0.43f, 1e-4f);
  EXPECT_NEAR(left->rotation, 0.0f, 1e-4f);
  anim->SetTime(0.0f);
  EXPECT_NEAR(left->position.x, -0.1f, 1e-4f);
  EXPECT_NEAR(left->rotation, -180.0f, 1e-3f);
  vfx_test::ExpectVec(left->size, 0.1f, 0.15f, 1e-4f);  // the widget's own size: no Size keys
  Cache().Release(anim);
}

TEST_F(UICutsceneTest, ElementsCapturingOneWidgetShareAnAtlasEntry) {
  vfx_test::WriteFile("cutscenes/twice.lua", R"(
UICutscene = { Settings = { UIFile = "ui/demo.ui" }, Elements = {
  { Name = "a", Widget = "Picture1", Timeline = { { Name = "Pos", Values = { { Frame = 10, Value = { 0.2, 0.2 } } } } } },
  { Name = "b", Widget = "picture1" },
  { Name = "c", Widget = "Nowhere" } } }
)");
  AtlasCache& atlas = AtlasCache::Instance();
  const int32_t before = atlas.EntryCount();
  UICutscene* anim = Panel("twice");
  ASSERT_NE(anim, nullptr);
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("Demo");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsVisible()) << "the captured panel is hidden";
  UICutsceneElement* a = anim->elements[0];
  UICutsceneElement* b = anim->elements[1];
  ASSERT_NE(a->entry, nullptr);
  EXPECT_EQ(a->entry, b->entry);
  EXPECT_EQ(a->entry->name, "Picture1Demo");
  EXPECT_EQ(a->entry->references, 2);
  EXPECT_EQ(anim->elements[2]->entry, nullptr) << "a widget missing from the panel leaves its element unattached";
  EXPECT_EQ(atlas.EntryCount(), before + 1);
  EXPECT_EQ(anim->frameCount, 10);
  // The capture is placed and its picture rendered at the next tick.
  anim->Tick(0.0f, true);
  ASSERT_NE(a->entry->page, nullptr);
  EXPECT_LT(a->entry->uvMin.x, a->entry->uvMax.x);
  b->SetWithChildren(true);
  EXPECT_TRUE(a->entry->withChildren) << "one capture for both";
  anim->RemoveElement(b);
  ASSERT_NE(a->entry, nullptr);
  EXPECT_EQ(a->entry->references, 1);
  EXPECT_EQ(atlas.EntryCount(), before + 1);
  // Given back to the pool: the captures go, and come back when reused.
  Cache().Release(anim);
  EXPECT_EQ(atlas.EntryCount(), before);
  if (before == 0) {
    EXPECT_TRUE(atlas.Pages().empty()) << "no capture left: the pages' targets are given back";
  }
  UICutscene* again = Panel("twice");
  ASSERT_EQ(again, anim);
  EXPECT_NE(again->elements[0]->entry, nullptr);
  Cache().Release(again);
}

TEST_F(UICutsceneTest, RefusedWithoutRenderTargetsOrTable) {
  {
    graphics_->renderTargetsDisabled = true;
    testing_util::LogCapture log;
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(log.Contains("This device doesn't support render-targets. UIAnim disabled"));
    EXPECT_EQ(ui::UIManager::Instance().FindPanel("Demo"), nullptr) << "the panel is left as it was";
    graphics_->renderTargetsDisabled = false;
  }
  vfx_test::WriteFile("cutscenes/empty.lua", "Other = {}\n");
  testing_util::LogCapture log;
  EXPECT_EQ(Panel("empty"), nullptr);
  EXPECT_TRUE(log.Contains("No UICutscene table found"));
}

TEST_F(UICutsceneTest, WrittenAndReadBackEqual) {
  UICutscene* anim = Panel();
  ASSERT_NE(anim, nullptr);
  WriteLua first;
  ASSERT_TRUE(first.OpenMemory());
  ASSERT_TRUE(anim->WriteData(first));
  const std::string text(first.GetMemoryText());
  EXPECT_NE(text.find("UIFile = \"ui/demo.ui\""), std::string::npos) << text;
  EXPECT_NE(text.find("bounce[out]"), std::string::npos);
  vfx_test::WriteFile("cutscenes/back.lua", text);
  UICutscene* back = Panel("back");
  ASSERT_NE(back, nullptr);
  WriteLua second;
  ASSERT_TRUE(second.OpenMemory());
  back->WriteData(second);
  EXPECT_EQ(std::string(second.GetMemoryText()), text);
  // The badges had no Size keys: their size was written as a key at 0.
  EXPECT_FALSE(back->FindElementByName("Left badge")->timelines.FindTimeline(util::HashedName("Size"))->IsEmpty());
  Cache().Release(anim);
  Cache().Release(back);
}

// A panel plays its intro as a UI cutscene taken from the effect cache
// through the cutscene source: it stays visible (the hide switch is off
// while it acquires its own animation), draws the cutscene until its end
// and gives it back to the pool.
TEST_F(UICutsceneTest, APanelPlaysItsIntroFromTheEffectCache) {
  vfx_test::WriteFile("ui/intro.ui", R"(
Panel = { Type = "panel", Name = "Intro", Pos = { 0.2, 0.2 }, Size = { 0.3, 0.3 }, IntroAnim = "intro_anim", Visible = 0,
  Children = { { Name = "Badge", Pos = { 0.05, 0.05 }, Size = { 0.1, 0.1 }, MouseOff = "ui_img/ach_first.png" } } }
)");
  vfx_test::WriteFile("cutscenes/intro_anim.lua", R"(
UICutscene = { Settings = { UIFile = "ui/intro.ui" }, Elements = {
  { Name = "badge", Widget = "Badge", Timeline = { { Name = "Pos", Values = {
    { Frame = 0, Value = { 0.0, 0.3 } }, { Frame = 15, Value = { 0.3, 0.3 } } } } } } } }
)");
  ui::SetEffectSource(&cutscene::CutsceneEffectSource::Instance());
  auto* panel = static_cast<ui::UIPanelWidget*>(ui::UIManager::Instance().LoadPanel("ui/intro.ui"));
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->IsVisible());
  panel->Show();
  ASSERT_TRUE(panel->IsAnimating());
  EXPECT_TRUE(panel->IsVisible()) << "a panel animating itself stays visible";
  EXPECT_TRUE(cutscene::HideCapturedPanels::Value()) << "the switch comes back";
  int used = 0, free = 0;
  Cache().GetCounts(used, free);
  EXPECT_EQ(used, 1);
  panel->Tick(0.25f);
  const gfx_test::Picture frame = DrawFrame(0xFF000000u, [&] { panel->Render(false); });
  // Frame 7 of 15: the badge's centre at x = 0.14, on the way in.
  auto lit = [&](float x, float y) {
    return (frame[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFFu) != 0;
  };
  EXPECT_TRUE(lit(0.14f, 0.3f)) << "the capture drawn where the timeline puts it";
  EXPECT_FALSE(lit(0.3f, 0.3f)) << "not yet where it lands";
  panel->Tick(0.3f);
  EXPECT_FALSE(panel->IsAnimating()) << "ended at its last key";
  EXPECT_TRUE(panel->IsVisible());
  Cache().GetCounts(used, free);
  EXPECT_EQ(used, 0);
  EXPECT_EQ(free, 1);
  ui::SetEffectSource(nullptr);
}

// Keys authored without snapping follow a widget that snapping moved; a
// movable element always takes the widget's shift.
TEST_F(UICutsceneTest, SnappedWidgetsShiftTheirKeys) {
  UICutscene* anim = Panel();
  ASSERT_NE(anim, nullptr);
  UICutsceneElement* left = anim->FindElementByName("Left badge");
  ASSERT_NE(left->widget, nullptr);
  ui::UIWidget* badge = left->widget;
  const math::Vec2 authored = badge->GetPosition();
  badge->SetAbsPos(authored + math::Vec2(0.1f, 0.0f));
  left->ComputeSnapOffset();
  vfx_test::ExpectVec(left->snapOffset, 0.0f, 0.0f);
  badge->SetSnap(ui::UIWidget::kSnapRight, ui::UIWidget::kSnapNone);
  left->ComputeSnapOffset();
  vfx_test::ExpectVec(left->snapOffset, 0.1f, 0.0f, 1e-5f);
  anim->SetTime(30 * kFrame + 0.0001f);
  EXPECT_NEAR(left->position.x, 0.53f, 1e-4f) << "drawn shifted by the snap";
  badge->SetSnap(ui::UIWidget::kSnapNone, ui::UIWidget::kSnapNone);
  left->movable = true;
  left->ComputeSnapOffset();
  vfx_test::ExpectVec(left->snapOffset, 0.1f, 0.0f, 1e-5f);
  badge->SetAbsPos(authored);
  Cache().Release(anim);
}

// The debug outline follows the turned picture; hit tests use its corners.
TEST_F(UICutsceneTest, DebugCornersAndHitTests) {
  UICutscene anim;
  auto* e = new UICutsceneElement(&anim);
  anim.elements.push_back(e);
  e->name = "box";
  EXPECT_FALSE(e->HitTest({0.0f, 0.0f})) << "no corners before the first debug drawing";
  e->size = {0.2f, 0.1f};
  e->RenderDebug({0.0f, 0.0f}, 1.0f);
  EXPECT_NEAR(e->hitPolygon.transformed[0].x, 0.4f, 1e-3f);
  EXPECT_NEAR(e->hitPolygon.transformed[0].y, 0.55f, 1e-3f);
  EXPECT_NEAR(e->hitPolygon.transformed[2].x, 0.6f, 1e-3f);
  EXPECT_NEAR(e->hitPolygon.transformed[2].y, 0.45f, 1e-3f);
  EXPECT_EQ(anim.FindElementAt({0.55f, 0.52f}), e);
  EXPECT_EQ(anim.FindElementAt({0.65f, 0.5f}), nullptr);
  // A quarter turn stands it on end (its width measured in screen heights).
  e->rotation = 90.0f;
  e->RenderDebug({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(e->HitTest({0.5f, 0.6f}));
  EXPECT_FALSE(e->HitTest({0.58f, 0.5f}));
  // Through a view: the corners are stored where they are drawn.
  e->rotation = 0.0f;
  e->RenderDebug({0.25f, 0.25f}, 2.0f);
  EXPECT_NEAR(e->hitPolygon.transformed[0].x, 0.3f, 1e-3f);
  EXPECT_EQ(anim.FindElementByTimeline(&e->timelines), e);
  anim.ReorderElements({"box"});
  EXPECT_EQ(anim.elements.size(), 1u);
  anim.ReorderElements({});
  EXPECT_TRUE(anim.elements.empty()) << "elements the list does not name are dropped";
}

TEST_F(UICutsceneTest, GoldenPanelHalfWay) {
  UICutscene* anim = Panel();
  ASSERT_NE(anim, nullptr);
  anim->SetTime(30 * kFrame + 0.0001f);
  anim->Activate();
  anim->Tick(0.0f, true);
  const gfx_test::Picture frame = DrawFrame(0xFF102030u, [&] {
    graphics_->SetFiltering(true);
    anim->Render({0.0f, 0.0f}, 1.0f);
  });
  auto at = [&](float x, float y) {
    return frame[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFFu;
  };
  // The badges have landed on the plate; the title is still below it.
  EXPECT_TRUE(gfx_test::ColourNear(at(0.41f, 0.40f), 0x3C6EAAu, 40)) << std::hex << at(0.41f, 0.40f);
  EXPECT_NE(at(0.5f, 0.35f), 0x102030u) << "the plate";
  EXPECT_EQ(at(0.05f, 0.05f), 0x102030u) << "nothing outside";
  ExpectGolden(frame, "ui_cutscene_half.png");
  Cache().Release(anim);
}

// The sample panel plays as a splash page, where nothing takes a click:
// none of its parts wears a button's picture or names an action to take.
TEST_F(UICutsceneTest, TheSamplePanelShowsNothingThatLooksClickable) {
  UICutscene* anim = Panel();
  ASSERT_NE(anim, nullptr);
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("Demo");
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(panel->GetChildCount(), 0);
  for (int32_t i = 0; i < panel->GetChildCount(); ++i) {
    ui::UIWidget* part = panel->GetChild(i);
    ASSERT_NE(part, nullptr);
    for (int32_t state = 0; state < 3; ++state)
      EXPECT_EQ(part->GetSprite(state).GetImageName().find("button"), std::string::npos)
          << part->GetName() << " wears " << part->GetSprite(state).GetImageName();
    for (const char* action : {"Play", "Start", "Continue", "OK"})
      EXPECT_NE(part->GetText(), action) << part->GetName();
  }
  Cache().Release(anim);
}

TEST_F(UICutsceneTest, GoldenParticlesHalfWay) {
  auto* ps = static_cast<cutscene::ParticleSystem*>(Cache().Acquire("PartCutscene", "demo_particles"));
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(ps->groups.size(), 2u);
  EXPECT_EQ(ps->frameCount, 60);
  for (int i = 0; i < 30; ++i) ps->Tick(kFrame + 0.0001f, true);
  EXPECT_EQ(ps->groups[0]->currentFrame, 30);
  EXPECT_GT(ps->groups[0]->GetLiveCount(), 20);
  const gfx_test::Picture frame = DrawFrame(0xFF000000u, [&] {
    graphics_->SetFiltering(true);
    ps->Render({0.0f, 0.0f}, 1.0f);
  });
  int lit = 0;
  for (uint32_t p : frame)
    if (((p >> 16) & 0xFF) > 80) ++lit;
  EXPECT_GT(lit, 30) << "the embers";
  ExpectGolden(frame, "particles_half.png");
  Cache().Release(ps);
}

}  // namespace
}  // namespace ui_cutscene_test
