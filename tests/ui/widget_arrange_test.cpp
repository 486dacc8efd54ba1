// Widgets that move others: drag handles that carry their frame (or
// themselves) with the pointer and keep it on screen, and auto-arrange
// containers that close the gaps of hidden children and hide when empty.

#include "app/input_mouse.h"
#include "ui/widgets/ui_autoarrange.h"
#include "ui/widgets/ui_drag_widget.h"
#include "widget_kinds_fixture.h"

namespace widget_arrange_test {

using ui::UIWidget;
using ui_test::WidgetKindTest;

class ArrangeTest : public WidgetKindTest {
 protected:
  // The current drag is static and would outlast the widget it points to, so it is cleared before
  // the base class tears the rest down.
  void TearDown() override {
    ui::UIDragWidget::ClearCurrentDrag();
    WidgetKindTest::TearDown();
  }
  // The mouse hub's pointer and left button, as the drag handles read them.
  void Hub(const math::Vec2& p, bool down) {
    input::Mouse& mouse = input::Mouse::Instance();
    // The move comes first, so a button change is recorded at the new point.
    mouse.OnMove(p);
    // Button events are sent on a change alone. Calling Hub again with the button held is
    // therefore a plain move and not a second press.
    if (down && !mouse.GetPointer(0).buttons[0].down) mouse.OnButtonDown(0);
    if (!down && mouse.GetPointer(0).buttons[0].down) mouse.OnButtonUp(0, 0);
  }
};

// ---------------------------------------------------------------- drag handles

constexpr const char* kDrag = R"lua({ Name = "P", Pos = { 0.1, 0.1 }, Size = { 0.6, 0.6 }, Children = {
  { Name = "Frame", Pos = { 0.1, 0.1 }, Size = { 0.3, 0.2 }, Children = {
      { Name = "Grip", Type = "Drag", Pos = { 0, 0 }, Size = { 0.1, 0.05 }, CanDrag = 1,
        StartDragScript = "DragStarted()", EndDragScript = "DragEnded()" } } },
  { Name = "Loose", Type = "Drag", Pos = { 0.5, 0.5 }, Size = { 0.05, 0.05 } } } })lua";

// The frame lies at 0.1 in a panel at 0.1, so its screen position is (0.2, 0.2), and the grip
// covers 0.2 to 0.3 by 0.2 to 0.25. All presses at (0.22, 0.22) hit the grip.
TEST_F(ArrangeTest, AHandleCarriesItsFrameWithThePointer) {
  auto* grip = LoadOne<ui::UIDragWidget>(kDrag, "Grip");
  ASSERT_NE(grip, nullptr);
  EXPECT_FALSE(grip->CanDrag()) << "a handle moves its target, not itself";
  UIWidget* frame = grip->GetParent();
  UIWidget* panel = frame->GetParent();
  // Before its first tick a handle knows no target: a press starts nothing.
  Press({0.22f, 0.22f});
  EXPECT_EQ(ui::UIDragWidget::GetCurrentDrag(), nullptr);
  Release({0.22f, 0.22f});
  // A tick of no time is enough for the handles to find their targets.
  panel->Tick(0.0f);
  EXPECT_EQ(grip->GetDragTarget(), frame);
  EXPECT_EQ(dynamic_cast<ui::UIDragWidget*>(panel->FindChild("Loose"))->GetDragTarget(), panel->FindChild("Loose"))
      << "a handle straight inside its panel moves itself";

  Press({0.22f, 0.22f}, 1);
  EXPECT_EQ(ui::UIDragWidget::GetCurrentDrag(), nullptr) << "not with the right button";
  Release({0.22f, 0.22f}, 1);
  // The hub must report the button down before the press is routed, because the handle reads
  // pointer and button from the hub when it ticks.
  Hub({0.22f, 0.22f}, true);
  Press({0.22f, 0.22f});
  EXPECT_EQ(ui::UIDragWidget::GetCurrentDrag(), frame);
  EXPECT_EQ(scripts_.lines, std::vector<std::string>{"DragStarted()"});
  Hub({0.42f, 0.32f}, true);
  // The pointer went from (0.22, 0.22) to (0.42, 0.32), so the frame moves by the same (0.2, 0.1),
  // from (0.2, 0.2) to (0.4, 0.3).
  panel->Tick(0.1f);
  EXPECT_NEAR(frame->GetPosition().x, 0.4f, 1e-5f);
  EXPECT_NEAR(frame->GetPosition().y, 0.3f, 1e-5f);
  // Against the edge: the frame stays whole on the screen.
  Hub({0.99f, -0.5f}, true);
  // Unlimited, the frame would go to (0.97, -0.52). Its size of 0.3 limits x to 1 - 0.3 = 0.7, and
  // y stops at 0.
  panel->Tick(0.1f);
  EXPECT_NEAR(frame->GetPosition().x, 0.7f, 1e-5f);
  EXPECT_NEAR(frame->GetPosition().y, 0.0f, 1e-5f);
  // Both paths hear of the release, the hub and the manager's routing, and the end script must
  // still run just once.
  Hub({0.99f, -0.5f}, false);
  Release({0.99f, 0.0f});
  panel->Tick(0.1f);
  EXPECT_EQ(ui::UIDragWidget::GetCurrentDrag(), nullptr);
  EXPECT_EQ(scripts_.lines, (std::vector<std::string>{"DragStarted()", "DragEnded()"}));
}

// A target 1.5 wide can't have both edges within the screen. The limit for the right edge wins: 1
// - 1.5 = -0.5, although the pointer's move of 0.25 would put the left edge at 0.25.
TEST_F(ArrangeTest, ATargetWiderThanTheScreenEndsAtItsFarEdge) {
  auto* grip = LoadOne<ui::UIDragWidget>(R"({ Name = "P", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {
    { Name = "Wide", Pos = { 0, 0.1 }, Size = { 1.5, 0.2 }, Children = {
        { Name = "Grip", Type = "Drag", Pos = { 0, 0 }, Size = { 0.1, 0.05 } } } } } })",
                                         "Grip");
  ASSERT_NE(grip, nullptr);
  grip->GetRoot()->Tick(0.0f);
  Hub({0.05f, 0.12f}, true);
  Press({0.05f, 0.12f});
  Hub({0.3f, 0.12f}, true);
  grip->GetRoot()->Tick(0.1f);
  EXPECT_NEAR(grip->GetParent()->GetPosition().x, -0.5f, 1e-5f);
}

// ---------------------------------------------------------------- auto-arrange

std::string Column(const char* method) {
  // Three children 0.1 high with gaps of 0.05 fill a span from 0 to 0.4, less than the container's
  // 0.5. The expected positions below come from this span and not from the container's height.
  return std::string(R"({ Name = "P", Size = { 1, 1 }, Children = {
    { Name = "A", Type = "AutoArrange", Pos = { 0, 0.1 }, Size = { 0.2, 0.5 }, AlignMethod = ")") +
         method + R"(", Children = {
        { Name = "One", Pos = { 0, 0 }, Size = { 0.2, 0.1 } },
        { Name = "Two", Pos = { 0, 0.15 }, Size = { 0.2, 0.1 } },
        { Name = "Three", Pos = { 0, 0.3 }, Size = { 0.2, 0.1 } } } } } })";
}

TEST_F(ArrangeTest, HidingAChildClosesItsGap) {
  auto* a = LoadOne<ui::UIAutoarrangeWidget>(Column("Begin"), "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetMethod(), ui::UIAutoArrange::kBegin) << "capitals select the same method";
  EXPECT_NEAR(a->FindChild("Three")->GetRelativePos().y, 0.3f, 1e-5f) << "the file's layout to begin with";
  // The change of visibility arranges the children at once, without a tick. Three moves up to 0.1
  // + 0.05 = 0.15, behind One and its gap.
  a->FindChild("Two")->SetVisible(false);
  EXPECT_NEAR(a->FindChild("Three")->GetRelativePos().y, 0.15f, 1e-5f);
  EXPECT_NEAR(a->FindChild("Two")->GetRelativePos().y, 0.15f, 1e-5f) << "a hidden child keeps its place";
  // Two kept its place while hidden, and Three goes back to its position in the file, so hiding
  // and showing leaves no drift.
  a->FindChild("Two")->SetVisible(true);
  EXPECT_NEAR(a->FindChild("Three")->GetRelativePos().y, 0.3f, 1e-5f);
}

TEST_F(ArrangeTest, AnEmptyContainerHidesAndOneChildComesBackCentred) {
  for (const char* method : {"expand", "middle"}) {
    SCOPED_TRACE(method);
    auto* a = LoadOne<ui::UIAutoarrangeWidget>(Column(method), "A");
    ASSERT_NE(a, nullptr);
    // Hiding the last visible child hides the container as well.
    for (const char* child : {"One", "Two", "Three"}) a->FindChild(child)->SetVisible(false);
    EXPECT_FALSE(a->IsVisible());
    // The child's own SetVisible brings the container back. A single child is centred by both
    // methods: (0.4 - 0.1) / 2 = 0.15.
    a->FindChild("Three")->SetVisible(true);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_NEAR(a->FindChild("Three")->GetRelativePos().y, 0.15f, 1e-5f) << "the middle of the span 0 .. 0.4";
    // Each round loads its own panel; the container found in this one must not be used after this.
    UI().DeleteAllPanels();
  }
}

TEST_F(ArrangeTest, EndPacksAgainstTheSpansEndAndUnknownWordsExpand) {
  auto* a = LoadOne<ui::UIAutoarrangeWidget>(Column("end"), "A");
  ASSERT_NE(a, nullptr);
  a->FindChild("Three")->SetVisible(false);
  UIWidget* two = a->FindChild("Two");
  // Two moves to 0.3 so that it ends at 0.4. One then sits above it with the gap of 0.05 between
  // them: 0.3 - 0.05 - 0.1 = 0.15.
  EXPECT_NEAR(two->GetRelativePos().y + two->GetSize().y, 0.4f, 1e-5f);
  EXPECT_NEAR(a->FindChild("One")->GetRelativePos().y, 0.15f, 1e-5f) << "its gap before kept";
  UI().DeleteAllPanels();

  // A word that names no method falls back to expand instead of failing the load.
  auto* spread = LoadOne<ui::UIAutoarrangeWidget>(Column("sideways"), "A");
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->GetMethod(), ui::UIAutoArrange::kExpand);
  spread->FindChild("Two")->SetVisible(false);
  // With two children left, the first stays at the span's start and the last at its end, 0.4 - 0.1
  // = 0.3, and the free 0.2 lies between them.
  EXPECT_NEAR(spread->FindChild("Three")->GetRelativePos().y, 0.3f, 1e-5f) << "two spread over the whole span";
  EXPECT_NEAR(spread->FindChild("One")->GetRelativePos().y, 0.0f, 1e-5f);
}

}  // namespace widget_arrange_test
