// The game popups' registry over small panel files: one popup a name, shows
// decided by the popup, requests queued while a popup is up, and the close
// widget hiding through the popup manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// One list for the whole process, built on first use. The fixture clears it before and after each
// test, so a test sees only its own calls.
std::vector<std::string>& PopupCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// A popup that logs its hooks and whose answers are plain fields, so a test can change a decision
// between two requests.
class NotePopup : public hom::HOMUIPopup {
 public:
  explicit NotePopup(const std::string& name = "note") : name_(name) {}
  std::string GetName() override { return name_; }
  bool QueuesWhileShown() override { return queues; }
  // Opening without an animation lets "open" be logged inside ShowPopup itself, before any frame
  // has run.
  bool ShowsInstantly() override { return true; }
  bool HidesInstantly() override { return hidesInstantly; }
  void OnSetup(ui::UIWidget*) override { PopupCalls().push_back("setup " + name_); }
  bool OnShow(const std::string& text, int32_t value) override {
    PopupCalls().push_back("show " + text + " " + std::to_string(value));
    return willShow;
  }
  void OnOpen() override { PopupCalls().push_back("open"); }
  // Logs first and then passes the call on, because the base class has closing work of its own
  // that an override would otherwise cut off.
  void OnClose() override {
    PopupCalls().push_back("close");
    HOMUIPopup::OnClose();
  }

  bool queues = false;
  bool willShow = true;
  bool hidesInstantly = false;

 private:
  std::string name_;
};

class GamePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    PopupCalls().clear();
    // The file is named after the popup, which is how its panel is found. The child close_btn is
    // what ends up as closeWidget, so renaming either breaks the tests.
    data_.Write("ui/note.ui",
                "Panel = { Name = 'note', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = { { Name = "
                "'close_btn', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } } } }\n");
  }
  void TearDown() override {
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    PopupCalls().clear();
  }
  static hom::HOMPopupContainer& C() { return hom::HOMPopupContainer::Instance(); }
  // Frames of the engine popups and the UI until the panels stop moving.
  static void Settle() {
    // 120 frames of 1/30 second make four seconds. The engine popups, the UI and the game's popups
    // are stepped in this order within each frame.
    for (int i = 0; i < 120; ++i) {
      gameflow::UIPopupManager::Instance().Update();
      ui::UIManager::Instance().Tick(1.0f / 30.0f);
      HOMPopupManager::Instance().Tick(1.0f / 30.0f);
    }
  }

  testing_util::DataRoot data_;
};

TEST_F(GamePopupTest, ANameRegistersOncePopupsDecideWhetherToShow) {
  auto* note = new NotePopup;
  C().AddPopup(note);
  // A local object can be passed because a second popup of the same name is refused and not taken
  // over. It is not set up either, so only one "setup note" is logged.
  NotePopup second;
  C().AddPopup(&second);  // the caller keeps it
  EXPECT_EQ(C().Count(), 1);
  EXPECT_EQ(C().Find("NOTE")->popup, note);
  ASSERT_NE(note->panel, nullptr);
  ASSERT_NE(note->closeWidget, nullptr);
  EXPECT_EQ(PopupCalls(), (std::vector<std::string>{"setup note"}));

  // A popup that declines is neither shown nor kept waiting; the request is simply gone.
  note->willShow = false;
  C().ShowPopup("note", "x", 2);
  EXPECT_FALSE(note->shown);
  EXPECT_TRUE(C().Find("note")->waiting.empty());
  note->willShow = true;
  C().ShowPopup("note", "y", 3);
  EXPECT_TRUE(note->shown);
  EXPECT_EQ(PopupCalls().back(), "open");
  // A second request while it is up is dropped without the queue switch.
  C().ShowPopup("note", "z", 4);
  EXPECT_TRUE(C().Find("note")->waiting.empty());

  testing_util::LogCapture log;
  C().ShowPopup("nothing");
  EXPECT_TRUE(log.Contains("Cannot find nothing popup!"));
}

TEST_F(GamePopupTest, AQueuedRequestIsShownAfterTheCloseWidgetHidThePopup) {
  auto* note = new NotePopup;
  // With this switch on, a request made while the popup is up is stored instead of dropped.
  note->queues = true;
  C().AddPopup(note);
  C().ShowPopup("note", "first", 1);
  Settle();
  ASSERT_TRUE(note->enginePopup->IsShown());
  C().ShowPopup("note", "second", 2);
  EXPECT_EQ(C().Find("note")->waiting.size(), 1u);
  PopupCalls().clear();
  // The "close" line must be there before any frame runs, while the waiting request is shown only
  // during the Settle that follows.
  note->closeWidget->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(PopupCalls().front(), "close") << "the close hook of the popup manager ran";
  Settle();
  EXPECT_TRUE(C().Find("note")->waiting.empty());
  EXPECT_NE(std::find(PopupCalls().begin(), PopupCalls().end(), "show second 2"), PopupCalls().end());
  EXPECT_TRUE(note->shown);
}

}  // namespace
