// The dialog runner over a test panel: options with their conditions and
// actions, the characters between scenes, the voice-over and its speaker,
// automatic advance, waiting scenes, the widgets put back, and a dialog
// that always comes to its end.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/vo_helper.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using cutscene::DialogAnimEnter;
using cutscene::DialogAnimExit;
using cutscene::DialogAnimSlide;
using Ints = std::vector<int32_t>;
using Strings = std::vector<std::string>;
using testing_util::LogCapture;

// Each test writes its scene rows with Data, starts a scene, drives the runner with clicks
// (Release) and time (Run), then reads the widgets and dialog_ back. Begin is the usual way in.
// Tests that set a hook or a text control first, or look at the state before the characters stand,
// call Make and StartScene themselves.
class DialogRunner : public DialogTest {
 protected:
  // What a text control counts its removals into: it lives as long as the
  // fixture, since a control kept by the dialog is removed in the tear-down.
  int removedCount_ = 0;
  // Starts the scene and lets the characters come in.
  void Begin(const char* scene) {
    // An existing runner is kept, so a test may prepare one first; after dialog_.reset() a new one
    // is made here.
    if (!dialog_) Make();
    // With false the scene is not forced: on an empty stage it starts, but while characters still
    // stand it is only kept as pending.
    dialog_->StartScene(scene, false);
    Settle();
  }
  // A widget that does not exist also counts as not shown, so a false result alone does not prove
  // that the widget is there and hidden.
  bool Shown(const char* widget) { return Widget(widget) && Widget(widget)->IsVisible(); }
  template <class Kind>
  bool Plays(const char* name) {
    // The kind is read from the dynamic type of the animation held right now. An unknown character
    // and one without an animation both give false, since dynamic_cast on null yields null.
    cutscene::DialogCharacter* c = dialog_->FindCharacter(name);
    return c && dynamic_cast<Kind*>(c->animation.get()) != nullptr;
  }
  // Runs until the dialog has finished (at most 5 s).
  void Finish() {
    // 100 steps of 0.05 s make the 5 s. The limit turns a dialog that never ends into a failed
    // check instead of a hang, and since nothing is asserted here, callers test IsFinished
    // themselves.
    for (int i = 0; i < 100 && !dialog_->IsFinished(); ++i) Run(0.05f);
  }
};

// With no OptionText at all the runner offers a CLOSE of its own, listed as option 0. Choosing it
// does not finish the dialog at once: the panel hides, the keeper plays its exit, and only then is
// the dialog finished and its current scene cleared.
TEST_F(DialogRunner, AScenewithoutOptionsOffersCloseWhichEndsTheDialog) {
  Data(Settings(), Scene("Name = 'quiet', Slot1 = 'keeper', TextBubble = 'HELLO', TextTitle = 'KEEPER'"));
  Begin("quiet");
  EXPECT_TRUE(Shown("talk")) << "the panel shows once nobody moves";
  EXPECT_EQ(TextOf("bubble_text"), "HELLO");
  EXPECT_EQ(TextOf("title"), "KEEPER");
  EXPECT_EQ(TextOf("option1_label"), "CLOSE");
  EXPECT_EQ(dialog_->GetShownOptions(), Ints{0});
  EXPECT_EQ(TextOf("option2_label"), "");
  Release("option2");
  EXPECT_FALSE(dialog_->IsFinished()) << "an option without one does nothing";
  Release("option1");
  // One short step is enough to hide the panel but too short for the exit to end, so the leaving
  // keeper can still be examined below.
  Run(0.05f);
  EXPECT_FALSE(Shown("talk")) << "the options hide while the keeper leaves";
  // This has to be fatal, because the next line reads element 0 of the character list.
  ASSERT_EQ(Cast(), Strings{"keeper"});
  EXPECT_NE(dynamic_cast<DialogAnimExit*>(dialog_->GetCharacters()[0]->animation.get()), nullptr);
  Finish();
  EXPECT_TRUE(dialog_->IsFinished());
  EXPECT_TRUE(dialog_->AreAnimationsDone());
  EXPECT_EQ(dialog_->GetCurrentScene(), nullptr);
}

// The flag 'asked' is never set, so the one option that has a text fails its condition. CLOSE
// stands in only for a scene without option texts, not for one whose options are all refused, so
// here only the ClickAnywhere setting lets the player out.
TEST_F(DialogRunner, AFailedConditionAndAMissingTextOfferNothingAndAClickAnywhereEnds) {
  const std::string scene = Scene(
      "Name = 'ask', Slot1 = 'keeper', OptionText1 = 'Ask', OptionCondition1 = 'asked[flag]', "
      "OptionAction1 = 'ask'");
  for (const bool anywhere : {false, true}) {
    SCOPED_TRACE(anywhere);
    // The runner puts its widgets back when destroyed, so it goes before the UI manager is reset.
    // The tables are forgotten so that the second round reads its own settings.
    dialog_.reset();
    ui::UIManager::Instance().Reset();
    ForgetTables();
    Data(Settings(anywhere ? "ClickAnywhere = true" : ""), scene);
    Begin("ask");
    EXPECT_TRUE(dialog_->GetShownOptions().empty());
    EXPECT_EQ(TextOf("option1_label"), "") << "no CLOSE either";
    Widget("talk")->FireEvent(ui::UIWidget::kEventLmbRelease);
    Release("option1");
    Run(0.05f);
    // With anywhere true the keeper is leaving, so both sides are false; with it false nobody
    // moves and both are true.
    EXPECT_EQ(!Animating(), !anywhere) << "only a click anywhere sends the keeper off";
    // In the round without ClickAnywhere this runs through its full 5 s, which shows that the
    // dialog stays open and does not merely end late.
    Finish();
    EXPECT_EQ(dialog_->IsFinished(), anywhere);
  }
}

// The action 'asked[flag], answer' sets the flag and names the next scene in one click. Back in
// 'hub', 'asked[!flag]' fails, so option 0 drops out and option 1 moves up into the first widget.
TEST_F(DialogRunner, AnOptionGuardedByItsOwnFlagIsOfferedOnce) {
  Data(Settings(), Scene("Name = 'hub', Slot1 = 'keeper', OptionText1 = 'Ask about the light', "
                         "OptionCondition1 = 'asked[!flag]', OptionAction1 = 'asked[flag], answer', "
                         "OptionText2 = 'Goodbye', OptionAction2 = '_end'") +
                       Scene("Name = 'answer', Slot1 = 'keeper', OptionText1 = 'Back', OptionAction1 = 'hub'"));
  Begin("hub");
  EXPECT_EQ(TextOf("option1_label"), "Ask about the light");
  EXPECT_EQ(TextOf("option2_label"), "Goodbye");
  // The list holds option indexes from the scene, not widget numbers, hence {1} after the return.
  // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(dialog_->GetShownOptions(), (Ints{0, 1}));
  Release("option1");
  EXPECT_TRUE(dialog_->GetFlags().HasFlag("asked"));
  // No Run comes between the click and this check: the new scene and its labels are in place as
  // soon as the click has been handled.
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("answer"));
  EXPECT_EQ(TextOf("option1_label"), "Back");
  Release("option1");
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("hub"));
  EXPECT_EQ(TextOf("option1_label"), "Goodbye") << "the next option takes the widget";
  EXPECT_EQ(dialog_->GetShownOptions(), Ints{1});
  // Option widgets count from 0 here, so this is the second one. It had a handler on the first
  // visit and must lose it now that only one option is left.
  EXPECT_EQ(dialog_->GetOptionWidget(1)->HasEventHandler(ui::UIWidget::kEventLmbRelease), false);
  Release("option1");
  Finish();
  EXPECT_TRUE(dialog_->IsFinished());
}

// Going from 'one' to 'two', each character is matched by name: the keeper keeps its slot, the
// gull goes from Slot2 to Slot3, the cat is not named again and the fox is new. That gives one
// case of each kind of change in a single step.
TEST_F(DialogRunner, BetweenScenesCharactersStaySlideLeaveAndEnter) {
  Data(Settings(), Scene("Name = 'one', Slot1 = 'keeper', Slot2 = 'gull', Slot3 = 'cat', OptionText1 = 'On', "
                         "OptionAction1 = 'two'") +
                       Scene("Name = 'two', Slot1 = 'keeper', Slot2 = 'fox', Slot3 = 'gull', Priority2 = -1"));
  Begin("one");
  ASSERT_EQ(Cast(), (Strings{"keeper", "gull", "cat"}));
  // Taken as a copy, to be compared once the others have moved.
  const math::Vec2 keeperAt = dialog_->FindCharacter("keeper")->position;
  Release("option1");
  EXPECT_FALSE(dialog_->FindCharacter("keeper")->IsAnimating()) << "the same slot: no animation";
  EXPECT_TRUE(Plays<DialogAnimSlide>("gull"));
  // The slot member counts from 0 while the scene keys count from 1, so Slot3 is 2.
  EXPECT_EQ(dialog_->FindCharacter("gull")->slot, 2);
  EXPECT_TRUE(Plays<DialogAnimExit>("cat"));
  EXPECT_TRUE(Plays<DialogAnimEnter>("fox"));
  // The fox has priority -1 and so is drawn first. The leaving cat keeps its place in the order
  // until its exit is over.
  EXPECT_EQ(Cast(), (Strings{"fox", "keeper", "gull", "cat"})) << "drawn by priority, equal ones in order";
  Run(0.05f);
  EXPECT_FALSE(Shown("talk")) << "options wait for the stage";
  // Scene 'two' has no option texts, so this widget stands for CLOSE. If the click counted now, it
  // would send the characters off in the middle of their entrance.
  Release("option1");
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("two")) << "clicks wait too";
  Settle();
  EXPECT_EQ(Cast(), (Strings{"fox", "keeper", "gull"}));
  EXPECT_FLOAT_EQ(dialog_->FindCharacter("keeper")->position.x, keeperAt.x);
  EXPECT_TRUE(Shown("talk"));
}

// One action string holds several items split at commas, though not at the comma inside
// SET_KEYWORD's brackets. 'count[flag:2]' and 'count[flag:3]' add up to 5, an [action] item goes
// to the hook, 'x[bogus]' is logged and skipped, and of the scenes 'b' and 'c' the first one wins.
TEST_F(DialogRunner, ActionItemsSetFlagsCallTheOwnerAndTakeTheFirstScene) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', OptionText1 = 'All', "
                         "OptionAction1 = 'count[flag:2], SET_KEYWORD[action:heard, loud], count[flag:3], "
                         "ping[action], x[bogus], b, c', OptionText2 = 'Nowhere', OptionAction2 = 'nowhere'") +
                       Scene("Name = 'b', Slot1 = 'keeper'") + Scene("Name = 'c', Slot1 = 'keeper'"));
  Begin("a");
  Strings actions;
  // The hook captures nothing and reaches the vector through actionUser, so both members have to
  // be set before the click.
  dialog_->actionHook = [](const std::string& text, void* user) { static_cast<Strings*>(user)->push_back(text); };
  dialog_->actionUser = &actions;
  LogCapture log;
  // The failing option comes first on purpose: it leaves scene 'a' and its options in place, so
  // option1 can still be clicked afterwards.
  Release("option2");
  EXPECT_TRUE(log.Contains("Warning!! Dialog option 'nowhere' did not result in any new scene!!", 0));
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("a")) << "the scene stays, with its options";
  Release("option1");
  // The hook receives the item without its 'action' marker: 'action:heard, loud' arrives as
  // 'heard, loud', and 'ping[action]' as a bare 'ping'.
  EXPECT_EQ(actions, (Strings{"SET_KEYWORD[heard, loud]", "ping"}));
  EXPECT_EQ(dialog_->GetFlags().GetInt("count"), 5);
  EXPECT_TRUE(log.Contains("Unrecognized dialog action: x[bogus]", 0));
  EXPECT_TRUE(log.Contains("Warning!! Multiple instances of 'scene' parameter encountered!!", 0));
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("b"));
}

// '_END' works like the '_end' used by the other scenes. The finished runner is then asked for a
// scene that is not in the table, which is logged and leaves it finished.
TEST_F(DialogRunner, EndInAnyCaseEndsAndAnUnknownSceneEndsTheDialog) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', OptionText1 = 'Bye', OptionAction1 = '_END', "
                         "OptionText2 = 'Odd', OptionAction2 = 'lost[odd]'"));
  Begin("a");
  dialog_->conditionHook = nullptr;
  Release("option1");
  Finish();
  EXPECT_TRUE(dialog_->IsFinished());

  LogCapture log;
  dialog_->StartScene("nowhere", false);
  EXPECT_TRUE(log.Contains("Unable to start dialog scene nowhere !!!", 0));
  EXPECT_TRUE(dialog_->IsFinished());
}

// A condition without brackets is passed to the hook; with no hook it is logged and fails, as does
// one of an unknown type. Only 'Three', which has no condition, is left in the first round; in the
// second the hook accepts 'lamp_lit' and 'One' comes back ahead of it.
TEST_F(DialogRunner, ConditionsReadFlagsAndHandBareOnesToTheHook) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', OptionText1 = 'One', OptionCondition1 = 'lamp_lit', "
                         "OptionText2 = 'Two', OptionCondition2 = 'x[odd]', OptionText3 = 'Three'"));
  // Opened before the scene starts, because conditions are judged, and their warnings written,
  // during the start.
  LogCapture log;
  Begin("a");
  EXPECT_TRUE(log.Contains("Unrecognized condition data: lamp_lit", 0)) << "no hook is set";
  EXPECT_TRUE(log.Contains("Unrecognized condition type: odd", 0));
  EXPECT_EQ(TextOf("option1_label"), "Three");

  dialog_.reset();
  ui::UIManager::Instance().Reset();
  Make();
  // The hook must be in place before StartScene, which is why Begin is not used here. Starting at
  // once lets the labels be read without waiting for the keeper.
  dialog_->conditionHook = [](const std::string& text, void*) { return text == "lamp_lit"; };
  dialog_->StartScene("a", true);
  EXPECT_EQ(TextOf("option1_label"), "One");
  EXPECT_EQ(TextOf("option2_label"), "Three");
}

// A scene asked for while characters are on stage is held as pending, and waiting alone never
// starts it. End sends the keeper off, and once the stage is empty the pending scene starts
// instead of the dialog finishing.
TEST_F(DialogRunner, APendingSceneWaitsForAnEmptyStage) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', TextBubble = 'FIRST'") +
                       Scene("Name = 'b', Slot2 = 'gull', TextBubble = 'SECOND'"));
  Begin("a");
  dialog_->StartScene("b", false);
  EXPECT_EQ(dialog_->GetPendingScene(), SceneOf("b"));
  Run(1.0f);
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("a")) << "nothing happens while the keeper stands";
  EXPECT_EQ(TextOf("bubble_text"), "FIRST");
  dialog_->End();
  // This is shorter than the keeper's exit, so 'a' is still the current scene although its end has
  // begun.
  Run(0.3f);
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("a"));
  Settle();
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("b"));
  EXPECT_EQ(Cast(), Strings{"gull"});
  EXPECT_EQ(TextOf("bubble_text"), "SECOND");
  // At once replaces the scene straight away.
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', TextBubble = 'FIRST'"));
  dialog_->StartScene("b", true);
  EXPECT_EQ(dialog_->GetPendingScene(), nullptr);
}

// StartScene itself does not finish the dialog, so its caller still sees it running; the first
// update finds nobody on the stage and ends it.
TEST_F(DialogRunner, ASceneWithoutCharactersEndsAtTheNextUpdate) {
  Data(Settings(), Scene("Name = 'empty', TextBubble = 'NOBODY'"));
  Make();
  dialog_->StartScene("empty", false);
  EXPECT_FALSE(dialog_->IsFinished());
  Run(0.05f);
  EXPECT_TRUE(dialog_->IsFinished());
  EXPECT_FALSE(Shown("talk"));
}

// A scene may move, hide and stretch widgets that the runner does not own. Destroying the runner
// has to undo all of it, or the next dialog on the same panel would start from the shifted layout.
TEST_F(DialogRunner, TheWidgetsComeBackWhenTheRunnerGoes) {
  Data(Settings("ResizeBubble = true"),
       Scene("Name = 'a', Slot1 = 'keeper', OffsetX = 137, OffsetY = -77, WidgetVisibilities = 'portrait[0], "
             "title[1]', TextBubble = 'A LONG LINE THAT WRAPS OVER MORE THAN ONE LINE OF THE BUBBLE, AND OVER "
             "ANOTHER, AND ANOTHER STILL, UNTIL THE BUBBLE HAS TO GROW'"));
  Make();
  ui::UIWidget* bubble = Widget("bubble");
  // The three originals are read before StartScene, since the scene's offset and the growth of the
  // bubble change them.
  const math::Vec2 at = bubble->GetPosition();
  const math::Vec2 size = bubble->GetSize();
  const math::Vec2 optionAt = Widget("option1")->GetPosition();
  dialog_->StartScene("a", false);
  Settle();
  // Offsets are given in pixels of a 1366 by 768 screen and widget positions in fractions of it:
  // 137 / 1366 is about 0.1003, and -77 / 768 about -0.1003.
  EXPECT_NEAR(bubble->GetPosition().x, at.x + 137.0f / 1366.0f, 1e-5) << "moved by the scene's offset";
  EXPECT_NEAR(bubble->GetPosition().y, at.y - 77.0f / 768.0f, 1e-5);
  EXPECT_FALSE(Shown("portrait"));
  const float growth = bubble->GetSize().y - size.y;
  EXPECT_GT(growth, 0.0f) << "the bubble grew for its text";
  // The option's position changes by the growth alone; the scene's offset of -77 does not show in
  // it.
  EXPECT_NEAR(Widget("option1")->GetPosition().y, optionAt.y + growth, 1e-4) << "the options moved down with it";
  // The bubble pointer is used after this, which works because the panel belongs to the UI and not
  // to the runner.
  dialog_.reset();
  EXPECT_FLOAT_EQ(bubble->GetPosition().x, at.x);
  EXPECT_FLOAT_EQ(bubble->GetPosition().y, at.y);
  EXPECT_FLOAT_EQ(bubble->GetSize().y, size.y);
  EXPECT_FLOAT_EQ(Widget("option1")->GetPosition().y, optionAt.y);
  EXPECT_TRUE(Shown("portrait"));
  EXPECT_FALSE(Widget("option1")->HasEventHandler(ui::UIWidget::kEventLmbRelease)) << "no handler outlives it";
}

// Every leave kind has to end with the character off the stage. The unknown 'vanish' takes the
// keeper off within End itself, while 'fadein' plays through and the gull is taken off afterwards.
TEST_F(DialogRunner, ACharacterWhoseLeaveKindDoesNotTakeItOffStillLeaves) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', Slot2 = 'gull'"),
       "{ Name = 'keeper', Leave = 'vanish' },\n{ Name = 'gull', Leave = 'fadein' },\n");
  Begin("a");
  dialog_->End();
  EXPECT_TRUE(dialog_->FindCharacter("keeper")->gone) << "no such kind: gone at once";
  EXPECT_FALSE(dialog_->FindCharacter("gull")->gone);
  Run(0.3f);
  EXPECT_FALSE(dialog_->IsFinished());
  Finish();
  EXPECT_TRUE(dialog_->IsFinished()) << "a kind that leaves nobody off ends all the same";

  // Ended every frame (its owner asked to close over and over), the
  // characters still get off.
  dialog_->StartScene("a", false);
  Settle();
  // 40 steps of 0.05 s allow 2 s. If each End started the exits afresh, no exit would get past its
  // first step and this limit would run out.
  for (int i = 0; i < 40 && !dialog_->IsFinished(); ++i) {
    dialog_->End();
    Run(0.05f);
  }
  EXPECT_TRUE(dialog_->IsFinished());
}

// The helper is a child of the stage widget and outlives the runner, so one helper serves one
// runner after another.
TEST_F(DialogRunner, CharactersAreDrawnByTheStageWidgetUnlessForced) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper'"));
  Begin("a");
  cutscene::DialogHelperWidget* helper = dialog_->GetHelper();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetParent(), Widget("stage"));
  EXPECT_EQ(helper->dialog, dialog_.get());
  EXPECT_EQ(dialog_->GetSlotAnchor(0).x, 0.2f) << "without a window handler the anchor is used as it is";
  EXPECT_EQ(dialog_->GetSlotAnchor(3).x, 0.0f);
  // A second runner finds the helper and binds it to itself.
  dialog_.reset();
  // The helper still exists here, so the runner must clear this pointer as it goes; otherwise the
  // widget would keep the address of a destroyed runner.
  EXPECT_EQ(helper->dialog, nullptr);
  Make();
  EXPECT_EQ(dialog_->GetHelper(), helper);
}

// A text control whose text the test sets; it has lines for every scene,
// or only for the key it is told.
class TestTextCtrl : public cutscene::DialogTextCtrl {
 public:
  // The counter behind removed must outlive the control. An empty only means lines for every key,
  // as long as hasText is true.
  TestTextCtrl(cutscene::Dialog* d, bool hasText, int* removed, std::string only = {})
      : DialogTextCtrl(d), has_(hasText), removed_(removed), only_(std::move(only)) {}
  void SetText(const std::string& key) override {
    // done tells the runner that there is nothing for this key. With only_ 'LINES', the key
    // 'PLAIN' gives true and the scene's own text is shown; 'LINES' gives false and the control
    // fills the bubble.
    done = !has_ || (!only_.empty() && key != only_);
    key_ = key;
    // Text left over from the last scene goes here. changed_ is kept, so a Say made while sitting
    // out is still reported by the next Tick, but by then with an empty text.
    text_.clear();
  }
  // A change is reported once and then forgotten, so each Say announces its text a single time.
  bool Tick(float) override {
    const bool changed = changed_;
    changed_ = false;
    return changed;
  }
  std::string GetText() override { return text_; }
  // Called when another control takes its place and when the runner is destroyed. The tests never
  // delete a control, as the runner takes it over.
  void OnRemoved() override { ++*removed_; }
  void Say(const std::string& text) {
    text_ = text;
    changed_ = true;
  }
  bool has_;
  int* removed_;
  std::string only_;
  std::string key_;
  std::string text_;
  bool changed_ = false;
};

// The control gets the scene's TextBubble as its key, and the bubble stays empty until the control
// has said something. Replacing the control in the middle of a scene removes the old one at once,
// so the count goes to 1 and then to 2 with the runner.
TEST_F(DialogRunner, ATextControlFeedsTheBubbleAndOneWithNothingGivesTheSceneText) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', TextBubble = 'PLAIN'"));
  int& removed = removedCount_;
  Make();
  auto* ctrl = new TestTextCtrl(dialog_.get(), true, &removed);
  dialog_->SetTextControl(ctrl);
  dialog_->StartScene("a", false);
  Settle();
  EXPECT_EQ(ctrl->key_, "PLAIN");
  EXPECT_EQ(TextOf("bubble_text"), "");
  ctrl->Say("Spoken now");
  Run(0.05f);
  EXPECT_EQ(TextOf("bubble_text"), "Spoken now");
  auto* none = new TestTextCtrl(dialog_.get(), false, &removed);
  dialog_->SetTextControl(none);
  EXPECT_EQ(removed, 1) << "the old one goes; the new one, with nothing for this scene, waits for the next";
  EXPECT_EQ(dialog_->GetTextControl(), none);
  EXPECT_FALSE(dialog_->TextCtrlInUse());
  dialog_.reset();
  EXPECT_EQ(removed, 2) << "and goes with the runner";
}

// A scene the control has no lines for, then one it has: the second shows
// the control's lines, not its raw key, and so does the first seen again.
TEST_F(DialogRunner, AControlSittingOutAPlainSceneSpeaksForTheNext) {
  Data(Settings(), Scene("Name = 'lines', Slot1 = 'keeper', TextBubble = 'LINES', OptionText1 = 'Ask', "
                         "OptionAction1 = 'plain', OptionText2 = 'Bye', OptionAction2 = '_end'") +
                       Scene("Name = 'plain', Slot1 = 'keeper', TextBubble = 'PLAIN', OptionText1 = 'Back', "
                             "OptionAction1 = 'lines', OptionText2 = 'Bye', OptionAction2 = '_end'"));
  int& removed = removedCount_;
  Make();
  auto* ctrl = new TestTextCtrl(dialog_.get(), true, &removed, "LINES");
  dialog_->SetTextControl(ctrl);
  // The two rounds differ only in where they start: 'plain' checks a control that sits out its
  // very first scene, 'lines' one that has spoken before it sits out.
  for (const char* first : {"plain", "lines"}) {
    SCOPED_TRACE(first);
    dialog_->StartScene(first, false);
    Settle();
    if (std::string(first) == "plain") {
      EXPECT_EQ(TextOf("bubble_text"), "PLAIN") << "nothing from the control: the scene's text";
      // 'Back' leads to 'lines', so from here on both rounds take the same path.
      Release("option1");
      Settle();
    }
    ASSERT_EQ(dialog_->GetCurrentScene(), SceneOf("lines"));
    ASSERT_EQ(dialog_->GetTextControl(), ctrl);
    EXPECT_EQ(TextOf("bubble_text"), "") << "the control's, not the key";
    ctrl->Say("Spoken line");
    Run(0.05f);
    EXPECT_EQ(TextOf("bubble_text"), "Spoken line");
    Release("option1");
    Settle();
    EXPECT_EQ(TextOf("bubble_text"), "PLAIN");
    // The control has new text and would report a change, yet the bubble must keep the scene's own
    // text.
    ctrl->Say("Never shown");
    Run(0.05f);
    EXPECT_EQ(TextOf("bubble_text"), "PLAIN") << "a control sitting a scene out is not asked for its text";
    Release("option1");
    Settle();
    EXPECT_EQ(TextOf("bubble_text"), "") << "back to the scene with lines: the control's again";
    ctrl->Say("Spoken again");
    Run(0.05f);
    EXPECT_EQ(TextOf("bubble_text"), "Spoken again");
    // Destroying the runner adds one to the count, so it is set back to 0 only afterwards. The
    // next round then begins with a new runner and control.
    dialog_.reset();
    removed = 0;
    Make();
    ctrl = new TestTextCtrl(dialog_.get(), true, &removed, "LINES");
    dialog_->SetTextControl(ctrl);
  }
  // The control made at the end of the last round is still in place, so nothing has been counted
  // since the reset.
  EXPECT_EQ(removed, 0);
}

// ------------------------------------------------------------------ the voice-over

class DialogVoice : public DialogRunner {
 protected:
  // A character that has left the stage is found as null and counts as silent.
  static bool Talks(cutscene::DialogCharacter* c) { return c && c->talking; }
  bool VoicePlays() const { return audio::VOHelper::IsPlaying(&dialog_->GetVoice(), true); }
};

// 'line' names no speaker, so nobody talks although the sound plays. In 'line[1]' the number
// counts from 1 like the Slot keys and means the keeper in Slot1.
TEST_F(DialogVoice, TheSpeakerTalksWhileTheVoiceOverPlaysAndSlotMinusOneIsNobody) {
  Data(Settings(), Scene("Name = 'both', Slot1 = 'keeper', Slot2 = 'gull', Voiceover = 'line', OptionText1 = 'On', "
                         "OptionAction1 = 'one'") +
                       Scene("Name = 'one', Slot1 = 'keeper', Slot2 = 'gull', Voiceover = 'line[1]'"));
  // A fatal failure inside a helper leaves only that helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(StartAudio({{"line", 1.0f}}));
  Begin("both");
  EXPECT_TRUE(VoicePlays()) << "no speaker, but the voice-over plays";
  EXPECT_FALSE(Talks(dialog_->FindCharacter("keeper")));
  EXPECT_FALSE(Talks(dialog_->FindCharacter("gull")));
  Release("option1");
  EXPECT_TRUE(VoicePlays());
  EXPECT_TRUE(Talks(dialog_->FindCharacter("keeper")));
  EXPECT_FALSE(Talks(dialog_->FindCharacter("gull")));
  // Hear moves the sound on and Run the dialog. The tolerance of 0.02 is narrower than the 0.05 s
  // of Run, so the position has to follow the sound and not the dialog's clock.
  Hear(0.5f);
  Run(0.05f);
  EXPECT_TRUE(Talks(dialog_->FindCharacter("keeper")));
  EXPECT_NEAR(dialog_->GetVoiceOverPosition(), 0.5f, 0.02f);
  // 0.5 s and 0.7 s together go past the end of the 1 s line.
  Hear(0.7f);
  Run(0.05f);
  EXPECT_FALSE(VoicePlays());
  EXPECT_FALSE(Talks(dialog_->FindCharacter("keeper"))) << "the talk stops with the voice";
}

// Scene 'a' has a single option, so the advance is armed from the start, but it waits for the
// delayed voice-over to begin and then to end. Scene 'b' offers two options and must wait for the
// player.
TEST_F(DialogVoice, AutoAdvanceChoosesTheOnlyOptionWhenTheVoiceEnds) {
  Data(Settings("AutoAdvance = true, DelayedVO = true"),
       Scene("Name = 'a', Slot1 = 'keeper', Voiceover = 'line', OptionText1 = 'On', OptionAction1 = 'b'") +
           Scene("Name = 'b', Slot1 = 'keeper', Voiceover = 'line', OptionText1 = 'x', OptionAction1 = 'a', "
                 "OptionText2 = 'y', OptionAction2 = 'a'"));
  ASSERT_NO_FATAL_FAILURE(StartAudio({{"line", 0.5f}}));
  Make();
  // Begin would let the keeper arrive first, and the waiting voice-over could no longer be seen.
  dialog_->StartScene("a", false);
  EXPECT_TRUE(dialog_->IsVoiceOverWaiting());
  EXPECT_TRUE(dialog_->IsAutoAdvanceArmed());
  Run(0.2f);
  EXPECT_FALSE(VoicePlays()) << "the voice-over waits for the keeper to stand";
  Settle();
  EXPECT_TRUE(VoicePlays());
  EXPECT_TRUE(Talks(dialog_->FindCharacter("keeper")));
  Run(0.1f);
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("a")) << "not while it plays";
  // 0.6 s outlasts the 0.5 s line; the update after it notices the end and chooses the option.
  Hear(0.6f);
  Run(0.05f);
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("b"));
  EXPECT_FALSE(dialog_->IsAutoAdvanceArmed()) << "two options are never chosen for the player";
}

TEST_F(DialogVoice, APausedDialogHoldsItsVoiceAndItsCharacters) {
  Data(Settings(), Scene("Name = 'a', Slot1 = 'keeper', Voiceover = 'line'"));
  ASSERT_NO_FATAL_FAILURE(StartAudio({{"line", 2.0f}}));
  Make();
  dialog_->StartScene("a", false);
  // The keeper must still be on its way in, or its unchanged position during the pause would prove
  // nothing.
  Run(0.1f);
  const float x = dialog_->FindCharacter("keeper")->position.x;
  dialog_->SetPaused(true);
  Run(0.3f);
  EXPECT_FALSE(VoicePlays());
  EXPECT_FLOAT_EQ(dialog_->FindCharacter("keeper")->position.x, x);
  dialog_->SetPaused(false);
  // After the pause the entrance goes on from the held position, so x is now greater than the
  // value saved before it.
  Run(0.05f);
  EXPECT_TRUE(VoicePlays());
  EXPECT_GT(dialog_->FindCharacter("keeper")->position.x, x);
}

}  // namespace
}  // namespace dialog_test
