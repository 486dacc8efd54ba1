// The flexible UI's inventory strip on a panel built in the test: the items
// it shows, the player's inventory redirected to it while it is active, and
// the hidden-object strip that puts the items to find into it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/core/hom_profile_data.h"
#include "hom/minigame/ui/hom_flexui_inventory.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/progress/hom_inventory.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/ui_widget.h"

namespace flexui_inventory_test {

using minigame_base_test::Take;

// The three hooks are empty, so a UI in these tests gets its module from the AddModuleByName call
// in MakeUI and from nowhere else.
class TestFlexUI : public hom::HOMMinigameFlexUI {
 public:
  using HOMMinigameFlexUI::HOMMinigameFlexUI;
  void InitFromData() override {}
  void OnActivate() override {}
  void OnDeactivate() override {}
};

class FlexInventoryTest : public minigame_base_test::MinigameTest {
 protected:
  // The order matters: a profile must exist and be active before its inventory pointer can be set,
  // and HOMInventory::Instance() is expected to lead to player_ through that pointer. The asserts
  // stop a test here, before it could work on some other inventory.
  void SetUp() override {
    MinigameTest::SetUp();
    // The player's inventory is his profile's.
    hom::HOMProfileData::Instance().DeleteAll();
    hom::ProfileInfo* profile = hom::HOMProfileData::Instance().AddProfile(new hom::ProfileInfo("player"), 0);
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(profile->GetActive(), nullptr);
    // The test's own inventory stands for the game's.
    profile->GetActive()->inventory = player_.get();
    ASSERT_EQ(hom::HOMInventory::Instance(), player_.get());
    Items("{ Name = 'cup' }, { Name = 'key' }, { Name = 'pen' }, { Name = 'chart' }");
    // Slot names count from 1, so the panel offers minigame_invslot1 to minigame_invslot4, and the
    // strip is later expected to report 4 slots.
    for (int i = 1; i <= 4; ++i) {
      auto* slot = new ui::UIWidget(root.get(), "minigame_invslot" + std::to_string(i));
      root->AddChild(slot);
    }
  }
  // The game drops its UI pointer before the UI is deleted, and the UI goes before the game its
  // minigame pointer leads to. The profile only borrows player_, which the fixture owns, so that
  // pointer is cleared before the profiles are deleted.
  void TearDown() override {
    if (game) game->SetUI(nullptr);
    ui.reset();
    game.reset();
    if (hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent())
      if (profile->GetActive()) profile->GetActive()->inventory = nullptr;
    hom::HOMProfileData::Instance().DeleteAll();
    MinigameTest::TearDown();
  }
  // The parameters land inside a double-quoted string of the record, so they may hold single
  // quotes only. An earlier UI must be detached and deleted before the call, because game.reset()
  // deletes the minigame it points to. The returned module belongs to the UI and is gone after
  // ui.reset().
  hom::HOMFlexUIInventoryModule* MakeUI(const std::string& parameters, const std::string& module) {
    Minigames("{ Name = 'm', Type = 'test_kind', EndDelayFX = '', Parameters = \"" + parameters + "\" }");
    game.reset(Make("m").release());
    ui = std::make_unique<TestFlexUI>(&room, root.get());
    ui->minigame = game.get();
    game->SetUI(ui.get());
    EXPECT_TRUE(ui->AddModuleByName(module)) << module;
    ui->Activate();
    return dynamic_cast<hom::HOMFlexUIInventoryModule*>(ui->GetModules().back());
  }
  // The player's entries the strip shows, by item name.
  static std::vector<std::string> Shown(hom::HOMFlexUIInventoryObj* strip) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < strip->GetEntryCount(); ++i)
      if (strip->IsEntryShown(strip->GetEntry(i))) out.push_back(strip->GetEntry(i)->GetName());
    return out;
  }

  // Members are destroyed in reverse order of declaration, so the UI and the game go before the
  // panel and the inventory they work on.
  std::unique_ptr<hom::HOMInventory> player_ = std::make_unique<hom::HOMInventory>(false, nullptr);
  std::unique_ptr<ui::UIWidget> root = std::make_unique<ui::UIWidget>("closeup_panel");
  std::unique_ptr<hom::HOMMinigameBase> game;
  std::unique_ptr<TestFlexUI> ui;
};

// The list of items can come from the minigame's parameters or from the brackets of the module's
// own name; with neither, the strip shows the three items held.
TEST_F(FlexInventoryTest, TheStripShowsTheListedItemsOrEveryOneThePlayerHolds) {
  hom::HOMInventory* player = hom::HOMInventory::Instance();
  for (const char* name : {"cup", "key", "pen"}) ASSERT_TRUE(player->AddItem(name, true, 1));
  struct Case {
    const char* parameters;
    const char* module;
    std::vector<std::string> shown;
  } cases[] = {
      {"InvItems['cup;pen']", "inventory", {"cup", "pen"}},
      {"", "inventory[InvItems['key']]", {"key"}},
      {"", "inventory", {"cup", "key", "pen"}},
  };
  for (const Case& c : cases) {
    hom::HOMFlexUIInventoryModule* module = MakeUI(c.parameters, c.module);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->inventory, nullptr);
    EXPECT_FALSE(ui->HasItemList());
    EXPECT_EQ(module->inventory->GetSlotCount(), 4);
    EXPECT_EQ(Shown(module->inventory), c.shown) << c.parameters << c.module;
    // Three items are held, so a case that shows two or one has a list and needs the fixed filter,
    // while the case that shows all three must not have it.
    EXPECT_EQ(module->inventory->fixedFilter, c.shown.size() < 3u);
    game->SetUI(nullptr);
    ui.reset();
    EXPECT_EQ(player->GetEntryCount(), 3) << "the player keeps his items";
  }
}

TEST_F(FlexInventoryTest, ItemsAddedAnywhereShowInTheStripWhileItIsActive) {
  hom::HOMInventory* player = hom::HOMInventory::Instance();
  ASSERT_TRUE(player->AddItem("cup", true, 1));
  hom::HOMFlexUIInventoryModule* module = MakeUI("", "inventory");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(hom::HOMInventory::Instance(), module->inventory) << "the player's inventory redirects to the strip";
  ASSERT_TRUE(hom::HOMInventory::Instance()->AddItem("chart", true, 1));
  EXPECT_NE(player->FindEntry("chart"), nullptr) << "the chart is the player's";
  // The strip is read after a tick of the player's inventory; a step of 0 lets that update run
  // without any time passing.
  player->Tick(0.0f);
  EXPECT_EQ(Shown(module->inventory), (std::vector<std::string>{"cup", "chart"}));
  ui->Deactivate();
  EXPECT_EQ(hom::HOMInventory::Instance(), player);
  ui->Activate();
  EXPECT_EQ(hom::HOMInventory::Instance(), module->inventory);
  // The strip is deleted while it is still active, with no Deactivate() before, so its removal
  // alone has to end the redirect.
  game->SetUI(nullptr);
  ui.reset();
  EXPECT_EQ(hom::HOMInventory::Instance(), player) << "a strip that goes leaves no redirect";
  EXPECT_NE(player->FindEntry("chart"), nullptr);
}

TEST_F(FlexInventoryTest, TheHiddenObjectStripHoldsWhatIsStillToFindAndTakesItBackAtTheEnd) {
  hom::HOMInventory* player = hom::HOMInventory::Instance();
  ASSERT_TRUE(player->AddItem("pen", true, 1));
  hom::HOMFlexUIInventoryModule* module = MakeUI("", "ho_inv");
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(ui->HasItemList());
  std::vector<hom::HOListEntry> entries(2);
  entries[0].name = "cup";
  entries[1].name = "key";
  // Filling puts the cup and the key into the player's inventory by way of the strip; the second
  // fill below, with the cup marked found, takes the cup out again.
  ui->FillItemList(entries.data(), 2, false);
  player->Tick(0.0f);
  EXPECT_EQ(Shown(module->inventory), (std::vector<std::string>{"cup", "key"})) << "the player's pen is not listed";
  EXPECT_TRUE(ui->IsItemListed("cup"));
  entries[0].found = true;
  ui->FillItemList(entries.data(), 2, false);
  player->Tick(0.0f);
  EXPECT_EQ(player->GetCount("cup", false), 0) << "a found item leaves the strip";
  EXPECT_EQ(Shown(module->inventory), (std::vector<std::string>{"key"}));
  ui->OnWon();
  EXPECT_EQ(hom::HOMInventory::Instance(), player);
  // Winning has already ended the redirect, so the UI is opened once more and then closed by hand.
  // Closing uses up the key, which was still listed, but not the pen, which the player owned
  // before.
  ui->Activate();
  ui->Deactivate();
  EXPECT_EQ(player->GetCount("key", false), 0) << "the listed items are used up on closing";
  EXPECT_EQ(player->GetCount("pen", false), 1);
}

// An entry the strip holds taken over by another item (a combination in the
// strip): the new item stays in view only through the policy's second add.
TEST_F(FlexInventoryTest, AReplacedEntryStaysInTheHiddenObjectStripOnlyThroughTheSecondAdd) {
  for (const bool secondAdd : {false, true}) {
    SCOPED_TRACE(secondAdd ? "the second add" : "the first add only");
    policy.secondAdd = secondAdd;
    hom::HOMFlexUIInventoryModule* module = MakeUI("", "ho_inv");
    ASSERT_NE(module, nullptr);
    std::vector<hom::HOListEntry> entries(1);
    entries[0].name = "cup";
    ui->FillItemList(entries.data(), 1, false);
    // While the strip is active Instance() returns the strip, so the player's own inventory is
    // reached through the strip's root.
    hom::HOMInventory* player = module->inventory->GetRoot();
    player->Tick(0.0f);
    ASSERT_EQ(Shown(module->inventory), (std::vector<std::string>{"cup"}));
    ASSERT_TRUE(hom::HOMInventory::Instance()->ReplaceItem("cup", "chart", 1));
    player->Tick(0.0f);
    EXPECT_EQ(player->GetCount("chart", false), 1) << "the chart is the player's either way";
    EXPECT_EQ(Shown(module->inventory), secondAdd ? std::vector<std::string>{"chart"} : std::vector<std::string>{});
    game->SetUI(nullptr);
    ui.reset();
    // Both passes share one player inventory; without the clearing, the chart of the first pass
    // would still be there in the second and upset its count of 1.
    player->Clear(false);
  }
}

}  // namespace flexui_inventory_test
