// Panels built in code: the add operations, their default sizes and the
// fitting, an existing panel reused, handlers dropped with the code panel;
// and the notify panel: the log lines it shows, one at a time with its
// "more..." button, lines from other threads taken in on the main thread,
// and opening and closing.

#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "common/log_capture.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_code_panel.h"
#include "ui/widgets/ui_notify_panel.h"
#include "ui_core_fixture.h"

namespace code_panel_test {

using ui::UICodePanel;
using ui::UINotifyPanel;
using ui::UIWidget;

// Builds panels through UICodePanel and checks the widgets, sizes and handlers that result, then
// drives the one shared UINotifyPanel. Positions and sizes are fractions of the 800 x 600 screen.
// Clicks are either fired straight at a widget or sent to a screen point, which also tests where
// the widget can be hit. Log lines reach the notify panel through OnLogLine and wait there until
// the next UI tick, which shows them, so a test must tick before it looks at the text.
class CodePanelTest : public ui_test::UICoreTest {};

TEST_F(CodePanelTest, AddsAreFoundAgainByNameAndUseTheDefaultSize) {
  UICodePanel code;
  UIWidget* panel = code.Create("Tools", {0.1f, 0.1f}, nullptr);
  ASSERT_NE(panel, nullptr);
  int clicks = 0;
  UIWidget* button = code.AddButton("Go", "Go", {0.0f, 0.0f}, {-1.0f, -1.0f},
                                    UIWidget::EventHandler([&](int32_t, UIWidget*) { ++clicks; }));
  ASSERT_NE(button, nullptr);
  // A size of -1 asks for the default, here 200 by 15 pixels.
  EXPECT_NEAR(button->GetSize().x, 200.0f / 800.0f, 1e-6f);
  EXPECT_NEAR(button->GetSize().y, 15.0f / 600.0f, 1e-6f);
  EXPECT_EQ(button->GetText(), "Go");
  // The name decides: a second add under "Go" returns the first button and ignores the new text,
  // place, size and handler. The click below still reaches the first handler.
  UIWidget* again = code.AddButton("Go", "Other", {0.2f, 0.2f}, {0.1f, 0.1f}, UIWidget::EventHandler());
  EXPECT_EQ(again, button);
  EXPECT_EQ(button->GetText(), "Go") << "the first button is unchanged";
  EXPECT_EQ(code.GetWidgets().size(), 1u);
  button->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(clicks, 1);
  UIWidget* label = code.AddText("L", "label", {0.0f, 0.05f}, {-1.0f, -1.0f});
  UIWidget* entry = code.AddEntry("E", {0.0f, 0.1f}, {0.1f, 0.02f}, UIWidget::EventHandler());
  ASSERT_NE(label, nullptr);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(label->IsEditable());
  EXPECT_TRUE(entry->IsEditable());
}

// A check box takes its image's pixel size (16 x 16: 0.02 x 0.027 of the
// 800 x 600 screen) and is ticked and unticked where the player clicks it.
TEST_F(CodePanelTest, ACheckBoxHasItsImagesSizeAndTogglesWhereClicked) {
  WritePng("framework/checked.png", 16, 16, 0xFF00FF00u);
  WritePng("framework/unchecked.png", 16, 16, 0xFF808080u);
  UICodePanel code;
  UIWidget* panel = code.Create("Tools", {0.1f, 0.1f}, nullptr);
  ASSERT_NE(panel, nullptr);
  std::vector<bool> clicked;
  UIWidget* box = code.AddCheckBox("Snap", {0.05f, 0.05f}, UIWidget::EventHandler([&](int32_t, UIWidget*) {
                                     // The state is read inside the handler, so the expected
                                     // values also show that the box has toggled before its
                                     // handler runs.
                                     clicked.push_back(panel->FindCheckBox("Snap")->IsChecked());
                                   }),
                                   false);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(panel->FindCheckBox("Snap"), box);
  EXPECT_NEAR(box->GetSize().x, 16.0f / 800.0f, 1e-6f);
  EXPECT_NEAR(box->GetSize().y, 16.0f / 600.0f, 1e-6f);
  // The reported position is on the screen: the panel's 0.1 plus the box's own 0.05.
  EXPECT_NEAR(box->GetPosition().x, 0.15f, 1e-6f);
  // The player clicks twice inside its 16-pixel image, then beside it.
  const math::Vec2 inside = box->GetPosition() + math::Vec2{4.0f / 800.0f, 12.0f / 600.0f};
  HubClick(inside);
  HubClick(inside);
  HubClick(inside + math::Vec2{0.02f, 0.0f});
  EXPECT_EQ(clicked, (std::vector<bool>{true, false}));
}

TEST_F(CodePanelTest, FittingAnEmptyPanelGivesOneCellAndItsMargins) {
  UICodePanel code;
  UIWidget* panel = code.Create("Empty", {0.0f, 0.0f}, nullptr);
  ASSERT_NE(panel, nullptr);
  code.FitToContent();
  const math::Vec2 s = code.GetSpacing(), i = code.GetItemSize();
  // With nothing inside, the panel is one default item plus the spacing on both sides.
  EXPECT_NEAR(panel->GetSize().x, 2.0f * s.x + i.x, 1e-6f);
  EXPECT_NEAR(panel->GetSize().y, 2.0f * s.y + i.y, 1e-6f);
  EXPECT_TRUE(panel->IsVisible());
  code.AddText("Far", "x", {0.5f, 0.4f}, {0.1f, 0.1f});
  code.FitToContent();
  // With a widget, its far edge sets the size and no margin is added: 0.5 + 0.1 across and 0.4 +
  // 0.1 down.
  EXPECT_NEAR(panel->GetSize().x, 0.6f, 1e-6f);
  EXPECT_NEAR(panel->GetSize().y, 0.5f, 1e-6f);
}

TEST_F(CodePanelTest, AnExistingPanelIsMovedAndReused) {
  UIWidget* existing = Add(nullptr, "Shared", {0.0f, 0.0f}, {0.2f, 0.2f});
  testing_util::LogCapture log;
  UICodePanel code;
  EXPECT_EQ(code.Create("Shared", {0.3f, 0.4f}, nullptr), existing);
  EXPECT_EQ(log.Count("Panel already exists!"), 1u);
  EXPECT_NEAR(existing->GetPosition().x, 0.3f, 1e-6f);
  EXPECT_NEAR(existing->GetPosition().y, 0.4f, 1e-6f);
}

TEST_F(CodePanelTest, APanelThatStaysLosesTheHandlersOfTheCodePanel) {
  int clicks = 0;
  UIWidget* button = nullptr;
  {
    // The inner scope destroys the code panel before the click. Its widgets stay with the UI, so
    // the button pointer remains valid, but the handler, which holds a reference to a local
    // variable, must be gone.
    UICodePanel code;
    code.Create("Stays", {0.0f, 0.0f}, nullptr);
    button = code.AddButton("B", "b", {0.0f, 0.0f}, {-1.0f, -1.0f},
                            UIWidget::EventHandler([&](int32_t, UIWidget*) { ++clicks; }));
  }
  ASSERT_NE(UI().FindWidget("B"), nullptr) << "the panel stays on screen";
  button->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(clicks, 0);
}

class NotifyPanelTest : public ui_test::UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    MakeApp();
  }
  void TearDown() override {
    // The instance outlives each test, so it is closed while the UI still exists; otherwise it
    // would carry an open panel into the next test.
    UINotifyPanel::Instance().Close();
    UICoreTest::TearDown();
  }
  // Calls the log callback directly, passing the instance as its user pointer, so these lines
  // don't depend on the log itself.
  static void Send(uint32_t level, const std::string& text) {
    UINotifyPanel::OnLogLine(level, text.c_str(), &UINotifyPanel::Instance());
  }
};

TEST_F(NotifyPanelTest, OnlyLinesOfBrokenDataAndFailingScriptsAreShown) {
  struct Row {
    uint32_t level;
    const char* text;
    bool shown;
  };
  // Both level and text count. "a nil value" alone is not enough: the failed call of a global
  // contains it and stays hidden, and so does a warning with just that text.
  const Row rows[] = {
      {MSG_BADDATA, "anything", true},
      {MSG_ERROR, "CreateTexture E_OUTOFMEMORY", true},
      {MSG_ERROR, "other error", false},
      {MSG_SCRIPT, "attempt to index a nil value", true},
      {MSG_SCRIPT, "Unable to parse script file x.lua", true},
      {MSG_SCRIPT, "attempt to call global 'f' (a nil value)", false},
      {MSG_WARNING, "a nil value", false},
  };
  for (const Row& r : rows) EXPECT_EQ(UINotifyPanel::IsWorthShowing(r.level, r.text), r.shown) << r.text;
}

TEST_F(NotifyPanelTest, LinesShowOneAtATimeWithMore) {
  UINotifyPanel& n = UINotifyPanel::Instance();
  ui_test::RecordingServices services;
  n.Open();
  ASSERT_TRUE(n.IsOpen());
  UIWidget* panel = n.GetPanelWidget();
  n.Open();
  EXPECT_EQ(n.GetPanelWidget(), panel) << "opening twice keeps the first panel";
  EXPECT_FALSE(panel->IsVisible());
  Send(MSG_BADDATA, "one");
  Send(MSG_WARNING, "ignored");
  Send(MSG_BADDATA, "two");
  Send(MSG_BADDATA, "three");
  EXPECT_FALSE(panel->IsVisible()) << "taken in on the next tick";
  UI().Tick(0.0f);
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_EQ(n.GetTextWidget()->GetText(), "one");
  EXPECT_TRUE(n.GetMoreWidget()->IsVisible());
  // One sound for the whole batch, although three lines arrived in the same tick.
  EXPECT_EQ(services.sounds, (std::vector<std::string>{"button_press"}));
  // Position plus size reaches 1 on both axes, so the panel sits in the lower right corner.
  EXPECT_NEAR(panel->GetPosition().x + panel->GetSize().x, 1.0f, 1e-6f);
  EXPECT_NEAR(panel->GetPosition().y + panel->GetSize().y, 1.0f, 1e-6f);
  // Two presses go from "one" past "two" to "three". The button hides once no further line waits.
  n.GetMoreWidget()->FireEvent(UIWidget::kEventLmbRelease);
  n.GetMoreWidget()->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(n.GetTextWidget()->GetText(), "three");
  EXPECT_FALSE(n.GetMoreWidget()->IsVisible());
  n.Close();
  EXPECT_FALSE(n.IsOpen());
  EXPECT_EQ(UI().FindWidget(UINotifyPanel::kPanelName), nullptr);
  // Closing a panel that is already closed must do nothing; TearDown relies on this as well.
  n.Close();
}

TEST_F(NotifyPanelTest, LinesLoggedOnOtherThreadsAreShownOnTheMainThread) {
  UINotifyPanel& n = UINotifyPanel::Instance();
  n.Open();
  // This line goes through the real log, so it also shows that Open connects the panel to it. The
  // join makes sure the line was logged before the list is found empty.
  std::thread worker([] { LOG(MSG_BADDATA) << "from a worker"; });
  worker.join();
  EXPECT_TRUE(n.GetMessages().empty()) << "nothing of the UI touched off the main thread";
  UI().Tick(0.0f);
  ASSERT_EQ(n.GetMessages().size(), 1u);
  EXPECT_NE(n.GetTextWidget()->GetText().find("from a worker"), std::string::npos);
}

}  // namespace code_panel_test
