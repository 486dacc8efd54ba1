// The framework's touch scrolling of the room view: the unzoomed view
// neither drags nor flings, a held inventory item stops the tick, a
// minigame's drag session turns a drag into a fling, a frozen scroller is
// held at its reset pose, a fling stops at the bound, and only a pressed
// scroller that moved far enough is dragging; the framework's answers to
// the room, the hidden-object minigame and the minigame base reach the one
// scroller.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "core/screen_metrics.h"
#include "gfx/gfx_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/ui/hom_framework_ui_answers.h"
#include "hom/ui/hom_touch_scroll.h"

namespace {

using hom::HOMTouchScroll;

class Minigames : public hom::HOMMinigameServices {
 public:
  Minigames() { Install(this); }
  ~Minigames() override { Uninstall(this); }
  bool AnyDragSessionActive() override { return dragging; }
  bool dragging = false;
};

math::Vec2 g_pointer;
math::Vec2 TestPointer() { return g_pointer; }

class TouchScrollTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    util::ScreenMetrics::Instance().Update(800, 600);
    hom::DestroyDesignTables();
    data_.Write("infos/items.lua", "Items = { { Name = 'gem', IsInventory = true } }");
    HOMTouchScroll::SetPointerQuery(&TestPointer);
    g_pointer = {};
  }
  void TearDown() override {
    HOMTouchScroll::SetPointerQuery(nullptr);
    HOMTouchScroll::DestroyInstance();
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    hom::DestroyDesignTables();
    util::ScreenMetrics::Instance().Reset();
    RendererTest::TearDown();
  }
  HOMTouchScroll& Scroll() { return *HOMTouchScroll::Instance(); }
  void Hold() {
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    const hom::ItemInfo* gem = hom::ItemData::Instance()->Find("gem");
    ASSERT_NE(gem, nullptr);
    hom::HOMDragItem::Instance()->PickUp(gem);
    ASSERT_NE(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
  hom::HOMSysOpt policy_;
  Minigames minigames_;
};

TEST_F(TouchScrollTest, OnlyAZoomedInViewDragsAndFlings) {
  HOMTouchScroll& s = Scroll();
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle);
  EXPECT_FLOAT_EQ(s.GetZoom(), 1.0f);
  s.ZoomTo(HOMTouchScroll::kScrollThreshold, true, false);
  s.OnPress(0, {0.5f, 0.5f});
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle) << "no drag at zoom 1.00001";
  s.SetVelocity({1.0f, 0.0f});
  s.OnRelease(0, {0.4f, 0.5f});
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle) << "no fling either";

  s.ZoomTo(1.5f, true, false);
  s.OnPress(0, {0.5f, 0.5f});
  EXPECT_EQ(s.GetState(), TouchScroll::kDragging);
  s.OnRelease(0, {0.4f, 0.5f});
  EXPECT_EQ(s.GetState(), TouchScroll::kGlide) << "zoomed in, a release flings";
}

TEST_F(TouchScrollTest, AHeldItemStopsTheTickAndADragSessionTurnsAMoveIntoAFling) {
  HOMTouchScroll& s = Scroll();
  s.ZoomTo(2.0f, true, false);
  minigames_.dragging = true;
  s.Update(0.02f);
  EXPECT_TRUE(s.IsBlocked());
  s.OnPress(0, {0.5f, 0.5f});
  ASSERT_EQ(s.GetState(), TouchScroll::kDragging);
  const math::Vec2 before = s.GetPosition();
  s.OnDrag({0.5f, 0.5f}, {0.4f, 0.5f});
  EXPECT_EQ(s.GetState(), TouchScroll::kGlide) << "the move ends the drag as a release";
  EXPECT_FLOAT_EQ(s.GetPosition().x, before.x) << "and pans nothing";

  ASSERT_NO_FATAL_FAILURE(Hold());
  minigames_.dragging = false;
  s.SetSuspended(true);
  s.SetPosition({0.3f, 0.2f});
  s.Update(0.02f);
  EXPECT_TRUE(s.IsBlocked()) << "a held item leaves even the blocked flag";
  EXPECT_FLOAT_EQ(s.GetZoom(), 2.0f) << "nor resets a frozen view";
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.3f);

  hom::HOMDragItem::Instance()->Release(true, true);
  s.Update(0.02f);
  EXPECT_FALSE(s.IsBlocked());
  EXPECT_FLOAT_EQ(s.GetZoom(), 1.0f) << "frozen: back to the reset pose";
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.0f);
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle);
  s.ZoomTo(2.0f, true, false);
  s.SetPosition({0.3f, 0.2f});
  s.Update(0.02f);
  EXPECT_FLOAT_EQ(s.GetZoom(), 1.0f) << "every tick while frozen";
}

TEST_F(TouchScrollTest, AFlingEndsTheTickClampedAtTheBound) {
  HOMTouchScroll& s = Scroll();
  s.ZoomTo(2.0f, true, false);
  s.SetPosition({0.45f, 0.1f});
  s.SetVelocity({10.0f, 0.0f});
  s.SetState(TouchScroll::kGlide, false);
  ASSERT_EQ(s.GetState(), TouchScroll::kGlide);
  // The engine's tick, which the framework's runs only with the game's
  // window (an application here would take over the test log).
  s.TouchScroll::Update(0.1f);
  EXPECT_FLOAT_EQ(s.GetPosition().x, s.LargestPosition().x) << "no elastic edge";
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.5f);
  s.Stop();
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle);
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.5f) << "a stop keeps the position";
}

TEST_F(TouchScrollTest, OnlyAPressedScrollerThatMovedFarIsDragging) {
  HOMTouchScroll& s = Scroll();
  g_pointer = {0.9f, 0.9f};
  EXPECT_FALSE(s.IsDragging()) << "idle, however far the pointer is";
  s.ZoomTo(2.0f, true, false);
  s.OnPress(0, {0.5f, 0.5f});
  g_pointer = {0.5f, 0.5f};
  EXPECT_FALSE(s.IsDragging()) << "pressed but not moved";
  // 25 pixel widths in squared screen fractions: a move of 0.176 wide.
  g_pointer = {0.5f + 0.17f, 0.5f};
  EXPECT_FALSE(s.IsDragging());
  g_pointer = {0.5f + 0.18f, 0.5f};
  EXPECT_TRUE(s.IsDragging());
  s.Update(0.02f);
  s.OnRelease(0, g_pointer);
  EXPECT_FALSE(s.IsDragging()) << "flinging";
}

// The calls that act under touch input (a room loaded, a found item's effect
// started) and the minigame base's switch, answered by the framework UI.
TEST_F(TouchScrollTest, TheFrameworksAnswersResetStopFreezeAndThawTheOneScroller) {
  hom::HOMFrameworkUIAnswers answers;
  hom::HOMFrameworkUIHookAnswers hooks;
  hom::HOMFrameworkUIServices::Install(&answers);
  hom::HOMFrameworkUIHooks::Install(&hooks);
  HOMTouchScroll& s = Scroll();
  s.ZoomTo(2.0f, true, false);
  s.SetPosition({0.3f, 0.2f});
  s.SetVelocity({1.0f, 0.0f});
  s.SetState(TouchScroll::kGlide, false);
  ASSERT_EQ(s.GetState(), TouchScroll::kGlide);
  hom::HOMFrameworkUIServices::Get().InterruptTouchScroll();
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle) << "a found item's effect stops the fling";
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.3f) << "where it stood";
  EXPECT_FLOAT_EQ(s.GetZoom(), 2.0f);
  hom::HOMFrameworkUIServices::Get().ResetTouchScroll();
  EXPECT_FLOAT_EQ(s.GetZoom(), 1.0f) << "a room loaded starts unzoomed";
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.0f);

  hom::HOMFrameworkUIHooks& touch = hom::HOMFrameworkUIHooks::Get();
  EXPECT_TRUE(touch.TouchScrollingOn());
  touch.SetTouchScrolling(false);
  EXPECT_TRUE(s.IsSuspended()) << "a minigame that asks holds it off";
  EXPECT_FALSE(touch.TouchScrollingOn());
  touch.SetTouchScrolling(true);
  EXPECT_FALSE(s.IsSuspended());
  hom::HOMFrameworkUIHooks::Uninstall(&hooks);
  hom::HOMFrameworkUIServices::Uninstall(&answers);
}

}  // namespace
