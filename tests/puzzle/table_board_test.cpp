// The table-top board: the half-step grid, where a tile may go in a layer,
// which tile a point hits and which tiles are free, adding tiles beyond the
// top layer, the edges and faces a tile draws beside its neighbours, the
// layers' drawing windows and orders, resizing, the deal and its sound,
// and the value pool.

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "editor/editor_main.h"
#include "table_fixture.h"
#include "ui/widgets/ui_objedge_queue.h"

namespace {

using table_test::Drawn;
using table_test::ExpectVec;
using table_test::TestTable;
using table_test::TestTile;
using tabletop::TableLayer;
using V = std::vector<std::string>;

class TableBoardTest : public table_test::TableTest {};

TEST_F(TableBoardTest, TheGridStepsAreHalfATile) {
  ExpectVec(board_.GridToPos(3, 2), 0.35f, 0.24f);
  ExpectVec(board_.GridToSize(3, 2), 0.3f, 0.28f);
  int32_t c, r;
  board_.PosToGrid({0.36f, 0.25f}, c, r);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 2);
  board_.PosToGrid({0.18f, 0.05f}, c, r);
  EXPECT_EQ(c, 0) << "-0.4 truncates toward zero";
  EXPECT_EQ(r, 0);
  board_.PosToGrid({0.01f, 0.0f}, c, r);
  EXPECT_EQ(c, -3) << "-3.8";
  TestTable flat;
  flat.tileSize = {0.0f, 0.0f};
  flat.PosToGrid({0.5f, 0.0f}, c, r);
  EXPECT_EQ(c, INT32_MAX) << "a tile size of 0 gives no endless step";
}

TEST_F(TableBoardTest, ATileNeedsTheNineStepsAroundItsAnchorFree) {
  TestTile* a = board_.Add(1, 0, 5, 3);
  ASSERT_NE(a, nullptr);
  TableLayer* layer = board_.GetLayer(0);
  EXPECT_FALSE(layer->CanPlace(4, 4));
  EXPECT_FALSE(layer->CanPlace(6, 2));
  EXPECT_TRUE(layer->CanPlace(7, 3));
  EXPECT_FALSE(layer->CanPlace(-1, 0));
  EXPECT_FALSE(layer->CanPlace(10, 0)) << "outside the 10 x 10 grid";
  layer->RemoveTile(a);
  EXPECT_EQ(a->GetLayer(), nullptr);
  layer->PlaceTile(a, 6, 4);
  EXPECT_TRUE(layer->CanPlace(4, 4)) << "the nearest tile two steps away";
  // Placing a tile where its layer holds it already changes nothing.
  EXPECT_FALSE(layer->PlaceTile(a, 8, 8));
  EXPECT_EQ(a->column, 6);
  EXPECT_EQ(layer->GetTile(6, 4), a);
  // Into another layer: it leaves the first.
  EXPECT_TRUE(board_.AddTile(a, 1, 6, 4));
  EXPECT_EQ(layer->CountTiles(), 0);
  EXPECT_EQ(a->GetLayerIndex(), 1);
  EXPECT_EQ(a->GetBoard(), &board_);
  EXPECT_TRUE(board_.RemoveTile(a));
  EXPECT_FALSE(board_.RemoveTile(a));
  EXPECT_EQ(a->GetLayerIndex(), -1);
  delete a;
}

TEST_F(TableBoardTest, AddingBeyondTheTopMakesAtMostOneLayer) {
  ASSERT_NE(board_.Add(1, 0, 0, 0), nullptr);
  // An empty top layer is reused.
  board_.AddTile(nullptr, 1, 0, 0);
  ASSERT_EQ(board_.GetLayerCount(), 2);
  TestTile* high = board_.Add(2, 7, 4, 4);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->GetLayerIndex(), 1);
  EXPECT_EQ(board_.GetLayerCount(), 2);
  TestTile* higher = board_.Add(3, 7, 4, 4);
  EXPECT_EQ(higher->GetLayerIndex(), 2) << "a third layer over a full top";
  EXPECT_EQ(board_.Add(4, 2, 5, 5), nullptr) << "the spot is taken";
  EXPECT_EQ(board_.Add(5, -3, 8, 8)->GetLayerIndex(), 0);
  EXPECT_EQ(higher->drawQueue, nullptr);
  board_.drawQueue = std::make_unique<ui::UIObjEdgeQueue>();
  EXPECT_EQ(board_.Add(6, 0, 8, 4)->drawQueue, board_.drawQueue.get());
}

TEST_F(TableBoardTest, ATileIsFreeWhenNoHigherTileOverlapsIt) {
  TestTile* base = board_.Add(1, 0, 4, 4);
  EXPECT_EQ(board_.GetFreeTileLayer(base), board_.GetLayer(0)) << "alone";
  for (auto [c, r] : {std::pair{2, 4}, {6, 4}, {4, 7}, {7, 7}}) board_.Add(c * 10 + r, 1, c, r);
  EXPECT_EQ(board_.GetFreeTileLayer(base), board_.GetLayer(0)) << "layer 1 only outside steps 3 to 5";
  TestTile* cover = board_.Add(9, 2, 5, 5);
  EXPECT_EQ(board_.GetFreeTileLayer(base), nullptr);
  EXPECT_EQ(board_.GetFreeTileLayer(cover), board_.GetLayer(2));
  EXPECT_EQ(board_.GetFreeTileLayer(nullptr), nullptr);
  TestTile loose("card", 0);
  EXPECT_EQ(board_.GetFreeTileLayer(&loose), nullptr);
}

TEST_F(TableBoardTest, APointHitsTheTopmostFaceOverIt) {
  TestTile* low = board_.Add(1, 0, 4, 4);
  // The face of (4, 4) covers x 0.4 .. 0.5 and y 0.38 .. 0.52: steps 4 and 5.
  for (const math::Vec2 p : {math::Vec2{0.401f, 0.381f}, {0.449f, 0.449f}, {0.499f, 0.519f}, {0.46f, 0.46f}})
    EXPECT_EQ(board_.TileAtPos(p), low) << p.x << ", " << p.y;
  EXPECT_EQ(board_.TileAtPos({0.39f, 0.45f}), nullptr);
  EXPECT_EQ(board_.TileAtPos({0.45f, 0.53f}), nullptr);
  // A tile one layer up lies shifted 0.01 right and 0.02 up.
  TestTile* high = board_.Add(2, 1, 5, 5);
  EXPECT_EQ(board_.TileAtPos({0.46f + 0.01f, 0.46f - 0.02f}), high);
  EXPECT_EQ(board_.TileAtPos({0.455f, 0.4f}), low) << "left of the upper face";
  EXPECT_EQ(board_.TileAt(5, 5), high);
  EXPECT_EQ(board_.TileAt(4, 4), low);
  EXPECT_EQ(board_.TileAt(4, 5), nullptr);
}

// Neighbours in the layer hide the edges they cover; a tile exactly on top
// hides the face.
TEST_F(TableBoardTest, ATileDrawsOnlyTheEdgesAndFaceThatShow) {
  struct Case {
    const char* name;
    std::pair<int, int> neighbour;  // in layer 0
    bool above;                     // a tile exactly on top, in layer 1
    V drawn;
  };
  const Case cases[] = {
      {"alone", {-1, -1}, false, {"left 1", "bottom 1", "face 1"}},
      {"a tile two steps left", {2, 4}, false, {"bottom 1", "face 1"}},
      {"a tile two steps below", {4, 6}, false, {"left 1", "face 1"}},
      {"a tile overlapping the lower right", {5, 6}, false, {"left 1", "bottom 1", "face 1"}},
      {"a tile exactly on top", {-1, -1}, true, {"left 1", "bottom 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestTable board;
    TestTile* tile = board.Add(1, 0, 4, 4);
    if (c.neighbour.first >= 0) board.Add(2, 0, c.neighbour.first, c.neighbour.second);
    if (c.above) board.Add(3, 1, 4, 4);
    Drawn().clear();
    tile->Render();
    EXPECT_EQ(Drawn(), c.drawn);
    board.Clear();
  }
}

TEST_F(TableBoardTest, TheBottomEdgeUnderALowerRightNeighbourIsHalved) {
  TestTile* tile = board_.Add(1, 0, 4, 4);
  board_.Add(2, 0, 5, 6);
  auto bottomWidth = [&]() {
    Device().ClearRecord();
    tile->DrawBottomEdge();
    if (board_.drawQueue) board_.drawQueue->Flush({0.0f, 0.0f}, 1.0f, false);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& draw : Device().Draws())
      for (uint32_t i = 0; i < draw.vertexCount; ++i) {
        minX = std::min(minX, draw.Vertex(i).x);
        maxX = std::max(maxX, draw.Vertex(i).x);
      }
    return maxX - minX;
  };
  // The edge starts under the left edge, at x - 0.01, and is 0.1 wide.
  EXPECT_NEAR(bottomWidth(), 0.05f * 800.0f, 1.0f);
  board_.drawQueue = std::make_unique<ui::UIObjEdgeQueue>();
  tile->drawQueue = board_.drawQueue.get();
  EXPECT_NEAR(bottomWidth(), 0.05f * 800.0f, 1.0f) << "the same through the queue";
  tabletop::TableTile* neighbour = board_.TileAt(5, 6);
  board_.RemoveTile(neighbour);
  delete neighbour;
  EXPECT_NEAR(bottomWidth(), 0.1f * 800.0f, 1.0f);
}

TEST_F(TableBoardTest, LayersDrawTheirWindowInEitherOrder) {
  board_.Resize(40, 6);
  for (int32_t c = 0; c < 40; c += 4)
    for (int32_t r = 0; r < 6; r += 3) board_.Add(c * 10 + r, 0, c, r);
  // Half-steps of 0.0625 from x = 0: the screen ends at step 16.
  board_.origin = {0.0f, 0.0f};
  board_.tileSize = {0.125f, 0.14f};
  TableLayer* layer = board_.GetLayer(0);
  TableLayer::Window w = layer->GetVisibleWindow();
  EXPECT_EQ(w.firstColumn, 0);
  EXPECT_EQ(w.lastColumn, 16);
  EXPECT_EQ(w.lastRow, 5) << "every row of the grid shows";
  Drawn().clear();
  layer->Render(1);
  V faces;
  for (const std::string& d : Drawn())
    if (d.rfind("face", 0) == 0) faces.push_back(d.substr(5));
  EXPECT_EQ(faces, (V{"0", "3", "40", "43", "80", "83", "120", "123", "160", "163"}));
  Drawn().clear();
  layer->Render(0);
  faces.clear();
  for (const std::string& d : Drawn())
    if (d.rfind("face", 0) == 0) faces.push_back(d.substr(5));
  EXPECT_EQ(faces, (V{"160", "163", "120", "123", "80", "83", "40", "43", "0", "3"}));
  // Scrolled by the board's offset the window moves: one step kept on the left.
  board_.offset = {0.5f, 0.0f};
  w = layer->GetVisibleWindow();
  EXPECT_EQ(w.firstColumn, 7);
  EXPECT_EQ(w.lastColumn, 24);
  // A higher layer's window moves with its shift.
  board_.offset = {0.0f, 0.0f};
  board_.Add(999, 1, 0, 0);
  EXPECT_EQ(board_.GetLayer(1)->GetVisibleWindow().lastColumn, 15) << "(1 - 0.01) / 0.0625";
}

TEST_F(TableBoardTest, EveryTileIsVisitedInTheOrderAsked) {
  for (auto [v, l, c, r] : {std::tuple{1, 0, 0, 0}, {2, 0, 4, 0}, {3, 0, 0, 4}, {4, 1, 2, 2}}) board_.Add(v, l, c, r);
  auto visit = [&](int32_t order) {
    V seen;
    board_.ForEachTile([&](tabletop::TableTile*& cell) { seen.push_back(std::to_string(cell->value)); }, order);
    return seen;
  };
  EXPECT_EQ(visit(0), (V{"1", "2", "3", "4"}));
  EXPECT_EQ(visit(tabletop::TableBase::kTopDown), (V{"4", "1", "2", "3"}));
  EXPECT_EQ(visit(TableLayer::kColumnsOuter), (V{"1", "3", "2", "4"}));
  EXPECT_EQ(visit(TableLayer::kColumnsBackwards), (V{"2", "1", "3", "4"}));
  EXPECT_EQ(visit(TableLayer::kRowsBackwards), (V{"3", "1", "2", "4"}));
  // The callback may take the tile out of its cell.
  board_.ForEachTile(
      [&](tabletop::TableTile*& cell) {
        if (cell->value == 2) {
          delete cell;
          cell = nullptr;
        }
      },
      0);
  EXPECT_EQ(board_.GetLayer(0)->CountTiles(), 2);
}

TEST_F(TableBoardTest, ResizingKeepsTheSharedPartAndDeletesTheRest) {
  board_.Add(1, 0, 7, 9);
  board_.Add(2, 0, 8, 2);
  board_.Add(3, 0, 2, 8);
  board_.Add(4, 1, 9, 9);
  board_.Resize(8, 12);
  EXPECT_EQ(board_.columns, 8);
  EXPECT_EQ(board_.rows, 12);
  EXPECT_EQ(board_.GetLayer(0)->CountTiles(), 2);
  EXPECT_EQ(board_.GetLayer(0)->GetTile(7, 9)->value, 1);
  EXPECT_EQ(board_.GetLayer(0)->GetTile(2, 8)->value, 3);
  EXPECT_EQ(board_.GetLayer(1)->CountTiles(), 0);
  EXPECT_EQ(TestTile::deleted, 2);
  EXPECT_TRUE(board_.GetLayer(0)->CanPlace(4, 11));
  board_.Resize(8, 12);  // the same size changes nothing
  EXPECT_EQ(TestTile::deleted, 2);
}

// The board draws its background, the decorations under the tiles, the
// tiles (or the deal while it runs), then the decorations over them.
TEST_F(TableBoardTest, DecorationsLieUnderAndOverTheTiles) {
  board_.SetBackground("felt.png");
  ExpectVec(board_.background.size, 1.0f, 1.0f);
  for (int32_t layer : {7, 2, 5}) {
    auto* deco = new table_test::TestDeco();
    deco->LoadImage("felt.png");
    deco->layer = layer;
    board_.AddDeco(deco);
  }
  board_.Add(1, 0, 0, 0);
  Device().ClearRecord();
  board_.Render(1);
  EXPECT_EQ(Drawn(), (V{"deco 2", "left 1", "bottom 1", "face 1", "deco 5", "deco 7"}));
  EXPECT_EQ(Device().Draws().size(), 7u) << "and the background first";
  auto deal = std::make_unique<tabletop::TableShuffle>();
  deal->showWaiting = true;
  deal->AddLast(board_.TileAt(0, 0), false);
  board_.SetShuffle(std::move(deal));
  Drawn().clear();
  board_.Render(1);
  EXPECT_EQ(Drawn(), (V{"deco 2", "flying 1", "deco 5", "deco 7"}));
  board_.Tick(0.01f);
  EXPECT_EQ(board_.GetShuffle(), nullptr) << "the board lets a finished deal go";
}

TEST_F(TableBoardTest, DecorationsAreFoundByTheirTurnedRectangle) {
  auto* deco = new tabletop::TableDeco();
  deco->LoadImage("left.png");  // 4 x 16 pixels: 0.005 x 0.02667
  deco->position = {0.5f, 0.5f};
  board_.AddDeco(deco);
  EXPECT_EQ(board_.FindDecoAt({0.504f, 0.52f}), deco);
  EXPECT_EQ(board_.FindDecoAt({0.52f, 0.504f}), nullptr);
  deco->SetRotation(1);
  EXPECT_EQ(board_.FindDecoAt({0.52f, 0.504f}), deco);
  EXPECT_EQ(board_.FindDecoAt({0.504f, 0.52f}), nullptr);
  // Adding again moves it behind its layer's others.
  auto* other = new tabletop::TableDeco();
  other->position = {0.5f, 0.5f};
  other->sprite.size = {0.1f, 0.1f};
  board_.AddDeco(other);
  board_.AddDeco(deco);
  EXPECT_EQ(board_.GetDecos(), (std::vector<tabletop::TableDeco*>{other, deco}));
  EXPECT_TRUE(board_.RemoveDeco(other));
  EXPECT_FALSE(board_.RemoveDeco(other));
  delete other;
}

// Stands in for the editor: records what the board passes on.
class RecordingEditor : public editor::EditorMain {
 public:
  bool OnMouseDown(int32_t button, const math::Vec2&) override {
    calls.push_back("down " + std::to_string(button));
    return true;
  }
  void OnMouseMove(const math::Vec2&, const math::Vec2&) override { calls.push_back("move"); }
  bool OnMouseWheel(int32_t delta) override {
    calls.push_back("wheel " + std::to_string(delta));
    return true;
  }
  bool OnKeyDown(int32_t key) override {
    calls.push_back("key " + std::to_string(key));
    return true;
  }
  void Tick(float) override { calls.push_back("tick"); }
  V calls;
};

struct Brush : editor::EditorBrush {
  void Render(const math::Vec2&, float) override {}
};

TEST_F(TableBoardTest, InputGoesToTheOpenEditorAndSavingDropsItsBrush) {
  board_.OnMouseDown(0, {0.1f, 0.1f});  // nothing open: nothing happens
  RecordingEditor editor;
  board_.editor = &editor;
  board_.OnMouseDown(1, {0.1f, 0.1f});
  board_.OnMouseMove({0.2f, 0.2f});
  board_.OnMouseWheel(-1);
  board_.OnKeyDown(65);
  board_.Tick(0.01f);
  EXPECT_EQ(editor.calls, (V{"down 1", "move", "wheel -1", "key 65", "tick"}));
  editor.SetBrush(new Brush());
  EXPECT_TRUE(board_.Save("board.lua"));
  EXPECT_EQ(editor.GetBrush(), nullptr);
  board_.editor = nullptr;
}

TEST_F(TableBoardTest, ValuesAreDealtEachUpToTheLimitBeforeThePoolStartsOver) {
  num::CRandom::Seed(17);
  tabletop::ValuePool pool(52, 1);
  std::set<int32_t> seen;
  for (int i = 0; i < 52; ++i) {
    const int32_t v = pool.Draw();
    ASSERT_TRUE(v >= 1 && v <= 52) << v;
    EXPECT_TRUE(seen.insert(v).second) << v << " twice";
  }
  EXPECT_EQ(pool.GetDrawn(), 52);
  // The 53rd draw starts over: the counts go back to 0 first.
  const int32_t next = pool.Draw();
  EXPECT_EQ(pool.GetDrawn(), 1);
  EXPECT_EQ(pool.GetCount(next), 1);
  // A value put back can come again before the others are used up.
  tabletop::ValuePool two(3, 2);
  for (int i = 0; i < 6; ++i) two.Draw();
  two.PutBack(2);
  EXPECT_EQ(two.GetCount(2), 1);
  EXPECT_EQ(two.Draw(), 2) << "the only value below its limit";
  two.PutBack(9);
  two.PutBack(0);
  EXPECT_EQ(two.GetDrawn(), 6);
  // The search starts at a value drawn from the C library's generator.
  num::CRandom::Seed(5);
  const int32_t start = num::CRandom::Next() % 52;
  num::CRandom::Seed(5);
  tabletop::ValuePool fresh(52, 1);
  EXPECT_EQ(fresh.Draw(), start + 1);
  tabletop::ValuePool empty(0, 1);
  EXPECT_EQ(empty.Draw(), 0);
}

TEST_F(TableBoardTest, ADealOfTilesThatDoNotFlyEndsAtOnceWithOneSound) {
  table_test::RecordingAudio sound;
  tabletop::TableShuffle deal;
  deal.soundName = "deal";
  deal.AddLast(board_.Add(1, 0, 0, 0), false);
  deal.AddLast(board_.Add(2, 0, 4, 0), false);
  deal.Start(0.0f, 0.0f, 1.0f);
  EXPECT_FALSE(deal.IsDone());
  deal.Tick(0.01f);
  EXPECT_TRUE(deal.IsDone());
  deal.Tick(0.01f);
  EXPECT_EQ(sound.played, V{"deal"});
  EXPECT_EQ(sound.volumes, std::vector<float>{1.0f});
  // Tiles not waiting in view are not drawn by the deal.
  Drawn().clear();
  deal.Render();
  EXPECT_TRUE(Drawn().empty());
}

// Tiles fly one at a time at the deal's speed; each arrival plays the
// sound, which waits for the last one to end unless it restarts.
TEST_F(TableBoardTest, DealtTilesFlyOneAfterAnotherAndEachArrivalSounds) {
  table_test::RecordingAudio sound;
  TestTile* first = board_.Add(1, 0, 0, 0);    // at (0.2, 0.1)
  TestTile* still = board_.Add(2, 0, 4, 0);
  TestTile* second = board_.Add(3, 0, 0, 4);   // at (0.2, 0.38)
  {
    tabletop::TableShuffle deal;
    deal.soundName = "deal";
    deal.AddLast(first, true);
    deal.AddLast(still, false);
    deal.AddLast(second, true);
    deal.AddFirst(nullptr, false);
    deal.Start(0.2f, 0.85f, 1.0f);
    EXPECT_EQ(deal.GetCurrent(), 1u) << "the first flying tile";
    ExpectVec(deal.GetNodes()[1].current, 0.2f, 0.85f);
    // A tile that does not fly lies in its place.
    ExpectVec(deal.GetNodes()[2].current, 0.4f, 0.1f);
    // 0.75 to go at 1 a second, 0.1 a tick.
    for (int i = 0; i < 2; ++i) deal.Tick(0.1f);
    ExpectVec(deal.GetNodes()[1].current, 0.2f, 0.65f);
    EXPECT_TRUE(deal.GetNodes()[1].shown);
    EXPECT_FALSE(deal.GetNodes()[3].shown);
    for (int i = 0; i < 4; ++i) deal.Tick(0.1f);
    ExpectVec(deal.GetNodes()[1].current, 0.2f, 0.25f);
    Drawn().clear();
    deal.Render();
    EXPECT_EQ(Drawn(), V{"flying 1"});
    deal.Tick(0.1f);
    EXPECT_FALSE(deal.ArrivedThisFrame());
    deal.Tick(0.1f);  // 0.05 left, within a step of its place: it arrives
    EXPECT_TRUE(deal.ArrivedThisFrame());
    ExpectVec(deal.GetNodes()[1].current, 0.2f, 0.1f);
    EXPECT_EQ(deal.GetCurrent(), 3u) << "over the tile that does not fly";
    EXPECT_EQ(sound.played.size(), 1u);
    // The second flies 0.47; its arrival finds the first sound still playing.
    for (int i = 0; i < 6; ++i) deal.Tick(0.1f);
    EXPECT_TRUE(deal.IsDone());
    EXPECT_EQ(sound.played.size(), 1u) << "it waits for the sound still playing";
    EXPECT_TRUE(sound.stopped.empty());
  }
  EXPECT_EQ(sound.stopped, std::vector<audio::ChannelHandle>{1}) << "the deal's end stops its sound";
  // With restart, each arrival cuts the sound before and plays again.
  sound.played.clear();
  sound.stopped.clear();
  tabletop::TableShuffle deal;
  deal.soundName = "deal";
  deal.restartSound = true;
  deal.AddLast(first, true);
  deal.AddLast(second, true);
  deal.Start(0.2f, 0.1f, 10.0f);
  deal.Tick(0.1f);
  deal.Tick(0.1f);
  EXPECT_TRUE(deal.IsDone());
  EXPECT_EQ(sound.played.size(), 2u);
  EXPECT_EQ(sound.stopped, std::vector<audio::ChannelHandle>{2});
}

}  // namespace
