// Simon says and the keypad: the demo and the clicks it refuses, a start
// message holding the demo back, "DisableDemo", a pick taken back in the
// toggling kind, a sequence repeating an item, and the keypad's display
// filled by right and wrong keys alike until it is full.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/utf.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/selection/hom_minigame_simonsays.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMMinigameCodeSequence;
using hom::HOMMinigameSimonSays;
using minigame_base_test::Journal;
using minigame_base_test::MinigameTest;
using minigame_base_test::Take;

// Builds small simon-says and keypad games from Lua rows written by each test, then drives them by
// hand with ticks and clicks. List and Minigames write the records, Make turns one into a game
// through the factory, and Start draws the sequence into correctSet. From there a test alternates
// Tick, which moves messages, demo and round changes along, with Click, which offers one item, and
// reads the game's own fields after each step. UI calls end up in the shared Journal, which tests
// empty with Take() before the step they want to watch. One test leaves the game out and shows the
// message box alone.
class MessageUI : public minigame_base_test::TestUI {
 public:
  using TestUI::TestUI;
  bool ShowsMessages() override { return true; }
  void ShowMessage(const std::u16string& text, const std::u16string&) override {
    Journal().push_back("message " + util::ToUtf8(text));
  }
};

class SimonTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // A fixed seed makes any random draw repeat from run to run. Where a test needs a certain
    // order it also pins the items with CustomData.
    num::CRandom::Seed(11);
  }
  void List(const std::string& rows) {
    // The file must be written before Load, because Load is what brings the rows into the shared
    // ItemListData that outlives a single call.
    Write("infos/itemlist.lua", "ItemList = { " + rows + " }");
    hom::ItemListData::Instance()->Load();
  }
  // The cast is unchecked, so Kind must fit the class the factory makes for the kind string; the
  // keypad test names its own class to reach displays and keyItems. A null from the factory stays
  // null through the cast, hence the ASSERT_NE after each call. The caller owns the game.
  template <class Kind = HOMMinigameSimonSays>
  std::unique_ptr<Kind> Make(const char* kind, const std::string& name) {
    return std::unique_ptr<Kind>(
        static_cast<Kind*>(hom::HOMMinigameFactory::Instance().Create(kind, Record(name), &room, nullptr)));
  }
  static int32_t Click(HOMMinigameSimonSays& game, hom::HOMItem* item) {
    // The click record lives on the stack and is gone once OnItemClick returns. The result tells
    // whether the click was taken, not whether it was right: a wrong pick gives 1 as well, while a
    // click during the demo gives 0.
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
  static bool Saw(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Ticks until the demo has played and the items take clicks again.
  static void UntilDemoDone(HOMMinigameSimonSays& game) {
    // At most 400 ticks of 0.05 s, about 20 s of game time. The three conditions cover the wait
    // before the demo, the demo itself and the glows still burning after it. Running out of ticks
    // is no failure here, so callers check the state themselves.
    for (int i = 0; i < 400 && (game.IsDemoPlaying() || game.demoPending || !game.glows.empty()); ++i) {
      game.Tick(0.05f);
      // The demo's glow actions run in the room's frame.
      for (hom::SELECTION_ENTRY* entry : game.entries) entry->item->TickQueuedActions(0.05f);
    }
  }
};

TEST_F(SimonTest, TheDemoShowsTheSequenceAndRefusesClicks) {
  List("{ Name = 'l', Item = 'a', CustomData = '1' }, { Name = 'l', Item = 'b', CustomData = '2' },"
       " { Name = 'l', Item = 'c', CustomData = '2:3' }");
  // Round one draws ItemC = 2 items, a and b by their CustomData. Round two draws 2 + 1 = 3, and
  // '2:3' puts c in third place there.
  Minigames("{ Name = 'm', Type = 'simonsays', ItemList = 'l', ItemC = 2, Rounds = 2, Parameters = 'RoundScaling[1],MaxScaling[3]' }");
  hom::HOMItem* a = Item("a");
  hom::HOMItem* b = Item("b");
  hom::HOMItem* c = Item("c");
  auto game = Make("simonsays", "m");
  ASSERT_NE(game, nullptr);
  MessageUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  ASSERT_EQ(game->correctSet.size(), 2u);
  EXPECT_EQ(game->correctSet[0]->item, a);
  EXPECT_EQ(game->correctSet[1]->item, b);
  // Drops what Start logged, so that the next check sees just the lines of the following tick.
  Take();
  // The first 0.6 s brings up the message and the second 0.6 s gets past it. One long tick would
  // not show the state in between.
  game->Tick(0.6f);
  EXPECT_TRUE(Saw(Take(), "message SIMONSAYS_START_MSG"));
  EXPECT_FALSE(game->IsDemoPlaying()) << "the start message holds the demo back";
  game->Tick(0.6f);
  ASSERT_TRUE(game->IsDemoPlaying());
  EXPECT_FALSE(a->Active) << "the items rest during the demo";
  EXPECT_FALSE(a->ActionQueue.empty()) << "the first item glows";
  // The refused click must leave no trace: it returns 0 and adds nothing to selected.
  EXPECT_EQ(Click(*game, a), 0);
  EXPECT_TRUE(game->selected.empty());
  UntilDemoDone(*game);
  EXPECT_TRUE(a->Active);
  // A wrong pick fails the round, which is shown again.
  EXPECT_EQ(Click(*game, b), 1);
  EXPECT_TRUE(game->roundOver);
  // The lost round stays over for a short while before it is drawn again; 30 ticks allow 1.5 s for
  // that.
  for (int i = 0; i < 30 && game->roundOver; ++i) game->Tick(0.05f);
  EXPECT_EQ(game->round, 0);
  EXPECT_TRUE(game->demoPending) << "the round is drawn again and shown again";
  UntilDemoDone(*game);
  EXPECT_EQ(Click(*game, a), 1);
  EXPECT_EQ(Click(*game, b), 1);
  // The counter goes up with the last right click, before the next sequence exists. That is why
  // the loop below waits for a third item, for up to 40 * 0.05 = 2 s, and not for the round
  // number.
  EXPECT_EQ(game->round, 1);
  for (int i = 0; i < 40 && game->correctSet.size() != 3u; ++i) game->Tick(0.05f);
  ASSERT_EQ(game->correctSet.size(), 3u) << "RoundScaling adds one";
  EXPECT_EQ(game->correctSet[2]->item, c);
  game->Stop();
}

// The demo shows every step of the tune, its last one too, each once and
// in the tune's order, before the items take clicks again.
TEST_F(SimonTest, TheDemoShowsEveryStepOfTheTuneItsLastOneToo) {
  List("{ Name = 'l', Item = 'a', CustomData = '1' }, { Name = 'l', Item = 'b', CustomData = '2' },"
       " { Name = 'l', Item = 'c', CustomData = '3' }");
  Minigames("{ Name = 'm', Type = 'simonsays', ItemList = 'l', ItemC = 3 }");
  Item("a");
  Item("b");
  Item("c");
  auto game = Make("simonsays", "m");
  ASSERT_NE(game, nullptr);
  MessageUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  ASSERT_EQ(game->correctSet.size(), 3u);
  std::vector<std::string> tune;
  // The expected order is copied from correctSet before the first tick, so it does not depend on
  // anything the demo does.
  for (hom::SELECTION_ENTRY* entry : game->correctSet) tune.push_back(entry->item->Name);
  std::vector<std::string> shown;
  std::vector<int32_t> steps;
  bool played = false;
  // Without !played the loop could end before the demo had begun, and the checks below would then
  // compare empty lists.
  for (int i = 0; i < 400 && (!played || game->IsDemoPlaying() || game->demoPending || !game->glows.empty()); ++i) {
    game->Tick(0.05f);
    if (game->IsDemoPlaying()) {
      played = true;
      // A step lasts many ticks, so its index is noted when it changes. Ticks reading 0, 0, 0, 1,
      // 1, 2 give {0, 1, 2}, and a step shown a second time later would add another number.
      if (steps.empty() || steps.back() != game->demoIndex) steps.push_back(game->demoIndex);
    }
    // Each step starts its item's demo glow in the room's frame.
    for (hom::SELECTION_ENTRY* entry : game->entries) {
      // The queue is looked at before it is ticked, and the 10 s tick is meant to run the whole
      // glow out at once. With a tick of 0.05 s the same glow would still be queued next time
      // round and its name would be counted again.
      if (!entry->item->ActionQueue.empty()) shown.push_back(entry->item->Name);
      entry->item->TickQueuedActions(10.0f);
    }
  }
  ASSERT_TRUE(played);
  EXPECT_FALSE(game->IsDemoPlaying());
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(shown, tune) << "every step shown once, the last one too";
  for (hom::SELECTION_ENTRY* entry : game->entries) EXPECT_TRUE(entry->item->Active) << "clicks are taken again";
  game->Stop();
}

// A wrong pick fails the round: with "ResetAllRounds" the player starts
// again from the first round, without it the failed round is drawn again.
TEST_F(SimonTest, AWrongPickWithResetAllRoundsGoesBackToTheFirstRound) {
  List("{ Name = 'l', Item = 'a', CustomData = '1' }, { Name = 'l', Item = 'b', CustomData = '2' },"
       " { Name = 'l', Item = 'c', CustomData = '3' }");
  // The items are made once and serve both passes of the loop; the minigame record and the game
  // are made anew in each.
  Item("a");
  Item("b");
  Item("c");
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "ResetAllRounds" : "without the option");
    // Starting from one item and growing by one, the rounds are 1, 2 and 3 items long, so the
    // length of correctSet alone tells which round was drawn. No UI is attached in this test.
    Minigames(std::string("{ Name = 'm', Type = 'simonsays', ItemList = 'l', ItemC = 1, Rounds = 3, Parameters = "
                          "'RoundScaling[1], MaxScaling[3], DisableMessage") +
              (reset ? ", ResetAllRounds" : "") + "' }");
    auto game = Make("simonsays", "m");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->resetAllRounds, reset);
    game->Start();
    UntilDemoDone(*game);
    ASSERT_EQ(game->correctSet.size(), 1u);
    EXPECT_EQ(Click(*game, game->correctSet[0]->item), 1);
    EXPECT_EQ(game->round, 1) << "the first round won";
    // Winning raises round at once, while the old sequence of one item is still in place. Both
    // conditions are needed to be sure that the second round has been drawn.
    for (int i = 0; i < 40 && (game->roundOver || game->correctSet.size() != 2u); ++i) game->Tick(0.05f);
    UntilDemoDone(*game);
    ASSERT_EQ(game->correctSet.size(), 2u) << "the second round is one longer";
    hom::HOMItem* wrong = nullptr;
    // After the draw the next pick is judged against the first place, so an item other than
    // correctSet[0] is wrong, even one that comes later in the sequence.
    for (hom::SELECTION_ENTRY* entry : game->entries)
      if (entry->item != game->correctSet[0]->item) wrong = entry->item;
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(Click(*game, wrong), 1);
    EXPECT_TRUE(game->roundOver) << "the wrong pick fails the round";
    for (int i = 0; i < 40 && game->roundOver; ++i) game->Tick(0.05f);
    ASSERT_FALSE(game->roundOver);
    // With the option the game is back at index 0 with a sequence of 1; without it, it stays at
    // index 1 with a sequence of 2.
    EXPECT_EQ(game->round, reset ? 0 : 1);
    EXPECT_EQ(game->correctSet.size(), reset ? 1u : 2u) << "the round drawn again";
    // Checked right after the tick that cleared roundOver, since further ticks would start the
    // demo and end the pending state.
    EXPECT_TRUE(game->demoPending) << "and shown again";
    game->Stop();
  }
}

TEST_F(SimonTest, DisableDemoPlaysAtOnceAndToggledPicksCanBeTakenBack) {
  List("{ Name = 'l', Item = 'a', CustomData = '1' }, { Name = 'l', Item = 'b', CustomData = '2' }");
  Minigames("{ Name = 'm', Type = 'simonsays_toggle', ItemList = 'l', ItemC = 2, Parameters = 'DisableDemo,DisableMessage' }");
  hom::HOMItem* a = Item("a");
  hom::HOMItem* b = Item("b");
  auto game = Make("simonsays_toggle", "m");
  ASSERT_NE(game, nullptr);
  minigame_base_test::TestUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  // In the game with a demo and a message, the same 0.6 s shows the message and leaves the demo
  // waiting. Here nothing may be left to wait for.
  game->Tick(0.6f);
  EXPECT_FALSE(game->IsDemoPlaying());
  EXPECT_FALSE(game->demoPending);
  EXPECT_EQ(Click(*game, a), 1);
  game->Tick(1.0f);
  EXPECT_FALSE(game->glows.empty()) << "the toggling kind keeps its picks lit";
  // Empties the journal after the first pick, so a "ui wrong a" found below can only come from
  // taking it back.
  Take();
  EXPECT_EQ(Click(*game, a), 1);
  EXPECT_TRUE(game->selected.empty()) << "taken back";
  EXPECT_TRUE(Saw(Take(), "ui wrong a")) << "taking back a correct pick counts as wrong";
  // The report of a wrong pick does not cost the round: selected is empty again, and a followed by
  // b still wins it.
  EXPECT_FALSE(game->roundOver);
  EXPECT_EQ(Click(*game, a), 1);
  EXPECT_EQ(Click(*game, b), 1);
  EXPECT_EQ(game->round, 1);
  EXPECT_TRUE(game->IsLastRound());
  game->Stop();
}

TEST_F(SimonTest, ARepeatedItemMustBeClickedTwice) {
  // With one item in the list and two places to fill, the sequence can only be a, a, which
  // AllowDuplicates permits.
  List("{ Name = 'l', Item = 'a' }");
  Minigames("{ Name = 'm', Type = 'simonsays', ItemList = 'l', ItemC = 2, Parameters = 'AllowDuplicates,DisableDemo' }");
  hom::HOMItem* a = Item("a");
  auto game = Make("simonsays", "m");
  ASSERT_NE(game, nullptr);
  game->Start();
  ASSERT_EQ(game->correctSet.size(), 2u);
  EXPECT_EQ(Click(*game, a), 1);
  // One click fills one place. Were it to count for both equal places, the round would already be
  // won here.
  EXPECT_EQ(game->round, 0);
  EXPECT_EQ(Click(*game, a), 1);
  EXPECT_EQ(game->round, 1);
  game->Stop();
}

// The simon-says UI shows the minigame's messages in the stock message box,
// under their title, with the "OK_TXT" button that puts the box away.
TEST_F(SimonTest, TheUIShowsAMessageInTheStockBoxWithItsOkButton) {
  // These managers are shared by the whole process, so popups left by another test would be found
  // here too. The lambda captures nothing, which lets it turn into the plain function pointer that
  // Cleanup holds.
  auto resetScreens = [] {
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  };
  resetScreens();
  // The destructor runs even when an ASSERT leaves the test early. It is declared before box, so
  // box is destroyed first and the managers are reset after it.
  struct Cleanup {
    void (*reset)();
    ~Cleanup() { reset(); }
  } cleanup{resetScreens};
  auto child = [](const char* name) {
    return std::string("{ Name = '") + name + "', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } },";
  };
  // The layout must be on disk before ShowMessage asks for the box, and its child names are the
  // ones looked up below. All three share one position, as just their texts and the button's event
  // matter.
  Write("ui/Prompt.ui", "Panel = { Name = 'Prompt', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {" +
                            child("namebox") + child("messagebox") + child("btn_ok") + "} }\n");
  std::unique_ptr<hom::HOMMinigameUIBase> box(
      hom::HOMMinigameUIFactory::Instance().Create("ui_simonsays", &room, nullptr, false));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->ShowsMessages());
  // The text comes first and the title second; the title lands in namebox and the text in
  // messagebox.
  box->ShowMessage(u"simon_round2_txt", u"simon_title");
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  popups.Update();
  gameflow::UIPopup* prompt = popups.FindPopup("Prompt");
  ASSERT_TRUE(prompt && prompt->IsShown());
  ASSERT_NE(prompt->FindWidget("btn_ok"), nullptr);
  EXPECT_EQ(prompt->FindWidget("btn_ok")->GetTextString(), "OK_TXT");
  EXPECT_EQ(prompt->FindWidget("namebox")->GetTextString(), "simon_title");
  EXPECT_EQ(prompt->FindWidget("messagebox")->GetTextString(), "simon_round2_txt");
  prompt->FindWidget("btn_ok")->FireEvent(ui::UIWidget::kEventLmbRelease);
  popups.Update();
  // The popup is looked up again because the old pointer may no longer be valid after the update.
  // Both a popup that is gone and one that is hidden count as put away.
  prompt = popups.FindPopup("Prompt");
  EXPECT_FALSE(prompt && prompt->IsShown()) << "the button puts the box away";
}

TEST_F(SimonTest, TheKeypadShowsEveryKeyUntilItsDisplayIsFull) {
  // The six rows split three ways: k1 to k3 become entries, the two slots become displays and pad
  // becomes the trigger item. '5:1' keeps k3 out of the first round, so it is a wrong key there.
  List("{ Name = 'l', Item = 'k1', CustomData = '1', Params = \"Key['sym_1']\" },"
       " { Name = 'l', Item = 'k2', CustomData = '2', Params = \"Key['sym_2']\" },"
       " { Name = 'l', Item = 'k3', CustomData = '5:1', Params = \"Key['sym_3']\" },"
       " { Name = 'l', Item = 'slot1', Params = \"Display['slot_empty']\" },"
       " { Name = 'l', Item = 'slot2', Params = \"Display['slot_empty']\" },"
       " { Name = 'l', Item = 'pad' }");
  Minigames("{ Name = 'm', Type = 'codesequence', ItemList = 'l', ItemC = 2, TriggerItem = 'PAD',"
            " Parameters = 'DisableDemo,DisableMessage' }");
  hom::HOMItem* k1 = Item("k1");
  hom::HOMItem* k2 = Item("k2");
  hom::HOMItem* k3 = Item("k3");
  hom::HOMItem* slot1 = Item("slot1");
  hom::HOMItem* slot2 = Item("slot2");
  hom::HOMItem* pad = Item("pad");
  auto game = Make<HOMMinigameCodeSequence>("codesequence", "m");
  ASSERT_NE(game, nullptr);
  minigame_base_test::TestUI ui(&room);
  game->SetUI(&ui);
  EXPECT_EQ(game->displays.size(), 2u);
  ASSERT_EQ(game->keyItems.size(), 1u) << "the trigger item is no key";
  // The record says 'PAD' and the item is 'pad', so the trigger is matched without regard to case.
  EXPECT_EQ(game->keyItems[0]->item, pad);
  EXPECT_EQ(game->entries.size(), 3u);
  EXPECT_EQ(slot1->Image, "slot_empty");
  game->Start();
  ASSERT_EQ(game->correctSet.size(), 2u);
  EXPECT_EQ(game->correctSet[0]->item, k1);
  EXPECT_EQ(game->correctSet[1]->item, k2);
  Take();
  EXPECT_EQ(Click(*game, k3), 1);
  EXPECT_TRUE(Saw(Take(), "ui wrong k3"));
  EXPECT_EQ(slot1->Image, "sym_3") << "a wrong key fills a slot too";
  EXPECT_FALSE(game->roundOver);
  // k1 belongs to the code, but in first place; the display now reads sym_3, sym_1 against a code
  // of k1, k2.
  EXPECT_EQ(Click(*game, k1), 1);
  EXPECT_EQ(slot2->Image, "sym_1");
  EXPECT_FALSE(game->roundOver) << "a full display with a wrong code stays";
  // Both slots are taken, so even a key of the code is refused with 0 until a reset.
  EXPECT_EQ(Click(*game, k2), 0) << "past the last slot";
  // A reset empties the display and draws the round again.
  game->Reset(false);
  EXPECT_EQ(slot1->Image, "slot_empty");
  // Waits out any pause after the reset; if the round is not over the loop does nothing.
  for (int i = 0; i < 40 && game->roundOver; ++i) game->Tick(0.05f);
  EXPECT_TRUE(game->selected.empty());
  EXPECT_EQ(Click(*game, k1), 1);
  EXPECT_EQ(Click(*game, k2), 1);
  EXPECT_TRUE(game->IsLastRound());
  game->Stop();
}

}  // namespace
