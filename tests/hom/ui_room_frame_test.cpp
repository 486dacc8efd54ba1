// The room frame on the recording device: its layer (a marker, a parameter
// naming a layer or an item, the record's default), the fitting of the edge
// tiles to the framed span, its outer rectangle and hit test, the 14
// pieces' places as drawn, and the exit, drawn lit only while hovered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "gfx/gfx_fixture.h"
#include "hom/data/design_table.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/item/hom_item_instruction.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/room/hom_room.h"
#include "hom/ui/hom_room_frame.h"
#include "tools/png_file.h"
#include "ui/sprite_set.h"

namespace {

using hom::HOMRoomFrame;

// Positions in the engine are fractions of the screen. The tests divide pixel values by these two
// on the way in and multiply on the way out, so their numbers can be read as pixels.
constexpr float kW = 800.0f;
constexpr float kH = 600.0f;

// A room whose view is the test's rectangle (pixels).
class ViewRoom : public hom::HOMRoom {
 public:
  // Stands in for the room's own view, so a test moves the framed area by writing two fields.
  void GetViewBounds(math::Vec2& min, math::Vec2& max) override {
    min = viewMin;
    max = viewMax;
  }
  // By default the view runs from pixel 100,50 to 700,550, which is 600 wide and 500 high.
  math::Vec2 viewMin{100.0f / kW, 50.0f / kH};
  math::Vec2 viewMax{700.0f / kW, 550.0f / kH};
};

// A plain item of the room at a layer.
class Plain : public hom::HOMItem {
 public:
  // The base layer and home size are set along with the current ones, so both pairs agree from the
  // start.
  Plain(hom::HOMRoom* room, const std::string& name, int32_t layer, bool bounds) : HOMItem(room), bounds_(bounds) {
    Name = name;
    Layer = BaseLayer = layer;
    Size = HomeSize = {0.1f, 0.1f};
  }
  void Draw(const math::Vec2&, const math::Vec2&, float) override {}
  // Lets a test put an item in the room that the "bottom" layer rule must pass over.
  bool CountsForRoomBounds() const override { return bounds_; }

 private:
  bool bounds_;
};

struct Quad {
  float x, y, w, h;
};

// Draws a frame on the recording device and reads the result back in pixels. Table() writes the
// record, Add() fills the room and Frame() builds the frame from both, so they are called in that
// order.
class RoomFrameTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    util::ScreenMetrics::Instance().Update(800, 600);
    hom::DestroyDesignTables();
    ui::SpriteSet::Instance().Clear();
    // Real images are needed here, because the tile counts and the places of the pieces come from
    // the pictures' pixel sizes.
    ui::UISprite::SkipImageLoading = false;
    data_.Write("infos/items.lua", "Items = {}");
    Png("tl.png", 16, 16);
    Png("tr.png", 16, 16);
    Png("bl.png", 16, 16);
    Png("br.png", 16, 16);
    Png("left.png", 8, 64);
    Png("right.png", 8, 64);
    Png("top.png", 64, 8);
    Png("bottom.png", 64, 8);
    Png("midtop.png", 32, 8);
    Png("midbottom.png", 32, 8);
    Png("midleft.png", 8, 32);
    Png("midright.png", 8, 32);
    // The lit exit picture is twice as wide as the plain one, so drawing it at its own size would
    // show up as 64 instead of 32 pixels.
    Png("exit.png", 32, 16);
    Png("exit_over.png", 64, 16);
  }
  void TearDown() override {
    // The frame was given a pointer to the room, so it goes first.
    frame_.reset();
    room_.reset();
    ui::SpriteSet::Instance().Clear();
    hom::DestroyDesignTables();
    util::ScreenMetrics::Instance().Reset();
    RendererTest::TearDown();
  }
  void Png(const std::string& name, uint32_t w, uint32_t h) {
    // Plain white pixels; only the size of a picture matters to these tests.
    ASSERT_TRUE(tools::WritePng(name, std::vector<uint32_t>(w * h, 0xFFFFFFFFu), w, h)) << name;
  }
  // The frame table with one record "deco" made of the given fields.
  void Table(const std::string& fields) {
    // Each call writes the whole table anew and loads it, so only the last record counts for the
    // next Frame().
    data_.Write("infos/room_frame.lua", "RoomFrame = { { Name = 'deco', " + fields + " } }");
    hom::RoomFrameData::Instance()->Load();
  }
  static std::string AllPieces() {
    // Ends in a comma so that a test can append further fields directly.
    return "TopLeft = 'tl.png', TopRight = 'tr.png', BottomLeft = 'bl.png', BottomRight = 'br.png', "
           "Left = 'left.png', Right = 'right.png', Top = 'top.png', Bottom = 'bottom.png', "
           "MidTop = 'midtop.png', MidBottom = 'midbottom.png', MidLeft = 'midleft.png', MidRight = 'midright.png', ";
  }
  ViewRoom& Room() {
    // Made on first use and kept, so items added and frames set up afterwards share one room.
    if (!room_) room_ = std::make_unique<ViewRoom>();
    return *room_;
  }
  Plain* Add(const std::string& name, int32_t layer, bool bounds = true) {
    auto* item = new Plain(&Room(), name, layer, bounds);
    Room().GetItems().Add(item);
    return item;
  }
  HOMRoomFrame& Frame(const std::string& spec, bool ok = true) {
    // The previous frame is destroyed here, so a reference returned by an earlier call must not be
    // used after the next one.
    frame_ = std::make_unique<HOMRoomFrame>(&Room());
    EXPECT_EQ(frame_->Setup(spec), ok) << spec;
    return *frame_;
  }
  // Every quad drawn since the record was cleared, in pixels.
  std::vector<Quad> Quads() {
    std::vector<Quad> out;
    for (const auto& d : Device().Draws()) {
      // An indexed draw lists the four corners of a quad, an unindexed one its two triangles with
      // six vertices.
      const uint32_t per = d.indexed ? 4u : 6u;
      // Quads come out in drawing order, which the exit test uses by taking the last one. Vertices
      // that do not make up a full quad are passed over.
      for (uint32_t q = 0; q + per <= d.vertexCount; q += per) {
        // Starting beyond any real coordinate, the first vertex sets all four limits. Taking the
        // extremes makes the result independent of the order of the corners.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint32_t i = q; i < q + per; ++i) {
          x0 = std::min(x0, d.Vertex(i).x);
          y0 = std::min(y0, d.Vertex(i).y);
          x1 = std::max(x1, d.Vertex(i).x);
          y1 = std::max(y1, d.Vertex(i).y);
        }
        out.push_back({x0, y0, x1 - x0, y1 - y0});
      }
    }
    return out;
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  std::unique_ptr<ViewRoom> room_;
  std::unique_ptr<HOMRoomFrame> frame_;
};

TEST_F(RoomFrameTest, TheLayerComesFromAMarkerAParameterOrTheRecordsDefault) {
  struct Case {
    const char* spec;
    const char* defaultLayer;
    bool marker;
    int32_t layer;
    const char* why;
  };
  // The layers follow from the items added below. The vase at 20 gives 19. For "bottom", the wall
  // at 30 gives 29, as the cloud at 40 does not count for the bounds. For "top", the bird at 3
  // gives 2, although it does not count either.
  const Case cases[] = {
      {"deco[5]", "", false, 5, "a number is the layer"},
      {"deco[vase]", "", false, 19, "an item's name: one below its layer"},
      {"deco[5]", "bottom", true, 7, "a marker wins over the parameter"},
      {"deco", "bottom", true, 7, "a marker wins over the default"},
      {"deco", "bottom", false, 29, "bottom: one below the highest layer counting for the bounds"},
      {"deco", "top", false, 2, "anything else: one below the lowest layer of all"},
      {"deco", "", false, -1, "no default: the layer stays unset"},
  };
  for (const Case& c : cases) {
    // A fresh room for every case, otherwise a marker from an earlier case would win in the later
    // ones too.
    room_.reset();
    Table(std::string("DefaultLayer = '") + c.defaultLayer + "'");
    Add("vase", 20);
    Add("wall", 30);
    Add("cloud", 40, false);
    Add("bird", 3, false);
    if (c.marker) {
      auto* marker = new hom::HOMRoomFrameMarker(&Room());
      marker->Name = "marker";
      marker->Layer = 7;
      Room().GetItems().Add(marker);
    }
    EXPECT_EQ(Frame(c.spec).GetLayer(), c.layer) << c.why;
  }
  // An empty text and a name with no record are both refused, even when a layer is given with the
  // name.
  Frame("", false);
  Frame("nothing[3]", false);
}

TEST_F(RoomFrameTest, EdgeTilesAreFittedToTheSpanAndTheBorderWidensTheOuterRectangle) {
  // The view 100 pixels high: left tiles of 32 repeat 3 times, 100/3 each.
  Room().viewMin = {100.0f / kW, 200.0f / kH};
  Room().viewMax = {700.0f / kW, 300.0f / kH};
  Png("tall.png", 8, 32);
  Png("huge.png", 8, 256);
  Table("Left = 'tall.png', Right = 'huge.png', Top = 'top.png'");
  HOMRoomFrame& f = Frame("deco");
  // 100 / 32 is 3.125, cut to three whole tiles, and each is stretched from 32 to 33.3 pixels so
  // that they meet without a gap.
  EXPECT_NEAR(f.GetSprite(HOMRoomFrame::kLeft).size.y * kH, 100.0f / 3.0f, 0.01f);
  // 100 / 256 would give no tile at all, so the count is at least one and the tile shrinks to the
  // span.
  EXPECT_NEAR(f.GetSprite(HOMRoomFrame::kRight).size.y * kH, 100.0f, 0.01f) << "a tile longer than the span fills it";
  EXPECT_NEAR(f.GetSprite(HOMRoomFrame::kTop).size.x * kW, 600.0f / 9.0f, 0.01f) << "600 / 64 gives 9 tiles";
  math::Vec2 min, max;
  f.GetOuterRect(min, max);
  EXPECT_FLOAT_EQ(min.x, Room().viewMin.x) << "border 0: the outer rectangle is the view";
  EXPECT_FLOAT_EQ(max.y, Room().viewMax.y);

  Table("BorderX = 10, BorderY = 20, Left = 'tall.png'");
  HOMRoomFrame& wide = Frame("deco");
  // The span is 100 + 2 x 20 = 140 pixels; 140 / 32 is 4.375, so four tiles of 35 pixels.
  EXPECT_NEAR(wide.GetSprite(HOMRoomFrame::kLeft).size.y * kH, 140.0f / 4.0f, 0.01f) << "the span takes both borders";
  wide.GetOuterRect(min, max);
  EXPECT_NEAR(min.x * kW, 90.0f, 0.01f);
  EXPECT_NEAR(max.x * kW, 710.0f, 0.01f);
  EXPECT_NEAR(min.y * kH, 180.0f, 0.01f);
  EXPECT_NEAR(max.y * kH, 320.0f, 0.01f);
  // For the hit test the view keeps its size and is shifted by the border, to 90 to 690 across and
  // 220 to 320 down. So 95 lies inside, 695 outside, and 315 inside although the view itself ends
  // at 300.
  EXPECT_TRUE(wide.HitTest({95.0f / kW, 250.0f / kH})) << "the test rectangle moves left by the border";
  EXPECT_FALSE(wide.HitTest({695.0f / kW, 250.0f / kH}));
  EXPECT_TRUE(wide.HitTest({300.0f / kW, 315.0f / kH})) << "and down by it";

  Table("BorderX = -10, CornerOffsetX = 4");
  Frame("deco").GetOuterRect(min, max);
  // The border of -10 is 6 past the corner offset of 4, and the rectangle grows by that 6 on both
  // sides: 100 - 6 = 94 and 700 + 6 = 706.
  EXPECT_NEAR(min.x * kW, 94.0f, 0.01f) << "a negative border past the corner offset grows it by the difference";
  EXPECT_NEAR(max.x * kW, 706.0f, 0.01f);
}

// Builds the full list of expected rectangles by hand from the view, borders, corner offsets and
// picture sizes, then pairs it one to one with what was drawn.
TEST_F(RoomFrameTest, ThePiecesAreDrawnWhereTheTableOfPlacesPutsThem) {
  Table(AllPieces() + "BorderX = 10, BorderY = 20, CornerOffsetX = 4, CornerOffsetY = 6");
  HOMRoomFrame& f = Frame("deco");
  Device().ClearRecord();
  f.Render({0.0f, 0.0f}, 1.0f);

  const float minx = 100, miny = 50, maxx = 700, maxy = 550, bx = 10, by = 20, cx = 4, cy = 6;
  // Tile counts are cut, not rounded: 540 / 64 is 8.4 and gives 8, and 620 / 64 is 9.7 and still
  // gives 9. The tiles are then 67.5 and about 68.9 pixels long.
  const float th = 540.0f / 8.0f;  // 64-pixel tiles over 500 + 2 x 20
  const float tw = 620.0f / 9.0f;  // 64-pixel tiles over 600 + 2 x 10
  std::vector<Quad> want;
  // Starting one tile down, the left edge runs from 117.5 to 522.5 in seven tiles, while the right
  // edge starts at 50 and has eight. The 0.01 keeps a rounding error in the sum from adding a tile
  // at the very end.
  for (float y = miny + th; y < maxy - 0.01f; y += th) want.push_back({minx - bx, y, 8, th});
  for (float y = miny; y < maxy - 0.01f; y += th) want.push_back({maxx - 8 + bx, y, 8, th});
  for (float x = minx; x < maxx - 0.01f; x += tw) want.push_back({x, miny - by, tw, 8});
  for (float x = minx; x < maxx - 0.01f; x += tw) want.push_back({x, maxy - 8 + by, tw, 8});
  // The four middle pieces are centred on the view along their edge and pushed outward by the
  // border across it.
  want.push_back({(maxx + minx - 32) * 0.5f, miny - by, 32, 8});
  want.push_back({(maxx + minx - 32) * 0.5f, maxy - 8 + by, 32, 8});
  want.push_back({minx - bx, (maxy + miny - 32) * 0.5f, 8, 32});
  want.push_back({maxx - 8 + bx, (maxy + miny - 32) * 0.5f, 8, 32});
  // The corner offset moves a corner inward and the border moves it outward: the top-left one
  // lands at 100 + 4 - 10 = 94 and 50 + 6 - 20 = 36.
  want.push_back({minx + cx - bx, miny + cy - by, 16, 16});
  want.push_back({maxx - 16 - cx + bx, miny + cy - by, 16, 16});
  want.push_back({minx + cx - bx, maxy - 16 - cy + by, 16, 16});
  want.push_back({maxx - 16 - cx + bx, maxy - 16 - cy + by, 16, 16});
  EXPECT_EQ(want.size(), 7u + 8u + 9u + 9u + 8u) << "the left edge starts one tile down";

  std::vector<Quad> got = Quads();
  // Equal counts plus the erasing below make the match one to one, so neither a piece drawn twice
  // nor an extra one can pass.
  ASSERT_EQ(got.size(), want.size());
  for (const Quad& w : want) {
    // Half a pixel and a little more is allowed, as drawn places may be snapped to whole pixels.
    const auto hit = std::find_if(got.begin(), got.end(), [&](const Quad& g) {
      return std::fabs(g.x - w.x) < 0.6f && std::fabs(g.y - w.y) < 0.6f && std::fabs(g.w - w.w) < 0.6f &&
             std::fabs(g.h - w.h) < 0.6f;
    });
    EXPECT_NE(hit, got.end()) << "no piece at " << w.x << "," << w.y << " " << w.w << "x" << w.h;
    if (hit != got.end()) got.erase(hit);
  }

  // Moved by the draw position, offset and scaled.
  Device().ClearRecord();
  // The top-left corner is expected at (200 + 4 - 10 - 50) x 0.5 = 72 across and (100 + 6 - 20) x
  // 0.5 = 43 down, 8 pixels wide instead of 16.
  f.DrawAt({200.0f / kW, 100.0f / kH}, {50.0f / kW, 0.0f}, 0.5f);
  bool corner = false;
  for (const Quad& q : Quads())
    corner |= std::fabs(q.x - (200 + cx - bx - 50) * 0.5f) < 0.6f && std::fabs(q.y - (100 + cy - by) * 0.5f) < 0.6f &&
              std::fabs(q.w - 8.0f) < 0.6f;
  EXPECT_TRUE(corner) << "the top-left corner at (draw position - offset) x scale, half its size";
  math::Vec2 min, max;
  // DrawAt() draws at another place only for the one call; a view rectangle left at 200 would put
  // the next plain Render() in the wrong spot.
  f.GetViewRect(min, max);
  EXPECT_FLOAT_EQ(min.x, 100.0f / kW) << "the view rectangle is restored";
}

TEST_F(RoomFrameTest, TheExitIsMadeAtItsAlignmentAndLitOnlyWhileHovered) {
  Add("wall", 30);
  Add("cup", 12);
  Table("ExitName = 'way_back', ExitImage = 'exit.png', ExitOverImage = 'exit_over.png', "
        "ExitAlignment = 'center', ExitOffsetX = 4, ExitOffsetY = 10");
  HOMRoomFrame& f = Frame("deco");
  hom::HOMItem* exit = f.GetExitItem();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit, Room().FindItem("way_back")) << "a click mask of the room";
  // The cup at 12 is the lowest item, so the exit goes to 11.
  EXPECT_EQ(exit->Layer, 11) << "one below the lowest layer of the room's items";
  // Centred, (100 + 700 - 32) / 2 = 384, and the offset of 4 makes it 388.
  EXPECT_NEAR(exit->Position.x * kW, (100 + 700 - 32) * 0.5f + 4, 0.6f);
  EXPECT_NEAR(exit->Position.y * kH, 50 + 10, 0.6f);

  // Draws the frame afresh and measures the last quad, which is the exit since it is drawn after
  // the other pieces. The result is -1 when nothing was drawn.
  auto exitWidth = [&]() {
    Device().ClearRecord();
    f.Render({0.0f, 0.0f}, 1.0f);
    std::vector<Quad> quads = Quads();
    return quads.empty() ? -1.0f : quads.back().w;
  };
  const auto& resources = Device().Resources();
  (void)resources;
  EXPECT_NEAR(exitWidth(), 32.0f, 0.6f) << "drawn at the exit item's size";
  // The two pictures are told apart by the texture of the last draw, because their drawn sizes are
  // equal.
  const uint32_t plain = Device().Draws().back().state.texture[0];
  Room().SetHoveredItem(0, exit);
  EXPECT_NEAR(exitWidth(), 32.0f, 0.6f) << "the lit picture at the item's size too";
  EXPECT_NE(Device().Draws().back().state.texture[0], plain) << "the cursor picture while hovered";
  Room().SetHoveredItem(0, nullptr);
  // Called for its redraw only, so that the record read on the next line is that of the unhovered
  // exit.
  exitWidth();
  EXPECT_EQ(Device().Draws().back().state.texture[0], plain) << "back to the plain picture";

  Table("ExitName = 'cup', ExitImage = 'exit.png'");
  // With a cup already in the room, no new item is made for the exit.
  EXPECT_EQ(Frame("deco").GetExitItem(), Room().FindItem("cup")) << "an item of that name is the exit";

  testing_util::LogCapture log;
  Table("ExitName = 'gone', ExitImage = 'exit.png', ExitAlignment = 'left'");
  HOMRoomFrame& left = Frame("deco");
  ASSERT_NE(left.GetExitItem(), nullptr);
  EXPECT_NEAR(left.GetExitItem()->Position.x * kW, 100.0f, 0.6f) << "left: at the view's left";
  EXPECT_EQ(left.GetAlignment(), HOMRoomFrame::kAlignLeft);
  // Needed because the room outlives the frame: an exit left behind would be found by name later.
  left.Clear();
  EXPECT_EQ(Room().FindItem("gone"), nullptr) << "clearing takes the exit out of the room";

  // Any other alignment, or none, puts the exit at the right; the words
  // are taken whatever their case.
  for (const char* alignment : {"", "middle", "LEFT"}) {
    SCOPED_TRACE(alignment);
    Table(std::string("ExitName = 'odd', ExitImage = 'exit.png', ExitAlignment = '") + alignment + "'");
    HOMRoomFrame& odd = Frame("deco");
    ASSERT_NE(odd.GetExitItem(), nullptr);
    const bool isLeft = std::string(alignment) == "LEFT";
    EXPECT_EQ(odd.GetAlignment(), isLeft ? HOMRoomFrame::kAlignLeft : HOMRoomFrame::kAlignRight);
    // A picture 32 pixels wide ends at the view's right side when it starts at 700 - 32 = 668.
    EXPECT_NEAR(odd.GetExitItem()->Position.x * kW, isLeft ? 100.0f : 700.0f - 32.0f, 0.6f);
    // Each round uses the same name, so the exit is removed here; otherwise the next round would
    // find it in the room and take it over instead of placing a new one.
    odd.Clear();
  }
}

}  // namespace
