// The popups' animation file: a global that is an animation, a list of
// animations picked at random and kept, names that do not resolve, and the
// steps queued as movers on a panel.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/data_root.h"
#include "gameflow/ui_popup_animations.h"
#include "ui/ui_widget.h"

namespace {

class PopupAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.Write("infos/popup_anim.lua", R"(
SlideIn = { { From = { 0.3, -0.5 }, To = { 0.3, 0.3 }, Duration = 0.4 } }
FadeIn = { { XFade = { 0, 1 }, Duration = 0.2 }, { Anim = "glow", Duration = 0.1 } }
Still = { { Duration = 0.5 } }
StartAnimations = { "SlideIn, FadeIn", 7, "|Still|" }
EndAnimations = "SlideIn"
Empty = {}
)");
    Animations().LoadFile("infos/popup_anim.lua");
  }
  static gameflow::UIPopupAnimations& Animations() { return gameflow::UIPopupAnimations::Instance(); }

  testing_util::DataRoot data_;
};

TEST_F(PopupAnimationsTest, AListIsReadOnceAndPickedFromAtRandom) {
  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) picked.insert(Animations().ResolveAnimation("StartAnimations"));
  EXPECT_EQ(picked, (std::set<std::string>{"SlideIn", "FadeIn", "Still"}));
  const auto* set = Animations().FindCached("startanimations");
  ASSERT_NE(set, nullptr) << "kept without regard to case";
  EXPECT_EQ(set->animations.size(), 3u);
  // An animation resolves to itself; what is no table, or an empty one, to nothing.
  EXPECT_EQ(Animations().ResolveAnimation("SlideIn"), "SlideIn");
  for (const char* name : {"EndAnimations", "Empty", "Missing", ""})
    EXPECT_EQ(Animations().ResolveAnimation(name), "") << name;
  EXPECT_EQ(Animations().FindCached("EndAnimations"), nullptr);
  EXPECT_EQ(Animations().CachedCount(), 2);
}

TEST_F(PopupAnimationsTest, StepsBecomeMoversOnThePanelAndTheFirstStepPlacesIt) {
  ui::UIWidget panel(nullptr, "popup");
  panel.SetAbsPos({0.3f, 0.3f});
  Animations().PlayAnimation("SlideIn", &panel, 0.0f, true);
  EXPECT_NEAR(panel.GetPosition().y, -0.5f, 1e-5f) << "placed at the first step's start";
  EXPECT_TRUE(panel.HasMovers());
  // A quarter and three quarters of the way down, then there. The first
  // update runs out the delay, and a mover applies the progress it reached
  // before each update's own step.
  panel.Tick(0.1f);
  panel.Tick(0.1f);
  panel.Tick(0.2f);
  EXPECT_NEAR(panel.GetPosition().y, -0.3f, 1e-4f);
  panel.Tick(0.0f);
  EXPECT_NEAR(panel.GetPosition().y, 0.1f, 1e-4f);
  panel.Tick(0.15f);
  EXPECT_NEAR(panel.GetPosition().y, 0.3f, 1e-5f);
  EXPECT_NEAR(panel.GetPosition().x, 0.3f, 1e-5f);
  // A missing animation queues nothing, not even the hide.
  ui::UIWidget other(nullptr, "other");
  Animations().PlayAnimation("Missing", &other, 0.0f, false);
  EXPECT_FALSE(other.HasMovers());
}

}  // namespace
