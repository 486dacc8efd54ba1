// The tabbed hidden-object list ("ho_tabbed"): tabs and triggers declared
// by the item list's rows, only the open tab's objects shown and clickable,
// triggers that name a tab or step through them with wrapping, hints that
// point at a trigger only while another tab has something to find, and a
// restored list that opens its first tab again, on one fixture room whose
// tables are Lua text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/ho/hom_minigame_ho_tabbed.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using minigame_base_test::MinigameTest;
using Tabbed = hom::HOMMinigameHOTabbed;

// Two tab plates (the first holding a and b, the second c) and four
// triggers: forward, back, a step of nothing and one naming the first tab.
class HOTabbedTest : public MinigameTest {
 protected:
  // The names in kItems go into the item table first and into the room second, so a click or a tab
  // row in any test can look its item up by name.
  void SetUp() override {
    MinigameTest::SetUp();
    ui_ = std::make_unique<minigame_base_test::TestUI>(&room);
    std::string rows;
    // Each row ends in a comma, the last one too, which a Lua table constructor accepts.
    for (const char* name : kItems) rows += std::string("{ Name = '") + name + "', IsVisible = true }, ";
    Items(rows);
    for (const char* name : kItems) Item(name);
  }
  // The extra text is joined on straight after the last row, so it has to begin with its own
  // comma. The keywords are spelled tab, Tab, trigger and TRIGGER on purpose: the counts of two
  // tabs and four triggers hold only if letter case is ignored.
  static std::string Rows(const std::string& extra = "") {
    return "{ Name = 'l', Item = 'plate_1', CustomData = 'tab[a,b]' },"
           " { Name = 'l', Item = 'plate_2', CustomData = 'Tab[c]' },"
           " { Name = 'l', Item = 'next', CustomData = 'trigger[+1]' },"
           " { Name = 'l', Item = 'back', CustomData = 'trigger[-1]' },"
           " { Name = 'l', Item = 'still', CustomData = 'trigger[+0]' },"
           " { Name = 'l', Item = 'first', CustomData = 'TRIGGER[plate_1]' },"
           " { Name = 'l', Item = 'a' }, { Name = 'l', Item = 'b' }, { Name = 'l', Item = 'c' }" +
           extra;
  }
  // The item list and the minigame record are both written before the factory is called, because
  // the list is built from them during creation. A null result means the factory gave nothing or
  // an object of another class.
  std::unique_ptr<Tabbed> Make(const std::string& lists, int itemC = 3) {
    Write("infos/itemlist.lua", "ItemList = { " + lists + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'shelf', Type = 'ho_tabbed', ItemList = 'l', ItemC = " + std::to_string(itemC) + " }");
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_tabbed", Record("shelf"), &room, nullptr);
    auto list = std::unique_ptr<Tabbed>(dynamic_cast<Tabbed*>(made));
    // After a failed cast the unique_ptr is empty and the object still has no owner, so it is
    // deleted here; after a good cast the pointer owns it and a delete would free it twice.
    if (!list) delete made;
    if (list) list->SetUI(ui_.get());
    return list;
  }
  // Passes on the list's own answer: in these tests 1 for a click that was taken and 3 for one
  // that was refused. The name must be in the room.
  int32_t Click(Tabbed& list, const std::string& name) {
    hom::HOMGameItem click(nullptr, room.FindItem(name));
    return list.OnItemClick(&click);
  }
  bool Shown(const std::string& name) { return room.FindItem(name)->IsVisible(); }
  // A name that is no entry of the list also gives false, so a false result alone does not prove
  // that the object is listed.
  bool Found(const Tabbed& list, const std::string& name) {
    for (const auto& entry : list.items)
      if (entry->item && entry->item->Name == name) return entry->found;
    return false;
  }
  static std::string Open(const Tabbed& list) { return list.CurrentTab() ? list.CurrentTab()->name : "(none)"; }
  // The triggers the hints would point at.
  int TriggerHints(Tabbed& list) {
    // The candidates may hold other kinds of hint as well, so only those of the tab kind are
    // counted.
    Tabbed::HintList hints;
    list.CollectHintCandidates(hints);
    return static_cast<int>(std::count_if(hints.begin(), hints.end(),
                                          [](const auto& hint) { return hint->kind == hom::HOHintInfoTab::kTab; }));
  }

  // A new name used in Rows has to be added here too, or the room will lack it. The names 'ghost'
  // and 'nobody' must stay out, since the bad-row test needs them to be missing.
  static constexpr const char* kItems[] = {"plate_1", "plate_2", "next", "back", "still", "first", "a", "b", "c"};
  std::unique_ptr<minigame_base_test::TestUI> ui_;
};

TEST_F(HOTabbedTest, OnlyTheOpenTabsObjectsShowAndTakeClicks) {
  auto list = Make(Rows());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->tabs.size(), 2u);
  EXPECT_EQ(list->triggers.size(), 4u);
  EXPECT_EQ(list->items.size(), 3u) << "tab and trigger rows are no objects to find";
  EXPECT_EQ(Open(*list), "plate_1");
  EXPECT_TRUE(Shown("a"));
  EXPECT_TRUE(Shown("b"));
  EXPECT_FALSE(Shown("c"));
  EXPECT_FALSE(Shown("plate_2"));
  // c is an entry of the list and exists in the room, so the answer 3 comes from its closed tab
  // and not from an unknown name.
  EXPECT_EQ(Click(*list, "c"), 3) << "the closed tab's object is refused";
  EXPECT_FALSE(Found(*list, "c"));
  EXPECT_EQ(Click(*list, "a"), 1);
  EXPECT_TRUE(Found(*list, "a"));
  EXPECT_EQ(Click(*list, "next"), 1);
  EXPECT_EQ(Open(*list), "plate_2");
  EXPECT_FALSE(Shown("b"));
  EXPECT_TRUE(Shown("c"));
  EXPECT_EQ(Click(*list, "b"), 3);
  EXPECT_EQ(Click(*list, "c"), 1);
  EXPECT_EQ(Click(*list, "first"), 1);
  EXPECT_EQ(Open(*list), "plate_1");
  EXPECT_FALSE(Shown("a")) << "a found object stays away when its tab opens again";
  // b is the last of the three objects after a and c, so the list ends here although its objects
  // lay on two tabs.
  EXPECT_EQ(Click(*list, "b"), 1);
  EXPECT_TRUE(list->IsSolved());
}

TEST_F(HOTabbedTest, TriggersStepWithWrappingOrNameATab) {
  const struct {
    const char* from;
    const char* trigger;
    int32_t answer;
    const char* to;
    bool logs;
  } cases[] = {
      {"plate_2", "next", 1, "plate_1", false},   // +1 on the last opens the first
      {"plate_1", "next", 1, "plate_2", false},   //
      {"plate_1", "back", 1, "plate_2", false},   // -1 on the first opens the last
      {"plate_2", "back", 1, "plate_1", false},   //
      {"plate_1", "still", 3, "plate_1", true},   // +0 names no tab
      {"plate_2", "still", 3, "plate_2", true},   //
      {"plate_1", "first", 1, "plate_1", false},  // the open tab named selects it again
      {"plate_2", "first", 1, "plate_1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.trigger);
    auto list = Make(Rows());
    ASSERT_NE(list, nullptr);
    // The starting tab is set directly, without a trigger, so that a case tests one trigger click
    // alone.
    list->SelectTab(list->tabSet.Find(c.from), true);
    ASSERT_EQ(Open(*list), c.from);
    // Capturing starts only after the list is made and its tab chosen, so a logged line can come
    // only from the click below.
    testing_util::LogCapture log;
    EXPECT_EQ(Click(*list, c.trigger), c.answer);
    // A refused step must leave the open tab as it was: for 'still' the expected tab equals the
    // starting one.
    EXPECT_EQ(Open(*list), c.to);
    EXPECT_EQ(log.Contains(std::string("Could not find tab for trigger: ") + c.trigger + "[+0]"), c.logs);
  }
}

TEST_F(HOTabbedTest, BadRowsAreLoggedAndLeftOutOfTheList) {
  // The rows are read while the list is created, so the capture has to be in place before Make.
  testing_util::LogCapture log;
  auto list = Make(
      Rows(", { Name = 'l', Item = 'plate_1', CustomData = 'tab[c]' }, { Name = 'l', Item = 'ghost', CustomData = "
           "'tab[a]' },"
           " { Name = 'l', Item = 'still', CustomData = 'tab[nobody]' }, { Name = 'l', Item = 'back', CustomData = "
           "'trigger' }, { Name = 'l', Item = 'ghost', CustomData = 'trigger[+1]' }"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.Contains("Tab 'plate_1' already exists!!"));
  EXPECT_TRUE(log.Contains("Could not find tab item 'ghost' in room!!"));
  EXPECT_TRUE(log.Contains("Could not find item 'nobody' in room!!"));
  EXPECT_TRUE(log.Contains("Warning: Tab item 'still' does not have any children!!"));
  EXPECT_TRUE(log.Contains("Tab trigger 'back' needs a valid tab name to trigger!!"));
  EXPECT_TRUE(log.Contains("Could not find tab trigger item 'ghost' in room!!"));
  // Two tabs come from Rows and the third is 'still', now a tab as well as a trigger; the repeated
  // plate_1 and the ghost are dropped.
  EXPECT_EQ(list->tabs.size(), 3u) << "a tab without children still counts";
  EXPECT_EQ(list->triggers.size(), 4u);
  EXPECT_EQ(list->items.size(), 3u);
}

TEST_F(HOTabbedTest, TriggerHintsPointOnlyAtTabsWithSomethingToFind) {
  auto list = Make(Rows());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->HintPriority(hom::HOHintInfoTab::kTab), 11) << "just after the combinations";
  // On the first tab, the second still holds c: the stepping triggers point
  // there (a step of nothing counts as a step); the one naming the open tab
  // does not.
  EXPECT_EQ(TriggerHints(*list), 3);
  ASSERT_EQ(Click(*list, "next"), 1);
  // From the second of two tabs, +1 wraps to the first, -1 steps to it and 'first' names it; with
  // the step of nothing that makes four, while a and b are still to find there.
  EXPECT_EQ(TriggerHints(*list), 4) << "the first tab is named too now";
  ASSERT_EQ(Click(*list, "c"), 1);
  ASSERT_EQ(Click(*list, "first"), 1);
  // a and b are still unfound, but they lie on the open tab, and a trigger is no help in reaching
  // those.
  EXPECT_EQ(TriggerHints(*list), 0) << "the second tab has nothing left to find";
  room.FindItem("next")->SetVisible(false);
  ASSERT_EQ(Click(*list, "back"), 1);
  // The click on 'back' wraps from the first tab to the second, so the first, with a and b
  // unfound, is again the other tab; four triggers less the hidden 'next' leave three.
  EXPECT_EQ(TriggerHints(*list), 3) << "a hidden trigger is never pointed at";
}

TEST_F(HOTabbedTest, ARestoredListRebuildsItsTabsAndOpensTheFirst) {
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  // The save data is one shared instance, so it is emptied before and after, or a saved shelf
  // would leak into another test's list.
  saves.Reset();
  hom::HOSaveData::RegisterTypes(false);
  {
    // The first list lives only in this block and is gone before the second is made, so the second
    // must learn from the save data that c was found.
    auto list = Make(Rows());
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(Click(*list, "next"), 1);
    ASSERT_EQ(Click(*list, "c"), 1);
    list->fresh = false;
    EXPECT_TRUE(list->SaveState(Record("shelf")));
    list->Stop();
  }
  auto list = Make(Rows());
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->fresh) << "the saved list came back";
  EXPECT_EQ(list->tabs.size(), 2u);
  EXPECT_EQ(list->triggers.size(), 4u);
  // The list was saved with plate_2 open, so this shows that the open tab is not carried over.
  EXPECT_EQ(Open(*list), "plate_1");
  EXPECT_TRUE(Found(*list, "c"));
  EXPECT_TRUE(Shown("a"));
  EXPECT_FALSE(Shown("c"));
  EXPECT_EQ(Click(*list, "a"), 1);
  EXPECT_EQ(Click(*list, "b"), 1);
  // Only a and b were clicked on this list; the third find it needs is the restored c.
  EXPECT_TRUE(list->IsSolved());
  saves.Reset();
}

}  // namespace
