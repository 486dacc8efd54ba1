// The interaction popup over a room: the options its buttons offer, the
// choices made by button, by a click on the panel or beside it and by a
// room item, the next scene, the abort actions of a popup closed from
// outside, and what open popups answer about the room's items and
// navigation.

#include <set>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/ui/hom_framework_ui_answers.h"
#include "ui_screens_fixture.h"

namespace ui_screens_test {
namespace {

using hom::HOMInteractionUI;
using room_test::NoteAction;
using Strings = std::vector<std::string>;

// Three option buttons set the limit of three slots. The panel spans 0.3 to 0.7 on both axes,
// while the room's items stand at 0.05 and 0.85, so a click at an item's place is always beside
// the panel.
const char* kInteractionPanel =
    "Panel = { Name = 'interaction', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, BlockAll = true, Children = {\n"
    "  { Name = 'title_text', Pos = { 0.01, 0.01 }, Size = { 0.38, 0.04 } },\n"
    "  { Name = 'description_text', Pos = { 0.01, 0.06 }, Size = { 0.38, 0.1 } },\n"
    "  { Name = 'interact_image', Pos = { 0.01, 0.17 }, Size = { 0.1, 0.1 } },\n"
    "  { Name = 'option_1_text', Pos = { 0.01, 0.30 }, Size = { 0.12, 0.05 } },\n"
    "  { Name = 'option_2_text', Pos = { 0.14, 0.30 }, Size = { 0.12, 0.05 } },\n"
    "  { Name = 'option_3_text', Pos = { 0.27, 0.30 }, Size = { 0.12, 0.05 } },\n"
    "  { Name = 'btn_close', Pos = { 0.35, 0.01 }, Size = { 0.04, 0.04 } },\n"
    "} }\n";

// Complex logic whose true expressions the test names.
class Logic : public hom::HOMActionHooks {
 public:
  // The hooks are installed for exactly as long as this object lives; as a member of the fixture
  // it covers each test from before SetUp until after TearDown.
  Logic() { Install(this); }
  ~Logic() override { Uninstall(this); }
  // An expression holds only if it is in the set, so 'yes' is true and 'no' is false. Options
  // without a Condition are offered although the set has no empty entry.
  bool EvaluateComplexLogic(const std::string& expression, const hom::HOMRoom*) override {
    return holds.count(expression) > 0;
  }
  std::set<std::string> holds{"yes"};
};

class InteractionPopup : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // NOTE writes a line to the journal, so Action = 'NOTE[two]' shows up as "note two". The tests
    // read these lines to learn which choice was carried out and in what order.
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Write("ui/interaction.ui", kInteractionPanel);
    // The chest's MetaData is the tag 'box', by which a scene can name it in place of its own
    // name.
    Write("infos/items.lua",
          "Items = { { Name = 'lever' }, { Name = 'chest', MetaData = 'box' }, { Name = 'door' } }\n");
    lever_ = Item(room_, "lever", {0.05f, 0.05f});
    chest_ = Item(room_, "chest", {0.85f, 0.85f});
    door_ = Item(room_, "door", {0.05f, 0.85f});
  }
  // Rows with the same Name form one scene, with one option to each row in the order written. The
  // Panel, Title and Text stand in the scene's first row. A further call replaces the whole file.
  void Scenes(const std::string& rows) {
    Write("infos/interactive_scenes.lua", "InteractiveScenes = {\n" + rows + "}\n");
  }
  // The popup of the scene, opened over the room.
  HOMInteractionUI* Start(const char* scene) {
    auto* popup = new HOMInteractionUI(&room_);
    EXPECT_TRUE(popup->Init(scene));
    // The popup manager has the popup from here on, and the tests never delete it. The short run
    // of frames after this lets the popup open before a test touches it.
    HOMPopupManager::Instance().AddOverlay(popup, true, "", "", "");
    Frames(0.05f);
    return popup;
  }
  // Compares addresses and never looks into the popup, so it can be asked after the interaction
  // has ended, when the popup may no longer exist.
  static bool Listed(const HOMInteractionUI* p) {
    for (const auto& e : HOMPopupManager::Instance().GetOverlays())
      if (e.overlay == p) return true;
    return false;
  }
  // Gives one text for each slot, used or not: a scene with the single option 'Leave' on three
  // buttons gives "Leave", "", "".
  static Strings SlotTexts(const HOMInteractionUI* p) {
    Strings out;
    for (const auto& slot : p->GetSlots()) out.push_back(slot.widget->GetTextString());
    return out;
  }
  // The centre of a widget of the panel.
  static math::Vec2 At(const char* name) {
    // The widget must exist, as the lookup is not checked.
    ui::UIWidget* w = Widget("interaction", name);
    return w->GetPosition() + w->GetSize() * 0.5f;
  }

  // Declared before the room, so it is destroyed after it and the hooks outlast the room.
  Logic logic_;
  room_test::TestRoom room_;
  room_test::TestItem* lever_ = nullptr;
  room_test::TestItem* chest_ = nullptr;
  room_test::TestItem* door_ = nullptr;
};

TEST_F(InteractionPopup, OptionsFillTheButtonsInOrderSkippingHiddenAndFailingOnes) {
  // Six rows meet three buttons: 'One' fails its condition and 'Hidden' is hidden, so neither uses
  // up a slot. 'Two', 'Three' and 'Four' fill the buttons, and 'Five' finds none left.
  Scenes(
      "{ Name = 'pick', Panel = 'interaction', Title = 'TITLE', Text = 'WORDS', Option = 'One', Condition = 'no' },\n"
      "{ Name = 'pick', Option = 'Hidden', HiddenOption = true },\n"
      "{ Name = 'pick', Option = 'Two', Condition = 'yes', Action = 'NOTE[two]' },\n"
      "{ Name = 'pick', Option = 'Three' },\n"
      "{ Name = 'pick', Option = 'Four' },\n"
      "{ Name = 'pick', Option = 'Five' },\n");
  HOMInteractionUI* p = Start("pick");
  EXPECT_EQ(p->type, hom::HOMOverlay::kTypeInteraction);
  // The popup is not modal even though its panel sets BlockAll.
  EXPECT_FALSE(p->IsModal());
  EXPECT_TRUE(Widget("interaction", "title_text")->IsVisible());
  EXPECT_EQ(TextOf("interaction", "title_text"), "TITLE");
  EXPECT_EQ(TextOf("interaction", "description_text"), "WORDS");
  EXPECT_EQ(SlotTexts(p), (Strings{"Two", "Three", "Four"}));
  // The slot's number is not the row's: the first button holds 'Two', the third row. Its release
  // only records the choice and locks the input, so the second release before the tick must change
  // nothing.
  Release("interaction", "option_1_text");
  EXPECT_TRUE(p->IsInputLocked()) << "the choice waits for the tick";
  Release("interaction", "option_2_text");
  Frames(0.05f);
  EXPECT_EQ(Lines("note"), Strings{"note two"}) << "one choice, the first";
  EXPECT_FALSE(Listed(p)) << "a choice that leads nowhere ends the interaction";
}

TEST_F(InteractionPopup, TheCloseButtonAndThePanelChooseTheFirstOptionUnlessItNamesAnItem) {
  // In 'plain' the first option is an ordinary one. In 'item' it is tied to the lever, so the
  // short ways of choosing the first option must not take it while the lever can be clicked.
  Scenes(
      "{ Name = 'plain', Panel = 'interaction', Option = 'Take', Action = 'NOTE[take]' },\n"
      "{ Name = 'plain', Option = 'Leave', Action = 'NOTE[leave]' },\n"
      "{ Name = 'item', Panel = 'interaction', ClickThru = true, Option = 'Pull', OptionItem = 'lever', Action = "
      "'NOTE[pull]' },\n"
      "{ Name = 'item', Option = 'Leave', Action = 'NOTE[leave]' },\n");
  for (const char* how : {"close", "background"}) {
    SCOPED_TRACE(how);
    // The journal outlives the popup, so the lines of the pass before must go, or the exact
    // comparison below would see both.
    room_test::Journal().clear();
    HOMInteractionUI* p = Start("plain");
    if (std::string(how) == "close") Release("interaction", "btn_close");
    else EXPECT_TRUE(p->OnUIClick(At("interact_image"), false));
    Frames(0.1f);
    EXPECT_EQ(Lines("note"), Strings{"note take"});
    EXPECT_FALSE(Listed(p));
  }
  room_test::Journal().clear();
  HOMInteractionUI* p = Start("item");
  Release("interaction", "btn_close");
  // The panel still reports the click as handled, though it leads to no choice.
  EXPECT_TRUE(p->OnUIClick(At("description_text"), false));
  Frames(0.1f);
  EXPECT_TRUE(Lines("note").empty()) << "the lever's option waits for the lever";
  EXPECT_TRUE(Listed(p));
  // A click on the option's own button goes by the button.
  EXPECT_TRUE(p->OnUIClick(At("option_2_text"), false));
  // The click was handled but chose nothing, neither 'Leave' nor 'Pull': an option's button
  // answers to its release, not to the panel's click.
  Frames(0.1f);
  EXPECT_TRUE(Lines("note").empty());
  // With the lever gone, its option is an ordinary one.
  lever_->Visible = false;
  // The capture must start before the release, since the message about the lever is logged while
  // that click is handled.
  testing_util::LogCapture log;
  Release("interaction", "btn_close");
  Frames(0.1f);
  EXPECT_TRUE(log.Contains("OptionItem is not valid or unclickable, ignoring item: lever", 0));
  EXPECT_EQ(Lines("note"), Strings{"note pull"});
}

TEST_F(InteractionPopup, AClickBesideThePanelChoosesUnlessClicksGoThroughToTheRoom) {
  // The chest stands on both lists of 'open', which shows that the black list outranks the white
  // one. The door stands on neither, and a white list that is given leaves out whatever it does
  // not name.
  Scenes(
      "{ Name = 'shut', Panel = 'interaction', Option = 'Go', Action = 'NOTE[go]' },\n"
      "{ Name = 'open', Panel = 'interaction', ClickThru = true, WhiteList = 'lever, chest', BlackList = 'chest', "
      "  Option = 'Go', Action = 'NOTE[go]' },\n");
  HOMInteractionUI* p = Start("shut");
  EXPECT_FALSE(HOMInteractionUI::AllowsItemClick(lever_)) << "without ClickThru no room item may be clicked";
  // A null item is let through even while the open popup refuses every real one.
  EXPECT_TRUE(HOMInteractionUI::AllowsItemClick(nullptr));
  // This point is where the lever stands. Without ClickThru the popup takes the click for itself
  // and chooses its first option, and the room gets nothing.
  EXPECT_TRUE(p->OnSceneClick({0.05f, 0.05f}, false));
  Frames(0.1f);
  EXPECT_EQ(Lines("note"), Strings{"note go"});

  room_test::Journal().clear();
  // The first popup ended with its choice, so from here only 'open' answers about the room's
  // items.
  p = Start("open");
  EXPECT_FALSE(p->OnSceneClick({0.05f, 0.05f}, false)) << "the click goes on to the room";
  Frames(0.1f);
  EXPECT_TRUE(Lines("note").empty());
  EXPECT_TRUE(HOMInteractionUI::AllowsItemClick(lever_));
  EXPECT_FALSE(HOMInteractionUI::AllowsItemClick(chest_)) << "black-listed";
  EXPECT_FALSE(HOMInteractionUI::AllowsItemClick(door_)) << "not on the white list";
  hom::HOMFrameworkUIHookAnswers hooks;
  // The hook asks the opposite question of AllowsItemClick, so its answers are reversed: true for
  // the door, false for the lever.
  EXPECT_TRUE(hooks.InteractionPopupRefuses(door_));
  EXPECT_FALSE(hooks.InteractionPopupRefuses(lever_));
  // This only asks for the closing; the frames that follow carry it out. The door was refused a
  // moment ago and is allowed once the popup is gone.
  p->closeRequested = true;
  Frames(0.1f);
  EXPECT_TRUE(HOMInteractionUI::AllowsItemClick(door_)) << "no popup, no refusal";
}

TEST_F(InteractionPopup, AHiddenOptionIsChosenByClickingItsItemByNameOrTag) {
  // Both hidden options can be reached only through their items. The first names the lever by its
  // name, the second names the chest by its tag 'box'. Only 'Leave' takes a button.
  Scenes(
      "{ Name = 'find', Panel = 'interaction', ClickThru = true, Option = 'Hidden lever', HiddenOption = true, "
      "  OptionItem = 'lever', Action = 'NOTE[lever]' },\n"
      "{ Name = 'find', Option = 'Hidden box', HiddenOption = true, OptionItem = 'box', Action = 'NOTE[box]' },\n"
      "{ Name = 'find', Option = 'Leave', Action = 'NOTE[leave]' },\n");
  for (room_test::TestItem* clicked : {lever_, chest_}) {
    room_test::Journal().clear();
    HOMInteractionUI* p = Start("find");
    EXPECT_EQ(SlotTexts(p), (Strings{"Leave", "", ""}));
    // The click is fired straight from the item registry, as the popup listens there for its
    // options' items. The door comes first to show that a wrong item leaves the popup open for the
    // right one.
    hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kClicked, door_);
    Frames(0.05f);
    EXPECT_TRUE(Lines("note").empty()) << "an item no option names";
    hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kClicked, clicked);
    Frames(0.1f);
    EXPECT_EQ(Lines("note"), Strings{clicked == lever_ ? "note lever" : "note box"});
    EXPECT_FALSE(Listed(p));
  }
}

TEST_F(InteractionPopup, TheNextSceneIsTheFirstWhoseConditionHoldsAndAbortsRunNewestFirst) {
  // The Next list is tried from the left: x is passed over because 'no' does not hold, b is taken
  // because 'yes' does, and c, which has no condition, is never reached.
  Scenes(
      "{ Name = 'a', Panel = 'interaction', AbortAction = 'NOTE[abort a]', Option = 'On', "
      "  Next = 'x[no], b[yes], c' },\n"
      "{ Name = 'b', Title = 'B', AbortAction = 'NOTE[abort b]', Option = 'Back', Next = 'a' },\n"
      "{ Name = 'b', Option = 'Done', Action = 'NOTE[done]' },\n"
      "{ Name = 'c', Title = 'C', Option = 'Done' },\n");
  HOMInteractionUI* p = Start("a");
  Release("interaction", "option_1_text");
  Frames(0.05f);
  ASSERT_TRUE(Listed(p));
  EXPECT_EQ(TextOf("interaction", "title_text"), "B") << "the panel in use serves the next scene";
  // 'Back' leads to scene a a second time. Its abort action is already on the list, so the list
  // keeps its two entries in the order in which they were first met.
  Release("interaction", "option_1_text");
  Frames(0.05f);
  EXPECT_EQ(p->GetAbortActions(), (Strings{"NOTE[abort a]", "NOTE[abort b]"})) << "each once";
  HOMPopupManager::Instance().CloseOverlay(p);
  // Read before any frame runs: the abort actions are carried out within CloseOverlay itself, from
  // the end of the list to its start. Only the removal from the overlays waits for a frame.
  EXPECT_EQ(Lines("note"), (Strings{"note abort b", "note abort a"}));
  Frames(0.05f);
  EXPECT_FALSE(Listed(p));

  // Ended by a choice, it runs none.
  room_test::Journal().clear();
  p = Start("a");
  Release("interaction", "option_1_text");
  Frames(0.05f);
  // By now the abort actions of a and b have both been gathered, so the single line "note done"
  // shows that ending by a choice drops them.
  Release("interaction", "option_2_text");
  Frames(0.05f);
  EXPECT_FALSE(Listed(p));
  EXPECT_EQ(Lines("note"), Strings{"note done"});
}

TEST_F(InteractionPopup, ARoomLeftClosesItsPopupAndNavigationWaitsWhileOneBlocksIt) {
  Scenes(
      "{ Name = 'stay', Panel = 'interaction', BlockNavigation = true, AbortAction = 'NOTE[left]', "
      "  Option = 'Ok' },\n");
  EXPECT_FALSE(HOMInteractionUI::BlocksNavigation());
  HOMInteractionUI* p = Start("stay");
  EXPECT_TRUE(HOMInteractionUI::BlocksNavigation());
  EXPECT_TRUE(hom::HOMFrameworkUIHookAnswers().InteractionBlocksNavigation());
  // Stands for the room leaving the cache while its popup is open. The abort action has run and
  // navigation is free again as soon as the signal returns; the overlay itself leaves the list
  // with the next frames.
  hom::HOMRoomCache::Instance().released.Fire(&room_);
  EXPECT_EQ(Lines("note"), Strings{"note left"});
  EXPECT_FALSE(HOMInteractionUI::BlocksNavigation());
  Frames(0.05f);
  EXPECT_FALSE(Listed(p));
}

TEST_F(InteractionPopup, AMissingSceneOrPanelIsToldAndNothingStaysOpen) {
  Scenes("{ Name = 'bare', Panel = 'nothing', Option = 'Ok' },\n");
  testing_util::LogCapture log;
  hom::HOMFrameworkUIAnswers answers;
  // When Init fails, the caller gets null and no popup is left to add.
  EXPECT_EQ(answers.CreateInteraction(&room_, "missing"), nullptr);
  EXPECT_TRUE(log.Contains("Could not initialize interaction: missing", 0));
  // Start expects Init to succeed here too: the scene exists, and only its panel is missing. That
  // is told later, and the popup then closes by itself.
  HOMInteractionUI* p = Start("bare");
  EXPECT_TRUE(log.Contains("No valid UI or no option widgets to setup interaction: bare", 0));
  Frames(0.05f);
  EXPECT_FALSE(Listed(p));
  // The list of open interactions is kept apart from the manager's overlays, so both must have let
  // go of the popup.
  EXPECT_TRUE(HOMInteractionUI::OpenList().empty());
}

}  // namespace
}  // namespace ui_screens_test
