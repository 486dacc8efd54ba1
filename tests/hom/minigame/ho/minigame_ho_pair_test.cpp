// Hidden-object pairs ("ho_pair") and sets ("ho_multipair"): the sets drawn
// up from the item list's CustomData, selecting their objects one after
// another, the options that deselect, and a restored list's sets, on one
// fixture room whose tables are Lua text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/ho/hom_minigame_ho_pair.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/root/hom_root_rooms.h"

namespace {

using minigame_base_test::MinigameTest;

// Ten objects in five pairs: books, cups and pens on the shelf (the books
// static), a lamp pair and a lone candle whose partner is not in the room.
class HOPairTest : public MinigameTest {
 protected:
  // The base SetUp runs first because the UI and the helper calls below work on the fixture it
  // prepares. All ten names get a row in the items table, but candle_b gets no room object, so
  // FindItem("candle_b") yields null and a loop over kObjects has to allow for that.
  void SetUp() override {
    MinigameTest::SetUp();
    ui_ = std::make_unique<minigame_base_test::TestUI>(&room);
    std::string rows;
    for (const char* name : kObjects) rows += std::string("{ Name = '") + name + "', IsVisible = true }, ";
    Items(rows);
    for (const char* name : kObjects)
      if (std::string(name) != "candle_b") Item(name);
  }
  // The rows of the pairs' item list, one per object, with its set.
  static std::string PairRows() {
    // The list name 'l' has to match the ItemList that Make writes into the minigame's row. Both
    // book rows carry IsStatic, so tests that ask for one set can rely on getting the books
    // without seeding the draw.
    return "{ Name = 'l', Item = 'book_a', CustomData = 'books', IsStatic = true },"
           " { Name = 'l', Item = 'book_b', CustomData = 'books', IsStatic = true },"
           " { Name = 'l', Item = 'cup_a', CustomData = 'cups' }, { Name = 'l', Item = 'cup_b', CustomData = 'cups' },"
           " { Name = 'l', Item = 'pen_a', CustomData = 'pens' }, { Name = 'l', Item = 'pen_b', CustomData = 'pens' },"
           " { Name = 'l', Item = 'lamp_a', CustomData = 'lamps' },"
           " { Name = 'l', Item = 'lamp_b', CustomData = 'lamps' },"
           " { Name = 'l', Item = 'candle_a', CustomData = 'candles' },"
           " { Name = 'l', Item = 'candle_b', CustomData = 'candles' }";
  }
  // Writes the item list and the minigame row as Lua text, then builds the list through the
  // factory. The options land inside a single-quoted Lua string, so they must not contain a single
  // quote. Returns null if the factory makes nothing or something other than a pair list. The sets
  // are already drawn or restored when this returns, so a seed or a log capture has to be in place
  // before the call.
  std::unique_ptr<hom::HOMMinigameHOPair> Make(const std::string& lists, const std::string& kind, int itemC,
                                               const std::string& options = "") {
    Write("infos/itemlist.lua", "ItemList = { " + lists + " }");
    // The table is read from the file just written, so Load has to follow Write and come before
    // the factory call.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'shelf', Type = '" + kind + "', ItemList = 'l', ItemC = " + std::to_string(itemC) +
              ", Parameters = '" + options + "' }");
    auto* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("shelf"), &room, nullptr);
    // The cast yields null for an object of another type, which the unique_ptr then does not own;
    // the delete below frees it in that case.
    auto list = std::unique_ptr<hom::HOMMinigameHOPair>(dynamic_cast<hom::HOMMinigameHOPair*>(made));
    if (!list) delete made;
    if (list) list->SetUI(ui_.get());
    return list;
  }
  // Wraps the room object in a click that lives only for this call and hands back the list's
  // answer. In these tests 1 is a click that was taken, including a deselection, and 3 is one that
  // was refused.
  int32_t Click(hom::HOMMinigameHO& list, const std::string& name) {
    hom::HOMGameItem click(nullptr, room.FindItem(name));
    return list.OnItemClick(&click);
  }
  // Names collapse in the std::set, so two sets of the same name would count once here; tests that
  // care about the number check sets.size() as well.
  static std::set<std::string> SetNames(const hom::HOMMinigameHOPair& list) {
    std::set<std::string> out;
    for (const auto& set : list.sets) out.insert(set->name);
    return out;
  }
  // False means either that the object is listed and not yet found or that the list does not hold
  // it at all.
  bool Found(const hom::HOMMinigameHO& list, const std::string& name) {
    for (const auto& entry : list.items)
      if (entry->item && entry->item->Name == name) return entry->found;
    return false;
  }
  // The lookup is dereferenced unchecked, so the name must be that of an object in the room, which
  // rules out candle_b.
  bool Selected(const std::string& name) { return room.FindItem(name)->IsSelected(); }
  // The save kinds as the game's own start-up registers them, so that a kind
  // the game leaves out loses its finds here too.
  void RegisterAsTheGameDoes() {
    // The hooks are a local object, so they are uninstalled again before it goes out of scope; the
    // registration has to happen between the two calls.
    hom::FrameworkRoomHooks hooks;
    hom::HOMRoomHooks::Install(&hooks);
    policy.RegisterOptionalSystems();
    hom::HOMRoomHooks::Uninstall(&hooks);
  }

  static constexpr const char* kObjects[] = {"book_a", "book_b", "cup_a",  "cup_b",    "pen_a",
                                             "pen_b",  "lamp_a", "lamp_b", "candle_a", "candle_b"};
  // Lists get only a raw pointer to this. They are locals of the test bodies and so are destroyed
  // before the fixture releases it.
  std::unique_ptr<minigame_base_test::TestUI> ui_;
};

// With ItemC 3 the books take one place and two of cups, pens and lamps fill the rest: three sets,
// six objects. The loop gathers the names from 40 seeds, since a single draw must miss one of the
// three.
TEST_F(HOPairTest, ItemCCountsSetsAndStaticSetsAreTakenFirst) {
  std::set<std::string> drawn;
  for (unsigned seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before Make because the draw happens while the list is created.
    std::srand(seed);
    auto list = Make(PairRows(), "ho_pair", 3);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sets.size(), 3u);
    EXPECT_EQ(list->items.size(), 6u) << "three pairs of two objects";
    const std::set<std::string> names = SetNames(*list);
    EXPECT_EQ(names.count("books"), 1u) << "the static pair comes first";
    EXPECT_EQ(names.count("candles"), 0u) << "a pair without its second object never makes the list";
    for (const auto& set : list->sets) EXPECT_EQ(set->objects.size(), 2u) << set->name;
    // If the draw always picked the same two pairs, say cups and pens, lamps would never enter
    // this union and the final comparison would fail.
    drawn.insert(names.begin(), names.end());
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"books", "cups", "pens", "lamps"})) << "the others are drawn at random";
}

// The candles are static and so come up first for the single place. Their second object is not in
// the room, so the place passes to the cups instead of leaving the list empty.
TEST_F(HOPairTest, AnIncompleteSetIsDroppedWhenDrawnAndDoesNotCount) {
  testing_util::LogCapture log;
  auto list = Make(
      "{ Name = 'l', Item = 'candle_a', CustomData = 'candles', IsStatic = true },"
      " { Name = 'l', Item = 'candle_b', CustomData = 'candles', IsStatic = true },"
      " { Name = 'l', Item = 'cup_a', CustomData = 'cups' }, { Name = 'l', Item = 'cup_b', CustomData = 'cups' }",
      "ho_pair", 1);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.Contains("Warning: Could not find item candle_b in room!!"));
  EXPECT_TRUE(log.Contains("Warning!! Item pair candles is incomplete!!"));
  EXPECT_EQ(SetNames(*list), (std::set<std::string>{"cups"})) << "the dropped pair leaves ItemC to the next";
  EXPECT_FALSE(list->setupFailed);
}

// Of five rows only two are usable: book_a has no set name, book_b is external, and pen_a is a
// third member of cups. ItemC asks for two sets but one is left, so it acts as an upper limit, and
// the surplus object costs the pair nothing.
TEST_F(HOPairTest, RowsThePairsCannotUseAreReportedAndAListWithoutSetsFails) {
  testing_util::LogCapture log;
  auto list = Make(
      "{ Name = 'l', Item = 'book_a' }, { Name = 'l', Item = 'book_b', CustomData = 'b', IsExternal = true },"
      " { Name = 'l', Item = 'cup_a', CustomData = 'cups' }, { Name = 'l', Item = 'cup_b', CustomData = 'cups' },"
      " { Name = 'l', Item = 'pen_a', CustomData = 'cups' }",
      "ho_pair", 2);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.Contains("Warning: Itemlist item book_a does not have any CustomData!!"));
  EXPECT_TRUE(log.Contains("Warning: HO Pairs minigame does not support IsExternal or IsGroup for item book_b !!"));
  EXPECT_TRUE(log.Contains("Warning: Item pair cups has more than 2 items!!"));
  EXPECT_EQ(list->items.size(), 2u);
  // The first list is destroyed before Make rewrites the tables it was built from.
  list.reset();
  // Half a pair gives no set at all. The list object is still created, but it is marked as failed,
  // and being empty does not make it finished.
  auto none = Make("{ Name = 'l', Item = 'candle_a', CustomData = 'candles' }", "ho_pair", 1);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(log.Contains("No suitable items found for HO Pair game shelf !!"));
  EXPECT_TRUE(none->setupFailed);
  EXPECT_FALSE(none->CheckFinished());
}

TEST_F(HOPairTest, ObjectsOfRowsLeftOutOfTheListAreHidden) {
  std::srand(3);
  auto list = Make(PairRows(), "ho_pair", 2);
  ASSERT_NE(list, nullptr);
  list->Start();
  for (const char* name : kObjects) {
    hom::HOMItem* item = room.FindItem(name);
    if (!item) continue;
    // Comparing the two sides for equality catches both mistakes: a left-out object still showing
    // and a listed one that was hidden. Whichever pair joins the books, the expectation holds.
    EXPECT_EQ(item->IsVisible() && !item->Deleted, list->IsItemListed(item, false)) << name;
  }
  list->Stop();
}

// Clicks in order, each with the answer and the selection after it.
struct ClickStep {
  const char* object;
  int32_t answer;
  // Names must be in the order book_a, book_b, cup_a, cup_b, because the test collects the
  // selection in that order and compares vectors.
  std::vector<const char*> selected;
};

TEST_F(HOPairTest, SelectingTheSetsObjectsFindsItAndTheOptionsDropTheSelection) {
  struct Case {
    const char* what;
    const char* options;
    std::vector<ClickStep> clicks;
    // Empty means that no set is completed, which also decides how many sets must be left at the
    // end of the case.
    std::vector<const char*> found;
  };
  // The clicks after a refusal or deselection show what state remains. Under ResetOnWrong the
  // first cup_a answers 3 and only clears book_a, so a second click on cup_a is needed to start
  // the cups. Under ToggleSelection cup_b can start its pair only because deselecting book_a
  // released the books.
  const std::vector<Case> cases = {
      {"plain: the second half finds the pair",
       "",
       {{"book_a", 1, {"book_a"}}, {"book_b", 1, {}}},
       {"book_a", "book_b"}},
      {"plain: another pair's object is refused and the half stays",
       "",
       {{"book_a", 1, {"book_a"}}, {"cup_a", 3, {"book_a"}}, {"book_a", 3, {"book_a"}}, {"book_b", 1, {}}},
       {"book_a", "book_b"}},
      {"ResetOnWrong: another pair's object drops the half and is refused",
       "ResetOnWrong",
       {{"book_a", 1, {"book_a"}}, {"cup_a", 3, {}}, {"cup_a", 1, {"cup_a"}}, {"cup_b", 1, {}}},
       {"cup_a", "cup_b"}},
      {"ToggleSelection: the selected half is deselected",
       "ToggleSelection",
       {{"book_a", 1, {"book_a"}}, {"book_a", 1, {}}, {"cup_b", 1, {"cup_b"}}},
       {}},
      {"ClickDrag with DragPrimary: a pair starts only with its first object",
       "ClickDrag, DragPrimary",
       {{"book_b", 3, {}}, {"book_a", 1, {"book_a"}}, {"book_b", 1, {}}},
       {"book_a", "book_b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both pairs are static and ItemC is 2, so both are in the list for any random state. Each
    // case gets a new list, so no selection carries over.
    auto list = Make(
        "{ Name = 'l', Item = 'book_a', CustomData = 'books', IsStatic = true },"
        " { Name = 'l', Item = 'book_b', CustomData = 'books', IsStatic = true },"
        " { Name = 'l', Item = 'cup_a', CustomData = 'cups', IsStatic = true },"
        " { Name = 'l', Item = 'cup_b', CustomData = 'cups', IsStatic = true }",
        "ho_pair", 2, c.options);
    ASSERT_NE(list, nullptr);
    list->Start();
    for (const ClickStep& step : c.clicks) {
      SCOPED_TRACE(step.object);
      EXPECT_EQ(Click(*list, step.object), step.answer);
      std::vector<std::string> selected;
      for (const char* name : {"book_a", "book_b", "cup_a", "cup_b"})
        if (Selected(name)) selected.emplace_back(name);
      // The expected names are turned into strings so that text is compared and not pointer
      // addresses.
      EXPECT_EQ(selected, std::vector<std::string>(step.selected.begin(), step.selected.end()));
      // The list reports the same selection, which the pair's interface marks.
      std::vector<std::string> reported;
      for (const char* name : {"book_a", "book_b", "cup_a", "cup_b"}) {
        // Cleared for each object, so a selected bit from the previous one cannot leak into the
        // next.
        int32_t flags = 0;
        list->GetItemState(room.FindItem(name), flags);
        if (flags & hom::HOMMinigameBase::kItemSelected) reported.emplace_back(name);
      }
      EXPECT_EQ(reported, selected) << "the selected flag of the item state";
    }
    for (const char* name : {"book_a", "book_b", "cup_a", "cup_b"}) {
      const bool wanted =
          std::any_of(c.found.begin(), c.found.end(), [&](const char* f) { return f == std::string(name); });
      EXPECT_EQ(Found(*list, name), wanted) << name;
    }
    // The list starts with two sets and no case completes more than one, so one or two remain.
    EXPECT_EQ(list->sets.size(), c.found.empty() ? 2u : 1u) << "a found set leaves the sets";
    list->Stop();
  }
}

TEST_F(HOPairTest, WithResetOnWrongAClickOnEmptySpaceDropsTheSelection) {
  for (bool reset : {false, true}) {
    // One place and the static books mean that book_a is listed whatever the random state. The run
    // without the option shows that an empty click otherwise keeps both the selection and the
    // current set.
    auto list = Make(PairRows(), "ho_pair", 1, reset ? "ResetOnWrong" : "");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(Click(*list, "book_a"), 1);
    list->OnEmptyClick();
    EXPECT_EQ(Selected("book_a"), !reset);
    EXPECT_EQ(list->currentSet == nullptr, reset);
    list->Stop();
  }
}

// ItemC 2 takes both sets, of three and of two objects. The clicks go cup_a, book_a, book_b, out
// of row order, so neither the order nor DragPrimary restricts a multi set.
TEST_F(HOPairTest, AMultiSetIsFoundWithItsLastObjectAndRefusesClickDrag) {
  testing_util::LogCapture log;
  auto list = Make(
      "{ Name = 'l', Item = 'book_a', CustomData = 'shelf' }, { Name = 'l', Item = 'book_b', CustomData = 'shelf' },"
      " { Name = 'l', Item = 'cup_a', CustomData = 'shelf' }, { Name = 'l', Item = 'pen_a', CustomData = 'pens' },"
      " { Name = 'l', Item = 'pen_b', CustomData = 'pens' }",
      "ho_multipair", 2, "ClickDrag, DragPrimary");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.Contains("ClickDrag and multipair behavior is not compatible!!"));
  EXPECT_FALSE(list->clickDrag);
  EXPECT_FALSE(log.Contains("has more than 2 items")) << "a set of three is a multi set";
  list->Start();
  EXPECT_EQ(Click(*list, "cup_a"), 1) << "without ClickDrag any object starts the set";
  EXPECT_EQ(Click(*list, "book_a"), 1);
  EXPECT_FALSE(Found(*list, "book_a")) << "one object of the set is still to select";
  EXPECT_EQ(Click(*list, "book_b"), 1);
  for (const char* name : {"book_a", "book_b", "cup_a"}) EXPECT_TRUE(Found(*list, name)) << name;
  EXPECT_FALSE(list->IsSolved());
  EXPECT_EQ(Click(*list, "pen_b"), 1);
  EXPECT_EQ(Click(*list, "pen_a"), 1);
  EXPECT_TRUE(list->IsSolved());
  list->Stop();
}

TEST_F(HOPairTest, SolveFindsEverySetAndDropsTheSelection) {
  auto list = Make(PairRows(), "ho_pair", 3);
  ASSERT_NE(list, nullptr);
  list->Start();
  // One half is selected beforehand so that Solve has an open selection and a current set to
  // clear.
  ASSERT_EQ(Click(*list, "book_a"), 1);
  list->Solve();
  EXPECT_TRUE(list->IsSolved());
  EXPECT_FALSE(Selected("book_a"));
  EXPECT_EQ(list->currentSet, nullptr);
  list->Stop();
}

// Each kind finds the books, half-selects the cups, saves, and is created again from the save. The
// last save is then read against changed rows.
TEST_F(HOPairTest, ARestoredListRebuildsItsSetsAndAnUnknownObjectFailsTheRestore) {
  testing_util::TempDir folder;
  // Declared after the folder, so it is destroyed first, while its directory still exists.
  data_test::KeywordStore store{folder.Path()};
  // The save data is a shared instance that outlives the test, hence the Reset here, before each
  // kind and at the end.
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  saves.Reset();
  hom::HOSaveData::RegisterTypes(false);
  const std::string rows =
      "{ Name = 'l', Item = 'book_a', CustomData = 'books', IsStatic = true },"
      " { Name = 'l', Item = 'book_b', CustomData = 'books', IsStatic = true },"
      " { Name = 'l', Item = 'cup_a', CustomData = 'cups', IsStatic = true },"
      " { Name = 'l', Item = 'cup_b', CustomData = 'cups', IsStatic = true }";
  for (const char* kind : {"ho_pair", "ho_multipair"}) {
    SCOPED_TRACE(kind);
    saves.Reset();
    RegisterAsTheGameDoes();
    {
      // The inner scope destroys this list before the next Make, so its finds can reach the second
      // list only through the save data.
      auto list = Make(rows, kind, 2);
      ASSERT_NE(list, nullptr);
      list->Start();
      ASSERT_EQ(Click(*list, "book_a"), 1);
      ASSERT_EQ(Click(*list, "book_b"), 1);
      ASSERT_EQ(Click(*list, "cup_a"), 1) << "a half-selected pair is not kept";
      list->fresh = false;
      EXPECT_TRUE(list->SaveState(Record("shelf")));
      list->Stop();
    }
    // Restoring is part of creation, so the flags and sets can be checked before Start.
    auto list = Make(rows, kind, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->fresh) << "the saved list came back";
    EXPECT_EQ(SetNames(*list), (std::set<std::string>{"cups"})) << "the found books make no set";
    EXPECT_EQ(list->currentSet, nullptr);
    list->Start();
    // Both cups must be clicked again, in either order, as neither came back selected. Solving the
    // list without touching the books shows that their finds were kept.
    EXPECT_EQ(Click(*list, "cup_b"), 1);
    EXPECT_EQ(Click(*list, "cup_a"), 1);
    EXPECT_TRUE(list->IsSolved());
    list->Stop();
  }
  // The saved entries name an object whose row lost its set: the restore
  // fails and the list is drawn up anew.
  testing_util::LogCapture log;
  // There is no Reset after the loop, so this Make meets the save of the ho_multipair run. Its
  // cup_a now belongs to no set, which fails the restore. The new draw finds the books complete
  // and cup_b alone, so one set results although ItemC is 2.
  auto broken = Make(
      "{ Name = 'l', Item = 'book_a', CustomData = 'books', IsStatic = true },"
      " { Name = 'l', Item = 'book_b', CustomData = 'books', IsStatic = true },"
      " { Name = 'l', Item = 'cup_a', IsStatic = true }, { Name = 'l', Item = 'cup_b', CustomData = 'cups' }",
      "ho_multipair", 2);
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(log.Contains("Invalid item cup_a loaded for minigame shelf !!"));
  EXPECT_TRUE(broken->fresh) << "a failed restore draws the list up anew";
  EXPECT_EQ(SetNames(*broken), (std::set<std::string>{"books"}));
  saves.Reset();
}

}  // namespace
