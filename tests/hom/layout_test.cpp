// Room layouts: the file in both directions and its screen mapping, the
// waypoint, link, path and volume queries, layered items and item links,
// and the debug drawing's colours.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/log_capture.h"
#include "core/state_cache.h"
#include "gfx/dd_man.h"
#include "hom/data/presentation_data.h"
#include "hom/play/room/hom_layout.h"
#include "room_fixture.h"
#include "ui/fonts/font_manager.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// Fixture for tests that send a layout through a script file under the temporary root or draw it
// into the global debug queues. Those queues are singletons that outlive a test, so they are
// emptied on both sides of each one; a leftover shape or text would shift the counts and indices
// the drawing tests rely on.
class LayoutTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    dd::DdMan::Instance().Clear();
    FontManager::Instance().ClearDebugTexts();
  }
  // Undoes SetUp in reverse: the queues are emptied before the base fixture is torn down.
  void TearDown() override {
    dd::DdMan::Instance().Clear();
    FontManager::Instance().ClearDebugTexts();
    RoomTest::TearDown();
  }
  // Loads the text as a layout file on a screen of the given size.
  bool LoadText(hom::HOMLayout& layout, const std::string& text, uint32_t w = 1366, uint32_t h = 768) {
    // The screen size has to be set before Load, because positions are mapped to the current
    // screen while the file is read.
    util::ScreenMetrics::Instance().Update(w, h);
    Write("layouts/test.lua", text);
    // Tests rewrite this same path with new text, sometimes several times in one test, so the
    // cached script is reloaded before the layout asks for it.
    script::StateCache::Instance().Reload("layouts/test.lua");
    return layout.Load("layouts/test.lua");
  }
  // Returns the whole file under the root as one string. A file that cannot be opened gives an
  // empty string, so a later search in it fails instead of the read.
  std::string ReadBack(const std::string& name) {
    std::ifstream in(root_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Nearly every record stands for one load rule, and the counts expected below depend on them. No
// waypoint states UID 6 or 7, yet links and paths name them: they exist only because the loader
// numbers the two Pos-only waypoints that way.
constexpr const char* kWritten = R"(
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 5, Pos = { 0.0, 0.25 }, Type = 1, Layer = 0, Tag = "door" },
  { Pos = { 0.5, 0.5 }, Tag = "DOOR", Layer = 7, Radius = 0.1 },
  { UID = 3, Pos = { 0.2, 0.5 }, Type = 2, Alignment = 1, CustomType = 4 },
  { Pos = { 0.9, 0.9 } },
  "not a table",
}
Links = {
  { LinkFrom = 5, LinkTo = 6, OneWay = 1 },
  { LinkFrom = 3, LinkTo = 3 },
  { LinkFrom = 5, LinkTo = 99 },
  { LinkFrom = 0, LinkTo = 3 },
  { LinkFrom = 3, LinkTo = 7, IsTagged = true },
}
Paths = {
  { 3, 3 },
  { Linear = 1, PathPoints = { 5, 6, 6, 42, 3.7 } },
}
Volumes = {
  { From = { 0.8, 0.9 }, To = { 0.1, 0.2 }, Type = 3 },
  { From = { 0.4, 0.4 }, To = { 0.4, 0.4 } },
}
)";

TEST_F(LayoutTest, LoadReadsTheRecordsWithTheirDefaultsAndDropsWhatCannotStand) {
  hom::HOMLayout layout(nullptr, false);
  LogCapture log;
  ASSERT_TRUE(LoadText(layout, kWritten));
  const auto& w = layout.GetWaypointRecords();
  // Five entries leave four records, as the string among them is passed over without failing the
  // load.
  ASSERT_EQ(w.size(), 4u);
  // UIDs 5, none, 3, none give 5, 6, 3, 7.
  EXPECT_EQ(w[0]->UID, 5u);
  EXPECT_EQ(w[1]->UID, 6u);
  // Numbering runs on from the highest UID, not from the last one read: this 3 does not pull the
  // next waypoint back to 4.
  EXPECT_EQ(w[2]->UID, 3u);
  EXPECT_EQ(w[3]->UID, 7u);
  EXPECT_EQ(layout.GetHighestUID(), 7u);
  EXPECT_EQ(w[0]->Layer, -1);  // Layer 0 does not survive a load
  EXPECT_EQ(w[1]->Layer, 7);
  EXPECT_EQ(w[3]->Layer, -1);
  EXPECT_EQ(w[2]->Alignment, 1);
  EXPECT_EQ(w[2]->CustomType, 4);
  EXPECT_EQ(w[3]->CustomType, -1);
  EXPECT_FLOAT_EQ(w[1]->Radius, 0.1f);
  // Tags differing only in case: the later waypoint loses its tag.
  EXPECT_EQ(w[0]->Tag, "door");
  EXPECT_TRUE(w[1]->Tag.empty());
  // The message shows UID 0 because the record states none and its tag is checked before the
  // waypoint is numbered 6.
  EXPECT_TRUE(log.Contains("Duplicate tag 'DOOR' found on waypoint UID: 0"));
  EXPECT_EQ(layout.FindWaypointByTag("DoOr", false), w[0]);

  // Links: the same UID twice and an unknown UID are reported, a zero UID
  // is skipped quietly.
  ASSERT_EQ(layout.GetLinkRecords().size(), 2u);
  // Of five links only 5 to 6 and 3 to 7 survive, in file order, so index 0 carries the OneWay
  // flag and index 1 the IsTagged flag.
  EXPECT_TRUE(layout.GetLinkRecords()[0]->oneWay);
  EXPECT_TRUE(layout.GetLinkRecords()[1]->tagged);
  EXPECT_TRUE(log.Contains("Could not load links 3, 3 from layout layouts/test.lua !!!"));
  EXPECT_TRUE(log.Contains("Could not load links 5, 99 from layout layouts/test.lua !!!"));
  EXPECT_FALSE(log.Contains("Could not load links 0, 3"));

  // The bare {3, 3} holds one waypoint and is dropped; the other keeps
  // 5, 6 and 3 (3.7 truncated), its flag and a straight curve.
  ASSERT_EQ(layout.GetPathRecords().size(), 1u);
  const hom::HOMLayout::Path* path = layout.GetPathRecords()[0];
  // Five path points leave three waypoints: the second 6 repeats one already in the path, and 42
  // names no waypoint.
  ASSERT_EQ(path->waypoints.size(), 3u);
  EXPECT_EQ(path->waypoints[2]->UID, 3u);
  EXPECT_TRUE(path->Linear);
  // Loading also builds the curve, so no separate rebuild is needed. Kind 2 goes with the Linear
  // flag; a path without it gets kind 0.
  ASSERT_NE(path->curve, nullptr);
  EXPECT_EQ(path->curve->kind, 2);

  // Swapped corners are put in order; a volume of no size is dropped.
  ASSERT_EQ(layout.GetVolumeRecords().size(), 1u);
  // Corners are ordered on each axis: From (0.8, 0.9) and To (0.1, 0.2) become From (0.1, 0.2) and
  // To (0.8, 0.9).
  EXPECT_FLOAT_EQ(layout.GetVolumeRecords()[0]->From.x, 0.1f);
  EXPECT_FLOAT_EQ(layout.GetVolumeRecords()[0]->To.y, 0.9f);
}

TEST_F(LayoutTest, PositionsWrittenForAnotherScreenKeepTheirPixelSizeAndStayCentred) {
  hom::HOMLayout layout(nullptr, false);
  ASSERT_TRUE(LoadText(layout, kWritten, 1366, 768));
  EXPECT_FLOAT_EQ(layout.GetWaypointRecords()[0]->Pos.x, 0.0f);
  // Loading into the same object replaces its records, so index 0 is the door waypoint of the new
  // load.
  ASSERT_TRUE(LoadText(layout, kWritten, 1024, 768));
  const float sx = 1366.0f * (1.0f / 1024.0f);
  // With sx about 1.334, x = 0 becomes about -0.167. That is 171 pixels left of a 1024 pixel
  // screen, half of the 342 pixels by which the old screen was wider.
  EXPECT_FLOAT_EQ(layout.GetWaypointRecords()[0]->Pos.x, (1.0f - sx) * 0.5f);
  EXPECT_LT(layout.GetWaypointRecords()[0]->Pos.x, 0.0f);
  // Both screens are 768 high, so y comes through unchanged.
  EXPECT_FLOAT_EQ(layout.GetWaypointRecords()[0]->Pos.y, 0.25f);
  // A file without settings is never mapped.
  ASSERT_TRUE(LoadText(layout, "Waypoints = { { Pos = { 0.0, 0.25 } } }", 1024, 768));
  EXPECT_FLOAT_EQ(layout.GetWaypointRecords()[0]->Pos.x, 0.0f);
  // OrigWidth 0 marks a layout without settings, even though this object has loaded files with
  // settings before.
  EXPECT_EQ(layout.OrigWidth, 0);
}

TEST_F(LayoutTest, SaveRightAfterLoadWritesTheSameLayoutBackForTheCurrentScreen) {
  hom::HOMLayout layout(nullptr, false);
  ASSERT_TRUE(LoadText(layout, kWritten, 1024, 768));
  const std::string saved = root_ / "layouts/saved.lua";
  ASSERT_TRUE(layout.Save(saved));
  // A successful save makes the written file the layout's own path.
  EXPECT_EQ(layout.GetPath(), saved);
  const std::string text = ReadBack("layouts/saved.lua");
  // The width written is 1024, not the 1366 of the source, because the positions in memory were
  // already mapped to 1024. Writing the old width would map them a second time on the next load.
  EXPECT_NE(text.find("OrigWidth = 1024"), std::string::npos) << text;
  EXPECT_NE(text.find("Tag = \"door\""), std::string::npos);
  EXPECT_NE(text.find("OneWay = 1"), std::string::npos);
  EXPECT_NE(text.find("Linear = 1"), std::string::npos);

  hom::HOMLayout again(nullptr, false);
  // The screen is still 1024 by 768 from LoadText, so this load should leave the positions where
  // they were saved.
  ASSERT_TRUE(again.Load("layouts/saved.lua"));
  ASSERT_EQ(again.GetWaypointRecords().size(), layout.GetWaypointRecords().size());
  for (size_t i = 0; i < again.GetWaypointRecords().size(); ++i) {
    const hom::WaypointInfo* a = layout.GetWaypointRecords()[i];
    const hom::WaypointInfo* b = again.GetWaypointRecords()[i];
    EXPECT_EQ(a->UID, b->UID);
    // Positions have gone through decimal text, hence a tolerance instead of exact equality.
    EXPECT_NEAR(a->Pos.x, b->Pos.x, 1e-5f);
    EXPECT_NEAR(a->Pos.y, b->Pos.y, 1e-5f);
    EXPECT_EQ(a->Type, b->Type);
    EXPECT_EQ(a->Layer, b->Layer);
    EXPECT_EQ(a->Tag, b->Tag);
  }
  // Only records that survived the first load are written, so the counts match the filtered layout
  // and not kWritten.
  EXPECT_EQ(again.GetLinkRecords().size(), 2u);
  EXPECT_EQ(again.GetPathRecords().size(), 1u);
  EXPECT_EQ(again.GetVolumeRecords().size(), 1u);

  LogCapture log;
  // Save does not create missing folders. On failure it returns false, logs, and keeps the path of
  // the last good save.
  EXPECT_FALSE(layout.Save(root_ / "no/such/folder/x.lua"));
  EXPECT_TRUE(log.Contains("Unable to save layout file "));
  EXPECT_EQ(layout.GetPath(), saved);
}

TEST_F(LayoutTest, WaypointHitsAndSearchesMeasureFifteenPixels) {
  hom::HOMLayout layout(nullptr, false);
  util::ScreenMetrics::Instance().Update(1366, 768);
  hom::WaypointInfo* a = layout.CreateWaypoint({0.5f, 0.5f}, 0, 0.0f, -1, -1);
  // A radius of 0.2 is about 273 pixels here. The miss at 15.01 pixels below shows that the hit
  // distance does not come from Radius.
  a->Radius = 0.2f;
  // One pixel as a fraction of the screen width, the unit in which distances are measured.
  const float px = 1.0f / 1366.0f;
  EXPECT_TRUE(a->HitTest({0.5f + 14 * px, 0.5f}, false));
  // Just past the limit instead of exactly on it, so float rounding cannot decide the result.
  EXPECT_FALSE(a->HitTest({0.5f + 15.01f * px, 0.5f}, false));
  EXPECT_EQ(layout.FindWaypointAt({0.5f + 14 * px, 0.5f}, -1), a);
  EXPECT_EQ(layout.FindWaypointAt({0.5f + 15.01f * px, 0.5f}, -1), nullptr);
  // Ten pixels from a, so that the hit areas of the two waypoints overlap.
  hom::WaypointInfo* b = layout.CreateWaypoint({0.5f + 10 * px, 0.5f}, 0, 0.0f, -1, -1);
  EXPECT_EQ(layout.FindWaypointAt({0.5f + 5 * px, 0.5f}, 0), b);  // the later one
  layout.GetWaypointList().enabled = false;
  // Disabling the list stops the search for any type (-1), while a search for a given type still
  // runs.
  EXPECT_EQ(layout.FindWaypointAt({0.5f, 0.5f}, -1), nullptr);
  // The point lies exactly on a and 10 pixels from b, yet b is returned: FindWaypointAt prefers
  // the later waypoint in reach, not the nearest.
  EXPECT_EQ(layout.FindWaypointAt({0.5f, 0.5f}, 0), b);
  // Equal distances: the earlier one.
  EXPECT_EQ(layout.FindNearestWaypoint({0.5f + 5 * px, 0.5f}, -1), a);
  // With the flag set, the text may also be a UID. b has no tag but is UID 2, so it is found only
  // this way.
  EXPECT_EQ(layout.FindWaypointByTag("2", true), b);
  EXPECT_EQ(layout.FindWaypointByTag("2", false), nullptr);
}

TEST_F(LayoutTest, FindLinkFollowsTheFirstLinkBetweenTheTwo) {
  hom::HOMLayout layout(nullptr, false);
  hom::WaypointInfo* a = layout.CreateWaypoint({0.1f, 0.1f}, 0, 0.0f, -1, -1);
  hom::WaypointInfo* b = layout.CreateWaypoint({0.9f, 0.1f}, 0, 0.0f, -1, -1);
  layout.AddLink(b, a, true);
  hom::HOMLayout::Link* ab = layout.AddLink(a, b, false);
  // The first link joining the pair is one-way from b to a, which does not allow a to b. The
  // search ends there, so the two-way link added after it is not used.
  EXPECT_EQ(layout.FindLink(a, b), nullptr);
  // A second layout holds the same pair with the links added in the opposite order, since order
  // alone decides the result.
  hom::HOMLayout other(nullptr, false);
  hom::WaypointInfo* c = other.CreateWaypoint({0.1f, 0.1f}, 0, 0.0f, -1, -1);
  hom::WaypointInfo* d = other.CreateWaypoint({0.9f, 0.1f}, 0, 0.0f, -1, -1);
  hom::HOMLayout::Link* cd = other.AddLink(c, d, false);
  other.AddLink(d, c, true);
  // The two-way link now comes first and serves both directions, so the one-way link behind it is
  // not reached.
  EXPECT_EQ(other.FindLink(c, d), cd);
  EXPECT_EQ(other.FindLink(d, c), cd);
  (void)ab;
  // Six pixels at most by default.
  util::ScreenMetrics::Instance().Update(1366, 768);
  // Distance 0 selects the default reach. Vertical offsets count in width units too: 7/1366 is
  // under 4 of the 768 rows, yet it measures as 7 pixels and misses.
  EXPECT_EQ(other.FindNearestLink({0.5f, 0.1f + 5.0f / 1366.0f}, 0.0f), cd);
  EXPECT_EQ(other.FindNearestLink({0.5f, 0.1f + 7.0f / 1366.0f}, 0.0f), nullptr);
}

TEST_F(LayoutTest, NearestPathUsesTheWaypointFallbackOnlyWithAGivenDistance) {
  hom::HOMLayout layout(nullptr, false);
  util::ScreenMetrics::Instance().Update(1366, 768);
  hom::WaypointInfo* a = layout.CreateWaypoint({0.1f, 0.5f}, 0, 0.0f, -1, -1);
  hom::WaypointInfo* b = layout.CreateWaypoint({0.3f, 0.5f}, 0, 0.0f, -1, -1);
  hom::HOMLayout::Path* path = layout.CreatePath(a);
  layout.AddWaypointToPath(path, b);
  // A waypoint can be in a path only once; adding it again is refused.
  EXPECT_FALSE(layout.AddWaypointToPath(path, b));
  path->Linear = true;
  // Setting Linear changes only the flag. The curve follows when the path is rebuilt.
  layout.RebuildPaths(nullptr);
  EXPECT_EQ(layout.FindNearestPath({0.2f, 0.5f + 2.0f / 1366.0f}, 0.0f), path);
  // Beyond the curve's reach but near waypoint a.
  const math::Vec2 nearA(0.1f - 0.03f, 0.5f);
  EXPECT_EQ(layout.FindNearestPath(nearA, 0.0f), nullptr);
  EXPECT_EQ(layout.FindNearestPath(nearA, 0.05f), path);
  path->Linear = false;
  layout.RebuildPath(path);
  EXPECT_EQ(path->curve->kind, 0);
  // Dropping a waypoint of a two-waypoint path deletes the path.
  layout.RemoveWaypointFromPaths(a, nullptr, true);
  EXPECT_TRUE(layout.GetPathRecords().empty());
}

TEST_F(LayoutTest, ConstrainMovesItemsAndPointsBackIntoTheirVolume) {
  TestRoom room;
  hom::HOMLayout layout(&room, false);
  layout.AddVolume({0.2f, 0.2f}, {0.6f, 0.6f}, 0);
  TestItem* inside = AddItem(room, "inside", 10, {0.3f, 0.3f}, {0.1f, 0.1f});
  // The item covers 0.3 to 0.4 on both axes, inside 0.2 to 0.6, so nothing needs correcting and
  // the result is false.
  EXPECT_FALSE(layout.ConstrainToVolume(inside, 0, false, nullptr));
  EXPECT_FLOAT_EQ(inside->Position.x, 0.3f);
  // Wider than the volume, across its left edge: the left edge meets From.x.
  TestItem* wide = AddItem(room, "wide", 10, {0.1f, 0.3f}, {0.6f, 0.1f});
  // With the third argument true the call only reports that a correction is needed; the position
  // stays at 0.1.
  EXPECT_TRUE(layout.ConstrainToVolume(wide, 0, true, nullptr));
  EXPECT_FLOAT_EQ(wide->Position.x, 0.1f);
  math::Vec2 correction;
  EXPECT_TRUE(layout.ConstrainToVolume(wide, 0, false, &correction));
  // The correction is the shift applied: from 0.1 to the volume's left edge at 0.2.
  EXPECT_NEAR(correction.x, 0.1f, 1e-6f);
  EXPECT_NEAR(wide->GetWorldPosition(true).x, 0.2f, 1e-6f);

  math::Vec2 point(0.9f, 0.1f);
  EXPECT_TRUE(layout.ConstrainPointToVolume(point, 0, false, &correction));
  // Each axis is clamped on its own: x falls from 0.9 to 0.6 and y rises from 0.1 to 0.2.
  EXPECT_FLOAT_EQ(point.x, 0.6f);
  EXPECT_FLOAT_EQ(point.y, 0.2f);
  // The point now sits on a corner of the volume, and the border counts as inside.
  EXPECT_FALSE(layout.ConstrainPointToVolume(point, 0, false, nullptr));
  // Items are removed while the layout still exists. Locals are destroyed in reverse order, so the
  // layout would otherwise go before the room and its items.
  room.GetItems().Clear();
}

TEST_F(LayoutTest, RemoveWaypointLowersTheHighestUIDOnlyWhenAskedByRecord) {
  hom::HOMLayout layout(nullptr, false);
  layout.CreateWaypoint({0.1f, 0.1f}, 0, 0.0f, -1, -1);
  hom::WaypointInfo* last = layout.CreateWaypoint({0.5f, 0.5f}, 0, 0.0f, -1, -1);
  layout.AddLink(layout.GetWaypointRecords()[0], last, false);
  layout.RemoveWaypoint(last, true);
  // UID 2 was the highest and its removal brings the mark back to 1, which is why the next
  // waypoint gets 2 again.
  EXPECT_EQ(layout.GetHighestUID(), 1u);
  // A link cannot outlive either of its waypoints.
  EXPECT_TRUE(layout.GetLinkRecords().empty());
  layout.CreateWaypoint({0.5f, 0.5f}, 0, 0.0f, -1, -1);
  EXPECT_EQ(layout.GetHighestUID(), 2u);
  EXPECT_TRUE(layout.RemoveWaypointAt({0.5f, 0.5f}, -1, true));
  // Removal by position takes the waypoint away but leaves the highest UID at 2.
  EXPECT_EQ(layout.GetHighestUID(), 2u);
  EXPECT_EQ(layout.GetWaypointRecords().size(), 1u);
}

// UIDs are 32 unsigned bits: the largest reads back whole, -1 is the same
// pattern, and no waypoint gets 0 or a UID in use when the highest UID is
// the largest there is.
TEST_F(LayoutTest, UIDsReadAsUnsignedAndNoWaypointGetsZeroAfterTheLargest) {
  // The UID as written in the script, and the 32-bit value it must read as.
  struct Case {
    const char* uid;
    uint32_t read;
  };
  // The last case is 2 to the power 32, whose low 32 bits are all zero, so it reads as a waypoint
  // without a UID.
  const Case cases[] = {
      {"4294967295", 4294967295u}, {"-1", 4294967295u}, {"2147483648", 2147483648u}, {"4294967296", 0u}};
  for (const Case& c : cases) {
    hom::HOMLayout layout(nullptr, false);
    ASSERT_TRUE(LoadText(layout, std::string("Waypoints = {\n") + "  { UID = " + c.uid + ", Pos = { 0.1, 0.1 } },\n" +
                                     "  { Pos = { 0.2, 0.2 } },\n  { UID = 1, Pos = { 0.3, 0.3 } },\n}\n"
                                     "Links = { { LinkFrom = " +
                                     c.uid + ", LinkTo = 1 } }\n"));
    const auto& w = layout.GetWaypointRecords();
    ASSERT_EQ(w.size(), 3u) << c.uid;
    // When the text reads as 0 the loader picks the UID, so the expected value is taken from the
    // record itself.
    const uint32_t first = c.read != 0 ? c.read : w[0]->UID;
    EXPECT_EQ(w[0]->UID, first) << c.uid;
    EXPECT_NE(w[1]->UID, 0u) << c.uid;
    EXPECT_NE(w[1]->UID, w[0]->UID) << c.uid;
    // UID 1 appears only in the third record. After the largest UID, counting on wraps to 0 and
    // then 1, so the loader has to respect a UID that stands later in the file.
    EXPECT_NE(w[1]->UID, 1u) << c.uid;
    // The link names its start with the same text. Where that reads as 0 the link is skipped,
    // otherwise it must find the first waypoint.
    EXPECT_EQ(layout.GetLinkRecords().size(), c.read != 0 ? 1u : 0u) << c.uid;
    // The same rule holds for a waypoint created after loading: neither 0 nor any of the three
    // UIDs present.
    hom::WaypointInfo* made = layout.CreateWaypoint({0.5f, 0.5f}, 0, 0.0f, -1, -1);
    EXPECT_NE(made->UID, 0u) << c.uid;
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(made->UID, w[i]->UID) << c.uid;
  }
}

TEST_F(LayoutTest, LayeredItemsArePlacedOnceAndSwapped) {
  TestRoom room;
  hom::HOMLayout layout(&room, false);
  hom::WaypointInfo* w1 = layout.CreateWaypoint({0.2f, 0.2f}, 0, 45.0f, 12, -1);
  hom::WaypointInfo* w2 = layout.CreateWaypoint({0.6f, 0.6f}, -2, 0.0f, 14, -1);
  TestItem* x = AddItem(room, "x", 5, {0.0f, 0.0f}, {0.1f, 0.1f});
  TestItem* y = AddItem(room, "y", 5, {0.0f, 0.0f}, {0.1f, 0.1f});
  ASSERT_TRUE(layout.PlaceItemOnWaypoint(x, w1, true));
  // The item is centred on the waypoint: 0.2 less half its width of 0.1 gives 0.15. It also takes
  // the waypoint's layer 12 in place of its own 5.
  EXPECT_NEAR(x->GetWorldPosition(true).x, 0.15f, 1e-6f);
  EXPECT_EQ(x->Layer, 12);
  EXPECT_FALSE(x->SavesState);
  // An item can be on one waypoint and a waypoint can hold one item, so x is refused a second
  // place and y an occupied one.
  EXPECT_FALSE(layout.PlaceItemOnWaypoint(x, w2, true));
  EXPECT_FALSE(layout.PlaceItemOnWaypoint(y, w1, true));
  std::vector<hom::HOMItem*> found;
  // The -2 is matched as a type here. x stands on w1, which has type 0, so the result is empty
  // until x moves to w2.
  EXPECT_EQ(layout.GetLayeredItems(found, -2), 0);

  // X on 1, Y not placed: Y takes waypoint 1.
  hom::WaypointInfo* outA = nullptr;
  hom::WaypointInfo* outB = nullptr;
  EXPECT_EQ(layout.SwapLayeredItems(x, y, &outA, &outB), 1);
  // Each output is the waypoint its item holds after the swap; outB belongs to the second item, y.
  EXPECT_EQ(outB, w1);
  EXPECT_EQ(layout.GetWaypointOf(x), nullptr);
  EXPECT_EQ(layout.GetItemAt(w1), y);
  ASSERT_TRUE(layout.PlaceItemOnWaypoint(x, w2, false));
  EXPECT_EQ(layout.GetLayeredItems(found, -2), 1);
  EXPECT_EQ(found[0], x);
  // Both placed: they trade waypoints and keep their positions.
  const math::Vec2 before = y->GetWorldPosition(true);
  EXPECT_EQ(layout.SwapLayeredItems(y, x, &outA, &outB), 2);
  EXPECT_EQ(outA, w2);
  EXPECT_EQ(outB, w1);
  EXPECT_FLOAT_EQ(y->GetWorldPosition(true).x, before.x);
  // A swap changes only who holds which waypoint. This call then applies it: y moves to 0.6 - 0.05
  // = 0.55 and takes layer 14 from w2.
  layout.UpdateLayeredItems();
  EXPECT_NEAR(y->GetWorldPosition(true).x, 0.55f, 1e-6f);
  EXPECT_EQ(y->Layer, 14);
  // Layered items go with the layout's clear.
  layout.Clear();
  EXPECT_EQ(room.GetItems().Size(), 0u);
}

TEST_F(LayoutTest, ItemLinksDragWaypointsUnlessAnEditorIsAttached) {
  TestRoom room;
  hom::HOMLayout layout(&room, false);
  // UIDs run from 1 to 6 with x at 0.1 * (UID - 1), so UID 4 lies at 0.3 and UID 2 at 0.1.
  for (int i = 0; i < 6; ++i) layout.CreateWaypoint({0.1f * static_cast<float>(i), 0.5f}, 1, 0.0f, -1, -1);
  TestItem* door = AddItem(room, "door", 5, {0.5f, 0.5f}, {0.1f, 0.1f});
  Write("infos/layout_itemlinks.lua",
        "LayoutItemLinks = { { Name = 'l', Room = 'r', Item = 'door', Type = 0, UIDFrom = 3, UIDTo = 5 },"
        " { Name = 'l', Room = 'r', Item = 'ghost', Type = 2 } }");
  // Drops the table already in memory, so that Instance() reads the file just written.
  hom::DestroyTable<hom::LayoutItemLinkData>();
  const hom::LayoutItemLinkInfo* entries = hom::LayoutItemLinkData::Instance()->FindLinks("l", "r");
  ASSERT_NE(entries, nullptr);
  LogCapture log;
  layout.ApplyItemLinks(entries);
  EXPECT_TRUE(log.Contains("Could not locate item 'ghost' in room"));
  // The missing item is logged and leaves no record, and the entry for the door is still applied.
  ASSERT_EQ(layout.GetItemLinkRecords().size(), 1u);
  EXPECT_TRUE(layout.GetItemLinkRecords()[0]->types.empty());
  // UIDFrom and UIDTo are both included, so 3 to 5 links three waypoints.
  EXPECT_EQ(layout.GetItemLinkRecords()[0]->uids, (std::vector<uint32_t>{3, 4, 5}));

  // Moves the door right by 0.1. Waypoint 4 follows by the same amount, while waypoint 2 lies
  // outside the range and stays.
  door->SetPosition({0.6f, 0.5f}, true);
  const hom::WaypointInfo* linked = layout.FindWaypoint(4);
  const hom::WaypointInfo* free = layout.FindWaypoint(2);
  EXPECT_NEAR(linked->GetPosition().x, 0.3f + 0.1f, 1e-6f);
  EXPECT_NEAR(free->GetPosition().x, 0.1f, 1e-6f);
  layout.OpenEditor();
  // With an editor attached GetPosition gives the waypoint's own place. The door's offset is not
  // lost, as it applies again once the editor closes.
  EXPECT_NEAR(linked->GetPosition().x, 0.3f, 1e-6f);
  layout.CloseEditor();
  EXPECT_NEAR(linked->GetPosition().x, 0.4f, 1e-6f);

  // A placed item cannot lead waypoints.
  hom::WaypointInfo* spot = layout.CreateWaypoint({0.9f, 0.9f}, 7, 0.0f, -1, -1);
  TestItem* piece = AddItem(room, "piece", 5);
  layout.PlaceItemOnWaypoint(piece, spot, false);
  layout.LinkItemToType(piece, 1);
  EXPECT_TRUE(log.Contains("Cannot add a layered item 'piece' tp an item link structure!!"));
  // The layout is cleared first and takes the placed piece with it; the door is an ordinary room
  // item and goes with the room.
  layout.Clear();
  room.GetItems().Clear();
}

TEST_F(LayoutTest, DebugDrawingColoursFollowTypesAndLinkKinds) {
  hom::HOMLayout layout(nullptr, false);
  util::ScreenMetrics::Instance().Update(1366, 768);
  hom::WaypointInfo* a = layout.CreateWaypoint({0.1f, 0.1f}, 1, 0.0f, -1, -1);
  hom::WaypointInfo* b = layout.CreateWaypoint({0.9f, 0.1f}, 9, 0.0f, -1, -1);
  layout.AddLink(a, b, false);
  hom::WaypointInfo* c = layout.CreateWaypoint({0.9f, 0.6f}, 0, 0.0f, -1, -1);
  layout.AddLink(b, c, true)->tagged = true;
  layout.AddVolume({0.2f, 0.2f}, {0.4f, 0.4f}, 4);
  dd::DdMan& dd = dd::DdMan::Instance();
  layout.RenderDebug({0.0f, 0.0f}, 1.0f);
  // Boxes: the volume, then one per waypoint.
  ASSERT_EQ(dd.Queued(dd::DdMan::kBox), 4);
  // Volumes are drawn before waypoints, so the volume is box 0 although it was added last. Colours
  // hold alpha in the top byte, then red, green and blue.
  EXPECT_EQ(dd.BoxAt(0).colour, 0xff00ffffu);
  EXPECT_EQ(dd.BoxAt(1).colour, 0xffff0000u);
  EXPECT_EQ(dd.BoxAt(2).colour, 0xffffffffu);
  EXPECT_EQ(dd.BoxAt(3).colour, 0xff00ff00u);
  // Lines: the two-way link, the one-way link three times (tagged), then
  // the three waypoints' direction lines.
  ASSERT_EQ(dd.Queued(dd::DdMan::kLine), 7);
  // An ordinary link is drawn half transparent, alpha 0x80; highlighting it below raises only the
  // alpha to 0xff.
  EXPECT_EQ(dd.LineAt(0).colour, 0x80ffff00u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(dd.LineAt(i).colour, 0x8080ff00u);
  dd.Clear();
  // With an editor the link under the pointer is highlighted.
  layout.OpenEditor();
  // This point lies in the middle of the link from a to b.
  layout.GetEditor()->mouse = {0.5f, 0.1f};
  layout.DrawLinks({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(dd.LineAt(0).colour, 0xffffff00u);
  EXPECT_EQ(dd.LineAt(1).colour, 0x8080ff00u);
  // A link that crosses another away from their ends turns red.
  hom::WaypointInfo* d = layout.CreateWaypoint({0.5f, 0.0f}, 0, 0.0f, -1, -1);
  hom::WaypointInfo* e = layout.CreateWaypoint({0.5f, 0.3f}, 0, 0.0f, -1, -1);
  layout.AddLink(d, e, false);
  dd.Clear();
  // The pointer moves away from the links, so that no highlight mixes with the crossing colour.
  layout.GetEditor()->mouse = {0.9f, 0.9f};
  layout.DrawLinks({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(dd.LineAt(0).colour, 0x80ff0000u);
  EXPECT_EQ(dd.LineAt(4).colour, 0x80ff0000u);
  EXPECT_EQ(hom::LayoutTypeColour(8), 0xff8000ffu);
  EXPECT_STREQ(hom::AlignmentName(1), "bottomcenter");
}

TEST_F(LayoutTest, DebugDrawingLabelsWaypointsAndVolumes) {
  hom::HOMLayout layout(nullptr, false);
  util::ScreenMetrics::Instance().Update(1366, 768);
  hom::WaypointInfo* door = layout.CreateWaypoint({0.5f, 0.5f}, 2, 0.0f, -1, -1);
  door->SetTag("door");
  door->Alignment = 1;
  door->Layer = 7;
  door->CustomType = 4;
  hom::WaypointInfo* plain = layout.CreateWaypoint({0.2f, 0.3f}, 0, 0.0f, -1, -1);
  layout.AddVolume({0.2f, 0.2f}, {0.4f, 0.6f}, 3);
  // A reference to the manager's own list, so texts queued by the drawing below show up in it.
  const std::vector<FontManager::DebugText>& texts = FontManager::Instance().GetDebugTexts();
  // Drawn with the room scrolled by (0.1, 0) and doubled.
  layout.RenderDebug({0.1f, 0.0f}, 2.0f);
  ASSERT_EQ(texts.size(), 3u);
  // The volume's type in the middle of its box as drawn.
  EXPECT_EQ(texts[0].text, "3");
  // The centre (0.3, 0.4) is moved by the scroll and then doubled: (0.3 - 0.1) * 2 = 0.4 and 0.4 *
  // 2 = 0.8.
  EXPECT_NEAR(texts[0].position.x, 0.4f, 1e-6f);
  EXPECT_NEAR(texts[0].position.y, 0.8f, 1e-6f);
  // Each waypoint's data just above it: its tag or UID, alignment, type
  // counted from 1, layer and custom type.
  EXPECT_EQ(texts[1].text,
            "door: " + std::to_string(door->UID) + "\n  A:bottomcenter\n  T:3 L:7 CT:4");
  EXPECT_NEAR(texts[1].position.x, 0.8f, 1e-6f);
  // The gap of 0.02 above the waypoint is not scaled: 0.5 * 2 - 0.02 = 0.98, where a doubled gap
  // would give 0.96.
  EXPECT_NEAR(texts[1].position.y, 0.98f, 1e-6f);
  // Without a tag the label starts with "UID: ". Type 0 prints as 1, but layer and custom type
  // print as stored, so their default shows as -1.
  EXPECT_EQ(texts[2].text, "UID: " + std::to_string(plain->UID) + "\n  A:middle\n  T:1 L:-1 CT:-1");
  EXPECT_NEAR(texts[2].position.x, 0.2f, 1e-6f);
  EXPECT_NEAR(texts[2].position.y, 0.58f, 1e-6f);
}

}  // namespace

}  // namespace room_test
