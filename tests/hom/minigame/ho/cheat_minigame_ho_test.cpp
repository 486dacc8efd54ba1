// The hidden-object cheat's copy record: "CHEAT_" + the list's name, every
// object to find, its own interface only where the list names none, made
// once a run.

#include <gtest/gtest.h>

#include <memory>

#include "hom/data_fixture.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/tools/hom_cheat_minigame_ho.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

class CheatRecordTest : public data_test::TableTest {};

TEST_F(CheatRecordTest, TheCopyKeepsTheListsFieldsButItsCountAndEmptyInterface) {
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = "desk", Type = "ho_normal", Room = "study_desk", ItemList = "l", ItemC = 7, Rounds = 2,
      OnWinGame = "desk_won", CompletionKeyword = "desk_done" },
    { Name = "shelf", Type = "ho_normal", Room = "study_shelf", ItemC = 3, UIType = "ui_ho_zoom", UIPanel = "zoom" },
  })");
  hom::MinigameData* table = hom::MinigameData::Instance();
  const hom::MinigameInfo* desk = table->Find("desk");
  ASSERT_NE(desk, nullptr);
  const hom::MinigameInfo* copy = hom::HOMCheatMinigameHO::PrepareRecord(*desk);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "CHEAT_desk");
  EXPECT_EQ(table->Find("cheat_desk"), copy);
  EXPECT_EQ(copy->itemC, 999);
  EXPECT_EQ(copy->rounds, 2);
  EXPECT_EQ(copy->itemList, "l");
  EXPECT_EQ(copy->onWinGame, "desk_won");
  EXPECT_EQ(copy->completionKeyword, "desk_done");
  EXPECT_EQ(copy->uiType, "cheat_ho");
  EXPECT_EQ(copy->uiPanel, "__cheat_ho_panel_");
  EXPECT_EQ(desk->itemC, 7) << "the list itself is untouched";
  EXPECT_EQ(hom::HOMCheatMinigameHO::PrepareRecord(*desk), copy) << "a second start reuses the record";

  const hom::MinigameInfo* shelf = hom::HOMCheatMinigameHO::PrepareRecord(*table->Find("shelf"));
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->uiType, "ui_ho_zoom");
  EXPECT_EQ(shelf->uiPanel, "zoom");
  EXPECT_EQ(shelf->itemC, 999);
}

// Without a running copy the controller answers no stop key and a stop
// does nothing; the installed operations are the controller's.
TEST_F(CheatRecordTest, WithoutACopyNothingStops) {
  hom::HOMCheatMinigameHO& cheat = hom::HOMCheatMinigameHO::Instance();
  EXPECT_FALSE(cheat.IsRunning());
  EXPECT_FALSE(cheat.IsStopKey(65));
  cheat.Stop();
  EXPECT_FALSE(cheat.IsRunning());
  const hom::HOMMinigameHO::CheatPanel saved = hom::HOMMinigameHO::cheatPanel;
  hom::HOMCheatMinigameHO::Install();
  ASSERT_NE(hom::HOMMinigameHO::cheatPanel.isOpen, nullptr);
  EXPECT_FALSE(hom::HOMMinigameHO::cheatPanel.isOpen());
  hom::HOMCheatMinigameHO::Uninstall();
  EXPECT_EQ(hom::HOMMinigameHO::cheatPanel.open, nullptr);
  hom::HOMMinigameHO::cheatPanel = saved;
}

// The plain list's panel is built once, hidden, with the list widget the
// hidden-object interface looks for; the interface kind finds it by name.
TEST_F(CheatRecordTest, ThePlainListsPanelIsBuiltOnceHiddenWithItsList) {
  ui::UIManager& manager = ui::UIManager::Instance();
  ASSERT_EQ(manager.FindPanel("__cheat_ho_panel_"), nullptr);
  hom::HOMCheatMinigameHO& cheat = hom::HOMCheatMinigameHO::Instance();
  ui::UIWidget* panel = cheat.GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(manager.FindPanel("__cheat_ho_panel_"), panel);
  EXPECT_FALSE(panel->IsVisible());
  ui::UIWidget* list = panel->FindChild("ho_list");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(dynamic_cast<ui::UIListWidget*>(list), nullptr);
  EXPECT_EQ(cheat.GetPanel(), panel) << "a panel found by name is used as it is";
  std::unique_ptr<hom::HOMMinigameUIBase> ui(hom::HOMCheatMinigameHOUI::Create(nullptr, nullptr));
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->panel, panel);
  ui.reset();
  manager.RemovePanel(panel, true);
}

}  // namespace
