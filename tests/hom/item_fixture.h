#pragma once
// What the item tests share: the design tables read from files a test
// writes, a policy object, a room that exists only as the answers of a fake
// table of the calls items make on their room, and an item kind that counts
// its draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "data_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_room.h"

namespace item_test {

// One pixel of the 800 x 600 virtual screen.
constexpr float kPx = 1.0f / 800.0f;
constexpr float kPy = 1.0f / 600.0f;

// The room as the items see it. The room pointer the items get is this
// object's address: only these calls ever look at it.
class FakeRoom : public hom::HOMItemRoomCalls {
 public:
  FakeRoom() { Install(this); }
  ~FakeRoom() override { Uninstall(this); }
  FakeRoom(const FakeRoom&) = delete;
  FakeRoom& operator=(const FakeRoom&) = delete;

  hom::HOMRoom* Room() { return reinterpret_cast<hom::HOMRoom*>(this); }

  std::string RoomName(const hom::HOMRoom*) override { return name; }
  std::string RoomFolder(const hom::HOMRoom*) override { return folder; }
  const hom::RoomInfo* RoomRecord(const hom::HOMRoom*) override { return record; }
  bool IsLoading(const hom::HOMRoom*) override { return loading; }
  math::Vec2 SceneSize(const hom::HOMRoom*) override { return scene; }
  bool Scrolls(const hom::HOMRoom*) override { return scrolls; }
  math::Vec2 ToRoomPoint(const hom::HOMRoom*, const math::Vec2& point) override { return point / zoom + scroll; }
  bool ScrollBounds(const hom::HOMRoom*, math::Vec2& min, math::Vec2& max) override {
    min = boundsMin;
    max = boundsMax;
    return true;
  }
  bool ViewBounds(const hom::HOMRoom*, math::Vec2& min, math::Vec2& max) override {
    min = viewMin;
    max = viewMax;
    return true;
  }
  void SortItemsLater(hom::HOMRoom*) override { ++sorts; }
  void MarkItemsChanged(hom::HOMRoom*) override { ++itemsChanged; }
  void MarkRefresh(hom::HOMRoom*) override { ++refreshes; }
  bool IsHovered(const hom::HOMRoom*, const hom::HOMItem* item) override { return item == hovered; }
  bool ExcludesItem(const hom::HOMRoom*, const std::string& n) override {
    for (const std::string& e : excluded)
      if (e == n) return true;
    return false;
  }
  void AddResource(hom::HOMRoom*, const std::string& resource) override { resources.push_back(resource); }
  bool RoomTestRunning() override { return roomTest; }
  uint32_t DebugDisplay() override { return debugDisplay; }
  hom::HOMItem* PickedItem(const hom::HOMRoom*) override { return picked; }

  std::string name = "hall";
  std::string folder = "rooms/hall";
  const hom::RoomInfo* record = nullptr;
  bool loading = false;
  math::Vec2 scene;
  bool scrolls = false;
  math::Vec2 scroll;
  float zoom = 1.0f;
  math::Vec2 boundsMin{0.0f, 0.0f};
  math::Vec2 boundsMax{1.0f, 1.0f};
  math::Vec2 viewMin{0.0f, 0.0f};
  math::Vec2 viewMax{1.0f, 1.0f};
  const hom::HOMItem* hovered = nullptr;
  std::vector<std::string> excluded;
  std::vector<std::string> resources;
  bool roomTest = false;
  uint32_t debugDisplay = 0;
  hom::HOMItem* picked = nullptr;
  int itemsChanged = 0;
  int sorts = 0;
  int refreshes = 0;
};

// An item kind that draws nothing but counts.
class CountingItem : public hom::HOMItem {
 public:
  using hom::HOMItem::HOMItem;
  void Draw(const math::Vec2&, const math::Vec2&, float) override { ++draws; }
  void DrawHighlight(const math::Vec2&, const math::Vec2&, float) override { ++highlights; }
  int draws = 0;
  int highlights = 0;
};

class ItemTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Write("infos/items.lua", "Items = {}");
  }

  // An item of the fake room, initialised from pixels of the 800 x 600
  // screen.
  CountingItem& Make(const std::string& name, int32_t x = 80, int32_t y = 60, int32_t w = 80, int32_t h = 60,
                     int32_t layer = 0) {
    // Items made here start as designed: nothing an earlier item of the
    // same name recorded is applied.
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->Clear();
    items_.push_back(std::make_unique<CountingItem>(room_.Room()));
    items_.back()->Init(name, name + ".png", x, y, w, h, layer, "");
    return *items_.back();
  }

  data_test::Policy policy_;
  FakeRoom room_;
  std::vector<std::unique_ptr<CountingItem>> items_;
};

}  // namespace item_test
