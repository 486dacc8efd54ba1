// The editor framework's spline and colour-picker brushes in a shell: the
// spline handed over only with two nodes, end nodes appending, an inner
// node picked up, a right click off the nodes passed on; and the colour
// picker's HSL conversions, its wheel's orientation and the control that
// stays in charge while the button is held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "editor/color_picker_brush.h"
#include "editor/editor_main.h"
#include "editor/spline_brush.h"

namespace {

using editor::ColorPickerBrush;
using editor::EditorMain;
using editor::SplineBrush;
using math::Vec2;

struct SplineShell : EditorMain {
  void OnSplineFinished(const math::Spline2D& spline) override { handed.push_back(spline.GetNodeCount()); }
  bool OnRightClick(const Vec2&) override {
    ++rightClicks;
    return false;
  }
  std::vector<int32_t> handed;
  int rightClicks = 0;
};

class BrushesTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    SetScreen(800, 600);
    EditorMain::SetSnapshotFolderOverride("autosave");
  }
  void TearDown() override {
    EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  // The pointer moves there and the frame is drawn, as the opener does.
  static void PointAt(EditorMain& shell, const Vec2& p) {
    shell.OnMouseMove(shell.GetMousePosition(), p);
    shell.Render({0.0f, 0.0f}, 1.0f);
  }
  static void LeftClick(EditorMain& shell, const Vec2& p) {
    PointAt(shell, p);
    shell.OnMouseDown(EditorMain::kLeftButton, p);
    shell.OnMouseUp(EditorMain::kLeftButton, p);
  }
};

TEST_F(BrushesTest, TheSplineBrushAppendsPicksUpAndHandsOverOnlyRealSplines) {
  SplineShell shell;
  auto* brush = new SplineBrush(shell);
  shell.SetBrush(brush);
  PointAt(shell, {0.1f, 0.1f});
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 1) << "one floating node";
  shell.OnKeyDown(editor::keys::kSpace);
  EXPECT_TRUE(shell.handed.empty()) << "Space at once hands nothing";

  brush = new SplineBrush(shell);
  shell.SetBrush(brush);
  LeftClick(shell, {0.1f, 0.1f});
  LeftClick(shell, {0.3f, 0.1f});
  LeftClick(shell, {0.5f, 0.1f});
  PointAt(shell, {0.7f, 0.1f});
  ASSERT_EQ(brush->GetSpline().GetNodeCount(), 4);
  // On the first node: a new node instead of a pick.
  LeftClick(shell, {0.1f, 0.1f});
  EXPECT_EQ(brush->GetSelected(), -1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 5);
  // On an inner node: picked up, it follows the pointer, the next click puts
  // it down.
  LeftClick(shell, {0.3f, 0.1f});
  EXPECT_EQ(brush->GetSelected(), 1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 5);
  PointAt(shell, {0.3f, 0.4f});
  anim_test::ExpectVec(brush->GetSpline().GetNode(1)->Pos(), 0.3f, 0.4f);
  LeftClick(shell, {0.3f, 0.4f});
  EXPECT_EQ(brush->GetSelected(), -1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 5);

  // A right click away from every placed node goes on to the editor; on a
  // node it removes it.
  PointAt(shell, {0.9f, 0.9f});
  shell.OnMouseUp(EditorMain::kRightButton, {0.9f, 0.9f});
  EXPECT_EQ(shell.rightClicks, 1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 5);
  PointAt(shell, {0.5f, 0.1f});
  shell.OnMouseUp(EditorMain::kRightButton, {0.5f, 0.1f});
  EXPECT_EQ(shell.rightClicks, 1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 4);

  shell.OnKeyDown(editor::keys::kSpace);
  EXPECT_EQ(shell.handed, std::vector<int32_t>{4}) << "the floating node included";
}

struct RecordingColours : ColorPickerBrush {
  explicit RecordingColours(EditorMain& owner) : ColorPickerBrush(owner) {}
  void OnColorChanged(float, float, float, float) override { ++changes; }
  void OnColorPicked(float pr, float pg, float pb, float pa) override { picks.push_back({pr, pg, pb, pa}); }
  int changes = 0;
  std::vector<math::Vec4> picks;
};

TEST_F(BrushesTest, HslConvertsBothWaysAndGreyHasNoHue) {
  const struct {
    float r, g, b;
    float hue, saturation, lightness;
  } cases[] = {
      {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f},       {0.0f, 1.0f, 0.0f, 1.0f / 3, 1.0f, 0.5f},
      {0.0f, 0.0f, 1.0f, 2.0f / 3, 1.0f, 0.5f},   {1.0f, 1.0f, 0.0f, 1.0f / 6, 1.0f, 0.5f},
      {0.5f, 0.25f, 0.75f, 0.75f, 0.5f, 0.5f},    {0.2f, 0.4f, 0.3f, 0.41667f, 0.33333f, 0.3f},
      {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f},       {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
  };
  EditorMain shell;
  ColorPickerBrush brush(shell);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    brush.r = c.r, brush.g = c.g, brush.b = c.b, brush.a = 0.6f;
    brush.SetFromColor();
    EXPECT_NEAR(brush.hue, c.hue, 1e-3f);
    EXPECT_NEAR(brush.saturation, c.saturation, 1e-3f);
    EXPECT_NEAR(1.0f - brush.darkness, c.lightness, 1e-3f);
    EXPECT_FLOAT_EQ(brush.alphaPos, 0.6f);
    const math::Vec4 back = editor::HslToRgb(brush.hue, brush.saturation, 1.0f - brush.darkness);
    EXPECT_NEAR(back.x, c.r, 2e-3f);
    EXPECT_NEAR(back.y, c.g, 2e-3f);
    EXPECT_NEAR(back.z, c.b, 2e-3f);
  }
}

TEST_F(BrushesTest, TheWheelStartsAtTheTopGoesClockwiseAndKeepsChargeWhileHeld) {
  // The pictures lie in textures of powers of two, as the game takes them.
  anim_test::WriteFile("framework/color_wheel.png", anim_test::PngBytes(256, 256, 0xFFFFFFFFu));
  anim_test::WriteFile("framework/color_mask.png", anim_test::PngBytes(128, 128, 0xFFFFFFFFu));
  anim_test::WriteFile("framework/alpha_mask.png", anim_test::PngBytes(32, 256, 0xFFFFFFFFu));
  anim_test::WriteFile("framework/color_current.png", anim_test::PngBytes(16, 16, 0xFFFFFFFFu));
  EditorMain shell;
  auto* brush = new RecordingColours(shell);
  shell.SetBrush(brush);
  ASSERT_TRUE(brush->wheel.HasImage());
  EXPECT_NEAR(brush->wheel.uv2.x, 195.0f / 256.0f, 1e-6f) << "only the picture's corner of the texture";
  const Vec2 p = brush->panelPos;
  const Vec2 wheel(195.0f / 800, 195.0f / 600);
  const Vec2 centre = p + wheel * 0.5f;
  const struct {
    Vec2 at;
    float hue;
  } points[] = {
      {{centre.x, p.y + 0.01f}, 0.0f},
      {{p.x + wheel.x - 0.01f, centre.y}, 0.25f},
      {{centre.x, p.y + wheel.y - 0.01f}, 0.5f},
      {{p.x + 0.01f, centre.y}, 0.75f},
  };
  for (const auto& point : points) {
    shell.OnMouseMove(shell.GetMousePosition(), point.at);
    shell.OnMouseDown(EditorMain::kLeftButton, point.at);
    EXPECT_EQ(brush->mode, ColorPickerBrush::kWheel);
    EXPECT_NEAR(brush->hue, point.hue, 2e-3f);
    shell.OnMouseUp(EditorMain::kLeftButton, point.at);
    EXPECT_EQ(brush->mode, ColorPickerBrush::kNone);
  }
  // The indicator sits where the hue says: at 0.25 right of the centre.
  brush->hue = 0.25f;
  brush->Layout();
  const Vec2 marker = brush->wheelMarker.pos + brush->wheelMarker.size * 0.5f;
  anim_test::ExpectVec(marker, centre.x + 87.0f / 800, centre.y, 1e-4f);

  // From the wheel across the square: the hue moves, the square's values do not.
  brush->saturation = 0.3f;
  shell.OnMouseMove(shell.GetMousePosition(), points[0].at);
  shell.OnMouseDown(EditorMain::kLeftButton, points[0].at);
  const Vec2 inSquare = centre + Vec2(0.02f, 0.02f);
  shell.OnMouseMove(shell.GetMousePosition(), inSquare);
  shell.OnMouseRepeat(EditorMain::kLeftButton, inSquare);
  EXPECT_EQ(brush->mode, ColorPickerBrush::kWheel);
  EXPECT_NEAR(brush->hue, 0.375f, 0.02f) << "right and below the centre";
  EXPECT_FLOAT_EQ(brush->saturation, 0.3f);
  shell.OnMouseUp(EditorMain::kLeftButton, inSquare);
  // A fresh press in the square sets saturation and darkness.
  shell.OnMouseDown(EditorMain::kLeftButton, inSquare);
  EXPECT_EQ(brush->mode, ColorPickerBrush::kSquare);
  EXPECT_GT(brush->saturation, 0.5f);
  shell.OnMouseUp(EditorMain::kLeftButton, inSquare);

  // Outside every control: still a change report, the mode stays none.
  const int before = brush->changes;
  const float r = brush->r;
  shell.OnMouseDown(EditorMain::kLeftButton, {0.9f, 0.9f});
  EXPECT_EQ(brush->mode, ColorPickerBrush::kNone);
  EXPECT_EQ(brush->changes, before + 1);
  EXPECT_FLOAT_EQ(brush->r, r);
  // A release over the swatch picks.
  const Vec2 swatch = brush->current.pos + Vec2(0.01f, 0.01f);
  shell.OnMouseUp(EditorMain::kLeftButton, swatch);
  EXPECT_EQ(brush->picks.size(), 1u);
}

}  // namespace
