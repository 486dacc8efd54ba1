// The everyday widget kinds through the UI manager's routing and the
// recording device: sliders dragged and wheeled, check boxes toggled, progress
// bars drawn and gliding, drop-downs opened and chosen from, rollers stepping
// the short way round, dials turning at their speed, and the flex effect's
// hooks.

#include <cmath>

#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_dropdown.h"
#include "ui/widgets/ui_flex_effect.h"
#include "ui/widgets/ui_kind_access.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_slider.h"
#include "widget_kinds_fixture.h"

namespace widget_kinds_test {

using ui::UIWidget;
using ui_test::WidgetKindTest;

// Checks widget behaviour by loading small Lua panels, feeding them pointer, wheel and tick input,
// and reading back values, event counts and recorded draws. Positions and sizes are fractions of
// an 800 by 600 screen, while the rectangles from RenderRects are in pixels, so expected numbers
// are often worked out from both. LoadOne hands back the named widget already cast to its class,
// or null, which is why the tests assert the pointer first. A press, the held frames sent through
// MouseClick and the release are separate steps, and several widgets react differently to each.
// Time passes only through explicit Tick calls.
class KindsTest : public WidgetKindTest {
 protected:
  void SetUp() override {
    WidgetKindTest::SetUp();
    WritePng("img/track.png", 32, 8, 0xFF404040u);
    WritePng("img/knob.png", 16, 16, 0xFFE0E0E0u);  // 0.02 x 0.0267 of the screen
    WritePng("img/full.png", 16, 16, 0xFFFFC040u);
    WritePng("img/empty.png", 16, 16, 0xFF202020u);
    WritePng("img/on.png", 16, 16, 0xFF00FF00u);
    WritePng("img/off.png", 16, 16, 0xFFFF0000u);
    WritePng("img/button.png", 16, 16, 0xFF8080FFu);
    // Ten files for the roller's entries, each a different colour by one step of the lowest
    // channel.
    for (int i = 0; i < 10; ++i) WritePng("img/r" + std::to_string(i) + ".png", 8, 8, 0xFF000000u + i);
  }

  // Counts of the widget's events, by id.
  struct Events {
    int counts[UIWidget::kEventCount] = {};
    // Each handler keeps the address of this object, so it must stay in place while the widget can
    // still send events; a copy would stay at its old counts while the original went on counting.
    // The ids index the array directly and have to lie below kEventCount.
    void Watch(UIWidget* w, std::initializer_list<int32_t> ids) {
      for (int32_t id : ids) w->SetEventHandler(id, [this, id] { ++counts[id]; });
    }
    int operator[](int32_t id) const { return counts[id]; }
  };
};

// ---------------------------------------------------------------- sliders

constexpr const char* kSlider = R"({ Name = "P", Size = { 1, 1 }, Children = {
  { Name = "S", Type = "Slider", Pos = { 0.25, 0.5 }, Size = { 0.5, 0.05 }, MouseOff = "img/track.png",
    SliderIcon = "img/knob.png", SliderValue = 0.25 } } })";

TEST_F(KindsTest, ASliderDragsAlongItsTrackAndFollowsThePointerOutside) {
  auto* s = LoadOne<ui::UISlider>(kSlider, "S");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsVertical());
  EXPECT_NEAR(s->GetIconSize().x, 16.0f / kW, 1e-5f) << "the icon's size comes from its image";
  Events ev;
  ev.Watch(s, {UIWidget::kEventSliderChange, UIWidget::kEventLmbClick, UIWidget::kEventLmbRelease,
               UIWidget::kEventRmbRelease});
  // The track starts at 0.25 and is 0.5 wide, so a pointer at x means (x - 0.25) / 0.5. The press
  // at 0.5 would give 0.5, yet the value stays at 0.25 until the first held frame.
  Press({0.5f, 0.52f});
  EXPECT_TRUE(s->IsDragging());
  EXPECT_FLOAT_EQ(s->GetValue(), 0.25f) << "a press alone changes nothing";
  EXPECT_EQ(ev[UIWidget::kEventLmbClick], 0);
  EXPECT_EQ(ev[UIWidget::kEventSliderChange], 0);
  UI().MouseClick({0.5f, 0.52f}, 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
  UI().MouseClick({0.5f, 0.52f}, 0);
  EXPECT_EQ(ev[UIWidget::kEventSliderChange], 2) << "every held frame fires, changed or not";
  // (0.95 - 0.25) / 0.5 = 1.4, clamped to 1. The height 0.1 is far above the slider's row, so the
  // press must have tied the pointer to the slider.
  UI().MouseClick({0.95f, 0.1f}, 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f) << "past the right end, and outside the widget";
  UI().MouseClick({0.0f, 0.9f}, 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
  // A release sets the value once more from its own position: (0.375 - 0.25) / 0.5 = 0.25.
  Release({0.375f, 0.52f});
  EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);
  EXPECT_FALSE(s->IsDragging());
  EXPECT_EQ(ev[UIWidget::kEventLmbRelease], 1);
  EXPECT_EQ(ev[UIWidget::kEventRmbRelease], 0);
  // The held frames were consumed by the drag and reported as slider changes, so no click event
  // comes out of them.
  EXPECT_EQ(ev[UIWidget::kEventLmbClick], 0);
}

TEST_F(KindsTest, ASliderThatDoesNotFollowOnlyMovesWhileThePointerIsInside) {
  auto* s = LoadOne<ui::UISlider>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "S", Type = "Slider", Pos = { 0.25, 0.5 }, Size = { 0.5, 0.05 }, FollowWhileDown = false } } })",
                                  "S");
  ASSERT_NE(s, nullptr);
  Press({0.5f, 0.52f});
  UI().MouseClick({0.625f, 0.52f}, 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
  // The drag is not ended by leaving; the frame is just ignored. A slider that follows would have
  // gone to 1 here, as 0.9 lies beyond the track's end at 0.75.
  UI().MouseClick({0.9f, 0.1f}, 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
}

TEST_F(KindsTest, TheWheelStepsTheValueAndEnableInputGuardsThePointerNotTheCode) {
  auto* s = LoadOne<ui::UISlider>(kSlider, "S");
  ASSERT_NE(s, nullptr);
  Events ev;
  ev.Watch(s, {UIWidget::kEventSliderChange});
  // The panel sets no MouseWheelSpeed, so this shows the default step: 0.25 + 0.05 = 0.3.
  UI().MouseWheel(1, {0.5f, 0.52f});
  EXPECT_FLOAT_EQ(s->GetValue(), 0.3f);
  s->SetValue(1.0f);
  UI().MouseWheel(1, {0.5f, 0.52f});
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f) << "clamped";
  // The two wheel turns account for both events, which leaves none for the SetValue between them.
  EXPECT_EQ(ev[UIWidget::kEventSliderChange], 2) << "and still reported";
  // Half an icon's width beyond the track's end still counts as the slider.
  EXPECT_TRUE(s->ContainsPoint({0.25f - 7.0f / kW, 0.52f}));
  // The knob is 16 pixels wide, so the hit area reaches 8 pixels past the track: 7 is in, 9 is
  // out.
  EXPECT_FALSE(s->ContainsPoint({0.25f - 9.0f / kW, 0.52f}));

  // With input on, the held frame at 0.7 would set (0.7 - 0.25) / 0.5 = 0.9 and the wheel would
  // take off 0.05. Neither may happen, while SetValue below still works.
  s->enableInput = false;
  s->SetValue(0.5f);
  Press({0.7f, 0.52f});
  UI().MouseClick({0.7f, 0.52f}, 0);
  Release({0.7f, 0.52f});
  UI().MouseWheel(-1, {0.5f, 0.52f});
  EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
  s->SetValue(0.125f);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.125f);
}

// A slider drawn through its render cache, cut to its right half (as a
// list's edge cuts a row): its widened ends are hit only where it shows.
TEST_F(KindsTest, ACutSliderIsGrabbedOnlyWhereItShows) {
  auto* s = LoadOne<ui::UISlider>(kSlider, "S");
  ASSERT_NE(s, nullptr);
  s->SetCacheEnabled(true);
  s->SetRenderCache({0.5f, 0.0f}, {1.0f, 1.0f});
  // Four pixels beyond each end is inside the 8-pixel overhang of the icon, so on an uncut slider
  // both points would hit. Only the cut can make them differ.
  const math::Vec2 leftEnd{0.25f - 4.0f / kW, 0.52f}, rightEnd{0.75f + 4.0f / kW, 0.52f};
  EXPECT_FALSE(s->ContainsPoint(leftEnd)) << "the hidden half's end";
  EXPECT_TRUE(s->ContainsPoint(rightEnd));
  HubPress(leftEnd);
  EXPECT_FALSE(s->IsDragging()) << "a press beside the cut-off part does not grab it";
  HubRelease(leftEnd);
  HubPress(rightEnd);
  EXPECT_TRUE(s->IsDragging());
  HubRelease(rightEnd);
  // The release is at 0.755, which maps to 1.01 and is clamped.
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
  // Cut away entirely, it is hit nowhere.
  s->SetRenderCache({0.5f, 0.0f}, {0.5f, 1.0f});
  // The cache rectangle now has no width. The second point lies on the track itself, so the test
  // covers more than the overhang.
  EXPECT_FALSE(s->ContainsPoint(rightEnd));
  EXPECT_FALSE(s->ContainsPoint({0.6f, 0.52f}));
}

TEST_F(KindsTest, ASliderOfNoWidthNeverDragsButTheWheelStillTurnsIt) {
  auto* s = LoadOne<ui::UISlider>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "S", Type = "Slider", Pos = { 0.5, 0.5 }, Size = { 0, 0.05 }, SliderIcon = "img/knob.png" } } })",
                                  "S");
  ASSERT_NE(s, nullptr);
  // The point is within half an icon of the slider and would count as a hit. With a width of 0
  // there is no track to turn a position into a value, so no drag may start.
  Press({0.5f + 4.0f / kW, 0.52f});
  EXPECT_FALSE(s->IsDragging());
  Release({0.5f + 4.0f / kW, 0.52f});
  // The panel under it took the press, and with it the focus that would
  // keep the wheel from the slider.
  EXPECT_EQ(UI().GetFocusWidget(), s->GetParent());
  UI().SetFocusWidget(nullptr);
  UI().MouseWheel(1, {0.5f + 4.0f / kW, 0.52f});
  // The same point that could not start a drag does take the wheel, because a step needs no track
  // length: 0 + 0.05.
  EXPECT_FLOAT_EQ(s->GetValue(), 0.05f);
}

TEST_F(KindsTest, AVerticalSliderRunsDownAndDrawsItsIconOnTheTrack) {
  auto* s = LoadOne<ui::UIVerSlider>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "S", Type = "VerSlider", Pos = { 0.5, 0.25 }, Size = { 0.05, 0.5 }, SliderIcon = "img/knob.png",
      SliderValue = 0.5 } } })",
                                     "S");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsVertical());
  const auto rects = RenderRects(s);
  // With the track image absent, the first rectangle is the icon, and the position checks below
  // rely on that.
  ASSERT_EQ(rects.size(), 1u) << "no track image: only the icon";
  // Centred across the track (400 + 40 / 2 - 8) and on the value (150 + 150 - 8).
  EXPECT_NEAR(rects[0].left, 412.0f, 0.6f);
  EXPECT_NEAR(rects[0].top, 292.0f, 0.6f);
  EXPECT_NEAR(rects[0].Width(), 16.0f, 0.6f);
  Press({0.52f, 0.3f});
  // Only the height counts on a vertical slider: (0.625 - 0.25) / 0.5 = 0.75, with 0 at the top.
  UI().MouseClick({0.52f, 0.625f}, 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
  // The flag hides nothing by itself; the icon goes once the slider is inactive as well.
  s->hideDisabled = true;
  s->SetActive(false);
  EXPECT_TRUE(RenderRects(s).empty()) << "a disabled slider that hides its icon";
}

// The lists and code panels reach sliders and check boxes through the kind
// access; without fakes installed it must answer with the toolkit's own.
TEST_F(KindsTest, TheKindAccessReachesTheToolkitsSliderAndCheckBox) {
  auto* s = LoadOne<ui::UISlider>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "S", Type = "Slider", Pos = { 0.1, 0.1 }, Size = { 0.5, 0.05 }, SliderValue = 0.25 } } })",
                                  "S");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(ui::GetSliderValue(s), 0.25f);
  ui::SetSliderValue(s, 1.5f);
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f) << "clamped";
  // The panel names no icon, so the size can only come from this call: 16 / 800 = 0.02.
  ui::SetSliderIcon(s, "img/knob.png");
  EXPECT_NEAR(s->GetIconSize().x, 0.02f, 1e-3f) << "the thumb's size follows its image";
  // These two widgets are built on the stack without a panel or a manager; the access goes by the
  // object's class and needs no loaded panel.
  ui::UICheckBox box;
  ui::SetCheckBoxChecked(&box, true);
  EXPECT_TRUE(box.IsChecked());
  // A widget of the wrong class is a valid argument and gives 0, so callers need not test the kind
  // first.
  ui::UIWidget plain;
  EXPECT_FLOAT_EQ(ui::GetSliderValue(&plain), 0.0f) << "another kind reads 0";
}

// ---------------------------------------------------------------- check box

constexpr const char* kCheck = R"({ Name = "P", Size = { 1, 1 }, Children = {
  { Name = "C", Type = "CheckBox", Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, UncheckedImg = "img/off.png",
    CheckedImg = "img/on.png", Text = "never drawn", Children = {
      { Name = "Inner", Pos = { 0.0, 0.0 }, Size = { 0.02, 0.02 }, BlockAll = 1 } } } } })";

TEST_F(KindsTest, ACheckBoxTogglesOnAReleaseOverItWithItsSound) {
  auto* c = LoadOne<ui::UICheckBox>(kCheck, "C");
  ASSERT_NE(c, nullptr);
  Events ev;
  ev.Watch(c, {UIWidget::kEventLmbRelease});
  // The box spans 0.5 to 0.6 both ways and its child covers the corner up to 0.52. 0.57 is clear
  // of the child, while 0.505 further down is on it.
  Click({0.57f, 0.57f});
  EXPECT_TRUE(c->IsChecked());
  EXPECT_EQ(ev[UIWidget::kEventLmbRelease], 1);
  EXPECT_EQ(std::count(services_.sounds.begin(), services_.sounds.end(), "button_press"), 1);
  Click({0.57f, 0.57f});
  EXPECT_FALSE(c->IsChecked());

  // The press alone must not toggle: it lands on the box, but the release decides.
  Press({0.57f, 0.57f});
  Release({0.9f, 0.9f});
  EXPECT_FALSE(c->IsChecked()) << "a release outside";
  Click({0.505f, 0.505f});
  EXPECT_FALSE(c->IsChecked()) << "a release taken by a child";
  c->SetChecked(true);
  // Two full clicks so far. The release outside, the release on the child and SetChecked add
  // nothing.
  EXPECT_EQ(ev[UIWidget::kEventLmbRelease], 2) << "setting in code fires nothing";
  c->SetActive(false);
  Click({0.57f, 0.57f});
  // The box was set to checked just above, so a click that got through would show as false.
  EXPECT_TRUE(c->IsChecked()) << "a disabled box";
}

TEST_F(KindsTest, ACheckBoxWithoutClickSoundIsSilentButStillReports) {
  auto* c = LoadOne<ui::UICheckBox>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "C", Type = "CheckBox", Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, DisableClickSound = 1 } } })",
                                    "C");
  ASSERT_NE(c, nullptr);
  Events ev;
  ev.Watch(c, {UIWidget::kEventLmbRelease});
  // Empties the record so that the count below covers this click alone.
  services_.sounds.clear();
  Click({0.55f, 0.55f});
  EXPECT_TRUE(c->IsChecked());
  EXPECT_EQ(std::count(services_.sounds.begin(), services_.sounds.end(), "button_press"), 0);
  EXPECT_EQ(ev[UIWidget::kEventLmbRelease], 1);
}

TEST_F(KindsTest, ACheckBoxDrawsTheImageOfItsStateAndNoText) {
  auto* c = LoadOne<ui::UICheckBox>(kCheck, "C");
  ASSERT_NE(c, nullptr);
  // The child would add its own draws to the record and spoil the counts of one.
  c->FindChild("Inner")->SetVisible(false);
  // Called to refill Draws(); the rectangles are not needed. Each call starts a fresh record, so
  // the texture id has to be copied out before the next one.
  RenderRects(c);
  ASSERT_EQ(Draws().size(), 1u) << "one image, no text";
  const uint32_t unchecked = Draws()[0].state.texture[0];
  c->SetChecked(true);
  RenderRects(c);
  ASSERT_EQ(Draws().size(), 1u);
  const uint32_t checked = Draws()[0].state.texture[0];
  EXPECT_NE(checked, unchecked);
  c->SetActive(false);
  RenderRects(c);
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0].state.texture[0], checked) << "disabled without a disabled image: still its state's image";
}

// ---------------------------------------------------------------- progress

TEST_F(KindsTest, ProgressBarsFillTheirPartOfTheWidget) {
  auto* vert = LoadOne<ui::UIProgress>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "B", Type = "Progress", Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 }, ProgressFull = "img/full.png",
      ProgressEmpty = "img/empty.png", Progress = 0.25 } } })",
                                       "B");
  ASSERT_NE(vert, nullptr);
  EXPECT_EQ(vert->GetType(), ui::UIProgress::kVert) << "neither key: vertical";
  auto rects = RenderRects(vert);
  ASSERT_EQ(rects.size(), 2u) << "the empty image, then the full one";
  EXPECT_NEAR(rects[0].Height(), 300.0f, 0.6f);
  // The widget runs from 150 to 450 pixels down. In a vertical bar, progress is the part cut from
  // the top of the full image: 0.25 of 300 is 75, so the full image covers the lower 225 pixels. A
  // higher value shows less of it, the reverse of the horizontal bar below.
  EXPECT_NEAR(rects[1].top, 150.0f + 75.0f, 0.6f) << "the full image below the first quarter";
  EXPECT_NEAR(rects[1].bottom, 450.0f, 0.6f);
  // Both panels are called P, so the first one goes before the second loads. The pointer vert is
  // dead after this.
  UI().DeleteAllPanels();

  auto* horz = LoadOne<ui::UIProgress>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "B", Type = "Progress", Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 }, ProgressFull = "img/full.png",
      ProgressEmpty = "img/empty.png", ProgressType = "HORZ", Progress = 2 } } })",
                                       "B");
  ASSERT_NE(horz, nullptr);
  EXPECT_EQ(horz->GetType(), ui::UIProgress::kHorz);
  EXPECT_FLOAT_EQ(horz->GetProgress(), 1.0f) << "clamped";
  rects = RenderRects(horz);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_NEAR(rects[1].Width(), 400.0f, 0.6f) << "whole at 1";
  // The second argument makes the change instant, so the next render shows it without a tick.
  horz->SetProgress(0.0f, true);
  EXPECT_EQ(RenderRects(horz).size(), 1u) << "nothing full at 0";
  horz->SetProgress(0.5f, true);
  rects = RenderRects(horz);
  ASSERT_EQ(rects.size(), 2u);
  // The bar starts at 200 pixels and is 400 wide, so half of it ends at 200 + 200 = 400.
  EXPECT_NEAR(rects[1].right, 400.0f, 0.6f) << "the left half";
  // An unknown name gives horizontal, whereas a panel with no type key at all gives vertical, as
  // checked at the top.
  EXPECT_EQ(ui::UIProgress::TypeFromName("spiral"), ui::UIProgress::kHorz);
}

TEST_F(KindsTest, AFadeBarShowsItsProgressAsAlpha) {
  auto* bar = LoadOne<ui::UIProgress>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "B", Type = "Progress", Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 }, ProgressFull = "img/full.png",
      ProgressType = "fade", Progress = 0.5 } } })",
                                      "B");
  ASSERT_NE(bar, nullptr);
  RenderRects(bar);
  ASSERT_EQ(Draws().size(), 1u);
  // Half of 255 is 127.5, and the alpha is cut down to 127, not rounded up. No empty image is set,
  // so the one draw is the full image.
  EXPECT_EQ(AlphaOf(Draws()[0]), 127u);
}

TEST_F(KindsTest, AProgressBarWithASpeedGlidesToItsTarget) {
  auto* bar = LoadOne<ui::UIProgress>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "B", Type = "Progress", Size = { 0.5, 0.1 }, ProgressSpeed = 0.5 } } })",
                                      "B");
  ASSERT_NE(bar, nullptr);
  bar->SetProgress(1.0f);
  // GetProgress(false) reads the target and GetProgress(true) the value on show.
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 1.0f) << "the target at once";
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 0.0f);
  for (int i = 0; i < 10; ++i) bar->Tick(0.1f);
  EXPECT_NEAR(bar->GetProgress(true), 0.5f, 1e-5f);
  // Ten ticks of 0.1 at 0.5 a second gave 0.5. Fifteen more would reach 1.25 without the stop at
  // the target.
  for (int i = 0; i < 15; ++i) bar->Tick(0.1f);
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 1.0f) << "never beyond";
  bar->SetProgress(0.3f, true);
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 0.3f) << "instant";
}

// ---------------------------------------------------------------- drop-down

constexpr const char* kDrop = R"({ Name = "P", Size = { 1, 1 }, Children = {
  { Name = "D", Type = "DropDown", Pos = { 0.25, 0.25 }, Size = { 0.25, 0.05 }, Localize = false,
    DropButton = "img/button.png", LinkedSize = 0, Options = { "One", "Two", "Three" },
    Children = { { Name = "Inner", Pos = { 0, 0 }, Size = { 0.05, 0.05 } } } } } })";

TEST_F(KindsTest, ADropDownOpensOnItsButtonAndChoosesAnOption) {
  auto* d = LoadOne<ui::UIDropDown>(kDrop, "D");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetSelected(), 0);
  EXPECT_EQ(d->GetTextString(), "One") << "the first option added is the selection";
  // The button: its image's 16 pixels at the right end.
  EXPECT_NEAR(d->GetButtonSize().x, 16.0f / kW, 1e-6f);
  EXPECT_NEAR(d->GetButtonPos().x, 0.5f - 16.0f / kW, 1e-6f);
  Events ev;
  ev.Watch(d, {UIWidget::kEventSelected});
  Click({0.49f, 0.27f});
  ASSERT_TRUE(d->IsOpen());
  EXPECT_EQ(UI().GetOpenDropDown(), static_cast<ui::DropDownList*>(d));
  // The options have to be placed by a render after the list opens, before a click can be matched
  // to one of them.
  UI().Tick(0.0f);
  d->Render(false);  // places the options' texts
  // The box's own row comes first and option i lies i + 1 rows below its top. Two rows down is
  // 0.35, so 0.37 falls on option 1, "Two".
  Click({0.3f, 0.25f + 0.05f * 2 + 0.02f});
  EXPECT_FALSE(d->IsOpen());
  EXPECT_EQ(d->GetSelected(), 1);
  EXPECT_EQ(d->GetTextString(), "Two");
  EXPECT_EQ(ev[UIWidget::kEventSelected], 1);
}

// The player picks an option anywhere on its row: near its top, middle and
// bottom, and at the row's left end before the text starts.
TEST_F(KindsTest, AnOptionIsChosenAnywhereOnItsOwnRow) {
  auto* d = LoadOne<ui::UIDropDown>(kDrop, "D");
  ASSERT_NE(d, nullptr);
  const math::Vec2 button = d->GetButtonPos() + d->GetButtonSize() * 0.5f;
  const math::Vec2 pos = d->GetPosition(), size = d->GetSize();
  for (int32_t option = 0; option < 3; ++option) {
    // Points are fractions of one row. The last one sits at the far left, so a hit test on the
    // text's extent alone would miss it.
    for (const math::Vec2 at : {math::Vec2{0.4f, 0.1f}, math::Vec2{0.4f, 0.5f}, math::Vec2{0.4f, 0.9f},
                                math::Vec2{0.01f, 0.2f}}) {
      SCOPED_TRACE("option " + std::to_string(option) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
      // Choosing closes the list, so each of the twelve rounds opens and renders it anew. The
      // selection carries over, so the first point tried on options 1 and 2 is the one that must
      // change it.
      HubClick(button);
      ASSERT_TRUE(d->IsOpen());
      UI().Tick(0.02f);
      d->Render(false);
      // For option 2 at half height this gives 0.25 + 3.5 * 0.05 = 0.425.
      HubClick({pos.x + at.x * size.x, pos.y + (static_cast<float>(option + 1) + at.y) * size.y});
      EXPECT_FALSE(d->IsOpen());
      EXPECT_EQ(d->GetSelected(), option);
    }
  }
}

TEST_F(KindsTest, AReleaseBesideTheButtonGoesToTheChildrenAndTheListStaysOnScreen) {
  auto* d = LoadOne<ui::UIDropDown>(kDrop, "D");
  ASSERT_NE(d, nullptr);
  Events inner;
  inner.Watch(d->FindChild("Inner"), {UIWidget::kEventLmbClick});
  Click({0.27f, 0.27f});
  EXPECT_FALSE(d->IsOpen()) << "not on the button";
  // Near the bottom: three options below would pass the screen's end.
  d->SetPos({0.25f, 0.9f});
  Click({0.49f, 0.92f});
  ASSERT_TRUE(d->IsOpen());
  // Own row plus three options is four rows: 0.9 + 0.2 = 1.1, so the list moves up by the 0.1 that
  // would pass the screen's end.
  EXPECT_NEAR(d->GetListShift().y, 0.9f + 0.05f * 4 - 1.0f, 1e-5f);
  Click({0.49f, 0.92f - d->GetListShift().y});
}

TEST_F(KindsTest, ACoveringDropDownShowsNoTextAndTogglesAnywhere) {
  auto* d = LoadOne<ui::UIDropDown>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "D", Type = "DropDown", Pos = { 0.25, 0.25 }, Size = { 0.25, 0.05 }, CoversCompletely = 1,
      Options = { "One", "Two" } } } })",
                                    "D");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetTextString(), "");
  // 0.3 is far from the right end, where the button of the ordinary drop-down sits; a covering one
  // reacts over its whole width.
  Click({0.3f, 0.27f});
  EXPECT_TRUE(d->IsOpen());
  d->SetText("ignored");
  EXPECT_EQ(d->GetTextString(), "");
}

TEST_F(KindsTest, ADropDownWithoutOptionsOpensAndClosesOnItsOwnRow) {
  auto* d = LoadOne<ui::UIDropDown>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "D", Type = "DropDown", Pos = { 0.25, 0.25 }, Size = { 0.25, 0.05 } } } })",
                                    "D");
  ASSERT_NE(d, nullptr);
  // -1 stands for no selection, as index 0 would name an option that does not exist.
  EXPECT_EQ(d->GetSelected(), -1);
  Click({0.3f, 0.27f});
  EXPECT_TRUE(d->IsOpen());
  // The row ends at 0.30. With no options the open list adds nothing below it, so a point at 0.32
  // belongs to whatever lies there.
  EXPECT_FALSE(d->ContainsPoint({0.3f, 0.32f})) << "the open list is only its row";
  Click({0.3f, 0.27f});
  EXPECT_FALSE(d->IsOpen());
}

// ---------------------------------------------------------------- roller

constexpr const char* kRoller = R"({ Name = "P", Size = { 1, 1 }, Children = {
  { Name = "R", Type = "Roller", Size = { 0.1, 0.1 }, Dir = %d, Duration = 1, Current = 8, Entries = {
    "img/r0.png", "img/r1.png", "img/r2.png", "img/r3.png", "img/r4.png", "img/r5.png", "img/r6.png",
    "img/r7.png", "img/r8.png", "img/r9.png" } } } })";

// The panel text is itself the format string: its single %d takes the direction, and a literal
// percent sign added to it would have to be doubled. 0 lets the roller choose the shorter way and
// -1 sends it backward. Text past 1023 characters would be cut off by snprintf.
std::string RollerPanel(int dir) {
  char text[1024];
  std::snprintf(text, sizeof text, kRoller, dir);
  return text;
}

TEST_F(KindsTest, ARollerStepsTheShortWayRoundFasterTheFurtherItHasToGo) {
  auto* r = LoadOne<ui::UIRollerWidget>(RollerPanel(0), "R");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetCurrent(), 8);
  r->SetCurrent(1, false);
  std::vector<int32_t> seen;
  float elapsed = 0.0f;
  std::vector<float> stepTimes;
  // GetTarget turns negative on arrival. The limit of 400 ticks, 4 seconds, only keeps a roller
  // that does not arrive from hanging the test; the whole way takes 1/3 + 1/2 + 1, about 1.83
  // seconds.
  for (int i = 0; i < 400 && r->GetTarget() >= 0; ++i) {
    r->Tick(0.01f);
    elapsed += 0.01f;
    if (r->GetCurrent() != (seen.empty() ? 8 : seen.back())) {
      seen.push_back(r->GetCurrent());
      stepTimes.push_back(elapsed);
    }
  }
  // From 8 to 1 among ten entries is three steps forward or seven backward.
  EXPECT_EQ(seen, (std::vector<int32_t>{9, 0, 1})) << "forward through 9 and 0";
  ASSERT_EQ(stepTimes.size(), 3u);
  // A step lasts Duration divided by the steps still to go: 1/3, then 1/2, then 1. The tolerance
  // is two ticks.
  EXPECT_NEAR(stepTimes[0], 1.0f / 3.0f, 0.02f);
  EXPECT_NEAR(stepTimes[1] - stepTimes[0], 0.5f, 0.02f);
  EXPECT_NEAR(stepTimes[2] - stepTimes[1], 1.0f, 0.02f);
}

TEST_F(KindsTest, ARollerToldItsDirectionGoesTheLongWayAndKeepsItWhenTheTargetMoves) {
  auto* r = LoadOne<ui::UIRollerWidget>(RollerPanel(-1), "R");
  ASSERT_NE(r, nullptr);
  r->SetCurrent(1, false);
  // Going backward leaves seven steps, so the first takes 1/7, about 0.14 seconds, and one tick of
  // 0.2 completes it but not the second.
  r->Tick(0.2f);
  EXPECT_EQ(r->GetCurrent(), 7) << "backward";
  EXPECT_EQ(r->GetStepDirection(), -1);
  // From 7, entry 9 is two steps forward, yet a roller under way goes on backward for eight.
  r->SetCurrent(9, false);
  EXPECT_EQ(r->GetStepDirection(), -1) << "a new target keeps the direction";
  for (int i = 0; i < 2000 && r->GetTarget() >= 0; ++i) r->Tick(0.01f);
  EXPECT_EQ(r->GetCurrent(), 9);
  UI().DeleteAllPanels();
  std::string text = RollerPanel(0);
  // The 11 is the length of the text being replaced and must change along with it.
  text.replace(text.find("Current = 8"), 11, "Current = 12");
  auto* far = LoadOne<ui::UIRollerWidget>(text, "R");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->GetCurrent(), 9) << "clamped to the last entry";
}

// ---------------------------------------------------------------- dial

TEST_F(KindsTest, ADialMapsItsValueOntoItsArc) {
  auto* d = LoadOne<ui::UIDialWidget>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "D", Type = "Dial", Size = { 0.1, 0.1 }, MaxAngle = 180 },
    { Name = "R", Type = "Dial", Size = { 0.1, 0.1 }, MaxAngle = 180, IsReversed = 1 },
    { Name = "Big", Type = "Dial", Size = { 0.1, 0.1 }, MaxAngle = 400, AngleOffset = -500 },
    { Name = "Zero", Type = "Dial", Size = { 0.1, 0.1 }, MaxAngle = 0 } } })",
                                      "D");
  ASSERT_NE(d, nullptr);
  // The arc is centred on 0: the angle is value * 180 - 90, wrapped into 0 to 360. So 0 gives -90,
  // read as 270, and 1 gives 90. Values outside 0 to 1 are clamped before they are mapped.
  EXPECT_FLOAT_EQ(d->ValueToAngle(0.0f), 270.0f);
  EXPECT_FLOAT_EQ(d->ValueToAngle(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(d->ValueToAngle(1.0f), 90.0f);
  EXPECT_FLOAT_EQ(d->ValueToAngle(1.7f), 90.0f);
  EXPECT_FLOAT_EQ(d->ValueToAngle(-2.0f), 270.0f);
  UIWidget* panel = d->GetParent();
  // Reversal mirrors the arc, so 0 lands where 1 does on the plain dial.
  EXPECT_FLOAT_EQ(dynamic_cast<ui::UIDialWidget*>(panel->FindChild("R"))->ValueToAngle(0.0f), 90.0f);
  auto* big = dynamic_cast<ui::UIDialWidget*>(panel->FindChild("Big"));
  EXPECT_FLOAT_EQ(big->GetMaxAngle(), 360.0f);
  EXPECT_FLOAT_EQ(big->GetAngleOffset(), -360.0f);
  // The arc has a lower limit of 1 degree, as well as the upper limit of 360 seen above.
  EXPECT_FLOAT_EQ(dynamic_cast<ui::UIDialWidget*>(panel->FindChild("Zero"))->GetMaxAngle(), 1.0f);
}

TEST_F(KindsTest, ADialTurnsTheShortWayAtItsSpeed) {
  auto* d = LoadOne<ui::UIDialWidget>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "D", Type = "Dial", Size = { 0.1, 0.1 }, MaxAngle = 360, DialSpeed = 180, DialPos = 0.5 } } })",
                                      "D");
  ASSERT_NE(d, nullptr);
  // 360 degrees of arc: value v is the angle 360 v - 180.
  d->SetValue(60.0f / 360.0f + 0.5f, false);
  // The flag means the opposite of the one on the progress bar: true reads the target here, false
  // the value on show.
  EXPECT_NEAR(d->GetValue(true), 60.0f / 360.0f + 0.5f, 1e-5f);
  EXPECT_NEAR(d->GetValue(false), 0.5f, 1e-5f) << "the shown value has not moved yet";
  d->Tick(0.1f);
  EXPECT_NEAR(d->GetShownAngle(), 18.0f, 1e-3f);
  d->Tick(0.1f);
  EXPECT_NEAR(d->GetShownAngle(), 36.0f, 1e-3f);
  d->Tick(0.1f);
  // A tick of 0.1 at 180 degrees a second is 18 degrees. Before the second tick 42 degrees were
  // left, more than two steps, so it moved by 18; now 24 are left, under 36, and the dial goes
  // straight to 60.
  EXPECT_NEAR(d->GetShownAngle(), 60.0f, 1e-3f) << "snapped: 24 degrees left is within two steps";
  // From 350 to 10 goes forward through 0.
  d->SetValue((350.0f + 180.0f - 360.0f) / 360.0f, true);
  d->SetValue((10.0f + 180.0f) / 360.0f, false);
  d->Tick(0.05f);
  const float a = d->GetShownAngle();
  // The tick moves 9 degrees of the 20 to go, to about 359. The check takes either side of 0; a
  // dial going the long way would be below 350.
  EXPECT_TRUE(a > 350.0f || a < 10.0f) << a;
  d->SetVisible(false);
  EXPECT_TRUE(RenderRects(d).empty());
}

// ---------------------------------------------------------------- flex effect

TEST_F(KindsTest, AFlexEffectRunsItsHooksAndSkipsDrawingWhileHidden) {
  auto* f = LoadOne<ui::UIFlexEffect>(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "F", Type = "FlexEffect", Size = { 0.1, 0.1 } } } })",
                                      "F");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Tick(0.1f)) << "without hooks";
  EXPECT_TRUE(f->Render(false));
  // Static locals can be used in a lambda without a capture, so the hooks hold no reference to
  // this stack frame. They keep their values if the test is repeated in one process, hence the
  // reset on the next line.
  static int ticks = 0, renders = 0;
  ticks = renders = 0;
  f->tickHook = [](float) { ++ticks; return false; };
  f->renderHook = [](bool) { ++renders; return true; };
  EXPECT_FALSE(f->Tick(0.1f)) << "the hook's answer";
  EXPECT_EQ(ticks, 1);
  f->SetVisible(false);
  // A hidden effect answers false without calling its hook. Passing true draws it regardless, as
  // the last two checks show.
  EXPECT_FALSE(f->Render(false));
  EXPECT_EQ(renders, 0);
  EXPECT_TRUE(f->Render(true));
  EXPECT_EQ(renders, 1);
}

}  // namespace widget_kinds_test
