// The actions that put something in front of the player: the stock message
// box and yes/no question, game popups, and the dialog, story, reward,
// interaction, video and teleport-hint screens, which fakes of their owners
// stand for (or nothing, as before those screens exist).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/action_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_dialog.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_overlay.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_progress_services.h"
#include "overlay_fakes.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace room_test {

namespace {

using overlay_test::TestOverlay;
using testing_util::LogCapture;
using Strings = std::vector<std::string>;
// The event the tests fire at a widget to press it; a button answers on release.
constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

// The framework UI's screens: each request is written down; a dialog or an
// interaction is a test overlay of its type, named after the request.
class FakeFrameworkUI : public hom::HOMFrameworkUIServices {
 public:
  // The fake registers itself for as long as it lives, so a test gets the screens by declaring one
  // and loses them at the end of its scope. A test that declares none runs its actions without
  // that service.
  FakeFrameworkUI() { Install(this); }
  ~FakeFrameworkUI() override { Uninstall(this); }
  hom::HOMOverlay* CreateDialog(hom::HOMRoom*, const std::string& argument, const std::string& name,
                                hom::HOMItem* hideItem) override {
    // The hidden item is written down when there is one, as in "dialog intro keeper_talk hiding
    // keeper", so a test can tell the two dialog commands apart.
    calls.push_back("dialog " + name + " " + argument + (hideItem ? " hiding " + hideItem->Name : ""));
    return new TestOverlay(name, hom::HOMOverlay::kTypeDialog);
  }
  hom::HOMOverlay* CreateInteraction(hom::HOMRoom*, const std::string& scene) override {
    calls.push_back("interaction " + scene);
    // The scene "missing" stands for one that cannot be made: the request is still recorded, but
    // the caller gets null.
    return scene == "missing" ? nullptr : new TestOverlay(scene, hom::HOMOverlay::kTypeInteraction);
  }
  bool ShowReward(const std::string& item, const std::string& text, int32_t count, hom::HOMRoom*) override {
    calls.push_back("reward " + item + " '" + text + "' x" + std::to_string(count));
    return true;
  }
  Strings calls;
};

class FakeStories : public hom::HOMProgressServices {
 public:
  FakeStories() { Install(this); }
  ~FakeStories() override { Uninstall(this); }
  // Empty arguments keep their commas in the record: an epilogue without further arguments reads
  // "story epilogue,, fading out".
  hom::HOMOverlay* CreateStory(hom::HOMRoom*, const std::string& first, const std::string& second,
                               const std::string& third, bool fadeOut) override {
    calls.push_back("story " + first + "," + second + "," + third + (fadeOut ? " fading out" : ""));
    return new TestOverlay(first, hom::HOMOverlay::kTypeStory);
  }
  Strings calls;
};

class FakeFx : public hom::HOMFxServices {
 public:
  FakeFx() { Install(this); }
  ~FakeFx() override { Uninstall(this); }
  hom::HOMOverlay* CreateVideoOverlay(const std::string& video, const std::string& wrapper,
                                      hom::HOMRoom* room) override {
    calls.push_back("video " + video + " through " + wrapper + (room ? " in a room" : ""));
    // The overlay has the same name whatever the video, so two open videos are listed as "video"
    // twice; the calls tell them apart.
    return new TestOverlay("video", hom::HOMOverlay::kTypeVideo);
  }
  bool RequestTeleportHint(const std::string& list) override {
    calls.push_back("teleport " + list);
    return accepts;
  }
  Strings calls;
  // Set to false, a teleport hint is still recorded but turned down, which the action has to
  // report.
  bool accepts = true;
};

std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {" + children + "} }\n";
}
// The trailing comma lets children be joined by plain concatenation inside the panel's table.
std::string Child(const std::string& name) {
  return "{ Name = '" + name + "', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } },";
}

class OverlayActionTest : public RoomTest {
 protected:
  // The managers are singletons that outlive a test, so they are reset before the layouts are
  // written and again afterwards. NOTE is registered so that an answer's list leaves a line in the
  // journal when it runs.
  void SetUp() override {
    RoomTest::SetUp();
    ResetScreens();
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Write("ui/Yesno.ui",
          Panel("Yesno", Child("YesNoText") + Child("YesWidget") + Child("NoWidget") + Child("close_btn")));
    Write("ui/Prompt.ui", Panel("Prompt", Child("namebox") + Child("messagebox") + Child("btn_ok")));
  }
  // The screens go first, while what the base fixture set up still stands.
  void TearDown() override {
    ResetScreens();
    RoomTest::TearDown();
  }
  // The overlay journal is cleared last, so lines written by overlays as they are torn down do not
  // reach the next test.
  static void ResetScreens() {
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    overlay_test::Journal().clear();
  }
  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
  static gameflow::UIPopup* Box(const char* name) { return Popups().FindPopup(name); }
  // False for a popup that was not found as well as for one that is hidden.
  static bool Shown(const char* name) { return Box(name) && Box(name)->IsShown(); }
  // The popup and the widget must exist, since neither is checked here; the tests assert Shown()
  // first.
  static std::string TextOf(const char* popup, const char* widget) {
    return Box(popup)->FindWidget(widget)->GetTextString();
  }
  // Gives a borrowed view of the action, or null if the factory made another type. It is invalid
  // once the owning pointer is reset.
  static hom::HOMActionStartYesNo* AsYesNo(const std::unique_ptr<hom::HOMAction>& action) {
    return dynamic_cast<hom::HOMActionStartYesNo*>(action.get());
  }
  // The overlays the popup manager took, after its next tick, with their
  // backgrounds.
  static Strings Overlays() {
    // New overlays sit in a queue until the manager ticks, so without this step a request just
    // made would not be listed. In the tests below the latest overlay comes first.
    HOMPopupManager::Instance().Tick(0.01f);
    Strings out;
    for (const auto& e : HOMPopupManager::Instance().GetOverlays())
      out.push_back(e.overlay->GetName() + (e.background.empty() ? "" : " on " + e.background));
    return out;
  }
};

// ---------------------------------------------------------------- prompt

TEST_F(OverlayActionTest, APromptSplitsItsTitleFromItsMessage) {
  TestRoom room;
  struct Case {
    const char* text;
    const char* title;
    const char* message;
  };
  // The title runs from the first opening bracket to the last closing one, and the message is what
  // stands before it. "A [b] c [d]" therefore gives the message "A ", with its space, and the
  // title "b] c [d".
  const Case cases[] = {
      {"START_PROMPT[HINT_TEXT[HINT_TITLE]]", "HINT_TITLE", "HINT_TEXT"},
      {"START_PROMPT[HINT_TEXT]", "", "HINT_TEXT"},
      {"START_PROMPT[A [b] c [d]]", "b] c [d", "A "},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Run(c.text, &room)->done) << c.text;
    // The action is done at once, but the box comes up in the popups' own update. Closing after
    // the button works the same way.
    Popups().Update();
    ASSERT_TRUE(Shown("Prompt")) << c.text;
    EXPECT_EQ(TextOf("Prompt", "namebox"), c.title) << c.text;
    EXPECT_EQ(TextOf("Prompt", "messagebox"), c.message) << c.text;
    EXPECT_EQ(TextOf("Prompt", "btn_ok"), "OK_TXT");
    Box("Prompt")->FindWidget("btn_ok")->FireEvent(kRelease);
    Popups().Update();
    EXPECT_FALSE(Shown("Prompt"));
  }
  LogCapture log;
  EXPECT_TRUE(Run("START_PROMPT", &room)->done);
  EXPECT_EQ(log.Count("START_PROMPT Start Prompt requires at least Var1 set!!"), 1u);
}

// ---------------------------------------------------------------- yes/no

TEST_F(OverlayActionTest, EachAnswerRunsItsOwnListOnTheTargetOrTheRoom) {
  TestRoom room;
  auto* door = new QueueItem(&room);
  door->Name = "door";
  room.GetItems().Add(door);
  struct Case {
    const char* text;
    bool onDoor;
    const char* widget;
    Strings ran;
  };
  // The close button counts as a no. Without a third argument a no still ends the action but runs
  // nothing.
  const Case cases[] = {
      {"START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", false, "YesWidget", {"note yes"}},
      {"START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", false, "NoWidget", {"note no"}},
      {"START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", false, "close_btn", {"note no"}},
      {"START_YESNO[Leave?|NOTE[yes]]", false, "NoWidget", {}},
      {"START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", true, "YesWidget", {"note yes"}},
  };
  for (const Case& c : cases) {
    // Each case compares the whole list of notes, so those of the case before must go.
    Journal().clear();
    std::unique_ptr<hom::HOMAction> action = Run(c.text, &room, c.onDoor ? door : nullptr);
    ASSERT_NE(AsYesNo(action), nullptr);
    EXPECT_FALSE(action->done) << "it waits for the answer";
    EXPECT_TRUE(AsYesNo(action)->waiting);
    Popups().Update();
    ASSERT_TRUE(Shown("Yesno")) << c.text;
    EXPECT_EQ(TextOf("Yesno", "YesNoText"), "Leave?");
    Box("Yesno")->FindWidget(c.widget)->FireEvent(kRelease);
    // The answer ends the action inside the event itself, with no update in between.
    EXPECT_TRUE(action->done) << c.text << " " << c.widget;
    EXPECT_FALSE(AsYesNo(action)->waiting);
    // On the door the list waits in the item's queue for its tick; the
    // room, not in play, runs it at once.
    if (c.onDoor) door->Tick(0.01f);
    EXPECT_EQ(Lines("note"), c.ran) << c.text << " " << c.widget;
    action->Finish();
    action.reset();
    Popups().Update();
    EXPECT_FALSE(Shown("Yesno"));
  }
  LogCapture log;
  EXPECT_TRUE(Run("START_YESNO", &room)->done);
  EXPECT_EQ(log.Count("START_YESNO Start Prompt requires at least Var1 set!!"), 1u);
}

// The question waits for the player, however long, and the holder's end of
// the action takes it back.
TEST_F(OverlayActionTest, AnActionEndedEarlyClosesItsOwnBoxAndHearsNoAnswer) {
  TestRoom room;
  std::unique_ptr<hom::HOMAction> action = Run("START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", &room);
  Popups().Update();
  ASSERT_TRUE(Shown("Yesno"));
  // Ten seconds pass without an answer.
  for (int i = 0; i < 10; ++i) action->Update(1.0f);
  EXPECT_FALSE(action->IsDone()) << "no default run time while the question waits";
  // The widget is fetched while the box is up, so that it can still be pressed after the box and
  // the action have gone.
  ui::UIWidget* yes = Box("Yesno")->FindWidget("YesWidget");
  action->Finish();
  for (int i = 0; i < 3; ++i) Popups().Update();
  EXPECT_FALSE(Shown("Yesno")) << "the box closed with its action";
  action.reset();
  // The action no longer exists here, so a callback still bound to it would reach freed memory.
  yes->FireEvent(kRelease);
  EXPECT_TRUE(Lines("note").empty()) << "an answer after the end reaches nothing";
  // Deleted before the box closed, too.
  action = Run("START_YESNO[Stay?|NOTE[yes]|NOTE[no]]", &room);
  Popups().Update();
  ASSERT_TRUE(Shown("Yesno"));
  yes = Box("Yesno")->FindWidget("YesWidget");
  // Finish() is not called this time: the destructor alone has to cut the callback. The button is
  // pressed before the popups update, while the box has had no chance to close.
  action.reset();
  yes->FireEvent(kRelease);
  EXPECT_TRUE(Lines("note").empty());
  for (int i = 0; i < 3; ++i) Popups().Update();
  EXPECT_FALSE(Shown("Yesno"));
}

// The box is shared: an action takes back only its own question, whether it
// is on the box or still waiting behind another asker's.
TEST_F(OverlayActionTest, AnEndedActionLeavesAnotherAskersQuestionAlone) {
  TestRoom room;
  Strings answers;
  // Another asker's question is on the box; the action's waits behind it.
  ASSERT_NE(Popups().ShowYesNo(u"Quit?", [&](int32_t, ui::UIWidget*) { answers.push_back("quit: yes"); }, {}), nullptr);
  Popups().Update();
  std::unique_ptr<hom::HOMAction> action = Run("START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", &room);
  // The count covers questions behind the box, so "Quit?", which is on it, is not included.
  EXPECT_EQ(Popups().WaitingQuestions(), 1u);
  // Ending the action must find its question in the queue. Closing whatever the box shows would
  // take away "Quit?" instead.
  action->Finish();
  action.reset();
  EXPECT_EQ(Popups().WaitingQuestions(), 0u) << "the waiting question left the queue";
  for (int i = 0; i < 3; ++i) Popups().Update();
  ASSERT_TRUE(Shown("Yesno")) << "the other asker's box stays";
  EXPECT_EQ(TextOf("Yesno", "YesNoText"), "Quit?");
  Box("Yesno")->FindWidget("YesWidget")->FireEvent(kRelease);
  EXPECT_EQ(answers, Strings{"quit: yes"});
  for (int i = 0; i < 3; ++i) Popups().Update();
  EXPECT_FALSE(Shown("Yesno")) << "nothing of the ended action's question comes up";

  // The action's question on the box; the other asker's waits behind it and
  // comes up once the ended action's box has gone.
  action = Run("START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", &room);
  Popups().Update();
  // A question that has to wait also returns a popup, so a non-null result does not mean that it
  // is showing.
  ASSERT_NE(Popups().ShowYesNo(u"Quit?", [&](int32_t, ui::UIWidget*) { answers.push_back("quit: again"); }, {}),
            nullptr);
  action->Finish();
  // Several updates are needed, since the ended action's box has to close before the waiting
  // question can take its place.
  for (int i = 0; i < 5; ++i) Popups().Update();
  ASSERT_TRUE(Shown("Yesno"));
  EXPECT_EQ(TextOf("Yesno", "YesNoText"), "Quit?");
  action.reset();
  EXPECT_TRUE(Shown("Yesno")) << "deleting the finished action closes nothing more";
  Box("Yesno")->FindWidget("YesWidget")->FireEvent(kRelease);
  EXPECT_EQ(answers, (Strings{"quit: yes", "quit: again"}));
  for (int i = 0; i < 3; ++i) Popups().Update();

  // The action's box went unanswered, and another asker's question took the
  // box before the action heard of it: ending the action leaves that one.
  action = Run("START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", &room);
  Popups().Update();
  // The box is hidden while the action gets no update, so it still believes that its question is
  // open when "Save?" takes the box.
  Popups().HideAll(false);
  Popups().Update();
  ASSERT_NE(Popups().ShowYesNo(u"Save?", [&](int32_t, ui::UIWidget*) { answers.push_back("save: yes"); }, {}), nullptr);
  Popups().Update();
  // The action has to recognise that the box now holds another question. Going by the popup's name
  // would not do, because both use "Yesno".
  action->Finish();
  action.reset();
  for (int i = 0; i < 3; ++i) Popups().Update();
  ASSERT_TRUE(Shown("Yesno"));
  EXPECT_EQ(TextOf("Yesno", "YesNoText"), "Save?");
  Box("Yesno")->FindWidget("YesWidget")->FireEvent(kRelease);
  EXPECT_EQ(answers.back(), "save: yes");
  EXPECT_TRUE(Lines("note").empty());
}

// Every popup closing with the screen takes the box away unanswered: the
// action ends and runs neither list.
TEST_F(OverlayActionTest, ABoxClosedByOthersEndsTheActionWithoutAnAnswer) {
  TestRoom room;
  std::unique_ptr<hom::HOMAction> action = Run("START_YESNO[Leave?|NOTE[yes]|NOTE[no]]", &room);
  Popups().Update();
  ASSERT_TRUE(Shown("Yesno"));
  // Hiding everything gives no answer, so neither list may run.
  Popups().HideAll(false);
  Popups().Update();
  ASSERT_FALSE(Shown("Yesno"));
  // The action learns of the lost box in its own update. Without that check it would wait forever,
  // as no answer can come any more.
  action->Update(0.01f);
  EXPECT_TRUE(action->IsDone());
  EXPECT_FALSE(AsYesNo(action)->waiting);
  EXPECT_TRUE(Lines("note").empty());
}

// ---------------------------------------------------------------- dialogs, stories, rewards

TEST_F(OverlayActionTest, ADialogNameIsNeverOpenTwice) {
  // Declared before the room, the fake is destroyed after it.
  FakeFrameworkUI screens;
  TestRoom room;
  TestItem* keeper = AddItem(room, "keeper", 1);
  // The target is the item to hide and the third argument is the background.
  EXPECT_TRUE(Run("START_DIALOG_HIDE[intro|keeper_talk|fadetoblack]", &room, keeper)->done);
  LogCapture log;
  // Refused while queued, and again once open.
  EXPECT_TRUE(Run("START_DIALOG[INTRO|other]", &room)->done);
  EXPECT_EQ(Overlays(), Strings{"intro on fadetoblack"});
  EXPECT_TRUE(Run("START_DIALOG[intro|other]", &room)->done);
  EXPECT_EQ(log.Count(" Adding the same dialog twice."), 2u);
  EXPECT_EQ(log.Count("START_DIALOG[INTRO|other] Adding the same dialog twice."), 1u);
  // A refused request stops before the screen is asked, so no second overlay is made.
  EXPECT_EQ(screens.calls, Strings{"dialog intro keeper_talk hiding keeper"}) << "one dialog made";
  // Another name opens beside it, without the item hidden.
  Run("START_DIALOG[farewell|keeper_bye]", &room, keeper);
  // The keeper is the target here too, but START_DIALOG does not pass it on as an item to hide.
  EXPECT_EQ(screens.calls.back(), "dialog farewell keeper_bye");
  EXPECT_EQ(Overlays(), (Strings{"farewell", "intro on fadetoblack"}));
  // END_DIALOG without a name closes a dialog; with one, that one.
  Run("END_DIALOG[intro]", &room);
  EXPECT_EQ(overlay_test::Journal().back(), "close intro");
  // With intro closed, farewell is the dialog left to close.
  Run("END_DIALOG", &room);
  EXPECT_EQ(overlay_test::Journal().back(), "close farewell");
  EXPECT_EQ(log.Count("START_DIALOG Start dialog need at least Var1 to be set!"), 0u);
  Run("START_DIALOG", &room);
  EXPECT_EQ(log.Count("START_DIALOG Start dialog need at least Var1 to be set!"), 1u);
}

TEST_F(OverlayActionTest, WithoutTheScreensEachRowSaysSoAndLeavesNothingOpen) {
  TestRoom room;
  LogCapture log;
  const char* const rows[] = {"START_DIALOG[intro|keeper]", "START_STORY[prologue]",      "ADD_REWARD[coin|2]",
                              "START_INTERACT[well]",       "START_VIDEO_OVERLAY[intro]", "TELEPORT_HINT[cellar]"};
  // A row that fails still reports itself done, so it cannot hold up whatever waits behind it.
  for (const char* row : rows) EXPECT_TRUE(Run(row, &room)->done) << row;
  EXPECT_TRUE(Overlays().empty());
  // An empty overlay list could still hide something waiting for the next tick, so the queue is
  // checked as well.
  EXPECT_EQ(HOMPopupManager::Instance().QueuedCount(), 0u);
  EXPECT_EQ(log.Count("START_DIALOG[intro|keeper] Start dialog could not make the dialog intro!"), 1u);
  EXPECT_EQ(log.Count("START_STORY[prologue] Start story could not make the story prologue!"), 1u);
  EXPECT_EQ(log.Count("ADD_REWARD[coin|2] Reward popup could not show coin!"), 1u);
  EXPECT_EQ(log.Count("Failed to start interaction: well"), 1u);
  EXPECT_EQ(log.Count("Failed to start video overlay 'intro' !!"), 1u);
  EXPECT_EQ(log.Count("TELEPORT_HINT[cellar]Unable to activate teleport hint at this time"), 1u);
}

TEST_F(OverlayActionTest, ASecondStoryWaitsForTheFirstToClose) {
  FakeStories stories;
  TestRoom room;
  std::unique_ptr<hom::HOMAction> first = Run("START_STORY_FADE[prologue|page|music]", &room);
  EXPECT_TRUE(first->done);
  // The first story has not been ticked open yet: one that is still queued is enough to make the
  // second wait.
  std::unique_ptr<hom::HOMAction> second = Run("START_STORY_FADEOUT[epilogue]", &room);
  EXPECT_FALSE(second->done) << "a story is showing: the second waits";
  // The second story is not even made while it waits; its overlay is requested when its turn
  // comes.
  EXPECT_EQ(stories.calls, Strings{"story prologue,page,music"});
  EXPECT_EQ(Overlays(), Strings{"prologue on fadetoblack"});
  // However long the first one shows.
  for (int i = 0; i < 10; ++i) second->Update(1.0f);
  EXPECT_FALSE(second->IsDone());
  hom::HOMOverlay* prologue = HOMPopupManager::Instance().FindOverlay("prologue");
  ASSERT_NE(prologue, nullptr);
  // Asking for the close does not remove the overlay at once, so the loop ticks the manager until
  // it has gone. The limit of 100 steps of 0.1 seconds keeps a story that never closes from
  // hanging the test.
  prologue->closeRequested = true;
  // Its background fades out first.
  for (int i = 0; i < 100 && HOMPopupManager::Instance().FindOverlay("prologue"); ++i) {
    HOMPopupManager::Instance().Tick(0.1f);
    // The second action is updated here only while the first story is still there, so the update
    // after the loop is its first chance to open.
    if (HOMPopupManager::Instance().FindOverlay("prologue")) {
      second->Update(0.1f);
      ASSERT_FALSE(second->done) << "not while the first is still closing";
    }
  }
  ASSERT_EQ(HOMPopupManager::Instance().FindOverlay("prologue"), nullptr);
  second->Update(0.01f);
  EXPECT_TRUE(second->done) << "it opens in the first frame after the first closed";
  EXPECT_EQ(stories.calls.back(), "story epilogue,, fading out");
  EXPECT_EQ(Overlays(), Strings{"epilogue on fadetoblack"});
  // START_STORY has no background; a missing Var1 opens nothing.
  HOMPopupManager::Instance().CloseAll(false);
  HOMPopupManager::Instance().Tick(0.01f);
  LogCapture log;
  EXPECT_TRUE(Run("START_STORY", &room)->done);
  EXPECT_EQ(log.Count("START_STORY Start story needs at least Var1 to be set!"), 1u);
  Run("START_STORY[chapter_two]", &room);
  EXPECT_EQ(Overlays(), Strings{"chapter_two"});
}

// The retry starts with the action: a row still in its delay opens nothing,
// even with no story showing.
TEST_F(OverlayActionTest, AStoryInItsDelayOpensNothing) {
  FakeStories stories;
  TestRoom room;
  // The action is given a pointer to this row, so the row is declared first and outlives it.
  hom::ActionInfo row;
  row.name = "later";
  row.action = "START_STORY";
  row.var1 = "prologue";
  hom::HOMActionStartStory story(nullptr, &row, &room, false, false);
  // A delay of one second: 0.5 leaves it running, and a further 0.6 takes it past the end.
  story.delay = math::Counter(1.0f, 1.0f);
  story.Update(0.5f);
  EXPECT_FALSE(story.IsDue());
  EXPECT_TRUE(stories.calls.empty());
  EXPECT_FALSE(story.done);
  story.Update(0.6f);
  ASSERT_TRUE(story.IsDue());
  // Becoming due and starting are separate steps; the test makes the call to Start() itself. The
  // one recorded story shows that neither update had opened any.
  story.Start();
  EXPECT_TRUE(story.done);
  EXPECT_EQ(stories.calls, Strings{"story prologue,,"});
}

TEST_F(OverlayActionTest, ARewardShowsItsCount) {
  FakeFrameworkUI screens;
  TestRoom room;
  Run("ADD_REWARD[coin|3|REWARD_COINS]", &room);
  Run("ADD_REWARD[coin]", &room);
  // The command gives the count before the text, while the service takes the text first. A missing
  // count means 1 and a missing text stays empty.
  EXPECT_EQ(screens.calls, (Strings{"reward coin 'REWARD_COINS' x3", "reward coin '' x1"}));
  LogCapture log;
  // A reward without a room is turned down before the service is asked, so the calls stay at two.
  Run("ADD_REWARD[coin]", nullptr);
  Run("ADD_REWARD", &room);
  EXPECT_EQ(log.Count("ADD_REWARD[coin] Reward popup needs a valid room!"), 1u);
  EXPECT_EQ(log.Count("ADD_REWARD Reward popup needs at least Var1 set!"), 1u);
  EXPECT_EQ(screens.calls.size(), 2u);
}

// ---------------------------------------------------------------- popups and overlays

TEST_F(OverlayActionTest, InteractionsVideosAndTeleportHintsGoToTheirScreens) {
  FakeFrameworkUI screens;
  FakeFx fx;
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1);
  Run("START_INTERACT[well]", &room);
  Run("START_VIDEO_OVERLAY[intro]", &room);
  // There is no room in this call, just the lamp as target. The second argument names the wrapper,
  // which is "video" when left out.
  Run("START_VIDEO_OVERLAY[outro|theora]", nullptr, lamp);
  EXPECT_EQ(screens.calls, Strings{"interaction well"});
  EXPECT_EQ(fx.calls, (Strings{"video intro through video in a room", "video outro through theora in a room"}))
      << "without a room of its own the video takes its item's";
  EXPECT_EQ(Overlays(), (Strings{"video", "video", "well"}));

  LogCapture log;
  // This request does reach the screen and gets null back; the two after it stop earlier, for want
  // of a room or a name.
  Run("START_INTERACT[missing]", &room);
  Run("START_INTERACT[well]", nullptr);
  Run("START_INTERACT", &room);
  EXPECT_EQ(log.Count("Failed to start interaction: missing"), 1u);
  EXPECT_EQ(log.Count("START_INTERACT[well]Interaction function needs a valid room!!"), 1u);
  EXPECT_EQ(log.Count("START_INTERACTInteraction needs at least Var1 set!!"), 1u);
  Run("START_VIDEO_OVERLAY", &room);
  EXPECT_EQ(log.Count("START_VIDEO_OVERLAY start_video_overlay action requires at least Var1 set!"), 1u);
  // Three as before: none of the failed requests queued an overlay.
  EXPECT_EQ(Overlays().size(), 3u);

  // A second argument is put in brackets behind the first, so cellar and key,rope become
  // "cellar[key,rope]". A list already written in that form goes through unchanged.
  Run("TELEPORT_HINT[cellar|key,rope]", &room);
  Run("TELEPORT_HINT[hall[key];study]", &room);
  fx.accepts = false;
  Run("TELEPORT_HINT[attic]", &room);
  Run("TELEPORT_HINT", &room);
  // The call without arguments is not passed on, so attic remains the last request and the two
  // accepted ones are counted back from it.
  EXPECT_EQ(fx.calls.back(), "teleport attic");
  EXPECT_EQ(fx.calls[fx.calls.size() - 3], "teleport cellar[key,rope]");
  EXPECT_EQ(fx.calls[fx.calls.size() - 2], "teleport hall[key];study");
  EXPECT_EQ(log.Count("TELEPORT_HINT[attic]Unable to activate teleport hint at this time"), 1u);
  EXPECT_EQ(log.Count("TELEPORT_HINTTeleport Hint needs at least Var1 set!!"), 1u);
}

TEST_F(OverlayActionTest, AGamePopupOpensByNameWithItsArgument) {
  TestRoom room;
  LogCapture log;
  // No popup called pause exists in this fixture. The action hands over the name and is done,
  // whether or not anything opened.
  EXPECT_TRUE(Run("START_GENPOPUP[pause|now]", &room)->done);
  EXPECT_EQ(log.Count("Cannot find pause popup!"), 1u) << "an unknown name is the popups' to report";
  EXPECT_TRUE(Run("START_GENPOPUP", &room)->done);
  EXPECT_EQ(log.Count("START_GENPOPUP start gen popup requires at least VAR1 set!!"), 1u);
}

}  // namespace

}  // namespace room_test
