// The dialog overlay over a room: the runner's voice paused by the ticks
// that only refresh, the bubble following the voice's subtitles, the
// speaker's pictures hidden while it runs, one dialog at a time, the end
// actions run once, and a room that goes away under it.

#include <string>
#include <vector>

#include "audio/vo_helper.h"
#include "common/log_capture.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/ui/hom_dialog.h"
#include "hom/ui/hom_framework_ui_answers.h"
#include "overlay_fakes.h"
#include "ui_screens_fixture.h"

namespace ui_screens_test {
namespace {

using hom::HOMDialog;
using room_test::Journal;
using room_test::NoteAction;
using Strings = std::vector<std::string>;

// The names must agree with the dialog data written in SetUp: bubble, stage, and option1 and
// option2, which are the option prefix with numbers up to OptionC. The panel shares the name talk
// with a scene, but TextOf and Release mean the panel.
const char* kTalkPanel =
    "Panel = { Name = 'talk', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 }, Children = {\n"
    "  { Name = 'stage', Pos = { 0.0, 0.0 }, Size = { 1.0, 0.7 } },\n"
    "  { Name = 'bubble', Pos = { 0.1, 0.7 }, Size = { 0.8, 0.1 }, Children = {\n"
    "    { Name = 'bubble_text', Pos = { 0.01, 0.01 }, Size = { 0.78, 0.05 } } } },\n"
    "  { Name = 'option1', Pos = { 0.1, 0.82 }, Size = { 0.25, 0.05 } },\n"
    "  { Name = 'option2', Pos = { 0.4, 0.82 }, Size = { 0.25, 0.05 } },\n"
    "} }\n";

class DialogOverlay : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Write("ui/talk.ui", kTalkPanel);
    Write("dialog/dialog_data.lua",
          "DialogData = { Panel = 'talk', TextBubble = 'bubble', OptionWidget = 'option', OptionC = 2, "
          "CharacterWidget = 'stage', SlotC = 2, Slot1 = { 0.3, 0.7 }, Slot2 = { 0.7, 0.7 } }\n");
    // The option of plain runs a NOTE action on the room and then goes on to bye, a scene with no
    // character and no option, so the dialog runs out from there.
    Write("dialog/dialog_scene.lua",
          "DialogScene = {\n"
          "  { Name = 'talk', Slot1 = 'keeper', TextBubble = 'keeper_lines', Voiceover = 'line' },\n"
          "  { Name = 'plain', Slot1 = 'keeper', TextBubble = 'PLAIN TEXT', OptionText1 = 'Heard', "
          "    OptionAction1 = 'NOTE[action:heard], bye' },\n"
          "  { Name = 'bye', TextBubble = 'BYE' },\n"
          "  { Name = 'other', Slot2 = 'gull', TextBubble = 'GULL' },\n"
          "}\n");
    // Both lines share one name, which a scene gives as its text to get them. The gap from 0.5 to
    // 0.7 s is what the tests use to see the bubble empty.
    Write("infos/subtitles.lua",
          "Subtitles = {\n"
          "  { Name = 'keeper_lines', Text = 'First line', Start = 0.0, End = 0.5, ID = 0 },\n"
          "  { Name = 'keeper_lines', Text = 'Second line', Start = 0.7, End = 1.2, ID = 0 },\n"
          "}\n");
  }
  // A dialog over the room, in front of the popup manager.
  HOMDialog* Open(const char* scene, const std::string& endActions = "") {
    // The test never deletes the dialog and keeps only a plain pointer once it is handed to the
    // popup manager. After UntilGone that pointer must not be dereferenced.
    auto* d = new HOMDialog(&room_, endActions);
    d->SetScene(scene);
    HOMPopupManager::Instance().AddOverlay(d, true, "", "", "");
    return d;
  }
  // Compares addresses only and never looks into the dialog, so it may be asked about one that has
  // already gone.
  static bool Listed(const HOMDialog* d) {
    for (const auto& e : HOMPopupManager::Instance().GetOverlays())
      if (e.overlay == d) return true;
    return false;
  }
  // Frames until the dialog has left the manager (at most 5 s).
  void UntilGone(const HOMDialog* d) {
    // Running out of the 100 steps of 0.05 s is no failure here; the checks after the call have to
    // show whether the end was reached.
    for (int i = 0; i < 100 && Listed(d); ++i) Frames(0.05f);
  }
  static bool VoicePaused(HOMDialog* d) { return d->GetDialog()->GetVoice().IsPaused(); }

  // The dialogs hold this room's address. As a fixture member it is still alive during TearDown,
  // which runs before the fixture is destroyed.
  room_test::TestRoom room_;
};

TEST_F(DialogOverlay, TicksThatOnlyRefreshPauseTheVoiceAndHoldTheScene) {
  // A fatal check inside a helper returns only from the helper. This wrapper stops the test as
  // well, so it does not go on without audio.
  ASSERT_NO_FATAL_FAILURE(StartAudio({{"line", 2.0f}}));
  HOMDialog* d = Open("talk");
  Frames(0.2f);
  ASSERT_NE(d->GetDialog(), nullptr);
  EXPECT_EQ(d->type, hom::HOMOverlay::kTypeDialog);
  EXPECT_EQ(d->GetName(), "talk") << "named after its scene";
  EXPECT_EQ(d->OnHint(0), 3) << "no hints while a dialog runs";
  EXPECT_TRUE(audio::VOHelper::IsPlaying(&d->GetDialog()->GetVoice(), true));

  // A modal overlay in front: the dialog below only refreshes.
  auto* front = new overlay_test::TestOverlay("front");
  HOMPopupManager::Instance().AddOverlay(front, true, "", "", "");
  Frames(0.05f);  // it comes in front at the end of the frame
  // Taken only once the overlay is in front, while the keeper is still sliding in. A later
  // position would prove nothing: a keeper that has arrived stands still, paused or not.
  const float x = d->GetDialog()->FindCharacter("keeper")->position.x;
  Frames(0.3f);
  EXPECT_TRUE(d->GetDialog()->IsPaused());
  EXPECT_TRUE(VoicePaused(d));
  EXPECT_FLOAT_EQ(d->GetDialog()->FindCharacter("keeper")->position.x, x) << "the scene does not move on";
  front->closeRequested = true;
  Frames(0.1f);
  EXPECT_FALSE(d->GetDialog()->IsPaused());
  EXPECT_FALSE(VoicePaused(d));
  EXPECT_TRUE(audio::VOHelper::IsPlaying(&d->GetDialog()->GetVoice(), true)) << "a normal tick resumes it";
  // The keeper moves again after the pause, which shows the scene was held and not finished.
  EXPECT_NE(d->GetDialog()->FindCharacter("keeper")->position.x, x);
}

TEST_F(DialogOverlay, TheBubbleFollowsTheVoicesSubtitlesAndIsEmptyBetweenLines) {
  ASSERT_NO_FATAL_FAILURE(StartAudio({{"line", 2.0f}}));
  HOMDialog* d = Open("talk");
  Frames(0.05f);
  EXPECT_NE(d->GetDialog()->GetTextControl(), nullptr) << "the scene's text names a subtitle";
  struct Step {
    float hear;
    const char* text;
  };
  // The steps add up on the voice: 0.2 s lies in the first line, 0.6 s in the gap, 0.8 s in the
  // second line and 1.4 s past its end at 1.2 s. The voice lasts 2 s, so it is still running at
  // the last step.
  for (const Step s : {Step{0.2f, "First line"}, Step{0.4f, ""}, Step{0.2f, "Second line"}, Step{0.6f, ""}}) {
    Hear(s.hear);
    // The bubble changes on a tick, so a frame must follow the sound before its text is read.
    Frames(0.05f);
    EXPECT_EQ(TextOf("talk", "bubble_text"), s.text) << "at " << d->GetDialog()->GetVoiceOverPosition();
  }
}

// A voice that cannot play (its file missing): the lines come by their own
// times, with the gap between them, instead of the first staying for good.
TEST_F(DialogOverlay, WithoutItsVoiceTheBubbleFollowsTheLinesOwnTimes) {
  ASSERT_NO_FATAL_FAILURE(StartAudio({}));
  HOMDialog* d = Open("talk");
  Frames(0.05f);
  ASSERT_NE(d->GetDialog(), nullptr);
  EXPECT_FALSE(audio::VOHelper::IsPlaying(&d->GetDialog()->GetVoice(), true)) << "no voice to play";
  float waited = 0.0f;
  // Each loop stops when the text changes or its time is used up, and the time runs on from loop
  // to loop. The checks after each loop tell the two endings apart.
  for (; waited < 1.0f && TextOf("talk", "bubble_text").empty(); waited += 0.05f) Frames(0.05f);
  EXPECT_EQ(TextOf("talk", "bubble_text"), "First line");
  for (; waited < 3.0f && TextOf("talk", "bubble_text") == "First line"; waited += 0.05f) Frames(0.05f);
  EXPECT_EQ(TextOf("talk", "bubble_text"), "") << "between the lines, after " << waited << " s";
  const float gapFrom = waited;
  for (; waited < 3.0f && TextOf("talk", "bubble_text").empty(); waited += 0.05f) Frames(0.05f);
  EXPECT_EQ(TextOf("talk", "bubble_text"), "Second line") << "after " << waited << " s";
  // The gap is 0.7 - 0.5 = 0.2 s but is measured in frames of 0.05 s, so it may be off by one
  // frame; the extra 0.001 covers float rounding.
  EXPECT_NEAR(waited - gapFrom, 0.2f, 0.051f) << "the gap between 0.5 s and 0.7 s";
}

TEST_F(DialogOverlay, ATextWithoutSubtitlesShowsAtOnceAndStays) {
  ASSERT_NO_FATAL_FAILURE(StartAudio({{"line", 2.0f}}));
  HOMDialog* d = Open("plain");
  Frames(0.05f);
  EXPECT_FALSE(d->GetDialog()->TextCtrlInUse()) << "the control has nothing for this scene";
  EXPECT_NE(d->GetDialog()->GetTextControl(), nullptr) << "and waits for the next";
  EXPECT_EQ(TextOf("talk", "bubble_text"), "PLAIN TEXT");
  // 0.8 s is beyond the end of the first subtitle, so a text wrongly tied to the lines' times
  // would have changed by now.
  Hear(0.8f);
  Frames(0.05f);
  EXPECT_EQ(TextOf("talk", "bubble_text"), "PLAIN TEXT");
}

TEST_F(DialogOverlay, TheSpeakersTaggedPicturesHideWhileItRunsAndComeBackAtTheClose) {
  // The speaker's Connections value picks the tag, and items whose MetaData carries it hide along
  // with the speaker. The lamp has neither, so it stays in view first and later serves as a
  // speaker that hides alone.
  Write("infos/items.lua",
        "Items = {\n"
        "  { Name = 'portrait', Connections = 'keeper_face', MetaData = 'keeper_face' },\n"
        "  { Name = 'eyes', MetaData = 'keeper_face' },\n"
        "  { Name = 'frame', MetaData = 'keeper_face' },\n"
        "  { Name = 'lamp' },\n"
        "}\n");
  room_test::TestItem* portrait = Item(room_, "portrait");
  room_test::TestItem* eyes = Item(room_, "eyes");
  room_test::TestItem* frame = Item(room_, "frame");
  room_test::TestItem* lamp = Item(room_, "lamp");
  // This tells clearing from restoring: the close shows all tagged pictures and does not put back
  // what they were before the dialog.
  frame->TempInvisible = true;  // hidden before the dialog began
  HOMDialog* d = Open("plain");
  d->SetSpeaker(portrait);
  Frames(0.05f);
  EXPECT_TRUE(portrait->TempInvisible);
  EXPECT_TRUE(eyes->TempInvisible);
  EXPECT_FALSE(portrait->IsVisible());
  EXPECT_FALSE(lamp->TempInvisible);
  // No frame runs between the close and the checks, so the pictures return in the call itself,
  // while the dialog is still listed.
  d->Close("");
  EXPECT_EQ(d->GetSpeaker(), nullptr);
  EXPECT_FALSE(portrait->TempInvisible);
  EXPECT_FALSE(eyes->TempInvisible);
  EXPECT_FALSE(frame->TempInvisible) << "every tagged picture shows again";
  d->Close("");  // a second close finds no speaker
  // The first dialog must be gone before the next opens, since a second one would close it and
  // overlap with its leaving.
  UntilGone(d);

  // Without connections the speaker hides alone.
  d = Open("plain");
  d->SetSpeaker(lamp);
  Frames(0.05f);
  EXPECT_TRUE(lamp->TempInvisible);
  EXPECT_FALSE(eyes->TempInvisible);
  d->SetSpeaker(nullptr);
  EXPECT_FALSE(lamp->TempInvisible) << "a new speaker shows the one before again";
}

TEST_F(DialogOverlay, TheEndActionsRunOnceWhenTheLastCharacterHasLeft) {
  HOMDialog* d = Open("plain", "NOTE[ended]");
  // A full second lets the keeper arrive and the option appear; a click before that would have
  // nothing to hit.
  Frames(1.0f);
  ASSERT_EQ(TextOf("talk", "option1"), "Heard");
  Release("talk", "option1");
  // Checked without a frame in between: the option's action runs within the click, while the end
  // actions wait for the keeper to leave.
  EXPECT_EQ(Lines("note"), Strings{"note heard"}) << "the option's action ran on the room";
  EXPECT_TRUE(Listed(d));
  Frames(0.2f);
  EXPECT_TRUE(Lines("note ended").empty()) << "the keeper is still leaving";
  UntilGone(d);
  // The extra parentheses are needed because the preprocessor would take the comma between the
  // braces as separating macro arguments.
  EXPECT_EQ(Lines("note"), (Strings{"note heard", "note ended"}));
  Frames(0.5f);
  EXPECT_EQ(Lines("note").size(), 2u);
}

TEST_F(DialogOverlay, CloseSendsTheCharactersOffAndAnUnknownSceneEndsAtOnce) {
  HOMDialog* d = Open("plain", "NOTE[closed]");
  Frames(1.0f);
  d->Close("");
  EXPECT_FALSE(d->finished) << "the keeper leaves first";
  UntilGone(d);
  EXPECT_EQ(Lines("note"), Strings{"note closed"});

  // Emptied so that the note from the first dialog does not count in the check on the second.
  Journal().clear();
  testing_util::LogCapture log;
  d = Open("nowhere", "NOTE[nothing]");
  Frames(0.1f);
  EXPECT_TRUE(log.Contains("Unable to start dialog scene nowhere !!!", 0));
  UntilGone(d);
  // A scene that cannot start has no character to wait for, yet its end actions still run, so
  // whatever the caller hung on the dialog's end is not lost.
  EXPECT_EQ(Lines("note"), Strings{"note nothing"});
}

TEST_F(DialogOverlay, ASecondDialogClosesTheFirst) {
  HOMDialog* first = Open("plain", "NOTE[first]");
  Frames(1.0f);
  HOMDialog* second = Open("other");
  Frames(0.1f);
  EXPECT_TRUE(Listed(first)) << "its keeper leaves first";
  UntilGone(first);
  // Being pushed out by another dialog counts as a normal end: the first one's end actions run
  // too.
  EXPECT_EQ(Lines("note"), Strings{"note first"});
  Frames(0.1f);
  ASSERT_TRUE(Listed(second));
  EXPECT_NE(second->GetDialog()->FindCharacter("gull"), nullptr);
}

TEST_F(DialogOverlay, AReleasedOwnerRoomRunsNoMoreActions) {
  HOMDialog* d = Open("plain", "NOTE[ended]");
  Frames(1.0f);
  // The signal is fired by hand while the room itself lives on. Actions could therefore still
  // reach it, and the empty journal shows that the dialog let go of it.
  hom::HOMRoomCache::Instance().released.Fire(&room_);
  EXPECT_EQ(d->GetOwnerRoom(), nullptr) << "a room without a parent leaves none";
  Release("talk", "option1");
  UntilGone(d);
  EXPECT_TRUE(Lines("note").empty()) << "neither the option's action nor the end actions";
}

TEST_F(DialogOverlay, TheStartDialogActionOpensTheFrameworksDialogWithItsSpeaker) {
  Write("infos/items.lua", "Items = { { Name = 'lamp' } }\n");
  room_test::TestItem* lamp = Item(room_, "lamp");
  hom::HOMFrameworkUIAnswers answers;
  hom::HOMFrameworkUIServices::Install(&answers);
  // The bar separates the scene from the end actions, and the inner brackets belong to the end
  // action: it must arrive whole as NOTE[after].
  auto action = Run("START_DIALOG_HIDE[plain|NOTE[after]]", &room_, lamp);
  // The answers are a local object installed by address, so they are taken out before the test
  // returns. The dialog needs them only while the action opens it.
  hom::HOMFrameworkUIServices::Uninstall(&answers);
  Frames(0.05f);
  auto* d = dynamic_cast<HOMDialog*>(HOMPopupManager::Instance().FindOverlay("plain", hom::HOMOverlay::kTypeDialog));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetEndActions(), "NOTE[after]");
  EXPECT_EQ(d->GetSpeaker(), lamp);
  EXPECT_TRUE(lamp->TempInvisible);
}

}  // namespace
}  // namespace ui_screens_test
