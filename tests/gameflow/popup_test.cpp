// The engine popups through the UI manager with small panel files the tests
// write: show and hide requests carried out by the per-frame update, their
// events, the close rules for Escape, and the two stock boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "app/input_keyboard.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using Strings = std::vector<std::string>;
constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {" + children +
         "} }\n";
}
std::string Child(const std::string& name) {
  return "{ Name = '" + name + "', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } },";
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Popups().Reset();
    ui::UIManager::Instance().Reset();
    data_.Write("ui/note.ui", Panel("note", Child("closebutton") + Child("body")));
    data_.Write("ui/plain.ui", Panel("plain", Child("body")));
    data_.Write("ui/Yesno.ui", Panel("Yesno", Child("YesNoText") + Child("YesWidget") + Child("NoWidget")));
    data_.Write("ui/Prompt.ui", Panel("Prompt", Child("namebox") + Child("messagebox") + Child("btn_ok")));
  }
  void TearDown() override {
    Popups().Reset();
    ui::UIManager::Instance().Reset();
  }
  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }

  testing_util::DataRoot data_;
};

TEST_F(PopupTest, RequestsAreCarriedOutByTheNextUpdateWithTheirEvents) {
  Strings events;
  auto record = [](gameflow::UIPopup* p, void* owner, intptr_t what) {
    static_cast<Strings*>(owner)->push_back(std::string(reinterpret_cast<const char*>(what)) + " " + p->name);
  };
  Popups().OnShowRequested.Subscribe(&events, record, reinterpret_cast<intptr_t>("requested"));
  Popups().OnPopupShown.Subscribe(&events, record, reinterpret_cast<intptr_t>("shown"));
  Popups().OnPopupHidden.Subscribe(&events, record, reinterpret_cast<intptr_t>("hidden"));
  // Owners register their popups and set their options.
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  ASSERT_NE(note, nullptr);
  note->closable = true;
  EXPECT_EQ(Popups().ShowPopup("note", true), note);
  EXPECT_FALSE(note->IsShown()) << "nothing changes on screen before the update";
  EXPECT_EQ(Popups().CountVisible(true, nullptr), 1);
  EXPECT_EQ(Popups().CountVisible(false, nullptr), 0);
  Popups().Update();
  EXPECT_TRUE(note->IsShown());
  Popups().HidePopup("NOTE", true);
  EXPECT_TRUE(note->IsShown());
  Popups().Update();
  EXPECT_FALSE(note->IsShown());
  EXPECT_EQ(events, (Strings{"requested note", "shown note", "hidden note"}));
  for (auto* e : {&Popups().OnShowRequested, &Popups().OnPopupShown, &Popups().OnPopupHidden})
    e->Subscribe(&events, nullptr);
}

// Without a start animation the panel is placed on show: where its file
// puts it, even after something moved it while it was hidden.
TEST_F(PopupTest, AShowWithoutAnimationPutsThePanelWhereItsFileDoes) {
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  ASSERT_NE(note, nullptr);
  note->panel->SetAbsPos({0.9f, 0.9f});
  Popups().ShowPopup("note", false);
  Popups().Update();
  ASSERT_TRUE(note->IsShown());
  EXPECT_FLOAT_EQ(note->panel->GetPosition().x, 0.3f);
  EXPECT_FLOAT_EQ(note->panel->GetPosition().y, 0.3f);
}

// Only shown popups that say so count as open (the application holds its
// warnings back while one is): neither a request still waiting nor a popup
// that does not count.
TEST_F(PopupTest, OnlyShownPopupsThatCountAsOpenAreCounted) {
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  gameflow::UIPopup* plain = Popups().RegisterPopup("ui/plain.ui", "");
  note->countsAsOpen = true;
  Popups().ShowPopup("note", true);
  Popups().ShowPopup("plain", true);
  EXPECT_EQ(Popups().CountOpen(), 0) << "requests wait for the update";
  Popups().Update();
  ASSERT_TRUE(note->IsShown() && plain->IsShown());
  EXPECT_EQ(Popups().CountOpen(), 1);
  gameflow::UIPopup* box = Popups().ShowYesNo(u"Sure?", {}, {}, true, u"YES_TXT", u"NO_TXT", false, true);
  ASSERT_NE(box, nullptr);
  Popups().Update();
  EXPECT_EQ(Popups().CountOpen(), 2) << "the box was asked to count";
  Popups().HidePopup("note", true);
  Popups().Update();
  EXPECT_EQ(Popups().CountOpen(), 1);
}

TEST_F(PopupTest, TheDimmerLiesJustBelowTheTopPopupAndFadesOutAfterTheLast) {
  data_.Write("ui/fade_panel.ui", Panel("fade_panel", ""));
  Popups().SetDimmer("ui/fade_panel.ui", true, 0.2f);
  ui::UIWidget* dimmer = Popups().GetDimmer();
  ASSERT_NE(dimmer, nullptr);
  EXPECT_FALSE(dimmer->IsVisible());
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  gameflow::UIPopup* plain = Popups().RegisterPopup("ui/plain.ui", "");
  Popups().ShowPopup("note", true);
  Popups().ShowPopup("plain", true);
  Popups().Update();
  ASSERT_TRUE(note->IsShown() && plain->IsShown());
  ui::UIManager& ui = ui::UIManager::Instance();
  EXPECT_TRUE(dimmer->IsVisible());
  const int32_t top = std::max(ui.GetPanelIndex(note->panel), ui.GetPanelIndex(plain->panel));
  EXPECT_EQ(ui.GetPanelIndex(dimmer) + 1, top) << "just below the top popup";
  Popups().HidePopup("note", true);
  Popups().HidePopup("plain", true);
  Popups().Update();
  EXPECT_TRUE(dimmer->HasMovers()) << "the dimmer fades out";
  for (int i = 0; i < 30 && dimmer->HasMovers(); ++i) ui.Tick(0.05f);
  EXPECT_FALSE(dimmer->IsVisible());
}

// What a player can click next is in the log: a popup once it stands still
// open (not while it moves in, nor again each frame), once it has closed,
// and the dimmer once it has gone; a popup closed before it came to rest
// was never open.
TEST_F(PopupTest, TheLogSaysOnceWhenAPopupStandsOpenHasClosedAndTheDimmerHasGone) {
  data_.Write("ui/fade_panel.ui", Panel("fade_panel", ""));
  Popups().SetDimmer("ui/fade_panel.ui", true, 0.2f);
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  gameflow::UIPopup* plain = Popups().RegisterPopup("ui/plain.ui", "");
  ui::UIManager& ui = ui::UIManager::Instance();
  testing_util::LogCapture log;
  auto told = [&] {
    Strings lines;
    for (const testing_util::LogCapture::Line& l : log.Lines()) {
      size_t at = l.text.find("Popup ");
      if (at == std::string::npos) at = l.text.find("The popups' dimmer");
      if (at == std::string::npos) continue;
      const size_t end = l.text.find("  [", at);
      lines.push_back(l.text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    log.Clear();
    return lines;
  };
  // Moving in: not open yet; at rest: open, said once.
  Popups().ShowPopup("plain", true);
  plain->panel->AddMove(0.0f, 0.2f, {0.0f, 0.0f}, {0.3f, 0.3f});
  Popups().Update();
  ASSERT_TRUE(plain->IsShown());
  EXPECT_EQ(told(), Strings{}) << "still moving in";
  for (int i = 0; i < 30 && plain->panel->HasMovers(); ++i) ui.Tick(0.05f);
  Popups().Update();
  Popups().Update();
  EXPECT_EQ(told(), (Strings{"Popup plain is open"}));
  // Gone before it came to rest: never open, so never closed either.
  Popups().ShowPopup("note", true);
  note->panel->AddMove(0.0f, 0.2f, {0.0f, 0.0f}, {0.3f, 0.3f});
  Popups().Update();
  note->HideNow();
  Popups().Update();
  EXPECT_EQ(told(), Strings{});
  Popups().HidePopup("plain", true);
  Popups().Update();
  EXPECT_EQ(told(), (Strings{"Popup plain is closed"}));
  ui::UIWidget* dimmer = Popups().GetDimmer();
  ASSERT_NE(dimmer, nullptr);
  for (int i = 0; i < 30 && dimmer->HasMovers(); ++i) ui.Tick(0.05f);
  ASSERT_FALSE(dimmer->IsVisible());
  Popups().Update();
  Popups().Update();
  EXPECT_EQ(told(), (Strings{"The popups' dimmer is gone"}));
}

TEST_F(PopupTest, EscapeClosesOnlyAClosableTopPopup) {
  // A popup first asked for by name is loaded and shown at once.
  gameflow::UIPopup* plain = Popups().ShowPopup("plain", true);
  ASSERT_TRUE(plain && plain->IsShown());
  gameflow::UIPopup* top = nullptr;
  EXPECT_FALSE(Popups().CloseTopPopup(false, &top, true)) << "no close button, no cancel widget";
  EXPECT_EQ(top, nullptr);
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  note->closable = true;
  Popups().ShowPopup("note", true);
  Popups().Update();
  EXPECT_TRUE(Popups().CloseTopPopup(true, &top, false));
  EXPECT_EQ(top, note);
  Popups().Update();
  EXPECT_TRUE(note->IsShown()) << "a query closes nothing";
  // A cancel widget's handler takes the close over.
  bool cancelled = false;
  note->SetCancelWidgetByName("body");
  note->SetWidgetCallback("body", [&](int32_t, ui::UIWidget*) { cancelled = true; }, kRelease);
  EXPECT_TRUE(Popups().CloseTopPopup(false, &top, true));
  EXPECT_TRUE(cancelled);
}

TEST_F(PopupTest, ASecondQuestionWaitsForTheFirstAndKeepsItsOwnHandlers) {
  Strings answers;
  auto answer = [&](const char* what) {
    return [&answers, what](int32_t, ui::UIWidget*) { answers.push_back(what); };
  };
  gameflow::UIPopup* box = Popups().ShowYesNo(u"Delete the profile?", answer("delete: yes"), answer("delete: no"),
                                              true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Popups().ShowYesNo(u"Quit?", answer("quit: yes"), answer("quit: no"), true), box);
  EXPECT_EQ(Popups().WaitingQuestions(), 1u);
  Popups().Update();
  ASSERT_TRUE(box->IsShown());
  EXPECT_EQ(box->FindWidget("YesNoText")->GetTextString(), "Delete the profile?");
  // Escape answers No.
  EXPECT_TRUE(Popups().CloseTopPopup(false, nullptr, true));
  EXPECT_EQ(answers, (Strings{"delete: no"}));
  for (int i = 0; i < 3; ++i) Popups().Update();
  EXPECT_EQ(Popups().WaitingQuestions(), 0u);
  ASSERT_TRUE(box->IsShown());
  EXPECT_EQ(box->FindWidget("YesNoText")->GetTextString(), "Quit?");
  Popups().GetYesWidget()->FireEvent(kRelease);
  EXPECT_EQ(answers, (Strings{"delete: no", "quit: yes"}));
  Popups().Update();
  EXPECT_FALSE(box->IsShown());
}

TEST_F(PopupTest, StockBoxesMissingTheirPanelOrWidgetsSayWhy) {
  data_.Write("ui/Yesno.ui", Panel("Yesno", Child("YesNoText") + Child("YesWidget")));
  testing_util::LogCapture log;
  EXPECT_EQ(Popups().ShowYesNo(u"?", {}, {}), nullptr);
  EXPECT_TRUE(log.Contains("The Yes/No box is missing required widgets!"));
  std::filesystem::remove(data_ / "ui/Prompt.ui");
  EXPECT_EQ(Popups().ShowPrompt(u"Title", u"Text", u"OK", {}), nullptr);
  EXPECT_TRUE(log.Contains("No valid prompt box created!"));
}

TEST_F(PopupTest, ThePromptFillsItsWidgetsAndItsButtonAnswers) {
  int pressed = 0;
  gameflow::UIPopup* box =
      Popups().ShowPrompt(u"Saved", u"The game was saved.", u"OK", [&](int32_t, ui::UIWidget*) { ++pressed; }, true);
  ASSERT_NE(box, nullptr);
  Popups().Update();
  ASSERT_TRUE(box->IsShown());
  EXPECT_EQ(box->FindWidget("namebox")->GetTextString(), "Saved");
  EXPECT_EQ(box->FindWidget("messagebox")->GetTextString(), "The game was saved.");
  EXPECT_EQ(box->FindWidget("btn_ok")->GetTextString(), "OK");
  box->FindWidget("btn_ok")->FireEvent(kRelease);
  EXPECT_EQ(pressed, 1);
  Popups().Update();
  EXPECT_FALSE(box->IsShown());
}

// A UI state's panels stay hidden until it is entered, and hide again when
// it is left; Escape with a closable popup up closes the popup first.
TEST_F(PopupTest, AUIStateShowsItsPanelsWhileItRuns) {
  data_.Write("ui/screen.ui", Panel("screen", Child("go")));
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* state = new gameflow::UIState(nullptr, "ui/screen.ui", "", "");
  ASSERT_EQ(flow.RegisterState("screen", state), state);
  ASSERT_EQ(state->GetPanels().size(), 1u);
  ui::UIWidget* panel = state->GetPanels().front();
  EXPECT_FALSE(panel->IsVisible());
  flow.JumpToState("screen");
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_NE(state->FindWidget("go"), nullptr);
  testing_util::LogCapture log;
  EXPECT_EQ(state->FindWidget("gone"), nullptr);
  EXPECT_TRUE(log.Contains("No ui Widget gone exists in the panel/state screen"));

  // Escape closes a closable popup where the dimmer may close popups.
  data_.Write("ui/fade_panel.ui", Panel("fade_panel", ""));
  Popups().SetDimmer("ui/fade_panel.ui", true, 0.1f);
  gameflow::UIPopup* note = Popups().RegisterPopup("ui/note.ui", "closebutton");
  note->closable = true;
  Popups().ShowPopup("note", true);
  Popups().Update();
  ASSERT_TRUE(note->IsShown());
  input::KeyState escape;
  escape.code = gameflow::UIState::kEscapeKey;
  state->OnKeyDown(escape);
  EXPECT_TRUE(Popups().GetHideRequests().Contains("note")) << "Escape closes the popup";
  EXPECT_TRUE(panel->IsVisible());

  state->Exit();
  EXPECT_FALSE(panel->IsVisible());
  flow.Reset();
}

}  // namespace
