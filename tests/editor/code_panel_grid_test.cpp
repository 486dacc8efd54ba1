// The grid of the code-built panels: cell positions and span sizes in
// screen fractions of the current screen, the base's and the brush panels'
// span formulas, and a panel outliving the UI manager.

#include <gtest/gtest.h>

#include "core/screen_metrics.h"
#include "editor/brush_panels.h"
#include "ui/widgets/ui_code_panel.h"

namespace {

void ExpectPixels(const math::Vec2& got, float px, float py, float w, float h) {
  EXPECT_NEAR(got.x, px / w, 1e-6f);
  EXPECT_NEAR(got.y, py / h, 1e-6f);
}

class CodePanelGridTest : public ::testing::Test {
 protected:
  void TearDown() override { util::ScreenMetrics::Instance().Reset(); }
};

TEST_F(CodePanelGridTest, CellsAndSpansFollowTheScreensPixels) {
  util::ScreenMetrics::Instance().Update(800, 600);
  ui::UICodePanel base;
  editor::SnowBrushPanel snow;
  const struct {
    const char* what;
    math::Vec2 got;
    float px, py;
  } cases[] = {
      {"base cell (0, 0)", base.CellPos(0, 0), 5.0f, 2.0f},
      {"base cell (1, 2)", base.CellPos(1, 2), 210.0f, 36.0f},
      {"base span (2, 1)", base.SpanSize(2, 1), 415.0f, 19.0f},
      {"base cell size", base.CellSize(), 200.0f, 15.0f},
      {"base gap", base.CellGap(), 5.0f, 2.0f},
      {"snow span (2, 1)", snow.SpanSize(2, 1), 305.0f, 20.0f},
      {"snow span (1, 1)", snow.SpanSize(1, 1), 150.0f, 20.0f},
      {"snow cell (1, 1)", snow.CellPos(1, 1), 160.0f, 24.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPixels(c.got, c.px, c.py, 800.0f, 600.0f);
  }
  EXPECT_EQ(snow.GetSliderIcon(), "framework/dark.png");
  EXPECT_EQ(snow.GetSliderImage(), "framework/entry.png");

  util::ScreenMetrics::Instance().Update(1366, 768);
  ExpectPixels(base.CellPos(0, 0), 5.0f, 2.0f, 1366.0f, 768.0f);
  ExpectPixels(snow.SpanSize(3, 2), 460.0f, 42.0f, 1366.0f, 768.0f);
}

}  // namespace
