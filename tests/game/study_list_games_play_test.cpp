// The study's hidden-object games as a player reaches them, with window
// events from the study itself: the bookshelf, once its pairs are done,
// opens its other games one after the other as each is won (the sets, the
// tidying from the row of icons and from the plain panel, the two halves,
// the hourglass's pin); the riddle slate on the rug,
// there once the desk is searched, opens the desk's riddles and then the
// shell hunt. The shelf's sets with one set found, and the riddles with one
// answered, keep their finds across a restart of the program.

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "hom/data/item_data.h"
#include "hom/minigame/ho/hom_minigame_ho_extgroups.h"
#include "hom/minigame/ho/hom_minigame_ho_inv.h"
#include "hom/minigame/ho/hom_minigame_ho_pair.h"
#include "hom/minigame/ho/hom_minigame_ho_reverse.h"
#include "hom/minigame/ho/hom_minigame_ho_slave.h"
#include "hom/minigame/ho/hom_minigame_ho_subset.h"
#include "hom/minigame/ho/hom_minigame_ho_tabbed.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"

namespace {

class StudyListGames : public played_game::PlayedMinigame {
 protected:
  // The keywords of games won before, as the story would have set them.
  void AlreadyWon(const std::vector<const char*>& keywords) {
    for (const char* keyword : keywords) Room()->RunActions(std::string("SET_KEYWORD[") + keyword + "]", "", false);
    Frames(5);
    for (const char* keyword : keywords) ASSERT_TRUE(Holds(keyword)) << keyword;
  }
  // The bookshelf clicked in the study; the game it opens.
  template <class Kind>
  Kind* FromTheBookshelf(const char* name, const char* done) {
    if (!Room() || Room()->GetName() != "study") {
      ADD_FAILURE() << "not in the study";
      return nullptr;
    }
    ClickItem(Room()->FindItem("study_bookshelf"));
    return UntilOpen<Kind>(name, done);
  }
  // The named game while an overlay shows it, opened and still, over or
  // under others; else null.
  template <class Kind>
  static Kind* OpenOf(const char* name) {
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay))
        if (overlay->opened && !overlay->IsAnimating() && overlay->GetHolder() && overlay->GetHolder()->GetData() &&
            overlay->GetHolder()->GetData()->name == name)
          return dynamic_cast<Kind*>(overlay->GetHolder()->GetMinigame());
    return nullptr;
  }
  // Frames until the game's item animation has done with what it shows (an
  // object popping in, or shaking at a wrong click): objects it is busy
  // with take no clicks.
  void UntilStill(hom::HOMMinigameBase* game) {
    RunUntil([&] { return !game->GetItemAnim() || !game->GetItemAnim()->IsBusy(); }, 600);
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
  // The play's log holds no error and no bad-data line: the games a player
  // reaches play clean.
  void ExpectCleanLog() {
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.find("[MSG_BADDATA]"), std::string::npos) << line;
      EXPECT_EQ(line.find("[MSG_ERROR]"), std::string::npos) << line;
      EXPECT_EQ(line.find("[MSG_FATAL]"), std::string::npos) << line;
    }
  }
  void UntilWon(const char* name, const char* done) {
    for (int i = 0; i < 900 && !Holds(done); ++i) Frame();
    EXPECT_TRUE(Holds(done)) << name << "\n" << Log();
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << name << " closes once won"
                                << (Shown() && Shown()->GetHolder() && Shown()->GetHolder()->GetData()
                                        ? " (open: " + Shown()->GetHolder()->GetData()->name + ")"
                                        : std::string());
    UntilRoomTakesInput();
    Frames(10);
  }
  // Each listed object's icon picked from the panel, then a click where
  // the object stood.
  void PutBack(hom::HOMMinigameHOReverse* game, const char* name, const char* done) {
    std::vector<hom::HOMItem*> objects;
    for (const auto& entry : game->items) objects.push_back(entry->item);
    for (size_t i = 0; i < objects.size(); ++i) {
      hom::HOMItem* object = objects[i];
      SCOPED_TRACE(object->Name);
      ASSERT_EQ(Live<hom::HOMMinigameHOReverse>(name), game);
      const math::Vec2 icon = EntryOf(game, object->Info->name);
      ASSERT_GE(icon.x, 0.0f) << "the panel shows its icon";
      Click(icon, played_game::kBriefClick);
      ASSERT_EQ(game->current, object->Info) << "the icon picked the object";
      ClickItem(object);
      if (i + 1 == objects.size()) break;
      EXPECT_TRUE(Found(game, object));
      EXPECT_TRUE(object->IsVisible() && !object->Deleted) << "put back in its place";
    }
    UntilWon(name, done);
  }
  // The sets' objects, largest set first.
  static std::vector<std::vector<hom::HOMItem*>> SetsOf(hom::HOMMinigameHOMultiPair* game) {
    std::vector<std::vector<hom::HOMItem*>> sets;
    for (const auto& set : game->sets) sets.push_back(set->objects);
    std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return sets;
  }
  // A set's objects clicked one after another.
  void FindSet(hom::HOMMinigameHOMultiPair* game, const std::vector<hom::HOMItem*>& set) {
    for (size_t k = 0; k + 1 < set.size(); ++k) {
      ClickItem(set[k]);
      EXPECT_TRUE(set[k]->IsSelected()) << set[k]->Name;
    }
    ClickItem(set.back());
    (void)game;
  }
};

// The sets, one set found, then the program closed and started again: the
// bookshelf opens the sets with that set still found, and the rest wins
// them; then the bookshelf goes on to the tidying.
TEST_F(StudyListGames, TheShelfsSetsKeepTheirFindsAcrossARestartAndLeadToTheTidying) {
  std::vector<std::string> kept;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    ASSERT_NO_FATAL_FAILURE(AlreadyWon({"shelf_pairs_done"}));
    auto* game = FromTheBookshelf<hom::HOMMinigameHOMultiPair>("shelf_sets", "shelf_sets_done");
    ASSERT_NE(game, nullptr) << "the bookshelf opens its sets once the pairs are done\n" << Log();
    EXPECT_FALSE(game->setupFailed);
    ASSERT_EQ(game->sets.size(), 3u);
    Frames(10);
    const std::vector<std::vector<hom::HOMItem*>> sets = SetsOf(game);
    ASSERT_EQ(sets.front().size(), 3u) << "a set of three";
    ASSERT_NO_FATAL_FAILURE(FindSet(game, sets.front()));
    for (hom::HOMItem* object : sets.front()) {
      EXPECT_TRUE(Found(game, object)) << object->Name;
      kept.push_back(object->Name);
    }
    // Half of the next set selected: a selection is no find and is not kept.
    ClickItem(sets[1].front());
    EXPECT_TRUE(sets[1].front()->IsSelected());
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(CloseWindow());

    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    game = FromTheBookshelf<hom::HOMMinigameHOMultiPair>("shelf_sets", "shelf_sets_done");
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_EQ(game->sets.size(), 2u) << "the found set is not asked for again";
    EXPECT_EQ(game->currentSet, nullptr);
    for (const std::string& name : kept) {
      SCOPED_TRACE(name);
      const auto entry = std::find_if(game->items.begin(), game->items.end(), [&](const auto& listed) {
        return listed->item && listed->item->Name == name;
      });
      ASSERT_NE(entry, game->items.end()) << "still in the list after the restart";
      EXPECT_TRUE((*entry)->found) << "and still found";
      EXPECT_FALSE((*entry)->item->IsVisible() && !(*entry)->item->Deleted) << "and gone from the shelf";
    }
    Frames(10);
    const std::vector<std::vector<hom::HOMItem*>> left = SetsOf(game);
    for (size_t i = 0; i < left.size(); ++i) {
      SCOPED_TRACE(left[i].front()->Name);
      ASSERT_EQ(Live<hom::HOMMinigameHOMultiPair>("shelf_sets"), game);
      ASSERT_NO_FATAL_FAILURE(FindSet(game, left[i]));
    }
    UntilWon("shelf_sets", "shelf_sets_done");
    auto* tidy = FromTheBookshelf<hom::HOMMinigameHOReverse>("shelf_tidy", "shelf_tidy_done");
    EXPECT_NE(tidy, nullptr) << "the sets won, the bookshelf opens the tidying\n" << Log();
  });
}

// The tidying from the row of icons (a miss sends the pick back), then,
// won, the bookshelf opens the tidying on the plain panel, where a click
// with nothing picked puts nothing back.
TEST_F(StudyListGames, TheBookshelfsTwoTidyingsArePlayedOneAfterTheOther) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    ASSERT_NO_FATAL_FAILURE(AlreadyWon({"shelf_pairs_done", "shelf_sets_done"}));
    auto* tidy = FromTheBookshelf<hom::HOMMinigameHOReverse>("shelf_tidy", "shelf_tidy_done");
    ASSERT_NE(tidy, nullptr) << Log();
    EXPECT_FALSE(tidy->setupFailed);
    ASSERT_EQ(tidy->items.size(), 4u);
    Frames(10);
    hom::HOMItem* first = tidy->items.front()->item;
    Click(EntryOf(tidy, first->Info->name), played_game::kBriefClick);
    ASSERT_EQ(tidy->current, first->Info);
    Click({0.5f, 0.03f}, played_game::kBriefClick);
    EXPECT_EQ(tidy->current, nullptr) << "a miss sends the object back to the row";
    EXPECT_FALSE(Found(tidy, first));
    ASSERT_NO_FATAL_FAILURE(PutBack(tidy, "shelf_tidy", "shelf_tidy_done"));

    auto* plain = FromTheBookshelf<hom::HOMMinigameHOReverse>("shelf_tidy_list", "shelf_tidy_list_done");
    ASSERT_NE(plain, nullptr) << "the first tidying won, the bookshelf opens the second\n" << Log();
    EXPECT_TRUE(plain->RequiresListSelection());
    ASSERT_EQ(plain->items.size(), 3u);
    Frames(10);
    hom::HOMItem* unpicked = plain->items.front()->item;
    ClickItem(unpicked);
    EXPECT_FALSE(Found(plain, unpicked)) << "nothing was picked from the row";
    ASSERT_NO_FATAL_FAILURE(PutBack(plain, "shelf_tidy_list", "shelf_tidy_list_done"));
    ExpectCleanLog();
  });
}

// The two halves turned with the arrow, then the hourglass's pin put into
// the globe; after the pin the bookshelf has no more games to open.
TEST_F(StudyListGames, TheBookshelfsHalvesAndThenItsPinAreWonInTurn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    ASSERT_NO_FATAL_FAILURE(
        AlreadyWon({"shelf_pairs_done", "shelf_sets_done", "shelf_tidy_done", "shelf_tidy_list_done"}));
    auto* tabs = FromTheBookshelf<hom::HOMMinigameHOTabbed>("shelf_tabs", "shelf_tabs_done");
    ASSERT_NE(tabs, nullptr) << Log();
    EXPECT_FALSE(tabs->setupFailed);
    ASSERT_EQ(tabs->tabs.size(), 2u);
    ASSERT_EQ(tabs->items.size(), 6u);
    Frames(10);
    hom::HOMItem* arrow = tabs->GetRoom()->FindItem("shelf_arrow");
    ASSERT_NE(arrow, nullptr);
    hom::HOMItem* closed = tabs->GetRoom()->FindItem("shelf_candle_b");
    ClickItem(closed);
    EXPECT_FALSE(Found(tabs, closed)) << "the closed half takes no click";
    for (int half = 0; half < 2; ++half) {
      ASSERT_EQ(Live<hom::HOMMinigameHOTabbed>("shelf_tabs"), tabs);
      hom::HOMMinigameHOTabbed::HOTAB_ITEMSET* open = tabs->CurrentTab();
      ASSERT_NE(open, nullptr);
      const std::vector<hom::HOMItem*> objects = open->item->Children;
      for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(objects[k]->Name);
        ClickItem(objects[k]);
        if (half == 1 && k + 1 == objects.size()) break;
        EXPECT_TRUE(Found(tabs, objects[k]));
      }
      if (half == 0) {
        ClickItem(arrow);
        EXPECT_EQ(tabs->currentTab, 1) << "the arrow turns to the bottom half";
        Frames(5);
      }
    }
    UntilWon("shelf_tabs", "shelf_tabs_done");

    auto* pins = FromTheBookshelf<hom::HOMMinigameHOInventory>("shelf_inv", "shelf_inv_done");
    ASSERT_NE(pins, nullptr) << "the halves won, the bookshelf opens the pin's list\n" << Log();
    ASSERT_EQ(pins->items.size(), 3u);
    Frames(10);
    hom::HOMRoom* shelf = pins->GetRoom();
    const hom::ItemInfo* pin = hom::ItemData::Instance()->Find("shelf_brass_pin");
    ASSERT_NE(pin, nullptr);
    for (const char* name : {"shelf_candle_b", "shelf_hourglass_a", "shelf_inkwell_b"}) {
      SCOPED_TRACE(name);
      ClickItem(shelf->FindItem(name));
      EXPECT_TRUE(Found(pins, shelf->FindItem(name)));
    }
    EXPECT_FALSE(pins->IsSolved()) << "not while the pin is held";
    hom::HOMInventory* strip = hom::HOMInventory::Instance();
    ASSERT_NE(strip, nullptr);
    math::Vec2 slot{-1.0f, -1.0f};
    for (int i = 0; i < 300 && !strip->GetSlotRectForItem(slot, pin, true, nullptr); ++i) Frame();
    ASSERT_GE(slot.x, 0.0f) << "the pin shows in the strip\n" << Log();
    Frames(30);
    Click(slot, played_game::kBriefClick);
    ASSERT_EQ(hom::HOMDragItem::Instance()->GetHeld(), pin) << "the pin is picked up";
    ClickItem(shelf->FindItem("shelf_globe"));
    Frames(5);
    EXPECT_TRUE(pins->held.empty()) << "the pin went into the globe";
    UntilWon("shelf_inv", "shelf_inv_done");

    // Every game of the shelf won: it opens nothing more.
    ClickItem(Room()->FindItem("study_bookshelf"));
    Frames(120);
    EXPECT_EQ(Shown(), nullptr);
    ExpectCleanLog();
  });
}

// The riddle slate shows once the desk is searched; it opens the desk's
// riddles, one object asked for at a time in the list's order, and once
// they are answered the shell hunt, whose fourth shell lies in the drawer.
TEST_F(StudyListGames, TheRiddleSlateOpensTheDesksRiddlesAndThenTheShellHunt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    hom::HOMItem* slate = Room()->FindItem("study_riddle_slate");
    ASSERT_NE(slate, nullptr);
    EXPECT_FALSE(slate->IsVisible()) << "not before the desk is searched";
    ASSERT_NO_FATAL_FAILURE(AlreadyWon({"study_ho_done"}));
    for (int i = 0; i < 60 && !slate->IsVisible(); ++i) Frame();
    ASSERT_TRUE(slate->IsVisible()) << "the searched desk brings the slate";

    ClickItem(slate);
    auto* riddles = UntilOpen<hom::HOMMinigameHOSequence>("desk_sequence", "desk_riddles_done");
    ASSERT_NE(riddles, nullptr) << Log();
    EXPECT_FALSE(riddles->setupFailed);
    Frames(10);
    hom::HOMRoom* desk = riddles->GetRoom();
    const char* order[] = {"spyglass", "quill", "compass"};
    for (size_t i = 0; i < std::size(order); ++i) {
      SCOPED_TRACE(order[i]);
      ASSERT_EQ(Live<hom::HOMMinigameHOSequence>("desk_sequence"), riddles);
      ASSERT_EQ(riddles->active.size(), 1u) << "one object asked for at a time";
      ASSERT_NE(riddles->active[0].picked, nullptr);
      ASSERT_NE(riddles->active[0].picked->item, nullptr);
      EXPECT_EQ(riddles->active[0].picked->item->Name, order[i]) << "in the list's order";
      UntilStill(riddles);
      if (i + 1 < std::size(order)) {
        ClickItem(desk->FindItem(order[i + 1]));
        EXPECT_FALSE(Found(riddles, desk->FindItem(order[i + 1]))) << order[i + 1] << " is not asked for yet";
        UntilStill(riddles);
      }
      ClickItem(desk->FindItem(order[i]));
      if (i + 1 == std::size(order)) break;
      EXPECT_TRUE(Found(riddles, desk->FindItem(order[i])));
      // The next riddle comes once the found object's flight is over.
      RunUntil([&] { return riddles->active.size() == 1u && riddles->active[0].picked &&
                            riddles->active[0].picked->item &&
                            riddles->active[0].picked->item->Name == order[i + 1]; },
               600);
    }
    UntilWon("desk_sequence", "desk_riddles_done");

    ClickItem(slate);
    auto* hunt = UntilOpen<hom::HOMMinigameHOExtGroups>("shell_hunt", "shell_hunt_done");
    ASSERT_NE(hunt, nullptr) << "the riddles answered, the slate opens the shell hunt\n" << Log();
    EXPECT_FALSE(hunt->setupFailed);
    ASSERT_EQ(hunt->groups.size(), 1u);
    EXPECT_EQ(hunt->groups[0]->required, 4);
    Frames(30);
    std::vector<hom::HOMItem*> shells;
    hunt->CollectGroupItems(hunt->groups[0]->group, shells);
    ASSERT_EQ(shells.size(), 3u) << "three shells on the desk";
    for (hom::HOMItem* shell : shells) {
      SCOPED_TRACE(shell->Name);
      ClickItem(shell);
      for (int n = 0; n < 180 && shell->IsVisible(); ++n) Frame();
      EXPECT_FALSE(shell->IsVisible());
    }
    Frames(30);
    EXPECT_EQ(hunt->groups[0]->found, 3);
    UntilStill(hunt);
    ClickItem(hunt->GetRoom()->FindItem("desk_drawer"));
    // The drawer's close-up opens over the hunt.
    hom::HOMMinigameHOSlave* drawer = nullptr;
    RunUntil([&] { return (drawer = OpenOf<hom::HOMMinigameHOSlave>("desk_drawer")) != nullptr; }, 300);
    ASSERT_NE(drawer, nullptr) << Log();
    UntilStill(drawer);
    ClickItem(drawer->GetRoom()->FindItem("seashell_004"));
    EXPECT_EQ(hunt->groups[0]->found, 4) << "the hunt counts the drawer's shell";
    UntilWon("shell_hunt", "shell_hunt_done");
    ExpectCleanLog();
  });
}

// The riddles left after their first answer, the program closed and
// started again: the slate opens them on the second riddle, the first
// object still found.
TEST_F(StudyListGames, TheDesksRiddlesGoOnFromTheirNextRiddleAfterARestart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    ASSERT_NO_FATAL_FAILURE(AlreadyWon({"study_ho_done"}));
    hom::HOMItem* slate = Room()->FindItem("study_riddle_slate");
    ASSERT_NE(slate, nullptr);
    for (int i = 0; i < 60 && !slate->IsVisible(); ++i) Frame();
    ClickItem(slate);
    auto* riddles = UntilOpen<hom::HOMMinigameHOSequence>("desk_sequence", "desk_riddles_done");
    ASSERT_NE(riddles, nullptr) << Log();
    UntilStill(riddles);
    hom::HOMItem* spyglass = riddles->GetRoom()->FindItem("spyglass");
    ClickItem(spyglass);
    ASSERT_TRUE(Found(riddles, spyglass)) << "the first riddle answered";
    RunUntil([&] { return !riddles->active.empty() && riddles->active[0].picked &&
                          riddles->active[0].picked->item &&
                          riddles->active[0].picked->item->Name == "quill"; },
             600);
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(CloseWindow());

    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    slate = Room()->FindItem("study_riddle_slate");
    ASSERT_NE(slate, nullptr);
    for (int i = 0; i < 60 && !slate->IsVisible(); ++i) Frame();
    ASSERT_TRUE(slate->IsVisible()) << "the searched desk is remembered, and the slate with it";
    ClickItem(slate);
    riddles = UntilOpen<hom::HOMMinigameHOSequence>("desk_sequence", "desk_riddles_done");
    ASSERT_NE(riddles, nullptr) << Log();
    hom::HOMRoom* desk = riddles->GetRoom();
    EXPECT_TRUE(Found(riddles, desk->FindItem("spyglass"))) << "still found after the restart";
    ASSERT_EQ(riddles->active.size(), 1u);
    ASSERT_NE(riddles->active[0].picked, nullptr);
    ASSERT_NE(riddles->active[0].picked->item, nullptr);
    EXPECT_EQ(riddles->active[0].picked->item->Name, "quill") << "the second riddle is asked";
    for (const char* name : {"quill", "compass"}) {
      SCOPED_TRACE(name);
      ASSERT_EQ(Live<hom::HOMMinigameHOSequence>("desk_sequence"), riddles);
      RunUntil([&] { return !riddles->active.empty() && riddles->active[0].picked &&
                            riddles->active[0].picked->item && riddles->active[0].picked->item->Name == name; },
               600);
      UntilStill(riddles);
      ClickItem(desk->FindItem(name));
    }
    UntilWon("desk_sequence", "desk_riddles_done");
  });
}

}  // namespace
