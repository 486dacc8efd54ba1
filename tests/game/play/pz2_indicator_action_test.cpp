// The game's SET_INDICATOR action on an indicator whose gauge glides at a
// fixed speed: without Var3 (or with "0") the gauge moves there over its
// time, sampled a quarter and three quarters of the way; with Var3 set it
// stands at the level at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/pz2_indicator_action.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_widget.h"
#include "ui/widgets/ui_progress.h"

namespace pz2_indicator_action_test {

namespace {

// Runs the inline action on the item and lets it go.
void RunOn(const std::string& text, hom::HOMItem* item) {
  std::vector<hom::HOMAction*> made;
  hom::HOMActionFactory::Instance().CreateActions(made, text, nullptr, item);
  ASSERT_EQ(made.size(), 1u) << text;
  for (hom::HOMAction* action : made) {
    action->Start();
    EXPECT_TRUE(action->IsDone()) << "the action only starts the gauge: " << text;
    action->Finish();
    delete action;
  }
}

TEST(PZ2IndicatorAction, WithoutVar3TheGaugeGlidesOverItsTimeAndWithItJumps) {
  pz2::RegisterIndicatorAction(hom::HOMActionFactory::Instance());
  struct Case {
    const char* row;
    bool glides;
  };
  const Case cases[] = {
      {"SET_INDICATOR[1]", true},
      {"SET_INDICATOR[1||0]", true},
      {"SET_INDICATOR[1||1]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    hom::HOMItemIndicator gauge(nullptr);
    gauge.Name = "oil";
    ui::UIProgress bar("indicator");
    // From empty to full in half a second.
    bar.SetSpeed(2.0f);
    bar.SetProgress(0.0f, true);
    gauge.indicator = &bar;
    ASSERT_NO_FATAL_FAILURE(RunOn(c.row, &gauge));
    EXPECT_FLOAT_EQ(bar.GetProgress(false), 1.0f) << "the level aimed at";
    if (!c.glides) {
      EXPECT_FLOAT_EQ(bar.GetProgress(true), 1.0f) << "shown at once";
      continue;
    }
    EXPECT_FLOAT_EQ(bar.GetProgress(true), 0.0f) << "nothing moved yet";
    bar.Tick(0.125f);
    EXPECT_NEAR(bar.GetProgress(true), 0.25f, 1e-5f) << "a quarter of its time in";
    bar.Tick(0.25f);
    EXPECT_NEAR(bar.GetProgress(true), 0.75f, 1e-5f) << "three quarters in";
    bar.Tick(0.25f);
    EXPECT_FLOAT_EQ(bar.GetProgress(true), 1.0f) << "and it stops at the level";
  }
}

}  // namespace

}  // namespace pz2_indicator_action_test
