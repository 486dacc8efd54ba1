// The room's hints: which item a hint request points at (the best hint
// priority, never the last one while another competes, the checkpoints'
// items first), how the hint shows on an item (its hint actions and effect),
// the combination hints, the hint texts with their variants, and sparkles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/combination_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item_answers.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/root/hom_root_rooms.h"
#include "room_fixture.h"

namespace room_test {

namespace {

// Left at its defaults this policy keeps combination hints off, so FindHint shows the plain hint
// of the item it chose; a test that wants pairs sets combinationHints before it asks.
class HintPolicy : public data_test::Policy {
 public:
  bool IsExtraCombinationCandidate(hom::HOMRoom*) override { return combinationHints; }
  bool CanUseItemOn(int32_t kind) override { return kind == 0 || kind == 1; }
  bool combinationHints = false;
};

// A room that writes down the hints it shows, its effects and messages, and
// whose checkpoint candidates a test chooses.
class HintRoom : public TestRoom {
 public:
  void HintItem(hom::HOMItem* item, int32_t flag) override {
    // The line goes into the journal before the base class runs, so a "hint" line stands ahead of
    // the "effect" lines that same hint causes. A null item is written as "-" and still passed on,
    // so the base method has to accept null.
    Journal().push_back("hint " + (item ? item->Name : std::string("-")));
    HOMRoom::HintItem(item, flag);
  }
  void HintAt(const math::Vec2& a, const math::Vec2& b, int32_t flag) override {
    // Not passed on to the base class. The line "hint at 0" also begins with "hint ", so Hinted()
    // would list it as "at 0", and a test that expects exactly one hinted item would notice a hint
    // at a bare position.
    Journal().push_back("hint at " + std::to_string(flag));
    (void)a;
    (void)b;
  }
  // No effect is built: the name, the item and the layer are written down and the caller gets
  // null, which it has to cope with. The item's name is read without a check, so this must be
  // called with an item.
  hom::HOMItem* CreateItemEffect(const std::string& name, hom::HOMItem* item, hom::HOMItem*, int32_t layer) override {
    Journal().push_back("effect " + name + " on " + item->Name + " at " + std::to_string(layer));
    return nullptr;
  }
  void ShowMessage(const std::string& key, float seconds, int32_t number) override {
    // Seconds are cut to a whole number to keep the text stable: 5.0f is written as "5", giving
    // lines such as "message LAMP_K2 5 0".
    Journal().push_back("message " + key + " " + std::to_string(static_cast<int>(seconds)) + " " +
                        std::to_string(number));
  }
  // Appends to the list and leaves what is already in it. With checkpointItems empty, as it starts
  // out, nothing is added and the choice falls to the room's own items.
  void CollectCheckpointHintItems(std::vector<hom::HOMItem*>& out) override {
    out.insert(out.end(), checkpointItems.begin(), checkpointItems.end());
  }
  std::vector<hom::HOMItem*> checkpointItems;
};

// Each record lacks something on purpose. The door has a hint effect but no ShowHint, the pebble
// sparkles but names no SparkleFX, and the key is the one inventory item, which gives it a
// different default priority from the rest.
constexpr const char* kHintItems = R"(Items = {
  { Name = "lamp", IsVisible = true, IsActive = true, ShowHint = true, HintFX = "lamp_glint" },
  { Name = "vase", IsVisible = true, IsActive = true, ShowHint = true, HintFX = "vase_fx" },
  { Name = "key", IsInventory = true, IsVisible = true, IsActive = true, ShowHint = true, HintFX = "key_fx" },
  { Name = "door", IsVisible = true, IsActive = true, HintFX = "door_fx" },
  { Name = "shell", IsVisible = true, IsActive = true, IsSparkling = true, SparkleFX = "glint" },
  { Name = "pebble", IsVisible = true, IsActive = true, IsSparkling = true },
})";

class RoomHintTest : public RoomTest {
 protected:
  // The tables written here are the defaults. A test that needs other records writes the same path
  // again before it makes its room and items, because Item() looks the record up at once.
  void SetUp() override {
    RoomTest::SetUp();
    store_ = std::make_unique<data_test::KeywordStore>(folder_.Path());
    hom::HOMProgressServices::Install(&progress_);
    hom::HOMProgressHooks::Install(&progressHooks_);
    hom::HOMItemHooks::Install(&items_);
    Write("infos/items.lua", kHintItems);
    Write("infos/combinations.lua", R"(Combinations = { { ItemA = "key", ItemB = "door" } })");
    // HINT_LAMP has two keyword variants, so their order can be told apart. The rooms in these
    // tests are not loaded and have an empty name, so the variant for "hall" does not come into
    // play.
    Write("infos/hints.lua", R"(Hints = {
      { Name = "HINT_LAMP", DefaultDesc = "LAMP_DEFAULT", ActiveHint = "LAMP_ACTIVE",
        Keyword1 = "k1", Desc1 = "LAMP_K1", Keyword2 = "k2", Desc2 = "LAMP_K2",
        Room1 = "hall", RoomDesc1 = "LAMP_HALL" },
      { Name = "HINT_LAMP_explicit", DefaultDesc = "LAMP_EXPLICIT" },
    })");
    // The two rows differ in both respects: the vase's actions run without a condition but
    // suppress its effect, while the lamp's actions wait for the keyword lamp_lit and leave its
    // effect alone.
    Write("infos/hintactions.lua", R"(HintActions = {
      { Item = "vase", Actions = "SET_KEYWORD[vase_hinted]", DisableHintFX = true },
      { Item = "lamp", Actions = "SET_KEYWORD[lamp_hinted]", Keyword = "lamp_lit" },
    })");
  }
  // Takes SetUp apart in reverse. The inventory is reset first, while the hooks and services are
  // still installed, and the keyword store goes last before the base fixture.
  void TearDown() override {
    hom::HOMInventory::ResetDefault();
    hom::HOMItemHooks::Uninstall(&items_);
    hom::HOMProgressHooks::Uninstall(&progressHooks_);
    hom::HOMProgressServices::Uninstall(&progress_);
    store_.reset();
    RoomTest::TearDown();
  }
  // A room item with its design record, hintable at the priority given.
  TestItem* Item(hom::HOMRoom& room, const std::string& name, int32_t priority = -1) {
    // The x position grows with the number of items already in the room, so the first stands at
    // 0.1, the second at 0.2 and the third at 0.3, and no two share a place.
    TestItem* item = AddItem(room, name, 10, {0.1f + 0.1f * static_cast<float>(room.GetItems().Size()), 0.4f});
    item->Info = hom::ItemData::Instance()->Find(name);
    // The flags come from the record, as they would for a designed item; a name without a record
    // gives a null Info and leaves both flags false. A priority of -1 means none was set, and
    // GetHintPriority then works one out from the item's kind and the inventory.
    item->Hint = item->Info && item->Info->showHint;
    item->Sparkle = item->Info && item->Info->isSparkling;
    item->HintPriority = priority;
    item->UpdateVisibility(true);
    return item;
  }
  // The items hinted by a hint request, "-" when none was.
  std::vector<std::string> Hinted() {
    std::vector<std::string> out;
    // Five characters are cut off, the length of "hint ", so "hint lamp" becomes "lamp".
    for (const std::string& line : Lines("hint ")) out.push_back(line.substr(5));
    return out;
  }

  // Declared before store_, which is built on its path, so the folder is destroyed after the
  // store.
  testing_util::TempDir folder_;
  std::unique_ptr<data_test::KeywordStore> store_;
  HintPolicy policy_;
  hom::HOMProgressAnswers progress_;
  hom::HOMProgressHookAnswers progressHooks_;
  hom::HOMItemAnswers items_;
};

TEST_F(RoomHintTest, HintsTakeTurnsByPriorityAndTheLastHintedItemCompetesOnlyAtZero) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int32_t>> items;
    std::vector<std::string> hinted;  // one per request
  };
  // In the first case the lamp wins with 2 against 1. It then sits out one turn, so the vase gets
  // its hint despite the lower priority, and after that the lamp is free again. In the last case
  // -1 lets the kind decide: the key, an inventory item, has 3 and the lamp 1, so the key starts.
  const std::vector<Case> cases = {
      {"A (2) then B (1) then A again", {{"lamp", 2}, {"vase", 1}}, {"lamp", "vase", "lamp"}},
      {"a single candidate every time", {{"lamp", 2}}, {"lamp", "lamp", "lamp"}},
      {"the priority of the record's kind", {{"lamp", -1}, {"key", -1}}, {"key", "lamp", "key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HintRoom room;
    for (const auto& [name, priority] : c.items) Item(room, name, priority);
    std::vector<std::string> hinted;
    for (size_t i = 0; i < c.hinted.size(); ++i) {
      // Cleared before each request, so the single line expected below belongs to this request and
      // not to an earlier one.
      Journal().clear();
      EXPECT_TRUE(room.FindHint(0));
      const std::vector<std::string> lines = Hinted();
      ASSERT_EQ(lines.size(), 1u);
      hinted.push_back(lines.front());
    }
    EXPECT_EQ(hinted, c.hinted);
    EXPECT_EQ(room.GetHintMemory()[""], c.hinted.back()) << "remembered under the room's name";
  }
}

TEST_F(RoomHintTest, WithoutAnyHintableItemTheRoomHintsNothingAndSaysSo) {
  HintRoom room;
  TestItem* lamp = Item(room, "lamp", 2);
  lamp->Active = false;
  // The door has the highest priority in the room and is active, yet it is no candidate: a
  // priority ranks hintable items but does not make an item hintable.
  Item(room, "door", 5);  // no ShowHint
  EXPECT_FALSE(room.FindHint(0));
  EXPECT_EQ(Hinted(), std::vector<std::string>{"-"}) << "the empty hint still goes to HintItem";
  EXPECT_TRUE(room.GetHintMemory().empty());
}

// A lamp without a hint flag of its own is offered to the hint by its dark
// state, once its prerequisite sees the chest beside it in its correct
// state; lit, its state disables the hint again.
TEST_F(RoomHintTest, AStateOffersItsItemToTheHintOnceThePrerequisitesItemStateIsCorrect) {
  Write("infos/items.lua", R"(Items = {
    { Name = "signal", IsVisible = true, IsActive = true, State = "dark" },
    { Name = "chest", IsVisible = true, IsActive = true, State = "shut" },
  })");
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "dark", CanHint = true },
    { Name = "lit", DisableHint = true },
    { Name = "shut" },
    { Name = "open", IsCorrect = true },
  })");
  Write("infos/prerequisites.lua", R"(Prerequisites = { { Item = "signal", ItemState = "chest" } })");
  // The prerequisites find the chest beside the lamp through the rooms.
  hom::FrameworkRoomHooks rooms;
  hom::HOMRoomHooks::Install(&rooms);
  // Declared after the hooks and before the room, so the room is destroyed first, then the hooks
  // are uninstalled, then they go out of scope. It also does its work when an assertion leaves the
  // test early.
  struct Uninstall {
    hom::FrameworkRoomHooks* rooms;
    ~Uninstall() { hom::HOMRoomHooks::Uninstall(rooms); }
  } uninstall{&rooms};
  HintRoom room;
  // The new record has no ShowHint, so Item() leaves the flag false and the hint can come from the
  // state's CanHint alone.
  TestItem* signal = Item(room, "signal");
  TestItem* chest = Item(room, "chest");
  signal->SetState("dark", 1);
  chest->SetState("shut", 1);
  EXPECT_FALSE(room.FindHint(0)) << "the chest is not in its correct state";
  chest->SetState("open", 1);
  EXPECT_TRUE(room.FindHint(0));
  // The journal was not cleared between the two requests: "-" is the refused one while the chest
  // was shut, "signal" the one after it opened.
  EXPECT_EQ(Hinted(), (std::vector<std::string>{"-", "signal"}));
  signal->SetState("lit", 1);
  EXPECT_FALSE(room.FindHint(0)) << "lit, the state disables the hint";
}

// Without an explicit priority, an inventory item comes third, an item that
// something at hand in the inventory can be used on second, the rest first;
// an entry flying to the inventory or used up is not at hand.
TEST_F(RoomHintTest, AnItemTheInventoryCanBeUsedOnTakesTheSecondPriority) {
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  struct Uninstall {
    hom::RoomItemCalls* calls;
    ~Uninstall() { hom::HOMItemRoomCalls::Uninstall(calls); }
  } uninstall{&calls};
  HintRoom room;
  // All three items take the default priority of -1, so the numbers below are worked out afresh at
  // each call and follow the inventory as it changes.
  TestItem* door = Item(room, "door");
  TestItem* vase = Item(room, "vase");
  TestItem* key = Item(room, "key");
  EXPECT_EQ(key->GetHintPriority(), 3);
  EXPECT_EQ(door->GetHintPriority(), 1) << "nothing at hand";
  hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
  inventory.AddItem("key", true, 1);
  EXPECT_EQ(door->GetHintPriority(), 2) << "the key in the inventory opens the door";
  EXPECT_EQ(vase->GetHintPriority(), 1) << "nothing at hand is used on the vase";
  inventory.FindEntry("key")->arriving = 1;
  EXPECT_EQ(door->GetHintPriority(), 1) << "a key still flying is not at hand";
  inventory.FindEntry("key")->arriving = 0;
  // The entry is still there with a count of 0, which shows that having an entry is not enough; a
  // unit must be left.
  inventory.FindEntry("key")->count = 0;
  EXPECT_EQ(door->GetHintPriority(), 1) << "nor one used up";
}

TEST_F(RoomHintTest, CheckpointCandidatesComeFirstAndTheLastOneWaitsForTheNextTurn) {
  HintRoom room;
  Item(room, "lamp", 3);
  TestItem* vase = Item(room, "vase", 1);
  TestItem* door = Item(room, "door", 1);
  const auto hint = [&] {
    Journal().clear();
    EXPECT_TRUE(room.FindHint(0));
    const std::vector<std::string> lines = Hinted();
    // "?" stands for no hint or several, so a wrong count shows up as a failed comparison instead
    // of a read from an empty list.
    return lines.size() == 1 ? lines.front() : std::string("?");
  };
  // The vase wins with priority 1 against the lamp's 3. On the next request it is the last hinted
  // item and the sole checkpoint candidate, so the ordinary choice runs and the lamp is hinted;
  // that frees the vase for the third.
  room.checkpointItems = {vase};
  EXPECT_EQ(hint(), "vase") << "priorities are not looked at";
  EXPECT_EQ(hint(), "lamp") << "the last hinted checkpoint item lets the draw list have a turn";
  EXPECT_EQ(hint(), "vase");
  room.checkpointItems = {vase, door};
  EXPECT_EQ(hint(), "door") << "the last hinted one gives way to another checkpoint item";

  // Alone, and nothing else hintable: the last hinted one again.
  HintRoom bare;
  // The door's record has no ShowHint, so the ordinary choice cannot offer it. Being a checkpoint
  // item is enough to have it hinted, even twice in a row when there is nothing else.
  TestItem* only = Item(bare, "door", 1);
  bare.checkpointItems = {only};
  for (int i = 0; i < 2; ++i) {
    Journal().clear();
    EXPECT_TRUE(bare.FindHint(0));
    EXPECT_EQ(Hinted(), std::vector<std::string>{"door"}) << i;
  }
}

TEST_F(RoomHintTest, HintingAnItemRunsItsHintActionsAndShowsItsHintEffectInFront) {
  struct Case {
    const char* item;
    const char* keyword;  // set beforehand
    std::vector<std::string> effects;
    const char* setKeyword;  // set by the hint actions
  };
  // HintItem is called directly, so no choice by priority is involved. The first two rows differ
  // in the keyword alone: the lamp's effect plays both times, but its actions run only with
  // lamp_lit set. The door has no row in the hint actions and simply shows its effect.
  const std::vector<Case> cases = {
      {"lamp", "", {"effect lamp_glint on lamp at 9999"}, ""},
      {"lamp", "lamp_lit", {"effect lamp_glint on lamp at 9999"}, "lamp_hinted"},
      {"vase", "", {}, "vase_hinted"},  // its row turns the effect off
      {"door", "", {"effect door_fx on door at 9999"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.keyword);
    Journal().clear();
    if (*c.keyword) store_->Set(c.keyword);
    HintRoom room;
    TestItem* item = Item(room, c.item, 1);
    room.HintItem(item, 0);
    EXPECT_EQ(Lines("effect"), c.effects);
    if (*c.setKeyword) {
      EXPECT_GT(store_->GetKeywordLevel(c.setKeyword), 0);
    }
    for (const char* k : {"lamp_hinted", "vase_hinted"})
      if (std::string(k) != c.setKeyword) {
        EXPECT_LE(store_->GetKeywordLevel(k), 0) << k;
      }
    // The store is shared by all the cases, so the keywords go back to level 0 here. Without this
    // the lamp_hinted of the second case would fail the check for unwanted keywords in the later
    // ones.
    store_->SetKeywordList("lamp_lit[0], lamp_hinted[0], vase_hinted[0]", false, nullptr, false);
  }
}

TEST_F(RoomHintTest, CombinationHintsPointAtBothItemsWithTheItemNamedItemBFirst) {
  policy_.combinationHints = true;
  ASSERT_NE(hom::HOMInventory::Instance(), nullptr);
  HintRoom room;
  TestItem* key = Item(room, "key", 3);
  TestItem* door = Item(room, "door", -1);
  std::vector<hom::HOMRoom::HintRecord> records;
  ASSERT_TRUE(room.FindCombinationForItem(key, &records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].first, door);
  EXPECT_EQ(records[0].second, key);
  // Cleared by hand, so the count of one below speaks for the second call alone.
  records.clear();
  ASSERT_TRUE(room.FindCombinationForItem(door, &records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].first, door) << "the item named ItemB first, whichever was asked";
  EXPECT_EQ(records[0].second, key);
  EXPECT_TRUE(room.FindCombinationForItem(key, nullptr)) << "without a list: whether there is one";

  Journal().clear();
  // The door has no hint flag, so the key is the item chosen and remembered. The pair is then
  // shown with the door first, which is why the hinted item and the remembered one differ here.
  ASSERT_TRUE(room.FindHint(0));
  EXPECT_EQ(Hinted(), std::vector<std::string>{"door"}) << "the first through the room's own HintItem";
  EXPECT_EQ(Lines("effect"), (std::vector<std::string>{"effect door_fx on door at 9999", "effect key_fx on key at 9999"}))
      << "the second through the framework's";
  EXPECT_EQ(room.GetHintMemory()[""], "key") << "the chosen item is remembered";

  hom::HOMRoom::HintRecord copied;
  // There is a single pair in the room, so the random choice has one possible outcome.
  EXPECT_TRUE(room.HintRandomCombination(0, &copied));
  EXPECT_EQ(copied.first, door);

  // A candidate without a partner in the room gets the plain hint.
  door->Active = false;
  Journal().clear();
  ASSERT_TRUE(room.FindHint(0));
  EXPECT_EQ(Hinted(), std::vector<std::string>{"key"});
  EXPECT_EQ(Lines("effect"), std::vector<std::string>{"effect key_fx on key at 9999"});
  EXPECT_FALSE(room.HintRandomCombination(0, nullptr));
}

TEST_F(RoomHintTest, HintTextsTakeTheirVariantsAndTheExplicitSuffix) {
  HintRoom room;
  EXPECT_EQ(hom::HintSuffix(1), "_explicit");
  EXPECT_EQ(hom::HintSuffix(0), "");
  EXPECT_EQ(hom::HintSuffix(2), "");
  EXPECT_EQ(room.GetHintText("HINT_LAMP"), "LAMP_DEFAULT");
  EXPECT_EQ(room.GetHintText("HINT_UNKNOWN"), "HINT_UNKNOWN") << "an unknown key is its own text";
  // Both keywords are set, so both variants fit and the order decides: Desc2 wins over Desc1.
  store_->Set("k1, k2");
  EXPECT_EQ(room.GetHintText("HINT_LAMP"), "LAMP_K2") << "keyword variants from the last one present";
  struct Case {
    int32_t explicitFlag;
    const char* message;
  };
  // With 1 the suffix turns the key into HINT_LAMP_explicit, whose record has no keyword variants,
  // so k1 and k2 make no difference. With 0 and 2 the key stays as it is and the k2 text is shown.
  for (const Case& c : std::vector<Case>{{1, "message LAMP_EXPLICIT 5 0"}, {0, "message LAMP_K2 5 0"},
                                         {2, "message LAMP_K2 5 0"}}) {
    Journal().clear();
    room.ShowHintText("HINT_LAMP", 5.0f, 0, c.explicitFlag);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{c.message}) << c.explicitFlag;
  }
}

TEST_F(RoomHintTest, SparklesPlayTheSparkleEffectJustInFrontOfASparklingItem) {
  HintRoom room;
  room.SparkleRandomItem();
  EXPECT_TRUE(Lines("effect").empty()) << "nothing sparkles in an empty room";
  TestItem* pebble = Item(room, "pebble");
  TestItem* shell = Item(room, "shell");
  Item(room, "lamp");
  EXPECT_TRUE(room.IsSparkleTarget(pebble));
  // The lamp was added last, so back() returns it; an item added after it would change what this
  // line checks.
  EXPECT_FALSE(room.IsSparkleTarget(room.GetItems().items.back())) << "the lamp does not sparkle";
  // One sparkling item is active in each of the two rounds below, first the pebble and then the
  // shell, so the random choice is settled in advance.
  shell->Active = false;
  EXPECT_FALSE(room.IsSparkleTarget(shell));
  room.SparkleRandomItem();
  EXPECT_TRUE(Lines("effect").empty()) << "the pebble has no sparkle effect";
  shell->Active = true;
  pebble->Sparkle = false;
  room.SparkleRandomItem();
  EXPECT_EQ(Lines("effect"), std::vector<std::string>{"effect glint on shell at 1"});
}

}  // namespace

}  // namespace room_test
