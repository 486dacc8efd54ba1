// The item object: what Init takes from the item record (and what an item
// without one gets), the pixel rectangle, visibility through parents, Reset,
// and the transform: parent links and their refusal, children following
// moves and layer changes, attached points.

#include <cmath>

#include "core/screen_metrics.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/root/hom_framework.h"
#include "item_fixture.h"

namespace {

using item_test::CountingItem;
using item_test::ItemTest;
using testing_util::LogCapture;

using item_test::kPx;
using item_test::kPy;

// Each test builds items through the fixture from pixel rectangles, with any design records
// written to infos/items.lua beforehand, and then checks their public state. The early tests cover
// what is derived when an item is made: flags, cursors, tags, and places and sizes held as
// fractions. The later ones change an item and watch its relatives, its room or its attached
// points. The fake room supplies the scene size and loading flag, and the policy decides how items
// without a record behave.
TEST_F(ItemTest, InitTakesTheRecordsFlagsCursorAndPriority) {
  Write("infos/items.lua", R"(Items = {
    { Name = "lamp", IsVisible = false, IsActive = true, IsSparkling = true, ShowHint = true, IsGlowing = true,
      Cursor = "hand", CursorInvOk = "ok", CursorInvNo = "no", CursorInvDrag = "drag", Priority = 2,
      ClickTolerance = 0.2, ConstrainTolerance = 0.5, Group = "light, brass" },
    { Name = "vase", IsVisible = true, IsActive = false, Priority = 7 },
  })");
  // The rectangle is given in pixels and stored as fractions: the virtual screen is 800 wide, so x
  // = 80 becomes 0.1 and the width 160 becomes 0.2.
  CountingItem& lamp = Make("lamp", 80, 60, 160, 120, 5);
  ASSERT_NE(lamp.Info, nullptr);
  EXPECT_FALSE(lamp.Visible);
  EXPECT_TRUE(lamp.Active);
  EXPECT_TRUE(lamp.Sparkle && lamp.Hint && lamp.Glowing);
  EXPECT_EQ(lamp.TypeCode, 0) << "an item with design data is no plain layer";
  EXPECT_EQ(lamp.GetHintPriority(), 2) << "the framework's policy gives priority 2 back unchanged";
  EXPECT_EQ(lamp.GetCursor(0), "hand");
  EXPECT_EQ(lamp.GetCursor(1), "ok");
  EXPECT_EQ(lamp.GetCursor(2), "no");
  EXPECT_EQ(lamp.GetCursor(3), "drag");
  EXPECT_EQ(lamp.GetCursor(4), "");
  EXPECT_FLOAT_EQ(lamp.GetClickTolerance(), 0.2f);
  EXPECT_FLOAT_EQ(lamp.GetConstrainTolerance(), 0.5f);
  // Tags match without regard to case, and the Group text is split at the comma with the blank
  // dropped, so tag 1 is "brass" and not " brass".
  EXPECT_TRUE(lamp.HasTag("LIGHT", true));
  EXPECT_FALSE(lamp.HasTag("brass", true)) << "only the first tag when asked";
  EXPECT_TRUE(lamp.HasTag("brass", false));
  EXPECT_EQ(lamp.GetTag(1), "brass");
  EXPECT_EQ(lamp.GetTag(2), "");
  EXPECT_EQ(lamp.Layer, 5);
  EXPECT_EQ(lamp.BaseLayer, 5);
  EXPECT_EQ(lamp.InitialLayer, 5);
  EXPECT_EQ(lamp.InitialImage, "lamp.png");
  EXPECT_FLOAT_EQ(lamp.Position.x, 80 * kPx);
  EXPECT_FLOAT_EQ(lamp.Position.y, 60 * kPy);
  EXPECT_FLOAT_EQ(lamp.HomeSize.x, 160 * kPx);
  EXPECT_FLOAT_EQ(lamp.Size.y, 120 * kPy);
  EXPECT_FALSE(lamp.LastVisible) << "the last visibility is taken without OnShow";
  EXPECT_TRUE(lamp.LastActive);

  CountingItem& vase = Make("vase");
  EXPECT_EQ(vase.HintPriority, -1) << "priorities other than 1 to 3 leave the computed one";
  EXPECT_EQ(vase.GetHintPriority(), 1);
  EXPECT_EQ(vase.GetSaveKey(), "hall_vase");
}

TEST_F(ItemTest, AnItemWithoutRecordRunsDataless) {
  CountingItem& decor = Make("decor");
  EXPECT_EQ(decor.Info, nullptr);
  EXPECT_FALSE(decor.Active) << "dataless items start inactive under the framework's policy";
  EXPECT_TRUE(decor.Visible);
  EXPECT_EQ(decor.TypeCode, 1) << "a plain layer";
  EXPECT_FLOAT_EQ(decor.GetClickTolerance(), 0.0f);
  EXPECT_FLOAT_EQ(decor.GetConstrainTolerance(), 1.0f);
  EXPECT_EQ(decor.GetCursor(1), "");
  EXPECT_FALSE(decor.IsClickable(0));
  EXPECT_FALSE(decor.CanHint());
  bool imageName = false;
  EXPECT_EQ(decor.GetImagePath(&imageName), "rooms/hall/decor.png");
  EXPECT_FALSE(imageName);

  policy_.DatalessItemsActive = true;
  CountingItem& active = Make("decor2");
  EXPECT_TRUE(active.Active);
  EXPECT_EQ(active.TypeCode, 1);
  // Active is already true here, yet the call still matters: the explicit SetActive, not the
  // flag's value, turns TypeCode from 1 to 0.
  active.SetActive(true);
  EXPECT_EQ(active.TypeCode, 0) << "made active, the layer is no longer plain";
}

TEST_F(ItemTest, TheSceneSizeScalesLayersWhileTheRoomLoads) {
  // While loading, pixels are divided by the scene: 800 / 1600 = 0.5 and 300 / 1200 = 0.25.
  // Against the virtual screen the same x would give 1.0.
  room_.scene = {1600.0f, 1200.0f};
  room_.loading = true;
  CountingItem& a = Make("a", 800, 600, 400, 300);
  EXPECT_FLOAT_EQ(a.Position.x, 0.5f);
  EXPECT_FLOAT_EQ(a.Size.y, 0.25f);
  room_.loading = false;
  CountingItem& b = Make("b", 400, 300, 80, 60);
  EXPECT_FLOAT_EQ(b.Position.x, 0.5f) << "outside loading the virtual screen measures";

  // A scene of another shape keeps its pixel scale across the screen's
  // width, centred.
  room_.loading = true;
  // The scene's 600 pixels of height fill the screen, which is 800 wide at that scale. The layer
  // therefore covers 600 / 800 = 0.75 of the width, and the 0.25 left over is halved into a margin
  // of 0.125 on each side.
  room_.scene = {600.0f, 600.0f};
  CountingItem& c = Make("c", 0, 0, 600, 600);
  EXPECT_FLOAT_EQ(c.Size.x, 0.75f);
  EXPECT_FLOAT_EQ(c.Position.x, 0.125f);
  EXPECT_FLOAT_EQ(c.HomePosition.x, 0.125f);
  EXPECT_FLOAT_EQ(c.Size.y, 1.0f);
}

TEST_F(ItemTest, InitFromFractionsRoundsToPixels) {
  items_.push_back(std::make_unique<CountingItem>(room_.Room()));
  CountingItem& it = *items_.back();
  // On a width of 800 pixels, 0.10007 is 80.056 and the position rounds to 80, while 0.1001 is
  // 80.08 and the size still goes up to 81.
  it.InitFromFractions("f", "f.png", {0.10007f, 0.5f}, {0.1001f, 0.2f}, 3, "p");
  EXPECT_FLOAT_EQ(it.Position.x, 80 * kPx);
  EXPECT_FLOAT_EQ(it.Size.x, 81 * kPx) << "sizes round up";
  EXPECT_EQ(it.Param, "p");
}

TEST_F(ItemTest, VisibilityFollowsTheParent) {
  CountingItem& parent = Make("parent");
  CountingItem& child = Make("child");
  // The object the call is made on becomes the parent and the argument the child, so this sets
  // child.Parent, not parent.Parent.
  parent.SetParent(&child);
  EXPECT_TRUE(child.IsVisible());
  parent.SetVisible(false);
  EXPECT_TRUE(child.Visible);
  EXPECT_FALSE(child.IsVisible()) << "a hidden parent hides the child";
  // IsVisible works its answer out through the parent at once, but LastVisible is brought up to
  // date by an update with true.
  child.UpdateVisibility(true);
  EXPECT_FALSE(child.LastVisible);
  parent.SetVisible(true);
  EXPECT_TRUE(child.IsVisible());
  child.UpdateVisibility(true);
  EXPECT_TRUE(child.LastVisible) << "shown again on the next update";
  child.TempInvisible = true;
  EXPECT_FALSE(child.IsVisible());

  // Outside "now" the item only asks its room for a later update.
  const int before = room_.itemsChanged;
  // TempInvisible has already made IsVisible false, so LastVisible staying true shows that nothing
  // is switched yet: only the room's counter goes up.
  child.UpdateVisibility(false);
  EXPECT_EQ(room_.itemsChanged, before + 1);
  EXPECT_TRUE(child.LastVisible);
}

TEST_F(ItemTest, ResetReturnsHomeWithTheRecordsFlags) {
  Write("infos/items.lua", R"(Items = { { Name = "box", IsVisible = true, IsActive = true, Cursor = "c" } })");
  CountingItem& box = Make("box", 80, 60, 80, 60);
  const math::Vec2 home = box.Position, size = box.Size;
  box.SetPosition({0.5f, 0.5f}, true);
  box.SetRotation(30.0f, false);
  box.Size = {0.3f, 0.3f};
  box.SetVisible(false);
  box.SetActive(false);
  box.TempInvisible = true;
  box.ExternallyDrawn = true;
  box.SetDeleted(true);
  box.SetCursorName("other");
  box.SetImage("box_open.png");
  // Flags and cursor come back from the design record, while place, size and image return to what
  // they were when the item was made.
  box.Reset();
  EXPECT_EQ(box.Position, home);
  EXPECT_EQ(box.Size, size);
  EXPECT_EQ(box.Rotation, 0.0f);
  EXPECT_TRUE(box.Visible && box.Active);
  EXPECT_FALSE(box.TempInvisible || box.ExternallyDrawn || box.Deleted);
  EXPECT_EQ(box.CursorName, "c");
  EXPECT_EQ(box.Image, "box.png") << "the first image comes back";
}

TEST_F(ItemTest, ParentLinksThatWouldJoinOneTreeAreRefused) {
  CountingItem& a = Make("a");
  CountingItem& b = Make("b");
  CountingItem& c = Make("c");
  a.SetParent(&b);
  ASSERT_EQ(b.Parent, &a);
  LogCapture log;
  // b already hangs under a, so this link would close a loop. The refusal logs one line and leaves
  // both Parent fields as they were.
  b.SetParent(&a);
  EXPECT_EQ(log.Count("Circular referencing in parent-child hierarchy detected, parent 'b', child 'a' !!"), 1u);
  EXPECT_EQ(a.Parent, nullptr) << "the first link stays alone";
  EXPECT_EQ(b.Parent, &a);
  a.SetParent(&c);
  log.Clear();
  // No loop would arise here, but b and c both hang under a, and belonging to one tree is enough
  // for a refusal.
  b.SetParent(&c);
  EXPECT_EQ(log.Count("Circular referencing in parent-child hierarchy detected, parent 'b', child 'c' !!"), 1u)
      << "two children of one parent";
  EXPECT_EQ(c.Parent, &a);
  a.SetParent(&a);
  a.SetParent(&b);
  EXPECT_EQ(a.Children.size(), 2u) << "itself and a present child change nothing";
  // The name is matched without regard to case, and the removal clears the child's Parent as well
  // as the parent's list.
  a.RemoveChildByName("B");
  EXPECT_EQ(b.Parent, nullptr);
  EXPECT_FALSE(a.HasChild(&b));
}

TEST_F(ItemTest, ChildrenFollowMovesAndLayers) {
  CountingItem& parent = Make("parent", 80, 60, 80, 60, 10);
  CountingItem& child = Make("child", 160, 120, 40, 40, 10);
  CountingItem& own = Make("own", 160, 120, 40, 40, 20);
  parent.SetParent(&child);
  parent.SetParent(&own);
  own.OwnLayer = true;

  const math::Vec2 childAt = child.Position;
  parent.SetPosition(parent.Position + math::Vec2(0.1f, 0.05f), true);
  EXPECT_FLOAT_EQ(child.Position.x, childAt.x + 0.1f);
  EXPECT_FLOAT_EQ(child.Position.y, childAt.y + 0.05f);
  const math::Vec2 parentAt = parent.Position;
  child.SetPosition({0.9f, 0.9f}, true);
  EXPECT_EQ(parent.Position, parentAt) << "a moving child leaves the parent";
  // With false the vector is an offset from the parent. Position still holds the sum, parent plus
  // 0.02 for x, whereas GetWorldPosition(false) gives the bare offset back, 0.03 for y.
  child.SetPosition({0.02f, 0.03f}, false);
  EXPECT_FLOAT_EQ(child.Position.x, parent.Position.x + 0.02f) << "relative to the parent";
  EXPECT_FLOAT_EQ(child.GetWorldPosition(false).y, 0.03f);

  // Set before SetLayer, because the layer change is what hands the flag on to the child.
  parent.LayerSaved = true;
  parent.SetLayer(13, false);
  EXPECT_EQ(child.Layer, 13);
  EXPECT_TRUE(child.LayerSaved) << "children inherit the saved-layer flag";
  EXPECT_EQ(own.Layer, 20) << "a child with its own layer keeps it";
  EXPECT_EQ(parent.BaseLayer, 10);
  // The layer is 13 already, so only BaseLayer is rewritten. Were the step of 3 passed on a second
  // time, the child would end at 16.
  parent.SetLayer(13, true);
  EXPECT_EQ(parent.BaseLayer, 13);
  EXPECT_EQ(child.Layer, 13) << "no change, no move";
}

TEST_F(ItemTest, AttachedPointsTurnWithTheItemAboutItsCentre) {
  CountingItem& it = Make("it", 0, 0, 80, 60);
  const math::Vec2 corner = it.Position + math::Vec2(it.Size.x, 0.0f);
  it.AddAttachedPoint(corner, true, false);
  std::vector<math::Vec2> points;
  it.GetWorldPoints(points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_FLOAT_EQ(points[0].x, corner.x);
  // In pixels, the half turn about the centre takes the point (80, 0) of the 80 by 60 rectangle to
  // (0, 60).
  it.SetRotation(180.0f, false);
  points.clear();
  it.GetWorldPoints(points);
  EXPECT_NEAR(points[0].x, it.Position.x, 1e-6f) << "half a turn takes the top-right corner to the bottom-left";
  EXPECT_NEAR(points[0].y, it.Position.y + it.Size.y, 1e-6f);
  it.SetRotation(90.0f, false);
  const math::Vec2 bounds = it.GetBounds();
  EXPECT_NEAR(bounds.x, it.Size.y, 1e-6f);
  EXPECT_NEAR(bounds.y, it.Size.x, 1e-6f);
}

// The framework's core reaches items through the answers the framework's
// root installs: a keyword that removes an item switches the item itself.
TEST_F(ItemTest, TheCoreSwitchesItemsThroughTheRootsAnswers) {
  Write("infos/items.lua", R"(Items = {
    { Name = "gem", IsVisible = true, IsActive = true, ShowHint = true, IsSparkling = true, IsGlowing = true },
  })");
  CountingItem& gem = Make("gem");
  // Building the root installs its answers, so the fake room's calls have to be installed after it
  // or they would be replaced.
  hom::HOMFramework root;
  // The root answers for real rooms; this item's room is the fake one.
  hom::HOMItemRoomCalls::Install(&room_);
  EXPECT_EQ(hom::HOMItemHooks::Get().ItemName(&gem), "gem");
  EXPECT_EQ(hom::HOMItemHooks::Get().ItemRecordOf(&gem), gem.Info);
  EXPECT_EQ(hom::HOMItemHooks::Get().ItemRoom(&gem), room_.Room());
  EXPECT_TRUE(hom::HOMItemHooks::Get().IsItemVisible(&gem));
  gem.ForcedGlow = true;
  policy_.HideItemByKeyword(&gem);
  EXPECT_FALSE(gem.Active || gem.Hint || gem.Sparkle || gem.Glowing || gem.ForcedGlow);
  gem.SetDeleted(true);
  EXPECT_FALSE(hom::HOMItemHooks::Get().IsItemVisible(&gem)) << "a deleted item counts as gone";
}

}  // namespace
