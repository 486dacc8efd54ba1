// The particle and biped widget kinds: made by the UI factory once
// registered, their particle systems loaded, prewarmed, reset and emitting
// over the widget, and the biped figure's automatic scale and anchor.

#include <gtest/gtest.h>

#include <memory>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "anim/ui_bipedwidget.h"
#include "anim/ui_part2dwidget.h"
#include "anim_fixture.h"
#include "common/log_capture.h"
#include "ui/ui_manager.h"

namespace anim_widgets_test {

using anim_test::WriteFile;

// Exercises the two widget kinds against one small effect file that SetUp writes into the working
// folder. The file allows 50 particles at a rate of 0, so the live counts checked below follow
// from Prewarm and ResetParticles. The kinds are registered program-wide, so TearDown takes them
// out again before the base fixture's own teardown.
class AnimWidgetsTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    ui::RegisterAnimWidgetKinds();
    WriteFile("fx/w.p2d", "Part2D = { { Image = 'p.png', MaxC = 50, Rate = 0 } }");
  }
  void TearDown() override {
    ui::UIManager::RegisterWidgetKind("part2d", nullptr);
    ui::UIManager::RegisterWidgetKind("biped", nullptr);
    AnimTest::TearDown();
  }
  // Sums the live particles over the system's groups. GetSystem gives null until a particle file
  // is set, so call this only after SetParticleFile.
  static int32_t Live(ui::UIPart2DWidget& w) {
    int32_t n = 0;
    for (int32_t i = 0; i < w.GetSystem()->GetGroupCount(); ++i) n += w.GetSystem()->GetGroup(i)->GetLiveCount();
    return n;
  }
};

TEST_F(AnimWidgetsTest, TheFactoryMakesBothKindsOnceRegistered) {
  std::unique_ptr<ui::UIWidget> p(ui::UIManager::Instance().CreateWidget(nullptr, "Part2D"));
  std::unique_ptr<ui::UIWidget> b(ui::UIManager::Instance().CreateWidget(nullptr, "biped"));
  EXPECT_EQ(p->GetKind(), ui::UIWidget::kKindPart2D);
  EXPECT_EQ(b->GetKind(), ui::UIWidget::kKindBiped);
}

TEST_F(AnimWidgetsTest, PrewarmSpawnsUpToTheCapacity) {
  ui::UIPart2DWidget w(nullptr, "P");
  w.Setup("P", {0.1f, 0.1f}, {0.2f, 0.2f});
  // With no file set yet, both calls must cope with a widget that has no system and must not make
  // one.
  w.Prewarm(3);
  w.ResetParticles();
  EXPECT_EQ(w.GetSystem(), nullptr) << "nothing without a file";
  w.SetParticleFile("fx/w.p2d");
  ASSERT_NE(w.GetSystem(), nullptr);
  w.Prewarm(3);
  EXPECT_EQ(Live(w), 3);
  // A count of zero or less fills up to the file's MaxC: 3 live particles become 50 here, and
  // after the reset -1 goes from 0 to 50.
  w.Prewarm(0);
  EXPECT_EQ(Live(w), 50);
  w.ResetParticles();
  EXPECT_EQ(Live(w), 0);
  w.Prewarm(-1);
  EXPECT_EQ(Live(w), 50);
  testing_util::LogCapture log;
  w.SetParticleFile("fx/w.p2d");
  EXPECT_EQ(log.Count("Trying to re-set the file. Reset instead?"), 1u);
  EXPECT_EQ(Live(w), 50) << "the running system stays";
  std::unique_ptr<ui::UIWidget> clone(w.CreateInstance());
  EXPECT_EQ(static_cast<ui::UIPart2DWidget*>(clone.get())->GetSystem(), nullptr);
}

TEST_F(AnimWidgetsTest, AHiddenWidgetDrawsNothingButItsSystemStillRuns) {
  ui::UIPart2DWidget w(nullptr, "P");
  w.Setup("P", {0.1f, 0.1f}, {0.2f, 0.2f});
  w.SetParticleFile("fx/w.p2d");
  w.Prewarm(5);
  w.SetVisible(false);
  EXPECT_FALSE(w.Render(false));
  // With births stopped the count can only stay at 5 or fall as particles die, hence an upper
  // bound and not an exact number.
  w.emissionStopped = true;
  w.Tick(0.01f);
  EXPECT_LE(Live(w), 5) << "no births while emission is stopped";
}

TEST_F(AnimWidgetsTest, TheBipedWidgetAnchorsAtTheBottomMiddle) {
  ui::UIBipedWidget w(nullptr, "B");
  w.Setup("B", {0.2f, 0.3f}, {0.4f, 0.5f});
  w.SetBiped("");
  w.Layout();
  // Middle of the width and bottom edge: 0.2 + 0.4 / 2 = 0.4 and 0.3 + 0.5 = 0.8.
  anim_test::ExpectVec(w.GetInstance().position, 0.4f, 0.8f);
  EXPECT_FLOAT_EQ(w.GetInstance().scale, 1.0f);
  w.bipedScale = 2.0f;
  w.SetPos({0.0f, 0.0f});
  w.Tick(0.0f);
  EXPECT_TRUE(w.IsLayoutDirty()) << "moving the widget lays the figure out again";
  w.Layout();
  EXPECT_FLOAT_EQ(w.GetInstance().scale, 2.0f);
  w.bipedScale = 0.0f;
  w.Layout();
  EXPECT_FLOAT_EQ(w.GetInstance().scale, 1.0f) << "an automatic scale without a figure stays 1";
}

}  // namespace anim_widgets_test
