// The game's selection with counters: the amounts of the choices' AppData
// summed into the room's widget items by counter name, decoys left out,
// bad amounts counted once, every named counter at 0 before play, and a
// room without widgets reported.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_selection.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using testing_util::LogCapture;

// Gives the room panels whose children are named after counters. Data and the Widget calls come
// before Make, so the new game can find the panels among the room's items.
class GameSelectionTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(3);
    // Panels live in a manager shared by the process, so it is reset both before and after a test.
    ui::UIManager::Instance().Reset();
    pz2::RegisterMinigameKinds();
    // The text "?" marks a child the game has not written to. "gold" stands in both panels, which
    // lets a test see which of them the game picks.
    Write("ui/purse.ui", R"(Panel = { Name = "Purse", Pos = { 0.5, 0.5 }, Size = { 0.3, 0.2 }, Children = {
        { Name = "gold", Pos = { 0, 0 }, Size = { 0.1, 0.05 }, Text = "?" },
        { Name = "silver", Pos = { 0, 0.05 }, Size = { 0.1, 0.05 }, Text = "?" },
      } })");
    Write("ui/copper_box.ui", R"(Panel = { Name = "CopperBox", Pos = { 0.5, 0.7 }, Size = { 0.3, 0.2 }, Children = {
        { Name = "copper", Pos = { 0, 0 }, Size = { 0.1, 0.05 }, Text = "?" },
        { Name = "gold", Pos = { 0, 0.05 }, Size = { 0.1, 0.05 }, Text = "?" },
      } })");
  }
  void TearDown() override {
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
    ui::UIManager::Instance().Reset();
  }
  void Data(const std::string& rows) {
    Write("infos/itemlist.lua", "ItemList = { " + rows + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_selection', ItemList = 'coins', ItemC = 1, Rounds = 1 }");
  }
  // The factory splits a layer name such as "purse[widget]" into name, kind and param and picks
  // the item's class from it. Another class fails the test and is freed here, as the room has not
  // taken it yet.
  hom::HOMItemWidget* Widget(const std::string& layer) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, &room, name, kind, param);
    auto* made = dynamic_cast<hom::HOMItemWidget*>(item);
    EXPECT_NE(made, nullptr) << layer;
    if (!made) {
      delete item;
      return nullptr;
    }
    // The item is given its name, place and param first and joins the room's list afterwards, so
    // the game meets it ready for use.
    made->InitFromFractions(name, "", {0.5f, 0.5f}, {0.2f, 0.1f}, 4, param);
    room.GetItems().Add(made);
    return made;
  }
  std::unique_ptr<PZ2MinigameSelection> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_selection", Record("m"), &room, nullptr);
    return std::unique_ptr<PZ2MinigameSelection>(dynamic_cast<PZ2MinigameSelection*>(made));
  }
  // A missing item, panel or child reads "none", so it cannot be taken for an untouched "?" or a
  // count of "0".
  static std::string Shown(hom::HOMItemWidget* item, const char* child) {
    ui::UIWidget* widget = item && item->widget ? item->widget->FindChild(child) : nullptr;
    return widget ? widget->GetText() : std::string("none");
  }
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
};

// Amounts are read per entry and summed by name: c1 gives gold 2 and silver 1, c2 gold 1, c3
// copper 1, gold 1 and copper 1 again. The bad amounts 0 and x count as 1.
TEST_F(GameSelectionTest, CountersShowTheChoicesTotalsAfterAChangeDecoysLeftOut) {
  LogCapture log;
  Data("{ Name = 'coins', Item = 'c1', AppData = 'gold[2],silver' },"
       " { Name = 'coins', Item = 'c2', AppData = 'gold' },"
       " { Name = 'coins', Item = 'c3', AppData = 'copper;gold[0]|copper[x]' },"
       " { Name = 'coins', Item = 'fake', AppData = 'gold[5]', Params = 'decoy' }");
  hom::HOMItem* c1 = Item("c1", 10, {0.1f, 0.1f}, {0.05f, 0.05f});
  Item("c2", 11, {0.2f, 0.1f}, {0.05f, 0.05f});
  Item("c3", 12, {0.3f, 0.1f}, {0.05f, 0.05f});
  Item("fake", 13, {0.4f, 0.1f}, {0.05f, 0.05f});
  // The purse is added before the box, which makes it the first panel with a "gold" child.
  hom::HOMItemWidget* purse = Widget("purse[widget]");
  hom::HOMItemWidget* box = Widget("copper_box[widget]");
  ASSERT_NE(purse, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(purse->widget, nullptr);
  auto game = Make();
  ASSERT_NE(game, nullptr);
  game->Start();
  // With two panels in the room the warning about missing widgets must stay out of the log.
  EXPECT_FALSE(log.Contains("No 'widget' items found in room!!"));
  // Before play every named counter shows 0, a decoy's own name too.
  EXPECT_EQ(Shown(purse, "gold"), "0");
  EXPECT_EQ(Shown(purse, "silver"), "0");
  EXPECT_EQ(Shown(box, "copper"), "0");
  // A counter is tied to one child, so the second "gold" keeps its "?" for the whole test.
  EXPECT_EQ(Shown(box, "gold"), "?") << "the first widget with the counter's child shows it";
  // A frame by itself does not bring in the totals; a choice has to change first.
  game->Tick(0.01f);
  EXPECT_EQ(Shown(purse, "gold"), "0") << "no change of a choice yet";
  // One click on c1 is enough to bring up the totals, c2's and c3's amounts among them.
  EXPECT_EQ(Click(*game, c1), 1);
  game->Tick(0.01f);
  // gold 2 + 1 + gold[0] as 1; the decoy's 5 left out; copper and copper[x]
  // both as 1.
  EXPECT_EQ(Shown(purse, "gold"), "4");
  EXPECT_EQ(Shown(purse, "silver"), "1");
  EXPECT_EQ(Shown(box, "copper"), "2");
  ASSERT_NE(game->FindCounter("GOLD"), nullptr) << "names compared without case";
  // The counter itself holds the sum that the panel shows as text.
  EXPECT_EQ(game->FindCounter("gold")->count, 4);
  game->Stop();
}

// Here the other coin is clicked, and the items join the room in the reverse of the list's order;
// the sums are the same: gold 2 + 1 = 3 and silver 1.
TEST_F(GameSelectionTest, TwoCoinsGiveGoldThreeAndSilverOne) {
  Data("{ Name = 'coins', Item = 'c1', AppData = 'gold[2],silver' }, { Name = 'coins', Item = 'c2', AppData = 'gold' }");
  hom::HOMItem* c2 = Item("c2", 11, {0.2f, 0.1f}, {0.05f, 0.05f});
  Item("c1", 10, {0.1f, 0.1f}, {0.05f, 0.05f});
  hom::HOMItemWidget* purse = Widget("purse[widget]");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  game->Start();
  EXPECT_EQ(Click(*game, c2), 1);
  game->Tick(0.01f);
  EXPECT_EQ(Shown(purse, "gold"), "3");
  EXPECT_EQ(Shown(purse, "silver"), "1");
  game->Stop();
}

// The panels are only a display: without them the game logs the lack, still takes clicks, and its
// tick has to cope with counters that have nowhere to show.
TEST_F(GameSelectionTest, ARoomWithoutWidgetsIsReportedAndPlays) {
  LogCapture log;
  Data("{ Name = 'coins', Item = 'c1', AppData = 'gold[2]' }");
  hom::HOMItem* c1 = Item("c1", 10, {0.1f, 0.1f}, {0.05f, 0.05f});
  auto game = Make();
  ASSERT_NE(game, nullptr);
  game->Start();
  EXPECT_TRUE(log.Contains("No 'widget' items found in room!!"));
  EXPECT_EQ(Click(*game, c1), 1);
  game->Tick(0.01f);
  // The list stays empty after a change and a tick, so nothing is made up in place of the absent
  // panels.
  EXPECT_TRUE(game->widgetItems.empty());
  game->Stop();
}

}  // namespace
