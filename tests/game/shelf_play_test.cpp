// The study's bookshelf, played as a player plays it with window events:
// a click on the shelf opens its close view, where three of its five pairs
// are asked for. A pair's halves are clicked one after the other; a wrong
// object drops the half held, a click on the held half lets it go, and the
// game is won with the last pair.

#include <algorithm>
#include <string>
#include <vector>

#include "core/utf.h"
#include "game/played_minigame.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/ho/hom_minigame_ho_pair.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using hom::HOMMinigameHOPair;

class ShelfPlay : public played_game::PlayedMinigame {
 protected:
  // The pairs' count on the panel: "found / asked".
  static std::string Status(HOMMinigameHOPair* game) {
    auto* panel = dynamic_cast<hom::HOMMinigameFlexUI*>(game->GetHolder()->GetUI());
    if (!panel) return "(no flexible panel)";
    for (const auto& module : panel->GetModules())
      if (auto* pairs = dynamic_cast<hom::HOMFlexUIHOPairModule*>(module))
        return pairs->statusWidget ? util::ToUtf8(pairs->statusWidget->GetDisplayedText()) : "(no status)";
    return "(no pair module)";
  }
  static bool Found(HOMMinigameHOPair* game, const hom::HOMItem* item) {
    return std::any_of(game->items.begin(), game->items.end(),
                       [&](const auto& entry) { return entry->item == item && entry->found; });
  }
};

TEST_F(ShelfPlay, TheBookshelfsPairsAreFoundHalfAfterHalf) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("study_bookshelf")));
    HOMMinigameHOPair* game = UntilOpen<HOMMinigameHOPair>("shelf_pairs", "shelf_pairs_done");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->setupFailed);
    ASSERT_EQ(game->sets.size(), 3u) << "three pairs asked for";
    EXPECT_TRUE(std::any_of(game->sets.begin(), game->sets.end(), [](const auto& set) {
      return set->name == "book_red";
    })) << "the red books always";
    // The pairs' objects fade in over their first second, and an object
    // still fading is not taken.
    Frames(75);
    EXPECT_EQ(Status(game), "0 / 3");
    Keep("shelf_pairs_start");
    std::vector<std::vector<hom::HOMItem*>> pairs;
    for (const auto& set : game->sets) pairs.push_back(set->objects);
    for (const auto& pair : pairs) ASSERT_EQ(pair.size(), 2u);
    hom::HOMRoom* shelf = game->GetRoom();
    // Objects of pairs not asked for are not on the shelf (the shelf's
    // other things, the globe, labels and arrow, are no pairs' objects).
    const hom::ItemListInfo* rows = hom::ItemListData::Instance()->Find("shelf_pairs");
    ASSERT_NE(rows, nullptr);
    for (hom::HOMItem* item : shelf->GetItems().items)
      if (item && item->Info && !game->IsItemListed(item, false) &&
          std::any_of(rows->entries.begin(), rows->entries.end(),
                      [&](const auto& row) { return row && row->item == item->Name; })) {
        EXPECT_FALSE(item->IsVisible() && !item->Deleted) << item->Name;
      }

    // A half, then another pair's object: the half is dropped.
    ASSERT_NO_FATAL_FAILURE(ClickItem(pairs[0][0]));
    EXPECT_TRUE(pairs[0][0]->IsSelected());
    Keep("shelf_pairs_half");
    ASSERT_NO_FATAL_FAILURE(ClickItem(pairs[1][0]));
    EXPECT_FALSE(pairs[0][0]->IsSelected()) << "a wrong object drops the half";
    EXPECT_FALSE(pairs[1][0]->IsSelected());
    // A half clicked twice is let go.
    ASSERT_NO_FATAL_FAILURE(ClickItem(pairs[1][0]));
    EXPECT_TRUE(pairs[1][0]->IsSelected());
    ASSERT_NO_FATAL_FAILURE(ClickItem(pairs[1][0]));
    EXPECT_FALSE(pairs[1][0]->IsSelected());
    EXPECT_EQ(game->currentSet, nullptr);

    for (size_t i = 0; i < pairs.size(); ++i) {
      SCOPED_TRACE(pairs[i][0]->Name);
      ASSERT_EQ(Live<HOMMinigameHOPair>("shelf_pairs"), game);
      ASSERT_NO_FATAL_FAILURE(ClickItem(pairs[i][1]));
      EXPECT_FALSE(Found(game, pairs[i][1])) << "one half is no find";
      ASSERT_NO_FATAL_FAILURE(ClickItem(pairs[i][0]));
      // The last pair wins: the game may be gone by now.
      if (i + 1 == pairs.size()) break;
      EXPECT_TRUE(Found(game, pairs[i][0]));
      EXPECT_TRUE(Found(game, pairs[i][1]));
      Frames(5);
      EXPECT_EQ(Status(game), std::to_string(i + 1) + " / 3");
    }
    for (int i = 0; i < 600 && !Holds("shelf_pairs_done"); ++i) Frame();
    EXPECT_TRUE(Holds("shelf_pairs_done")) << Log();
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the shelf's view closes once won";
  });
}

}  // namespace
