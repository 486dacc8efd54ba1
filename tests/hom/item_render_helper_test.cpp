// The render-helper item: the owner's calls at the item's place in the draw
// order, and the one release call however the item goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/play/item/hom_item_render_helper.h"
#include "room_fixture.h"

namespace render_helper_test {

using hom::HOMItemRenderHelper;

// A render-helper item passes its tick, draw and release on to callbacks that get an owner
// pointer, and the tests log those calls in an Owner to check their number and order. The Owner
// has to outlive its item unless the targets are cleared first, since destroying the item can
// still make the release call.
struct Owner {
  std::vector<std::string> calls;
  math::Vec2 seen;
};

void OnTick(HOMItemRenderHelper*, float dt, void* owner) {
  static_cast<Owner*>(owner)->calls.push_back("tick " + std::to_string(static_cast<int>(dt * 1000)));
}
// Notes the item's own Position, not the vector passed in, because the draw test is about what
// that field holds during the callback.
void OnDraw(HOMItemRenderHelper* item, const math::Vec2&, float, void* owner) {
  static_cast<Owner*>(owner)->seen = item->Position;
  static_cast<Owner*>(owner)->calls.push_back("draw");
}
void OnRelease(HOMItemRenderHelper*, void* owner) { static_cast<Owner*>(owner)->calls.push_back("release"); }

class RenderHelperTest : public room_test::RoomTest {
 protected:
  // The caller owns the returned item and must delete it.
  HOMItemRenderHelper* Helper(Owner& owner) {
    auto* item = new HOMItemRenderHelper(&room);
    item->SetTickCallback(&OnTick, &owner);
    item->SetDrawCallback(&OnDraw, &owner);
    item->SetReleaseCallback(&OnRelease, &owner);
    return item;
  }
  room_test::TestRoom room;
};

TEST_F(RenderHelperTest, IsAnItemOfItsOwnKindThatSavesNothing) {
  Owner owner;
  std::unique_ptr<HOMItemRenderHelper> item(Helper(owner));
  EXPECT_EQ(item->GetTypeName(), "renderhelper");
  EXPECT_FALSE(item->SavesState);
  EXPECT_FALSE(item->RestoresState);
  EXPECT_FALSE(item->released);
}

TEST_F(RenderHelperTest, ADeletedItemReleasesOnceWhetherTickedOrDestroyedFirst) {
  {
    Owner owner;
    HOMItemRenderHelper* item = Helper(owner);
    item->Tick(0.016f);
    item->Deleted = true;
    item->Tick(0.016f);
    item->Tick(0.016f);
    delete item;
    // Three ticks and a delete give two tick calls and then one release, so nothing reaches the
    // owner after the release.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"tick 16", "tick 16", "release"}));
  }
  {
    Owner owner;
    HOMItemRenderHelper* item = Helper(owner);
    item->Deleted = true;
    delete item;
    EXPECT_EQ(owner.calls, std::vector<std::string>{"release"});
  }
}

TEST_F(RenderHelperTest, TheDrawCallbackSeesTheDrawPositionAndThePositionComesBack) {
  Owner owner;
  std::unique_ptr<HOMItemRenderHelper> item(Helper(owner));
  item->Position = {0.1f, 0.2f};
  // Position reads (0.5, 0.75) inside the callback and (0.1, 0.2) again once Draw returns.
  item->Draw({0.5f, 0.75f}, {0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(owner.seen, (math::Vec2{0.5f, 0.75f}));
  EXPECT_EQ(item->Position, (math::Vec2{0.1f, 0.2f}));
}

TEST_F(RenderHelperTest, AfterClearTargetsItDrawsAndCallsNothing) {
  Owner owner;
  HOMItemRenderHelper* item = Helper(owner);
  // Clearing drops the release call too, so neither the tick after deletion nor the destructor
  // reaches the owner.
  item->ClearTargets();
  item->Draw({0.5f, 0.5f}, {0.0f, 0.0f}, 1.0f);
  item->Deleted = true;
  item->Tick(0.016f);
  delete item;
  EXPECT_TRUE(owner.calls.empty());
}

}  // namespace render_helper_test
