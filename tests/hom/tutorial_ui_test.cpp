// The tutorial's message box: placed beside a widget on the side with more
// room and the margin between them, at coordinates (fractions below 1,
// pixels of the virtual screen from 1), kept inside the view, bad places
// logged; the abort button and skip box hidden when the step may not end the
// tutorial; a "keyword" end condition that holds closes it; the skip box
// checked at the close ends the tutorial at the step's end; an engine popup
// with a dimmer hides the box and holds its clicks, a toast without one does
// not.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/tutorial.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/progress/hom_tutorial.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace tutorial_ui_test {

namespace {

using hom::HOMTutorialUI;
using testing_util::LogCapture;
constexpr float kPixel = 1.0f / 1366.0f;

class TutorialUITest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    ResetScreens();
    // The message box is 0.3 wide and 0.2 high; two targets, one in each
    // half of the screen.
    Write("ui/tutorial.ui",
          "Panel = { Name = 'tutorial', Pos = { 0.0, 0.0 }, Size = { 0.3, 0.2 }, Children = {"
          " { Name = 'main_panel', Pos = { 0, 0 }, Size = { 0.3, 0.2 }, Children = {"
          "   { Name = 'TextBubble', Pos = { 0.01, 0.01 }, Size = { 0.28, 0.1 } },"
          "   { Name = 'close_btn', Pos = { 0.2, 0.15 }, Size = { 0.08, 0.04 } },"
          "   { Name = 'abort_btn', Pos = { 0.1, 0.15 }, Size = { 0.08, 0.04 } },"
          "   { Name = 'abort_check', Type = 'CheckBox', Pos = { 0.01, 0.15 }, Size = { 0.02, 0.04 } } } } } }");
    Write("ui/targets.ui",
          "Panel = { Name = 'targets', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
          " { Name = 'east', Pos = { 0.8, 0.5 }, Size = { 0.1, 0.1 } },"
          " { Name = 'west', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 } } } }");
    ASSERT_NE(ui::UIManager::Instance().LoadPanel("ui/tutorial.ui"), nullptr);
    ASSERT_NE(ui::UIManager::Instance().LoadPanel("ui/targets.ui"), nullptr);
    record_.Name = "STEP";
    record_.Message = "TUT_TEXT";
  }
  void TearDown() override {
    ResetScreens();
    RoomTest::TearDown();
  }
  static void ResetScreens() {
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  }
  // The message of the record, opened; its box's top-left corner.
  std::unique_ptr<HOMTutorialUI> Opened() {
    auto message = std::make_unique<HOMTutorialUI>(&record_, "tutorial");
    message->Open("", "");
    return message;
  }
  static math::Vec2 Corner(const HOMTutorialUI& message) {
    return message.messageBox ? message.messageBox->GetPosition() : math::Vec2{-1.0f, -1.0f};
  }

  tutorial::TutorialInfo record_;
};

}  // namespace

TEST_F(TutorialUITest, BesideAWidgetTheBoxTakesTheSideWithMoreRoomAndTheMargin) {
  struct Case {
    const char* pos;
    float marginX, marginY;
    float x, y;
  };
  const Case cases[] = {
      // East lies in the right half and the lower half: the box goes left
      // of it and above it.
      {"ui[targets|east]", 0.02f, 0.05f, 0.8f - 0.3f - 0.02f, 0.5f - 0.2f - 0.05f},
      // West: right of it and below it; a margin of 1 or more is pixels.
      {"ui[targets:west]", 27.32f, 38.4f, 0.1f + 0.1f + 0.02f, 0.1f + 0.1f + 0.05f},
      // No margin below 0.
      {"ui[targets|west]", -1.0f, -1.0f, 0.2f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    record_.MessagePos = c.pos;
    record_.MessageX = c.marginX;
    record_.MessageY = c.marginY;
    auto message = Opened();
    ASSERT_NE(message->messageBox, nullptr);
    EXPECT_NEAR(Corner(*message).x, c.x, kPixel);
    EXPECT_NEAR(Corner(*message).y, c.y, kPixel);
    message->Close("");
  }
}

TEST_F(TutorialUITest, CoordinatesAreFractionsBelowOneAndPixelsAboveAndTheBoxStaysInView) {
  struct Case {
    float mx, my;
    float x, y;
  };
  const Case cases[] = {
      {0.3f, 0.25f, 0.3f, 0.25f},
      {240.0f, 192.0f, 240.0f / 1366.0f, 0.25f},
      // Past the right and bottom edges: moved back until the box fits.
      {0.9f, 700.0f, 0.7f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mx);
    record_.MessageX = c.mx;
    record_.MessageY = c.my;
    auto message = Opened();
    EXPECT_NEAR(Corner(*message).x, c.x, kPixel);
    EXPECT_NEAR(Corner(*message).y, c.y, 1.0f / 768.0f);
    message->Close("");
    EXPECT_NEAR(Corner(*message).x, 0.0f, kPixel) << "put back where the panel has it";
  }
}

TEST_F(TutorialUITest, ABadPlaceIsLoggedAndTheBoxStaysWhereThePanelPutsIt) {
  struct Case {
    const char* pos;
    const char* line;
  };
  const Case cases[] = {
      {"east", "Incorrect MessagePos data: east"},
      {"ui[targets]", "Incorrect Panel and Widget naming convention for MessagePos data: ui[targets]"},
      {"ui[nowhere|east]", "Failed to get panel for MessagePos data: ui[nowhere|east]"},
      {"ui[targets|north]", "Failed to get widget for MessagePos data: ui[targets|north]"},
      {"item[ghost]", "Failed to get room item for MessagePos data: item[ghost]"},
      {"star[east]", "Unrecognized MessagePos data: star[east]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    LogCapture log;
    record_.MessagePos = c.pos;
    auto message = Opened();
    EXPECT_TRUE(log.Contains(c.line, MSG_BADDATA));
    EXPECT_NEAR(Corner(*message).x, 0.0f, kPixel);
    message->Close("");
  }
}

TEST_F(TutorialUITest, AStepThatMayNotEndTheTutorialShowsNeitherAbortNorSkip) {
  for (bool disabled : {false, true}) {
    SCOPED_TRACE(disabled);
    record_.DisableAbort = disabled;
    auto message = Opened();
    ASSERT_NE(message->abortButton, nullptr);
    ASSERT_NE(message->skipBox, nullptr);
    EXPECT_EQ(message->abortButton->IsVisible(), !disabled);
    EXPECT_EQ(message->skipBox->IsVisible(), !disabled);
    ASSERT_NE(message->text, nullptr);
    EXPECT_EQ(message->text->GetTextString(), "TUT_TEXT");
    // Its close button asks to close.
    EXPECT_FALSE(message->closeRequested);
    message->closeButton->FireEvent(ui::UIWidget::kEventLmbRelease);
    EXPECT_TRUE(message->closeRequested);
    message->Close("");
  }
}

TEST_F(TutorialUITest, AKeywordThatHoldsClosesItAndTheSkipBoxEndsTheTutorial) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  record_.EndConditions = tutorial::ParseConditions("keyword[door_open]");
  auto message = Opened();
  message->Tick(0.1f);
  EXPECT_FALSE(message->closeRequested);
  store.SetKeywordList("door_open", false, nullptr, true);
  message->Tick(0.1f);
  EXPECT_TRUE(message->closeRequested) << "closed on the next tick";

  // The skip box checked when the message closes: the running tutorial
  // ends at the step's end; unchecked, it goes on.
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked);
    hom::HOMTutorial running(nullptr, "game");
    ASSERT_EQ(hom::HOMTutorial::Current(), &running);
    auto next = Opened();
    ASSERT_NE(next->skipBox, nullptr);
    next->skipBox->SetChecked(checked);
    next->Close("");
    EXPECT_EQ(running.IsFinishRequested(), checked);
  }
}

TEST_F(TutorialUITest, OnlyAnEnginePopupWithADimmerHidesTheBox) {
  Write("ui/toast.ui", "Panel = { Name = 'toast', Pos = { 0.7, 0.0 }, Size = { 0.3, 0.1 } }");
  Write("ui/question.ui", "Panel = { Name = 'question', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 } }");
  HOMPopupManager& popups = HOMPopupManager::Instance();
  gameflow::UIPopup* toast = popups.RegisterPopup("ui/toast.ui", nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(toast, nullptr);
  toast->noDimmer = true;
  ASSERT_NE(popups.RegisterPopup("ui/question.ui", nullptr, nullptr, nullptr, nullptr), nullptr);
  auto message = Opened();
  ui::UIWidget* panel = message->GetPanel();
  ASSERT_NE(panel, nullptr);
  message->Tick(0.1f);
  ASSERT_TRUE(panel->IsVisible());

  ASSERT_NE(popups.OpenPopup("toast", true, false), nullptr);
  gameflow::UIPopupManager::Instance().Update();
  popups.Tick(0.1f);
  ASSERT_EQ(popups.GetVisibleEnginePopups(), 1);
  message->Tick(0.1f);
  EXPECT_TRUE(panel->IsVisible()) << "the toast leaves the box in view";
  EXPECT_FALSE(message->OnSceneClick({0.95f, 0.95f}, false)) << "a click beside the box closes it as without the toast";
  EXPECT_TRUE(message->closeRequested);
  message->closeRequested = false;

  ASSERT_NE(popups.OpenPopup("question", true, false), nullptr);
  gameflow::UIPopupManager::Instance().Update();
  popups.Tick(0.1f);
  message->Tick(0.1f);
  EXPECT_FALSE(panel->IsVisible()) << "a popup with a dimmer hides it";
  EXPECT_FALSE(message->OnSceneClick({0.95f, 0.95f}, false));
  EXPECT_FALSE(message->closeRequested) << "nor does a click go to it";

  popups.ClosePopup("question", true);
  gameflow::UIPopupManager::Instance().Update();
  popups.Tick(0.1f);
  message->Tick(0.1f);
  EXPECT_TRUE(panel->IsVisible()) << "back once the question goes, the toast still shown";
}

}  // namespace tutorial_ui_test
