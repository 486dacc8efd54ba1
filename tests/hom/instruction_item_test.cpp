// Scene layers that are instructions: axes give pivots, hit positions and
// areas attach points, waypoint layers set the depth of waypoint groups,
// hotspot layers give masks; each is gone after the room's first tick,
// errors or not, while the frame marker stays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/play/item/hom_item_instruction.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;


// Turns short Lua layer lists into rooms, lets the instruction layers act on their targets, then
// reads the traces they leave: a pivot, attached points, a depth value or a log line. Scene writes
// the room table and the room file, TestRoom loads them, and Points reads attached points back in
// room terms. Tests that need a target moved beforehand build the items by hand and set off the
// resolving themselves, through Tick or ResolveLinks. Layer files use pixels while a running room
// uses fractions of kW and kH, so expected values are divided by them.
class InstructionItemTest : public RoomTest {
 protected:
  // Only plate and lid get item records; the box of the axis test has none and still receives its
  // pivot.
  void SetUp() override {
    RoomTest::SetUp();
    // Area points land only where the target is hit: it must be in play.
    Write("infos/items.lua", R"(Items = {
      { Name = "plate", IsVisible = true, IsActive = true },
      { Name = "lid", IsVisible = true, IsActive = true } })");
  }
  // The room "desk" of the layers.
  void Scene(const std::string& layers, const std::string& room = "desk") {
    // The table's File entry and the path written below are built from the same room name and must
    // stay in step, or the load finds no layers.
    Rooms("{ Name = '" + room + "', File = 'rooms/" + room + ".lua' }");
    Write("rooms/" + room + ".lua", "Info = { Width = 1366, Height = 768 }\nLayers = {" + layers + "}");
  }
  // Attached points are stored relative to the item, so Position is added to compare them in room
  // terms even after the item has moved.
  static std::vector<math::Vec2> Points(const hom::HOMItem* item) {
    std::vector<math::Vec2> out;
    for (const auto& p : item->AttachedPoints) out.push_back(item->Position + p.local);
    return out;
  }
};

// The axis names its targets in one list joined by plus signs. The unknown ghost in it costs a log
// line but does not stop lid and box from being served.
TEST_F(InstructionItemTest, AnAxisGivesEveryNamedItemThePivotOfItsCentre) {
  Scene(R"(
      { Name = "lid[test]", X = 100, Y = 100, Width = 200, Height = 100, LayerID = 5 },
      { Name = "box[test]", X = 400, Y = 300, Width = 100, Height = 100, LayerID = 6 },
      { Name = "hinge[axis:lid+box+ghost]", X = 140, Y = 180, Width = 20, Height = 40, LayerID = 1 })");
  TestRoom room;
  LogCapture log;
  ASSERT_TRUE(room.Load("desk"));
  // The axis box starts at 140, 180 and is 20 by 40 pixels, so its centre is 140 + 10 = 150 and
  // 180 + 20 = 200.
  const math::Vec2 centre(150.0f / kW, 200.0f / kH);
  for (const char* name : {"lid", "box"}) {
    hom::HOMItem* item = room.FindItem(name);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->HasPivot) << name;
    EXPECT_NEAR(item->Pivot.x, centre.x, 1e-5f) << name;
    EXPECT_NEAR(item->Pivot.y, centre.y, 1e-5f) << name;
  }
  EXPECT_TRUE(log.Contains("Could not apply axis to nonexistant item 'ghost' !!", MSG_BADDATA));
  // Load alone has resolved the axis here: it already sits among the removed items without any
  // Tick, and it keeps no saved state.
  hom::HOMItem* axis = room.GetRemovedItems().FindByName("hinge");
  ASSERT_NE(axis, nullptr);
  EXPECT_TRUE(axis->Deleted);
  EXPECT_FALSE(axis->SavesState);
  EXPECT_EQ(room.FindItem("hinge"), nullptr);
}

TEST_F(InstructionItemTest, ATargetMovedBeforeTheAxisResolvesKeepsTheAxisCentreInRoomTerms) {
  TestRoom room;
  // The lid's home is 0.1, 0.1; changing Position afterwards leaves that home alone, and the
  // difference is the displacement the pivot must allow for.
  TestItem* lid = AddItem(room, "lid", 5, {0.1f, 0.1f}, {0.2f, 0.2f});
  lid->Position = {0.15f, 0.05f};  // moved by (0.05, -0.05)
  auto* axis = new hom::HOMItemAxis(&room);
  axis->Init("hinge", "", 0, 0, 0, 0, 1, "lid");
  // Init got zeros for the rectangle, so home place and size are set directly in room fractions:
  // the centre is 0.2 + 0.1 / 2 = 0.25 on both axes.
  axis->HomePosition = {0.2f, 0.2f};
  axis->HomeSize = {0.1f, 0.1f};
  room.GetItems().Add(axis);
  axis->Tick(0.0f);  // a room that did not resolve links: the first tick does
  EXPECT_TRUE(axis->Deleted);
  // The pivot is kept in the target's home terms, so the displacement is taken off: 0.25 - 0.05 =
  // 0.20 across and 0.25 + 0.05 = 0.30 down. Adding the displacement again gives the axis centre.
  EXPECT_NEAR(lid->Pivot.x, 0.25f - 0.05f, 1e-6f);
  EXPECT_NEAR(lid->Pivot.y, 0.25f + 0.05f, 1e-6f);
}

TEST_F(InstructionItemTest, HitAreasAttachAGridOfAtLeastTenPixelsAndAPointOtherwise) {
  struct Case {
    // The text starts inside the layer's Name string and brings that string's closing quote
    // itself; the test supplies what stands before and after it.
    const char* layer;
    size_t points;
    float stepX, stepY;  // pixels
  };
  // The step is a tenth of the side but at least 10 pixels, with points on both edges. A side of
  // 100 gives 11 points, a side of 40 gives 5 instead of 11, and a side of 300 gives 11 points 30
  // apart. The hitpos layer has a size too, yet attaches one point.
  const Case cases[] = {
      {"pad[hitarea:plate]\", X = 100, Y = 100, Width = 100, Height = 40", 11 * 5, 10.0f, 10.0f},
      {"pad[hitarea:plate]\", X = 100, Y = 100, Width = 300, Height = 300", 11 * 11, 30.0f, 30.0f},
      {"pad[hitarea:plate]\", X = 100, Y = 100, Width = 0, Height = 0", 1, 0.0f, 0.0f},
      {"pad[hitpos:plate]\", X = 100, Y = 100, Width = 100, Height = 40", 1, 0.0f, 0.0f},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own room name, desk1 to desk4, and so its own layer file.
    const std::string name = "desk" + std::to_string(++n);
    // The plate covers 50 to 550 pixels both ways, so even the largest grid, from 100 to 400, lies
    // on it and loses no point.
    Scene(std::string(R"({ Name = "plate[test]", X = 50, Y = 50, Width = 500, Height = 500, LayerID = 5 },
        { Name = ")") + c.layer + ", LayerID = 1 }", name);
    TestRoom room;
    ASSERT_TRUE(room.Load(name));
    hom::HOMItem* plate = room.FindItem("plate");
    ASSERT_NE(plate, nullptr);
    const std::vector<math::Vec2> points = Points(plate);
    // This has to stop the case on a mismatch, because the lines below index the first, second and
    // twelfth point.
    ASSERT_EQ(points.size(), c.points) << c.layer;
    EXPECT_NEAR(points.front().x, 100.0f / kW, 1e-5f) << "the first at the top-left corner: " << c.layer;
    EXPECT_NEAR(points.front().y, 100.0f / kH, 1e-5f) << c.layer;
    if (c.points > 1) {
      EXPECT_NEAR(points[1].x - points[0].x, c.stepX / kW, 1e-5f) << c.layer;
      const size_t row = 11;  // eleven points a row in both grids
      EXPECT_NEAR(points[row].y - points[0].y, c.stepY / kH, 1e-5f) << c.layer;
    }
  }
}

TEST_F(InstructionItemTest, AHitPositionFollowsATargetMovedBeforeItResolves) {
  TestRoom room;
  TestItem* plate = AddItem(room, "plate", 5, {0.1f, 0.1f}, {0.5f, 0.5f});
  // The plate moves right by 0.1 from its home, so a hit position whose home is 0.3, 0.3 must land
  // at 0.4, 0.3.
  plate->Position = {0.2f, 0.1f};
  auto* pos = new hom::HOMItemHitPos(&room, false);
  pos->Init("pad", "plate", 0, 0, 0, 0, 1, "");
  EXPECT_EQ(pos->target, "plate") << "the image names the target without a parameter";
  pos->HomePosition = {0.3f, 0.3f};
  room.GetItems().Add(pos);
  pos->ResolveLinks();
  const std::vector<math::Vec2> points = Points(plate);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].x, 0.4f, 1e-6f);
  EXPECT_NEAR(points[0].y, 0.3f, 1e-6f);

  LogCapture log;
  // Built with true this time, the instruction still reports itself as hitpos, and a missing
  // target deletes it just as success would.
  auto* lost = new hom::HOMItemHitPos(&room, true);
  lost->Init("pad2", "", 0, 0, 10, 10, 1, "ghost");
  room.GetItems().Add(lost);
  lost->ResolveLinks();
  EXPECT_TRUE(log.Contains("Could not apply hitpos to nonexistant item 'ghost' !!", MSG_BADDATA));
  EXPECT_TRUE(lost->Deleted);
}

TEST_F(InstructionItemTest, WaypointLayersSetTheDepthOfOneGroupOrAllAndIgnoreZero) {
  struct Case {
    const char* text;
    // Groups are written from 1 in the layer's parameter but keyed from 0, so "3" sets key 2. Key
    // -1 holds the entry for all groups, and -2 matches none of the keys asked for below.
    int32_t key;  // the entry set, -2 for none
  };
  const Case cases[] = {{"3", 2}, {"1", 0}, {"all", -1}, {"ALL", -1}, {"0", -2}, {"-4", -2}};
  for (const Case& c : cases) {
    TestRoom room;
    hom::HOMItemWaypointLayer item(&room);
    item.Init("depth", "", 0, 0, 0, 0, 42, c.text);
    EXPECT_TRUE(item.Deleted) << c.text;
    for (int32_t key : {-1, 0, 2}) {
      // The layer number 42 is the depth that gets stored, and -7 is the fallback returned when no
      // entry answers. For "3", key 2 gives 42 while -1 and 0 give -7.
      const int32_t expected = key == c.key ? 42 : -7;
      // An "all" entry answers for every group.
      const int32_t answer = room.GetWaypointValue(key, -7);
      EXPECT_EQ(answer, c.key == -1 ? 42 : expected) << c.text << " key " << key;
    }
  }
}

TEST_F(InstructionItemTest, EveryInstructionIsGoneAfterTheFirstTickButTheFrameMarkerStays) {
  Scene(R"(
      { Name = "lid[test]", X = 100, Y = 100, Width = 200, Height = 100, LayerID = 5 },
      { Name = "a[axis:lid]", X = 140, Y = 180, Width = 20, Height = 40, LayerID = 1 },
      { Name = "b[axis:nobody]", X = 140, Y = 180, Width = 20, Height = 40, LayerID = 1 },
      { Name = "c[hitpos:lid]", X = 140, Y = 180, Width = 20, Height = 40, LayerID = 1 },
      { Name = "d[hitarea:nobody]", X = 140, Y = 180, Width = 20, Height = 40, LayerID = 1 },
      { Name = "e[waypointlayer:2]", X = 0, Y = 0, Width = 1, Height = 1, LayerID = 3 },
      { Name = "f[hotspot:lid]", Image = "no_such_mask", X = 0, Y = 0, Width = 1, Height = 1, LayerID = 1 },
      { Name = "g[hotspot]", X = 0, Y = 0, Width = 1, Height = 1, LayerID = 1 },
      { Name = "h[hotspot:nobody]", X = 0, Y = 0, Width = 1, Height = 1, LayerID = 1 },
      { Name = "frame[frame:brass]", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 0 })");
  TestRoom room;
  // The capture starts before Load, so it holds the messages of both the load and the first tick.
  LogCapture log;
  ASSERT_TRUE(room.Load("desk"));
  // Asked before the tick: group 2 of layer e is key 1, and its LayerID 3 is already the stored
  // depth.
  EXPECT_EQ(room.GetWaypointValue(1, -7), 3);
  room.Tick(0.0f);
  // Ten layers went in; the eight instructions a to h are gone and lid and frame are left.
  EXPECT_EQ(Names(room.GetItems()).size(), 2u);
  EXPECT_NE(room.FindItem("lid"), nullptr);
  hom::HOMItem* frame = room.FindItem("frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTypeName(), "framemarker");
  EXPECT_TRUE(log.Contains("f: hotspot mask's sprite does not exist: no_such_mask", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("g: hotspot layer did not specify target item name!!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("h: hotspot layer could not find target item 'nobody' !!", MSG_BADDATA));
  // The room frame is asked for by the marker's parameter.
  EXPECT_TRUE(log.Contains("Failed to load room frame brass", MSG_WARNING));
}

}  // namespace

}  // namespace room_test
