// The study bookshelf's other hidden-object games, each opened by the
// console's ":game" once the player has walked into the study, and won with
// window events: objects put back after picking their icons from the
// panel's row, sets clicked object after object, the shelf's two halves
// turned with the arrow, and the hourglass's brass pin put into the globe.

#include <algorithm>
#include <string>
#include <vector>

#include "app/console.h"
#include "game/played_minigame.h"
#include "hom/data/item_data.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/ho/hom_minigame_ho_inv.h"
#include "hom/minigame/ho/hom_minigame_ho_pair.h"
#include "hom/minigame/ho/hom_minigame_ho_reverse.h"
#include "hom/minigame/ho/hom_minigame_ho_tabbed.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

class ShelfKinds : public played_game::PlayedMinigame {
 protected:
  // Walks into the study with a developer's profile (the console's games
  // need one) and opens the game there.
  template <class Kind>
  Kind* OpenFromTheStudy(const char* name, const char* done) {
    Start(683, 384);
    if (HasFatalFailure()) return nullptr;
    EXPECT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    if (!state) return nullptr;
    UntilRoomTakesInput();
    Through("exit_to_garden", "garden");
    Through("exit_to_study", "study");
    UntilRoomTakesInput();
    if (HasFatalFailure() || !Room() || Room()->GetName() != "study") {
      ADD_FAILURE() << "the study was not reached";
      return nullptr;
    }
    Frames(30);
    console::Console::Instance().Execute(std::string(":game ") + name);
    return UntilOpen<Kind>(name, done);
  }
  // The centre of the entry's icon on the game's panel, or (-1, -1).
  static math::Vec2 EntryOf(hom::HOMMinigameBase* game, const std::string& name) {
    math::Vec2 at{-1.0f, -1.0f};
    hom::HOMMinigameUIBase* ui = game->GetHolder() ? game->GetHolder()->GetUI() : nullptr;
    if (!ui || !ui->GetItemEntryPos(name, at)) return {-1.0f, -1.0f};
    return at;
  }
  static bool Found(hom::HOMMinigameHO* game, const hom::HOMItem* item) {
    return std::any_of(game->items.begin(), game->items.end(),
                       [&](const auto& entry) { return entry->item == item && entry->found; });
  }
  void UntilWon(const char* name, const char* done) {
    for (int i = 0; i < 900 && !Holds(done); ++i) Frame();
    EXPECT_TRUE(Holds(done)) << name << "\n" << Log();
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << name << " closes once won";
  }
  // Puts the listed objects back: each icon picked from the panel, then a
  // click where the object stood.
  void PutBack(hom::HOMMinigameHOReverse* game, const char* name, const char* done) {
    std::vector<hom::HOMItem*> objects;
    for (const auto& entry : game->items) objects.push_back(entry->item);
    for (size_t i = 0; i < objects.size(); ++i) {
      hom::HOMItem* object = objects[i];
      SCOPED_TRACE(object->Name);
      ASSERT_EQ(Live<hom::HOMMinigameHOReverse>(name), game);
      EXPECT_FALSE(object->IsVisible() && !object->Deleted) << "an object to put back starts away";
      const math::Vec2 icon = EntryOf(game, object->Info->name);
      ASSERT_GE(icon.x, 0.0f) << "the panel shows its icon";
      Click(icon, played_game::kBriefClick);
      ASSERT_NE(game->current, nullptr) << "the icon picked the object";
      EXPECT_EQ(game->current, object->Info);
      ClickItem(object);
      if (i + 1 == objects.size()) break;
      EXPECT_TRUE(Found(game, object));
      EXPECT_TRUE(object->IsVisible() && !object->Deleted) << "put back in its place";
      EXPECT_EQ(game->current, nullptr);
    }
    UntilWon(name, done);
  }
};

// The flexible panel's row of icons: the icons show, a picked object sent
// back by a click where nothing belongs, then all four put back.
TEST_F(ShelfKinds, TheTidiedShelfIsFilledAgainFromTheIconRow) {
  Play([&] {
    auto* game = OpenFromTheStudy<hom::HOMMinigameHOReverse>("shelf_tidy", "shelf_tidy_done");
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_FALSE(game->setupFailed);
    ASSERT_EQ(game->items.size(), 4u);
    EXPECT_TRUE(game->returnOnFail);
    Frames(10);
    auto* panel = dynamic_cast<hom::HOMMinigameFlexUI*>(game->GetHolder()->GetUI());
    ASSERT_NE(panel, nullptr);
    hom::HOMFlexUIHOReverseModule* row = nullptr;
    for (const auto& module : panel->GetModules())
      if (auto* found = dynamic_cast<hom::HOMFlexUIHOReverseModule*>(module)) row = found;
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->listWidget, nullptr);
    for (int column = 0; column < 4; ++column) {
      ui::UISprite* icon = row->listWidget->GetCellSprite(0, column);
      ASSERT_NE(icon, nullptr) << column;
      EXPECT_TRUE(icon->HasImage()) << "the icon of column " << column << " has its picture";
    }
    EXPECT_EQ(Log().find("Cannot find icon sprite"), std::string::npos);
    Keep("shelf_tidy_start");
    // A pick, then a click on the shelf's empty top board: nothing goes back.
    hom::HOMItem* first = game->items.front()->item;
    Click(EntryOf(game, first->Info->name), played_game::kBriefClick);
    ASSERT_EQ(game->current, first->Info);
    Keep("shelf_tidy_picked");
    Click({0.5f, 0.03f}, played_game::kBriefClick);
    EXPECT_EQ(game->current, nullptr) << "a miss sends the object back to the row";
    EXPECT_FALSE(Found(game, first));
    ASSERT_NO_FATAL_FAILURE(PutBack(game, "shelf_tidy", "shelf_tidy_done"));
  });
}

// The plain icon panel: a click on the shelf with nothing picked does
// nothing; the three objects go back after their icons are picked.
TEST_F(ShelfKinds, TheTidiedShelfOnThePlainPanelTakesOnlyPickedObjects) {
  Play([&] {
    auto* game = OpenFromTheStudy<hom::HOMMinigameHOReverse>("shelf_tidy_list", "shelf_tidy_list_done");
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_TRUE(game->RequiresListSelection());
    ASSERT_EQ(game->items.size(), 3u);
    Frames(10);
    Keep("shelf_tidy_list_start");
    hom::HOMItem* first = game->items.front()->item;
    ClickItem(first);
    EXPECT_FALSE(Found(game, first)) << "nothing was picked from the row";
    ASSERT_NO_FATAL_FAILURE(PutBack(game, "shelf_tidy_list", "shelf_tidy_list_done"));
  });
}

// The sets of two and three: a set's objects one after another; an object
// of another set drops nothing here (no reset), the set is found with its
// last object.
TEST_F(ShelfKinds, TheShelfsSetsAreFoundObjectAfterObject) {
  Play([&] {
    auto* game = OpenFromTheStudy<hom::HOMMinigameHOMultiPair>("shelf_sets", "shelf_sets_done");
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_FALSE(game->setupFailed);
    ASSERT_EQ(game->sets.size(), 3u);
    Frames(10);
    Keep("shelf_sets_start");
    std::vector<std::vector<hom::HOMItem*>> sets;
    for (const auto& set : game->sets) sets.push_back(set->objects);
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    ASSERT_EQ(sets.front().size(), 3u) << "a set of three";
    for (size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE(sets[i][0]->Name);
      ASSERT_EQ(Live<hom::HOMMinigameHOMultiPair>("shelf_sets"), game);
      for (size_t k = 0; k + 1 < sets[i].size(); ++k) {
        ClickItem(sets[i][k]);
        EXPECT_TRUE(sets[i][k]->IsSelected());
        EXPECT_FALSE(Found(game, sets[i][k])) << "not before the set's last object";
      }
      if (i == 0) Keep("shelf_sets_half");
      ClickItem(sets[i].back());
      if (i + 1 == sets.size()) break;
      for (hom::HOMItem* object : sets[i]) EXPECT_TRUE(Found(game, object)) << object->Name;
    }
    UntilWon("shelf_sets", "shelf_sets_done");
  });
}

// The shelf in two halves: the bottom half's objects cannot be clicked while
// the top half shows; the arrow turns to it and back.
TEST_F(ShelfKinds, TheShelfsHalvesAreTurnedWithTheArrow) {
  Play([&] {
    auto* game = OpenFromTheStudy<hom::HOMMinigameHOTabbed>("shelf_tabs", "shelf_tabs_done");
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_FALSE(game->setupFailed);
    ASSERT_EQ(game->tabs.size(), 2u);
    ASSERT_EQ(game->triggers.size(), 1u);
    ASSERT_EQ(game->items.size(), 6u);
    Frames(10);
    Keep("shelf_tabs_top");
    hom::HOMRoom* shelf = game->GetRoom();
    hom::HOMItem* arrow = shelf->FindItem("shelf_arrow");
    ASSERT_NE(arrow, nullptr);
    hom::HOMItem* closed = shelf->FindItem("shelf_candle_b");
    EXPECT_FALSE(closed->IsVisible()) << "the bottom half is closed";
    ClickItem(closed);
    EXPECT_FALSE(Found(game, closed));
    for (int half = 0; half < 2; ++half) {
      ASSERT_EQ(Live<hom::HOMMinigameHOTabbed>("shelf_tabs"), game);
      hom::HOMMinigameHOTabbed::HOTAB_ITEMSET* open = game->CurrentTab();
      ASSERT_NE(open, nullptr);
      EXPECT_EQ(open, game->tabs[static_cast<size_t>(half)]);
      const std::vector<hom::HOMItem*> objects = open->item->Children;
      ASSERT_EQ(objects.size(), 3u);
      for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(objects[k]->Name);
        EXPECT_TRUE(objects[k]->IsVisible());
        ClickItem(objects[k]);
        if (half == 1 && k + 1 == objects.size()) break;
        EXPECT_TRUE(Found(game, objects[k]));
      }
      if (half == 0) {
        ClickItem(arrow);
        EXPECT_EQ(game->currentTab, 1) << "the arrow turns to the bottom half";
        Frames(5);
        Keep("shelf_tabs_bottom");
      }
    }
    UntilWon("shelf_tabs", "shelf_tabs_done");
  });
}

// The hourglass hands over a brass pin: it arrives in the panel's strip and
// the list is not done until the pin, picked up from there, goes into the
// globe.
TEST_F(ShelfKinds, TheHourglasssPinGoesIntoTheGlobeBeforeTheListIsDone) {
  Play([&] {
    auto* game = OpenFromTheStudy<hom::HOMMinigameHOInventory>("shelf_inv", "shelf_inv_done");
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_FALSE(game->setupFailed);
    ASSERT_EQ(game->items.size(), 3u);
    EXPECT_TRUE(game->ordered);
    Frames(10);
    Keep("shelf_inv_start");
    hom::HOMRoom* shelf = game->GetRoom();
    const hom::ItemInfo* pin = hom::ItemData::Instance()->Find("shelf_brass_pin");
    ASSERT_NE(pin, nullptr);
    for (const char* name : {"shelf_candle_b", "shelf_hourglass_a", "shelf_inkwell_b"}) {
      SCOPED_TRACE(name);
      ClickItem(shelf->FindItem(name));
      EXPECT_TRUE(Found(game, shelf->FindItem(name)));
    }
    EXPECT_EQ(game->held, std::vector<const hom::ItemInfo*>{pin}) << "the hourglass handed the pin over";
    EXPECT_FALSE(game->IsSolved()) << "not while the pin is held";
    // The pin lands in the strip.
    hom::HOMInventory* strip = hom::HOMInventory::Instance();
    ASSERT_NE(strip, nullptr);
    math::Vec2 slot{-1.0f, -1.0f};
    for (int i = 0; i < 300 && !strip->GetSlotRectForItem(slot, pin, true, nullptr); ++i) Frame();
    ASSERT_GE(slot.x, 0.0f) << "the pin shows in the strip\n" << Log();
    Frames(30);
    Keep("shelf_inv_pin");
    EXPECT_EQ(Live<hom::HOMMinigameHOInventory>("shelf_inv"), game) << "the game waits for the pin";
    Click(slot, played_game::kBriefClick);
    ASSERT_EQ(hom::HOMDragItem::Instance()->GetHeld(), pin) << "the pin is picked up";
    ClickItem(shelf->FindItem("shelf_globe"));
    Frames(5);
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr) << "the pin went into the globe";
    const hom::InventoryEntry* left = hom::HOMInventory::Instance()->GetRoot()->FindEntry("shelf_brass_pin");
    EXPECT_TRUE(!left || left->count < 1) << "the pin is used up";
    EXPECT_TRUE(game->held.empty());
    UntilWon("shelf_inv", "shelf_inv_done");
  });
}

}  // namespace
