// The dominoes: the numbers a tile shows at each side as it turns, tiles
// matched against board tiles (doubles on their long sides too), a drop
// touching two board tiles, templates dealt by their counts onto the tray's
// waypoints, which tiles may be picked up, a reset sending the laid tiles
// back, and a layout without a tray.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/tabletop/hom_minigame_dominoes.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameDominoes;
using hom::HOMMinigameDominoesBase;
using testing_util::LogCapture;
using Tile = HOMMinigameDominoesBase::TILE;

// A tray tile's item is a plain item of the test room, placed on its
// waypoint as the layout places its sprites.
template <class Kind>
class TrayKind : public Kind {
 public:
  TrayKind(hom::HOMRoom* owner, math::Vec2 size) : Kind(owner), size_(size) {}
  hom::HOMItem* MakeTrayItem(const hom::ItemListEntry* entry, hom::WaypointInfo* waypoint) override {
    if (!this->layout || !entry) return nullptr;
    auto* item = new room_test::TestItem(this->room);
    item->Name = entry->item + "#" + std::to_string(++made_);
    item->Layer = item->BaseLayer = 40;
    item->Size = item->HomeSize = size_;
    this->layout->PlaceItemOnWaypoint(item, waypoint, true);
    return item;
  }

 private:
  math::Vec2 size_;
  int32_t made_ = 0;
};

// The abstract family's answers: refilling and returning the others.
class RefillingKind : public HOMMinigameDominoesBase {
 public:
  using HOMMinigameDominoesBase::HOMMinigameDominoesBase;
};

class DominoesTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(11);
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    px_ = math::Vec2(1.0f / static_cast<float>(screen.width), 1.0f / static_cast<float>(screen.height));
    flat_ = math::Vec2(80.0f * px_.x, 40.0f * px_.y);
    standing_ = math::Vec2(40.0f * px_.x, 80.0f * px_.y);
  }
  // Fixed tiles (name, values, position, standing) in the room, templates
  // (entry, values, parameters) without room items, the tray's waypoints
  // along the bottom and one volume over the whole screen.
  struct Fixed {
    std::string name, values;
    math::Vec2 at;
    bool standing;
  };
  struct Template {
    std::string name, values, params;
  };
  void Design(const std::vector<Fixed>& fixed, const std::vector<Template>& templates, int32_t waypoints = 4) {
    std::string entries;
    for (const Fixed& f : fixed) {
      entries += "{ Name = 'tiles', Item = '" + f.name + "', CustomData = '" + f.values + "' },";
      Item(f.name, 20, f.at, f.standing ? standing_ : flat_);
    }
    for (const Template& t : templates)
      entries +=
          "{ Name = 'tiles', Item = '" + t.name + "', CustomData = '" + t.values + "', Params = '" + t.params + "' },";
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    std::string points;
    for (int32_t i = 0; i < waypoints; ++i)
      points += "{ UID = " + std::to_string(i + 1) + ", Pos = { " +
                std::to_string(0.15f + 0.2f * static_cast<float>(i)) + ", 0.85 }, Type = 0 },";
    Write("layouts/bench.lua",
          "Waypoints = { " + points + " }\nVolumes = { { From = { 0.0, 0.0 }, To = { 1.0, 1.0 }, Type = 0 } }");
    Minigames("{ Name = 'm', Type = 'dominoes', ItemList = 'tiles', Layout = 'bench' }");
  }
  template <class Kind = HOMMinigameDominoes>
  std::unique_ptr<TrayKind<Kind>> Make() {
    auto game = std::make_unique<TrayKind<Kind>>(&room, flat_);
    game->SetInfo(Record("m"));
    return game;
  }
  static Tile* TileOf(HOMMinigameDominoesBase& game, const std::string& name) {
    for (Tile* tile : game.board)
      if (tile->piece->item->Name == name) return tile;
    for (Tile* tile : game.tray)
      if (tile->piece->item->Name == name) return tile;
    return nullptr;
  }
  // The tray tile moved so its centre lies a little off the place and
  // turned to the rotation index, then dropped.
  static void DropAt(HOMMinigameDominoesBase& game, Tile* tile, math::Vec2 centre, int32_t rotation) {
    hom::HOMItem* item = tile->piece->item;
    tile->piece->rotation = rotation;
    item->SetPosition(centre - item->Size * 0.5f + math::Vec2(0.002f, -0.002f), true);
    game.DropPiece(tile->piece, 0);
  }

  math::Vec2 px_, flat_, standing_;
};

TEST_F(DominoesTest, EachSideShowsTheNumberOfItsHalfAsTheTileTurns) {
  // A flat 3|5: first on the left when unturned, its orientation one more
  // than its rotation index; a standing tile's is its rotation index.
  Tile flat;
  flat.first = 3;
  flat.second = 5;
  Tile upright = flat;
  upright.standing = true;
  HOMMinigameDominoes game(&room);
  hom::HOMMinigameJigsaw::JIGSAW_PIECE piece;
  struct Case {
    bool standing;
    int32_t rotation, orientation;
    std::vector<int32_t> sides;  // above, left, below, right
  };
  for (const Case& c :
       {Case{true, 0, 0, {3, -1, 5, -1}}, Case{true, 1, 1, {-1, 3, -1, 5}}, Case{true, 2, 2, {5, -1, 3, -1}},
        Case{true, 3, 3, {-1, 5, -1, 3}}, Case{false, 0, 1, {-1, 3, -1, 5}}, Case{false, 3, 0, {3, -1, 5, -1}},
        Case{false, -1, 0, {3, -1, 5, -1}}, Case{true, -1, 3, {-1, 5, -1, 3}}, Case{false, 1, 2, {5, -1, 3, -1}}}) {
    Tile& tile = c.standing ? upright : flat;
    tile.piece = &piece;
    piece.rotation = c.rotation;
    const int32_t o = game.Orientation(&tile);
    EXPECT_EQ(o, c.orientation) << c.standing << " " << c.rotation;
    for (int32_t side = 0; side < 4; ++side)
      EXPECT_EQ(HOMMinigameDominoesBase::EndValue(&tile, o, side), c.sides[static_cast<size_t>(side)])
          << "orientation " << o << " side " << side;
  }
  // A double shows its number on every side.
  Tile twin;
  twin.first = twin.second = 5;
  for (int32_t o = 0; o < 4; ++o)
    for (int32_t side = 0; side < 4; ++side) EXPECT_EQ(HOMMinigameDominoesBase::EndValue(&twin, o, side), 5);
}

TEST_F(DominoesTest, ADoubleMatchesOnItsLongSidesAndOtherTilesNever) {
  Design({{"twin", "5|5", {0.4f, 0.3f}, true}, {"plain", "3|5", {0.1f, 0.3f}, true}}, {});
  auto game = Make();
  game->Start();
  ASSERT_EQ(game->board.size(), 2u);
  Tile* twin = TileOf(*game, "twin");
  Tile* plain = TileOf(*game, "plain");
  hom::HOMMinigameJigsaw::JIGSAW_PIECE piece;
  piece.item = twin->piece->item;
  Tile joining;
  joining.piece = &piece;
  joining.first = 5;
  joining.second = 2;
  // Flat, unturned: 5 on its left; laid on the right of a standing tile.
  piece.rotation = 0;
  EXPECT_TRUE(game->TilesMatch(&joining, twin, 3)) << "a double's long side shows its number";
  EXPECT_FALSE(game->TilesMatch(&joining, plain, 3)) << "a 3|5's long side shows none";
  piece.rotation = 2;
  EXPECT_FALSE(game->TilesMatch(&joining, twin, 3)) << "turned, its 2 faces the double";
  EXPECT_TRUE(game->TilesMatch(&joining, twin, 1)) << "and its 5 faces the double from the left";
  piece.item = nullptr;
  EXPECT_FALSE(game->TilesMatch(&joining, twin, 1)) << "a tile without an item never matches";
}

TEST_F(DominoesTest, ADropTouchingTwoBoardTilesMustMatchBothAndJoinsTheFirst) {
  // Two flat fixed tiles one tile's length apart: the gap touches the
  // 3|5's right end (5) and the 4|6's left end (4).
  const math::Vec2 left(0.3f, 0.4f);
  const math::Vec2 right = left + math::Vec2(2.0f * flat_.x, 0.0f);
  Design({{"a", "3|5", left, false}, {"b", "4|6", right, false}}, {{"t_5_6", "5|6", ""}, {"t_5_4", "5|4", ""}}, 2);
  auto game = Make();
  game->Start();
  ASSERT_EQ(game->board.size(), 2u);
  ASSERT_EQ(game->tray.size(), 2u);
  Tile* a = TileOf(*game, "a");
  Tile* b = TileOf(*game, "b");
  EXPECT_EQ(game->CountNeighbours(a), 0) << "the fixed tiles lie apart";
  const math::Vec2 gap = left + flat_ * 0.5f + math::Vec2(flat_.x, 0.0f);
  Tile* wrong = nullptr;
  Tile* right_tile = nullptr;
  for (Tile* tile : game->tray) (tile->first == 5 && tile->second == 6 ? wrong : right_tile) = tile;
  ASSERT_NE(wrong, nullptr);
  ASSERT_NE(right_tile, nullptr);
  DropAt(*game, wrong, gap, 0);
  EXPECT_FALSE(wrong->piece->placed) << "5|6 fits the 3|5 but not the 4|6";
  EXPECT_EQ(game->board.size(), 2u);
  DropAt(*game, right_tile, gap, 0);
  EXPECT_TRUE(right_tile->piece->placed);
  ASSERT_EQ(game->board.size(), 3u);
  EXPECT_EQ(game->tray.size(), 1u);
  EXPECT_EQ(right_tile->waypoint, nullptr) << "its waypoint is free again";
  EXPECT_TRUE(room.GetItems().Contains(right_tile->piece->item)) << "its item stays in the room, on the board";
  EXPECT_EQ(a->neighbours[3], right_tile);
  EXPECT_EQ(right_tile->neighbours[1], a);
  EXPECT_EQ(b->neighbours[1], nullptr) << "only the first board tile touched is linked";
  const math::Vec2 home = gap - right_tile->piece->item->Size * 0.5f;
  EXPECT_NEAR(right_tile->piece->item->GetWorldPosition(true).x, home.x, 1e-5f) << "snapped into the gap";
  EXPECT_NEAR(right_tile->piece->item->GetWorldPosition(true).y, home.y, 1e-5f);
  EXPECT_FALSE(game->CheckFinished()) << "a tile is still in the tray";
}

TEST_F(DominoesTest, TemplatesAreDealtByTheirCountsOntoTheFreeWaypoints) {
  Design({{"a", "3|5", {0.3f, 0.3f}, false}},
         {{"none", "1|1", "Count[0]"}, {"twice", "2|2", "Count[2]"}, {"once", "3|3", ""}}, 6);
  auto game = Make();
  ASSERT_EQ(game->templates.size(), 3u);
  EXPECT_EQ(game->templates[0].count, 0);
  EXPECT_EQ(game->templates[1].count, 2);
  EXPECT_EQ(game->templates[2].count, 1) << "without a Count a template deals once";
  game->Start();
  ASSERT_EQ(game->tray.size(), 3u) << "three tiles for six waypoints";
  int32_t twos = 0, threes = 0;
  for (Tile* tile : game->tray) {
    EXPECT_NE(tile->first, 1);
    if (tile->first == 2) ++twos;
    if (tile->first == 3 && tile->second == 3) ++threes;
    EXPECT_NE(tile->waypoint, nullptr);
  }
  EXPECT_EQ(twos, 2);
  EXPECT_EQ(threes, 1);
  EXPECT_TRUE(game->outOfTemplates);
  game->Stop();

  // The abstract family deals without limit.
  auto refilling = Make<RefillingKind>();
  EXPECT_EQ(refilling->templates[2].count, -1);
  EXPECT_EQ(refilling->templates[0].count, 0);
  refilling->Stop();
}

TEST_F(DominoesTest, OnlyChainEndsThatAreNotFixedCanBePickedUp) {
  // A fixed standing 5|5 with tiles laid on its left and right.
  const math::Vec2 at(0.45f, 0.3f);
  Design({{"twin", "5|5", at, true}}, {{"t_2_5", "2|5", ""}, {"t_5_4", "5|4", ""}, {"t_4_1", "4|1", ""}}, 3);
  auto game = Make();
  game->Start();
  ASSERT_EQ(game->tray.size(), 3u);
  Tile* twin = TileOf(*game, "twin");
  EXPECT_FALSE(game->CanPickPiece(twin->piece)) << "a fixed tile";
  Tile* left = nullptr;
  Tile* right = nullptr;
  Tile* last = nullptr;
  for (Tile* tile : game->tray) {
    if (tile->first == 2) left = tile;
    if (tile->first == 5) right = tile;
    if (tile->first == 4) last = tile;
  }
  const math::Vec2 centre = at + standing_ * 0.5f;
  const float reach = (flat_.x + standing_.x) * 0.5f;
  DropAt(*game, left, centre - math::Vec2(reach, 0.0f), 0);
  DropAt(*game, right, centre + math::Vec2(reach, 0.0f), 0);
  ASSERT_TRUE(left->piece->placed);
  ASSERT_TRUE(right->piece->placed);
  EXPECT_TRUE(game->CanPickPiece(right->piece)) << "the end of the chain";
  DropAt(*game, last, centre + math::Vec2(reach + flat_.x, 0.0f), 0);
  ASSERT_TRUE(last->piece->placed);
  EXPECT_EQ(game->CountNeighbours(right), 2);
  EXPECT_FALSE(game->CanPickPiece(right->piece)) << "joined on two sides";
  EXPECT_TRUE(game->CanPickPiece(last->piece));
  EXPECT_TRUE(game->tray.empty());
  // Taking the last tile back off the board puts it in the tray and frees
  // the 5|4's end again.
  game->OnItemSelected(last->piece->item);
  EXPECT_FALSE(game->IsOnBoard(last));
  EXPECT_EQ(game->tray.size(), 1u);
  EXPECT_EQ(right->neighbours[3], nullptr);
  EXPECT_TRUE(game->CanPickPiece(right->piece));
}

// A reset takes the laid tiles off the board and back to the tray's free
// places; the design's tiles stay. With a tray refilled from the templates
// there may be no place left: such a tile goes back to its template, and
// its item leaves the play but stays the room's to let go.
TEST_F(DominoesTest, AResetSendsTheLaidTilesBackToTheTrayOrTheirTemplates) {
  const math::Vec2 at(0.3f, 0.3f);
  const math::Vec2 end = at + flat_ * 0.5f + math::Vec2(flat_.x, 0.0f);
  Design({{"a", "3|5", at, false}}, {{"t", "5|6", "Count[3]"}}, 1);
  {
    auto game = Make();
    game->Start();
    ASSERT_EQ(game->tray.size(), 1u);
    Tile* laid = game->tray.front();
    hom::WaypointInfo* place = laid->waypoint;
    ASSERT_NE(place, nullptr);
    DropAt(*game, laid, end, 0);
    ASSERT_TRUE(game->IsOnBoard(laid));
    game->Reset(false);
    EXPECT_EQ(game->board.size(), 1u) << "the design's tile stays";
    EXPECT_TRUE(game->IsOnBoard(TileOf(*game, "a")));
    ASSERT_EQ(game->tray.size(), 1u);
    EXPECT_EQ(game->tray.front(), laid);
    EXPECT_FALSE(laid->piece->placed);
    EXPECT_EQ(laid->waypoint, place) << "back on the free place";
    const math::Vec2 home = hom::AlignToWaypoint(place->Alignment, place->GetPosition(), laid->piece->item->Size);
    EXPECT_NEAR(laid->piece->item->GetWorldPosition(true).x, home.x, 1e-5f);
    EXPECT_NEAR(laid->piece->item->GetWorldPosition(true).y, home.y, 1e-5f);
    EXPECT_EQ(game->templates[0].count, 2);
    game->Stop();
  }
  auto refilling = Make<RefillingKind>();
  refilling->Start();
  ASSERT_EQ(refilling->tray.size(), 1u);
  Tile* laid = refilling->tray.front();
  hom::HOMItem* item = laid->piece->item;
  DropAt(*refilling, laid, end, 0);
  ASSERT_TRUE(refilling->IsOnBoard(laid));
  ASSERT_EQ(refilling->tray.size(), 1u) << "its place dealt again";
  EXPECT_EQ(refilling->templates[0].count, 1);
  const size_t pieces = refilling->pieces.size();
  refilling->Reset(false);
  EXPECT_EQ(refilling->board.size(), 1u);
  EXPECT_EQ(refilling->tray.size(), 1u) << "no place for the laid tile";
  EXPECT_EQ(refilling->templates[0].count, 2) << "given back to its template";
  EXPECT_EQ(refilling->pieces.size(), pieces - 1);
  EXPECT_EQ(refilling->FindPiece(item), nullptr);
  EXPECT_FALSE(item->IsVisible());
  EXPECT_TRUE(room.GetItems().Contains(item)) << "the room still owns it and lets it go with its other items";
  refilling->Stop();
}

TEST_F(DominoesTest, ALayoutWithoutTrayWaypointsDealsNothingAndSaysSo) {
  Design({{"a", "3|5", {0.3f, 0.3f}, false}}, {{"t", "5|1", "Count[2]"}}, 0);
  auto game = Make();
  LogCapture log;
  game->Start();
  EXPECT_TRUE(log.Contains("No valid waypoints found for dominoes minigame!!"));
  EXPECT_TRUE(game->tray.empty());
  EXPECT_EQ(game->board.size(), 1u);
  EXPECT_EQ(game->templates[0].count, 2) << "nothing was dealt";
}

TEST_F(DominoesTest, ATileOfAnotherSizeIsUsedWithAWarning) {
  Design({{"a", "3|5", {0.3f, 0.3f}, false}, {"b", "5|5", {0.3f, 0.6f}, true}, {"odd", "1|2", {0.6f, 0.6f}, false}},
         {});
  room.FindItem("odd")->Size = flat_ * 1.5f;
  LogCapture log;
  auto game = Make();
  EXPECT_TRUE(log.Contains("Warning!! Dominoes tile 'odd' inconsistent size!!"));
  EXPECT_FALSE(log.Contains("Dominoes tile 'b'")) << "a standing tile of the turned size is consistent";
  game->Start();
  EXPECT_EQ(game->board.size(), 3u);
}

}  // namespace
