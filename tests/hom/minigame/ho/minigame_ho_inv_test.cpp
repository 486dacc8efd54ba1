// The inventory hidden-object list ("ho_inv"): a find that hands over a
// result (the row's found[...] before the record's AddInventory), the held
// result as an extra line of the list (in the item list's order when asked),
// the use of a held result on the scene, and a game that is not over while
// anything is held, on one fixture room whose tables are Lua text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/ho/hom_minigame_ho_inv.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using minigame_base_test::MinigameTest;
using Inventory = hom::HOMMinigameHOInventory;

// A list UI that keeps the names of the lines it was last given.
class LinesUI : public minigame_base_test::TestUI {
 public:
  using TestUI::TestUI;
  bool HasItemList() override { return true; }
  bool IsItemListed(const std::string&) override { return true; }
  void FillItemList(hom::HOListEntry* entries, int32_t count, bool) override {
    // Each call replaces the lines of the one before. The names are copied, so they stay readable
    // after the call; null entries leave the list empty.
    lines.clear();
    for (int32_t i = 0; entries && i < count; ++i) lines.push_back(entries[i].name);
  }
  std::vector<std::string> lines;
};

// The hourglass hands over a coin by its record, but its row asks for the
// key; the lamp hands over its oil; the candle nothing.
class HOInvTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    ui_ = std::make_unique<LinesUI>(&room);
    Items(
        "{ Name = 'hourglass', IsVisible = true, AddInventory = 'coin' },"
        " { Name = 'lamp', IsVisible = true, AddInventory = 'oil' }, { Name = 'candle', IsVisible = true },"
        " { Name = 'key', IsInventory = true }, { Name = 'coin', IsInventory = true },"
        " { Name = 'oil', IsInventory = true }, { Name = 'vase' }");
    // Only these three get an item in the room and can be clicked; key, coin and oil exist as
    // inventory records.
    for (const char* name : {"candle", "hourglass", "lamp"}) Item(name);
  }
  void TearDown() override {
    // The cursor item is a singleton and may still hold an item of this test, so it goes before
    // the base fixture is taken down.
    hom::HOMDragItem::Destroy();
    MinigameTest::TearDown();
  }
  static std::string Rows() {
    return "{ Name = 'l', Item = 'candle' }, { Name = 'l', Item = 'hourglass', Params = 'found[key]' },"
           " { Name = 'l', Item = 'lamp' }";
  }
  // Writes both tables first, because the list is made from them. ItemC = 10 is above the number
  // of rows any test passes, so it leaves none of them out. options goes between single quotes in
  // the Lua text and must not contain one.
  std::unique_ptr<Inventory> Make(const std::string& lists, const std::string& options = "") {
    Write("infos/itemlist.lua", "ItemList = { " + lists + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'shelf', Type = 'ho_inv', ItemList = 'l', ItemC = 10, Parameters = '" + options + "' }");
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_inv", Record("shelf"), &room, nullptr);
    auto list = std::unique_ptr<Inventory>(dynamic_cast<Inventory*>(made));
    // If the factory made another type, the cast gives null and the unique_ptr holds nothing, so
    // the object is deleted here; deleting null does nothing.
    if (!list) delete made;
    if (list) list->SetUI(ui_.get());
    return list;
  }
  int32_t Click(Inventory& list, const std::string& name) {
    hom::HOMGameItem click(nullptr, room.FindItem(name));
    return list.OnItemClick(&click);
  }
  static const hom::ItemInfo* RecordOf(const std::string& name) { return hom::ItemData::Instance()->Find(name); }
  static std::vector<std::string> Held(const Inventory& list) {
    std::vector<std::string> out;
    for (const hom::ItemInfo* record : list.held) out.push_back(record ? record->name : "(null)");
    return out;
  }

  std::unique_ptr<LinesUI> ui_;
};

TEST_F(HOInvTest, AFindHandsOverTheRowsResultBeforeTheRecordsAndAMissingOneIsLogged) {
  testing_util::LogCapture log;
  // The log names ghost without its quotes, so both the quoted and the bare form of found[...] are
  // read.
  auto list = Make(Rows() + ", { Name = 'l', Item = 'vase', Params = \"found['ghost']\" }");
  ASSERT_NE(list, nullptr);
  list->Start();
  EXPECT_TRUE(log.Contains("ghost entry doesn't exist!"));
  const Inventory::InvItemInfo* hourglass = list->infos.Find("hourglass");
  ASSERT_NE(hourglass, nullptr);
  ASSERT_NE(hourglass->result, nullptr);
  EXPECT_EQ(hourglass->result->name, "key") << "found[key] over AddInventory";
  ASSERT_NE(list->infos.Find("key"), nullptr);
  EXPECT_EQ(list->infos.Find("key")->result, nullptr) << "a result hands over nothing itself";
  // The key has no row of its own here; it takes the order of the hourglass row that hands it
  // over, the second one counted from 0.
  EXPECT_EQ(list->infos.Find("key")->order, 1);
  ASSERT_NE(list->infos.Find("lamp"), nullptr);
  EXPECT_EQ(list->infos.Find("lamp")->result, RecordOf("oil"));
  EXPECT_EQ(list->infos.Find("candle")->result, nullptr);
  EXPECT_EQ(list->GetItemFoundTransition(room.FindItem("hourglass"), nullptr), "go_inv_ho[key]");
  EXPECT_EQ(list->GetItemFoundTransition(room.FindItem("candle"), nullptr), "go_inv_ho");

  ASSERT_EQ(Click(*list, "hourglass"), 1);
  EXPECT_EQ(Held(*list), std::vector<std::string>{"key"});
  EXPECT_TRUE(list->OwnsItem(RecordOf("key")));
  ASSERT_EQ(Click(*list, "lamp"), 1);
  EXPECT_EQ(Held(*list), (std::vector<std::string>{"key", "oil"})) << "in the order received";
  list->Stop();
  EXPECT_TRUE(list->held.empty());
}

TEST_F(HOInvTest, HeldResultsAreExtraLinesInTheItemListsOrderWhenAsked) {
  for (const bool ordered : {false, true}) {
    SCOPED_TRACE(ordered);
    auto list = Make(Rows(), ordered ? "ordered" : "");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(Click(*list, "hourglass"), 1);
    // Three rows and one held result make 4 lines: a found object keeps its line.
    list->UpdateUI();
    ASSERT_EQ(ui_->lines.size(), 4u);
    if (ordered) {
      // The orders are candle 0, hourglass 1, key 1 and lamp 2, so the key comes right after the
      // hourglass it shares its number with.
      EXPECT_EQ(ui_->lines, (std::vector<std::string>{"candle", "hourglass", "key", "lamp"}))
          << "the key takes its hourglass's row's place";
    } else {
      EXPECT_EQ(ui_->lines.back(), "key") << "after the list's own lines, which come in the order drawn";
    }
    list->Stop();
  }
}

TEST_F(HOInvTest, UsingAHeldResultFindsItsEntryAndEndsTheGameOnlyWhenNothingIsHeld) {
  // The key has a row but no item in the room to click; its entry is found by using the held key.
  auto list = Make(Rows() + ", { Name = 'l', Item = 'key', IsExternal = true }");
  ASSERT_NE(list, nullptr);
  list->Start();
  for (const char* name : {"candle", "hourglass", "lamp"}) ASSERT_EQ(Click(*list, name), 1) << name;
  EXPECT_EQ(Held(*list), (std::vector<std::string>{"key", "oil"}));
  EXPECT_FALSE(list->IsSolved()) << "the key's line and two held results are left";
  // The inventory reports the key used on the scene.
  hom::HOMInventory* inventory = hom::HOMInventory::Instance();
  ASSERT_NE(inventory, nullptr);
  // The list listens to the inventory's event while it runs: the use takes the key out of held and
  // marks its entry as found.
  inventory->events[hom::HOMInventory::kUsed].Fire(RecordOf("key"));
  EXPECT_EQ(Held(*list), std::vector<std::string>{"oil"});
  bool keyFound = false;
  for (const auto& entry : list->items)
    if (entry->record == RecordOf("key")) keyFound = entry->found;
  EXPECT_TRUE(keyFound) << "the use finds the entry of that record";
  inventory->events[hom::HOMInventory::kUsed].Fire(RecordOf("key"));
  EXPECT_EQ(Held(*list), std::vector<std::string>{"oil"}) << "a second use changes nothing";
  EXPECT_FALSE(list->IsSolved()) << "the oil is still held";
  // The oil has no entry of its own in the list, so its use only empties held, the last thing that
  // kept the game open.
  inventory->events[hom::HOMInventory::kUsed].Fire(RecordOf("oil"));
  EXPECT_TRUE(list->held.empty());
  EXPECT_TRUE(list->IsSolved());
  list->Stop();
  // The list has stopped but still exists; a use reported now must pass without harm.
  inventory->events[hom::HOMInventory::kUsed].Fire(RecordOf("oil"));
}

TEST_F(HOInvTest, SolvingEmptiesTheHeldResultsAndLetsGoOfTheCursorItem) {
  auto list = Make(Rows());
  ASSERT_NE(list, nullptr);
  list->Start();
  ASSERT_EQ(Click(*list, "hourglass"), 1);
  hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
  ASSERT_TRUE(inventory.AddItem("key", true, 1));
  hom::HOMDragItem& cursor = *hom::HOMDragItem::Instance();
  cursor.PickUp(inventory.FindEntry("key")->item);
  // Makes sure something is held, or the null check after Solve would prove nothing.
  ASSERT_NE(cursor.GetHeld(), nullptr);
  // Candle and lamp were never clicked: Solve ends the game without them and drops the held key
  // instead of waiting for its use.
  list->Solve();
  EXPECT_EQ(cursor.GetHeld(), nullptr) << "the cursor's item is let go";
  EXPECT_TRUE(list->held.empty());
  EXPECT_TRUE(list->IsSolved());
  list->Stop();
}

// A saved list comes back with the results it held: the game is still not
// over until they are used.
TEST_F(HOInvTest, ASavedListKeepsItsHeldResults) {
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  // The save data is a singleton; Reset here and at the end keeps records of one test from
  // reaching another.
  saves.Reset();
  hom::HOInventorySaveData::RegisterType();
  {
    auto list = Make(Rows());
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(Click(*list, "hourglass"), 1);
    ASSERT_EQ(Click(*list, "candle"), 1);
    list->fresh = false;
    EXPECT_TRUE(list->SaveState(Record("shelf")));
    list->Stop();
  }
  // The first list is gone with its block, so what this one knows comes from the save data. It is
  // restored while being made, since fresh is already false before Start, and Start must not clear
  // held.
  auto list = Make(Rows());
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->fresh) << "the saved list came back";
  list->Start();
  EXPECT_EQ(Held(*list), std::vector<std::string>{"key"});
  ASSERT_EQ(Click(*list, "lamp"), 1);
  EXPECT_EQ(Held(*list), (std::vector<std::string>{"key", "oil"}));
  // The hourglass and candle finds came back too, so with the lamp all three rows are found; key
  // and oil alone keep the game open.
  EXPECT_FALSE(list->IsSolved());
  hom::HOMInventory::Instance()->events[hom::HOMInventory::kUsed].Fire(RecordOf("key"));
  hom::HOMInventory::Instance()->events[hom::HOMInventory::kUsed].Fire(RecordOf("oil"));
  EXPECT_TRUE(list->IsSolved());
  list->Stop();
  saves.Reset();
}

}  // namespace
