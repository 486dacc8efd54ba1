// The dialog data: the panel's settings, the scenes and the characters'
// animation kinds as the three files give them, their edge cases in one
// table, and the files' failures.

#include <functional>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using cutscene::DialogCharAnimData;
using cutscene::DialogScene;
using testing_util::LogCapture;

// Writes the dialog's Lua files, lets the tables load them and compares what was read, without
// ever making a Dialog. The tables load when first asked for through Scenes(), SceneOf() or
// Instance(), so files, screen size and log capture must be in place before that first call. The
// table test forgets both tables before each case, so no case sees what an earlier one loaded. Lua
// fields count slots and options from 1, the arrays checked here from 0.
struct DataCase {
  const char* what;
  // This is the whole text of its file, while scenes and anims hold only the entries, which the
  // loop wraps in their tables.
  std::string settings;
  std::string scenes;
  std::string anims;
  // The lambdas are written inside the test's body, which lets them call the fixture's protected
  // Scenes() and SceneOf() without using the argument.
  std::function<void(DialogTest&)> check;
  // The virtual screen the scenes are read on.
  uint32_t width = 1366;
  uint32_t height = 768;
};

class DialogData : public DialogTest {};

TEST_F(DialogData, TheEdgesOfTheThreeFiles) {
  // Reads all three slots and options, where the defaults would read one of each. It gives no
  // anchors, as the cases using it check none.
  const std::string two = "DialogData = { OptionC = 3, SlotC = 3 }\n";
  const std::vector<DataCase> cases = {
      {"SlotC 5 reads three anchors",
       "DialogData = { SlotC = 5, Slot1 = { 0.1, 0.9 }, Slot2 = { 0.2, 0.8 }, Slot3 = { 0.3, 0.7 }, "
       "Slot4 = { 0.4, 0.6 } }\n",
       Scene("Name = 's', Slot1 = 'a', Slot3 = 'c'"), "",
       [](DialogTest&) {
         // The count is held to 3, so Slot4 is never read and slots[2] is the anchor of Slot3.
         const auto& s = Scenes().GetSettings();
         EXPECT_EQ(s.slotC, 3);
         EXPECT_FLOAT_EQ(s.slots[2].x, 0.3f);
         EXPECT_FLOAT_EQ(s.slots[2].y, 0.7f);
         EXPECT_EQ(SceneOf("s")->slotCharacters[2], "c");
       }},
      {"SlotC -1 reads no anchor and no character", "DialogData = { SlotC = -1, Slot1 = { 0.5, 0.5 } }\n",
       Scene("Name = 's', Slot1 = 'a', Voiceover = 'hello'"), "",
       [](DialogTest&) {
         // A negative count is held to 0. Slot1 is then skipped in both files, which leaves the
         // anchor at 0 and the voice-over without a speaker.
         EXPECT_EQ(Scenes().GetSettings().slotC, 0);
         EXPECT_FLOAT_EQ(Scenes().GetSettings().slots[0].x, 0.0f);
         EXPECT_TRUE(SceneOf("s")->slotCharacters[0].empty());
         EXPECT_EQ(SceneOf("s")->voiceoverSlot, -1) << "no lone character to speak it";
       }},
      {"a bracketed 2 speaks from the second slot", two,
       Scene("Name = 's', Slot1 = 'a', Slot2 = 'b', Voiceover = 'line[2]'"), "",
       [](DialogTest&) {
         // The brackets are cut from the name and their number turned into an index: 2 becomes 1.
         // The 9 of the next case is held to 2 even though that scene's third slot is empty.
         EXPECT_EQ(SceneOf("s")->voiceover, "line");
         EXPECT_EQ(SceneOf("s")->voiceoverSlot, 1);
       }},
      {"a bracketed 9 is held to the third slot", two,
       Scene("Name = 's', Slot1 = 'a', Slot2 = 'b', Voiceover = 'line[9]'"), "",
       [](DialogTest&) { EXPECT_EQ(SceneOf("s")->voiceoverSlot, 2); }},
      {"a bracketed 0 is nobody, but a lone character speaks", two,
       Scene("Name = 'two', Slot1 = 'a', Slot2 = 'b', Voiceover = 'line[0]'") +
           Scene("Name = 'one', Slot3 = 'c', Voiceover = 'line[0]'"),
       "",
       [](DialogTest&) {
         // A 0 names no slot, so the rule for a lone character decides: two characters leave -1,
         // one in Slot3 gives 2.
         EXPECT_EQ(SceneOf("two")->voiceoverSlot, -1);
         EXPECT_EQ(SceneOf("one")->voiceoverSlot, 2);
       }},
      {"the lone second slot speaks a voice-over without brackets", two,
       Scene("Name = 's', Slot2 = 'b', Voiceover = 'line'") + Scene("Name = 'quiet', Slot2 = 'b'"), "",
       [](DialogTest&) {
         EXPECT_EQ(SceneOf("s")->voiceoverSlot, 1);
         EXPECT_EQ(SceneOf("quiet")->voiceoverSlot, -1) << "no voice-over, nobody speaks";
       }},
      {"an empty first option text leaves the scene without options", two,
       Scene("Name = 's', OptionText1 = '', OptionText2 = 'two', OptionAction2 = 'x'") +
           Scene("Name = 't', OptionText1 = 'one', OptionAction1 = 'a', OptionCondition1 = 'c[flag]', "
                 "OptionText2 = 'two'"),
       "",
       [](DialogTest&) {
         // Reading stops at the first empty text, so the second option is not read although it has
         // a text and an action.
         EXPECT_EQ(SceneOf("s")->optionCount, 0);
         EXPECT_TRUE(SceneOf("s")->optionTexts[1].empty());
         // The second option counts on its text alone, with no action or condition; the missing
         // third text ends the list.
         EXPECT_EQ(SceneOf("t")->optionCount, 2);
         EXPECT_EQ(SceneOf("t")->optionConditions[0], "c[flag]");
       }},
      {"OptionC above three reads three, and says so", "DialogData = { OptionC = 7, SlotC = 1 }\n",
       Scene("Name = 's', OptionText1 = 'a', OptionText2 = 'b', OptionText3 = 'c', OptionText4 = 'd'"), "",
       [](DialogTest&) {
         EXPECT_EQ(Scenes().GetSettings().optionC, 3);
         EXPECT_EQ(SceneOf("s")->optionCount, 3);
       }},
      {"widget visibilities 0, none and 1", two,
       Scene("Name = 's', WidgetVisibilities = 'lamp[0], door; frame[1] | door[0]'"), "",
       [](DialogTest&) {
         // Commas, semicolons and bars all part the items, and a name without brackets means 1.
         // The later door[0] is dropped, so door stays 1.
         const auto& set = SceneOf("s")->widgetVisibilities;
         ASSERT_EQ(set.Count(), 3) << "a second item of a name is dropped";
         EXPECT_EQ(set.Find("lamp")->visible, 0);
         EXPECT_EQ(set.Find("door")->visible, 1);
         EXPECT_EQ(set.Find("FRAME")->visible, 1);
       }},
      {"OffsetX 40 on an 800-pixel screen is 0.05", two, Scene("Name = 's', OffsetX = 40, OffsetY = -30"), "",
       [](DialogTest&) {
         // Offsets are given in pixels and divided by the virtual screen's size when read: 40 /
         // 800 and -30 / 600.
         EXPECT_FLOAT_EQ(SceneOf("s")->offset.x, 0.05f);
         EXPECT_FLOAT_EQ(SceneOf("s")->offset.y, -0.05f);
       },
       800, 600},
      {"the first default record of a character holds, a scene record only in its scene", two, Scene("Name = 's1'"),
       "{ Name = 'keeper', Enter = 'fadein', Leave = 'fadeout' },\n"
       "{ Name = 'keeper', Enter = 'slide', Slide = 'enter' },\n"
       "{ Name = 'guest', Scene = 's1', Enter = 'fadein', Slide = 'exit' },\n"
       "{ Name = 'guest', Scene = 'S1', Enter = 'enter' },\n"
       "{ Scene = 's1', Enter = 'nameless' },\n",
       [](DialogTest&) {
         DialogCharAnimData& a = DialogCharAnimData::Instance();
         // With no record for this scene, the character's default record answers.
         EXPECT_EQ(a.GetEnterAnim("keeper", "s1"), "fadein");
         EXPECT_EQ(a.GetLeaveAnim("keeper", ""), "fadeout");
         // The first default record has no Slide, so the general fallback is used, not the 'enter'
         // of the dropped record.
         EXPECT_EQ(a.GetSlideAnim("keeper", "s1"), "slide") << "the dropped second default names none";
         EXPECT_EQ(a.GetEnterAnim("guest", "s1"), "fadein") << "the first record of the scene holds";
         EXPECT_EQ(a.GetSlideAnim("guest", "s1"), "exit");
         // The guest has a record for s1 only and no default one, so in s2 all three kinds come
         // from the general fallbacks.
         EXPECT_EQ(a.GetEnterAnim("guest", "s2"), "enter");
         EXPECT_EQ(a.GetLeaveAnim("guest", "s2"), "exit");
         EXPECT_EQ(a.GetSlideAnim("guest", "s2"), "slide");
         EXPECT_EQ(a.FindCharAnim("guest", "s2"), nullptr);
         EXPECT_EQ(a.FindCharAnim("stranger", "s1"), nullptr);
         // Five entries leave two records: the second keeper repeats a default, 'S1' is the same
         // scene as 's1', and the last has no name.
         EXPECT_EQ(a.Count(), 2);
       }},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetTables();
    // Must come before the check, whose first lookup reads the scenes and scales their offsets by
    // this size.
    util::ScreenMetrics::Instance().Update(c.width, c.height);
    Write("dialog/dialog_data.lua", c.settings);
    Write("dialog/dialog_scene.lua", "DialogScene = {\n" + c.scenes + "}\n");
    // Written even when a case has no entries, so the records of an earlier case cannot stay in
    // the file.
    Write("dialog/dialog_anim.lua", "DialogAnim = {\n" + c.anims + "}\n");
    LogCapture log;
    c.check(*this);
    // The case's description decides whether the warning is expected, so only the case that sets
    // OptionC to 7 may have "OptionC" in its text.
    const bool clamped = std::string(c.what).find("OptionC") != std::string::npos;
    EXPECT_EQ(log.Contains("OptionC 7 is more than the 3 options a scene holds", 0), clamped);
  }
}

TEST_F(DialogData, ScenesReadTheirSlotsAndOptionsInFull) {
  Write("dialog/dialog_data.lua", Settings());
  Write("dialog/dialog_scene.lua",
        "DialogScene = {\n" +
            Scene("Name = 'full', Slot1 = 'keeper', Animation1 = 'keeper', Type1 = 'Biped', Priority1 = 4, "
                  "Slot3 = 'gull', Animation3 = 'gull_idle', TextBubble = 'LINE_1', TextTitle = 'TITLE', "
                  "Parameters = 'mood[2], calm', OptionText1 = 'Go', OptionAction1 = 'next', "
                  "OptionCondition1 = 'seen[!flag]'") +
            Scene("Name = ''") + Scene("Slot1 = 'nobody'") + Scene("Name = 'full', TextBubble = 'SECOND'") + "}\n");
  // Opened before the first lookup, since that is when the scenes load and the duplicate is
  // logged.
  LogCapture log;
  // The scene is called 'full' in the file, so this also shows that the lookup ignores case.
  const DialogScene* s = SceneOf("FULL");
  ASSERT_NE(s, nullptr);
  // Four entries leave one scene: an empty name, no name at all and a repeated name are each left
  // out.
  EXPECT_EQ(Scenes().Count(), 1) << "nameless entries are skipped";
  EXPECT_TRUE(log.Contains("Duplicate named set entry: full", 0));
  EXPECT_EQ(s->text, "LINE_1") << "the first scene of a name stays";
  EXPECT_EQ(s->slotKinds[0], "Biped");
  EXPECT_EQ(s->slotKinds[1], "character") << "an empty slot keeps the default kind";
  EXPECT_EQ(s->slotKinds[2], "character");
  EXPECT_EQ(s->slotPriorities[0], 4);
  EXPECT_EQ(s->slotAnimations[2], "gull_idle");
  EXPECT_EQ(s->title, "TITLE");
  // Parameters use brackets too: mood[2] is read as a number, a bare name as a flag.
  EXPECT_EQ(s->parameters.GetInt("mood"), 2);
  EXPECT_TRUE(s->parameters.HasFlag("calm"));
  EXPECT_EQ(s->optionActions[0], "next");
  EXPECT_EQ(s->voiceoverSlot, -1);
  const auto& settings = Scenes().GetSettings();
  EXPECT_EQ(settings.panel, "talk");
  EXPECT_EQ(settings.optionWidget, "option");
  // Settings() gives neither this nor clickAnywhere, so both are defaults.
  EXPECT_EQ(settings.optionType, "widget");
  EXPECT_FLOAT_EQ(settings.slots[1].x, 0.5f);
  EXPECT_FALSE(settings.clickAnywhere);
}

TEST_F(DialogData, MissingOrBrokenFilesLeaveTheDefaults) {
  Write("dialog/dialog_data.lua", "DialogData = { Panel = 'talk', SlotC = 2 \n");  // no closing brace
  LogCapture log;
  const auto& s = Scenes().GetSettings();
  EXPECT_TRUE(log.Contains("Unable to load dialog data dialog/dialog_data.lua!", 2));
  // Nothing of a file that fails to parse is kept: Panel and SlotC = 2 stand before the missing
  // brace, yet the defaults remain.
  EXPECT_TRUE(s.panel.empty());
  EXPECT_EQ(s.slotC, 1);
  EXPECT_EQ(s.optionC, 1);
  EXPECT_EQ(Scenes().Count(), 0);
  EXPECT_EQ(DialogCharAnimData::Instance().Count(), 0);
  EXPECT_EQ(DialogCharAnimData::Instance().GetEnterAnim("keeper", "s"), "enter");
  EXPECT_EQ(DialogCharAnimData::Instance().GetLeaveAnim("keeper", "s"), "exit");
  EXPECT_EQ(DialogCharAnimData::Instance().GetSlideAnim("keeper", "s"), "slide");
  // A game may name other fallbacks for entering and leaving.
  DialogCharAnimData::SetDefaultEnterAnim("fadein");
  DialogCharAnimData::SetDefaultLeaveAnim("fadeout");
  EXPECT_EQ(DialogCharAnimData::Instance().GetEnterAnim("keeper", "s"), "fadein");
  EXPECT_EQ(DialogCharAnimData::Instance().GetLeaveAnim("keeper", "s"), "fadeout");
}

TEST_F(DialogData, AReloadReadsTheFilesAgain) {
  Write("dialog/dialog_data.lua", "DialogData = { Panel = 'one' }\n");
  Write("dialog/dialog_scene.lua", "DialogScene = { { Name = 'a' } }\n");
  // Makes the first files load now. Without this lookup the table would first be made after the
  // rewrite, and the test would pass without any reload.
  ASSERT_NE(SceneOf("a"), nullptr);
  Write("dialog/dialog_data.lua", "DialogData = { Panel = 'two' }\n");
  Write("dialog/dialog_scene.lua", "DialogScene = { { Name = 'b' } }\n");
  Scenes().Load();
  EXPECT_EQ(Scenes().GetSettings().panel, "two");
  // The reload replaces the scenes and does not add to them.
  EXPECT_EQ(SceneOf("a"), nullptr);
  EXPECT_NE(SceneOf("b"), nullptr);
}

}  // namespace
}  // namespace dialog_test
