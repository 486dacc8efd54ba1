// The sequencer family: nodes from the item list shown by round, clicks
// routed by node type and refused while a check waits, the UI's "trigger"
// command, the played list, rounds advanced by a right check, the solve and
// the skip, and the round record restored. Then the password kind: the
// round's password by range, the displays, resetting on a wrong symbol,
// enter refused on a short entry, and where the hint points.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/selection/hom_minigame_itemstates.h"
#include "hom/minigame/selection/hom_minigame_musicnotes.h"
#include "hom/minigame/selection/hom_minigame_password.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/minigame/selection/hom_minigame_sequencer.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/hom_fakes.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace sequencer_test {

using room_test::Journal;
using hom::HOMMinigamePassword;
using hom::HOMMinigameSequencerBase;
using testing_util::LogCapture;
using SeqNode = HOMMinigameSequencerBase::SEQUENCER_NODE;

// A kind whose check answers what the test says; "nine" names a node type
// above the routed ones.
class CheckedKind : public HOMMinigameSequencerBase {
 public:
  using HOMMinigameSequencerBase::HOMMinigameSequencerBase;
  // Counts its calls, so a test can tell one check per trigger from a check on every tick.
  bool CheckSequence() override {
    ++checks;
    return answer;
  }
  bool IsGameComplete() override { return true; }
  // Names other than "nine" go to the base, so the usual types and the error for an unknown one
  // stay as they are.
  int32_t ParseNodeType(const std::string& typeName) override {
    return typeName == "nine" ? 9 : HOMMinigameSequencerBase::ParseNodeType(typeName);
  }
  // Enters the node in the played list, which makes a routed click visible to the test; a refused
  // click leaves the list as it was.
  int32_t OnNodeClick(SeqNode* node) override {
    AddPlayed(node);
    return kHandled;
  }
  void UpdateUI() override { ++refreshes; }
  bool answer = true;
  int32_t checks = 0;
  int32_t refreshes = 0;
};

class SequencerTest : public minigame_base_test::MinigameTest {
 protected:
  // Item-list rows (Item, CustomData, extra fields) in the list "seq"; an
  // item of the room for every row that names one.
  void List(const std::vector<std::vector<std::string>>& rows) {
    // CustomData is written in double quotes, so that values such as node[id['a']] can hold single
    // quotes of their own.
    std::string entries;
    // Moves each new item 0.08 to the right: the first stands at x 0.1, the second at 0.18. An
    // item already in the room is kept and takes no step, so List can be called again within a
    // test.
    int32_t at = 0;
    for (const auto& row : rows) {
      entries += "{ Name = 'seq', Item = '" + row[0] + "', CustomData = \"" + row[1] + "\"" +
                 (row.size() > 2 ? ", " + row[2] : std::string()) + " },";
      // "pw" rows carry data and need no room item.
      if (row[0] != "pw" && !room.GetItems().FindByName(row[0]))
        Item(row[0], 10, {0.1f + 0.08f * static_cast<float>(at++), 0.5f}, {0.05f, 0.05f});
    }
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
  }
  // The extra text is pasted in behind the item list, so it must begin with a comma. Make builds
  // its class directly, so the type need not be one that the factory knows, as with "test".
  void Game(const std::string& type, const std::string& extra = "") {
    Minigames("{ Name = 'm', Type = '" + type + "', ItemList = 'seq'" + extra + " }");
  }
  template <class Kind>
  std::unique_ptr<Kind> Make() {
    // SetInfo has to come before Start, which builds the nodes from the record. The record is read
    // here, so List and Game must have been called by now.
    auto game = std::make_unique<Kind>(&room);
    game->SetInfo(Record("m"));
    game->Start();
    return game;
  }
  int32_t Click(HOMMinigameSequencerBase& game, const std::string& name) {
    hom::HOMGameItem click(nullptr, room.GetItems().FindByName(name));
    return game.OnItemClick(&click);
  }
  bool Visible(const std::string& name) { return room.GetItems().FindByName(name)->IsVisible(); }
};

TEST_F(SequencerTest, ARangedNodeTakesPartOnlyInItsRoundsWhenThereAreSeveral) {
  const std::vector<std::vector<std::string>> rows = {
      {"a", "node"}, {"late", "node", "RoundMin = 2, RoundMax = 3"}, {"go", "trigger"}};
  List(rows);
  Game("test", ", Rounds = 1");
  {
    // The inner scope destroys the game of one round before the record is rewritten and a second
    // game starts on the same room and items.
    auto game = Make<CheckedKind>();
    ASSERT_EQ(game->nodes.size(), 3u);
    EXPECT_TRUE(game->nodes[1]->active) << "one round: every node plays";
    EXPECT_TRUE(Visible("late"));
  }
  Game("test", ", Rounds = 3");
  auto game = Make<CheckedKind>();
  EXPECT_FALSE(game->nodes[1]->active);
  EXPECT_FALSE(Visible("late")) << "hidden at once in round 1";
  EXPECT_TRUE(Visible("a"));
  // Setting the flag stands in for a click on the trigger. Tick runs the waiting check and
  // CheckFinished then moves the round on, so both are needed before the round is read; GetRound
  // counts from 1.
  game->checkPending = true;
  game->Tick(0.0f);
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_EQ(game->GetRound(), 2);
  EXPECT_TRUE(game->nodes[1]->active);
  EXPECT_TRUE(Visible("late")) << "shown again without an item animation";
}

TEST_F(SequencerTest, ClicksAreRoutedByTypeAndRefusedWhileACheckWaits) {
  List({{"a", "node"}, {"go", "trigger"}, {"odd", "nine"}, {"g", "guide"}});
  Item("plain", 10);
  Game("test");
  auto game = Make<CheckedKind>();
  ASSERT_EQ(game->nodes.size(), 4u);
  EXPECT_EQ(Click(*game, "plain"), 0) << "no node";
  EXPECT_EQ(Click(*game, "a"), 1);
  EXPECT_EQ(game->played.size(), 1u);
  // Earlier clicks may have refreshed the UI as well, so the next one is measured against the
  // count at this point.
  const int32_t before = game->refreshes;
  EXPECT_EQ(Click(*game, "odd"), 0) << "a type above 8 takes no action";
  EXPECT_EQ(game->refreshes, before + 1) << "but the UI is refreshed";
  EXPECT_EQ(Click(*game, "g"), 0);
  EXPECT_EQ(Click(*game, "go"), 1);
  EXPECT_TRUE(game->checkPending);
  EXPECT_TRUE(game->IsBusy());
  // A trigger only sets checkPending; the check itself runs in the next Tick. Until then clicks
  // are refused before the node is looked up, which is why an item without a node also answers 3
  // instead of 0.
  EXPECT_EQ(Click(*game, "a"), 3) << "a check is pending";
  EXPECT_EQ(Click(*game, "plain"), 3);
  game->answer = false;
  game->Tick(0.0f);
  EXPECT_EQ(game->checks, 1) << "one check per trigger";
  EXPECT_EQ(game->played.size(), 1u) << "a failed check keeps the entry";
  EXPECT_EQ(Click(*game, "a"), 1);
}

TEST_F(SequencerTest, TheUITriggerCommandAsksForTheCheckOrNamesAMissingTrigger) {
  List({{"a", "node"}, {"go", "trigger"}});
  Game("test");
  auto game = Make<CheckedKind>();
  EXPECT_FALSE(game->OnUIButton("hint", ""));
  EXPECT_TRUE(game->OnUIButton("TRIGGER", ""));
  EXPECT_TRUE(game->checkPending) << "even without naming a trigger";
  // Cleared by hand, because the flag left over from the command above would hide whether the two
  // bad names below ask for a check.
  game->checkPending = false;
  LogCapture log;
  // The answer is true although nothing is triggered: it says that the command was recognised, not
  // that it worked. An unknown command such as "hint" gives false.
  EXPECT_TRUE(game->OnUIButton("trigger", "a"));
  EXPECT_TRUE(log.Contains("Item 'a' is not a trigger!!"));
  EXPECT_TRUE(game->OnUIButton("trigger", "nowhere"));
  EXPECT_TRUE(log.Contains("No trigger item 'nowhere' found!!"));
  EXPECT_FALSE(game->checkPending);
  EXPECT_TRUE(game->OnUIButton("trigger", "GO"));
  EXPECT_TRUE(game->checkPending);
}

TEST_F(SequencerTest, NodesNeedTheirItemsAndAKnownType) {
  List({{"a", "node"}, {"b", "lever"}, {"c", "node"}});
  // List has just made an item for every row, so c is taken out again to leave a row whose item is
  // missing.
  room.GetItems().Remove(room.GetItems().FindByName("c"), true);
  Game("test");
  LogCapture log;
  {
    auto game = Make<CheckedKind>();
    // Only a remains: b has an unknown type and c no item. One bad row does not stop the others
    // from becoming nodes.
    EXPECT_EQ(game->nodes.size(), 1u);
    EXPECT_TRUE(log.Contains("Unrecognized type 'lever' for ItemList node 'b' !!"));
    EXPECT_TRUE(log.Contains("Unable to find item c in room!!"));
  }
  Minigames("{ Name = 'm', Type = 'test' }");
  auto bare = Make<CheckedKind>();
  EXPECT_TRUE(log.Contains("Unable to init sequencer game due to missing ItemList data!!"));
}

TEST_F(SequencerTest, RemovePlayedTakesTheIndexOrTheLast) {
  List({{"a", "node"}, {"b", "node"}, {"c", "node"}});
  Game("test");
  auto game = Make<CheckedKind>();
  EXPECT_FALSE(game->RemovePlayed(-1)) << "nothing entered";
  for (SeqNode* node : game->nodes) game->AddPlayed(node);
  // The list goes from a, b, c to a, b; index 0 then takes a away and leaves b, and index 7, past
  // the end, takes b as the last one.
  EXPECT_TRUE(game->RemovePlayed(-1));
  ASSERT_EQ(game->played.size(), 2u);
  EXPECT_EQ(game->played.back(), game->nodes[1]);
  EXPECT_TRUE(game->RemovePlayed(0));
  ASSERT_EQ(game->played.size(), 1u);
  EXPECT_EQ(game->played[0], game->nodes[1]);
  EXPECT_TRUE(game->RemovePlayed(7)) << "out of range: the last";
  EXPECT_TRUE(game->played.empty());
}

TEST_F(SequencerTest, SolveAdvancesOneRoundAndASkipWins) {
  List({{"a", "node"}, {"go", "trigger"}});
  Game("test", ", Rounds = 3");
  auto game = Make<CheckedKind>();
  // Solve counts as a right check of the current round and no more. The step to the next round
  // happens in CheckFinished, which also clears roundChecked so that round 2 starts open.
  game->Solve();
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_EQ(game->GetRound(), 2) << "round 1 of 3 advances to round 2 only";
  EXPECT_FALSE(game->over);
  EXPECT_FALSE(game->roundChecked);
  game->Skip();
  EXPECT_TRUE(game->won) << "a skip goes straight to the win";
  EXPECT_EQ(game->GetRound(), 2);
}

TEST_F(SequencerTest, TheLastRoundsRightCheckWins) {
  List({{"a", "node"}, {"go", "trigger"}});
  Game("test", ", Rounds = 2");
  auto game = Make<CheckedKind>();
  // The first pass moves from round 1 to round 2. The second has no round left to move to, so the
  // same steps win the game.
  for (int32_t r = 0; r < 2; ++r) {
    EXPECT_EQ(Click(*game, "go"), 1);
    game->Tick(0.0f);
    EXPECT_FALSE(game->CheckFinished());
  }
  EXPECT_TRUE(game->won);
  bool finished = false;
  // The limit of 600 ticks of 0.05, 30 seconds in all, makes an end effect that never ends fail
  // the test instead of hanging it.
  for (int32_t i = 0; i < 600 && !finished; ++i) {
    game->Tick(0.05f);
    finished = game->CheckFinished();
  }
  EXPECT_TRUE(finished) << "once the end effect is over";
}

class SequencerSaveTest : public SequencerTest {
 protected:
  // Saving needs a loaded store with a selected profile, and the "password" kind has to be
  // registered before a record of it can be saved or restored.
  void SetUp() override {
    SequencerTest::SetUp();
    store_ = std::make_unique<hom_testing::TestStore>(dir_.Path());
    store_->Load();
    ASSERT_TRUE(store_->AddProfile("Ann", "english", ""));
    store_->SelectProfile(0);
    ASSERT_TRUE(hom::RegisterMinigameSaveKind("password"));
  }
  void TearDown() override {
    // The store goes before the base fixture is torn down and before the temporary directory it
    // was opened on is removed.
    store_.reset();
    SequencerTest::TearDown();
  }
  // Declared before the store, so it is also destroyed after it.
  testing_util::TempDir dir_;
  std::unique_ptr<hom_testing::TestStore> store_;
};

TEST_F(SequencerSaveTest, TheRoundRecordBringsBackRoundTwo) {
  // Each round has a password of its own, so the current password shows which round was restored.
  // The "pw" rows are plain data and do not count as nodes.
  List({{"pw", "password[a]", "RoundMin = 1, RoundMax = 1"},
        {"pw", "password[b]", "RoundMin = 2, RoundMax = 2"},
        {"ka", "node[id['a']]"},
        {"kb", "node[id['b']]"},
        {"enter", "trigger"}});
  Game("password", ", Rounds = 2");
  {
    // The first game plays up to round 2, saves and is destroyed; the second one then starts from
    // the same record name in the same profile.
    auto game = Make<HOMMinigamePassword>();
    Click(*game, "ka");
    Click(*game, "enter");
    game->Tick(0.0f);
    game->CheckFinished();
    ASSERT_EQ(game->GetRound(), 2);
    ASSERT_TRUE(game->SaveState(Record("m")));
  }
  // The restore happens inside Start, which Make calls. Nodes built by both the restore and the
  // normal start would give 6 instead of ka, kb and enter.
  auto back = Make<HOMMinigamePassword>();
  EXPECT_FALSE(back->fresh);
  EXPECT_EQ(back->GetRound(), 2);
  EXPECT_EQ(back->nodes.size(), 3u) << "the nodes built once, by the restore";
  ASSERT_NE(back->Current(), nullptr);
  EXPECT_EQ(back->Current()->tokens, std::vector<std::string>{"b"});
}

// ================================================================ password

class PasswordTest : public SequencerTest {
 protected:
  // Keys a, b and c, an enter and a back trigger, and the displays.
  void Keypad(const std::string& passwordRows, int32_t displays, const std::string& options = "") {
    // A key's id is what the password compares, and its image is what a display shows: key_a
    // enters "a" and puts "sym_a" on a slot.
    std::vector<std::vector<std::string>> rows;
    for (const char* key : {"a", "b", "c"})
      rows.push_back({std::string("key_") + key, std::string("node[id['") + key + "'], image['sym_" + key + "']]"});
    rows.push_back({"enter", "trigger"});
    // This trigger takes back the last symbol instead of asking for a check.
    rows.push_back({"back", "trigger[back]"});
    // The displays are numbered from 1, and "empty" is the image they show when no symbol falls on
    // them.
    for (int32_t d = 1; d <= displays; ++d) rows.push_back({"slot" + std::to_string(d), "disp[empty]"});
    std::string entries;
    for (const auto& row : rows)
      entries += "{ Name = 'seq', Item = '" + row[0] + "', CustomData = \"" + row[1] + "\" },";
    // List is called for its room items; the file it writes lacks the password rows. So the file
    // is written again with those rows in front and loaded a second time, and this second version
    // is what the game reads.
    List(rows);
    Write("infos/itemlist.lua", "ItemList = { " + passwordRows + entries + " }");
    hom::ItemListData::Instance()->Load();
    Game("password", options);
  }
  std::string Shows(int32_t display) { return room.GetItems().FindByName("slot" + std::to_string(display))->Image; }
  // Each character is one key, so "ab" clicks key_a and then key_b.
  void Enter(HOMMinigamePassword& game, const std::string& keys) {
    for (char key : keys) Click(game, std::string("key_") + key);
  }
};

TEST_F(PasswordTest, TheRoundsPasswordIsTheRangedEntryElseTheFirstUnranged) {
  // No ranged entry covers round 1, so the first unranged one, index 0, applies. Round 2 takes
  // index 1. In round 3 index 3 looks right but has no RoundMax, so the choice falls back to index
  // 0, not to index 2.
  Keypad(
      "{ Name = 'seq', Item = 'pw', CustomData = 'password[a]' },"
      "{ Name = 'seq', Item = 'pw', CustomData = 'password[b, b]', RoundMin = 2, RoundMax = 2 },"
      "{ Name = 'seq', Item = 'pw', CustomData = 'password[c]' },"
      "{ Name = 'seq', Item = 'pw', CustomData = 'password[a,c]', RoundMin = 3 },",
      0, ", Rounds = 3");
  auto game = Make<HOMMinigamePassword>();
  ASSERT_EQ(game->passwords.size(), 4u);
  EXPECT_EQ(game->passwords[1].tokens, (std::vector<std::string>{"b", "b"})) << "tokens trimmed";
  EXPECT_EQ(game->passwords[3].last, -2) << "RoundMax unset";
  struct Case {
    int32_t round, expected;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}}) {
    // BeginRound counts from 0 and picks the password anew on each call, so the rounds can be
    // tried without solving them.
    game->BeginRound(c.round);
    EXPECT_EQ(game->current, c.expected) << "round " << c.round + 1
                                         << ": RoundMin without RoundMax never applies by range";
  }
}

TEST_F(PasswordTest, EnteredSymbolsFillTheDisplaysFromTheFrontOrEndAtTheLast) {
  // In reverse the newest symbol stands on the last slot and the older ones move towards the
  // front. After b slot 4 shows it; after c slot 3 shows b and slot 4 c; taking c back moves b to
  // slot 4 again.
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b,c]' },", 4, ", Param1 = 'ReverseDisplay', Value1 = 1");
  {
    auto game = Make<HOMMinigamePassword>();
    ASSERT_TRUE(game->reverseDisplay);
    Enter(*game, "b");
    EXPECT_EQ(Shows(1), "empty");
    EXPECT_EQ(Shows(2), "empty");
    EXPECT_EQ(Shows(3), "empty");
    EXPECT_EQ(Shows(4), "sym_b");
    Enter(*game, "c");
    EXPECT_EQ(Shows(3), "sym_b");
    EXPECT_EQ(Shows(4), "sym_c");
    Click(*game, "back");
    EXPECT_EQ(Shows(3), "empty");
    EXPECT_EQ(Shows(4), "sym_b");
  }

  // There are four slots for three symbols, so the limit met below is the length of the password
  // and not the number of displays.
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b,c]' },", 4);
  auto plain = Make<HOMMinigamePassword>();
  Enter(*plain, "ab");
  EXPECT_EQ(Shows(1), "sym_a");
  EXPECT_EQ(Shows(2), "sym_b");
  EXPECT_EQ(Shows(3), "empty");
  // The first c is the third symbol and is taken; the second would be a fourth and is dropped.
  Enter(*plain, "cc");
  EXPECT_EQ(plain->played.size(), 3u) << "no more symbols than the password has";
}

TEST_F(PasswordTest, AWrongEntryIsClearedAndARightOneSolvesTheRound) {
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b]' },", 2);
  auto game = Make<HOMMinigamePassword>();
  // The length and the symbols are right and only the order is wrong, so the check has to compare
  // place by place.
  Enter(*game, "ba");
  Click(*game, "enter");
  game->Tick(0.0f);
  EXPECT_TRUE(game->played.empty());
  EXPECT_EQ(Shows(1), "empty");
  EXPECT_FALSE(game->roundChecked);
  Enter(*game, "ab");
  Click(*game, "enter");
  game->Tick(0.0f);
  EXPECT_TRUE(game->roundChecked);
  // The record gives no Rounds and the game counts as a single round, so the first right check
  // already wins.
  game->CheckFinished();
  EXPECT_TRUE(game->won);
}

TEST_F(PasswordTest, ResetOnWrongChecksAWrongSymbolAtOnce) {
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b,c]' },", 3, ", Param1 = 'ResetOnWrong', Value1 = 1");
  auto game = Make<HOMMinigamePassword>();
  // Each symbol is compared with the password at its own place as it comes in. "ab" matches the
  // first two places; the next "a" stands where "c" belongs and asks for the check without the
  // enter key.
  Enter(*game, "ab");
  EXPECT_FALSE(game->checkPending) << "right so far";
  Enter(*game, "a");
  EXPECT_TRUE(game->checkPending);
  game->Tick(0.0f);
  EXPECT_TRUE(game->played.empty()) << "the check failed and cleared the entry";
  EXPECT_EQ(Shows(1), "empty");
}

TEST_F(PasswordTest, FullTriggerOnlyRefusesEnterOnAShortEntry) {
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b]' },", 2, ", Param1 = 'FullTriggerOnly', Value1 = 1");
  auto game = Make<HOMMinigamePassword>();
  Enter(*game, "a");
  Journal().clear();
  // The click counts as handled, so it answers 1, but one symbol of two is too short for a check.
  // The entry stays, and the b below completes it instead of starting anew.
  EXPECT_EQ(Click(*game, "enter"), 1);
  EXPECT_FALSE(game->checkPending);
  EXPECT_EQ(game->played.size(), 1u) << "only the wrong signal";
  Enter(*game, "b");
  Click(*game, "enter");
  EXPECT_TRUE(game->checkPending);
}

TEST_F(PasswordTest, TheHintTakesTheEntryBackToItsFirstWrongSymbolAndPointsOn) {
  struct Case {
    const char* entered;
    const char* target;
    size_t left;
  };
  // The entry is cut at its first wrong place. "acc" keeps only a, though its last c is right
  // where it stands, and "bb" keeps nothing, though its second b is right. With nothing left to
  // enter, the target is the enter trigger.
  for (const Case& c : {Case{"", "key_a", 0}, Case{"ac", "key_b", 1}, Case{"acc", "key_b", 1},
                        Case{"bb", "key_a", 0}, Case{"ab", "key_c", 2}, Case{"abc", "enter", 3}}) {
    Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b,c]' },", 3);
    auto game = Make<HOMMinigamePassword>();
    Enter(*game, c.entered);
    // HintTarget is no plain query: it shortens the played list before it answers, so the size
    // checked below is the one after the cut.
    hom::HOMItem* target = game->HintTarget();
    ASSERT_NE(target, nullptr) << c.entered;
    EXPECT_EQ(target->Name, c.target) << c.entered << ": a wrong symbol before a right one counts too";
    EXPECT_EQ(game->played.size(), c.left) << c.entered;
  }
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[a,b,c]' },", 3);
  auto game = Make<HOMMinigamePassword>();
  Enter(*game, "abc");
  Click(*game, "enter");
  EXPECT_EQ(game->GiveHint(0), 3) << "not while a check waits";
}

TEST_F(PasswordTest, IdsCompareWithCaseInTheCheckButNotInTheHintsKeyLookup) {
  // The password asks for "A" while the key's id is "a". The hint finds the key regardless of
  // case, but the check compares exactly, so even the key the hint names does not solve the round.
  Keypad("{ Name = 'seq', Item = 'pw', CustomData = 'password[A]' },", 1);
  auto game = Make<HOMMinigamePassword>();
  hom::HOMItem* target = game->HintTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Name, "key_a");
  Enter(*game, "a");
  Click(*game, "enter");
  game->Tick(0.0f);
  EXPECT_FALSE(game->roundChecked);
}

TEST_F(PasswordTest, AKeyWithoutAnIdIsDroppedAndARoundWithoutAPasswordBlocks) {
  // The id of k is a number instead of a quoted text and does not count as one, so k makes no
  // node. The brackets of the password are empty, so no password is kept, and a click on the good
  // key answers 3.
  List({{"k", "node[id[7]]"}, {"k2", "node[id['x']]"}, {"pw", "password[]"}});
  Game("password");
  LogCapture log;
  auto game = Make<HOMMinigamePassword>();
  EXPECT_TRUE(log.Contains("Password node item 'k' does not contain any 'id' value!!"));
  EXPECT_TRUE(log.Contains("Password for itemlist entry 'pw' is empty!!"));
  ASSERT_EQ(game->nodes.size(), 1u);
  EXPECT_EQ(Click(*game, "k2"), 3) << "no password";
}


// ============================================================= item states

class ItemStatesTest : public SequencerTest {
 protected:
  void SetUp() override {
    SequencerTest::SetUp();
    // A node is right in "up" wherever it stands, wrong in "down", and right in "boxed" only while
    // it is also inside volume 1.
    Write("infos/itemstates.lua", R"(ItemStates = {
      { Name = "up", IsCorrect = true },
      { Name = "down" },
      { Name = "boxed", IsCorrect = true, CorrectVolume = 1 },
    })");
    // The first volume of the layout is number 1. It applies only once a test loads the layout
    // into the room.
    Write("layouts/flags.lua", "Volumes = { { From = { 0.6, 0.6 }, To = { 0.9, 0.9 }, Type = 0 } }");
  }
  // Sets the item's state at once, and tells the minigame the item changed
  // as a click would.
  void Set(const std::string& name, const std::string& state) {
    hom::HOMItem* item = room.GetItems().FindByName(name);
    // The tick of zero length makes the item take the new state before the event is fired. The
    // minigame acts on the event in its own next Tick, so tests tick the game before they look at
    // its order.
    item->SetState(state, 1);
    item->Tick(0.0f);
    hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kClicked, item);
  }
  template <class Game>
  bool Checked(Game& game, const std::string& trigger = "bell") {
    // The click only asks for the check and the tick carries it out. roundChecked stays false
    // after a failed one.
    Click(game, trigger);
    game.Tick(0.0f);
    return game.roundChecked;
  }
};

TEST_F(ItemStatesTest, ARightStateOutsideItsVolumeIsWrong) {
  List({{"flag", "node"}, {"bell", "trigger"}});
  room.LoadLayout("flags");
  Game("itemstates");
  // This test goes through the factory, so the cast also shows that "itemstates" is registered
  // with the right class.
  auto game = hom::HOMMinigameFactory::Instance().Create("itemstates", Record("m"), &room, nullptr);
  auto* states = dynamic_cast<hom::HOMMinigameItemStates*>(game);
  ASSERT_NE(states, nullptr);
  std::unique_ptr<hom::HOMMinigameBase> owned(game);
  states->Start();
  // List placed the flag at 0.1, 0.5, outside the volume from 0.6 to 0.9, so the state is right
  // but the place is not. Moving it to 0.7, 0.7 changes the answer with no change of state.
  Set("flag", "boxed");
  EXPECT_FALSE(states->IsNodeCorrect(states->nodes[0])) << "outside volume 1";
  room.GetItems().FindByName("flag")->SetPosition({0.7f, 0.7f}, true);
  EXPECT_TRUE(states->IsNodeCorrect(states->nodes[0]));
  Set("flag", "down");
  EXPECT_FALSE(states->IsNodeCorrect(states->nodes[0]));
}

TEST_F(ItemStatesTest, CorrectAngleAllowsAHundredThousandthOfADegree) {
  List({{"dial", "node", "Params = 'CorrectAngle[90]'"}, {"bell", "trigger"}});
  Game("itemstates");
  auto game = Make<hom::HOMMinigameItemStates>();
  hom::HOMItem* dial = room.GetItems().FindByName("dial");
  struct Case {
    float rotation;
    bool right;
  };
  // Floats near 90 lie about 0.0000076 apart, so 90.000005f is stored as one step above 90 and is
  // within the 0.00001 allowed. 90.0001f is about 13 steps away and is not.
  for (const Case& c : {Case{90.0f, true}, Case{90.000005f, true}, Case{90.0001f, false}, Case{0.0f, false}}) {
    dial->Rotation = c.rotation;
    EXPECT_EQ(game->IsNodeCorrect(game->nodes[0]), c.right) << c.rotation;
  }
  dial->Rotation = 90.0f;
  EXPECT_TRUE(Checked(*game));
}

TEST_F(ItemStatesTest, AnOrderBrokenFailsEveryCheckUntilAReset) {
  List({{"f3", "node", "Params = 'Order[3]'"},
        {"f5", "node", "Params = 'Order[5]'"},
        {"free", "node"},
        {"bell", "trigger"}});
  Game("itemstates", ", Param1 = 'IsOrdered', Value1 = 1");
  auto game = Make<hom::HOMMinigameItemStates>();
  // All nodes start from a wrong state that the game has already seen, so each later "up" counts
  // as a change to right.
  for (const char* name : {"f3", "f5", "free"}) Set(name, "down");
  game->Tick(0.0f);
  Set("free", "up");
  Set("f5", "up");
  game->Tick(0.0f);
  // A node without an order leaves the mark alone, so "free" may be set at any time. f5 raises it
  // to 5, and a right node with a lower order then breaks the sequence.
  EXPECT_EQ(game->highestOrder, 5);
  Set("f3", "up");
  game->Tick(0.0f);
  EXPECT_TRUE(game->orderBroken) << "3 after 5";
  // The tick before noticed the break and asked for a check by itself; this one runs it.
  game->Tick(0.0f);
  EXPECT_FALSE(game->roundChecked) << "checked at once, and failed";
  EXPECT_FALSE(Checked(*game)) << "every item right, but the order is broken";
  game->Reset(false);
  EXPECT_FALSE(game->orderBroken);
  // The three are set with no tick between them, so the game has several changes to judge at once.
  // They come as 3, then 5, then the free one; taken the other way round they would break the
  // order again.
  for (const char* name : {"f3", "f5", "free"}) Set(name, "up");
  game->Tick(0.0f);
  EXPECT_FALSE(game->orderBroken) << "changes of one tick are judged in their order";
  EXPECT_TRUE(Checked(*game));
}

TEST_F(ItemStatesTest, NodesOfOneOrderMayBeSetEitherWay) {
  // Only an order below the highest one so far is a break. The second node brings 2 against 2, so
  // either may come first.
  for (bool firstA : {true, false}) {
    List({{"a", "node", "Params = 'Order[2]'"}, {"b", "node", "Params = 'Order[2]'"}, {"bell", "trigger"}});
    Game("itemstates", ", Param1 = 'IsOrdered', Value1 = 1");
    auto game = Make<hom::HOMMinigameItemStates>();
    Set(firstA ? "a" : "b", "up");
    game->Tick(0.0f);
    Set(firstA ? "b" : "a", "up");
    game->Tick(0.0f);
    EXPECT_FALSE(game->orderBroken) << firstA;
    EXPECT_TRUE(Checked(*game)) << firstA;
  }
}

TEST_F(ItemStatesTest, TheFailureActionsRunOnlyForTheTriggerThatAsked) {
  // The action in the trigger's brackets runs when a check fails. The orders 2 and 1 let the test
  // break the sequence later by setting f first.
  List({{"f", "node", "Params = 'Order[2]'"}, {"g", "node", "Params = 'Order[1]'"}, {"bell", "trigger[NOTE[dull]]"}});
  Game("itemstates", ", Param1 = 'IsOrdered', Value1 = 1");
  auto game = Make<hom::HOMMinigameItemStates>();
  Set("f", "down");
  Set("g", "down");
  game->Tick(0.0f);
  Journal().clear();
  EXPECT_FALSE(Checked(*game));
  // A failed check only queues the action on the bell; it runs when the item ticks its queue.
  // Without this line the journal would hold nothing to count.
  room.GetItems().FindByName("bell")->TickQueuedActions(0.0f);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "note dull"), 1) << "the bell asked";
  Journal().clear();
  Set("f", "up");
  Set("g", "up");
  // Two ticks are needed: the first notices g with order 1 after f with 2, the second runs the
  // check this asked for. The bell's queue is ticked after that, so an action wrongly queued there
  // would show up.
  game->Tick(0.0f);
  game->Tick(0.0f);
  room.GetItems().FindByName("bell")->TickQueuedActions(0.0f);
  EXPECT_TRUE(game->orderBroken);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "note dull"), 0) << "the broken order asked";
}

TEST_F(ItemStatesTest, HintsOfferTheWrongNodesAndInOrderOnlyTheNextOne) {
  List({{"f1", "node", "Params = 'Order[1]'"},
        {"f2", "node", "Params = 'Order[2]'"},
        {"f2b", "node", "Params = 'Order[2]'"},
        {"free", "node"},
        {"bell", "trigger"}});
  Game("itemstates", ", Param1 = 'IsOrdered', Value1 = 1");
  auto game = Make<hom::HOMMinigameItemStates>();
  const auto names = [&] {
    std::vector<std::string> out;
    for (auto* node : game->HintCandidates()) out.push_back(node->item->Name);
    return out;
  };
  // With everything wrong, the unordered node is a candidate at any time, while of the ordered
  // ones only f1 with the lowest order is. Once f1 is right, f2 and f2b share order 2 and the one
  // listed first is offered.
  for (const char* name : {"f1", "f2", "f2b", "free"}) Set(name, "down");
  game->Tick(0.0f);
  EXPECT_EQ(names(), (std::vector<std::string>{"free", "f1"}));
  Set("f1", "up");
  game->Tick(0.0f);
  EXPECT_EQ(names(), (std::vector<std::string>{"free", "f2"})) << "the first of the lowest order left";
  EXPECT_EQ(game->GiveHint(0), 2);
  // Without the order every wrong node is a candidate, in the order of the list; f1 is missing
  // because it is already right.
  game->isOrdered = false;
  EXPECT_EQ(names(), (std::vector<std::string>{"f2", "f2b", "free"}));
  EXPECT_TRUE(game->IsResetEnabled());
}


// ============================================================= music notes

class MusicNotesTest : public SequencerTest {
 protected:
  // Five guides down the stave (one a fifth of the way apart), four notes
  // and a crank; the melody "tune" goes c, e, d, c.
  void Stave(const std::string& options = "", const std::string& notesRows = "") {
    // The actions write notes to the journal, so a test can count how the steps were judged.
    // "broken" has one step with a time of 0 and one without a guide, while "short" leaves the
    // time out altogether.
    Write("infos/musicnotes.lua", R"(MusicNotes = {
      { Name = "tune", CorrectAction = "NOTE[right]", CloseAction = "NOTE[close]", WrongAction = "NOTE[wrong]",
        Sequence = { { Guide = "g_c", Time = 0.5 }, { Guide = "g_e", Time = 0.5 }, { Guide = "g_d", Time = 0.5 },
                     { Guide = "g_c", Time = 0.5 } } },
      { Name = "broken", Sequence = { { Guide = "g_c", Time = 0 }, { Time = 1 } } },
      { Name = "short", Sequence = { { Guide = "g_c" }, { Guide = "g_d" }, { Guide = "g_c" }, { Guide = "g_c" } } },
    })");
    // Rows passed in replace the default melody row. They go in front of the guides and notes, so
    // they must end with a comma.
    std::string entries = notesRows.empty() ? "{ Name = 'seq', Item = 'pw', CustomData = 'notes[tune]' }," : notesRows;
    const char* guides[] = {"g_c", "g_d", "g_e", "g_f", "g_g"};
    // y grows downwards: g_g comes first at 0.3, and each further guide lies 0.1 lower, down to
    // g_c at 0.7.
    for (int32_t i = 0; i < 5; ++i) {
      // Listed high to low: the order is the stave's, not the list's.
      const std::string name = guides[4 - i];
      entries += "{ Name = 'seq', Item = '" + name + "', CustomData = 'guide[snd_" + name + "]' },";
      if (!room.GetItems().FindByName(name))
        Item(name, 5, {0.3f, 0.7f - 0.1f * static_cast<float>(4 - i)}, {0.4f, 0.04f});
    }
    // The notes start at y 0.1, above the whole stave, so a note found on a guide was put there by
    // the game.
    for (int32_t i = 1; i <= 4; ++i) {
      const std::string name = "note" + std::to_string(i);
      entries += "{ Name = 'seq', Item = '" + name + "', CustomData = 'node' },";
      if (!room.GetItems().FindByName(name))
        Item(name, 4, {0.3f + 0.08f * static_cast<float>(i), 0.1f}, {0.04f, 0.06f});
    }
    entries += "{ Name = 'seq', Item = 'crank', CustomData = 'trigger' },";
    if (!room.GetItems().FindByName("crank")) Item("crank", 4, {0.8f, 0.8f});
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    // Dropping the table makes its next use read the file written above, instead of keeping the
    // melodies of an earlier test.
    hom::DestroyTable<hom::MusicNodeData>();
    Game("musicnotes", options);
  }
  using MNode = HOMMinigameSequencerBase::SEQUENCER_NODE;
  static MNode* Named(hom::HOMMinigameMusicNotes& game, const std::string& name) {
    return game.FindNodeByItemName(name);
  }
  // The index is the note's place in the played list, which is also the step of the melody it
  // stands for.
  static void Place(hom::HOMMinigameMusicNotes& game, int32_t note, const std::string& guide) {
    game.AlignNoteToGuide(game.played[static_cast<size_t>(note)], Named(game, guide), false);
  }
  // Gives the first notes their guides in turn. There must not be more names than notes, as Place
  // does not check the index.
  static void Arrange(hom::HOMMinigameMusicNotes& game, const std::vector<std::string>& guides) {
    for (size_t i = 0; i < guides.size(); ++i) Place(game, static_cast<int32_t>(i), guides[i]);
  }
};

TEST_F(MusicNotesTest, StepsWithoutTimeOrGuideAreRefusedAndLeaveNoMelody) {
  // The log is captured before the table is built, because the errors come up while its rows are
  // read.
  LogCapture log;
  Stave("", "{ Name = 'seq', Item = 'pw', CustomData = 'notes[broken]' },");
  auto game = Make<hom::HOMMinigameMusicNotes>();
  // Both steps of "broken" are refused, one for its time and one for its guide. That leaves the
  // melody empty, and an empty melody is not kept in the table.
  EXPECT_EQ(log.Count("Error!! Invalid sequence entry in 'broken' !!"), 2u);
  EXPECT_TRUE(log.Contains("Error!! MusicNotes entry 'broken' has no entries!!"));
  EXPECT_EQ(hom::MusicNodeData::Instance()->Find("broken"), nullptr);
  ASSERT_NE(hom::MusicNodeData::Instance()->Find("short"), nullptr);
  EXPECT_FLOAT_EQ(hom::MusicNodeData::Instance()->Find("short")->Sequence[0].Time, 0.1f) << "the default time";
  EXPECT_EQ(game->melody, nullptr);
  EXPECT_TRUE(log.Contains("No music sequence found for round 1 !!"));
}

TEST_F(MusicNotesTest, TheFirstNotesEntryInRangeDecidesEvenWhenItsMelodyIsMissing) {
  // In round 1 the first row is in range and decides, though its melody does not exist; the search
  // does not go on to "tune". In round 2 that row is out of range and the unranged one is next.
  // Unlike a password, a ranged row gets no preference over an unranged one before it.
  Stave(", Rounds = 2",
        "{ Name = 'seq', Item = 'pw', CustomData = 'notes[nowhere]', RoundMin = 1, RoundMax = 1 },"
        "{ Name = 'seq', Item = 'pw', CustomData = 'notes[tune]' },"
        "{ Name = 'seq', Item = 'pw', CustomData = 'notes[short]', RoundMin = 2, RoundMax = 2 },");
  auto game = Make<hom::HOMMinigameMusicNotes>();
  EXPECT_EQ(game->melody, nullptr) << "round 1 asks for a melody the table lacks";
  game->BeginRound(1);
  ASSERT_NE(game->melody, nullptr);
  EXPECT_EQ(game->melody->Name, "tune") << "the unranged entry comes first";
}

TEST_F(MusicNotesTest, GuidesAreOrderedDownTheStaveAndNotesScatteredOnThem) {
  Stave();
  auto game = Make<hom::HOMMinigameMusicNotes>();
  ASSERT_NE(game->melody, nullptr);
  // On a guide, value is its place counted from the top of the stave: g_g at y 0.3 is 0, g_c at
  // 0.7 is 4.
  EXPECT_EQ(Named(*game, "g_g")->value, 0) << "the top of the stave first";
  EXPECT_EQ(Named(*game, "g_c")->value, 4);
  ASSERT_EQ(game->played.size(), 4u);
  for (MNode* note : game->played) {
    // On a note, value means something else: it is the index of the note's guide in the node list.
    MNode* guide = game->nodes[static_cast<size_t>(note->value)];
    EXPECT_EQ(guide->type, HOMMinigameSequencerBase::kGuide);
    // The guides are 0.04 high and the notes 0.06, so the centres have to be compared, not the
    // positions.
    EXPECT_FLOAT_EQ(note->item->GetCenter(true).y, guide->item->GetCenter(true).y) << "centred on its guide";
  }
}

TEST_F(MusicNotesTest, ANoteOneGuideAwayIsCloseWithProximityTwoAndWrongWithOne) {
  for (int32_t proximity : {2, 1}) {
    Stave(", Param1 = 'CorrectProximity', Value1 = " + std::to_string(proximity));
    auto game = Make<hom::HOMMinigameMusicNotes>();
    ASSERT_EQ(game->correctProximity, proximity);
    Arrange(*game, {"g_c", "g_f", "g_f", "g_c"});  // e one away, d two away
    // The melody is c, e, d, c. The second note is on f, one guide from e, and the third on f, two
    // from d. A distance must be below the proximity to be close: with 2 that holds for one guide
    // but not for two, with 1 only the exact guide counts.
    EXPECT_EQ(game->NoteKey(game->played[0], nullptr), "correct");
    EXPECT_EQ(game->NoteKey(game->played[1], nullptr), proximity == 2 ? "close" : "wrong");
    EXPECT_EQ(game->NoteKey(game->played[2], nullptr), "wrong");
  }
}

TEST_F(MusicNotesTest, AWrongArrangementStillPlaysEveryStepAndHoldsTheInput) {
  Stave();
  auto game = Make<hom::HOMMinigameMusicNotes>();
  // Three steps match the melody c, e, d, c, and the last lies on g_g, four guides from g_c. That
  // gives the three right notes and the one wrong note counted below.
  Arrange(*game, {"g_c", "g_e", "g_d", "g_g"});
  // The playback has to bring back the earlier state, not just unmute, so that state is kept for
  // comparison.
  const bool mutedBefore = hom::HOMAudioManager::Instance().IsMusicMuted();
  Journal().clear();
  EXPECT_EQ(Click(*game, "crank"), 1);
  game->Tick(0.0f);
  EXPECT_FALSE(game->roundChecked);
  EXPECT_EQ(game->playIndex, 0) << "played though wrong";
  EXPECT_TRUE(game->playbackLock);
  HOMInteractionManager& locks = HOMInteractionManager::Instance();
  // Both locks are taken for the time of the melody, and both must be gone at its end, or input
  // would stay blocked after the minigame.
  EXPECT_TRUE(locks.IsLocked(3));
  EXPECT_TRUE(locks.IsLocked(6));
  EXPECT_TRUE(hom::HOMAudioManager::Instance().IsMusicMuted());
  EXPECT_EQ(Click(*game, "note1"), 0) << "no clicks while the melody plays";
  std::vector<int32_t> steps;
  // Four steps of 0.5 last about 2 seconds, so 100 ticks of 0.2 leave plenty of room and still end
  // if playback hangs. A tick is shorter than a step, so no index is jumped over.
  for (int32_t i = 0; i < 100 && game->playIndex >= 0; ++i) {
    if (steps.empty() || steps.back() != game->playIndex) steps.push_back(game->playIndex);
    game->Tick(0.2f);
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2, 3})) << "every step, half a second each";
  EXPECT_FALSE(game->playbackLock);
  EXPECT_FALSE(locks.IsLocked(3));
  EXPECT_FALSE(locks.IsLocked(6));
  EXPECT_EQ(hom::HOMAudioManager::Instance().IsMusicMuted(), mutedBefore);
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->won) << "the round stays open";
  // The actions wait in the queue of each note's item, so every note has to be ticked before the
  // journal is counted.
  for (MNode* note : game->played) note->item->TickQueuedActions(0.0f);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "note right"), 3);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "note wrong"), 1);

  Arrange(*game, {"g_c", "g_e", "g_d", "g_c"});
  Click(*game, "crank");
  game->Tick(0.0f);
  // The check is right at once, but the win waits until the melody has been played. CheckFinished
  // therefore has to be called again after each tick in the loop below.
  EXPECT_TRUE(game->roundChecked);
  EXPECT_FALSE(game->CheckFinished()) << "not while it plays";
  for (int32_t i = 0; i < 100 && !game->won; ++i) {
    game->Tick(0.2f);
    game->CheckFinished();
  }
  EXPECT_TRUE(game->won);
}

TEST_F(MusicNotesTest, ADropSnapsToTheNearestGuideAndATieToTheFirst) {
  Stave();
  auto game = Make<hom::HOMMinigameMusicNotes>();
  MNode* note = game->played[0];
  hom::HOMItem* item = note->item;
  // The drop point is reckoned from the centres: with c at 0.72 and d at 0.62, 0.6 of the way is
  // 0.66, which is 0.04 from d and 0.06 from c. Half the note's height is taken off because
  // SetPosition sets its upper edge.
  const float cY = Named(*game, "g_c")->item->GetCenter(true).y;
  const float dY = Named(*game, "g_d")->item->GetCenter(true).y;
  // A little nearer d than c.
  item->SetPosition({item->Position.x, cY + (dY - cY) * 0.6f - item->Size.y * 0.5f}, true);
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDragEnd, item);
  EXPECT_EQ(game->nodes[static_cast<size_t>(note->value)], Named(*game, "g_d"));
  // The timer runs while playIndex stays at -1: a dropped note sounds by itself and does not count
  // as playing the melody, so the tick below takes no lock.
  EXPECT_GE(game->stepTimer.remaining, 0.0f) << "its single step sounds";
  EXPECT_EQ(game->playIndex, -1);
  game->Tick(0.0f);
  EXPECT_FALSE(game->playbackLock) << "a single note takes no lock";
  // Half-way: the guide that comes first in the list (g is listed first).
  item->SetPosition({item->Position.x, cY + (dY - cY) * 0.5f - item->Size.y * 0.5f}, true);
  // Called directly, without the drag event. The guides are listed from g down to c, so d is met
  // first, and c at the same distance does not replace it.
  game->SnapNoteToGuide(note);
  EXPECT_EQ(game->nodes[static_cast<size_t>(note->value)], Named(*game, "g_d")) << "d is listed before c";
}

}  // namespace sequencer_test
